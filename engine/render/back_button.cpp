/*
 * Walks the drawn graphics from the top one down and stops at the first that is either a clickable
 * button with a back name or a raycast target over the whole screen. PressBack clicks what that
 * walk finds, so a covering screen without such a button makes it return false.
 */
#include "engine/render/back_button.h"

#include "engine/core/game_object.h"
#include "engine/core/text.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_system.h"

namespace engine::render {

namespace {
bool IsBackName(const std::string& name) {
  for (const char* n : {"back", "close", "backbutton", "closebutton", "back button", "close button"})
    if (text::EqualsIgnoreCase(name, n)) return true;
  return false;
}

bool CoversScreen(const ui::Graphic& g, const ui::ScreenInfo& screen) {
  auto* rt = g.rectTransform();
  if (!rt) return false;
  auto corners = rt->GetWorldCorners();
  // Half a pixel of slack: a left edge at 0.4 still counts as reaching the border.
  return corners[0].x <= 0.5f && corners[0].y <= 0.5f && corners[2].x >= static_cast<float>(screen.width) - 0.5f &&
         corners[2].y >= static_cast<float>(screen.height) - 0.5f;
}
}  // namespace

ui::Button* FindBackButton(World& world) {
  auto& ui = ExtensionOf<ui::UiSystem>(world);
  auto order = ui.DrawOrder();
  for (auto it = order.rbegin(); it != order.rend(); ++it) {
    ui::Graphic* g = *it;
    if (!g->isActiveAndEnabled()) continue;
    // Tested before the cover test below, so a back button that itself fills the screen is still
    // found.
    if (auto* b = g->GetComponent<ui::Button>(); b && IsBackName(g->gameObject()->name()) && b->CanBeClicked()) return b;
    if (g->raycastTarget && ui::CanvasGroup::AllowsRaycasts(g->transform()) && CoversScreen(*g, ui.screen()))
      return nullptr;
  }
  return nullptr;
}

bool PressBack(World& world) {
  ui::Button* b = FindBackButton(world);
  return b && b->Click();
}

}  // namespace engine::render
