/*
 * Switches one icon between its two looks and plays the pulse that leads from one to the other.
 */
#include "race/session/life.h"

#include "engine/platform/vibration.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"

void Life::SetLook(const std::string& sprite) {
  if (engine::ui::Image* image = lifeImage.get()) image->SetSprite(sprite);
}

void Life::SetLocalZ(float z) {
  engine::Vector3 p = transform()->localPosition();
  p.z = z;
  transform()->SetLocalPosition(p);
}

void Life::SetOverrideSorting(bool on) {
  if (engine::ui::Canvas* layer = canvas.get()) layer->overrideSorting = on;
}

void Life::LifeActive() {
  // A life given back while its loss still plays ends that loss where it started.
  if (lossTween_) {
    // Without this, the tween's completion would later put the lost look on a life that is held
    // again.
    lossTween_.Kill();
    transform()->SetLocalScale(scaleBeforeLoss_);
    SetLocalZ(0);
    SetOverrideSorting(false);
  }
  SetLook(normalSprite);
}

void Life::UpdateLifeLostOnStart() { SetLook(lostSprite); }

void Life::LifeLost() {
  SetLocalZ(-100);
  scaleBeforeLoss_ = transform()->localScale();
  lossTween_ = engine::tween::Scale(transform(), scaleBeforeLoss_ * 2.f, 0.5f);
  lossTween_.SetLoops(2, engine::tween::LoopType::Yoyo).OnComplete([this] {
    SetLook(lostSprite);
    SetLocalZ(0);
    // LivesContainer has already taken this life off its held list, so SetLivesInactive no longer
    // reaches it and the icon must leave the upper layer by itself.
    SetOverrideSorting(false);
  });
  engine::ExtensionOf<engine::Vibration>(world()).Vibrate(100);
}
