/*
 * Drives a name-and-avatar panel from filling to upload. SetMetaData loads the stored user's
 * choice and hands over to ChangeTab, which fills one reused grid of cells; a picked cell comes
 * back through ImageSelected. The group on show and the group of the chosen avatar are kept apart,
 * so looking through tabs does not alter what OnUpdateClick sends. The upload answers through
 * callbacks, and uploading_ bars a second one meanwhile.
 */
#include "menus/profile/update_player_details.h"

#include "engine/core/text.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text_input.h"
#include "menus/profile/avatar_prefab.h"
#include "sdk/tourney/platform/common_user_data.h"
#include "sdk/tourney/platform/layout_utilities.h"
#include "sdk/tourney/platform/tessil_controller.h"
#include "sdk/tourney/platform/tessil_sdk_params.h"
#include "shell/core/debug_log.h"
#include "shell/manager/game_manager.h"

namespace Tessil::Tourney::UI {

using Tessil::Common::TessilController;

namespace {
void Show(const engine::Ref<engine::GameObject>& go, bool on) {
  if (engine::GameObject* g = go.get()) g->SetActive(on);
}
bool HasPicture(const engine::Ref<engine::ui::Image>& image) { return image && image->hasSprite(); }
}  // namespace

void UpdatePlayerDetails::OnEnable() {
  // Hidden at first; SetMetaData shows it again when a user name is stored.
  if (engine::ui::Button* close = closeButton.get()) close->gameObject()->SetActive(false);
  StartRoutine(WaitForPicture());
}

// Looks once a frame until the image holds a sprite. If it has one already, the loop body is
// skipped and the picture shows without a wait.
engine::Routine UpdatePlayerDetails::WaitForPicture() {
  while (!HasPicture(selectedAvatar)) {
    if (engine::ui::Image* image = selectedAvatar.get()) image->gameObject()->SetActive(false);
    for (const auto& o : loadingObjects) Show(o, true);
    co_await engine::NextFrame{};
  }
  // Needs no null test: HasPicture was true for this image, and nothing suspends the routine
  // between that test and this line.
  selectedAvatar->gameObject()->SetActive(true);
  for (const auto& o : loadingObjects) Show(o, false);
}

void UpdatePlayerDetails::OnDisable() {
  if (auto* scaler = gameObject()->GetComponent<Tessil::Common::Utility::CanvasScaleChange>()) scaler->SetToDefault();
}

// OnDisable puts the scaler back to default, so the tablet view lasts no longer than the panel is
// enabled.
void UpdatePlayerDetails::TabletCheck() {
  auto* scaler = gameObject()->GetComponent<Tessil::Common::Utility::CanvasScaleChange>();
  if (!scaler) return;
  if (Tessil::Common::Utility::TabletDetect::IsTablet())
    scaler->SetToTabletView();
  else
    scaler->SetToDefault();
}

void UpdatePlayerDetails::SetMetaData(const std::string& name, const std::string& avatarSprite, bool isRewardSDK) {
  TabletCheck();
  if (const auto* params = Tessil::Common::Utility::TessilSDKParams::Instance()) {
    // The two callers' backgrounds come from different parameter sets. An empty sprite name leaves
    // the image and its colour as they are.
    const std::string& bg = isRewardSDK ? params->RewardParameters.rewardBG : params->KorulParameters.bgSprite;
    if (engine::ui::Image* image = BG.get(); image && !bg.empty()) {
      image->SetSprite(bg);
      image->color = engine::Color::white();
    }
  }
  auto* user = Tessil::Common::CommonUserData::Instance();
  if (engine::ui::Button* close = closeButton.get()) close->gameObject()->SetActive(!user->userName.empty());
  selectedAvatarId = user->AvatarIndex;
  // Both groups start equal, so the ChangeTab call below treats the tab it opens as the one
  // holding the chosen avatar.
  currenTab = currentAvatarGroup = user->AvatarGroup;
  if (engine::ui::InputField* field = nameInput.get()) field->SetText(name);
  if (engine::ui::Image* image = selectedAvatar.get()) image->SetSprite(avatarSprite);
  CheckNameInput();
  ChangeTab(static_cast<int>(currenTab));
}

// Cells are reused between groups. With 8 cells and a group of 5 sprites, cells 0 to 4 are filled
// and 5 to 7 hidden; a group of 12 then wakes all 8 and makes 4 more.
void UpdatePlayerDetails::ChangeTab(int index) {
  if (index < 0 || index >= static_cast<int>(avatarDetails.size())) {
    DebugLog::LogError("ChangeTab : no avatar group " + std::to_string(index));
    return;
  }
  const Tessil::Common::Avatars& group = avatarDetails[static_cast<std::size_t>(index)];
  engine::Transform* content = scrollContent.get();
  if (content) {
    // Wakes cells that a smaller group had hidden; without this they would stay hidden in a larger
    // group.
    for (int i = 0; i < content->childCount(); ++i) content->GetChild(i)->gameObject()->SetActive(true);
    const int wanted = static_cast<int>(group.avatars.size());
    for (int i = content->childCount(); i < wanted; ++i)
      if (!engine::Instantiate(cellTemplate, content)) {
        DebugLog::LogError("No avatar cell template \"" + cellTemplate + "\"");
        // A grid left short is still filled as far as it goes, since the fill loop also stops at
        // childCount.
        break;
      }
    for (int i = wanted; i < content->childCount(); ++i) content->GetChild(i)->gameObject()->SetActive(false);
    for (int k = 0; k < wanted && k < content->childCount(); ++k)
      if (auto* cell = content->GetChild(k)->gameObject()->GetComponent<::AvatarPrefab>())
        cell->SetData(group.avatars[static_cast<std::size_t>(k)], k + 1, this);
  }
  // The shown group's own button is switched off and the others on.
  for (const auto& button : allTabButtons)
    if (engine::ui::Button* b = button.get()) b->interactable = b != group.tabButton.get();
  currenTab = group.groupId;
  // The remembered cell is a place in the grid, not an avatar: in another group the same cell
  // shows another picture, so its highlight must go.
  if (::AvatarPrefab* chosen = lastSelectedImage.get()) {
    if (currenTab == currentAvatarGroup)
      chosen->EnableHightlight();
    else
      chosen->Deselect();
  }
}

// Passing null drops the highlight and the remembered cell but keeps the picture, number and group
// chosen before.
void UpdatePlayerDetails::ImageSelected(::AvatarPrefab* cell) {
  if (::AvatarPrefab* previous = lastSelectedImage.get()) previous->Deselect();
  lastSelectedImage = cell;
  if (!cell) return;
  if (engine::ui::Image* image = selectedAvatar.get()) image->SetSprite(cell->sprite());
  // Group and number change together, because the number counts within its group.
  currentAvatarGroup = currenTab;
  selectedAvatarId = cell->avatarId;
}

void UpdatePlayerDetails::CheckNameInput() {
  engine::ui::InputField* field = nameInput.get();
  if (engine::ui::Button* update = updateButton.get())
    update->interactable = field && !engine::text::Trim(field->text()).empty();
}

void UpdatePlayerDetails::OnUpdateClick() {
  engine::ui::InputField* field = nameInput.get();
  // The flag is cleared in OnUploadFailed; after a success the panel is destroyed, so nothing
  // needs to clear it.
  if (!field || uploading_) return;
  // Trim serves the blank test alone; the name is sent as typed, outer spaces included.
  const std::string name = field->text();
  if (engine::text::Trim(name).empty()) {
    field->SetText("");
    if (engine::ui::Text* placeholder = namePlaceholder.get()) placeholder->text = kEnterValidName;
    DebugLog::Log("Enter Valid Name >>>> ");
    return;
  }
  DebugLog::Log("Updated Name : " + name);
  TessilController* controller = TessilController::Instance();
  // Offline the controller sends nothing and never answers: the panel must not wait on it.
  if (!controller->CheckForNetwork()) {
    OnUploadFailed("offline");
    return;
  }
  Show(loadingPanel, true);
  // Set before the request goes out. Set afterwards, it would undo the reset of a failure reported
  // within the call and block further tries.
  uploading_ = true;
  // The panel can be destroyed by CloseUpdatePanel while the request runs, so the callbacks test
  // this reference instead of using a bare this.
  engine::Ref<UpdatePlayerDetails> self(this);
  controller->UpdateUserDetails(
      name, selectedAvatarId, AvatarTypeName(currentAvatarGroup),
      [self](std::shared_ptr<Tessil::Common::IAPIUpdateUserData>) {
        if (self) engine::Destroy(self->gameObject());
      },
      [self](int, const std::string& message) {
        if (self) self->OnUploadFailed(message);
      });
}

void UpdatePlayerDetails::OnUploadFailed(const std::string& message) {
  // Lets the player try again. The offline path comes here too, before the flag or the loading
  // panel was ever set, and the resets change nothing then.
  uploading_ = false;
  DebugLog::LogError("Profile upload failed: " + message);
  Show(loadingPanel, false);
  if (GameManager* gm = GameManager::Existing()) gm->ShowFailedToLoadAd(kUpdateFailed);
}

void UpdatePlayerDetails::CloseUpdatePanel() {
  if (::AvatarPrefab* chosen = lastSelectedImage.get()) chosen->Deselect();
  lastSelectedImage = nullptr;
  engine::Destroy(gameObject());
}

}  // namespace Tessil::Tourney::UI
