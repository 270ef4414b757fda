#include "shell/core/configurations.h"

#include <charconv>

#include "engine/services/remote_config.h"
#include "menus/home/main_screen.h"
#include "race/bots/bot_manager.h"
#include "race/powerups/power_ups_manager.h"
#include "sdk/tourney/connector/user_data_container.h"
#include "shell/core/debug_log.h"
#include "shell/core/encrypted_prefs.h"
#include "shell/manager/game_manager.h"
#include "shell/services/cloud_services_helper.h"

namespace {
template <class... F>
struct Overloaded : F... {
  using F::operator()...;
};
template <class... F>
Overloaded(F...) -> Overloaded<F...>;
}  // namespace

void Configurations::Awake() {
  AllDefaultValues.clear();
  auto add = [this](const std::string& key, Value def) { AllDefaultValues.emplace(key, std::move(def)); };
  add(HomeButtonsOrderKey, HomeButtonsOrderDefault);
  add(SPWrongCountKey, SPWrongCountDefault);
  add(torvelinModeKey, torvelinModeDefault);
  add(torvelinBonusIntervalKey, torvelinBonusIntervalDefault);
  add(torvelinLevelsKey, torvelinLevelsDefault);
  add(torvelinCoinsKey, torvelinCoinsDefault);
  add(dailyChallengeRewardsKey, dailyChallengeRewardsDefault);
  add(dailyChallengeCoinRewardsKey, dailyChallengeCoinRewardsDefault);
  add(dailyChallengeCalendarRewardsKey, dailyChallengeCalendarRewardsDefault);
  add(MainScreenRaceKey, MainScreenRaceDefault);
  add(ResScreenRaceKey, ResScreenRaceDefault);
  add(ShopDataKey, ShopDataDefault);
  add(BotDataKey, BotDataDefault);
  add(DBNameKey, DBNameDefault);
  add(DuelPlayListKey, DuelPlayListDefault);
  add(DuelMaxLevelKey, DuelMaxLevelDefault);
  add(DuelBotLevelsKey, DuelBotLevelsDefault);
  add(DuelBotGameRewardsKey, DuelBotGameRewardsDefault);
  add(GoButtonKey, GoButtonDefault);
  add(WrongAlphabetKey, WrongAlphabetDefault);
  add(GlobalLevelTimeKey, GlobalLevelTimeDefault);
  add(LivesPerRaceKey, LivesPerRaceDefault);
  add(FreeBullPowerKey, FreeBullPowerDefault);
  add(FreeHintPowerKey, FreeHintPowerDefault);
  add(InterstitialDelayKey, InterstitialDelayDefault);
  add(InterstitialMenuKey, InterstitialMenuDefault);
  add(InterstitialGameEndKey, InterstitialGameEndDefault);
  add(InterstitialLevelDelayKey, InterstitialLevelDelayDefault);
  add(PowerUpCooldownKey, PowerUpCooldownDefault);
  add(HintCooldownTimeKey, HintCooldownTimeDefault);
  add(BullseyeCooldownTimeKey, BullseyeCooldownTimeDefault);
  add(FreezeCooldownTimeKey, FreezeCooldownTimeDefault);
  add(LevelDataKey, LevelDataDefault);
  add(DailyChallengeTimeKey, DailyChallengeTimeDefault);
  add(DailyChallengeBonusTimeKey, DailyChallengeBonusTimeDefault);
  add(ExtraLifeCostKey, ExtraLifeCostDefault);
  add(ExtraTimeCostKey, ExtraTimeCostDefault);
  add(ExtraLifeDeltaCostKey, ExtraLifeDeltaCostDefault);
  add(DailyBonusDataKey, DailyBonusDataDefault);
  add(DailyBonusDelayKey, DailyBonusDelayDefault);

  GetAllValues();
  // Reads this component's DuelPlayList through Instance(), which finds the one being created.
  Tessil::Tourney::Connector::UserDataContainer::Instance()->UpdateDuelSequence();
}

void Configurations::OnEnable() {
  fetchSubscription_ = CloudServicesHelper::OnRemoteConfigFetchCompleted.Add(
      this, [this](bool success) { OnRemoteConfigFetchCompleted(success); });
}

void Configurations::OnDisable() {
  CloudServicesHelper::OnRemoteConfigFetchCompleted.Remove(fetchSubscription_);
  fetchSubscription_ = 0;
}

void Configurations::SetValue(const std::string& KeyData, const Value& Keyvalue) {
  std::visit(Overloaded{
                 [](std::monostate) {},
                 [&](const std::string& v) { EncryptedPrefs::SetString(KeyData, v); },
                 [&](std::int32_t v) { EncryptedPrefs::SetInt(KeyData, v); },
                 [&](float v) { EncryptedPrefs::SetFloat(KeyData, v); },
                 [&](bool v) { EncryptedPrefs::SetBool(KeyData, v); },
                 [&](std::uint64_t v) { EncryptedPrefs::SetString(KeyData, std::to_string(v)); },
             },
             Keyvalue);
}

std::string Configurations::DefaultText(const std::string& key) const {
  auto it = AllDefaultValues.find(key);
  if (it == AllDefaultValues.end()) return {};
  const auto* text = std::get_if<std::string>(&it->second);
  return text ? *text : std::string();
}

Configurations::Value Configurations::getValue(const std::string& key, const Value& defaultValue) const {
  return std::visit(Overloaded{
                        [](std::monostate) -> Value { return std::monostate{}; },
                        [&](const std::string& d) -> Value { return EncryptedPrefs::GetString(key, d); },
                        [&](std::int32_t d) -> Value { return EncryptedPrefs::GetInt(key, d); },
                        [&](float d) -> Value { return EncryptedPrefs::GetFloat(key, d); },
                        [&](bool d) -> Value { return EncryptedPrefs::GetBool(key, d); },
                        [&](std::uint64_t d) -> Value {
                          std::string text = EncryptedPrefs::GetString(key, std::to_string(d));
                          std::uint64_t v = 0;
                          auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
                          return ec == std::errc() && end == text.data() + text.size() ? v : d;
                        },
                    },
                    defaultValue);
}

template <class V>
void Configurations::Read(V& field, const std::string& key, const V& def) const {
  Value v = getValue(key, Value(def));
  if (auto* p = std::get_if<V>(&v)) field = *p;
}

void Configurations::GetAllValues() {
  Read(HomeButtonsOrder, HomeButtonsOrderKey, HomeButtonsOrderDefault);
  Read(SPWrongCount, SPWrongCountKey, SPWrongCountDefault);
  Read(torvelinMode, torvelinModeKey, torvelinModeDefault);
  Read(torvelinBonusInterval, torvelinBonusIntervalKey, torvelinBonusIntervalDefault);
  Read(torvelinLevels, torvelinLevelsKey, torvelinLevelsDefault);
  Read(torvelinCoins, torvelinCoinsKey, torvelinCoinsDefault);
  Read(dailyChallengeRewards, dailyChallengeRewardsKey, dailyChallengeRewardsDefault);
  Read(dailyChallengeCoinRewards, dailyChallengeCoinRewardsKey, dailyChallengeCoinRewardsDefault);
  Read(dailyChallengeCalendarRewards, dailyChallengeCalendarRewardsKey, dailyChallengeCalendarRewardsDefault);
  Read(MainScreenRace, MainScreenRaceKey, MainScreenRaceDefault);
  Read(ResScreenRace, ResScreenRaceKey, ResScreenRaceDefault);
  Read(ShopData, ShopDataKey, ShopDataDefault);
  Read(BotData, BotDataKey, BotDataDefault);
  Read(DBName, DBNameKey, DBNameDefault);
  Read(DuelPlayList, DuelPlayListKey, DuelPlayListDefault);
  Read(DuelMaxLevel, DuelMaxLevelKey, DuelMaxLevelDefault);
  Read(DuelBotLevels, DuelBotLevelsKey, DuelBotLevelsDefault);
  Read(DuelBotGameRewards, DuelBotGameRewardsKey, DuelBotGameRewardsDefault);
  Read(GoButton, GoButtonKey, GoButtonDefault);
  Read(WrongAlphabet, WrongAlphabetKey, WrongAlphabetDefault);
  Read(GlobalLevelTime, GlobalLevelTimeKey, GlobalLevelTimeDefault);
  Read(LivesPerRace, LivesPerRaceKey, LivesPerRaceDefault);
  Read(FreeBullPower, FreeBullPowerKey, FreeBullPowerDefault);
  Read(FreeHintPower, FreeHintPowerKey, FreeHintPowerDefault);
  Read(InterstitialDelay, InterstitialDelayKey, InterstitialDelayDefault);
  Read(InterstitialMenu, InterstitialMenuKey, InterstitialMenuDefault);
  Read(InterstitialGameEnd, InterstitialGameEndKey, InterstitialGameEndDefault);
  Read(InterstitialLevelDelay, InterstitialLevelDelayKey, InterstitialLevelDelayDefault);
  Read(PowerUpCooldown, PowerUpCooldownKey, PowerUpCooldownDefault);
  Read(HintCooldownTime, HintCooldownTimeKey, HintCooldownTimeDefault);
  Read(BullseyeCooldownTime, BullseyeCooldownTimeKey, BullseyeCooldownTimeDefault);
  Read(FreezeCooldownTime, FreezeCooldownTimeKey, FreezeCooldownTimeDefault);
  Read(LevelData, LevelDataKey, LevelDataDefault);
  Read(DailyChallengeTime, DailyChallengeTimeKey, DailyChallengeTimeDefault);
  Read(DailyChallengeBonusTime, DailyChallengeBonusTimeKey, DailyChallengeBonusTimeDefault);
  Read(ExtraLifeCost, ExtraLifeCostKey, ExtraLifeCostDefault);
  Read(ExtraTimeCost, ExtraTimeCostKey, ExtraTimeCostDefault);
  Read(ExtraLifeDeltaCost, ExtraLifeDeltaCostKey, ExtraLifeDeltaCostDefault);
  Read(DailyBonusData, DailyBonusDataKey, DailyBonusDataDefault);
  Read(DailyBonusDelay, DailyBonusDelayKey, DailyBonusDelayDefault);
}

void Configurations::OnRemoteConfigFetchCompleted(bool success) {
  if (!success) return;
  auto& remote = engine::services::Get<engine::services::IRemoteConfig>();
  for (const std::string& key : remote.Keys()) {
    engine::services::RemoteConfigValue value = remote.GetValue(key);
    DebugLog::Log(key);
    DebugLog::Log(value.StringValue());
    auto it = AllDefaultValues.find(key);
    if (it == AllDefaultValues.end()) continue;
    Value converted = std::visit(
        Overloaded{
            [](std::monostate) -> Value { return std::monostate{}; },
            [&](const std::string&) -> Value { return value.StringValue(); },
            // The low 32 bits, as the service's 64-bit reading is cut.
            [&](std::int32_t) -> Value {
              return static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(value.LongValue())));
            },
            [&](std::uint64_t) -> Value { return static_cast<std::uint64_t>(value.LongValue()); },
            [&](float) -> Value { return static_cast<float>(value.DoubleValue()); },
            [&](bool) -> Value { return value.BooleanValue(); },
        },
        it->second);
    SetValue(key, converted);
  }
  // Fetched values must outlast a crash as well as a clean quit.
  EncryptedPrefs::Save();
  GetAllValues();

  GameManager* gameManager = GameManager::Instance();
  gameManager->LoadShopData();
  gameManager->LoadDCRewards();
  if (MainScreen* home = gameManager->mainMenu.get()) home->UpdateButtonsConfig();
  Tessil::Tourney::Connector::UserDataContainer::Instance()->UpdateDuelSequence();
  PowerUpsManager::Instance()->UpdateValues();
  BotManager::Instance()->LoadBotData();
}
