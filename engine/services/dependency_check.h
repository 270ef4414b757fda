#pragma once
// Dependency check of the cloud services: an asynchronous yes or no with a status text to log.
//   Get<IDependencyCheck>().CheckAndFixDependencies([](const DependencyStatus& s) { ... }, this);
#include <functional>
#include <memory>
#include <string>

#include "engine/services/local_answers.h"

namespace engine::services {

struct DependencyStatus {
  bool available = false;
  std::string status;  // "Available", or why not
};

class IDependencyCheck : public Service {
 public:
  using Done = std::function<void(const DependencyStatus&)>;
  static std::unique_ptr<IDependencyCheck> CreateDefault(World& w);
  // Checks (and where it can, fixes) what the services need. Answers once, on the main thread, at
  // a later frame; dropped when `owner` is destroyed first.
  virtual void CheckAndFixDependencies(Done done, const Object* owner = nullptr) = 0;
};

// Answers "Available" on the next frame; fault plan "dependencies": fail answers no with the
// plan's error as the status, late answers after the plan's delay, never does not answer.
class LocalDependencyCheck : public IDependencyCheck {
 public:
  static constexpr const char* kServiceName = "dependencies";
  explicit LocalDependencyCheck(World& w);

  void CheckAndFixDependencies(Done done, const Object* owner = nullptr) override;

  void SetPlan(FaultPlan plan) { plan_ = std::move(plan); }

 private:
  LocalAnswers later_;
  FaultPlan plan_;
};

}  // namespace engine::services
