#pragma once
// Helpers for UI tests: a canvas on the screen and rectangles placed by their centre.
#include <string>

#include "engine/core/engine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

namespace testsupport {

// A root canvas (constant pixel size 1) on a screen of the given size.
engine::ui::RectTransform* MakeCanvas(engine::World& w, int width = 1080, int height = 1920, int sortingOrder = 0,
                                      const std::string& name = "Canvas");

// A rectangle anchored at its parent's centre.
engine::ui::RectTransform* MakeRect(engine::World& w, const std::string& name, engine::Transform* parent,
                                    engine::Vector2 pos = {}, engine::Vector2 size = {100, 100});

inline engine::ui::RectTransform* AsRect(engine::GameObject* go) {
  return static_cast<engine::ui::RectTransform*>(go->transform());
}

}  // namespace testsupport
