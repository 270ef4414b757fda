#pragma once
// Delayed answers of a local service. The hub runs them on the main thread at a frame start;
// they are dropped once the service is gone (a test may put another one in place meanwhile).
#include <functional>
#include <memory>
#include <optional>
#include <utility>

#include "engine/services/service.h"

namespace engine::services {

class LocalAnswers {
 public:
  explicit LocalAnswers(World& w) : world_(&w) {}

  void After(double seconds, std::function<void()> fn, const Object* owner = nullptr) {
    std::weak_ptr<char> alive = alive_;
    ExtensionOf<ServiceHub>(*world_).After(
        seconds,
        [alive, fn = std::move(fn)] {
          if (!alive.expired()) fn();
        },
        owner);
  }

  // When an answer that normally takes `normal` seconds comes under `plan`: the plan's delay
  // later when late, never when never. A failing plan still answers (with its error) on time.
  static std::optional<double> Delay(const FaultPlan& plan, double normal) {
    switch (plan.mode) {
      case FaultPlan::Mode::Never:
        return std::nullopt;
      case FaultPlan::Mode::Late:
        return normal + plan.delaySeconds;
      default:
        return normal;
    }
  }

  World& world() const { return *world_; }
  double now() const;

 private:
  World* world_;
  std::shared_ptr<char> alive_ = std::make_shared<char>();
};

}  // namespace engine::services
