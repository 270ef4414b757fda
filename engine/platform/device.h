#pragma once
// What the game asks of the device: product name and version, a stable device identifier,
// platform and device names, the local time zone, and internet reachability (settable by tests
// and by "offline" in the build settings).
#include <string>

#include "engine/core/world_extension.h"

namespace engine {

// The local time zone as the C library knows it (TZ, else /etc/localtime).
struct TimeZoneInfo {
  std::string id;            // "Europe/Berlin"; "UTC" when nothing names the zone
  std::string standardName;  // the abbreviation of standard time ("CET")
  std::string daylightName;  // the abbreviation of daylight time ("CEST"); the standard one without
  std::string displayName;   // "(UTC+01:00) Europe/Berlin"
  int baseUtcOffsetSeconds = 0;  // standard time's offset, east positive (daylight saving not counted)
};

// A base offset as [-]hh:mm:ss ("05:30:00", "-05:00:00").
std::string FormatUtcOffset(int seconds);

enum class NetworkReachability { NotReachable = 0, ReachableViaCarrierDataNetwork = 1, ReachableViaLocalAreaNetwork = 2 };

class DeviceInfo : public WorldExtension {
 public:
  explicit DeviceInfo(World& w);

  std::string productName() const { return productName_; }
  std::string version() const { return version_; }
  // Made once per data folder and kept there ("device-id"), so it is stable across runs.
  std::string deviceUniqueIdentifier();
  std::string deviceName() const;
  std::string deviceModel() const { return "PC"; }
  std::string platform() const { return "LinuxPlayer"; }
  // Offset from UTC of the local time zone, in minutes.
  int utcOffsetMinutes() const;
  TimeZoneInfo localTimeZone() const;

  NetworkReachability internetReachability() const { return reachability_; }
  void SetInternetReachability(NetworkReachability r) { reachability_ = r; }

 private:
  World& world_;
  std::string productName_;
  std::string version_;
  std::string deviceId_;
  NetworkReachability reachability_ = NetworkReachability::ReachableViaLocalAreaNetwork;
};

}  // namespace engine
