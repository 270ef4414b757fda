#pragma once
// UpdatePlayerDetails: the SDK's own profile panel. Placeholder until the SDK's panels are built:
// it only remembers the avatar cell chosen last.
#include "engine/core/engine.h"

class AvatarPrefab;

namespace Tessil::Tourney::UI {

class UpdatePlayerDetails : public engine::Component {
 public:
  engine::Ref<::AvatarPrefab> lastSelected;

  // Placeholder: a cell of its grid was chosen.
  void ImageSelected(::AvatarPrefab* cell);
};

}  // namespace Tessil::Tourney::UI
