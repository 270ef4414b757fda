/*
 * Builds the objects UI tests lay out, each created with a RectTransform as its transform, which
 * is what makes the casts here valid.
 */
#include "tests/support/ui_helpers.h"

#include "engine/core/world.h"

namespace testsupport {

engine::ui::RectTransform* MakeCanvas(engine::World& w, int width, int height, int sortingOrder,
                                      const std::string& name) {
  engine::ui::ScreenInfo s;
  s.width = width;
  s.height = height;
  // The size goes to the world's UiSystem, not to the canvas, so a second call with another size
  // changes the screen for earlier canvases too.
  w.Extension<engine::ui::UiSystem>().SetScreen(s);
  auto* go = w.CreateObject<engine::ui::RectTransform>(name);
  go->AddComponent<engine::ui::Canvas>()->sortingOrder = sortingOrder;
  return static_cast<engine::ui::RectTransform*>(go->transform());
}

engine::ui::RectTransform* MakeRect(engine::World& w, const std::string& name, engine::Transform* parent,
                                    engine::Vector2 pos, engine::Vector2 size) {
  auto* go = w.CreateObject<engine::ui::RectTransform>(name, parent);
  auto* rt = static_cast<engine::ui::RectTransform*>(go->transform());
  rt->SetAnchoredPosition(pos);
  rt->SetSizeDelta(size);
  return rt;
}

}  // namespace testsupport
