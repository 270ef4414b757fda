/*
 * Runs the game's profile form from opening to closing. Initialize starts one routine that fills
 * the form and another that reveals it after a delay. OnUpdateClick writes the choice to local
 * storage first and then, if it can, uploads it; success, refusal and being offline all end in
 * OnCloseBtnClicked. The flags saved_ and closed_ are never reset, so one instance serves one save
 * and one close.
 */
#include "menus/profile/update_profile.h"

#include "engine/core/text.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "menus/home/main_screen.h"
#include "menus/profile/avatar_prefab.h"
#include "menus/profile/player_profile.h"
#include "race/names/username_generator.h"
#include "sdk/tourney/platform/common_user_data.h"
#include "sdk/tourney/platform/tessil_controller.h"
#include "shell/core/debug_log.h"
#include "shell/core/encrypted_prefs.h"
#include "shell/manager/game_manager.h"
#include "shell/services/cloud_services_helper.h"
#include "shell/tourney/tourney_manager.h"

using Tessil::Common::TessilController;

namespace {
void Show(const engine::Ref<engine::GameObject>& go, bool on) {
  if (engine::GameObject* g = go.get()) g->SetActive(on);
}
}  // namespace

void UpdateProfile::Awake() {
  TweenableScreen::Awake();
  // Enter in the name field saves, when saving is allowed.
  if (engine::ui::InputField* field = nameInput.get()) {
    field->onValueChanged.Add(this, [this](std::string) { OnNameInputChanged(); });
    field->onSubmit.Add(this, [this](std::string) {
      // OnUpdateClick does not test for a blank name itself; Enter has to respect the button's
      // state, which OnNameInputChanged sets, or a blank name would be stored.
      if (engine::ui::Button* save = updateButton.get(); save && save->IsInteractable()) OnUpdateClick();
    });
  }
}

// The form stays hidden until ShowMainContent reveals it. A missing game manager or home screen
// counts as home not shown, and the background then comes on.
void UpdateProfile::OnEnable() {
  Show(mainContent, false);
  Show(updatingPanel, false);
  GameManager* gm = GameManager::Existing();
  MainScreen* home = gm ? gm->mainMenu.get() : nullptr;
  Show(BackGround, !(home && home->gameObject()->activeInHierarchy()));
}

void UpdateProfile::Initialize(bool _fromTutorialScreen, bool _onDemand) {
  fromTutorialScreen = _fromTutorialScreen;
  onDemand = _onDemand;
  StartRoutine(SetupPanel());
  // Only an opening from the tutorial waits showMainContentDelay, half a second by default; others
  // pass 0.
  StartRoutine(ShowMainContent(fromTutorialScreen ? showMainContentDelay : 0));
}

engine::Routine UpdateProfile::ShowMainContent(float delay) {
  co_await engine::Seconds{delay};
  Show(mainContent, true);
}

// All the filling is done before the single wait at the end, so the form is never left half filled
// between frames.
engine::Routine UpdateProfile::SetupPanel() {
  // The first profile cannot be closed without saving.
  if (engine::ui::Button* close = closeButton.get())
    close->gameObject()->SetActive(!PlayerProfile::Instance()->username.empty());
  Show(korulInitializingLoading, false);
  Show(innerContent, true);
  if (engine::ui::InputField* field = nameInput.get()) {
    // A generated name goes into the field alone; it is stored when the player saves.
    std::string name = EncryptedPrefs::GetString(PlayerProfile::kUsernameKey, "");
    if (name.empty()) {
      name = UsernameGenerator::createRandomName();
      // The cut length comes from Utf8Prefix because resize counts bytes: the bare character limit
      // could split a character of several bytes. A limit of 0 or less means no cut.
      if (field->characterLimit > 0)
        name.resize(engine::text::Utf8Prefix(name, static_cast<std::size_t>(field->characterLimit)));
    }
    field->SetText(name);
  }
  // Has to run before ChangeTab, as it sets the group that ChangeTab is told to open.
  SetDefaultAvatarDetails();
  ChangeTab(static_cast<int>(currenTab));
  // Called directly so the save button is right even if setting the text raised no change event.
  OnNameInputChanged();
  // Nothing follows this wait; a co_await in the body is what makes the function a coroutine.
  co_await engine::NextFrame{};
}

// The stored number wins; with none stored the field keeps its present value, -1 in a new editor,
// and that asks for a random proposal.
void UpdateProfile::SetDefaultAvatarDetails() {
  selectedAvatarId = EncryptedPrefs::GetInt(PlayerProfile::kSdkAvatarIdKey, selectedAvatarId);
  if (selectedAvatarId == -1) {
    // With kRandomAvatars at 49 this is Range(1, 50), the upper bound left out, giving numbers 1
    // to 49.
    selectedAvatarId = engine::RandomOf(world()).Range(1, kRandomAvatars + 1);
    DebugLog::Log("selectedAvatarId : " + std::to_string(selectedAvatarId));
  }
  // The group stored with the number, so a robot stays a robot when the editor opens again.
  const AvatarType stored =
      ParseAvatarType(EncryptedPrefs::GetString(PlayerProfile::kAvatarGroupKey, AvatarTypeName(AvatarType::human)))
          .value_or(AvatarType::human);
  // A stored group that cannot be parsed has become human by now. Both fields take it, so the
  // first tab opened is the chosen avatar's own.
  currenTab = currentAvatarGroup = stored;
  if (engine::ui::Image* image = selectedAvatar.get())
    image->SetSprite(PlayerProfile::Instance()->GetAvatar(currentAvatarGroup, selectedAvatarId),
                     {Avatars::kPixels, Avatars::kPixels});
}

void UpdateProfile::OnNameInputChanged() {
  engine::ui::InputField* field = nameInput.get();
  if (engine::ui::Button* save = updateButton.get())
    save->interactable = field && !engine::text::Trim(field->text()).empty();
}

void UpdateProfile::ChangeTab(int _index) {
  // Other values are refused before the cast, so tab is one of the two known groups.
  if (_index != static_cast<int>(AvatarType::robot) && _index != static_cast<int>(AvatarType::human)) return;
  const auto tab = static_cast<AvatarType>(_index);
  const std::vector<std::string>& sprites = PlayerProfile::Instance()->GetSprites(tab);
  engine::Transform* content = scrollContent.get();
  // Without a grid nothing is shown, so currenTab keeps the old group too.
  if (!content) return;
  // Every cell is woken first and the surplus hidden further down, so going from a small group to
  // a large one brings hidden cells back before new ones are made.
  for (int i = 0; i < content->childCount(); ++i) content->GetChild(i)->gameObject()->SetActive(true);
  const int wanted = static_cast<int>(sprites.size());
  for (int i = content->childCount(); i < wanted; ++i)
    if (!engine::Instantiate(avatarPrefab, content)) {
      DebugLog::LogError("No avatar cell template \"" + avatarPrefab + "\"");
      break;
    }
  for (int i = wanted; i < content->childCount(); ++i) content->GetChild(i)->gameObject()->SetActive(false);
  // Avatar numbers count from 1: the cell at place 0 gets number 1. The childCount test covers a
  // grid left short by a failed Instantiate.
  for (int k = 0; k < wanted && k < content->childCount(); ++k)
    if (auto* cell = content->GetChild(k)->gameObject()->GetComponent<AvatarPrefab_Game>())
      cell->SetData(sprites[static_cast<std::size_t>(k)], k + 1, this);
  currenTab = tab;
  // Cells are shared by both groups, so the marked cell shows a different avatar in the other tab
  // and must lose its mark there.
  if (AvatarPrefab_Game* chosen = lastSelectedImage.get()) {
    if (tab == currentAvatarGroup)
      chosen->EnableHightlight();
    else
      chosen->Deselect();
  }
}

void UpdateProfile::ImageSelected(AvatarPrefab_Game* cell) {
  if (AvatarPrefab_Game* previous = lastSelectedImage.get()) previous->Deselect();
  lastSelectedImage = cell;
  if (!cell) return;
  if (engine::ui::Image* image = selectedAvatar.get()) image->SetSprite(cell->sprite(), {Avatars::kPixels, Avatars::kPixels});
  selectedAvatarId = cell->avatarId;
  DebugLog::Log("Selected Image : " + std::to_string(selectedAvatarId));
  // The tab on show becomes the chosen group here, not in ChangeTab; browsing alone must not pair
  // the old number with a new group.
  currentAvatarGroup = currenTab;
}

void UpdateProfile::OnUpdateClick() {
  engine::ui::InputField* field = nameInput.get();
  // One save per opening: Enter in the focused field or a second click during the upload would
  // send the profile and sign in again once more each.
  if (!field || saved_) return;
  // Needs no reset, because each path from here leads to OnCloseBtnClicked.
  saved_ = true;
  const std::string name = field->text();
  const std::string group = AvatarTypeName(currentAvatarGroup);
  // Stored before the network is looked at, so a save made offline or refused by the service still
  // counts on this device.
  EncryptedPrefs::SetString(PlayerProfile::kUsernameKey, name);
  EncryptedPrefs::SetInt(PlayerProfile::kSdkAvatarIdKey, selectedAvatarId);
  // The chosen group, so the sign-in after the upload sends what the player picked.
  EncryptedPrefs::SetString(PlayerProfile::kAvatarGroupKey, group);
  PlayerProfile::Instance()->UpdateProfile(name, selectedAvatarId, currentAvatarGroup);
  // The first-run form is the one opened with onDemand false.
  if (!onDemand) CloudServicesHelper::Instance()->SendEvent("profile_added", {{"isfirst", "true"}});
  TessilController* controller = TessilController::Instance();
  // Without a session or a network no upload is begun, so no callback would come to close the
  // editor; it closes here.
  if (!TourneyManager::Instance()->IsKorulInitialized() || !controller->CheckForNetwork()) {
    OnCloseBtnClicked();
    return;
  }
  Show(updatingPanel, true);
  // The editor may be gone when the answer comes; the callbacks then do nothing.
  engine::Ref<UpdateProfile> self(this);
  controller->UpdateUserDetails(
      name, selectedAvatarId, group,
      [self](std::shared_ptr<Tessil::Common::IAPIUpdateUserData>) {
        if (self) self->OnUpdateReceived();
      },
      [self](int, const std::string&) {
        if (self) self->OnUpdateFailed();
      });
}

void UpdateProfile::OnUpdateReceived() {
  engine::Ref<UpdateProfile> self(this);
  // Shared by both outcomes of the sign-in. The cached avatar sprite is cleared even if the editor
  // no longer exists, while closing needs a live one.
  auto after = [self] {
    Tessil::Common::CommonUserData::Instance()->avatarSprite = "";
    if (self) self->OnCloseBtnClicked();
  };
  // A failed sign-in keeps the old session; the editor closes all the same.
  TessilController::Instance()->RefreshSession(after, [after](std::exception_ptr) { after(); });
}

void UpdateProfile::OnUpdateFailed() {
  // The service said no: the local save stands and the editor does not hang on its panel.
  DebugLog::LogWarning("Profile update refused by the service");
  OnCloseBtnClicked();
}

void UpdateProfile::OnCloseBtnClicked() {
  // A close by the player during the upload is followed by another from the callback; the second
  // must not hide the content and refresh the home screen again.
  if (closed_) return;
  closed_ = true;
  Show(updatingPanel, false);
  HideContent(false, true);
  GameManager::Instance()->UpdateHomeScreen(true, true, true);
}

void UpdateProfile::CloseUpdatePanel() {
  // The cell's mark and the reference to it are dropped before the editor is destroyed.
  if (AvatarPrefab_Game* chosen = lastSelectedImage.get()) chosen->Deselect();
  lastSelectedImage = nullptr;
  engine::Destroy(gameObject());
}
