#pragma once
// RectTransform: a UI rectangle placed relative to its parent's rectangle by anchors (fractions
// of the parent), a pivot, an anchored position (pivot to anchor reference point) and a size delta
// (size beyond the anchors' span). Its local position is derived from these, so moving it as a
// Transform moves its anchored position.
#include <array>

#include "engine/core/math.h"
#include "engine/core/transform.h"

namespace engine::ui {

class Canvas;

enum class Axis { Horizontal = 0, Vertical = 1 };

class RectTransform : public Transform {
 public:
  // Changes of the anchors, pivot and size mark the layouts that read this rectangle (see
  // layout.h); the anchored position is the layout's to set and is read by none.
  Vector2 anchorMin() const { return anchorMin_; }
  void SetAnchorMin(Vector2 v) { SetAnchors(v, anchorMax_); }
  Vector2 anchorMax() const { return anchorMax_; }
  void SetAnchorMax(Vector2 v) { SetAnchors(anchorMin_, v); }
  void SetAnchors(Vector2 min, Vector2 max);
  Vector2 pivot() const { return pivot_; }
  void SetPivot(Vector2 v);
  Vector2 anchoredPosition() const { return anchoredPosition_; }
  void SetAnchoredPosition(Vector2 v) { anchoredPosition_ = v; }
  Vector2 sizeDelta() const { return sizeDelta_; }
  void SetSizeDelta(Vector2 v);

  // Corner offsets from the anchors (lower left and upper right).
  Vector2 offsetMin() const;
  void SetOffsetMin(Vector2 v);
  Vector2 offsetMax() const;
  void SetOffsetMax(Vector2 v);
  // Sets the size along one axis, keeping the anchors.
  void SetSizeWithCurrentAnchors(Axis axis, float size);

  // The rectangle in local space (origin at the pivot).
  Rect rect() const;
  // The parent's rectangle, or an empty one at the origin when the parent is not a RectTransform.
  Rect parentRect() const;
  // Lower left, upper left, upper right, lower right, in world space.
  std::array<Vector3, 4> GetWorldCorners() const;

  Vector3 localPosition() const override;
  void SetLocalPosition(Vector3 p) override;

  // The nearest enabled canvas on this object or above it (inactive objects included); nullptr if none.
  Canvas* FindCanvas() const;
  // The parent as a RectTransform, or nullptr.
  const RectTransform* parentRectTransform() const;

 private:
  Vector2 AnchorReference() const;
  void OnHierarchyChanged() override;

  // The parent's kind, worked out once per parent (rectangles are asked for often).
  mutable Ref<const Transform> knownParent_;
  mutable const RectTransform* parentRect_ = nullptr;

  Vector2 anchorMin_{0.5f, 0.5f};
  Vector2 anchorMax_{0.5f, 0.5f};
  Vector2 pivot_{0.5f, 0.5f};
  Vector2 anchoredPosition_;
  Vector2 sizeDelta_{100, 100};
  float z_ = 0;
};

// Conversions between screen points (pixels, origin lower left) and a rectangle's local space.
// Screen-space canvases place world space on the screen's pixels.
namespace RectTransformUtility {
Vector2 ScreenPointToLocalPointInRectangle(const RectTransform* rt, Vector2 screenPoint);
Vector2 LocalPointToScreenPoint(const RectTransform* rt, Vector2 localPoint);
bool RectangleContainsScreenPoint(const RectTransform* rt, Vector2 screenPoint);
}  // namespace RectTransformUtility

}  // namespace engine::ui
