#pragma once
// Helpers for UI tests: a canvas on the screen and rectangles placed by their centre.
#include <string>

#include "engine/core/engine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

namespace testsupport {

// A root canvas (constant pixel size 1) on a screen of the given size.
inline engine::ui::RectTransform* MakeCanvas(engine::World& w, int width = 1080, int height = 1920,
                                             int sortingOrder = 0, const std::string& name = "Canvas") {
  engine::ui::ScreenInfo s;
  s.width = width;
  s.height = height;
  w.Extension<engine::ui::UiSystem>().SetScreen(s);
  auto* go = w.CreateObject<engine::ui::RectTransform>(name);
  go->AddComponent<engine::ui::Canvas>()->sortingOrder = sortingOrder;
  return static_cast<engine::ui::RectTransform*>(go->transform());
}

// A rectangle anchored at its parent's centre.
inline engine::ui::RectTransform* MakeRect(engine::World& w, const std::string& name, engine::Transform* parent,
                                           engine::Vector2 pos = {}, engine::Vector2 size = {100, 100}) {
  auto* go = w.CreateObject<engine::ui::RectTransform>(name, parent);
  auto* rt = static_cast<engine::ui::RectTransform*>(go->transform());
  rt->SetAnchoredPosition(pos);
  rt->SetSizeDelta(size);
  return rt;
}

inline engine::ui::RectTransform* AsRect(engine::GameObject* go) {
  return static_cast<engine::ui::RectTransform*>(go->transform());
}

}  // namespace testsupport
