#include "engine/services/remote_config.h"

#include "engine/core/text.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/core/console.h"
#include "engine/platform/paths.h"

namespace fs = std::filesystem;

namespace engine::services {

namespace {

// The text a JSON member stands for: strings as they are, everything else in JSON form.
std::string TextOf(const nlohmann::ordered_json& v) {
  if (v.is_string()) return v.get<std::string>();
  if (v.is_boolean()) return v.get<bool>() ? "true" : "false";
  return v.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace

std::int64_t RemoteConfigValue::LongValue() const {
  std::string t = engine::text::Trim(text_);
  if (t.empty()) return 0;
  errno = 0;
  char* end = nullptr;
  long long v = std::strtoll(t.c_str(), &end, 10);
  if (errno == 0 && end && *end == '\0') return static_cast<std::int64_t>(v);
  // A hand-written "5.0" still means 5.
  errno = 0;
  double d = std::strtod(t.c_str(), &end);
  if (errno == 0 && end && *end == '\0' && std::isfinite(d) && d == std::floor(d) && d >= -9.2e18 && d <= 9.2e18)
    return static_cast<std::int64_t>(d);
  Console::Warning("Remote config: \"" + key_ + "\" is not a whole number; reading 0");
  return 0;
}

double RemoteConfigValue::DoubleValue() const {
  std::string t = engine::text::Trim(text_);
  if (t.empty()) return 0;
  errno = 0;
  char* end = nullptr;
  double v = std::strtod(t.c_str(), &end);
  if (errno == 0 && end && *end == '\0' && std::isfinite(v)) return v;
  Console::Warning("Remote config: \"" + key_ + "\" is not a number; reading 0");
  return 0;
}

bool RemoteConfigValue::BooleanValue() const {
  std::string t = engine::text::ToLower(engine::text::Trim(text_));
  if (t == "true" || t == "1" || t == "yes" || t == "y" || t == "on" || t == "t") return true;
  if (t.empty() || t == "false" || t == "0" || t == "no" || t == "n" || t == "off" || t == "f") return false;
  Console::Warning("Remote config: \"" + key_ + "\" is not a truth value; reading false");
  return false;
}

std::unique_ptr<IRemoteConfig> IRemoteConfig::CreateDefault(World& w) {
  auto rc = std::make_unique<LocalRemoteConfig>(
      w, std::vector<std::string>{(fs::path(DataDirOf(w)) / LocalRemoteConfig::kFileName).string(),
                                  (fs::path(ExecutableDir()) / LocalRemoteConfig::kFileName).string()});
  rc->SetPlan(RemoteConfigPlan::From(w.Extension<ServiceHub>().PlanFor(LocalRemoteConfig::kServiceName)));
  return rc;
}

RemoteConfigPlan RemoteConfigPlan::From(const FaultPlan& plan) {
  RemoteConfigPlan out;
  out.error = plan.error;
  const std::string& mode = plan.modeText;
  if (mode == "fail") {
    out.outcome = Outcome::Fail;
  } else if (mode == "throttle") {
    out.outcome = Outcome::Throttle;
    double seconds = plan.delaySeconds > 0 ? plan.delaySeconds : 3600.0;
    out.throttledEndTime = std::chrono::time_point_cast<std::chrono::seconds>(
        std::chrono::system_clock::now() + std::chrono::duration_cast<std::chrono::system_clock::duration>(
                                               std::chrono::duration<double>(seconds)));
  } else if (mode == "pending") {
    out.outcome = Outcome::Pending;
  } else if (mode == "cancel") {
    out.outcome = Outcome::Cancel;
  } else if (mode == "late") {
    out.answerDelay = std::max(0.f, plan.delaySeconds);
  } else if (mode == "never") {
    out.answerDelay = std::nullopt;
  }
  return out;
}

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
  try {
    auto j = nlohmann::ordered_json::parse(jsonText);
    if (!j.is_object()) throw std::runtime_error("the top level is not an object");
    Values values;
    for (auto& [key, v] : j.items()) {
      if (v.is_null()) continue;
      values.emplace_back(key, TextOf(v));
    }
    return values;
  } catch (const std::exception& ex) {
    problem = std::string("is damaged (") + ex.what() + ")";
    return std::nullopt;
  }
}

std::optional<LocalRemoteConfig::Values> LocalRemoteConfig::ReadCandidates(std::string& from, std::string& problem) const {
  from.clear();
  for (auto& path : files_) {
    std::error_code ec;
    if (!fs::exists(path, ec)) continue;
    from = path;
    std::string text;
    if (!engine::ReadFile(path, text)) {
      problem = "cannot be read";
      return std::nullopt;
    }
    return ValuesOf(text, problem);
  }
  return Values{};  // no file: the server holds no values
}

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
  if (!plan_.answerDelay) return;
  later_.After(
      *plan_.answerDelay,
      [this, cacheExpirationSeconds, done = std::move(done)] {
        // A young enough fetch is served from the cache; anything else goes to the "server" (the file).
        if (plan_.outcome == RemoteConfigPlan::Outcome::Normal && cacheExpirationSeconds > 0 && lastSuccessAt_ &&
            later_.now() - *lastSuccessAt_ < cacheExpirationSeconds) {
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
      fetched_ = std::move(*values);
      loadedFrom_ = from;
      lastSuccessAt_ = later_.now();
      info_.lastFetchStatus = LastFetchStatus::Success;
      info_.lastFetchFailureReason = FetchFailureReason::None;
      break;
    }
  }
  if (done) done(task);
}

void LocalRemoteConfig::ActivateAsync(ActivateDone done, const Object* owner) {
  later_.After(
      0,
      [this, done = std::move(done)] {
        bool activated = fetched_.has_value();
        if (activated) {
          active_ = std::move(*fetched_);
          fetched_.reset();
        }
        if (done) done(activated);
      },
      owner);
}

void LocalRemoteConfig::SetDefaults(const std::map<std::string, RemoteConfigDefault>& defaults) {
  defaults_.clear();
  for (auto& [key, v] : defaults) {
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

RemoteConfigValue LocalRemoteConfig::GetValue(const std::string& key) const {
  for (auto& [k, text] : active_)
    if (k == key) return RemoteConfigValue(key, text, RemoteConfigValue::Source::Remote);
  if (auto it = defaults_.find(key); it != defaults_.end())
    return RemoteConfigValue(key, it->second, RemoteConfigValue::Source::Default);
  return RemoteConfigValue(key, "", RemoteConfigValue::Source::Static);
}

std::vector<std::string> LocalRemoteConfig::Keys() const {
  std::vector<std::string> keys;
  for (auto& [k, text] : active_) keys.push_back(k);
  for (auto& [k, text] : defaults_)
    if (std::find(keys.begin(), keys.end(), k) == keys.end()) keys.push_back(k);
  return keys;
}

}  // namespace engine::services
