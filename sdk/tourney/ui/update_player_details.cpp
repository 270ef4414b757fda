/*
 * Keeps the avatar cell chosen last, replacing the one before it.
 */
#include "sdk/tourney/ui/update_player_details.h"

#include "menus/profile/avatar_prefab.h"

namespace Tessil::Tourney::UI {

void UpdatePlayerDetails::ImageSelected(::AvatarPrefab* cell) { lastSelected = cell; }

}  // namespace Tessil::Tourney::UI
