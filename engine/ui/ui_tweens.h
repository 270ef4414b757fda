#pragma once
// Tweens of UI properties: a rectangle's anchored position and size, a canvas group's or a
// graphic's alpha, a graphic's colour. They behave as every tween (engine/tween/tween.h).
#include "engine/core/math.h"
#include "engine/tween/tween.h"

namespace engine::ui {
class RectTransform;
class CanvasGroup;
class Graphic;
}  // namespace engine::ui

namespace engine::tween {

Tween AnchorPos(ui::RectTransform* rt, Vector2 to, float duration);
Tween AnchorPosX(ui::RectTransform* rt, float to, float duration);
Tween AnchorPosY(ui::RectTransform* rt, float to, float duration);
Tween SizeDelta(ui::RectTransform* rt, Vector2 to, float duration);
Tween Fade(ui::CanvasGroup* g, float to, float duration);
Tween Fade(ui::Graphic* g, float to, float duration);
Tween Colour(ui::Graphic* g, Color to, float duration);

}  // namespace engine::tween
