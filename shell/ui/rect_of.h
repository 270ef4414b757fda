#pragma once
// RectOf: a component's rectangle, for the UI components that work on their own object.
#include "engine/core/engine.h"
#include "engine/ui/rect_transform.h"

// Null when the object has a plain transform.
inline engine::ui::RectTransform* RectOf(const engine::Component* c) {
  return dynamic_cast<engine::ui::RectTransform*>(c->transform());
}
