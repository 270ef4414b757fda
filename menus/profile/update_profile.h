#pragma once
// UpdateProfile: the profile editor (name and avatar), made from its template each time it is
// opened and destroyed when closed. The first one (no name stored yet) has no close button and
// proposes a random name and avatar. Saving stores name, avatar number and avatar group at once,
// then, when the SDK has a session and the network is up, uploads them and signs in again.
// Enter in the name field saves as the save button does.
#include <string>

#include "engine/core/engine.h"
#include "sdk/tourney/platform/avatar_type.h"
#include "shell/ui/tweenable_screen.h"

namespace engine::ui {
class Button;
class Image;
class InputField;
}  // namespace engine::ui
class AvatarPrefab_Game;

class UpdateProfile : public TweenableScreen {
 public:
  engine::Ref<engine::GameObject> mainContent;
  engine::Ref<engine::GameObject> innerContent;
  engine::Ref<engine::GameObject> updatingPanel;  // while the upload runs
  engine::Ref<engine::GameObject> korulInitializingLoading;
  engine::Ref<engine::GameObject> BackGround;  // behind the editor when the home screen is not shown
  float showMainContentDelay = 0.5f;           // only for an opening from the tutorial
  engine::Ref<engine::ui::InputField> nameInput;
  engine::Ref<engine::ui::Image> selectedAvatar;
  engine::Ref<engine::ui::Button> updateButton;
  engine::Ref<engine::ui::Button> closeButton;
  std::string avatarPrefab;  // template of one grid cell
  engine::Ref<engine::Transform> scrollContent;

  AvatarType currenTab = AvatarType::human;           // the group shown
  AvatarType currentAvatarGroup = AvatarType::human;  // the group of the chosen avatar
  int selectedAvatarId = -1;
  engine::Ref<AvatarPrefab_Game> lastSelectedImage;
  bool fromTutorialScreen = false;
  bool onDemand = true;  // opened from the home screen; false for the first-run form

  static constexpr int kRandomAvatars = 49;  // a proposed avatar is one of the first 49 people

  void Awake() override;
  void OnEnable() override;

  virtual void Initialize(bool _fromTutorialScreen, bool _onDemand);
  void OnNameInputChanged();
  void ChangeTab(int _index);
  void ImageSelected(AvatarPrefab_Game* cell);
  void OnUpdateClick();
  void OnCloseBtnClicked();
  void CloseUpdatePanel();

 private:
  engine::Routine SetupPanel();
  engine::Routine ShowMainContent(float delay);
  void SetDefaultAvatarDetails();
  void OnUpdateReceived();
  void OnUpdateFailed();
  bool closed_ = false;
  bool saved_ = false;
};
