#include "engine/platform/device.h"

#include <unistd.h>

#include <ctime>
#include <filesystem>
#include <random>

#include "engine/core/console.h"
#include "engine/platform/app_config.h"
#include "engine/platform/paths.h"

namespace engine {

DeviceInfo::DeviceInfo(World& w) : world_(w) {
  auto& cfg = w.Extension<AppConfig>();
  productName_ = cfg.GetString("product_name", "wordrace");
  version_ = WORDRACE_VERSION;
  if (cfg.GetBool("offline", false)) reachability_ = NetworkReachability::NotReachable;
}

std::string DeviceInfo::deviceUniqueIdentifier() {
  if (!deviceId_.empty()) return deviceId_;
  std::string path = (std::filesystem::path(DataDirOf(world_)) / "device-id").string();
  std::string text;
  if (ReadFile(path, text)) {
    while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
    if (text.size() == 32 && text.find_first_not_of("0123456789abcdef") == std::string::npos) {
      deviceId_ = text;
      return deviceId_;
    }
  }
  // Random, not derived from the machine: the id identifies this install and nothing else.
  std::random_device rd;
  static const char* hex = "0123456789abcdef";
  for (int i = 0; i < 32; ++i) deviceId_ += hex[rd() % 16];
  std::string err;
  if (!WriteFileAtomic(path, deviceId_ + "\n", &err)) Console::Warning("Device id not kept: " + err);
  return deviceId_;
}

std::string DeviceInfo::deviceName() const {
  char host[256] = {};
  if (gethostname(host, sizeof host - 1) != 0 || !host[0]) return "unknown";
  return host;
}

int DeviceInfo::utcOffsetMinutes() const {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return static_cast<int>(local.tm_gmtoff / 60);
}

}  // namespace engine
