#pragma once
// Work posted from any thread, run on the main thread at the start of the next frame.
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/core/logged_call.h"
#include "engine/core/object.h"

namespace engine {

class World;

class MainThreadQueue {
 public:
  void Post(std::function<void()> fn) { Post(nullptr, std::move(fn)); }
  // Dropped when `receiver` is destroyed before the queue runs it.
  void Post(const Object* receiver, std::function<void()> fn) {
    Item it{std::move(fn), receiver ? receiver->lifeToken() : nullptr, receiver != nullptr};
    std::lock_guard<std::mutex> lock(mu_);
    items_.push_back(std::move(it));
  }
  // Runs what was posted before the call; work posted while draining waits for the next drain.
  void Drain() {
    std::vector<Item> batch;
    {
      std::lock_guard<std::mutex> lock(mu_);
      batch.swap(items_);
    }
    for (auto& it : batch) {
      if (it.hasReceiver && !it.receiver->alive()) continue;
      LoggedCall("A job posted to the main thread", it.fn);
    }
  }
  std::size_t pending() const {
    std::lock_guard<std::mutex> lock(mu_);
    return items_.size();
  }

 private:
  struct Item {
    std::function<void()> fn;
    std::shared_ptr<detail::LifeToken> receiver;
    bool hasReceiver;
  };
  mutable std::mutex mu_;
  std::vector<Item> items_;
};

// The queue of `w` (World::mainThread), for code that need not see the whole World.
MainThreadQueue& MainThreadOf(World& w);

}  // namespace engine
