#pragma once
// What the SDK asked the player to do (watch an ad or buy) before joining or playing.
#include <cstdint>

namespace Tessil::Tourney::Connector {

enum class ActionRequiredFromUser : std::int32_t {
  AD_JOIN_TOURNEY = 0,
  AD_PLAY_TOURNEY = 1,
  AD_PLAY_DUEL = 2,
  PURCHASE_JOIN_TOURNEY = 3,
  NONE = 4
};

}  // namespace Tessil::Tourney::Connector
