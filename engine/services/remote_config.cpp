/*
 * Serves configuration values as text, read from a local JSON file that plays the server, with
 * defaults behind them. The constructor puts the file's values in force at once. Later a fetch
 * reads the file again into a waiting set, and only activation moves that set into force, so new
 * values show after both calls. A plan decides how long a fetch takes and how it ends. Values stay
 * text until a RemoteConfigValue converts them, and text that doesn't fit is logged and reads as 0
 * or false.
 */
#include "engine/services/remote_config.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string_view>
#include <unordered_map>

#include "engine/core/console.h"
#include "engine/core/text.h"
#include "engine/json/parse.h"
#include "engine/platform/paths.h"
#include "engine/platform/wall_clock.h"

namespace fs = std::filesystem;

namespace engine::services {

namespace {

// Reads a remote configuration without building a tree: each top-level member in the file's
// order, as the text it stands for (strings as they are, everything else in compact JSON form).
// A key met again keeps its first place and takes the later value, as nlohmann's reader does.
class ConfigReader final : public engine::json::LimitedSax<nlohmann::json> {
 public:
  // The flag counts only for a top-level member, where null means no value; inside a nested value
  // the word is written out.
  bool null() override { return Scalar("null", true); }
  bool boolean(bool v) override { return Scalar(v ? "true" : "false"); }
  bool number_integer(number_integer_t v) override { return Scalar(nlohmann::json(v).dump()); }
  bool number_unsigned(number_unsigned_t v) override { return Scalar(nlohmann::json(v).dump()); }
  // The text is nlohmann's form of the number, not the file's spelling: 1e3 is kept as "1000.0".
  bool number_float(number_float_t v, const string_t&) override { return Scalar(nlohmann::json(v).dump()); }
  bool string(string_t& v) override {
    // Depth 1 is directly inside the top-level object. A string there is kept without quotes;
    // deeper ones are quoted and escaped as part of the nested JSON.
    if (depth() == 1) return Member(std::move(v));
    return Scalar(nlohmann::json(v).dump());
  }
  bool binary(binary_t&) override { return Scalar("null", true); }  // never from text
  bool start_object(std::size_t) override {
    // The top-level object itself is only entered; no text is written for it.
    if (depth() == 0) return Enter();
    return Open('{');
  }
  bool start_array(std::size_t) override {
    if (depth() == 0) return TopLevelIsNotAnObject();
    return Open('[');
  }
  bool key(string_t& k) override {
    if (depth() == 1) {
      // Held until the member's value arrives, perhaps many calls later for a nested one.
      key_ = std::move(k);
      return true;
    }
    Separate();
    text_ += nlohmann::json(k).dump();
    text_ += ':';
    afterKey_ = true;
    return true;
  }
  bool end_object() override { return Close('}'); }
  bool end_array() override { return Close(']'); }

  // Moves the members out, so the reader is spent afterwards.
  LocalRemoteConfig::Values Take() {
    LocalRemoteConfig::Values out;
    for (auto& [key, text] : members_)
      if (text) out.Add(std::move(key), std::move(*text));
    return out;
  }

 private:
  bool TopLevelIsNotAnObject() {
    Refuse("the top level is not an object");
    return false;
  }
  // A comma before every item of a nested value but the first.
  void Separate() {
    // A value right after its key takes no comma, since the comma went before the key.
    if (afterKey_) {
      afterKey_ = false;
    } else if (!first_.back()) {
      text_ += ',';
    }
    first_.back() = false;
  }
  // At depth 0 the whole document is a bare scalar, which is refused.
  bool Scalar(std::string text, bool isNull = false) {
    if (depth() == 0) return TopLevelIsNotAnObject();
    if (depth() == 1) return Member(isNull ? std::nullopt : std::optional<std::string>(std::move(text)));
    Separate();
    text_ += text;
    return true;
  }
  // For {"a":{"b":[1,2]}} the outer object writes nothing, the inner one starts the text and "b",
  // 1 and 2 add to it, so member "a" ends up as {"b":[1,2]}.
  bool Open(char bracket) {
    if (!Enter()) return false;
    // The comma belongs to the enclosing value, so this must run before the push. The outermost
    // nested value has none around it, and Separate would then read the back of an empty vector.
    if (!first_.empty()) Separate();
    text_ += bracket;
    first_.push_back(true);
    return true;
  }
  bool Close(char bracket) {
    // Leaves first, so the depths tested below are those outside the closed bracket.
    Leave();
    if (depth() == 0) return true;  // the end of the top level
    text_ += bracket;
    first_.pop_back();
    // Back at depth 1 the nested value is complete; the exchange empties the buffer for the next
    // member.
    if (depth() == 1) return Member(std::exchange(text_, {}));
    return true;
  }
  // A null member is no value (it is dropped), nor is a text too long to keep; a repeated key
  // keeps its first place.
  bool Member(std::optional<std::string> text) {
    // A text of exactly the limit is kept. A longer one is treated like null and reading goes on.
    if (text && text->size() > LocalRemoteConfig::kMaxValueBytes) {
      Console::Warning("Remote config: \"" + key_ + "\" holds more than " +
                       SizeText(LocalRemoteConfig::kMaxValueBytes) + " of text; refused");
      text.reset();
    }
    // For {"a":1,"b":2,"a":3}, "a" gets place 0 and "b" place 1, then the second "a" overwrites
    // place 0, giving a=3, b=2. A later null likewise wipes the earlier value.
    auto [it, added] = index_.try_emplace(key_, members_.size());
    if (added)
      members_.emplace_back(key_, std::move(text));
    else
      members_[it->second].second = std::move(text);
    return true;
  }

  std::string key_;
  std::string text_;         // the nested value being written
  std::vector<bool> first_;  // per open nested list or object: nothing written in it yet
  bool afterKey_ = false;
  // In file order; an empty text holds the place of a dropped member until Take skips it.
  std::vector<std::pair<std::string, std::optional<std::string>>> members_;
  // From a key to its place in members_.
  std::unordered_map<std::string, std::size_t> index_;
};

// The text without the spaces around it and one leading "+", which from_chars does not take.
std::string_view NumberText(const std::string& trimmed) {
  // The result is a view into the argument, so the caller's string must outlive it.
  std::string_view t = trimmed;
  // "+5" becomes "5". "+-5" is left whole, so it fails to parse instead of reading as -5.
  if (t.size() > 1 && t[0] == '+' && t[1] != '-') t.remove_prefix(1);
  return t;
}

}  // namespace

void LocalRemoteConfig::Values::Add(std::string key, std::string text) {
  // Runs before the append, while the size is still the new item's place and the key has not been
  // moved away.
  index.emplace(key, items.size());
  items.emplace_back(std::move(key), std::move(text));
}

// The pointer refers into the items and lasts until the set changes.
const std::string* LocalRemoteConfig::Values::Find(const std::string& key) const {
  auto it = index.find(key);
  return it == index.end() ? nullptr : &items[it->second].second;
}

// Tries a 64-bit integer first, which keeps all digits of values a double would round, and then a
// double. Blank text reads as 0 without a warning.
std::int64_t RemoteConfigValue::LongValue() const {
  const std::string trimmed = engine::text::Trim(text_);
  if (trimmed.empty()) return 0;
  const std::string_view t = NumberText(trimmed);
  const char* end = t.data() + t.size();
  std::int64_t v = 0;
  auto [p, ec] = std::from_chars(t.data(), end, v);
  if (ec == std::errc() && p == end) return v;
  // All digits but too large, such as "9223372036854775808". Remembering it skips the double
  // attempt and picks the right message.
  bool outOfRange = ec == std::errc::result_out_of_range && p == end;
  // A hand-written "5.0" or "5e3" still means a whole number.
  double d = 0;
  auto [q, dec] = std::from_chars(t.data(), end, d);
  // "5e3" gets here because the integer parse stops at the "e"; as a double it is 5000 and is
  // returned. "5.5" is not whole and falls through to the warning.
  if (!outOfRange && q == end) {
    const bool whole = dec == std::errc() && std::isfinite(d) && d == std::trunc(d);
    // -2^63 fits; 2^63 is one past the largest.
    if (whole && d >= -std::ldexp(1.0, 63) && d < std::ldexp(1.0, 63)) return static_cast<std::int64_t>(d);
    // "1e19" is whole but too large, and "1e400" is too large even for a double; both are reported
    // as out of range.
    outOfRange = whole || dec == std::errc::result_out_of_range;
  }
  Console::Warning("Remote config: \"" + key_ + "\" " +
                   (outOfRange ? "is out of range for a 64-bit whole number" : "is not a whole number") + "; reading 0");
  return 0;
}

double RemoteConfigValue::DoubleValue() const {
  const std::string trimmed = engine::text::Trim(text_);
  if (trimmed.empty()) return 0;
  const std::string_view t = NumberText(trimmed);
  const char* end = t.data() + t.size();
  double v = 0;
  auto [p, ec] = std::from_chars(t.data(), end, v);
  // The whole text must be used, so "1.5x" fails. from_chars also accepts "inf" and "nan", which
  // the finite check turns away.
  if (ec == std::errc() && p == end && std::isfinite(v)) return v;
  const bool outOfRange = ec == std::errc::result_out_of_range && p == end;
  Console::Warning("Remote config: \"" + key_ + "\" " + (outOfRange ? "is out of range for a number" : "is not a finite number") +
                   "; reading 0");
  return 0;
}

// Ignores case and surrounding spaces. Only the listed words count, so "2" is logged and reads
// false, while empty text is false without a warning.
bool RemoteConfigValue::BooleanValue() const {
  std::string t = engine::text::ToLower(engine::text::Trim(text_));
  if (t == "true" || t == "1" || t == "yes" || t == "y" || t == "on" || t == "t") return true;
  if (t.empty() || t == "false" || t == "0" || t == "no" || t == "n" || t == "off" || t == "f") return false;
  Console::Warning("Remote config: \"" + key_ + "\" is not a truth value; reading false");
  return false;
}

std::unique_ptr<IRemoteConfig> IRemoteConfig::CreateDefault(World& w) {
  // The data folder comes before the program's folder, and the first file that exists is used.
  auto rc = std::make_unique<LocalRemoteConfig>(
      w, std::vector<std::string>{(fs::path(DataDirOf(w)) / LocalRemoteConfig::kFileName).string(),
                                  (fs::path(ExecutableDir()) / LocalRemoteConfig::kFileName).string()});
  // The plan is set after construction, so it governs fetches but not the first read: even under
  // "fail" the file's values are in force from the start.
  rc->SetPlan(RemoteConfigPlan::From(ExtensionOf<ServiceHub>(w).PlanFor(LocalRemoteConfig::kServiceName),
                                     ExtensionOf<WallClock>(w).Now()));
  return rc;
}

// Goes by the mode's text; a text that matches no branch leaves the default outcome and delay.
RemoteConfigPlan RemoteConfigPlan::From(const FaultPlan& plan, std::chrono::system_clock::time_point now) {
  RemoteConfigPlan out;
  out.error = plan.error;
  const std::string& mode = plan.modeText;
  if (mode == "fail") {
    out.outcome = Outcome::Fail;
  } else if (mode == "throttle") {
    out.outcome = Outcome::Throttle;
    // In this mode the delay is the length of the throttling, not of the answer: 90 ends it 90
    // seconds after `now`, and 0 or less gives an hour. The end is fixed here, not at each fetch.
    double seconds = plan.delaySeconds > 0 ? plan.delaySeconds : 3600.0;
    out.throttledEndTime = std::chrono::time_point_cast<std::chrono::seconds>(
        now + std::chrono::duration_cast<std::chrono::system_clock::duration>(
                                               std::chrono::duration<double>(seconds)));
  } else if (mode == "pending") {
    out.outcome = Outcome::Pending;
  } else if (mode == "cancel") {
    out.outcome = Outcome::Cancel;
  } else if (mode == "late") {
    out.answerDelay = std::max(0.f, plan.delaySeconds);
  } else if (mode == "never") {
    // No delay makes FetchAsync return without ever answering.
    out.answerDelay = std::nullopt;
  }
  return out;
}

// On a damaged file the active set stays empty, so lookups fall to the defaults. This read doesn't
// count as a fetch, so the first normal fetch reads the file again.
LocalRemoteConfig::LocalRemoteConfig(World& world, std::vector<std::string> candidateFiles)
    : files_(std::move(candidateFiles)), later_(world) {
  std::string from;
  std::string problem;
  auto values = ReadCandidates(from, problem);
  if (!values) {
    Console::Warning("Remote config: " + from + " " + problem + "; using defaults");
    return;
  }
  active_ = std::move(*values);
  loadedFrom_ = from;
}

std::optional<LocalRemoteConfig::Values> LocalRemoteConfig::ValuesOf(const std::string& jsonText, std::string& problem) {
  ConfigReader reader;
  // Returns false both for malformed JSON and when a reader method refuses, and the reader holds
  // the reason for the message.
  if (!nlohmann::json::sax_parse(jsonText, &reader)) {
    problem = "is damaged (" + reader.problem() + ")";
    return std::nullopt;
  }
  return reader.Take();
}

// The first file that exists decides: if it is unreadable or damaged, the next is not tried.
// `from` is set before reading so callers can name the file that failed. No file at all is a
// success with an empty set.
std::optional<LocalRemoteConfig::Values> LocalRemoteConfig::ReadCandidates(std::string& from, std::string& problem) const {
  from.clear();
  for (auto& path : files_) {
    std::error_code ec;
    if (!fs::exists(path, ec)) continue;
    from = path;
    std::string text;
    if (std::string err; !engine::ReadFile(path, text, &err, kMaxFileBytes)) {
      problem = "cannot be read (" + err + ")";
      return std::nullopt;
    }
    return ValuesOf(text, problem);
  }
  return Values{};  // no file: the server holds no values
}

// Parses fully before replacing, so bad text leaves the active values alone. A waiting fetched set
// is untouched and still replaces these values at the next activation.
bool LocalRemoteConfig::SetActiveFromJson(const std::string& jsonText, const std::string& origin) {
  std::string problem;
  auto values = ValuesOf(jsonText, problem);
  if (!values) {
    Console::Warning("Remote config: " + origin + " " + problem + "; keeping the previous values");
    return false;
  }
  active_ = std::move(*values);
  return true;
}

void LocalRemoteConfig::FetchAsync(double cacheExpirationSeconds, FetchDone done, const Object* owner) {
  ++fetches_;
  info_.lastFetchStatus = LastFetchStatus::Pending;
  // `done` is never called in this case, and the status stays pending.
  if (!plan_.answerDelay) return;
  // The delay is taken from the plan now, but the outcome is read when the answer is due, so a
  // plan set in between changes the result and not the time.
  later_.After(
      *plan_.answerDelay,
      [this, cacheExpirationSeconds, done = std::move(done)] {
        // A young enough fetch is served from the cache; anything else goes to the "server" (the file).
        if (plan_.outcome == RemoteConfigPlan::Outcome::Normal && cacheExpirationSeconds > 0 && lastSuccessAt_ &&
            later_.now() - *lastSuccessAt_ < cacheExpirationSeconds) {
          // With an expiration of 3600 and a success 100 seconds ago, the fetch ends here. The
          // time of that success is not renewed, so the cache ages from the last real read. An
          // expiration of 0 always goes on to FinishFetch.
          info_.lastFetchStatus = LastFetchStatus::Success;
          info_.lastFetchFailureReason = FetchFailureReason::None;
          if (done) done(FetchTask{});
          return;
        }
        FinishFetch(done);
      },
      owner);
}

void LocalRemoteConfig::FinishFetch(const FetchDone& done) {
  FetchTask task;
  // Sets the task and the info together so that the two agree on a failure.
  auto fail = [&](FetchFailureReason reason, std::string error) {
    task.status = FetchTask::Status::Faulted;
    task.error = std::move(error);
    info_.lastFetchStatus = LastFetchStatus::Failure;
    info_.lastFetchFailureReason = reason;
  };
  switch (plan_.outcome) {
    case RemoteConfigPlan::Outcome::Cancel:
      task.status = FetchTask::Status::Cancelled;  // the status stays pending: the fetch never ended
      break;
    // The task keeps its default state and `done` still runs, while the info stays pending.
    case RemoteConfigPlan::Outcome::Pending:
      break;
    case RemoteConfigPlan::Outcome::Fail:
      fail(FetchFailureReason::Error, plan_.error);
      break;
    case RemoteConfigPlan::Outcome::Throttle:
      fail(FetchFailureReason::Throttled, "throttled");
      info_.throttledEndTime = plan_.throttledEndTime;
      break;
    case RemoteConfigPlan::Outcome::Normal: {
      std::string from;
      std::string problem;
      auto values = ReadCandidates(from, problem);
      if (!values) {
        Console::Warning("Remote config: " + from + " " + problem + "; the fetch failed and the values in force stay");
        fail(FetchFailureReason::Error, from + " " + problem);
        break;
      }
      // The values wait here for activation; an earlier set that was never activated is
      // overwritten.
      fetched_ = std::move(*values);
      loadedFrom_ = from;
      // Only a successful read starts the cache period, so after a failure the previous success
      // still counts.
      lastSuccessAt_ = later_.now();
      info_.lastFetchStatus = LastFetchStatus::Success;
      info_.lastFetchFailureReason = FetchFailureReason::None;
      break;
    }
  }
  // Runs last, so a callback that reads the info sees the final state of this fetch.
  if (done) done(task);
}

void LocalRemoteConfig::ActivateAsync(ActivateDone done, const Object* owner) {
  later_.After(
      0,
      [this, done = std::move(done)] {
        // Tested when the call runs, not when it was requested, so a fetch that finishes in
        // between is activated too. False means nothing new was waiting.
        bool activated = fetched_.has_value();
        if (activated) {
          active_ = std::move(*fetched_);
          // A moved-from optional still holds a value; without the reset the next activation would
          // put that leftover set in force.
          fetched_.reset();
        }
        if (done) done(activated);
      },
      owner);
}

void LocalRemoteConfig::SetDefaults(const std::map<std::string, RemoteConfigDefault>& defaults) {
  // The new defaults replace the old ones entirely; they are not merged.
  defaults_.clear();
  for (auto& [key, v] : defaults) {
    // Brings defaults to the same text form as file values, so both convert alike: 0.5 becomes
    // "0.5". Strings skip the JSON dump, which would add quotes.
    std::string text = std::visit(
        [](const auto& x) -> std::string {
          using X = std::decay_t<decltype(x)>;
          if constexpr (std::is_same_v<X, std::string>)
            return x;
          else if constexpr (std::is_same_v<X, bool>)
            return x ? "true" : "false";
          else
            return nlohmann::json(x).dump();
        },
        v);
    defaults_[key] = std::move(text);
  }
}

// An active value hides the default even when it is an empty string. A null in the file was
// dropped on reading, so the default shows through.
RemoteConfigValue LocalRemoteConfig::GetValue(const std::string& key) const {
  if (const std::string* text = active_.Find(key)) return RemoteConfigValue(key, *text, RemoteConfigValue::Source::Remote);
  if (auto it = defaults_.find(key); it != defaults_.end())
    return RemoteConfigValue(key, it->second, RemoteConfigValue::Source::Default);
  // An unknown key gives empty text, which reads as 0 or false without a warning.
  return RemoteConfigValue(key, "", RemoteConfigValue::Source::Static);
}

// Lists each key once, active ones first in file order: active "a", "b" with defaults "b", "c"
// gives "a", "b", "c".
std::vector<std::string> LocalRemoteConfig::Keys() const {
  std::vector<std::string> keys;
  keys.reserve(active_.items.size() + defaults_.size());
  for (auto& [k, text] : active_.items) keys.push_back(k);
  for (auto& [k, text] : defaults_)
    if (!active_.Find(k)) keys.push_back(k);
  return keys;
}

}  // namespace engine::services
