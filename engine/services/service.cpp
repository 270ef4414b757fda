/*
 * Keeps the services of one world by interface type, passes frame phases, pauses and quitting on
 * to them, and runs their timed answers. After queues a call, and OnPhase runs the due ones at a
 * frame start, before the services see that phase. The order in which services were added decides
 * both the order of these notices and, reversed, the teardown. Fault plans are read from disk at
 * the first PlanFor and kept from then on.
 */
#include "engine/services/service.h"

#include <algorithm>
#include <filesystem>
#include <stdexcept>
#include <nlohmann/json.hpp>

#include "engine/core/console.h"
#include "engine/core/logged_call.h"
#include "engine/core/world.h"
#include "engine/json/parse.h"
#include "engine/platform/paths.h"
#include "engine/services/local_answers.h"

namespace engine::services {

ServiceHub::ServiceHub(World& w) : world_(w) {}

double LocalAnswers::now() const { return world_->unscaledTime(); }

ServiceHub::~ServiceHub() {
  // Queued calls go first, while the services their captures may point to still exist.
  calls_.clear();
  // Later services may use earlier ones: take them down in reverse order.
  for (auto it = order_.rbegin(); it != order_.rend(); ++it)
    for (auto s = services_.begin(); s != services_.end(); ++s)
      if (s->second.get() == *it) {
        services_.erase(s);
        break;
      }
}

void ServiceHub::Add(std::type_index key, std::unique_ptr<Service> s) {
  auto it = services_.find(key);
  if (it != services_.end()) {
    // The raw pointer must leave order_ before the erase below frees the service, or OnPhase would
    // reach a dead one.
    order_.erase(std::remove(order_.begin(), order_.end(), it->second.get()), order_.end());
    services_.erase(it);
  }
  order_.push_back(s.get());
  services_.emplace(key, std::move(s));
}

void ServiceHub::After(double seconds, std::function<void()> fn, const Object* owner) {
  // A negative delay counts as 0. The sequence number keeps calls due at the same moment in the
  // order they were queued.
  calls_.push_back({world_.unscaledTime() + std::max(0.0, seconds), ++seq_, std::move(fn), owner != nullptr,
                    owner ? owner->lifeToken() : nullptr});
}

void ServiceHub::OnPhase(FramePhase p) {
  if (p == FramePhase::FrameStart && !calls_.empty()) {
    // The small margin lets a call due at 2.0 run in a frame at 1.9999995 instead of one frame
    // later.
    double now = world_.unscaledTime() + 1e-6;
    std::vector<Call> due;
    // Due calls are taken out before any runs, so a call that queues another appends to calls_
    // undisturbed; even with delay 0 that one waits for the next frame start.
    std::vector<Call> later;
    for (auto& c : calls_) (c.at <= now ? due : later).push_back(std::move(c));
    calls_.swap(later);
    std::sort(due.begin(), due.end(), [](const Call& a, const Call& b) { return a.at != b.at ? a.at < b.at : a.seq < b.seq; });
    for (auto& c : due) {
      if (c.owned && !c.owner->alive()) continue;
      LoggedCall("A service answer", c.fn);
    }
  }
  // A copy, because a service may create another one while it is notified, which would grow order_
  // during the loop.
  auto order = order_;
  for (auto* s : order) s->OnPhase(p);
}

void ServiceHub::OnApplicationPause(bool paused) {
  auto order = order_;
  for (auto* s : order) s->OnApplicationPause(paused);
}

void ServiceHub::OnApplicationQuit() {
  auto order = order_;
  for (auto* s : order) s->OnApplicationQuit();
}

FaultPlan ServiceHub::PlanFor(const std::string& serviceName) {
  if (!plansLoaded_) {
    plansLoaded_ = true;
    LoadPlans();
  }
  auto it = plans_.find(serviceName);
  return it == plans_.end() ? FaultPlan{} : it->second;
}

void ServiceHub::LoadPlans() {
  const std::string path = (std::filesystem::path(DataDirOf(world_)) / "services.json").string();
  std::error_code ec;
  if (std::filesystem::status(path, ec).type() == std::filesystem::file_type::not_found) return;
  std::string text;
  std::string problem;
  if (!ReadFile(path, text, &problem, kMaxPlanFileBytes)) {
    Console::Warning(path + " cannot be read (" + problem + "); services behave normally");
    return;
  }
  auto j = json::ParseLimited<nlohmann::json>(text, problem);
  if (j && !j->is_object()) problem = "the top level is not an object";
  try {
    if (!j || !j->is_object()) throw std::runtime_error(problem);
    for (auto& [name, v] : j->items()) {
      FaultPlan plan;
      std::string mode = v.value("mode", "normal");
      // Another mode, such as "throttle", reads as Normal here; modeText below keeps the word for
      // the service itself.
      plan.mode = mode == "fail"    ? FaultPlan::Mode::Fail
                  : mode == "late"  ? FaultPlan::Mode::Late
                  : mode == "never" ? FaultPlan::Mode::Never
                                    : FaultPlan::Mode::Normal;
      const double delay = v.value("delay", 0.0);
      if (delay >= 0 && delay <= FaultPlan::kMaxDelaySeconds) {
        plan.delaySeconds = static_cast<float>(delay);
      } else {
        Console::Warning("services.json: the delay of \"" + name + "\" is out of range (0 to " +
                         std::to_string(static_cast<int>(FaultPlan::kMaxDelaySeconds)) + " seconds); using none");
      }
      plan.error = v.value("error", plan.error);
      plan.modeText = mode;
      plans_[name] = plan;
    }
  } catch (const std::exception& ex) {
    Console::Warning(std::string("services.json is damaged (") + ex.what() + "); services behave normally");
    // One member of the wrong type throws, and the plans already read are dropped too.
    plans_.clear();
  }
}

}  // namespace engine::services
