#include "engine/services/messaging.h"

#include <algorithm>

#include "engine/core/console.h"

namespace engine::services {

std::unique_ptr<IMessaging> IMessaging::CreateDefault(World& w) { return std::make_unique<LocalMessaging>(w); }

LocalMessaging::LocalMessaging(World& w) : later_(w) {
  FaultPlan plan = w.Extension<ServiceHub>().PlanFor(kServiceName);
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
  std::uint64_t id = ++nextId_;
  handlers_.push_back({id, std::move(handler), owner != nullptr, owner ? owner->lifeToken() : nullptr});
  if (!token_.empty()) later_.After(0, [this, id, t = token_] { Call(id, t); });
  return id;
}

void LocalMessaging::RemoveTokenReceived(std::uint64_t id) {
  std::erase_if(handlers_, [id](const Handler& h) { return h.id == id; });
}

void LocalMessaging::Prune() {
  std::erase_if(handlers_, [](const Handler& h) { return h.owned && !h.owner->alive(); });
}

std::size_t LocalMessaging::handlerCount() {
  Prune();
  return handlers_.size();
}

bool LocalMessaging::Call(std::uint64_t id, const std::string& token) {
  Prune();
  auto it = std::find_if(handlers_.begin(), handlers_.end(), [id](const Handler& h) { return h.id == id; });
  if (it == handlers_.end()) return false;
  TokenHandler fn = it->fn;  // the handler may unsubscribe itself
  ++deliveries_;
  if (fn) fn(token);
  return true;
}

void LocalMessaging::DeliverToken(const std::string& token) {
  token_ = token;
  std::vector<std::uint64_t> ids;
  for (auto& h : handlers_) ids.push_back(h.id);
  for (auto id : ids) Call(id, token);
}

}  // namespace engine::services
