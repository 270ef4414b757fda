/*
 * Turns the build settings into the SDK's parameters and starts the SDK with them.
 * ReadBuildSettings fills the fields and Awake uses them, so the settings have to be read before
 * Awake for their values to count. Awake then hands the ids to TessilController, which creates the
 * platform client.
 */
#include "sdk/tourney/platform/tessil_sdk_params.h"

#include "engine/core/text.h"
#include "engine/platform/app_config.h"
#include "engine/platform/device.h"
#include "sdk/tourney/platform/tessil_controller.h"

namespace Tessil::Common::Utility {

// A static inside the function is created on first use, so it does not depend on the order in
// which other globals are set up.
engine::Ref<TessilSDKParams>& TessilSDKParams::m_Instance() {
  static engine::Ref<TessilSDKParams> instance;
  return instance;
}

// Ignores case but needs the whole name: "warning" matches, "warn" does not. No value lets the
// caller tell a bad text from a real "None".
std::optional<::LogLevel> TessilSDKParams::ParseLogLevel(std::string_view text) {
  static constexpr std::pair<const char*, ::LogLevel> kLevels[] = {
      {"Debug", ::LogLevel::Debug}, {"Info", ::LogLevel::Info}, {"Warning", ::LogLevel::Warning},
      {"Error", ::LogLevel::Error}, {"All", ::LogLevel::All},   {"None", ::LogLevel::None}};
  for (const auto& [name, level] : kLevels)
    if (engine::text::EqualsIgnoreCase(text, name)) return level;
  return std::nullopt;
}

void TessilSDKParams::ReadBuildSettings(const engine::AppConfig& config) {
  gameID = config.GetNonEmptyString("game_id", kDefaultGameId);
  AppSecret = config.GetNonEmptyString("app_secret", kDefaultAppSecret);
  std::string level = config.GetString("sdk_log_level", "None");
  LogLevel = ParseLogLevel(level).value_or(::LogLevel::None);
  // Parsed a second time because after value_or a bad text looks the same as "None".
  if (!ParseLogLevel(level)) engine::Console::Warning("Build settings: \"sdk_log_level\" is not a log level; using None");
  std::string theme = config.GetString("sdk_theme", "KorulTheme");
  // Unlike the log level, this is an exact, case-sensitive match; any other text gives KorulTheme
  // without a warning.
  ActiveTheme = theme == "CustomTheme" ? ThemeType::CustomTheme : ThemeType::KorulTheme;
  KorulParameters.bgSprite = config.GetString("sdk_bg_sprite", "Tessil/bg");
  KorulParameters.cardBG = config.GetString("sdk_card_bg", "Tessil/card_bg");
  KorulParameters.CoinBG = config.GetString("sdk_coin_bg", "Tessil/coin_bg");
  RewardParameters.rewardBG = config.GetString("sdk_reward_bg", "Tessil/reward_bg");
  RewardParameters.rewardRealMoneyImage = config.GetString("sdk_reward_real_money_image", "Tessil/reward_real_money");
  RewardParameters.rewardTSLMoneyImage = config.GetString("sdk_reward_tsl_money_image", "Tessil/reward_tsl_money");
  RewardParameters.SpinWheelWithAD = config.GetBool("sdk_spin_wheel_with_ad", false);
}

void TessilSDKParams::Awake() {
  // Comes first, so that the log lines below already follow the configured level.
  DebugLog::LogLevel = LogLevel;
  // The first live instance keeps the place; a later one does not take it over.
  if (!m_Instance()) m_Instance() = this;
  const std::string deviceId = engine::ExtensionOf<engine::DeviceInfo>(world()).deviceUniqueIdentifier();
  DebugLog::Log("AdvertisingID : " + deviceId);
  // The device id serves as the advertising id.
  TessilController::Instance()->SetupSDKVariable(gameID, AppSecret, deviceId);
}

}  // namespace Tessil::Common::Utility
