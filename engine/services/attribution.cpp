#include "engine/services/attribution.h"

#include "engine/core/console.h"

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
  journal_.push_back(std::move(e));
  Send(journal_.size() - 1);
}

void LocalAttribution::TrackAdRevenue(const AdRevenueRecord& record) {
  Entry e;
  e.revenue = record;
  e.isRevenue = true;
  journal_.push_back(std::move(e));
  Send(journal_.size() - 1);
}

void LocalAttribution::Send(std::size_t index) {
  if (plan_.mode == FaultPlan::Mode::Fail) {
    Console::Warning("Attribution: not sent (" + plan_.error + ")");
    return;
  }
  auto delay = LocalAnswers::Delay(plan_, 0);
  if (!delay) return;
  if (*delay <= 0) {
    journal_[index].sent = true;
    return;
  }
  later_.After(*delay, [this, index] { journal_[index].sent = true; });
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
