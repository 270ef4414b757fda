/*
 * Builds tweens of UI properties by giving PropertyTween a getter, a setter, an interpolation and
 * an addition for the property's type. Each function checks its target first, as the lambdas use
 * the raw pointer, and a null one yields NoTarget's result instead.
 */
#include "engine/ui/ui_tweens.h"

#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace engine::tween {

namespace {
// Unclamped, so a factor beyond 1 passes the end value: from 0 to 10, a k of 1.1 gives 11.
Vector2 LerpV2(Vector2 a, Vector2 b, float k) { return Vector2::LerpUnclamped(a, b, k); }
Vector2 AddV2(Vector2 a, Vector2 b) { return a + b; }
float AddF(float a, float b) { return a + b; }

Tween Float(const Component* target, std::function<float()> get, std::function<void(float)> set, float to, float d) {
  return PropertyTween<float>(target, {std::move(get), std::move(set), Mathf::LerpUnclamped, AddF}, to, d);
}
}  // namespace

Tween AnchorPos(ui::RectTransform* rt, Vector2 to, float d) {
  if (!rt) return NoTarget("AnchorPos");
  return PropertyTween<Vector2>(
      rt, {[rt] { return rt->anchoredPosition(); }, [rt](Vector2 v) { rt->SetAnchoredPosition(v); }, LerpV2, AddV2}, to,
      d);
}

Tween AnchorPosX(ui::RectTransform* rt, float to, float d) {
  if (!rt) return NoTarget("AnchorPosX");
  // The setter reads the current y at each write, so tweens of x and y can run together on one
  // rectangle without undoing each other.
  return Float(
      rt, [rt] { return rt->anchoredPosition().x; },
      [rt](float v) { rt->SetAnchoredPosition({v, rt->anchoredPosition().y}); }, to, d);
}

Tween AnchorPosY(ui::RectTransform* rt, float to, float d) {
  if (!rt) return NoTarget("AnchorPosY");
  return Float(
      rt, [rt] { return rt->anchoredPosition().y; },
      [rt](float v) { rt->SetAnchoredPosition({rt->anchoredPosition().x, v}); }, to, d);
}

Tween SizeDelta(ui::RectTransform* rt, Vector2 to, float d) {
  if (!rt) return NoTarget("SizeDelta");
  return PropertyTween<Vector2>(
      rt, {[rt] { return rt->sizeDelta(); }, [rt](Vector2 v) { rt->SetSizeDelta(v); }, LerpV2, AddV2}, to, d);
}

Tween Fade(ui::CanvasGroup* g, float to, float d) {
  if (!g) return NoTarget("Fade");
  return Float(g, [g] { return g->alpha(); }, [g](float v) { g->SetAlpha(v); }, to, d);
}

Tween Fade(ui::Graphic* g, float to, float d) {
  if (!g) return NoTarget("Fade");
  // Writes only the alpha, leaving red, green and blue to other code.
  return Float(g, [g] { return g->color.a; }, [g](float v) { g->color.a = v; }, to, d);
}

Tween Colour(ui::Graphic* g, Color to, float d) {
  if (!g) return NoTarget("Colour");
  // Covers all four channels, alpha included, so a Fade running on the same graphic writes the
  // same alpha.
  return PropertyTween<Color>(
      g,
      {[g] { return g->color; }, [g](Color c) { g->color = c; },
       [](Color a, Color b, float k) { return Color::LerpUnclamped(a, b, k); },
       [](Color a, Color b) { return Color{a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a}; }},
      to, d);
}

}  // namespace engine::tween
