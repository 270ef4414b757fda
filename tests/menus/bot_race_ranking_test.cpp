// The bot-race ranking as a table: times, racers still running, failed races and ties.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "menus/results/bot_race_ranking.h"
#include "sdk/tourney/connector/match.h"

namespace {

struct Ranking {
  const char* name;
  bool playerFinished;
  std::int64_t playerMillis;
  float botMillis[3];  // the match's scores of bots "0", "1", "2"; 0: still running
  std::vector<std::string> standing;  // "id rank", best first
};

class BotRaceRanking : public testing::TestWithParam<Ranking> {};

TEST_P(BotRaceRanking, PlacesEveryRacer) {
  const Ranking& c = GetParam();
  constexpr std::int64_t kLevel = 180000;
  std::vector<Tessil::OpponentData> opponents;
  // The rows as the race end makes them: the player's first, a running bot at the level time.
  std::vector<LeaderResult> rows{{"me", "Ann", 1, c.playerMillis, 0}};
  for (int i = 0; i < 3; ++i) {
    const std::string id = std::to_string(i);
    opponents.emplace_back(id, "", "Bot " + id, nullptr, "");
    opponents.back().score = c.botMillis[i];
    rows.emplace_back(id, "Bot " + id, i + 2, c.botMillis[i] > 0 ? static_cast<std::int64_t>(c.botMillis[i]) : kLevel, 0);
  }
  std::vector<std::string> standing;
  for (const LeaderResult& r : RankBotRace(rows, "me", c.playerFinished, opponents))
    standing.push_back(r._playerId + " " + std::to_string(r._rank));
  EXPECT_EQ(standing, c.standing);
}

INSTANTIATE_TEST_SUITE_P(
    Table, BotRaceRanking,
    testing::Values(
        Ranking{"ByTimeARunningBotLast", true, 95000, {90000, 100000, 0}, {"0 1", "me 2", "1 3", "2 4"}},
        Ranking{"FirstOfAll", true, 20000, {30000, 0, 25000}, {"me 1", "2 2", "0 3", "1 4"}},
        // Equal times: the player first among those who finished, the bots in their order.
        Ranking{"TiedWithAFinishedBot", true, 50000, {50000, 50000, 0}, {"me 1", "0 2", "1 3", "2 4"}},
        // Completed on the last millisecond: ahead of the bots still running at the same score.
        Ranking{"CompletedAtTheLevelTime", true, 180000, {0, 0, 0}, {"me 1", "0 2", "1 3", "2 4"}},
        // A failed race is scored with the level time: behind the running bots it ties with.
        Ranking{"FailedAllBotsRunning", false, 180000, {0, 0, 0}, {"0 1", "1 2", "2 3", "me 4"}},
        Ranking{"FailedOneBotFinished", false, 180000, {0, 120000, 0}, {"1 1", "0 2", "2 3", "me 4"}},
        // A bot that finished after the level time still beat a player who did not finish.
        Ranking{"FailedBehindALateFinisher", false, 180000, {185000, 0, 0}, {"0 1", "1 2", "2 3", "me 4"}},
        Ranking{"FailedAllBotsFinished", false, 180000, {40000, 41000, 42000}, {"0 1", "1 2", "2 3", "me 4"}}),
    [](const testing::TestParamInfo<Ranking>& p) { return std::string(p.param.name); });

TEST(BotRaceRankingRows, ARowOfNoOpponentGoesByItsScoreAndEveryFieldButTheRankStays) {
  const std::vector<Tessil::OpponentData> opponents{{"0", "", "Ada", nullptr, ""}};  // still running
  const std::vector<LeaderResult> ranked = RankBotRace(
      {{"me", "Ann", 9, 60000, 50}, {"0", "Ada", 9, 90000, 30}, {"x", "Extra", 9, 100, 7}}, "me", true, opponents);
  EXPECT_EQ(ranked, (std::vector<LeaderResult>{{"x", "Extra", 1, 100, 7}, {"me", "Ann", 2, 60000, 50},
                                               {"0", "Ada", 3, 90000, 30}}));
  EXPECT_TRUE(RankBotRace({}, "me", false, opponents).empty());
}

}  // namespace
