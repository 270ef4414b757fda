#pragma once
// Analytics front: events with ordered, typed parameters and user properties. The local
// implementation appends every call as one JSON line to "analytics.jsonl" in the data folder and
// keeps the newest calls in memory for tests (kJournalLength of each kind).
#include <cstdint>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "engine/services/service.h"

namespace engine::services {

struct AnalyticsParameter {
  using Value = std::variant<std::string, std::int64_t, double>;

  AnalyticsParameter(std::string n, std::string v) : name(std::move(n)), value(std::move(v)) {}
  AnalyticsParameter(std::string n, const char* v) : name(std::move(n)), value(std::string(v)) {}
  AnalyticsParameter(std::string n, std::int64_t v) : name(std::move(n)), value(v) {}
  AnalyticsParameter(std::string n, int v) : name(std::move(n)), value(static_cast<std::int64_t>(v)) {}
  AnalyticsParameter(std::string n, double v) : name(std::move(n)), value(v) {}

  std::string name;
  Value value;

  bool operator==(const AnalyticsParameter&) const = default;
};

class IAnalytics : public Service {
 public:
  static std::unique_ptr<IAnalytics> CreateDefault(World& w);

  virtual void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters = {}) = 0;
  virtual void SetUserProperty(const std::string& name, const std::string& value) = 0;
};

class LocalAnalytics : public IAnalytics {
 public:
  explicit LocalAnalytics(std::string journalPath);

  struct LoggedEvent {
    std::string name;
    std::vector<AnalyticsParameter> parameters;
  };
  struct UserProperty {
    std::string name;
    std::string value;
  };

  void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters = {}) override;
  void SetUserProperty(const std::string& name, const std::string& value) override;

  const std::vector<LoggedEvent>& events() const { return events_; }
  const std::vector<UserProperty>& userProperties() const { return userProperties_; }
  // Events with this name, in the order they were logged.
  std::vector<LoggedEvent> EventsNamed(const std::string& name) const;
  const std::string& journalPath() const { return path_; }

  static constexpr const char* kJournalName = "analytics.jsonl";

 private:
  void Append(const std::string& line);
  std::string path_;
  std::ofstream journal_;  // opened at the first write, kept open for the run
  bool opened_ = false;    // the first write tried to open it
  bool warned_ = false;
  std::vector<LoggedEvent> events_;
  std::vector<UserProperty> userProperties_;
};

}  // namespace engine::services
