#include "race/board/trail_toggle.h"

namespace {

// Runs on the owner, so it ends with it and `pending` outlives it.
engine::Routine SwitchOffLater(engine::Ref<engine::GameObject> trail, engine::RoutineHandle* pending) {
  co_await engine::Seconds{0.5f};
  if (engine::GameObject* t = trail.get()) t->SetActive(false);
  pending->reset();
}

}  // namespace

void ToggleDelayedTrail(engine::Component& owner, const engine::Ref<engine::GameObject>& trail,
                        engine::RoutineHandle& pending, bool on) {
  engine::GameObject* t = trail.get();
  if (on) {
    if (pending) owner.StopRoutine(pending);
    pending.reset();
    if (t) t->SetActive(true);
    return;
  }
  if (t && t->activeSelf() && !pending) pending = owner.StartRoutine(SwitchOffLater(trail, &pending));
}
