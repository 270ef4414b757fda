/*
 * Keeps a strip of faces rolling with one endless routine, started on each enable. The strip
 * itself moves up while a face that has left the top is moved down by about the strip's length, so
 * a few children serve an endless roll.
 */
#include "menus/matchmaking/opponent_search_animation.h"

#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "menus/profile/player_profile.h"

void OpponentSearchAnimation::OnEnable() { StartRoutine(Roll()); }

void OpponentSearchAnimation::GiveRandomPicture(engine::Transform* child) {
  if (randomProfilePictures.empty()) return;
  auto* image = child->gameObject()->GetComponent<engine::ui::Image>();
  if (!image) return;
  const int k = engine::RandomOf(world()).Range(0, static_cast<int>(randomProfilePictures.size()));
  image->SetSprite(randomProfilePictures[static_cast<std::size_t>(k)], {Avatars::kPixels, Avatars::kPixels});
}

engine::Routine OpponentSearchAnimation::Roll() {
  auto* strip = dynamic_cast<engine::ui::RectTransform*>(transform());
  if (!strip || strip->childCount() == 0) co_return;
  auto* first = dynamic_cast<engine::ui::RectTransform*>(strip->GetChild(0));
  const float w = first ? first->rect().width : 0;
  // Without a positive width the swap loop below would never end, since each pass raises nextSwap
  // by w.
  if (!(w > 0)) co_return;
  const float start = strip->anchoredPosition().y;
  float nextSwap = w;
  const float s0 = rollSpeed;
  for (int i = 0; i < strip->childCount(); ++i) GiveRandomPicture(strip->GetChild(i));
  for (;;) {
    const float dt = engine::Time::deltaTime();
    engine::Vector2 pos = strip->anchoredPosition();
    pos.y += rollSpeed * dt;
    strip->SetAnchoredPosition(pos);
    // A fast roll may pass more than one face in a frame.
    while (pos.y - start >= nextSwap) {
      auto* top = dynamic_cast<engine::ui::RectTransform*>(strip->GetChild(0));
      if (!top) break;
      GiveRandomPicture(top);
      engine::Vector2 p = top->anchoredPosition();
      p.y -= w * static_cast<float>(strip->childCount()) - 1;
      top->SetAnchoredPosition(p);
      // Makes the next face child 0, which the following pass takes as the top.
      top->SetAsLastSibling();
      nextSwap += w;
    }
    // From 2000 the speed falls to about 210 (2000 / 9.5) in some 1.2 s, then holds.
    if (s0 / kSlowDownRatio <= rollSpeed) rollSpeed -= rollSlowDownSpeed * dt;
    co_await engine::NextFrame{};
  }
}
