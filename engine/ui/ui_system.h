#pragma once
// The UI's per-world service: the screen model, the enabled canvases (placed on the screen at the
// start of each frame), the layout pass at the end of each frame, and the pointer's state.
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/ui/pointer.h"
#include "engine/ui/screen.h"

namespace engine::ui {

class Canvas;
class Graphic;
class LayoutController;

class UiSystem : public WorldExtension {
 public:
  explicit UiSystem(World& w) : world_(w) {}

  const ScreenInfo& screen() const { return screen_; }
  // Seen from the next frame on; before the first frame, at once.
  void SetScreen(const ScreenInfo& info);

  void Register(Canvas* c);
  void Unregister(Canvas* c);
  void Register(LayoutController* l);
  void Unregister(LayoutController* l);

  // Places every root canvas on the screen.
  void UpdateCanvases();
  // Lays out every enabled layout controller whose inputs changed (or that was marked), parents first.
  void RunLayout();

  // Graphics in draw order, bottom first.
  std::vector<Graphic*> DrawOrder();
  std::vector<Graphic*> RaycastAll(Vector2 screenPoint);

  void OnPhase(FramePhase p) override;

  // Pointer state (see Pointer).
  PointerEventData pointer;
  bool pointerDown = false;
  Ref<GameObject> pointerUpTarget;  // the object whose down handler got the press

 private:
  World& world_;
  ScreenInfo screen_;
  std::optional<ScreenInfo> pending_;
  std::vector<Ref<Canvas>> canvases_;
  std::vector<Ref<LayoutController>> layouts_;
};

}  // namespace engine::ui
