#pragma once
// WallClock: the date and time, for rules that count real days (a daily reward). It reads the
// system clock. A test sets a moment of its own; from then on the clock runs on with the world's
// unscaled frame time, so stepping frames moves it as a running game would see it, and Advance
// jumps it ahead as a night away from the game would.
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/world_extension.h"

namespace engine {

class WallClock : public WorldExtension {
 public:
  using TimePoint = std::chrono::system_clock::time_point;

  explicit WallClock(World& w) : world_(w) {}

  TimePoint Now() const;
  // Seconds since 1970-01-01 00:00 UTC, fraction included.
  double UnixSeconds() const;

  // From now on the clock reads `t`, then runs on with the frames.
  void Set(TimePoint t);
  void SetUnixSeconds(double seconds);
  // Moves the clock on (back, for a negative value); a clock that was not set is set here first.
  void Advance(double seconds);
  // Back to the system clock.
  void UseSystemClock() { set_.reset(); }
  bool isSet() const { return set_.has_value(); }

  void OnPhase(FramePhase p) override;

  // Whole seconds since the epoch as decimal text ("1700000000"): one form whatever the locale.
  static std::string FormatUnixSeconds(std::int64_t seconds);
  // The text FormatUnixSeconds writes, between 0 (1970) and the end of the year 9999; anything
  // else (a date in some culture's form, a fraction, blanks, a sign) gives none.
  static std::optional<std::int64_t> ParseUnixSeconds(const std::string& text);
  static constexpr std::int64_t kLastUnixSecond = 253402300799;  // 9999-12-31 23:59:59 UTC

 private:
  World& world_;
  std::optional<double> set_;  // seconds since the epoch of a set clock
};

}  // namespace engine
