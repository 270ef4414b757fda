/*
 * Derives a UI rectangle's size and position from its anchors, pivot, size delta and its parent's
 * rectangle. Sizes are not stored: rect() asks the parent's rect(), which climbs until a parent is
 * missing or is no RectTransform. The setters for anchors, pivot and size store the new value
 * first and then mark the layout, and an equal value marks nothing. Offsets and local position are
 * other views of the same fields, converted on each call.
 */
#include "engine/ui/rect_transform.h"

#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/layout_marks.h"

namespace engine::ui {

void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
  if (min == anchorMin_ && max == anchorMax_) return;
  anchorMin_ = min;
  anchorMax_ = max;
  detail::MarkRectResized(*this);
}

void RectTransform::SetPivot(Vector2 v) {
  if (v == pivot_) return;
  pivot_ = v;
  // Width and height don't depend on the pivot, so the children's rectangles keep their size and
  // need no mark.
  detail::MarkLayoutSizes(*this);
}

void RectTransform::SetSizeDelta(Vector2 v) {
  if (v == sizeDelta_) return;
  sizeDelta_ = v;
  detail::MarkRectResized(*this);
}

void RectTransform::OnHierarchyChanged() { detail::MarkRectResized(*this); }

const RectTransform* RectTransform::parentRectTransform() const {
  const Transform* p = parent();
  if (!p) return nullptr;
  // A checked handle: a new parent made where a freed one was is never mistaken for it.
  if (knownParent_.get() != p) {
    knownParent_ = p;
    // A null result is remembered too, so a parent of another kind is cast only once.
    parentRect_ = dynamic_cast<const RectTransform*>(p);
  }
  return parentRect_;
}

Rect RectTransform::parentRect() const {
  if (auto* p = parentRectTransform()) return p->rect();
  return {};
}

Rect RectTransform::rect() const {
  Rect pr = parentRect();
  // With a parent 400 wide, anchors 0.25 to 0.75 and a size delta of -20, the width is 400 * 0.5 -
  // 20 = 180. Under an empty parent rectangle the size delta alone counts.
  float w = pr.width * (anchorMax_.x - anchorMin_.x) + sizeDelta_.x;
  float h = pr.height * (anchorMax_.y - anchorMin_.y) + sizeDelta_.y;
  return {-pivot_.x * w, -pivot_.y * h, w, h};
}

Vector2 RectTransform::AnchorReference() const {
  Rect pr = parentRect();
  float ax = anchorMin_.x + (anchorMax_.x - anchorMin_.x) * pivot_.x;
  float ay = anchorMin_.y + (anchorMax_.y - anchorMin_.y) * pivot_.y;
  return {pr.x + pr.width * ax, pr.y + pr.height * ay};
}

Vector3 RectTransform::localPosition() const {
  Vector2 r = AnchorReference();
  return {r.x + anchoredPosition_.x, r.y + anchoredPosition_.y, z_};
}

void RectTransform::SetLocalPosition(Vector3 p) {
  // Inverse of localPosition(): the reference point is subtracted, so reading back gives `p`, up
  // to rounding.
  Vector2 r = AnchorReference();
  anchoredPosition_ = {p.x - r.x, p.y - r.y};
  z_ = p.z;
}

// The offsets are the corners' distances from the anchor corners.
Vector2 RectTransform::offsetMin() const {
  return {anchoredPosition_.x - sizeDelta_.x * pivot_.x, anchoredPosition_.y - sizeDelta_.y * pivot_.y};
}

void RectTransform::SetOffsetMin(Vector2 v) {
  // Read before any field changes, since the opposite corner must stay put. With pivot 0.5 and
  // offsets 0 and 100, a new minimum of 20 gives size 80 and position 60, so the maximum is still
  // 100.
  Vector2 max = offsetMax();
  Vector2 size = max - v;
  anchoredPosition_ = {v.x + size.x * pivot_.x, v.y + size.y * pivot_.y};
  SetSizeDelta(size);
}

Vector2 RectTransform::offsetMax() const {
  return {anchoredPosition_.x + (1 - pivot_.x) * sizeDelta_.x, anchoredPosition_.y + (1 - pivot_.y) * sizeDelta_.y};
}

void RectTransform::SetOffsetMax(Vector2 v) {
  Vector2 min = offsetMin();
  Vector2 size = v - min;
  anchoredPosition_ = {min.x + size.x * pivot_.x, min.y + size.y * pivot_.y};
  SetSizeDelta(size);
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
  // The size holds for the parent's present size: when the anchors are apart, a later parent
  // resize changes it again.
  Rect pr = parentRect();
  Vector2 sd = sizeDelta_;
  if (axis == Axis::Horizontal)
    sd.x = size - pr.width * (anchorMax_.x - anchorMin_.x);
  else
    sd.y = size - pr.height * (anchorMax_.y - anchorMin_.y);
  SetSizeDelta(sd);
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
  Rect r = rect();
  return {TransformPoint({r.xMin(), r.yMin(), 0}), TransformPoint({r.xMin(), r.yMax(), 0}),
          TransformPoint({r.xMax(), r.yMax(), 0}), TransformPoint({r.xMax(), r.yMin(), 0})};
}

Canvas* RectTransform::FindCanvas() const { return ui::FindCanvas(this); }

namespace RectTransformUtility {

Vector2 ScreenPointToLocalPointInRectangle(const RectTransform* rt, Vector2 screenPoint) {
  if (!rt) return {};
  // Uses the rectangle's own world depth, as a screen point has none.
  Vector3 p = rt->InverseTransformPoint({screenPoint.x, screenPoint.y, rt->position().z});
  return {p.x, p.y};
}

Vector2 LocalPointToScreenPoint(const RectTransform* rt, Vector2 localPoint) {
  if (!rt) return {};
  Vector3 p = rt->TransformPoint({localPoint.x, localPoint.y, 0});
  return {p.x, p.y};
}

bool RectangleContainsScreenPoint(const RectTransform* rt, Vector2 screenPoint) {
  if (!rt) return false;
  Rect r = rt->rect();
  Vector2 l = ScreenPointToLocalPointInRectangle(rt, screenPoint);
  // Edges count as inside, so a point on a border shared by two rectangles is in both.
  return l.x >= r.xMin() && l.x <= r.xMax() && l.y >= r.yMin() && l.y <= r.yMax();
}

}  // namespace RectTransformUtility

}  // namespace engine::ui
