/*
 * Answers a dependency check through the hub's delayed calls, with the result taken from the fault
 * plan. Under a never plan, done is discarded uncalled.
 */
#include "engine/services/dependency_check.h"

namespace engine::services {

std::unique_ptr<IDependencyCheck> IDependencyCheck::CreateDefault(World& w) {
  return std::make_unique<LocalDependencyCheck>(w);
}

LocalDependencyCheck::LocalDependencyCheck(World& w)
    : later_(w), plan_(ExtensionOf<ServiceHub>(w).PlanFor(kServiceName)) {}

void LocalDependencyCheck::CheckAndFixDependencies(Done done, const Object* owner) {
  auto delay = LocalAnswers::Delay(plan_, 0);
  if (!delay) return;
  // Built now and captured by value, so a later SetPlan does not change an answer already pending.
  DependencyStatus status{plan_.mode != FaultPlan::Mode::Fail, plan_.mode == FaultPlan::Mode::Fail ? plan_.error : "Available"};
  later_.After(
      *delay,
      [status, done = std::move(done)] {
        if (done) done(status);
      },
      owner);
}

}  // namespace engine::services
