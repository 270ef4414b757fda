#pragma once
// Service fronts: each platform service (analytics, remote configuration, database, ads, ...) is
// an interface with a local implementation. The hub of the current world holds one instance per
// interface, made on first use by the interface's CreateDefault; tests may put their own in place.
//
//   struct IAnalytics : engine::services::Service { static std::unique_ptr<IAnalytics> CreateDefault(World&); ... };
//   engine::services::Get<IAnalytics>().LogEvent(...);
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/world_extension.h"

namespace engine::services {

class Service {
 public:
  Service() = default;
  virtual ~Service() = default;
  Service(const Service&) = delete;
  Service& operator=(const Service&) = delete;
  virtual void OnPhase(FramePhase) {}
  virtual void OnApplicationPause(bool) {}
  virtual void OnApplicationQuit() {}

  // Expires when the service is freed (replaced in the hub, or its world is gone).
  std::weak_ptr<const void> lifetime() const { return alive_; }

 private:
  std::shared_ptr<const char> alive_ = std::make_shared<const char>('\0');
};

// A checked handle to a service: reads as null once the service is freed, never dangles.
template <class I>
class ServiceRef {
 public:
  ServiceRef() = default;
  ServiceRef(I* service, std::weak_ptr<const void> lifetime) : service_(service), alive_(std::move(lifetime)) {}
  I* get() const { return alive_.expired() ? nullptr : service_; }
  // Made for a service, whether or not it is still there.
  bool bound() const { return service_ != nullptr; }

 private:
  I* service_ = nullptr;
  std::weak_ptr<const void> alive_;
};

// How a local service is told to misbehave: from a test, or from "services.json" in the data
// folder ({"ads": {"mode": "late", "delay": 2.5}}; a file larger than ServiceHub::kMaxPlanFileBytes
// counts as damaged).
struct FaultPlan {
  enum class Mode { Normal, Fail, Late, Never };
  Mode mode = Mode::Normal;
  float delaySeconds = 0;  // for Late
  // A longer delay in services.json is refused (logged): no test waits a week.
  static constexpr double kMaxDelaySeconds = 7 * 24 * 3600;
  std::string error = "simulated failure";
  // The mode as written ("fail", "throttle", ...), for services with modes of their own.
  std::string modeText = "normal";
};

class ServiceHub : public WorldExtension {
 public:
  explicit ServiceHub(World& w);
  static constexpr std::size_t kMaxPlanFileBytes = 64u << 10;
  ~ServiceHub() override;

  template <class I>
  I& Get() {
    auto key = std::type_index(typeid(I));
    auto it = services_.find(key);
    if (it == services_.end()) {
      std::unique_ptr<I> made = I::CreateDefault(world_);
      I* p = made.get();
      Add(key, std::move(made));
      return *p;
    }
    return static_cast<I&>(*it->second);
  }
  template <class I>
  I& Set(std::unique_ptr<I> impl) {
    I* p = impl.get();
    Add(std::type_index(typeid(I)), std::move(impl));
    return *p;
  }

  // Runs fn on the main thread once `seconds` of unscaled time have passed (at a frame start),
  // as a logged call. Dropped when `owner` (if given) is destroyed first.
  void After(double seconds, std::function<void()> fn, const Object* owner = nullptr);

  // The fault plan for a service name from "services.json" in the data folder (Normal when absent).
  FaultPlan PlanFor(const std::string& serviceName);

  World& world() { return world_; }

  void OnPhase(FramePhase p) override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;

 private:
  void Add(std::type_index key, std::unique_ptr<Service> s);
  void LoadPlans();
  struct Call {
    double at;
    std::uint64_t seq;
    std::function<void()> fn;
    bool owned;
    std::shared_ptr<detail::LifeToken> owner;
  };
  World& world_;
  std::unordered_map<std::type_index, std::unique_ptr<Service>> services_;
  std::vector<Service*> order_;
  std::vector<Call> calls_;
  std::uint64_t seq_ = 0;
  bool plansLoaded_ = false;
  std::unordered_map<std::string, FaultPlan> plans_;
};

template <class I>
I& Get() {
  return CurrentExtension<ServiceHub>().Get<I>();
}
template <class I>
I& Set(std::unique_ptr<I> impl) {
  return CurrentExtension<ServiceHub>().Set<I>(std::move(impl));
}
inline ServiceHub& Hub() { return CurrentExtension<ServiceHub>(); }

}  // namespace engine::services
