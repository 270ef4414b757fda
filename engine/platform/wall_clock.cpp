/*
 * Serves the time from one of two sources: the system clock, or a stored number of seconds once
 * one has been set. Now and Advance both read through UnixSeconds, so they agree on the source,
 * and OnPhase moves only a stored time, at the start of a frame.
 */
#include "engine/platform/wall_clock.h"

#include <charconv>

#include "engine/core/world.h"

namespace engine {

namespace {
double SystemSeconds() {
  using namespace std::chrono;
  return duration<double>(system_clock::now().time_since_epoch()).count();
}
}  // namespace

double WallClock::UnixSeconds() const { return set_ ? *set_ : SystemSeconds(); }

WallClock::TimePoint WallClock::Now() const {
  using namespace std::chrono;
  return TimePoint(duration_cast<system_clock::duration>(duration<double>(UnixSeconds())));
}

void WallClock::Set(TimePoint t) { set_ = std::chrono::duration<double>(t.time_since_epoch()).count(); }

void WallClock::SetUnixSeconds(double seconds) { set_ = seconds; }

void WallClock::Advance(double seconds) { set_ = UnixSeconds() + seconds; }

void WallClock::OnPhase(FramePhase p) {
  // The frame's clock has just advanced; a set clock follows it.
  if (p == FramePhase::FrameStart && set_) *set_ += world_.unscaledDeltaTime();
}

std::string WallClock::FormatUnixSeconds(std::int64_t seconds) { return std::to_string(seconds); }

std::optional<std::int64_t> WallClock::ParseUnixSeconds(const std::string& text) {
  // The first-character test refuses a minus sign, which from_chars would accept. The last
  // accepted second has twelve digits, so longer text is refused before parsing.
  if (text.empty() || text.size() > 12 || text.front() < '0' || text.front() > '9') return std::nullopt;
  std::int64_t value = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (ec != std::errc{} || ptr != end || value > kLastUnixSecond) return std::nullopt;
  return value;
}

}  // namespace engine
