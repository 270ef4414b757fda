/*
 * Journals tracked events and ad-revenue records, then marks each as sent according to the fault
 * plan. Both Track methods go through Add, which gives the entry a run-wide number that Send uses
 * to find it again after older entries have been dropped.
 */
#include "engine/services/attribution.h"

#include "engine/core/console.h"
#include "engine/core/journal.h"

namespace engine::services {

std::unique_ptr<IAttribution> IAttribution::CreateDefault(World& w) { return std::make_unique<LocalAttribution>(w); }

LocalAttribution::LocalAttribution(World& w) : later_(w), plan_(ExtensionOf<ServiceHub>(w).PlanFor(kServiceName)) {}

void LocalAttribution::TrackEvent(const std::string& token) {
  if (token.empty()) {
    Console::Warning("Attribution: an event without a token is not tracked");
    return;
  }
  Entry e;
  e.token = token;
  Add(std::move(e));
}

void LocalAttribution::TrackAdRevenue(const AdRevenueRecord& record) {
  Entry e;
  e.revenue = record;
  e.isRevenue = true;
  Add(std::move(e));
}

void LocalAttribution::Add(Entry e) {
  dropped_ += AppendToJournal(journal_, std::move(e));
  // With 3 dropped and 5 held, the newest entry is number 7, at index 4.
  Send(dropped_ + journal_.size() - 1);
}

void LocalAttribution::Send(std::uint64_t number) {
  // A late send may find its entry gone from the journal: it is sent all the same.
  auto markSent = [this, number] {
    // The check must come before the subtraction, which is unsigned and would wrap for a dropped
    // entry.
    if (number >= dropped_) journal_[static_cast<std::size_t>(number - dropped_)].sent = true;
  };
  // Tested before Delay, which treats a failing plan like a normal one and would let the entry be
  // marked sent.
  if (plan_.mode == FaultPlan::Mode::Fail) {
    Console::Warning("Attribution: not sent (" + plan_.error + ")");
    return;
  }
  auto delay = LocalAnswers::Delay(plan_, 0);
  if (!delay) return;
  if (*delay <= 0) {
    markSent();
    return;
  }
  later_.After(*delay, markSent);
}

std::vector<std::string> LocalAttribution::eventTokens() const {
  std::vector<std::string> out;
  for (auto& e : journal_)
    if (!e.isRevenue) out.push_back(e.token);
  return out;
}

std::vector<AdRevenueRecord> LocalAttribution::revenueRecords() const {
  std::vector<AdRevenueRecord> out;
  for (auto& e : journal_)
    if (e.isRevenue) out.push_back(e.revenue);
  return out;
}

}  // namespace engine::services
