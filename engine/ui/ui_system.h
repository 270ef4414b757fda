#pragma once
// The UI's per-world service: the screen model, the enabled canvases (placed on the screen at the
// start of each frame), the layout pass at the end of each frame, and the pointer's state.
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/world_extension.h"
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
  // Checks the layout controllers marked since the last pass, parents first: each lays out again
  // when its inputs changed (or a rebuild was asked for). Nothing marked, nothing looked at.
  void RunLayout();
  // Marks an enabled controller for the next pass (or for this one, while it is still ahead).
  void QueueLayout(LayoutController* c);

  // Graphics in draw order, bottom first.
  std::vector<Graphic*> DrawOrder();
  std::vector<Graphic*> RaycastAll(Vector2 screenPoint);

  void OnPhase(FramePhase p) override;

  // Pointer state (see Pointer).
  PointerEventData pointer;
  bool pointerDown = false;
  Ref<GameObject> pointerUpTarget;  // the object whose down handler got the press

 private:
  // Depth, then order of enabling.
  using LayoutKey = std::pair<int, std::uint64_t>;
  struct Queued {
    LayoutKey key;
    Ref<LayoutController> controller;
  };
  static LayoutKey KeyOf(const LayoutController* c);
  static bool LaterFirst(const Queued& a, const Queued& b);

  World& world_;
  ScreenInfo screen_;
  std::optional<ScreenInfo> pending_;
  std::vector<Ref<Canvas>> canvases_;
  std::vector<Ref<LayoutController>> marked_;  // for the next pass
  std::vector<Queued>* pass_ = nullptr;       // the running pass's heap
  LayoutKey passAt_;                          // the controller it is at
  std::uint64_t layoutOrder_ = 0;
};

}  // namespace engine::ui
