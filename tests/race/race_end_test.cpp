// The end of a bot race: its rows ranked by time, the rewards and the verdict by the player's place,
// the waiting overlay and the result screen in their order; one race played to each end.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/graphic.h"
#include "menus/results/player_result_screen.h"
#include "race/session/game_result.h"
#include "race/world/track.h"
#include "race/world/tracks_manager.h"
#include "sdk/tourney/connector/korul_sdk_event.h"
#include "sdk/tourney/connector/match.h"
#include "sdk/tourney/platform/tessil_controller.h"
#include "shell/core/configurations.h"
#include "shell/manager/loading_screen.h"
#include "shell/tourney/tourney_manager.h"
#include "tests/race/play_fixture.h"

namespace {

using Tessil::Match;
using Tessil::OpponentData;
using Tessil::Tourney::Connector::KorulSDKEvent;

std::string Level(float seconds) {
  return R"({"level":3,"lives":3,"global_level_time":)" + std::to_string(seconds) +
         R"(,"word_list":[{"context":"A pet","correct":"cat","alphabets":"x"},)"
         R"({"context":"Barks","correct":"dog","alphabets":"q"}]})";
}

class BotRaceEndTest : public playtest::PlayTest {
 protected:
  void SetUp() override {
    PlayTest::SetUp();
    Boot();
    Configurations::Instance()->WrongAlphabet = 1;
    me = Tessil::Common::TessilController::Instance()->getMyuserId().value_or("");
  }
  // A bot match handed to the bridge, as the matchmaking screen hands it.
  GamePlay* StartBotRace(float seconds) {
    PlayerProfile::Instance()->racesPlayed = 2;
    std::vector<OpponentData> bots;
    for (const char* name : {"Ada", "Bea", "Cy"})
      bots.emplace_back(std::to_string(bots.size()), "", name, nullptr, "");
    const engine::Ref<GamePlayController> previous = Controller();
    KorulSDKEvent::Instance()->FireOnPlayClick(Tessil::Tourney::UI::Panels::DuelPanel,
                                               Match("d1", "", {}, 2, {}, "", "Ann", "", bots, Level(seconds)));
    GamePlay* game = WaitForNewGame(previous);
    EXPECT_TRUE(game && game->useBots);
    return game;
  }
  Tessil::Match& BotMatch() { return *TourneyManager::Instance()->tempMatchData; }
  PlayerResultScreen* Screen() { return gm->_resultScreen.get(); }
  bool ScreenShown() { return Screen()->gameObject()->activeInHierarchy(); }
  bool LoaderShown() { return engine::FindObjectOfType<LoadingScreen>(true)->gameObject()->activeSelf(); }
  // Each row as "id rank score reward".
  std::vector<std::string> Rows() {
    std::vector<std::string> out;
    for (const LeaderResult& r : Screen()->tempResultData)
      out.push_back((r._playerId == me ? std::string("me") : r._playerId) + " " + std::to_string(r._rank) + " " +
                    std::to_string(r._score) + " " + std::to_string(r._reward));
    return out;
  }
  // The rows of the result record the race end handed over, in its order, as Rows() writes them.
  std::vector<std::string> SentRows() {
    std::vector<std::string> out;
    if (!Screen()->tempData) return out;
    for (const auto& r : Screen()->tempData->LeaderRecords())
      out.push_back((r.PlayerId == me ? std::string("me") : r.PlayerId) + " " + std::to_string(r.Rank) + " " +
                    std::to_string(r.Score) + " " + std::to_string(r.rewardList().Virtual().Value));
    return out;
  }
  std::string Verdict() { return Screen()->tempData ? Screen()->tempData->result().resultDisplay : "none"; }

  std::string me;
};

struct Scoring {
  const char* name;
  float playerSeconds;
  float botMillis[3];  // 0: still running
  std::vector<std::string> rows;
  const char* verdict;
  int myRank;
  GameFailedReason reason = GameFailedReason::None;  // a failed race is scored with the level time
};

class BotRaceScoring : public BotRaceEndTest, public testing::WithParamInterface<Scoring> {};

TEST_P(BotRaceScoring, RanksByTimeAndPaysByPlace) {
  const Scoring c = GetParam();
  GamePlay* game = StartBotRace(180);
  ASSERT_NE(game, nullptr);
  for (std::size_t i = 0; i < 3; ++i) BotMatch().OpponentsDetail[i].score = c.botMillis[i];
  game->SetScore(c.playerSeconds);
  game->ShowResult(c.reason);
  EXPECT_EQ(game->_score, 0);
  RunFor(7.05f);
  ASSERT_TRUE(ScreenShown());
  EXPECT_EQ(Rows(), c.rows);
  EXPECT_EQ(Verdict(), c.verdict);
  EXPECT_EQ(Screen()->tempData->result().Rank, c.myRank);
  EXPECT_EQ(Screen()->finalRank, c.myRank);
  if (c.reason == GameFailedReason::None) return;
  // The screen hears why the race failed, and pays the place.
  EXPECT_EQ(Screen()->rankText->text, c.reason == GameFailedReason::NoLives ? "No Lives Left" : "Did Not Finish");
  EXPECT_EQ(Screen()->finalPlayerReward, 0);
  EXPECT_TRUE(Screen()->lostTrophy->activeSelf());
  EXPECT_FALSE(Screen()->winTrophy->activeSelf());
}

INSTANTIATE_TEST_SUITE_P(
    Table, BotRaceScoring,
    testing::Values(
        // A bot that never finished is scored with the whole level time.
        Scoring{"BeatenByOneBot", 95, {90000, 100000, 0}, {"0 1 90000 50", "me 2 95000 30", "1 3 100000 15", "2 4 180000 0"}, "lose", 2},
        Scoring{"Fastest", 20.0009f, {30000, 0, 25000}, {"me 1 20000 50", "2 2 25000 30", "0 3 30000 15", "1 4 180000 0"}, "won", 1},
        Scoring{"Last", 61.5f, {40000, 41000, 42000}, {"0 1 40000 50", "1 2 41000 30", "2 3 42000 15", "me 4 61500 0"}, "lose", 4},
        // A failed race ties with the bots still running at the level time, and comes after them.
        Scoring{"LostByTimeWithNoBotHome", 180, {0, 0, 0}, {"0 1 180000 50", "1 2 180000 30", "2 3 180000 15", "me 4 180000 0"},
                "lose", 4, GameFailedReason::TimeUp},
        Scoring{"LostByLivesBehindOneBot", 180, {0, 120000, 0}, {"1 1 120000 50", "0 2 180000 30", "2 3 180000 15", "me 4 180000 0"},
                "lose", 4, GameFailedReason::NoLives}),
    [](const testing::TestParamInfo<Scoring>& p) { return std::string(p.param.name); });

TEST_F(BotRaceEndTest, WonByAnsweringFirstTheOverlayGoesAfterFiveSecondsAndTheScreenTwoLater) {
  GamePlay* game = StartBotRace(90);
  ASSERT_NE(game, nullptr);
  Answer("cat");
  ASSERT_TRUE(RunUntil([&] { return game->wordData.correct == "dog"; }, 3));
  Answer("dog");
  ASSERT_TRUE(RunUntil([&] { return LoaderShown(); }, 6));  // the runner arrived: the level ended
  RunFor(4.8f);
  EXPECT_TRUE(LoaderShown());
  RunFor(0.4f);
  EXPECT_FALSE(LoaderShown());
  EXPECT_FALSE(ScreenShown());
  RunFor(2.05f);
  ASSERT_TRUE(ScreenShown());
  // The rows as the race end built them (the screen scores again the bots that finished meanwhile).
  const std::vector<std::string> rows = SentRows();
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(rows[0].substr(0, 5), "me 1 ");
  EXPECT_EQ(rows[0].substr(rows[0].rfind(' ')), " 50");
  for (std::size_t i = 1; i < 4; ++i) EXPECT_NE(rows[i].find(" 90000 "), std::string::npos) << rows[i];  // still running
  EXPECT_EQ(Verdict(), "won");
  EXPECT_EQ(Screen()->tempData->LeaderRecords()[1].Username, "Ada");
}

TEST_F(BotRaceEndTest, LostWhenTheBotsFinishFirstTheirTimesRankThem) {
  GamePlay* game = StartBotRace(120);
  ASSERT_NE(game, nullptr);
  const auto& tracks = TracksManager::Instance()->tracks;
  ASSERT_TRUE(RunUntil([&] { return tracks[1]->gameEnded && tracks[2]->gameEnded && tracks[3]->gameEnded; }, 100));
  for (const OpponentData& bot : BotMatch().OpponentsDetail) EXPECT_GT(bot.score, 0);
  Answer("cat");
  ASSERT_TRUE(RunUntil([&] { return game->wordData.correct == "dog"; }, 3));
  Answer("dog");
  ASSERT_TRUE(RunUntil([&] { return ScreenShown(); }, 15));
  const std::vector<std::string> rows = Rows();
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(rows[3].substr(0, 5), "me 4 ");
  EXPECT_EQ(rows[3].substr(rows[3].rfind(' ')), " 0");
  const auto& results = Screen()->tempResultData;
  for (std::size_t i = 1; i < 4; ++i) EXPECT_LE(results[i - 1]._score, results[i]._score);
  EXPECT_EQ(Verdict(), "lose");
}

}  // namespace
