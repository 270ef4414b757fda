/*
 * Runs one letter tile from its first placement to its destruction. The board hands in positions
 * and colours; a tap goes the other way, to the board first and then to the tile's own listeners.
 * The shared state is originalPosition: cell placement and tapped flights write it, and the flight
 * home reads it. Most moves are quarter-second tweens whose completion callbacks tidy up, while
 * the two closing routines wait in steps and destroy the tile's game object at their end.
 */
#include "race/board/option.h"

#include "race/board/trail_toggle.h"
#include "engine/render/camera.h"
#include "engine/tween/tween.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_tweens.h"
#include "race/board/options_container.h"
#include "race/data/game_mode.h"
#include "race/data/letters.h"
#include "race/session/game_play_controller.h"
#include "race/world/ps_manager.h"

namespace tween = engine::tween;
using engine::Vector2;
using engine::Vector3;

engine::ui::RectTransform* Option::Rect() {
  if (!rect) rect = dynamic_cast<engine::ui::RectTransform*>(transform());
  return rect.get();
}

void Option::Start() { Rect(); }

void Option::FillText(const std::string& text, OptionsContainer* board) {
  options = board;
  UpdateText(text);
}

void Option::UpdateText(const std::string& text) {
  // The letter is stored even when there is no label, because the board matches tiles by this
  // field.
  letter = letters::ToUpper(text);
  if (engine::ui::Text* label = alphabetText.get()) label->text = letter;
}

void Option::OnClicked() {
  if (OptionsContainer* board = options.get()) board->OnOptionSelected(this, false);
  OnOptionClicked.Invoke();
}

void Option::MoveToBlankSpace(Vector3 pos, bool usingHint, float rowScale) {
  // A tap records home before the tween starts, since a later reading would give a point along the
  // way. A hint keeps the home stored earlier and shows the trail instead.
  if (usingHint)
    ToggleTrailEffect(true);
  else
    originalPosition = transform()->position();
  tween::Move(transform(), pos, 0.25f);
  // Move and scale both last 0.25 s, so the end of the scaling also marks the landing. A rowScale
  // of 0.8 gives a final scale of 0.6.
  tween::Scale(transform(), 0.75f * rowScale, 0.25f).OnComplete([this, usingHint] {
    if (usingHint)
      if (engine::GameObject* wave = waveEffect.get()) wave->SetActive(true);
    ToggleTrailEffect(false);
  });
}

void Option::ToggleTrailEffect(bool value) { ToggleDelayedTrail(*this, trailPS, trailDisableRoutine, value); }

void Option::SetNewPosition(Vector2 position, bool moveToPosition, bool animate) {
  engine::ui::RectTransform* rt = Rect();
  if (!rt) return;
  // The tile is put on the cell just long enough to read its world position, then put back, so
  // home is recorded even when the tile must not move.
  const Vector2 kept = rt->anchoredPosition();
  rt->SetAnchoredPosition(position);
  originalPosition = rt->position();
  rt->SetAnchoredPosition(kept);
  // The flag skips a single move: home is already updated, and the next call moves the tile as
  // usual.
  if (bullsEyeUsed) {
    bullsEyeUsed = false;
    return;
  }
  if (!moveToPosition) return;
  if (animate)
    tween::AnchorPos(rt, position, 0.25f);
  else
    rt->SetAnchoredPosition(position);
}

void Option::ForceStoreOriginalPosition() { originalPosition = transform()->position(); }

void Option::MoveToOriginalPosition(bool changeColor) {
  if (changeColor) ChangeColor(kNormal);
  // The tween works in world space, so the local depth is set back to 0 on arrival.
  tween::Move(transform(), originalPosition, 0.25f).OnComplete([this] {
    Vector3 p = transform()->localPosition();
    p.z = 0;
    transform()->SetLocalPosition(p);
  });
  tween::Scale(transform(), 1.f, 0.25f);
}

void Option::ChangeColor(engine::Color color) {
  const std::string* sprite = &originalBGSprite;
  engine::Color text = originalTextColor;
  if (color == kGreen) {
    sprite = &greenBGSprite;
    text = greenTextColor;
  } else if (color == kYellow) {
    sprite = &yellowBGSprite;
    text = yellowTextColor;
  } else if (color == kRed) {
    sprite = &redBGSprite;
    text = redTextColor;
  }
  if (engine::ui::Image* bg = BGImage.get()) bg->sprite = *sprite;
  if (engine::ui::Text* label = alphabetText.get()) label->color = text;
}

void Option::PlayCorrectOptionAnimation(float jumpDelay, float flyDelay, Vector3 targetPosition, float destroyDelay) {
  // Set before the routine starts, so a grid update from here on already skips the tile.
  IsAnimating = true;
  StartRoutine(CorrectAnimationRoutine(jumpDelay, flyDelay, targetPosition, destroyDelay));
}

void Option::PlayBullsEyeAnimation(Vector3 targetPosition) {
  IsAnimating = true;
  StartRoutine(BullsEyeDestroyRoutine(targetPosition));
}

engine::Routine Option::CorrectAnimationRoutine(float jumpDelay, float flyDelay, Vector3 targetPosition,
                                                float destroyDelay) {
  ChangeColor(kGreen);
  engine::ui::RectTransform* rt = Rect();
  if (rt)
    tween::AnchorPos(rt, rt->anchoredPosition() + Vector2{0, 100}, 0.175f)
        .SetLoops(2, tween::LoopType::Yoyo)
        .SetDelay(jumpDelay);
  const GamePlayController* controller = GamePlayController::Existing();
  // Outside a race flyDelay and the target go unused. The hop ends 0.35 s after jumpDelay, so a
  // shorter destroyDelay cuts it off.
  if (!controller || controller->gameMode != GameMode::multiplayer) {
    co_await engine::Seconds{destroyDelay};
    engine::Destroy(gameObject());
    co_return;
  }
  co_await engine::Seconds{flyDelay};
  // The rect and the controller are looked up again because either may have gone during the wait.
  if (!(rt = Rect())) co_return;
  const Vector3 target = targetPosition + Vector3{targetPositionOffset.x, 0, targetPositionOffset.z};
  controller = GamePlayController::Existing();
  engine::render::Camera* cam = controller ? controller->gameCam.get() : nullptr;
  if (!cam) cam = engine::render::Camera::main();
  // Without a camera the track is nowhere on screen: the tile stays where it is for the flight's time.
  Vector2 to = rt->anchoredPosition();
  // Goes from world to screen to the parent's local space. With a local x of 150 and a tile at
  // local 40 and anchored 10, the offset is 30 and the tile flies to anchored 120.
  if (cam) {
    const Vector3 screen = cam->WorldToScreenPoint(target);
    const auto* parent = rt->parentRectTransform();
    const Vector2 local = engine::ui::RectTransformUtility::ScreenPointToLocalPointInRectangle(parent, {screen.x, screen.y});
    // The anchored position that puts the tile's pivot on that local point.
    to = local - (Vector2(rt->localPosition()) - rt->anchoredPosition());
  }
  tween::Scale(transform(), 0.75f, 1.f).SetEase(tween::Ease::InQuad);
  // Separate tweens let each axis follow its own curve. Both last 1 s, so the end of y can destroy
  // the tile.
  tween::Tween x = tween::AnchorPosX(rt, to.x, 1.f);
  if (xCurve) x.SetEase(*xCurve);
  tween::Tween y = tween::AnchorPosY(rt, to.y, 1.f);
  if (yCurve) y.SetEase(*yCurve);
  y.OnComplete([this] { engine::Destroy(gameObject()); });
}

engine::Routine Option::BullsEyeDestroyRoutine(Vector3 targetPosition) {
  tween::Move(transform(), targetPosition, 0.25f);
  ChangeColor(kRed);
  co_await engine::Seconds{0.5f};
  const engine::Transform* anchor = transform()->childCount() > 0 ? transform()->GetChild(0) : transform();
  const Vector3 at = anchor->position();
  if (PSManager* effects = PSManager::Existing()) effects->PlayParticle(kBullsEyeEffect, {at.x, at.y, 1});
  engine::Destroy(gameObject());
}
