#pragma once
// ScrollRect: dragging moves its content inside its viewport, along the enabled axes. With
// Clamped movement the content never leaves the viewport's edges (a content smaller than the
// viewport stays at its start). No inertia: the content stops when the finger does.
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/ui/pointer.h"
#include "engine/ui/rect_transform.h"

namespace engine::ui {

class ScrollRect : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
 public:
  enum class MovementType { Unrestricted, Clamped };

  Ref<RectTransform> content;
  Ref<RectTransform> viewport;  // its own rectangle when unset
  bool horizontal = true;
  bool vertical = true;
  MovementType movementType = MovementType::Clamped;
  Event<Vector2> onValueChanged;

  // 0 is the left or bottom end, 1 the right or top end.
  Vector2 normalizedPosition() const;
  void SetNormalizedPosition(Vector2 p);
  float horizontalNormalizedPosition() const { return normalizedPosition().x; }
  void SetHorizontalNormalizedPosition(float v);
  float verticalNormalizedPosition() const { return normalizedPosition().y; }
  void SetVerticalNormalizedPosition(float v);
  bool dragging() const { return dragging_; }

  void OnBeginDrag(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void OnEndDrag(PointerEventData& e) override;

 private:
  RectTransform* View() const;
  // Content and viewport bounds in the viewport's space.
  bool Bounds(Rect& contentBounds, Rect& viewBounds) const;
  void MoveContent(Vector2 delta);
  void MoveContentInViewSpace(Vector2 delta);
  bool dragging_ = false;
};

}  // namespace engine::ui
