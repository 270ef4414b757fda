/*
 * Staggers the stars' move and shrink tweens in one routine, skipping stars that are gone, then
 * destroys its own object, so StartAnim is meant for one call.
 */
#include "menus/dailychallenge/correct_word_animation.h"

#include "engine/tween/tween.h"

void CorrectWordAnimation::StartAnim(engine::Vector3 end, float duration) { StartRoutine(Fly(end, duration)); }

engine::Routine CorrectWordAnimation::Fly(engine::Vector3 end, float duration) {
  for (std::size_t i = 0; i < starList.size(); ++i) {
    co_await engine::Seconds{kStarGap};
    if (engine::Transform* star = starList[i].get()) {
      engine::tween::Move(star, end, duration);
      engine::tween::Scale(star, 0.f, duration);
    }
  }
  // Counted from the last star's start, so a duration above kLinger would be cut short.
  co_await engine::Seconds{kLinger};
  engine::Destroy(gameObject());
}
