/*
 * Converts replay numbers and flags between text and values, and builds replays from what the
 * service sent. The ReplayData constructor copies the game data, settles the time unit through
 * ReadBool, then passes each entry to the IntervalData constructor, which checks its stamp with
 * ReadInt. The readers give nothing for text that is not wholly a value, and these constructors
 * choose the fallback.
 */
#include "sdk/tourney/connector/replay_data.h"

#include <cctype>
#include <charconv>
#include <cmath>

#include "shell/core/debug_log.h"

namespace Tessil::Tourney::Connector {

namespace ReplayNumbers {

std::string IntText(long long value) {
  char buffer[24];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  // to_chars writes no closing zero, so its end pointer sets the length; 24 characters hold any
  // 64-bit value with its sign.
  return std::string(buffer, result.ptr);
}

std::optional<int> ReadInt(std::string_view text) {
  int value = 0;
  const char* end = text.data() + text.size();
  const auto result = std::from_chars(text.data(), end, value);
  // Parsing stops at the first unusable character, so only reaching the end proves the whole text
  // was read: "12a" fails, and so does "2147483648", by overflow.
  if (text.empty() || result.ec != std::errc() || result.ptr != end) return std::nullopt;
  return value;
}

std::optional<double> ReadNumber(std::string_view text) {
  double value = 0;
  const char* end = text.data() + text.size();
  const auto result = std::from_chars(text.data(), end, value, std::chars_format::fixed);
  // The fixed format stops at the "e" of "1e5", which the end test then rejects; "inf" and "nan"
  // do parse, hence isfinite.
  if (text.empty() || result.ec != std::errc() || result.ptr != end || !std::isfinite(value)) return std::nullopt;
  return value;
}

}  // namespace ReplayNumbers

namespace {

// "true" or "false" in any letter case, blanks around allowed.
std::optional<bool> ReadBool(std::string_view text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
  std::string lower(text);
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (lower == "true") return true;
  if (lower == "false") return false;
  return std::nullopt;
}

const char* TrueFalse(bool value) { return value ? "True" : "False"; }

}  // namespace

IntervalData::IntervalData(std::string interval, std::optional<std::string> data) : d(std::move(data)) {
  const std::optional<int> stamp = ReplayNumbers::ReadInt(interval);
  // The text is kept, not the number: "007" stays "007", while "0" and "abc" become "16".
  i = stamp && *stamp != 0 ? std::move(interval) : std::string("16");
}

ReplayData::ReplayData(const Data::IAPIReplayData& received) {
  for (const auto& [key, value] : received.GameData()) gameData.Set(key, value);
  timeInMilliseconds = received.TimeInMilliseconds;
  if (const std::string* timeType = gameData.Find("time_type")) {
    timeInMilliseconds = ReadBool(*timeType).value_or(false);
    DebugLog::Log(std::string("ReplayData Contains time_type : isTime : ") + TrueFalse(timeInMilliseconds));
  } else {
    timeInMilliseconds = true;
  }
  DebugLog::Log(std::string("ReplayData : timeInMilliseconds : ") + TrueFalse(timeInMilliseconds));
  intervalData.reserve(received.IntervalData().size());
  // The service's record reads a missing "d" as empty: both are the closing entry's no data.
  for (const Data::APIIntervalData& entry : received.IntervalData())
    intervalData.emplace_back(entry.interval, entry.data.empty() ? std::nullopt : std::optional<std::string>(entry.data));
}

}  // namespace Tessil::Tourney::Connector
