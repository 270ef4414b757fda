// The SDK's own panels, each on a canvas of its own above every screen and overlay: the dialogue,
// the profile panel with its avatar cell, and the player widget.
#include <string>

#include "app/app.h"
#include "app/ui_builders.h"
#include "engine/core/engine.h"
#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "menus/profile/avatar_prefab.h"
#include "menus/profile/player_profile.h"
#include "menus/profile/update_player_details.h"
#include "sdk/tourney/platform/layout_utilities.h"
#include "sdk/tourney/ui/player_details_container.h"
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

// The profile panel uses this value minus one, 39, so a dialogue opened over it stays on top.
constexpr int kDialogueSortingOrder = 40;  // above the overlay canvas and the loading overlay
// Used twice: BuildProfilePanel stores it in the panel and RegisterSdkTemplates registers the cell
// under it. Both must keep using this constant or the panel finds no cells.
constexpr const char* kAvatarCellTemplate = "Tessil/AvatarCell";
constexpr const char* kProfilePanelTemplate = "Tessil/UpdatePlayerDetails";
constexpr const char* kPlayerDetailsTemplate = "Tessil/PlayerDetails";

GameObject* BuildDialoguePanel(World& w) {
  GameObject* root = w.CreateObject<ui::RectTransform>("DialoguePanel");
  // A root canvas with its own scaler, since it hangs under no other canvas that could scale it.
  root->AddComponent<ui::Canvas>()->sortingOrder = kDialogueSortingOrder;
  auto* scaler = root->AddComponent<ui::CanvasScaler>();
  scaler->uiScaleMode = ui::ScaleMode::ScaleWithScreenSize;
  // All positions below are in these units. Expand takes the smaller of the two scale factors: on
  // a 1440 x 1920 screen that is min(1.33, 1) = 1, so the canvas grows to 1440 units wide and
  // nothing is cut off.
  scaler->referenceResolution = {1080, 1920};
  scaler->screenMatchMode = ui::ScreenMatchMode::Expand;  // the whole laid-out portrait shows on any screen
  auto* dialogue = root->AddComponent<Tessil::Tourney::UI::SDKDialogue>();

  // Blocks every tap on what lies below while the dialogue is up.
  auto* blocker = FullRect(w, "Blocker", root->transform())->AddComponent<ui::Image>();
  // The blocker is created before the panel, so it draws beneath it and leaves the panel's button
  // within reach.
  blocker->color = {0, 0, 0, 0.6f};
  GameObject* panel = Box(w, "Panel", root->transform(), {}, {900, 700});
  panel->AddComponent<ui::Image>()->SetSprite("panel", {900, 700});
  // Header and body start empty; the dialogue fills them through these pointers.
  dialogue->header = Label(w, "Header", panel->transform(), "", {0, 250}, {820, 100}, 56);
  dialogue->body = Label(w, "Body", panel->transform(), "", {0, 40}, {820, 300}, 40);
  // Its one button is its way out: Escape presses it.
  ui::Button* button = MakeButton(w, "Close", panel->transform(), {0, -240}, dialogue,
                                  [dialogue] { dialogue->OnButton1Clicked(); });
  dialogue->button1 = button;
  // Finds the text that belongs to the button. If there is none, the button still works, but the
  // caption and button1Label stay unset.
  if (auto* label = button->GetComponentInChildren<ui::Text>()) {
    label->text = Tessil::Tourney::UI::UIPanelController::kHomeButton;
    dialogue->button1Label = label;
  }
  return root;
}

GameObject* BuildAvatarCell(World& w) {
  // The helper makes the visuals and returns its parts; this function only ties them to an
  // AvatarPrefab. Each call builds a new cell, and its click handler captures that cell alone.
  const builders::AvatarCellParts parts = builders::AvatarCell(w, engine::Color::white());
  auto* cell = parts.root->AddComponent<AvatarPrefab>();
  cell->avatarImage = parts.picture;
  cell->HighlightedImage = parts.ring;
  parts.button->onClick.Add(cell, [cell] { cell->Selected(); });
  return parts.root;
}

GameObject* BuildProfilePanel(World& w) {
  using Tessil::Tourney::UI::UpdatePlayerDetails;
  GameObject* root = w.CreateObject<ui::RectTransform>("UpdatePlayerDetails");
  root->AddComponent<ui::Canvas>()->sortingOrder = kDialogueSortingOrder - 1;
  auto* scaler = root->AddComponent<ui::CanvasScaler>();
  scaler->uiScaleMode = ui::ScaleMode::ScaleWithScreenSize;
  scaler->referenceResolution = {1080, 1920};
  scaler->screenMatchMode = ui::ScreenMatchMode::Expand;  // the whole laid-out portrait shows on any screen
  root->AddComponent<Tessil::Common::Utility::CanvasScaleChange>();
  auto* panel = root->AddComponent<UpdatePlayerDetails>();
  engine::Transform* t = root->transform();
  panel->cellTemplate = kAvatarCellTemplate;
  panel->BG = FullRect(w, "BG", t)->AddComponent<ui::Image>();
  GameObject* avatar = Box(w, "SelectedAvatar", t, {0, 600}, {260, 260});
  panel->selectedAvatar = avatar->AddComponent<ui::Image>();
  GameObject* loading = Box(w, "PictureLoading", t, {0, 600}, {120, 120});
  loading->AddComponent<ui::Image>()->SetSprite("loading_round", {120, 120});
  // The spinner shares the avatar's position and comes after it, so it draws over the middle of
  // the picture. It goes in a list, so more objects can be added to it.
  panel->loadingObjects.push_back(loading);
  GameObject* field = Box(w, "NameInput", t, {0, 380}, {800, 120});
  field->AddComponent<ui::Image>()->SetSprite("panel", {800, 120});
  auto* input = field->AddComponent<ui::InputField>();
  input->characterLimit = 16;
  input->textComponent = Label(w, "Text", field->transform(), "", {}, {760, 100}, 48);
  // Lies exactly over the input's own text, and is given to the panel rather than to the input
  // field. The panel therefore has to fill it and hide it once a name is typed.
  panel->namePlaceholder = Label(w, "Placeholder", field->transform(), "", {}, {760, 100}, 48);
  // The new text is ignored here because CheckNameInput takes no argument, so the panel depends on
  // nameInput, set just below.
  input->onValueChanged.Add(panel, [panel](const std::string&) { panel->CheckNameInput(); });
  panel->nameInput = input;
  const char* tabs[] = {"Robots", "Humans"};
  // The index is the tab's position, the argument of ChangeTab and the AvatarType value at once.
  // The names in tabs must therefore follow the enum's order, and allTabButtons and avatarDetails
  // must be filled in step. The first tab lands at x -220, the second at -220 + 440 = 220.
  for (int i = 0; i < 2; ++i) {
    ui::Button* tab = MakeButton(w, tabs[i], t, {-220.f + 440.f * static_cast<float>(i), 220}, panel,
                                 [panel, i] { panel->ChangeTab(i); });
    panel->allTabButtons.push_back(tab);
    Tessil::Common::Avatars group;
    group.groupId = static_cast<AvatarType>(i);
    const int count = group.groupId == AvatarType::human ? Avatars::kHumanCount : Avatars::kRobotCount;
    // Sprite numbers start at 1 and include the count itself: a count of 3 asks for 1, 2 and 3.
    for (int n = 1; n <= count; ++n) group.avatars.push_back(Avatars::SpriteName(group.groupId, n));
    group.tabButton = tab;
    // The group is moved into the list, so everything in it, the tab button included, must be set
    // before this.
    panel->avatarDetails.push_back(std::move(group));
  }
  GameObject* grid = Box(w, "ScrollContent", t, {0, -300}, {960, 800});
  auto* layout = grid->AddComponent<ui::GridLayoutGroup>();
  // Eight cells fit in a row, as 8 * 110 + 7 * 10 = 950 of the 960 units. Six rows take 710 of the
  // 800; a seventh would need 830 and run over.
  layout->cellSize = {110, 110};
  layout->spacing = {10, 10};
  panel->scrollContent = grid->transform();
  panel->updateButton = MakeButton(w, "Update", t, {-220, -800}, panel, [panel] { panel->OnUpdateClick(); });
  panel->closeButton = MakeButton(w, "Close", t, {220, -800}, panel, [panel] { panel->CloseUpdatePanel(); });
  // Added last so that it draws over the whole panel and takes the taps while an update runs. It
  // starts hidden.
  GameObject* busy = FullRect(w, "LoadingPanel", t);
  busy->AddComponent<ui::Image>()->color = {0, 0, 0, 0.6f};
  Label(w, "Text", busy->transform(), "Updating ...", {}, {800, 120}, 56);
  busy->SetActive(false);
  panel->loadingPanel = busy;
  return root;
}

GameObject* BuildPlayerDetails(World& w) {
  // A loose box with no canvas, unlike the two panels above, so it must be placed under one to be
  // drawn.
  GameObject* root = Box(w, "PlayerDetails", nullptr, {}, {600, 140});
  auto* widget = root->AddComponent<Tessil::Tourney::UI::PlayerDetailsContainer>();
  widget->profilePicture = Box(w, "Picture", root->transform(), {-220, 0}, {120, 120})->AddComponent<ui::Image>();
  widget->playerNameText = Label(w, "Name", root->transform(), "", {60, 25}, {420, 60}, 40);
  widget->PlayerDisplayScore = Label(w, "Score", root->transform(), "", {60, -35}, {420, 60}, 36);
  return root;
}

}  // namespace

void RegisterSdkTemplates(World& world) {
  // The dialogue's key belongs to UIPanelController; the other three are the constants at the top.
  world.RegisterTemplate(Tessil::Tourney::UI::UIPanelController::kDialogueTemplate, BuildDialoguePanel);
  world.RegisterTemplate(kProfilePanelTemplate, BuildProfilePanel);
  world.RegisterTemplate(kAvatarCellTemplate, BuildAvatarCell);
  world.RegisterTemplate(kPlayerDetailsTemplate, BuildPlayerDetails);
}

}  // namespace app
