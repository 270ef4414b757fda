/*
 * Delivers a registration token through an event, first after a delayed registration and again
 * whenever DeliverToken is called. Handlers added before the token is known wait for the event;
 * later ones also get a delayed call of their own.
 */
#include "engine/services/messaging.h"

#include <utility>

#include "engine/core/console.h"

namespace engine::services {

std::unique_ptr<IMessaging> IMessaging::CreateDefault(World& w) { return std::make_unique<LocalMessaging>(w); }

LocalMessaging::LocalMessaging(World& w) : later_(w) {
  FaultPlan plan = ExtensionOf<ServiceHub>(w).PlanFor(kServiceName);
  auto delay = LocalAnswers::Delay(plan, 0);
  if (!delay) return;
  later_.After(*delay, [this, plan] {
    if (plan.mode == FaultPlan::Mode::Fail) {
      Console::Warning("Messaging: registration failed (" + plan.error + "); no token");
      return;
    }
    DeliverToken(kLocalToken);
  });
}

std::uint64_t LocalMessaging::AddTokenReceived(TokenHandler handler, const Object* owner) {
  if (!handler) return 0;  // nothing to call
  EventToken id = tokenReceived_.Add(owner, handler);
  if (!token_.empty()) {
    awaitingToken_.push_back(id);
    later_.After(
        0,
        [this, id, fn = std::move(handler), t = token_] {
          // The id doubles as a pending mark: RemoveTokenReceived erases it, so finding none here
          // means the handler must not run.
          if (std::erase(awaitingToken_, id) == 0) return;  // removed meanwhile
          fn(t);
        },
        owner);
  }
  return id;
}

void LocalMessaging::RemoveTokenReceived(std::uint64_t id) {
  tokenReceived_.Remove(id);
  std::erase(awaitingToken_, id);
}

void LocalMessaging::DeliverToken(const std::string& token) {
  // Stored before Invoke, so a handler that reads token() sees the new value.
  token_ = token;
  tokenReceived_.Invoke(token);
}

}  // namespace engine::services
