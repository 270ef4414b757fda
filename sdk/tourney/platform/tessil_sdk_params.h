#pragma once
// TessilSDKParams: the scene component that carries the SDK's parameters. When created it sets the
// log level and sets up the SDK controller with the game id and app secret. The app's scene
// fills it from the build settings (ReadBuildSettings).
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/engine.h"
#include "shell/core/debug_log.h"

namespace engine {
class AppConfig;
}

namespace Tessil::Common::Utility {

enum class ThemeType { KorulTheme = 0, CustomTheme = 1 };

// Theme images of the tournament panels (sprite names).
struct TessilKorulSDKParams {
  std::string bgSprite;
  std::string cardBG;
  std::string CoinBG;
};

// Images and flag of the reward panels.
struct TessilRewardSDKParams {
  std::string rewardBG;
  std::string rewardRealMoneyImage;
  std::string rewardTSLMoneyImage;
  bool SpinWheelWithAD = false;
};

class TessilSDKParams : public engine::Component {
 public:
  static constexpr const char* kDefaultGameId = "wordrace";
  static constexpr const char* kDefaultAppSecret = "wordrace-local-secret";

  std::string gameID;
  std::string AppSecret;
  ::LogLevel LogLevel = ::LogLevel::None;
  ThemeType ActiveTheme = ThemeType::KorulTheme;
  TessilKorulSDKParams KorulParameters;
  TessilRewardSDKParams RewardParameters;

  // The first component created, while it exists.
  static TessilSDKParams* Instance() { return m_Instance().get(); }

  // Fills every value from the build settings, with defaults of our own.
  void ReadBuildSettings(const engine::AppConfig& config);
  void Awake() override;

  // "Debug", "Info", "Warning", "Error", "All" or "None" (any case); none for other text.
  static std::optional<::LogLevel> ParseLogLevel(std::string_view text);

 private:
  static engine::Ref<TessilSDKParams>& m_Instance();
};

}  // namespace Tessil::Common::Utility
