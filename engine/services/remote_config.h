#pragma once
// Remote configuration front: values by key with in-service defaults, typed readings and key
// enumeration, a fetch from the server and the activation of what was fetched. Answers of fetch
// and activation come on the main thread.
//
//   Get<IRemoteConfig>().FetchAsync(0, [](const FetchTask& t) { ... Info().lastFetchStatus ... }, this);
//
// The local implementation reads "remote-config.json" (a JSON object of key to value) from the
// data folder, else from beside the binary. The file read at creation counts as the set activated
// by an earlier run; a fetch reads the file again, so a player can tune the game without
// rebuilding, and activation puts the fetched values in force. A file larger than kMaxFileBytes
// counts as damaged; a value whose text is longer than kMaxValueBytes is refused (logged) and
// counts as absent, so what the game stored before stays.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

#include "engine/services/local_answers.h"
#include "engine/services/service.h"

namespace engine::services {

// One value as the service holds it: its text, read as the type the caller asks for.
class RemoteConfigValue {
 public:
  enum class Source { Static, Default, Remote };

  RemoteConfigValue() = default;
  RemoteConfigValue(std::string key, std::string text, Source source)
      : key_(std::move(key)), text_(std::move(text)), source_(source) {}

  const std::string& key() const { return key_; }
  Source source() const { return source_; }
  const std::string& StringValue() const { return text_; }
  // A text that is not a decimal whole number ("5.0" and "5e3" are) or is out of the 64-bit range
  // reads as 0, logged.
  std::int64_t LongValue() const;
  // A text that is not a decimal number or is out of the double range reads as 0, logged.
  double DoubleValue() const;
  // "true", "1", "yes", "y", "on", "t" (any case) are true; "false", "0", "no", "n", "off", "f"
  // and the empty text false; anything else is false, logged.
  bool BooleanValue() const;

 private:
  std::string key_;
  std::string text_;
  Source source_ = Source::Static;
};

using RemoteConfigDefault = std::variant<std::string, std::int64_t, double, bool>;

// How a fetch task ended.
struct FetchTask {
  enum class Status { Completed, Cancelled, Faulted };
  Status status = Status::Completed;
  std::string error;  // set when faulted
  bool IsCanceled() const { return status == Status::Cancelled; }
  bool IsFaulted() const { return status == Status::Faulted; }
  bool IsCompleted() const { return status == Status::Completed; }
};

enum class LastFetchStatus { Success, Failure, Pending };
enum class FetchFailureReason { None, Throttled, Error };

// What the service knows of its latest fetch.
struct RemoteConfigInfo {
  // Pending from the start of a fetch until it ends (and before the first one).
  LastFetchStatus lastFetchStatus = LastFetchStatus::Pending;
  FetchFailureReason lastFetchFailureReason = FetchFailureReason::None;
  std::chrono::system_clock::time_point throttledEndTime{};  // when throttled
};

class IRemoteConfig : public Service {
 public:
  using FetchDone = std::function<void(const FetchTask&)>;
  using ActivateDone = std::function<void(bool activated)>;
  static std::unique_ptr<IRemoteConfig> CreateDefault(World& w);

  // Replaces the in-service defaults, used for keys the active set lacks.
  virtual void SetDefaults(const std::map<std::string, RemoteConfigDefault>& defaults) = 0;
  // The active value, else the in-service default, else an empty static value.
  virtual RemoteConfigValue GetValue(const std::string& key) const = 0;
  // Keys of the active set in the service's order, then keys that only have a default.
  virtual std::vector<std::string> Keys() const = 0;

  // Fetches the values from the server unless the last successful fetch is younger than
  // `cacheExpirationSeconds` (0: always from the server). The fetched values are not in force
  // until activated. Answers once, on the main thread at a later frame; dropped when `owner` is
  // destroyed first.
  virtual void FetchAsync(double cacheExpirationSeconds, FetchDone done, const Object* owner = nullptr) = 0;
  virtual RemoteConfigInfo Info() const = 0;
  // Puts the fetched values in force; answers true when there was a fetched set not yet active.
  virtual void ActivateAsync(ActivateDone done, const Object* owner = nullptr) = 0;
};

// How the local fetch is told to misbehave. From the fault plan "remoteconfig" in "services.json":
// "fail" (faulted, failure for an unknown reason), "throttle" (faulted, throttled for "delay"
// seconds, an hour when none is given), "pending" (completed, the status stays pending), "cancel"
// (cancelled), "late" (answers "delay" seconds late), "never" (does not answer).
struct RemoteConfigPlan {
  enum class Outcome { Normal, Fail, Throttle, Pending, Cancel };
  Outcome outcome = Outcome::Normal;
  std::optional<double> answerDelay = 0.0;  // seconds; none: the fetch never answers
  std::chrono::system_clock::time_point throttledEndTime{};
  std::string error = "simulated failure";

  // `now` is the wall clock's moment, from which a throttle runs.
  static RemoteConfigPlan From(const FaultPlan& plan, std::chrono::system_clock::time_point now);
};

class LocalRemoteConfig : public IRemoteConfig {
 public:
  static constexpr const char* kServiceName = "remoteconfig";
  static constexpr const char* kFileName = "remote-config.json";
  static constexpr std::size_t kMaxFileBytes = 1u << 20;
  static constexpr std::size_t kMaxValueBytes = 64u << 10;

  // Reads the first of the candidate files that exists; a damaged file is logged and gives no values.
  explicit LocalRemoteConfig(World& world, std::vector<std::string> candidateFiles = {});

  void SetDefaults(const std::map<std::string, RemoteConfigDefault>& defaults) override;
  RemoteConfigValue GetValue(const std::string& key) const override;
  std::vector<std::string> Keys() const override;

  void FetchAsync(double cacheExpirationSeconds, FetchDone done, const Object* owner = nullptr) override;
  RemoteConfigInfo Info() const override { return info_; }
  void ActivateAsync(ActivateDone done, const Object* owner = nullptr) override;

  // Replaces the active set with the members of a JSON object text (tests).
  // Returns false (logged, set unchanged) when the text is not a JSON object.
  bool SetActiveFromJson(const std::string& jsonText, const std::string& origin = "remote configuration");
  const std::string& loadedFrom() const { return loadedFrom_; }

  void SetPlan(RemoteConfigPlan plan) { plan_ = std::move(plan); }
  int fetches() const { return fetches_; }

  // A set of values in the file's order, found by key without a search (files hold thousands).
  struct Values {
    std::vector<std::pair<std::string, std::string>> items;
    std::unordered_map<std::string, std::size_t> index;
    void Add(std::string key, std::string text);  // a new key
    const std::string* Find(const std::string& key) const;
  };

 private:
  // The values of the first candidate file that exists (none: no values). Nullopt when it is damaged.
  std::optional<Values> ReadCandidates(std::string& from, std::string& problem) const;
  static std::optional<Values> ValuesOf(const std::string& jsonText, std::string& problem);
  void FinishFetch(const FetchDone& done);

  std::vector<std::string> files_;
  LocalAnswers later_;
  RemoteConfigPlan plan_;
  RemoteConfigInfo info_;
  Values active_;
  std::optional<Values> fetched_;  // fetched and not yet activated
  std::optional<double> lastSuccessAt_;
  std::map<std::string, std::string> defaults_;
  std::string loadedFrom_;
  int fetches_ = 0;
};

}  // namespace engine::services
