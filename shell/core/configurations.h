#pragma once
// Configurations: every tunable number, switch and data text of the game under its
// remote-configuration key, with a built-in default. Values live in the tamper-guarded stored
// values under the same keys, so a fetched value holds at once and at every later start. Other
// components read the public value fields; only this component writes them.
#include <cstdint>
#include <map>
#include <string>
#include <variant>

#include "engine/core/engine.h"
#include "shell/core/singleton.h"

class Configurations : public Singleton<Configurations> {
 public:
  // A typed value; its alternative decides how a key is read, stored and refreshed.
  using Value = std::variant<std::monostate, std::string, std::int32_t, float, bool, std::uint64_t>;

  std::string HomeButtonsOrder;
  std::string SPWrongCount;
  bool torvelinMode = false;
  int torvelinBonusInterval = 0;
  int torvelinLevels = 0;
  int torvelinCoins = 0;
  std::string dailyChallengeRewards;
  std::string dailyChallengeCoinRewards;
  std::string dailyChallengeCalendarRewards;
  std::string MainScreenRace;
  std::string ResScreenRace;
  std::string ShopData;
  std::string BotData;
  std::string DBName;
  std::string DuelPlayList;
  int DuelMaxLevel = 0;
  int DuelBotLevels = 0;
  std::string DuelBotGameRewards;
  bool GoButton = false;
  int WrongAlphabet = 0;
  float GlobalLevelTime = 0;
  int LivesPerRace = 0;
  int FreeBullPower = 0;
  int FreeHintPower = 0;
  int InterstitialDelay = 0;
  bool InterstitialMenu = false;
  bool InterstitialGameEnd = false;
  int InterstitialLevelDelay = 0;
  bool PowerUpCooldown = false;
  float HintCooldownTime = 0;
  float BullseyeCooldownTime = 0;
  float FreezeCooldownTime = 0;
  std::string LevelData;
  int DailyChallengeTime = 0;
  int DailyChallengeBonusTime = 0;
  int ExtraLifeCost = 0;
  int ExtraTimeCost = 0;
  int ExtraLifeDeltaCost = 0;
  std::string DailyBonusData;
  int DailyBonusDelay = 0;

  // Own creation step: fills the defaults, reads every key, rebuilds the duel sequence.
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  // Stores a typed value under the key (tamper-guarded); the value fields are not updated.
  void SetValue(const std::string& KeyData, const Value& Keyvalue);
  // The built-in default of a text value by its remote key; empty for other keys. Readers of JSON
  // values fall back to it when the stored text does not parse.
  std::string DefaultText(const std::string& key) const;

 private:
  Value getValue(const std::string& key, const Value& defaultValue) const;
  void GetAllValues();
  void OnRemoteConfigFetchCompleted(bool success);
  template <class V>
  void Read(V& field, const std::string& key, const V& def) const;

  engine::EventToken fetchSubscription_ = 0;
  std::map<std::string, Value> AllDefaultValues;

  const std::string HomeButtonsOrderKey = "homebuttonsorder";
  const std::string HomeButtonsOrderDefault =
      R"({"home_buttons":[{"type":0,"text":"Race"},{"type":1,"text":"Torvelin"},{"type":2,"text":"Daily Challenge"}]})";
  const std::string SPWrongCountKey = "t_progression";
  const std::string SPWrongCountDefault =
      R"({"wrongcount":[{"lc":5,"wc":1},{"lc":15,"wc":2},{"lc":30,"wc":3},{"lc":50,"wc":4}]})";
  const std::string torvelinModeKey = "torvelin";
  const bool torvelinModeDefault = true;
  const std::string torvelinBonusIntervalKey = "torvelinbonusinterval";
  const std::int32_t torvelinBonusIntervalDefault = 4;
  const std::string torvelinLevelsKey = "t_level";
  const std::int32_t torvelinLevelsDefault = 187;
  const std::string torvelinCoinsKey = "t_word_reward";
  const std::int32_t torvelinCoinsDefault = 20;
  const std::string dailyChallengeRewardsKey = "dc_game_rewardsNew";
  const std::string dailyChallengeRewardsDefault =
      R"({"rewards":[{"no":4,"is_ad_enabled":"true"},{"no":10,"is_ad_enabled":"true"},{"no":25,"is_ad_enabled":"false"}]})";
  const std::string dailyChallengeCoinRewardsKey = "dc_game_coins";
  const std::string dailyChallengeCoinRewardsDefault = R"({"rewards":[10,40,100,200]})";
  const std::string dailyChallengeCalendarRewardsKey = "dc_calendar_rewadrds";
  const std::string dailyChallengeCalendarRewardsDefault =
      R"({"rewards":[{"target":30,"coin":1000},{"target":50,"coin":2000},{"target":70,"coin":5000}]})";
  const std::string MainScreenRaceKey = "mainname";
  const std::string MainScreenRaceDefault = "Let's Race";
  const std::string ResScreenRaceKey = "resultname";
  const std::string ResScreenRaceDefault = "Next Race";
  const std::string ShopDataKey = "shopdata";
  const std::string ShopDataDefault = "";
  const std::string BotDataKey = "botdata";
  const std::string BotDataDefault = "";
  const std::string DBNameKey = "dbname";
  const std::string DBNameDefault = "word_list";
  const std::string DuelPlayListKey = "duelplaylist";
  const std::string DuelPlayListDefault = "137656,137657,137658,137659,137660,137693,137694,137695,137696,137697";
  const std::string DuelMaxLevelKey = "maxlevel";
  const std::int32_t DuelMaxLevelDefault = 10;
  const std::string DuelBotLevelsKey = "botlevel";
  const std::int32_t DuelBotLevelsDefault = 10;
  const std::string DuelBotGameRewardsKey = "duel_bot_rewards";
  const std::string DuelBotGameRewardsDefault = "50,30,15,0";
  const std::string GoButtonKey = "gobutton";
  const bool GoButtonDefault = false;
  const std::string WrongAlphabetKey = "wrongcount";
  const std::int32_t WrongAlphabetDefault = 0;
  const std::string GlobalLevelTimeKey = "global_level_time";
  const float GlobalLevelTimeDefault = 180.f;
  const std::string LivesPerRaceKey = "lives_per_race";
  const std::int32_t LivesPerRaceDefault = 3;
  const std::string FreeBullPowerKey = "pw_bull_free";
  const std::int32_t FreeBullPowerDefault = 5;
  const std::string FreeHintPowerKey = "pw_hint_free";
  const std::int32_t FreeHintPowerDefault = 5;
  const std::string InterstitialDelayKey = "ISDelay";
  const std::int32_t InterstitialDelayDefault = 0;
  const std::string InterstitialMenuKey = "ISMenu";
  const bool InterstitialMenuDefault = true;
  const std::string InterstitialGameEndKey = "ISGameEnd";
  const bool InterstitialGameEndDefault = true;
  const std::string InterstitialLevelDelayKey = "level_delay";
  const std::int32_t InterstitialLevelDelayDefault = 0;
  const std::string PowerUpCooldownKey = "cooldown_enabled";
  const bool PowerUpCooldownDefault = true;
  const std::string HintCooldownTimeKey = "hint_cooldown_timer";
  const float HintCooldownTimeDefault = 20.f;
  const std::string BullseyeCooldownTimeKey = "bullseye_cooldown_timer";
  const float BullseyeCooldownTimeDefault = 15.f;
  const std::string FreezeCooldownTimeKey = "freeze_cooldown_timer";
  const float FreezeCooldownTimeDefault = 30.f;
  const std::string LevelDataKey = "leveldata";
  const std::string LevelDataDefault =
      R"({"leveldata":{"2022-10-10":{"size":{"rows":4,"col":4},"alphabets":"a,e,r,t,y,u","reward":{"1":20,"2":50,"3":100}}}})";
  const std::string DailyChallengeTimeKey = "dc_time_limit";
  const std::int32_t DailyChallengeTimeDefault = 180;
  const std::string DailyChallengeBonusTimeKey = "dc_bonus_time";
  const std::int32_t DailyChallengeBonusTimeDefault = 60;
  const std::string ExtraLifeCostKey = "extra_life_cost";
  const std::int32_t ExtraLifeCostDefault = 150;
  const std::string ExtraTimeCostKey = "extra_time_cost";
  const std::int32_t ExtraTimeCostDefault = 200;
  const std::string ExtraLifeDeltaCostKey = "extra_life_delta_cost";
  const std::int32_t ExtraLifeDeltaCostDefault = 50;
  const std::string DailyBonusDataKey = "daily_bonus";
  const std::string DailyBonusDataDefault =
      R"({"bonus":[)"
      R"({"day":1,"coins":10,"powerups":[{"name":"hintPower","count":0},{"name":"bullPower","count":0}]},)"
      R"({"day":2,"coins":0,"powerups":[{"name":"hintPower","count":0},{"name":"bullPower","count":2}]},)"
      R"({"day":3,"coins":40,"powerups":[{"name":"hintPower","count":0},{"name":"bullPower","count":0}]},)"
      R"({"day":4,"coins":0,"powerups":[{"name":"hintPower","count":0},{"name":"bullPower","count":2}]},)"
      R"({"day":5,"coins":60,"powerups":[{"name":"hintPower","count":0},{"name":"bullPower","count":0}]},)"
      R"({"day":6,"coins":0,"powerups":[{"name":"hintPower","count":2},{"name":"bullPower","count":0}]},)"
      R"({"day":7,"coins":80,"powerups":[{"name":"hintPower","count":2},{"name":"bullPower","count":2}]})"
      R"(]})";
  const std::string DailyBonusDelayKey = "daily_bonus_delay";
  const std::int32_t DailyBonusDelayDefault = 86400;
};
