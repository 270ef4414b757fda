#pragma once
// Multicast event. Subscribers may be tied to an owner object: once the owner is destroyed
// the subscriber is dropped and never called. Adding or removing during a call is safe; a
// handler that throws is logged and the others are still called.
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/logged_call.h"
#include "engine/core/object.h"

namespace engine {

using EventToken = std::uint64_t;

template <class... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;

  EventToken Add(Handler h) { return Add(nullptr, std::move(h)); }
  // The handler is dropped when `owner` is destroyed.
  EventToken Add(const Object* owner, Handler h) {
    EventToken t = ++next_;
    Entry e;
    e.token = t;
    e.handler = std::make_shared<Handler>(std::move(h));
    if (owner) {
      e.owned = true;
      e.owner = owner->lifeToken();
      e.ownerId = owner->instanceId();
    }
    entries_.push_back(std::move(e));
    return t;
  }
  void Remove(EventToken t) {
    std::erase_if(entries_, [t](const Entry& e) { return e.token == t; });
  }
  // Removes every handler added with this owner.
  void RemoveOwner(const Object* owner) {
    if (!owner) return;
    auto id = owner->instanceId();
    std::erase_if(entries_, [id](const Entry& e) { return e.owned && e.ownerId == id; });
  }
  void Clear() { entries_.clear(); }
  bool empty() {
    Prune();
    return entries_.empty();
  }
  std::size_t count() {
    Prune();
    return entries_.size();
  }

  void Invoke(Args... args) {
    Prune();
    // Copy first: handlers may add or remove subscribers while we call them.
    std::vector<Entry> snapshot = entries_;
    for (auto& e : snapshot) {
      if (e.owned && !e.owner->alive()) continue;
      if (!StillSubscribed(e.token)) continue;
      LoggedCall(
          [&e] {
            return e.owned && e.owner->alive() ? "An event handler of '" + e.owner->object->name() + "'"
                                               : std::string("An event handler");
          },
          [&] { (*e.handler)(args...); });
    }
  }
  void operator()(Args... args) { Invoke(args...); }

 private:
  struct Entry {
    EventToken token = 0;
    std::shared_ptr<Handler> handler;
    bool owned = false;
    std::shared_ptr<detail::LifeToken> owner;
    std::uint64_t ownerId = 0;
  };
  void Prune() {
    std::erase_if(entries_, [](const Entry& e) { return e.owned && !e.owner->alive(); });
  }
  bool StillSubscribed(EventToken t) const {
    for (auto& e : entries_)
      if (e.token == t) return true;
    return false;
  }
  std::vector<Entry> entries_;
  EventToken next_ = 0;
};

}  // namespace engine
