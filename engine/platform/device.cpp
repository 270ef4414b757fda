/*
 * Answers the game's questions about the device from the build settings, the data folder, the
 * environment and the C library's zone data. The settings are read once, in the constructor, while
 * zone and host name are looked up at each call. The install id is the one value written to disk:
 * it is taken from memory, then from its file, and made anew only when both fail.
 */
#include "engine/platform/device.h"

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <random>

#include "engine/core/console.h"
#include "engine/platform/app_config.h"
#include "engine/platform/paths.h"
#include "engine/platform/wall_clock.h"

namespace engine {

DeviceInfo::DeviceInfo(World& w) : world_(w) {
  auto& cfg = ExtensionOf<AppConfig>(w);
  productName_ = cfg.GetString("product_name", "wordrace");
  version_ = WORDRACE_VERSION;
  if (cfg.GetBool("offline", false)) reachability_ = NetworkReachability::NotReachable;
}

std::string DeviceInfo::deviceUniqueIdentifier() {
  if (!deviceId_.empty()) return deviceId_;
  std::string path = (std::filesystem::path(DataDirOf(world_)) / "device-id").string();
  RemoveLeftoverTemporaries(path);
  std::string text;
  if (ReadFile(path, text, nullptr, 256)) {
    while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
    // Anything but exactly 32 lower-case hex digits counts as no id, and the file is then replaced
    // by a new one.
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
  // A failed write only warns: the id still holds for this run through deviceId_, but the next run
  // will not find it.
  if (!WriteFileAtomic(path, deviceId_ + "\n", &err)) Console::Warning("Device id not kept: " + err);
  return deviceId_;
}

std::string DeviceInfo::deviceName() const {
  // The zeroed buffer and the length one short of it keep a final terminator even when a long name
  // is cut.
  char host[256] = {};
  if (gethostname(host, sizeof host - 1) != 0 || !host[0]) return "unknown";
  return host;
}

std::string FormatUtcOffset(int seconds) {
  bool west = seconds < 0;
  // Widened before the sign is turned, as the lowest int has no positive int. For -19800 this
  // gives 19800, printed as "-05:30:00".
  long s = west ? -static_cast<long>(seconds) : seconds;
  char buf[32];
  std::snprintf(buf, sizeof buf, "%s%02ld:%02ld:%02ld", west ? "-" : "", s / 3600, s / 60 % 60, s % 60);
  return buf;
}

namespace {

// The zone's name: from TZ when set, else from where /etc/localtime points, else /etc/timezone.
std::string ZoneId() {
  auto afterZoneinfo = [](const std::string& path) {
    auto at = path.find("zoneinfo/");
    // Nine is the length of "zoneinfo/", so "/usr/share/zoneinfo/Europe/Berlin" gives
    // "Europe/Berlin".
    return at == std::string::npos ? std::string() : path.substr(at + 9);
  };
  if (const char* env = std::getenv("TZ"); env && *env) {
    std::string tz = env[0] == ':' ? env + 1 : env;
    std::string named = afterZoneinfo(tz);
    if (!named.empty()) return named;
    // A file outside the zoneinfo tree is named by its last part; a rule such as "CET-1CEST"
    // serves as its own name.
    return tz.front() == '/' ? std::filesystem::path(tz).filename().string() : tz;
  }
  std::error_code ec;
  // When /etc/localtime is no link, the read gives an empty path and the next source is tried.
  std::string named = afterZoneinfo(std::filesystem::read_symlink("/etc/localtime", ec).string());
  if (!named.empty()) return named;
  std::string text;
  if (ReadFile("/etc/timezone", text, nullptr, 256)) {
    text = text.substr(0, text.find('\n'));
    if (!text.empty()) return text;
  }
  return "UTC";
}

}  // namespace

TimeZoneInfo DeviceInfo::localTimeZone() const {
  // Fills timezone, daylight and tzname from the current TZ, so it must come before they are read.
  tzset();
  TimeZoneInfo z;
  z.id = ZoneId();
  // The C library counts seconds west of UTC, hence the sign: -3600 for Berlin becomes 3600.
  z.baseUtcOffsetSeconds = static_cast<int>(-::timezone);
  z.standardName = tzname[0] ? tzname[0] : "UTC";
  z.daylightName = ::daylight && tzname[1] ? tzname[1] : z.standardName;
  std::string offset = FormatUtcOffset(z.baseUtcOffsetSeconds);
  if (offset.front() != '-') offset = "+" + offset;
  // Cuts the last three characters, the ":ss" part: "+01:00:00" becomes "+01:00".
  z.displayName = "(UTC" + offset.substr(0, offset.size() - 3) + ") " + z.id;
  return z;
}

int DeviceInfo::utcOffsetMinutes() const {
  // The offset in force at the game's moment (summer time or not), not the system clock's.
  const std::time_t now = std::chrono::system_clock::to_time_t(ExtensionOf<WallClock>(world_).Now());
  std::tm local{};
  localtime_r(&now, &local);
  return static_cast<int>(local.tm_gmtoff / 60);
}

}  // namespace engine
