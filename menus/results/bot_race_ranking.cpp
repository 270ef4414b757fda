/*
 * Works out a bot race's standings in three passes: tag each row with whose it is and whether it
 * finished, sort on those tags and the score, then unwrap the rows and number them.
 */
#include "menus/results/bot_race_ranking.h"

#include <algorithm>
#include <cstddef>

#include "sdk/tourney/connector/match.h"

std::vector<LeaderResult> RankBotRace(std::vector<LeaderResult> rows, const std::string& myId, bool playerFinished,
                                      const std::vector<Tessil::OpponentData>& opponents) {
  struct Racer {
    LeaderResult row;
    bool mine;
    bool finished;
  };
  std::vector<Racer> racers;
  racers.reserve(rows.size());
  for (LeaderResult& row : rows) {
    const bool mine = row._playerId == myId;
    bool finished = true;
    if (mine) {
      finished = playerFinished;
    } else {
      const auto opponent = std::find_if(opponents.begin(), opponents.end(),
                                         [&](const Tessil::OpponentData& o) { return o.OppPlayerID == row._playerId; });
      if (opponent != opponents.end()) finished = opponent->score > 0;
    }
    // The tags are worked out above because the move empties the row's strings.
    racers.push_back({std::move(row), mine, finished});
  }
  // Say bot A finished in 41200, bot B still runs and the player failed, both at 60000: A is
  // first, B second, the player third.
  std::stable_sort(racers.begin(), racers.end(), [](const Racer& a, const Racer& b) {
    if (a.finished != b.finished) return a.finished;
    if (a.row._score != b.row._score) return a.row._score < b.row._score;
    // Equal times: the player crossed first among those who finished, and last among those who did not.
    if (a.mine != b.mine) return a.finished ? a.mine : b.mine;
    // Full ties must compare false both ways; the stable sort then keeps their order.
    return false;
  });
  std::vector<LeaderResult> out;
  out.reserve(racers.size());
  for (std::size_t i = 0; i < racers.size(); ++i) {
    out.push_back(std::move(racers[i].row));
    out.back()._rank = static_cast<std::int32_t>(i + 1);
  }
  return out;
}
