#pragma once
// UpdatePlayerDetails: the SDK's own profile panel (name and avatar, uploaded to the platform) and
// Avatars, one avatar group of it. The update button works only with a name that is not blank.
// While the upload runs the loading panel shows; success closes the panel; a failure (also being
// offline) hides the loading panel, says so in a toast and leaves the panel as it was.
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "sdk/tourney/platform/avatar_type.h"

class AvatarPrefab;
namespace engine::ui {
class Button;
class Image;
class InputField;
class Text;
}  // namespace engine::ui

namespace Tessil::Common {

struct Avatars {
  ::AvatarType groupId = ::AvatarType::human;
  std::vector<std::string> avatars;  // sprite names
  engine::Ref<engine::ui::Button> tabButton;
};

}  // namespace Tessil::Common

namespace Tessil::Tourney::UI {

class UpdatePlayerDetails : public engine::Component {
 public:
  engine::Ref<engine::ui::Image> BG;
  engine::Ref<engine::ui::InputField> nameInput;
  engine::Ref<engine::ui::Text> namePlaceholder;
  engine::Ref<engine::ui::Image> selectedAvatar;
  engine::Ref<engine::ui::Button> updateButton;
  engine::Ref<engine::ui::Button> closeButton;
  std::vector<engine::Ref<engine::GameObject>> loadingObjects;  // while the chosen picture loads
  std::vector<Tessil::Common::Avatars> avatarDetails;          // indexed by the tab
  std::string cellTemplate;                                     // one avatar cell (AvatarPrefab)
  engine::Ref<engine::Transform> scrollContent;
  std::vector<engine::Ref<engine::ui::Button>> allTabButtons;
  engine::Ref<engine::GameObject> loadingPanel;

  ::AvatarType currenTab = ::AvatarType::human;
  ::AvatarType currentAvatarGroup = ::AvatarType::human;
  int selectedAvatarId = 1;
  engine::Ref<::AvatarPrefab> lastSelectedImage;

  static constexpr const char* kEnterValidName = "Enter Valid Name";
  static constexpr const char* kUpdateFailed = "Your profile could not be updated";

  void OnEnable() override;
  void OnDisable() override;

  void SetMetaData(const std::string& name, const std::string& avatarSprite, bool isRewardSDK);
  void OnUpdateClick();
  void CloseUpdatePanel();
  void ChangeTab(int index);
  void ImageSelected(::AvatarPrefab* cell);
  void CheckNameInput();
  void TabletCheck();

 private:
  engine::Routine WaitForPicture();
  void OnUploadFailed(const std::string& message);
  bool uploading_ = false;
};

}  // namespace Tessil::Tourney::UI
