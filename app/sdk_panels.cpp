// The SDK's own panels: the dialogue panel, on a canvas of its own above every screen and overlay.
#include <string>

#include "app/app.h"
#include "app/ui_builders.h"
#include "engine/core/engine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "sdk/tourney/ui/sdk_dialogue.h"
#include "sdk/tourney/ui/ui_panel_controller.h"

namespace app {

using builders::Box;
using builders::FullRect;
using builders::Label;
using builders::MakeButton;
using engine::GameObject;
using engine::World;
namespace ui = engine::ui;

namespace {

constexpr int kDialogueSortingOrder = 40;  // above the overlay canvas and the loading overlay

GameObject* BuildDialoguePanel(World& w) {
  GameObject* root = w.CreateObject<ui::RectTransform>("DialoguePanel");
  root->AddComponent<ui::Canvas>()->sortingOrder = kDialogueSortingOrder;
  auto* scaler = root->AddComponent<ui::CanvasScaler>();
  scaler->uiScaleMode = ui::ScaleMode::ScaleWithScreenSize;
  scaler->referenceResolution = {1080, 1920};
  auto* dialogue = root->AddComponent<Tessil::Tourney::UI::SDKDialogue>();

  // Blocks every tap on what lies below while the dialogue is up.
  auto* blocker = FullRect(w, "Blocker", root->transform())->AddComponent<ui::Image>();
  blocker->color = {0, 0, 0, 0.6f};
  GameObject* panel = Box(w, "Panel", root->transform(), {}, {900, 700});
  panel->AddComponent<ui::Image>()->SetSprite("panel", {900, 700});
  dialogue->header = Label(w, "Header", panel->transform(), "", {0, 250}, {820, 100}, 56);
  dialogue->body = Label(w, "Body", panel->transform(), "", {0, 40}, {820, 300}, 40);
  ui::Button* button = MakeButton(w, "Btn1", panel->transform(), {0, -240}, dialogue,
                                  [dialogue] { dialogue->OnButton1Clicked(); });
  dialogue->button1 = button;
  if (auto* label = button->GetComponentInChildren<ui::Text>()) {
    label->text = Tessil::Tourney::UI::UIPanelController::kHomeButton;
    dialogue->button1Label = label;
  }
  return root;
}

}  // namespace

void RegisterSdkTemplates(World& world) {
  world.RegisterTemplate(Tessil::Tourney::UI::UIPanelController::kDialogueTemplate, BuildDialoguePanel);
}

}  // namespace app
