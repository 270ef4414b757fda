#pragma once
// Configurations: every tunable number, switch and data text of the game under its
// remote-configuration key, with a built-in default. Values live in the tamper-guarded stored
// values under the same keys, so a fetched value holds at once and at every later start. Other
// components read the public value fields; only this component writes them. Each field's key and
// default are listed once, in the table of configurations.cpp.
#include <cstdint>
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

  // Raised by the cloud services front after each remote-configuration fetch: true once a fetch
  // has been activated (`CloudServicesHelper::OnRemoteConfigFetchCompleted` names it). It lives
  // here so this layer hears the fetch without knowing the front above it.
  static engine::Event<bool> RemoteConfigFetched;
  // Raised once a fetch has been stored and every value read again. The game manager, which knows
  // the parts that depend on the values, tells them.
  static engine::Event<> OnConfigurationsUpdated;

  // Own creation step: reads every key.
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

  engine::EventToken fetchSubscription_ = 0;
};
