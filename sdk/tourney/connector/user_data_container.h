#pragma once
// UserDataContainer: the tournament service's data kept for the player (cached tournaments and
// duels, duel progress). Only the duel sequence exists so far.
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "shell/core/mono_singleton.h"

namespace Tessil::Tourney::Connector {

class UserDataContainer : public Tessil::Common::Utility::MonoSingleton<UserDataContainer> {
 public:
  // Tournament ids of the duel sequence, in play order.
  std::vector<std::string> duelPlayList;

  // Rebuilds the duel sequence from the configured comma-separated list.
  void UpdateDuelSequence();
};

}  // namespace Tessil::Tourney::Connector
