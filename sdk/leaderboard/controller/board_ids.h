#pragma once
// The game's three boards on the leaderboard service, and the partition the country board is read
// and posted under (the player's country code, country_code.h).
namespace TSL::Leaderboard::Controller {

inline constexpr const char* kGlobalLeaderboardID = "06564ae4-f51a-43e8-bdd4-8b8b59c8275d";
inline constexpr const char* kPartitionLeaderboardID = "a82f452f-8448-47c2-9d24-eb1dd3ed73a7";
inline constexpr const char* kLeagueLeaderBoardID = "1a2ed318-d329-4069-890f-c5c094f0e230";

}  // namespace TSL::Leaderboard::Controller
