#pragma once
// Attribution: events tracked by token, and ad-revenue records.
//   Get<IAttribution>().TrackEvent("q2vd7x");
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/services/local_answers.h"

namespace engine::services {

struct AdRevenueRecord {
  std::string source;  // who reports it: kAdRevenueSourceMediation for the ads mediation service
  double revenue = 0;
  std::string currency = "USD";
  std::string networkName;
  std::string adUnitId;
  std::string placement;
  bool operator==(const AdRevenueRecord&) const = default;
};

class IAttribution : public Service {
 public:
  static constexpr const char* kAdRevenueSourceMediation = "ads_mediation";
  static std::unique_ptr<IAttribution> CreateDefault(World& w);
  // Fire and forget: the caller hears nothing back.
  virtual void TrackEvent(const std::string& token) = 0;
  virtual void TrackAdRevenue(const AdRevenueRecord& record) = 0;
};

// Journals every call (the newest kJournalLength); an entry counts as sent at once. Fault plan "attribution": fail logs a
// warning and leaves the entry unsent, late sends it after the plan's delay, never does not send it.
class LocalAttribution : public IAttribution {
 public:
  static constexpr const char* kServiceName = "attribution";
  explicit LocalAttribution(World& w);

  void TrackEvent(const std::string& token) override;
  void TrackAdRevenue(const AdRevenueRecord& record) override;

  struct Entry {
    std::string token;        // empty for a revenue record
    AdRevenueRecord revenue;  // for a revenue record
    bool isRevenue = false;
    bool sent = false;
  };
  const std::vector<Entry>& journal() const { return journal_; }
  // Tokens of the tracked events, in call order (sent or not).
  std::vector<std::string> eventTokens() const;
  std::vector<AdRevenueRecord> revenueRecords() const;
  void SetPlan(FaultPlan plan) { plan_ = std::move(plan); }

 private:
  // `number` counts every entry of the run from 0; the journal's first is number `dropped_`.
  void Add(Entry e);
  void Send(std::uint64_t number);
  LocalAnswers later_;
  FaultPlan plan_;
  std::vector<Entry> journal_;
  std::uint64_t dropped_ = 0;
};

}  // namespace engine::services
