/*
 * Moves a content rectangle under a viewport, either by dragging or by setting a normalized
 * position. Both routes end in a change of the content's anchored position, and both measure with
 * Bounds, which puts the two rectangles in the viewport's space so they can be compared. Drag
 * steps count only between OnBeginDrag and OnEndDrag. With Clamped movement a step is applied
 * first and corrected after. Listeners get the position as measured after the move.
 */
#include "engine/ui/scroll_rect.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"

namespace engine::ui {

RectTransform* ScrollRect::View() const {
  if (viewport) return viewport.get();
  return dynamic_cast<RectTransform*>(transform());
}

bool ScrollRect::Bounds(Rect& contentBounds, Rect& viewBounds) const {
  RectTransform* view = View();
  RectTransform* c = content.get();
  if (!view || !c) return false;
  viewBounds = view->rect();
  // Taking the least and greatest of all four corners gives an upright box around the content even
  // when it is rotated against the viewport.
  auto corners = c->GetWorldCorners();
  float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
  for (auto& w : corners) {
    Vector3 l = view->InverseTransformPoint(w);
    x0 = std::min(x0, l.x);
    y0 = std::min(y0, l.y);
    x1 = std::max(x1, l.x);
    y1 = std::max(y1, l.y);
  }
  contentBounds = {x0, y0, x1 - x0, y1 - y0};
  return true;
}

Vector2 ScrollRect::normalizedPosition() const {
  Rect cb, vb;
  if (!Bounds(cb, vb)) return {};
  auto axis = [](float cMin, float cSize, float vMin, float vSize) {
    float range = cSize - vSize;
    // Content 300 wide at x -50 under a view 100 wide at 0 has a range of 200, so the result is 50
    // / 200 = 0.25. Content no larger than the view has no range to divide by and reports just 0
    // or 1.
    return range > 0 ? (vMin - cMin) / range : (vMin > cMin ? 1.f : 0.f);
  };
  return {axis(cb.x, cb.width, vb.x, vb.width), axis(cb.y, cb.height, vb.y, vb.height)};
}

void ScrollRect::SetNormalizedPosition(Vector2 p) {
  Rect cb, vb;
  if (!Bounds(cb, vb)) return;
  Vector2 delta;
  float rx = cb.width - vb.width, ry = cb.height - vb.height;
  // The inverse of normalizedPosition: p.x 0.25 with a range of 200 and the view at 0 puts the
  // content at -50. p is not clamped, and an axis without a range is left alone.
  if (rx > 0) delta.x = (vb.x - p.x * rx) - cb.x;
  if (ry > 0) delta.y = (vb.y - p.y * ry) - cb.y;
  MoveContentInViewSpace(delta);
  onValueChanged.Invoke(normalizedPosition());
}

void ScrollRect::SetHorizontalNormalizedPosition(float v) { SetNormalizedPosition({v, normalizedPosition().y}); }
void ScrollRect::SetVerticalNormalizedPosition(float v) { SetNormalizedPosition({normalizedPosition().x, v}); }

void ScrollRect::OnBeginDrag(PointerEventData&) { dragging_ = isActiveAndEnabled(); }

void ScrollRect::OnDrag(PointerEventData& e) {
  if (!dragging_ || !content) return;
  MoveContent(e.delta);
}

void ScrollRect::OnEndDrag(PointerEventData&) { dragging_ = false; }

void ScrollRect::MoveContentInViewSpace(Vector2 delta) {
  // The delta is in the viewport's space; the content moves in its parent's.
  RectTransform* view = View();
  // Two points are converted and subtracted so that the offsets of both spaces cancel and only
  // rotation and scale act on the delta.
  Vector3 w0 = view->TransformPoint({0, 0, 0}), w1 = view->TransformPoint({delta.x, delta.y, 0});
  Transform* parent = content->parent();
  Vector3 l0 = parent ? parent->InverseTransformPoint(w0) : w0;
  Vector3 l1 = parent ? parent->InverseTransformPoint(w1) : w1;
  content->SetAnchoredPosition(content->anchoredPosition() + Vector2{l1.x - l0.x, l1.y - l0.y});
}

void ScrollRect::MoveContent(Vector2 screenDelta) {
  RectTransform* c = content.get();
  Transform* parent = c->parent();
  // Screen pixels to the content's parent space.
  Vector3 a = parent ? parent->InverseTransformPoint({0, 0, 0}) : Vector3{};
  Vector3 b = parent ? parent->InverseTransformPoint({screenDelta.x, screenDelta.y, 0}) : Vector3{screenDelta};
  Vector2 d{horizontal ? b.x - a.x : 0.f, vertical ? b.y - a.y : 0.f};
  Vector2 before = c->anchoredPosition();
  c->SetAnchoredPosition(before + d);
  if (movementType == MovementType::Clamped) {
    Rect cb, vb;
    if (Bounds(cb, vb)) {
      // Pull the content back so it covers the viewport (or sits at its start when smaller).
      Vector2 fix;
      auto axis = [](float cMin, float cSize, float vMin, float vSize, bool fromTop) {
        float cMax = cMin + cSize, vMax = vMin + vSize;
        // Small content is pinned to the left or the top: in a view from 0 to 100, content from 0
        // to 60 moves up by 40.
        if (cSize <= vSize) return fromTop ? vMax - cMax : vMin - cMin;
        if (cMin > vMin) return vMin - cMin;
        if (cMax < vMax) return vMax - cMax;
        return 0.f;
      };
      // Only the axes that scroll are held; the other stays where the layout put it.
      if (horizontal) fix.x = axis(cb.x, cb.width, vb.x, vb.width, false);
      if (vertical) fix.y = axis(cb.y, cb.height, vb.y, vb.height, true);
      if (fix.x != 0 || fix.y != 0) MoveContentInViewSpace(fix);
    }
  }
  // Compared after the clamping, so a drag against an edge that ends where it began raises no
  // event.
  if (!(c->anchoredPosition() == before)) onValueChanged.Invoke(normalizedPosition());
}

}  // namespace engine::ui
