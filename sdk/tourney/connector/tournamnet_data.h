#pragma once
// TournamnetData: one cached tournament or duel of the tournament service. Only the fields the game
// side reads so far; the rest, and the reading of the tournament's metadata, come with the
// connector records.
#include <cstdint>
#include <string>

namespace Tessil::Tourney::Connector {

struct TournamnetData {
  std::string Tourneyid;
  std::int32_t EntryFee = 0;  // coins
};

}  // namespace Tessil::Tourney::Connector
