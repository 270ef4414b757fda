#pragma once
// Panels: the SDK's panel identifiers (where a play started from).
#include <cstdint>

namespace Tessil::Tourney::UI {

enum class Panels : std::int32_t {
  TourneyPanel = 0,
  DuelPanel = 1,
  FriendlyPanel = 2,
  LeaderBoardPanel = 3,
  ResultPanel = 4,
  CompletedPanel = 5,
  MatchMakingPanel = 6,
  DuelResultPanel = 7,
  DetailsPanel = 8,
  DialoguePanel = 9,
  None = 10
};

}  // namespace Tessil::Tourney::UI
