#pragma once
// The SDK's own version, as the service and the start-up log know it.
namespace Tessil::Common {

struct KorulSDKVersion {
  static constexpr int VersionInt = 4114;
  static constexpr const char* VersionString = "2.2.5";
  static constexpr const char* VersionKey = "0106";
};

}  // namespace Tessil::Common
