#pragma once
// One cell of an avatar grid: a picture, its number in its group and a highlight. Choosing it
// tells its owning editor, then highlights it. AvatarPrefab_Game serves the game's profile editor,
// AvatarPrefab the SDK's own profile panel.
#include <string>

#include "engine/core/engine.h"
#include "engine/ui/graphic.h"
#include "menus/profile/player_profile.h"

class UpdateProfile;
namespace Tessil::Tourney::UI {
class UpdatePlayerDetails;
}

template <class Owner, class Self>
class AvatarCell : public engine::Component {
 public:
  engine::Ref<engine::ui::Image> avatarImage;
  engine::Ref<engine::GameObject> HighlightedImage;
  int avatarId = 0;  // from 1 within its group
  engine::Ref<Owner> playerDetails;

  void OnEnable() override { Deselect(); }

  void SetData(const std::string& _sprite, int _id, Owner* owner) {
    if (engine::ui::Image* image = avatarImage.get()) image->SetSprite(_sprite, {Avatars::kPixels, Avatars::kPixels});
    avatarId = _id;
    playerDetails = owner;
  }
  void Selected() {
    if (Owner* owner = playerDetails.get()) owner->ImageSelected(static_cast<Self*>(this));
    EnableHightlight();
  }
  void Deselect() {
    if (engine::GameObject* h = HighlightedImage.get()) h->SetActive(false);
  }
  void EnableHightlight() {
    if (engine::GameObject* h = HighlightedImage.get()) h->SetActive(true);
  }
  std::string sprite() const {
    const engine::ui::Image* image = avatarImage.get();
    return image ? std::string(image->sprite) : std::string();
  }
};

class AvatarPrefab_Game : public AvatarCell<UpdateProfile, AvatarPrefab_Game> {};
class AvatarPrefab : public AvatarCell<Tessil::Tourney::UI::UpdatePlayerDetails, AvatarPrefab> {};
