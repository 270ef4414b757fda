#pragma once
// Pointer input. A press, drag or release at a screen point (pixels, origin lower left) goes to
// the top-most graphic that is a raycast target there: later siblings draw above earlier ones,
// a higher canvas sorting order above a lower one. The event then bubbles up from that graphic's
// object to the first enabled component that handles it. A CanvasGroup that does not block
// raycasts lets the point through to what lies below.
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace engine::ui {

class Graphic;

struct PointerEventData {
  Vector2 position;
  Vector2 pressPosition;
  Vector2 delta;
  bool dragging = false;
  Ref<GameObject> pointerCurrentRaycast;  // the object of the graphic under the pointer
  Ref<GameObject> pointerPress;           // the object that handles the click of this press
  Ref<GameObject> pointerDrag;            // the object that handles dragging
};

class IPointerDownHandler {
 public:
  virtual ~IPointerDownHandler() = default;
  virtual void OnPointerDown(PointerEventData& e) = 0;
};
class IPointerUpHandler {
 public:
  virtual ~IPointerUpHandler() = default;
  virtual void OnPointerUp(PointerEventData& e) = 0;
};
class IPointerClickHandler {
 public:
  virtual ~IPointerClickHandler() = default;
  virtual void OnPointerClick(PointerEventData& e) = 0;
};
class IBeginDragHandler {
 public:
  virtual ~IBeginDragHandler() = default;
  virtual void OnBeginDrag(PointerEventData& e) = 0;
};
class IDragHandler {
 public:
  virtual ~IDragHandler() = default;
  virtual void OnDrag(PointerEventData& e) = 0;
};
class IEndDragHandler {
 public:
  virtual ~IEndDragHandler() = default;
  virtual void OnEndDrag(PointerEventData& e) = 0;
};

// The first enabled component implementing H on `from` or above it.
template <class H>
H* FindHandler(GameObject* from, GameObject** owner = nullptr) {
  for (GameObject* g = from; g; g = g->parentObject())
    for (auto& c : g->components())
      if (!c->destroyed() && c->isActiveAndEnabled())
        if (auto* h = dynamic_cast<H*>(c.get())) {
          if (owner) *owner = g;
          return h;
        }
  return nullptr;
}

// One pointer (a finger or the mouse) on the current world's UI.
struct Pointer {
  static constexpr float kDragThreshold = 10.f;  // pixels moved before a press becomes a drag

  static void Press(Vector2 screenPoint);
  // Moves the pressed pointer; past the drag threshold it drags.
  static void Drag(Vector2 screenPoint);
  static void Release(Vector2 screenPoint);
  static void Tap(Vector2 screenPoint) {
    Press(screenPoint);
    Release(screenPoint);
  }
  static bool pressed();

  // The object of the top-most raycast target at the point, or nullptr.
  static GameObject* Raycast(Vector2 screenPoint);
  // Every raycast target at the point, top-most first.
  static std::vector<Graphic*> RaycastAll(Vector2 screenPoint);
};

}  // namespace engine::ui
