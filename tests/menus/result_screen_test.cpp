// The race result screen on the real main scene, over a race started through the game manager:
// its rows, places, rewards, the finishing opponents and the claim and leave paths.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/console.h"
#include "engine/json/json.h"
#include "engine/services/ads.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "menus/coins/coin_animation.h"
#include "menus/home/main_screen.h"
#include "menus/results/leader_element.h"
#include "menus/results/player_result_screen.h"
#include "race/bots/bot_manager.h"
#include "race/session/timer.h"
#include "race/world/track.h"
#include "race/world/tracks_manager.h"
#include "sdk/tourney/platform/api_records.h"
#include "sdk/tourney/platform/tessil_controller.h"
#include "shell/core/configurations.h"
#include "shell/core/currency_manager.h"
#include "shell/core/debug_log.h"
#include "shell/manager/loading_screen.h"
#include "shell/services/ad_mediation_helper.h"
#include "shell/tourney/tourney_manager.h"
#include "shell/ui/ui_effects.h"
#include "tests/race/play_fixture.h"

using namespace engine;
using Tessil::Tourney::Data::ApiSubmitDuelScore;
using V = std::vector<std::string>;

namespace {

// One level with a single word, so that answering "cat" ends the race. Its time of 90 s also turns
// up in the bot tests as the time of a bot without a score.
constexpr const char* kLevel =
    R"({"level":4,"lives":3,"global_level_time":90,"word_list":[{"context":"A pet","correct":"cat","alphabets":"x"}]})";

class ResultScreenTest : public playtest::PlayTest {
 protected:
  void SetUp() override {
    PlayTest::SetUp();
    Boot();
    ads().settings().latency = 0.2;
    ads().settings().showSeconds = 1;
    auto session = std::make_shared<Tessil::Common::ApiSession>();
    std::string error;
    // The session's player_id "me" is what makes a result row the player's own: rows with this id
    // are shown as "YOU" instead of their name.
    ASSERT_TRUE(json::TryParse(R"({"player_id":"me"})", *session, error)) << error;
    Tessil::Common::TessilController::Instance()->CurrentSession = session;
  }

  services::LocalAdsMediation& ads() {
    return static_cast<services::LocalAdsMediation&>(services::Get<services::IAdsMediation>());
  }
  TracksManager* Tracks() { return TracksManager::Instance(); }
  Track* TrackAt(int i) { return Tracks()->tracks[static_cast<std::size_t>(i)].get(); }

  // A race with three opponents on tracks 1 to 3, nobody moving: against bots "0", "1", "2" with
  // their scores (ms), or recorded opponents "a", "b", "c"; or the tutorial.
  enum class Kind { duel, bots, tutorial };
  void Race(Kind kind, std::vector<float> botScores = {0, 0, 0}) {
    // The setting decides the kind of race: 1000 lets the level be raced against bots, -1 does
    // not. The check on useBots below makes sure that the setting took effect.
    Configurations::Instance()->DuelBotLevels = kind == Kind::bots ? 1000 : -1;
    std::vector<Tessil::OpponentData> opponents;
    const char* ids[] = {"0", "1", "2", "a", "b", "c"};
    for (int i = 0; i < 3; ++i) {
      opponents.emplace_back(ids[kind == Kind::bots ? i : i + 3], "", "Rival " + std::to_string(i), nullptr, "");
      opponents.back().score = botScores[static_cast<std::size_t>(i)];
    }
    TourneyManager::Instance()->tempMatchData.emplace("t-1", "", std::map<std::string, std::string>{}, 0,
                                                      std::vector<Tessil::Tourney::Connector::leaderBoardData>{}, "",
                                                      "Ann", "", opponents, kLevel);
    if (kind == Kind::tutorial) {
      PlayerProfile::Instance()->racesPlayed = 2;
      gm->LoadGame(gm->tutorialData, "", true);
      ASSERT_NE(WaitForNewGame(nullptr), nullptr);
    } else {
      ASSERT_NE(StartRace(kLevel), nullptr);
    }
    ASSERT_EQ(Game()->useBots, kind == Kind::bots);
    // Stopped bots cannot reach the finish by themselves, so an opponent ends its race only when a
    // test says so through End() and a report.
    BotManager::Instance()->StopBots();
    Tracks()->InitReplaytrack(opponents);
  }
  // Marks a track's race as ended, with its runner at the finish or not.
  void End(int track, bool completed = true) {
    TrackAt(track)->gameEnded = true;
    // A runner counts as having finished when the covered blocks equal the track length. With
    // completed false the race is over but the track is not, and the row then reads DNF.
    if (completed) TrackAt(track)->blocksCovered = TrackAt(track)->totalTrackLength;
  }
  // The screen shown and filled as the race end does; `rank` is the service's place for the player.
  PlayerResultScreen& Show(GameResult result, const std::vector<LeaderResult>& rows, int rank = 1,
                           GameFailedReason reason = GameFailedReason::None) {
    auto reply = std::make_shared<ApiSubmitDuelScore>();
    // The duel takes its final place from this reply; bot races work the place out from the sorted
    // scores, which is why their tests leave rank at 1.
    reply->resultData.Rank = rank;
    gm->EnableResultScreen(true);
    gm->SetResultMsg(result, rows, reply, reason);
    return *gm->_resultScreen;
  }
  PlayerResultScreen& Screen() { return *gm->_resultScreen; }

  // The rows in their order: "name rank time coins", "-" in front of a hidden one.
  V Rows() {
    V out;
    Transform* content = Screen().content.get();
    for (int i = 0; i < content->childCount(); ++i) {
      GameObject* go = content->GetChild(i)->gameObject();
      // Children without a LeaderElement are not result rows and are left out; Row() steps over
      // the first child for the same reason.
      auto* row = go->GetComponent<LeaderElement>();
      if (!row) continue;
      out.push_back(std::string(go->activeSelf() ? "" : "-") + std::string(row->_Name->text) + " " +
                    std::string(row->_Rank->text) + " " + std::string(row->_Time->text) + " " +
                    std::string(row->_Coin->text));
    }
    return out;
  }
  LeaderElement* Row(int i) {
    Transform* content = Screen().content.get();
    return content->GetChild(i + 1)->gameObject()->GetComponent<LeaderElement>();
  }
  bool Waiting() { return Screen().waitingForOthersText->activeSelf(); }
  // The congratulation object that shows (-1: none).
  int Congrats() {
    Transform* parent = Screen().congratsTexts.get();
    // The index is the place less 1, so second place shows object 1. 99 stands for more than one
    // object showing at once; it matches no expected index, so such a state fails the check.
    int shown = -1;
    for (int i = 0; i < parent->childCount(); ++i)
      if (parent->GetChild(i)->gameObject()->activeSelf()) shown = shown == -1 ? i : 99;
    return shown;
  }
  static bool Shown(const Ref<ui::Button>& b) { return b->gameObject()->activeSelf(); }
  static bool Blinking(const Ref<ui::Button>& b) { return b->GetComponent<TweenBlinkScale>()->enabled(); }
  int Coins() { return CurrencyManager::Instance()->coins; }
  // The overlay is looked up with inactive objects included, as a plain search would give null
  // while it is hidden.
  bool LoadingShown() { return engine::FindObjectOfType<LoadingScreen>(true)->gameObject()->activeSelf(); }
  int Interstitials(const std::string& location) {
    int n = 0;
    for (const std::string& e : Events("fs_opportunity")) n += e == "location=" + location;
    return n;
  }
};

// ---------------------------------------------------------------- a duel

TEST_F(ResultScreenTest, ADuelShowsTheServiceRowsAndRewardAndReportsTheEnd) {
  // Opponents "a", "b" and "c" run on tracks 1, 2 and 3. Ending tracks 0 to 2 but not 3 gives
  // three states at once: finished, stopped short, and still running.
  Race(Kind::duel);
  End(0);
  End(1);
  End(2, false);  // its replay stopped short of the finish
  PlayerProfile::Instance()->racesPlayed = 5;
  TourneyManager::Instance()->TourneyID = "137656";
  const std::vector<std::string> tokensBefore = Tokens();
  PlayerResultScreen& screen = Show(GameResult::Won,
                                    {{"a", "Ada", 1, 41250, 60},
                                     {"me", "Ann", 2, 61249, 30},
                                     {"b", "Bo", 3, 70000, 10},
                                     {"c", "Cy", 4, 0, 0}},
                                    2);
  EXPECT_EQ(Events("game_end"), V{"gameID=" + Id() + ",korul_id=137656,level_number=4,race_no=5,finished=True,"
                                  "position=2,mode=duel"});
  std::vector<std::string> tokens = Tokens();
  ASSERT_EQ(tokens.size(), tokensBefore.size() + 1);
  EXPECT_EQ(tokens.back(), "740926");

  // "c" is still racing: hidden, with the waiting text under the others.
  EXPECT_EQ(Rows(), (V{"Ada 1 41.3s 60", "YOU 2 61.2s 30", "Bo 3 DNF 10", "-Cy 4 DNF 0"}));
  // The time 0 of "c" is not what hides it: once its race has ended the same row shows 0.0s. Bo
  // has a time of 70000 but reads DNF, as the track decides.
  EXPECT_TRUE(Waiting());
  EXPECT_EQ(screen.currentlyEnabledLBElements, 3);
  EXPECT_TRUE(Row(0)->crown->activeSelf());
  EXPECT_FALSE(Row(1)->crown->activeSelf());
  EXPECT_FALSE(Row(2)->timerIcon->activeSelf());
  EXPECT_EQ(std::string(Row(1)->bgImage->sprite), Row(1)->playerBG);
  EXPECT_EQ(Row(1)->timerBG->color, Row(1)->playerTimerBGColor);
  EXPECT_EQ(Row(1)->_Name->color, Row(1)->greenColor);
  EXPECT_EQ(Row(1)->_Rank->color, Row(1)->yellowColor);
  EXPECT_EQ(std::string(Row(0)->bgImage->sprite), Row(0)->normalBG);
  EXPECT_EQ(std::string(Row(0)->coinsBG->sprite), Row(0)->normalCoinsBG);
  EXPECT_EQ(Row(0)->_Name->color, Color::white());

  EXPECT_EQ(screen.finalRank, 2);
  EXPECT_EQ(screen.finalPlayerReward, 30);
  EXPECT_EQ(screen.rankText->text, "2<sup>nd</sup> Place");
  EXPECT_EQ(Congrats(), 1);
  EXPECT_TRUE(screen.winTrophy->activeSelf());
  EXPECT_FALSE(screen.lostTrophy->activeSelf());
  EXPECT_EQ(screen.rewardCoinText->text, "60");
  EXPECT_EQ(screen.skipCoinText->text, "30 is Fine");
  EXPECT_EQ(screen.NextRaceBtnText->text, "Next Race");

  // "c"'s replay stops: its row shows where the service put it; the waiting is over. A second
  // report changes nothing.
  End(3);
  Tracks()->PlayerReplayStopped("c");
  EXPECT_EQ(Rows(), (V{"Ada 1 41.3s 60", "YOU 2 61.2s 30", "Bo 3 DNF 10", "Cy 4 0.0s 0"}));
  EXPECT_FALSE(Waiting());
  // Repeated or late reports, through the replay and through the event itself, must not count a
  // row twice, or the number of enabled rows would pass 4.
  Tracks()->PlayerReplayStopped("c");
  Tracks()->OnPlayerGameEnded.Invoke("b", true, 1);
  EXPECT_EQ(screen.currentlyEnabledLBElements, 4);
  EXPECT_EQ(Rows(), (V{"Ada 1 41.3s 60", "YOU 2 61.2s 30", "Bo 3 DNF 10", "Cy 4 0.0s 0"}));
}

// ---------------------------------------------------------------- bot races

TEST_F(ResultScreenTest, ABotRaceRanksByTheOpponentsScoresAndPaysTheBotTable) {
  struct Case {
    const char* name;
    std::vector<float> bots;  // the opponents' scores in ms (0: ran out of time)
    GameResult result;
    V rows;
    int rank;
    const char *claim2x, *claim;  // nullptr: no claim, the lost trophy
  };
  // Places follow the times, and the places pay 50, 30, 15 and 0. Case second: 50 s, the player's
  // 60 s, 80 s and a bot without a score, set to the race time of 90 s, so the player is second,
  // gets 30 and is offered 60 for the doubled claim.
  const Case cases[] = {
      {"first", {70000, 80000, 90000}, GameResult::Won,
       {"YOU 1 60.0s 50", "Rival 0 2 70.0s 30", "Rival 1 3 80.0s 15", "Rival 2 4 90.0s 0"}, 1, "100", "50 is Fine"},
      {"second", {50000, 80000, 0}, GameResult::Won,
       {"Rival 0 1 50.0s 50", "YOU 2 60.0s 30", "Rival 1 3 80.0s 15", "Rival 2 4 90.0s 0"}, 2, "60", "30 is Fine"},
      // A lost race that still pays shows the win trophy and the claim.
      {"third", {59000.9f, 0, 20000}, GameResult::Lose,
       {"Rival 2 1 20.0s 50", "Rival 0 2 59.0s 30", "YOU 3 60.0s 15", "Rival 1 4 90.0s 0"}, 3, "30", "15 is Fine"},
      {"last", {1000, 2000, 3000}, GameResult::Lose,
       {"Rival 0 1 1.0s 50", "Rival 1 2 2.0s 30", "Rival 2 3 3.0s 15", "YOU 4 60.0s 0"}, 4, nullptr, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Race(Kind::bots, c.bots);
    for (int i = 0; i < 4; ++i) End(i);
    // The race's own rows: the bots' places are the screen's to work out.
    PlayerResultScreen& screen = Show(c.result,
                                      {{"me", "Ann", 1, 60000, 0},
                                       {"0", "Rival 0", 2, 0, 0},
                                       {"1", "Rival 1", 3, 0, 0},
                                       {"2", "Rival 2", 4, 0, 0}});
    EXPECT_EQ(Rows(), c.rows);
    EXPECT_EQ(screen.finalRank, c.rank);
    EXPECT_EQ(screen.rankText->text, PlayerResultScreen::PlaceText(c.rank));
    EXPECT_EQ(Congrats(), c.rank - 1);
    EXPECT_EQ(screen.winTrophy->activeSelf(), c.claim != nullptr);
    EXPECT_EQ(screen.lostTrophy->activeSelf(), c.claim == nullptr);
    if (c.claim) {
      EXPECT_EQ(screen.rewardCoinText->text, c.claim2x);
      EXPECT_EQ(screen.skipCoinText->text, c.claim);
    }
    // With nothing to claim the next-race button comes straight away.
    RunFor(1.1f);
    // After 1.1 s the first button, due at about 0.75 s, is up, while the home button is still out
    // because it comes about 3 s later.
    EXPECT_EQ(Shown(screen.claimX2Button), c.claim != nullptr);
    EXPECT_EQ(Shown(screen.levelUpButton), c.claim == nullptr);
    EXPECT_FALSE(Shown(screen.homeButton));
    screen.OnDisableResultScreen();
    gm->EnableResultScreen(false);
    EXPECT_EQ(Rows(), V{});
  }
}

TEST_F(ResultScreenTest, BotRewardsReadBadOrMissingPartsAsNothingAndHoldWithinTheWallet) {
  struct Case {
    const char* text;
    std::int64_t rewards[4];
  };
  // Each comma-separated part has to be a whole number in the 64-bit range, with blanks and a plus
  // sign allowed; otherwise its place pays 0. So x, 1.5, an empty part and the 20-digit number
  // read as 0, a place without a part gets 0, and a fifth part such as 99 is ignored.
  const Case cases[] = {
      {"50,30,15,0", {50, 30, 15, 0}},
      {"50,30", {50, 30, 0, 0}},
      {"", {0, 0, 0, 0}},
      {"x,30,1.5,7", {0, 30, 0, 7}},
      {" 10 , +20,30 ,40,99", {10, 20, 30, 40}},
      {"9223372036854775807,99999999999999999999,-5,", {INT64_MAX, 0, -5, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // Filled with 1 so that a place which the reader leaves untouched is told apart from one it
    // sets to 0.
    std::int64_t read[4] = {1, 1, 1, 1};
    PlayerResultScreen::ReadBotRewards(c.text, read);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(read[i], c.rewards[i]) << i;
  }

  // A 64-bit reward reaches the wallet held at its top, never wrapped; a place outside the table
  // (a fifth runner) pays nothing.
  Configurations::Instance()->DuelBotGameRewards = "9223372036854775807,3000000000,-5";
  Race(Kind::bots, {70000, 80000, 90000});
  for (int i = 0; i < 4; ++i) End(i);
  // The fifth row "x" belongs to no track. Its own 7 coins are replaced by the table's value, and
  // there is none for place 5, so its row shows 0.
  const std::vector<LeaderResult> rows = {
      {"me", "Ann", 1, 60000, 0}, {"0", "Rival 0", 2, 0, 0}, {"1", "Rival 1", 3, 0, 0},
      {"2", "Rival 2", 4, 0, 0}, {"x", "Extra", 5, 95000, 7}};
  PlayerResultScreen& screen = Show(GameResult::Won, rows);
  // The reward itself stays 64-bit; the offers and the credit are cut to 2147483647. Doubling
  // INT64_MAX would overflow, so the doubled offer has to be held at the top as well.
  EXPECT_EQ(screen.finalPlayerReward, INT64_MAX);
  EXPECT_EQ(screen.rewardCoinText->text, "2147483647");
  EXPECT_EQ(screen.skipCoinText->text, "2147483647 is Fine");
  EXPECT_EQ(Rows(), (V{"YOU 1 60.0s 9223372036854775807", "Rival 0 2 70.0s 3000000000", "Rival 1 3 80.0s -5",
                       "Rival 2 4 90.0s 0", "-Extra 5 DNF 0"}));
  CurrencyManager::Instance()->SetCoins(0);
  ASSERT_TRUE(RunUntil([&] { return Shown(screen.claimButton); }, 5));
  ASSERT_TRUE(screen.claimButton->Click());
  EXPECT_EQ(Coins(), INT32_MAX);

  // The player last of five, a negative place reward: nothing is credited, nothing breaks.
  screen.OnDisableResultScreen();
  gm->EnableResultScreen(false);
  Configurations::Instance()->DuelBotGameRewards = "-50,30,15,0";
  Race(Kind::bots, {1000, 2000, 3000});
  for (int i = 0; i < 4; ++i) End(i);
  std::vector<LeaderResult> five = rows;
  // With 0.1 s "x" passes everyone: 0.1, 1, 2, 3 and 60 s put the player fifth. The table stops at
  // four places, so the reward is 0, and the place text stays at fourth.
  five[4]._score = 100;
  Show(GameResult::Won, five);
  EXPECT_EQ(screen.finalRank, 5);
  EXPECT_EQ(screen.finalPlayerReward, 0);
  EXPECT_EQ(screen.rankText->text, "4<sup>th</sup> Place");
  EXPECT_EQ(Rows()[0], "-Extra 1 DNF -50");  // on no track: it never finishes
  Configurations::Instance()->DuelBotGameRewards = "-50,30,15,0";
  Show(GameResult::Won, {{"me", "Ann", 1, 500, 0}});  // refilled: only the player, first
  // First place now pays -50. The offer is raised to 0 and the claim, though it can be clicked,
  // leaves the wallet as it was.
  EXPECT_EQ(screen.skipCoinText->text, "0 is Fine");
  ASSERT_TRUE(RunUntil([&] { return Shown(screen.claimButton); }, 5));
  const int before = Coins();
  ASSERT_TRUE(screen.claimButton->Click());
  EXPECT_EQ(Coins(), before);
}

TEST_F(ResultScreenTest, UnfinishedBotsJoinInTheirSortedPlaceAsTheyFinish) {
  // The player's race ended at 30 s; bot "0" finished at 50 s, "1" and "2" still run (their
  // place holder is the race time, 90 s).
  Race(Kind::bots, {50000, 0, 0});
  End(0);
  // Track 1, bot "0", has ended; tracks 2 and 3 have not, so their rows take places 3 and 4 but
  // stay hidden.
  End(1);
  PlayerResultScreen& screen = Show(GameResult::Won, {{"me", "Ann", 1, 30000, 0},
                                                      {"0", "Rival 0", 2, 0, 0},
                                                      {"1", "Rival 1", 3, 0, 0},
                                                      {"2", "Rival 2", 4, 0, 0}});
  EXPECT_EQ(Rows(), (V{"YOU 1 30.0s 50", "Rival 0 2 50.0s 30", "-Rival 1 3 DNF 15", "-Rival 2 4 DNF 0"}));
  EXPECT_TRUE(Waiting());
  EXPECT_EQ(screen.currentlyEnabledLBElements, 2);

  // "1" finishes at 60 s: shown third.
  End(2);
  // The report gives seconds and the rows keep milliseconds: 60 becomes 60000, replaces the 90000
  // held for the bot, and the places are worked out again.
  Tracks()->CallOnPlayerGameEnded(TrackAt(2), false, true, 60.f);
  EXPECT_EQ(Rows(), (V{"YOU 1 30.0s 50", "Rival 0 2 50.0s 30", "Rival 1 3 60.0s 15", "-Rival 2 4 DNF 0"}));
  EXPECT_TRUE(Waiting());
  // A repeated report, even with another score, changes nothing.
  Tracks()->CallOnPlayerGameEnded(TrackAt(2), false, true, 10.f);
  EXPECT_EQ(Rows(), (V{"YOU 1 30.0s 50", "Rival 0 2 50.0s 30", "Rival 1 3 60.0s 15", "-Rival 2 4 DNF 0"}));
  EXPECT_EQ(screen.currentlyEnabledLBElements, 3);

  // "2" finishes at 55 s: it passes "1", whose row shows its new place too; the waiting ends.
  End(3);
  // 55 s sorts ahead of the 60 s of bot "1", which drops from third to fourth; its coins change
  // from 15 to 0 along with it.
  Tracks()->CallOnPlayerGameEnded(TrackAt(3), false, true, 55.f);
  EXPECT_EQ(Rows(), (V{"YOU 1 30.0s 50", "Rival 0 2 50.0s 30", "Rival 2 3 55.0s 15", "Rival 1 4 60.0s 0"}));
  EXPECT_FALSE(Waiting());
  EXPECT_EQ(screen.currentlyEnabledLBElements, 4);
  // The stored row holds the new place and time but 0 coins, although the row on the screen shows
  // 15: the table's pay is worked out for display and not written back.
  EXPECT_EQ(screen.tempResultData[2], (LeaderResult{"2", "Rival 2", 3, 55000, 0}));
  // The player's place and reward were settled when the screen opened.
  EXPECT_EQ(screen.finalRank, 1);
  EXPECT_EQ(screen.finalPlayerReward, 50);
}

TEST_F(ResultScreenTest, ABotRacePlayedToItsEndOpensTheScreenWithTheRunningBotsToCome) {
  Race(Kind::bots);
  // The level's one word is "cat", so this answer ends the race through the game itself rather
  // than through Show().
  Answer("cat");
  PlayerResultScreen& screen = Screen();
  ASSERT_TRUE(RunUntil([&] { return screen.gameObject()->activeSelf() && !Rows().empty(); }, 10));
  // The player's time depends on the run, so the expected text is made from the stored score,
  // which stands first as the player leads.
  const std::string mine = LeaderElement::TimeText(screen.tempResultData[0]._score);
  EXPECT_EQ(Rows(), (V{"YOU 1 " + mine + " 50", "-Rival 0 2 DNF 30", "-Rival 1 3 DNF 15", "-Rival 2 4 DNF 0"}));
  EXPECT_TRUE(Waiting());
  EXPECT_EQ(screen.rankText->text, "1<sup>st</sup> Place");
  EXPECT_EQ(screen.skipCoinText->text, "50 is Fine");

  // A bot that had in fact been faster goes ahead; the player's reward stays the one offered.
  End(2);
  Tracks()->CallOnPlayerGameEnded(TrackAt(2), false, true, 0.5f);
  EXPECT_EQ(Rows(), (V{"Rival 1 1 0.5s 50", "YOU 2 " + mine + " 30", "-Rival 0 3 DNF 15", "-Rival 2 4 DNF 0"}));
  ASSERT_TRUE(RunUntil([&] { return Shown(screen.claimButton); }, 5));
  const int before = Coins();
  ASSERT_TRUE(screen.claimButton->Click());
  EXPECT_EQ(Coins(), before + 50);
}

// ---------------------------------------------------------------- places and times

TEST_F(ResultScreenTest, PlaceTextsAndRaceTimes) {
  // Places 1 to 3 have their own endings; the other numbers tried here, 4, 0 and 7, give the text
  // for fourth.
  const std::pair<int, const char*> places[] = {{1, "1<sup>st</sup> Place"}, {2, "2<sup>nd</sup> Place"},
                                                {3, "3<sup>rd</sup> Place"}, {4, "4<sup>th</sup> Place"},
                                                {0, "4<sup>th</sup> Place"}, {7, "4<sup>th</sup> Place"}};
  for (const auto& [rank, text] : places) EXPECT_EQ(PlayerResultScreen::PlaceText(rank), text) << rank;

  // Tenths are rounded half away from zero: 12350 gives 12.4 and -1250 gives -1.3. A value that
  // rounds to zero loses its minus sign, as -40 does. INT64_MIN is listed because negating it
  // would overflow.
  const std::pair<std::int64_t, const char*> times[] = {
      {0, "0.0s"},          {12345, "12.3s"},   {12350, "12.4s"},  {999, "1.0s"},
      {61249, "61.2s"},     {180000, "180.0s"}, {-1250, "-1.3s"},  {-40, "0.0s"},
      {INT64_MAX, "9223372036854775.8s"}, {INT64_MIN, "-9223372036854775.8s"}};
  for (const auto& [millis, text] : times) EXPECT_EQ(LeaderElement::TimeText(millis), text) << millis;

  // A player who did not reach the finish: why it ended, under the fourth congratulation.
  struct Unfinished {
    GameFailedReason reason;
    const char* text;
    const char* finished;
  };
  // The text and the event use different sources: the row and the place text go by the track,
  // which was not covered, and finished in the event goes by the reason. With None the screen says
  // "Did Not Finish" while the event says True.
  const Unfinished unfinished[] = {{GameFailedReason::NoLives, "No Lives Left", "False"},
                                   {GameFailedReason::TimeUp, "Did Not Finish", "False"},
                                   {GameFailedReason::None, "Did Not Finish", "True"}};
  Race(Kind::duel);
  TrackAt(0)->gameEnded = true;
  for (const Unfinished& c : unfinished) {
    SCOPED_TRACE(c.text);
    PlayerResultScreen& screen = Show(GameResult::Lose, {{"me", "Ann", 1, 20000, 0}}, 1, c.reason);
    EXPECT_EQ(screen.rankText->text, c.text);
    EXPECT_EQ(Congrats(), 3);
    EXPECT_EQ(Rows(), V{"YOU 1 DNF 0"});
    EXPECT_NE(Events("game_end").back().find(std::string("finished=") + c.finished), std::string::npos);
  }
}

// ---------------------------------------------------------------- the tutorial

TEST_F(ResultScreenTest, TheTutorialListsItsRowsWithTimesAndNeverOffersHome) {
  Race(Kind::tutorial);
  End(0);
  // The log line checked below is written while Show() runs, so level and capture have to be set
  // before it.
  DebugLog::LogLevel = LogLevel::All;
  ConsoleCapture log;
  PlayerResultScreen& screen = Show(GameResult::Won,
                                    {{"me", "Ann", 1, 15500, 50}, {"", "Racer 1", 2, 0, 30}, {"", "Racer 2", 3, 0, 15}});
  // Every row shows its time, none waits, and the rows keep the race's own coins.
  EXPECT_EQ(Rows(), (V{"YOU 1 15.5s 50", "Racer 1 2 0.0s 30", "Racer 2 3 0.0s 15"}));
  EXPECT_FALSE(Waiting());
  bool logged = false;
  for (const auto& line : log.lines()) logged = logged || line.text == "Tutorial Case : Rank : 1  Score : 15500";
  EXPECT_TRUE(logged);
  EXPECT_EQ(screen.NextRaceBtnText->text, "Let's Race");
  EXPECT_EQ(screen.rankText->text, "1<sup>st</sup> Place");
  // Even in first place the tutorial shows the lost trophy: its 50 coins are listed in the row but
  // not offered as a claim.
  EXPECT_TRUE(screen.lostTrophy->activeSelf());
  EXPECT_FALSE(screen.winTrophy->activeSelf());

  // SecondsUntil counts from the moment of the call, so the button appears after 0.75 s and starts
  // to blink 0.3 s after that.
  EXPECT_NEAR(SecondsUntil([&] { return Shown(screen.levelUpButton); }), 0.75f, 0.05f);
  EXPECT_NEAR(SecondsUntil([&] { return Blinking(screen.levelUpButton); }), 0.3f, 0.05f);
  // In a duel home comes about 3 s after this point, so 5 s are enough to show that it stays away
  // here.
  RunFor(5);
  EXPECT_FALSE(Shown(screen.homeButton) || Shown(screen.claimButton) || Shown(screen.claimX2Button));
}

// ---------------------------------------------------------------- claiming and leaving

TEST_F(ResultScreenTest, AClaimCreditsOnceAndNextRacePressesTheRaceButton) {
  PlayerProfile::Instance()->TutorialCompleted();
  Race(Kind::duel);
  for (int i = 0; i < 4; ++i) End(i);
  PlayerResultScreen& screen = Show(GameResult::Won, {{"me", "Ann", 1, 60000, 40}, {"a", "Ada", 2, 70000, 0}});

  EXPECT_FALSE(Shown(screen.claimX2Button) || Shown(screen.claimButton) || Shown(screen.levelUpButton));
  // The steps follow one another: doubled claim at 0.75 s, its blinking 0.3 s later, the plain
  // claim another 3 s on, about 4 s after the screen opened.
  EXPECT_NEAR(SecondsUntil([&] { return Shown(screen.claimX2Button); }), 0.75f, 0.05f);
  EXPECT_NEAR(SecondsUntil([&] { return Blinking(screen.claimX2Button); }), 0.3f, 0.05f);
  EXPECT_NEAR(SecondsUntil([&] { return Shown(screen.claimButton); }), 3.f, 0.05f);
  EXPECT_FALSE(Shown(screen.homeButton) || Shown(screen.levelUpButton));

  const int before = Coins();
  // A marker value that differs from the real source, so the check below proves that the click
  // passed on the place of the coins.
  CoinAnimation::Instance()->sourceTransformPosition = {-1, -1, -1};
  ASSERT_TRUE(screen.claimButton->Click());
  EXPECT_EQ(Coins(), before + 40);
  EXPECT_EQ(CoinAnimation::Instance()->sourceTransformPosition, screen.coinsSrc->position());
  EXPECT_EQ(CoinAnimation::Instance()->targetTransformPosition, screen.coinsTarget->position());
  EXPECT_EQ(Interstitials("result_claim"), 1);
  // Both claim buttons are closed, also when called directly, and a second fill offers nothing.
  EXPECT_FALSE(screen.claimX2Button->Click());
  // Calling the handlers directly bypasses the button's interactable state, so the handlers have
  // to refuse a second claim themselves.
  screen.OnClaim2xButtonClicked();
  screen.OnClaimButtonClicked();
  Show(GameResult::Won, {{"me", "Ann", 1, 60000, 40}});
  EXPECT_FALSE(screen.claimButton->interactable || screen.claimX2Button->interactable);

  // About 1 s after the claim both claim buttons go and the next-race button takes their place;
  // home follows some 3.3 s later.
  EXPECT_NEAR(SecondsUntil([&] { return !Shown(screen.claimButton); }), 1.f, 0.05f);
  EXPECT_FALSE(Shown(screen.claimX2Button));
  EXPECT_TRUE(Shown(screen.levelUpButton));
  EXPECT_NEAR(SecondsUntil([&] { return Blinking(screen.levelUpButton); }), 0.3f, 0.05f);
  EXPECT_NEAR(SecondsUntil([&] { return Shown(screen.homeButton); }), 3.f, 0.05f);
  EXPECT_EQ(Coins(), before + 40);

  // Next race: the race goes, the home screen comes and its race button is pressed (no duel is
  // cached: it asks for the list). Once only.
  const int requests = TourneyManager::Instance()->tourneyRequests;
  ASSERT_TRUE(screen.levelUpButton->Click());
  // The first press settles how the screen is left. The two calls after it must neither log a
  // second action nor ask for the duel list again.
  screen.OnLevelUpButtonClicked();
  screen.OnHome();
  EXPECT_EQ(Events("game_end_action"), V{"action=race_again"});
  EXPECT_EQ(TourneyManager::Instance()->tourneyRequests, requests + 1);
  EXPECT_FALSE(screen.gameObject()->activeSelf());
  EXPECT_EQ(Rows(), V{});
  RunFor(0.5f);
  EXPECT_EQ(Controller(), nullptr);
  EXPECT_TRUE(gm->mainMenu->gameObject()->activeSelf());
  EXPECT_EQ(Coins(), before + 40);
}

TEST_F(ResultScreenTest, TheDoubledClaimCreditsTwiceWhetherOrNotAnAdWasShown) {
  // The order matters: events add up over both rounds, so rw_opened can be checked as empty only
  // if the round without an ad comes first.
  for (double fill : {0.0, 1.0}) {
    SCOPED_TRACE(fill);
    ads().settings().fill = fill;
    Race(Kind::duel);
    for (int i = 0; i < 4; ++i) End(i);
    PlayerResultScreen& screen = Show(GameResult::Won, {{"me", "Ann", 1, 60000, 25}});
    ASSERT_TRUE(RunUntil([&] { return Shown(screen.claimX2Button); }, 1));
    const int before = Coins();
    const std::size_t noAd = Events("rw_not_avaliable").size();
    ASSERT_TRUE(screen.claimX2Button->Click());
    EXPECT_TRUE(LoadingShown());
    EXPECT_FALSE(screen.claimButton->interactable || screen.claimX2Button->interactable);
    screen.OnClaimButtonClicked();
    screen.OnClaim2xButtonClicked();
    // Nothing is credited until the ad request has been settled; then 2 x 25 = 50 come in one go,
    // with an ad or without one.
    EXPECT_EQ(Coins(), before);
    RunFor(4);  // the plain claim's turn passes: it stays hidden
    EXPECT_FALSE(Shown(screen.claimButton));
    ASSERT_TRUE(RunUntil([&] { return !LoadingShown(); }, 10));
    EXPECT_EQ(Coins(), before + 50);
    EXPECT_EQ(Events("rw_not_avaliable").size() - noAd, fill == 0 ? 1u : 0u);
    EXPECT_EQ(Events("rw_opened").empty(), fill == 0);
    ASSERT_TRUE(RunUntil([&] { return Shown(screen.homeButton); }, 6));
    // The plain claim asks for an interstitial; the doubled one does not, whether or not its
    // rewarded ad was shown.
    EXPECT_EQ(Interstitials("result_claim"), 0);
    EXPECT_EQ(Coins(), before + 50);
    screen.OnDisableResultScreen();
    gm->EnableResultScreen(false);
  }
}

TEST_F(ResultScreenTest, HomeAsksForAnInterstitialLeavesAndRestartsTheAdsLevelCount) {
  AdMediationHelper* ads = AdMediationHelper::Instance();
  Configurations::Instance()->InterstitialLevelDelay = 0;
  RunFor(1);  // the interstitial loaded at start-up is ready
  Race(Kind::duel);
  for (int i = 0; i < 4; ++i) End(i);
  // The reward is 0, so there is nothing to claim and the home button comes without a claim first.
  PlayerResultScreen& screen = Show(GameResult::Lose, {{"me", "Ann", 2, 60000, 0}}, 2);
  ASSERT_TRUE(RunUntil([&] { return Shown(screen.homeButton); }, 5));
  // This raises the count above 0, otherwise the 0 expected after leaving would prove nothing.
  ads->LevelComplete();
  ASSERT_GT(ads->interstitialLevelDelay, 0);

  ASSERT_TRUE(screen.homeButton->Click());
  screen.OnHome();
  EXPECT_EQ(Events("game_end_action"), V{"action=home"});
  EXPECT_EQ(Interstitials("player_result_home"), 1);
  EXPECT_EQ(Events("fs_show").size(), 1u);
  // Shown while the screen was up: leaving restarts the count of levels between interstitials.
  EXPECT_FALSE(screen.IsInterstitialShown);
  EXPECT_EQ(ads->interstitialLevelDelay, 0);
  EXPECT_FALSE(screen.gameObject()->activeSelf());
  RunFor(0.5f);
  EXPECT_EQ(Controller(), nullptr);
  EXPECT_TRUE(gm->mainMenu->gameObject()->activeSelf());
}

}  // namespace
