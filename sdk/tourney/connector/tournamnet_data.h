#pragma once
// TournamnetData: one cached tournament or duel of the tournament service. Only the fields the game
// side reads so far; the rest, and the reading of the tournament's metadata, come with the
// connector records.
#include <cstdint>
#include <map>
#include <string>

namespace Tessil::Tourney::Connector {

struct TournamnetData {
  std::string Tourneyid;
  std::int32_t EntryFee = 0;      // coins
  std::int32_t TourneyLevel = 0;  // the metadata's "level"
  std::int32_t Category = 0;  // the match kind (EMatchType)
  std::map<std::string, std::string> metadata;  // the metadata's members as text; empty for none
  std::string OriginalMetaData;                 // the metadata text (the duel's level); empty for none
};

}  // namespace Tessil::Tourney::Connector
