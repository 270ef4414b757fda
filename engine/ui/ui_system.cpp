/*
 * Drives the UI through the frame, orders its graphics and routes the pointer. The frame start
 * takes over a pending screen and places the canvases; the frame end runs the layout. Drawing and
 * hit testing share SortedLayers, one reading it forwards and the other backwards, so what is
 * drawn on top is hit first. The pointer's state lives in the current world's UiSystem: Press
 * picks the receivers, Drag may cancel the click, and Release delivers what is left and clears the
 * state.
 */
#include "engine/ui/ui_system.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout.h"
#include "engine/ui/rect_transform.h"

namespace engine::ui {

namespace {
// An entry already present keeps its place. The order matters, since it settles ties between
// canvases with the same sorting order.
template <class T>
void AddUnique(std::vector<Ref<T>>& list, T* p) {
  std::erase_if(list, [](const Ref<T>& r) { return !r; });
  for (auto& r : list)
    if (r.get() == p) return;
  list.emplace_back(p);
}
template <class T>
void Remove(std::vector<Ref<T>>& list, T* p) {
  std::erase_if(list, [p](const Ref<T>& r) { return !r || r.get() == p; });
}

// Graphics of one canvas's tree in draw order; nested canvases that sort on their own are
// collected as layers of their own.
struct Layer {
  int order;
  // True for a root canvas; a nested one needs an enabled GraphicRaycaster, or its graphics are
  // drawn but not hit.
  bool hitTested;
  std::vector<Graphic*> graphics;
};

bool HasRaycaster(const Canvas* c) {
  for (auto* r : c->gameObject()->GetComponents<GraphicRaycaster>())
    if (r->enabled()) return true;
  return false;
}

void CollectLayer(Canvas* canvas, std::vector<Layer>& layers) {
  // An index, not a reference: the recursive call below appends to layers, which may move its
  // elements.
  std::size_t index = layers.size();
  layers.push_back({canvas->sortingOrder, canvas->isRootCanvas() || HasRaycaster(canvas), {}});
  std::vector<GameObject*> stack{canvas->gameObject()};
  while (!stack.empty()) {
    GameObject* g = stack.back();
    stack.pop_back();
    if (g != canvas->gameObject()) {
      bool ownLayer = false;
      for (auto* c : g->GetComponents<Canvas>())
        if (c->enabled() && c->overrideSorting) {
          // The whole subtree goes to the nested canvas's layer and is skipped here, or its
          // graphics would be listed twice.
          CollectLayer(c, layers);
          ownLayer = true;
          break;
        }
      if (ownLayer) continue;
    }
    for (auto* gr : g->GetComponents<Graphic>())
      if (gr->enabled()) layers[index].graphics.push_back(gr);
    auto& kids = g->transform()->children();
    // Pushed last to first so that the first child is popped first. With children A and B, A and
    // everything below it come before B, so B draws above.
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
      GameObject* k = (*it)->gameObject();
      if (!k->destroyed() && k->activeSelf()) stack.push_back(k);
    }
  }
}
}  // namespace

void UiSystem::SetScreen(const ScreenInfo& info) {
  if (world_.frameCount() == 0) {
    screen_ = info;
    pending_.reset();
    UpdateCanvases();
    return;
  }
  pending_ = info;
}

void UiSystem::Register(Canvas* c) { AddUnique(canvases_, c); }
void UiSystem::Unregister(Canvas* c) { Remove(canvases_, c); }

void UiSystem::UpdateCanvases() {
  // The copy keeps the loop valid should a canvas register or unregister during it.
  auto list = canvases_;
  for (auto& r : list)
    if (Canvas* c = r.get())
      if (c->isActiveAndEnabled()) c->UpdateRect();
}

void UiSystem::OnPhase(FramePhase p) {
  if (p == FramePhase::FrameStart) {
    // Comes before UpdateCanvases, so the canvases are placed by the new screen in the same frame.
    if (pending_) {
      screen_ = *pending_;
      pending_.reset();
    }
    UpdateCanvases();
  } else if (p == FramePhase::FrameEnd) {
    RunLayout();
  }
}

namespace {
std::vector<Layer> SortedLayers(const std::vector<Ref<Canvas>>& canvases) {
  std::vector<Layer> layers;
  for (auto& r : canvases) {
    Canvas* c = r.get();
    // Only roots start a walk; nested canvases are reached from their root and would be collected
    // a second time here.
    if (c && c->isActiveAndEnabled() && c->isRootCanvas()) CollectLayer(c, layers);
  }
  // Ties keep the order found: a canvas enabled later draws above.
  std::stable_sort(layers.begin(), layers.end(), [](const Layer& a, const Layer& b) { return a.order < b.order; });
  return layers;
}
}  // namespace

std::vector<Graphic*> UiSystem::DrawOrder() {
  std::vector<Graphic*> out;
  for (auto& l : SortedLayers(canvases_)) out.insert(out.end(), l.graphics.begin(), l.graphics.end());
  return out;
}

std::vector<Graphic*> UiSystem::RaycastAll(Vector2 screenPoint) {
  std::vector<Graphic*> hits;
  auto layers = SortedLayers(canvases_);
  for (auto layer = layers.rbegin(); layer != layers.rend(); ++layer) {
    if (!layer->hitTested) continue;
    for (auto it = layer->graphics.rbegin(); it != layer->graphics.rend(); ++it) {
      Graphic* g = *it;
      if (!g->raycastTarget || !g->isActiveAndEnabled()) continue;
      RectTransform* rt = g->rectTransform();
      if (!rt || !RectTransformUtility::RectangleContainsScreenPoint(rt, screenPoint)) continue;
      if (!CanvasGroup::AllowsRaycasts(rt)) continue;
      hits.push_back(g);
    }
  }
  return hits;
}

// ---------------------------------------------------------------- pointer

namespace {
UiSystem& Ui() { return CurrentExtension<UiSystem>(); }

template <class H>
GameObject* HandlerObject(GameObject* from) {
  GameObject* owner = nullptr;
  return FindHandler<H>(from, &owner) ? owner : nullptr;
}
}  // namespace

std::vector<Graphic*> Pointer::RaycastAll(Vector2 p) { return Ui().RaycastAll(p); }

GameObject* Pointer::Raycast(Vector2 p) {
  auto hits = Ui().RaycastAll(p);
  return hits.empty() ? nullptr : hits.front()->gameObject();
}

bool Pointer::pressed() { return Ui().pointerDown; }

void Pointer::Press(Vector2 p) {
  UiSystem& ui = Ui();
  // A second press without a release first ends the old one at its last position, so its up
  // handler is still called.
  if (ui.pointerDown) Release(ui.pointer.position);
  ui.pointerDown = true;
  ui.pointer = PointerEventData{};
  ui.pointer.position = ui.pointer.pressPosition = p;
  GameObject* hit = Raycast(p);
  ui.pointer.pointerCurrentRaycast = hit;
  ui.pointer.pointerPress = HandlerObject<IPointerClickHandler>(hit);
  ui.pointer.pointerDrag = HandlerObject<IDragHandler>(hit);
  GameObject* downOwner = nullptr;
  if (auto* h = FindHandler<IPointerDownHandler>(hit, &downOwner)) {
    // Remembered so that the up event goes to the object that got the down event, wherever the
    // pointer is by then.
    ui.pointerUpTarget = downOwner;
    h->OnPointerDown(ui.pointer);
  } else {
    ui.pointerUpTarget = nullptr;
  }
}

void Pointer::Drag(Vector2 p) {
  UiSystem& ui = Ui();
  if (!ui.pointerDown) return;
  PointerEventData& e = ui.pointer;
  // The delta runs from the last position but the threshold from the press. If the threshold were
  // 10, moves from 0 to 6 and then 12 would start the drag at 12 with a delta of 6.
  e.delta = p - e.position;
  e.position = p;
  e.pointerCurrentRaycast = Raycast(p);
  GameObject* dragObj = e.pointerDrag.get();
  if (!e.dragging && dragObj && Vector2::Distance(p, e.pressPosition) >= kDragThreshold) {
    e.dragging = true;
    if (auto* h = FindHandler<IBeginDragHandler>(dragObj)) h->OnBeginDrag(e);
    // Dragging something else than what was pressed cancels the press: no click follows.
    if (e.pointerPress.get() != dragObj) {
      if (GameObject* up = ui.pointerUpTarget.get())
        if (auto* h = FindHandler<IPointerUpHandler>(up)) h->OnPointerUp(e);
      // The up event has now been sent, and clearing the target keeps Release from sending it
      // again.
      ui.pointerUpTarget = nullptr;
      e.pointerPress = nullptr;
    }
  }
  // The reference is read again because OnBeginDrag may have destroyed the object.
  if (e.dragging && e.pointerDrag)
    if (auto* h = FindHandler<IDragHandler>(e.pointerDrag.get())) h->OnDrag(e);
}

void Pointer::Release(Vector2 p) {
  UiSystem& ui = Ui();
  if (!ui.pointerDown) return;
  // A final move is handled as a drag first, so it can still start one and cancel the click.
  if (!(p == ui.pointer.position)) Drag(p);
  PointerEventData e = ui.pointer;
  // Cleared before the handlers run, so they see the pointer as up and a nested Release returns at
  // once.
  ui.pointerDown = false;
  if (GameObject* up = ui.pointerUpTarget.get())
    if (auto* h = FindHandler<IPointerUpHandler>(up)) h->OnPointerUp(e);
  GameObject* over = Raycast(p);
  e.pointerCurrentRaycast = over;
  GameObject* pressed = e.pointerPress.get();
  // A click needs the release to lead to the same handler object as the press. Sliding off gives
  // none, while moving between two graphics with the same handler object still clicks.
  if (pressed && HandlerObject<IPointerClickHandler>(over) == pressed)
    if (auto* h = FindHandler<IPointerClickHandler>(pressed)) h->OnPointerClick(e);
  // When one object takes both clicks and drags, its click comes before the end of its drag.
  if (e.dragging && e.pointerDrag)
    if (auto* h = FindHandler<IEndDragHandler>(e.pointerDrag.get())) h->OnEndDrag(e);
  ui.pointer = PointerEventData{};
  ui.pointerUpTarget = nullptr;
}

// ---------------------------------------------------------------- screen

int Screen::width() { return info().width; }
int Screen::height() { return info().height; }
ScreenOrientation Screen::orientation() { return info().orientation; }
Rect Screen::safeArea() { return info().EffectiveSafeArea(); }
bool Screen::isMobilePlatform() { return info().isMobile; }
float Screen::dpi() { return info().dpi; }
// Gives the screen in effect, so a value just passed to Set does not show here while it is
// pending.
const ScreenInfo& Screen::info() { return Ui().screen(); }
void Screen::Set(const ScreenInfo& info) { Ui().SetScreen(info); }

}  // namespace engine::ui
