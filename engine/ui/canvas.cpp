/*
 * Ties a canvas tree to the screen and answers questions that depend on a node's ancestors.
 * Enabling a canvas registers it with the UiSystem and places its rectangle, taking the scale from
 * the CanvasScaler on the root canvas. Group queries walk from a transform towards the root and
 * combine the enabled groups they meet.
 */
#include "engine/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

namespace engine::ui {

Canvas* FindCanvas(const Transform* t) {
  for (; t; t = t->parent())
    for (auto* c : t->gameObject()->GetComponents<Canvas>())
      if (c->enabled()) return c;
  return nullptr;
}

// The search starts at the parent and sees enabled canvases only, so a canvas whose ancestor
// canvases are all disabled counts as a root.
bool Canvas::isRootCanvas() const {
  Transform* p = transform() ? transform()->parent() : nullptr;
  return FindCanvas(p) == nullptr;
}

Canvas* Canvas::rootCanvas() const {
  Canvas* root = const_cast<Canvas*>(this);
  for (Canvas* c = root; c; c = FindCanvas(c->transform()->parent())) root = c;
  return root;
}

// UpdateRect divides by this value, so zero, negative and non-finite results become 1.
float Canvas::scaleFactor() const {
  Canvas* root = rootCanvas();
  auto* scaler = root->GetComponent<CanvasScaler>();
  if (!scaler || !scaler->enabled()) return 1.f;
  float s = scaler->ComputeScaleFactor(ExtensionOf<UiSystem>(world()).screen());
  return s > 0 && std::isfinite(s) ? s : 1.f;
}

Rect Canvas::pixelRect() const {
  const ScreenInfo& s = ExtensionOf<UiSystem>(world()).screen();
  return {0, 0, static_cast<float>(s.width), static_cast<float>(s.height)};
}

// Size times scale must cover the screen: 540x960 pixels at factor 0.5 gives a 1080x1920 rectangle
// scaled by 0.5. The anchors coincide, which makes the size delta the size itself.
void Canvas::UpdateRect() {
  if (!isRootCanvas()) return;
  auto* rt = dynamic_cast<RectTransform*>(transform());
  if (!rt) return;
  Rect px = pixelRect();
  float s = scaleFactor();
  rt->SetAnchors({0, 0}, {0, 0});
  rt->SetPivot({0.5f, 0.5f});
  rt->SetSizeDelta({px.width / s, px.height / s});
  rt->SetLocalScale({s, s, 1});
  rt->SetRotation(Quaternion::identity());
  rt->SetPosition({px.width / 2, px.height / 2, 0});
}

void Canvas::OnEnable() {
  ExtensionOf<UiSystem>(world()).Register(this);
  UpdateRect();
}

void Canvas::OnDisable() { ExtensionOf<UiSystem>(world()).Unregister(this); }

float CanvasScaler::ComputeScaleFactor(const ScreenInfo& screen) const {
  if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor;
  if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screen.width <= 0 || screen.height <= 0) return 1.f;
  const float rw = static_cast<float>(screen.width) / referenceResolution.x;
  const float rh = static_cast<float>(screen.height) / referenceResolution.y;
  if (screenMatchMode == ScreenMatchMode::Expand) return std::min(rw, rh);
  // Blend the width and height ratios on a log scale, so halfway between a 2x and a 0.5x fit is 1x.
  float lw = std::log2(rw);
  float lh = std::log2(rh);
  return std::exp2(Mathf::LerpUnclamped(lw, lh, Mathf::Clamp01(matchWidthOrHeight)));
}

// The canvas may have placed itself before this scaler was enabled, so it is placed again with the
// new factor.
void CanvasScaler::OnEnable() {
  if (auto* c = GetComponent<Canvas>()) c->UpdateRect();
}

namespace {
template <class F>
void VisitGroups(const Transform* t, F&& f) {
  for (; t; t = t->parent()) {
    // The stop takes effect after the whole object is visited, so sibling groups on it still count
    // whatever their order. A disabled group cannot stop the walk.
    bool stop = false;
    for (auto* g : t->gameObject()->GetComponents<CanvasGroup>()) {
      if (!g->enabled()) continue;
      f(g);
      if (g->ignoreParentGroups) stop = true;
    }
    if (stop) return;
  }
}
}  // namespace

bool CanvasGroup::AllowsInteraction(const Transform* t) {
  bool ok = true;
  VisitGroups(t, [&](CanvasGroup* g) { ok = ok && g->interactable; });
  return ok;
}

bool CanvasGroup::AllowsRaycasts(const Transform* t) {
  bool ok = true;
  VisitGroups(t, [&](CanvasGroup* g) { ok = ok && g->blocksRaycasts; });
  return ok;
}

float CanvasGroup::EffectiveAlpha(const Transform* t) {
  float a = 1;
  VisitGroups(t, [&](CanvasGroup* g) { a *= g->alpha(); });
  return a;
}

}  // namespace engine::ui
