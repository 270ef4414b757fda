/*
 * Connects a component to its game object and, through it, to the world's scheduler, which runs
 * its routines. Repeating calls are ordinary routines whose handles are also kept in invokes_, so
 * CancelInvoke can stop them without touching the others.
 */
#include "engine/core/component.h"

#include "engine/core/console.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"

namespace engine {

Component::~Component() = default;

Transform* Component::transform() const { return gameObject_ ? gameObject_->transform() : nullptr; }

std::string Component::name() const { return gameObject_ ? gameObject_->name() : std::string(); }

// A component not yet attached falls back to the current world.
World& Component::world() const { return gameObject_ ? gameObject_->world() : World::Current(); }

void Component::SetEnabled(bool on) {
  if (enabled_ == on) return;
  // The flag is set before the world is told, so a callback reading enabled() sees the new value.
  enabled_ = on;
  if (gameObject_ && !destroyed()) gameObject_->world().OnEnabledChanged(this);
}

bool Component::isActiveAndEnabled() const {
  return enabled_ && gameObject_ && !destroyed() && gameObject_->activeInHierarchy();
}

RoutineHandle Component::StartRoutine(Routine r) {
  if (!gameObject_ || destroyed() || !gameObject_->activeInHierarchy()) {
    Console::Warning("Routine couldn't be started because the game object '" + name() + "' is inactive!");
    return {};
  }
  return gameObject_->world().scheduler().Start(this, std::move(r));
}

void Component::StopRoutine(const RoutineHandle& h) {
  if (gameObject_) gameObject_->world().scheduler().Stop(h);
}

namespace {
Routine Repeat(std::function<void()> fn, float delay, float rate) {
  if (delay > 0)
    co_await Seconds{delay};
  else
    co_await NextFrame{};
  for (;;) {
    fn();
    if (rate > 0)
      co_await Seconds{rate};
    else
      co_await NextFrame{};
  }
}
}  // namespace

RoutineHandle Component::InvokeRepeating(std::function<void()> fn, float delay, float rate) {
  // Drops handles of ended routines, so the list does not grow with each new call.
  std::erase_if(invokes_, [](const RoutineHandle& h) { return !h.running(); });
  RoutineHandle h = StartRoutine(Repeat(std::move(fn), delay, rate));
  if (h.running()) invokes_.push_back(h);
  return h;
}

void Component::CancelInvoke() {
  // The list is emptied before anything is stopped, so the loop walks its own copy.
  auto list = std::move(invokes_);
  invokes_.clear();
  for (auto& h : list) StopRoutine(h);
}

void Component::StopAllRoutines() {
  if (gameObject_) gameObject_->world().scheduler().StopAll(this);
}

}  // namespace engine
