/*
 * Plays the bonus button's endless jump as one routine over tweens on buttonRect. Awake records
 * the resting position, which OnEnable relies on when it puts the button back before starting
 * Play. Play sets the pace by waiting while the tweens run, and hands each finished jump to Land,
 * which brings the button down again. The wobble's two tweens share rotateTween, so StopWobble can
 * end whichever one is running.
 */
#include "menus/dailybonus/daily_bonus_btn_animation.h"

#include "engine/tween/ease.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_tweens.h"

namespace tw = engine::tween;
using engine::tween::Ease;

void DailyBonusBtnAnimation::Awake() {
  if (engine::ui::RectTransform* r = buttonRect.get()) orgPosition = r->anchoredPosition();
}

void DailyBonusBtnAnimation::OnEnable() {
  engine::ui::RectTransform* r = buttonRect.get();
  if (!r) return;
  StopWobble();
  // What a previous showing left running would fight the reset.
  tw::Kill(r);
  r->SetAnchoredPosition(orgPosition);
  r->SetLocalScale(engine::Vector3::one());
  r->SetLocalEulerAngles({0, 0, 0});
  StartRoutine(Play());
}

void DailyBonusBtnAnimation::Show(const std::string& sprite) {
  if (engine::ui::Image* image = buttonImage.get()) image->sprite = sprite;
}

void DailyBonusBtnAnimation::StartWobble() {
  engine::ui::RectTransform* r = buttonRect.get();
  if (!r) return;
  rotateTween = tw::LocalRotate(r, engine::Vector3{0, 0, kWobbleAngle}, kSwingSeconds)
                    .SetEase(Ease::Linear)
                    .SetLink(this)
                    .OnComplete([this] {
                      // The handle is replaced here so that StopWobble also reaches the endless
                      // second tween. It covers 30 degrees in the 0.15 s that the first swing
                      // takes for 15, so the wobble doubles its speed.
                      if (engine::ui::RectTransform* rect = buttonRect.get())
                        rotateTween = tw::LocalRotate(rect, engine::Vector3{0, 0, -kWobbleAngle}, kSwingSeconds)
                                          .SetEase(Ease::Linear)
                                          .SetLoops(-1, tw::LoopType::Yoyo)
                                          .SetLink(this);
                    });
}

void DailyBonusBtnAnimation::StopWobble() { rotateTween.Kill(); }

void DailyBonusBtnAnimation::Land(bool stopWobble) {
  engine::ui::RectTransform* r = buttonRect.get();
  if (!r) return;
  tw::Scale(r, 1.f, 0.15f);
  // The jumps are relative but this target is absolute, so the height gained is fully undone and
  // repeated jumps do not add up.
  tw::AnchorPos(r, orgPosition, 0.15f).SetEase(Ease::InCubic).SetLink(this).OnComplete([this, stopWobble] {
    // An endless swing left running would fight the turn to upright.
    if (stopWobble) StopWobble();
    if (engine::ui::RectTransform* rect = buttonRect.get()) tw::LocalRotate(rect, engine::Vector3{0, 0, 0}, 0.1f);
  });
}

engine::Routine DailyBonusBtnAnimation::Play() {
  Show(closedSprite);
  co_await engine::Seconds{0.75f};
  // The rectangle is looked up again after every wait: it may have gone meanwhile.
  engine::ui::RectTransform* r = buttonRect.get();
  if (!r) co_return;

  // Crouch with a wobble.
  tw::Scale(r, 0.75f, 0.5f).SetEase(Ease::OutQuad);
  StartWobble();
  co_await engine::Seconds{0.5f};
  if (!(r = buttonRect.get())) co_return;

  // Pop open with a jump.
  StopWobble();
  tw::Scale(r, 1.15f, 0.15f);
  Show(openedSprite);
  tw::AnchorPosY(r, kJump, 0.15f).SetRelative().SetLink(this).OnComplete([this] { Land(false); });
  co_await engine::Seconds{kRepeatSeconds};

  while ((r = buttonRect.get())) {
    StartWobble();
    tw::Scale(r, 0.85f, 0.5f);
    // The 0.5 s rise and 0.15 s landing fit well inside the 1.5 s wait, so the next relative jump
    // starts from rest.
    tw::AnchorPosY(r, kJump, 0.5f).SetRelative().SetLink(this).OnComplete([this] { Land(true); });
    co_await engine::Seconds{kRepeatSeconds};
  }
}
