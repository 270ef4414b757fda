// The duel path over the loopback tournament service: sign-in, the duel list through the bridge,
// matchmaking with recorded opponents, and the race starting with their replays; and the same
// path with the service failing at each step.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/net/picture_download.h"
#include "engine/ui/selectable.h"
#include "menus/home/main_screen.h"
#include "menus/matchmaking/match_making_player_item.h"
#include "menus/matchmaking/match_making_screen.h"
#include "menus/results/player_result_screen.h"
#include "race/board/option.h"
#include "race/board/options_container.h"
#include "race/replay/duel_replay_system.h"
#include "race/replay/game_replay_system.h"
#include "race/session/game_play.h"
#include "race/session/game_play_controller.h"
#include "race/world/track.h"
#include "race/world/tracks_manager.h"
#include "sdk/leaderboard/controller/tsl_leaderboard_communicator.h"
#include "sdk/leaderboard/controller/tsl_leaderboard_sdk_event.h"
#include "sdk/tourney/connector/korul_sdk_event.h"
#include "sdk/tourney/connector/time_replay_player.h"
#include "sdk/tourney/connector/user_data_container.h"
#include "sdk/tourney/platform/tessil_controller.h"
#include "sdk/tourney/ui/sdk_dialogue.h"
#include "sdk/tourney/ui/ui_panel_controller.h"
#include "shell/core/configurations.h"
#include "shell/core/currency_manager.h"
#include "shell/tourney/tourney_manager.h"
#include "tests/menus/menus_fixture.h"
#include "tests/support/tiny_png.h"
#include "tests/support/tournament_service.h"

using nlohmann::ordered_json;
using Tessil::Match;
using Tessil::Tourney::Connector::KorulSDKEvent;
using Tessil::Tourney::Connector::TimeReplayPlayer;
using Tessil::Tourney::Connector::UserDataContainer;
using Tessil::Tourney::UI::UIPanelController;
using testsupport::Reply;

namespace {

// Runs the duel path end to end against two loopback servers, one for the tournament API and one
// for avatar pictures. The fixture registers good replies before the scene boots; a test overrides
// the reply it cares about, then boots, signs in, presses the race button and waits on conditions
// rather than on fixed times where it can. Matches reach the tests through a listener on the hub's
// OnPlay, and requests sent after the start are told apart by an index into the service's request
// log. The later tests drive the bridge directly through the hub's events. The level below has the
// single word "run", so three letters finish a race.
constexpr const char* kLevel =
    R"({"level":7,"lives":3,"global_level_time":90,"word_list":[{"context":"a c","correct":"run","alphabets":"a,b"}]})";

// Without entries only interval_data is left empty; the rest of the replay is still present, so an
// opponent built this way differs from a usable one in nothing but its missing intervals. The two
// entries differ as well: one carries a JSON text in "d", the other an empty string.
ordered_json Replay(bool withEntries) {
  ordered_json entries = ordered_json::array();
  if (withEntries) entries = {{{"i", "2500"}, {"d", R"({"sa":1,"correctWord":"run","wordLength":3})"}}, {{"i", "4100"}, {"d", ""}}};
  return {{"game_data", {{"time_type", "true"}}}, {"time_type", true}, {"interval_data", entries}};
}

// The replies have to be registered and the port configured before the scene boots, because the
// bridge sends its first requests as it starts. SetUp therefore does not boot; each test does so
// after making its own changes to the replies.
class DuelPathTest : public menustest::MainSceneTest {
 protected:
  void SetUp() override {
    MainSceneTest::SetUp();
    auto& config = engine::ExtensionOf<engine::AppConfig>(*world);
    // The loopback server's port is known only at run time, so it is passed on through the
    // configuration, ahead of any request.
    config.Set("service_port", service.server.port());
    ordered_json list = testsupport::TournamentEndpointNamed("getTourneyDetail").sample;
    // The level travels as a JSON text inside the JSON reply, so it is stored here as a string and
    // not as a nested object.
    list["duellist"][0]["metadata"] = kLevel;
    // The player starts with 500 coins, so a duel that goes ahead leaves 500 - 200 = 300, and one
    // that fails must leave 500.
    list["duellist"][0]["entry_fee"] = 200;
    service.server.On("GET", "/v1/gettournamentdetails", Reply::Json(200, list.dump()));
    // Five candidates that cover the selection: a good one, one without a picture, a repeated id,
    // one without replay entries and one whose picture answers 404. Of these p-2, p-3 and p-5
    // remain, in that order.
    PlayDuelWith({Opponent("p-2", "/pic/p-2.png"), Opponent("p-3", ""), Opponent("p-2", "/pic/x.png"),
                  Opponent("p-4", "/pic/missing.png", false), Opponent("p-5", "/pic/missing.png")});
    // Reply::Json serves here just to fill in the status and the body; the content type is then
    // replaced so that the bytes go out as a picture.
    Reply png = Reply::Json(200, testsupport::TinyPng());
    png.contentType = "image/png";
    pictures.On("GET", "/pic/p-2.png", png);
    pictures.On("GET", "/pic/missing.png", Reply::Json(404, "{}"));
  }
  // An empty picture gives an empty avatar_url, not the bare address of the picture server, so
  // that the case of no address stays distinct from that of a failed download.
  ordered_json Opponent(const std::string& id, const std::string& picture, bool withReplay = true) {
    return {{"player_id", id},
            {"player_name", "Player " + id},
            {"avatar_url", picture.empty() ? "" : pictures.Url(picture)},
            {"metadata", "{}"},
            {"replay_data", Replay(withReplay)}};
  }
  // May be called again after SetUp: tests rely on the later reply taking the place of the earlier
  // one for the same method and path.
  void PlayDuelWith(const std::vector<ordered_json>& opponents) {
    ordered_json reply = {{"leaderboard_id", "match-9"}, {"opponents", opponents}};
    service.server.On("POST", "/v1/playduel/d1", Reply::Json(200, reply.dump()));
  }
  // Past the tutorial, with recorded opponents from the first duel on.
  void BootPlayer() {
    // The profile and configuration are changed after Boot and before the race button is pressed.
    // The listener also joins after Boot, and it counts as one of OnPlay's listeners wherever a
    // test counts them.
    Boot();
    PlayerProfile::Instance()->TutorialCompleted();
    Configurations::Instance()->DuelBotLevels = 0;
    KorulSDKEvent::Instance()->OnPlay.Add([this](const Match& m) { plays.push_back(m); });
  }
  // Signed in, with what the bridge's start sends all sent and its duels cached.
  void AwaitStart(std::size_t extraLists = 0) {
    // The ASSERT macros return from the function they stand in, so a failure here ends this helper
    // and not the test that called it.
    ASSERT_TRUE(StepUntilAnswered([] { return Tessil::Common::TessilController::Instance()->ChechkForSession(); }));
    // From here on Paths() reports only what the player's own steps send. A start that asks for
    // more lists than usual needs extraLists, or its late requests would be counted as the
    // player's.
    atStart = AwaitStartRequests(service.server, extraLists);
  }
  // Waits for the cached duels before the click. With the cache filled, the button sends nothing
  // but the playduel request, which the first test checks exactly.
  void PressRace() {
    AwaitStart();
    ASSERT_TRUE(StepUntilAnswered([] { return !UserDataContainer::Instance()->MyDuels.empty(); }));
    HomeScreen()->OnDuelBtnClicked();
  }
  MainScreen* HomeScreen() { return gm->mainMenu.get(); }
  Tessil::Tourney::UI::SDKDialogue* Dialogue() { return UIPanelController::Instance()->dialogue(); }
  // The service's paths asked for since the bridge's start (from the first with `all`).
  std::vector<std::string> Paths(bool all = false) {
    std::vector<std::string> paths;
    const auto requests = service.server.requests();
    // The log is never cleared; the start's requests are skipped by index instead, so Paths(true)
    // can still count them later.
    for (std::size_t i = all ? 0 : atStart; i < requests.size(); ++i) {
      const auto& r = requests[i];
      // Cuts the query off, so "/v1/x?a=1" under GET becomes "GET /v1/x". Without a '?' find
      // returns npos, and substr then keeps the whole target.
      if (r.target.rfind("/v1/", 0) == 0) paths.push_back(r.method + " " + r.target.substr(0, r.target.find('?')));
    }
    return paths;
  }
  int Count(const std::vector<std::string>& paths, const std::string& path) {
    return static_cast<int>(std::count(paths.begin(), paths.end(), path));
  }

  // Returns nullptr when any stage times out, so each caller has to check the result before using
  // it. The ASSERT macros cannot be used inside, as they need a function returning void.
  GamePlay* RaceTheDuel();

  testsupport::TournamentService service;
  testsupport::LoopbackServer pictures;  // where the opponents' avatars are
  // Grows by one for each OnPlay, whichever way the play was started. An empty list means that no
  // match has begun.
  std::vector<Match> plays;
  // Stays 0 until AwaitStart has run, and Paths() then returns the start's requests too.
  std::size_t atStart = 0;  // requests sent by the bridge's start
};

TEST_F(DuelPathTest, FromTheRaceButtonToARaceAgainstRecordedOpponents) {
  BootPlayer();
  PressRace();
  ASSERT_TRUE(StepUntilAnswered([&] { return gm->currentMatchmakingScreen() != nullptr; }));
  // A Ref turns false once its object is destroyed, which the end of this test waits for; a raw
  // pointer could not tell.
  engine::Ref<MatchMakingScreen> screen(gm->currentMatchmakingScreen());
  ASSERT_TRUE(StepUntilAnswered([&] { return !plays.empty(); }, 10));
  ASSERT_TRUE(screen);
  EXPECT_EQ(CurrencyManager::Instance()->coins, 500 - 200);

  // The first of each id, only those with a replay, three at most.
  const Match& m = plays.front();
  EXPECT_EQ(m.matchID, "match-9");
  EXPECT_EQ(m.tournamentID, "d1");
  ASSERT_EQ(m.OpponentsDetail.size(), 3u);
  EXPECT_EQ(m.OpponentsDetail[0].OppPlayerID, "p-2");
  EXPECT_EQ(m.OpponentsDetail[0].OpponentImage, pictures.Url("/pic/p-2.png"));
  EXPECT_EQ(m.OpponentsDetail[1].OppPlayerID, "p-3");
  EXPECT_EQ(m.OpponentsDetail[2].OppPlayerID, "p-5");
  for (const auto& o : m.OpponentsDetail) EXPECT_EQ(o.replayData->IntervalData().size(), 2u);
  // The downloaded picture, the default for no address and for a failed download.
  const std::string fallback = PlayerProfile::Instance()->GetAvatar(AvatarType::human, 1);
  // Copied into a string because it is looked up again after the screen, and the image that holds
  // it, are gone.
  const std::string downloaded = screen->playerItems[1]->avatarImage->sprite;
  EXPECT_NE(engine::ExtensionOf<engine::net::PictureDownload>(*world).Find(downloaded), nullptr);
  EXPECT_EQ(std::string(screen->playerItems[2]->avatarImage->sprite), fallback);
  EXPECT_EQ(std::string(screen->playerItems[3]->avatarImage->sprite), fallback);

  // The bridge loads the race; once it runs, the opponents' replays go to the playback.
  TourneyManager* bridge = TourneyManager::Instance();
  EXPECT_TRUE(bridge->inTourney);
  EXPECT_EQ(bridge->TourneyID, "d1");
  EXPECT_EQ(bridge->matchID, "match-9");
  // The playback list fills only once the race is running, so this wait covers the loading of the
  // race as well.
  ASSERT_TRUE(RunUntil([] { return TimeReplayPlayer::Instance()->OppponentsList.size() == 3; }, 20));
  ASSERT_NE(gm->currentGameplay(), nullptr);
  const auto& replays = TimeReplayPlayer::Instance()->OpponentsReplay;
  ASSERT_EQ(replays.size(), 3u);
  EXPECT_EQ(replays[0].first, "p-2");
  EXPECT_FALSE(replays[0].second.intervalData.empty());
  // Matchmaking went once the race was in, and its downloaded picture with it.
  ASSERT_TRUE(RunUntil([&] { return !screen; }, 5));
  EXPECT_EQ(engine::ExtensionOf<engine::net::PictureDownload>(*world).Find(downloaded), nullptr);
  // The start signed in and cached the duel list; the race button then only plays.
  const auto all = Paths(true);
  // The counts are exact, so a change that adds or drops a request at the start shows up here even
  // if everything still works.
  EXPECT_EQ(Count(all, "POST /v1/authenticate"), 4);
  EXPECT_EQ(Count(all, "GET /v1/gettournamentdetails"), 2);
  EXPECT_EQ(Count(all, "GET /v1/leaderboards/unclaimedreward"), 2);
  EXPECT_EQ(Count(all, "GET /v1/leaderboards/list"), 2);
  // Comparing the whole list also rules out a second sign-in or a fresh duel list after the button
  // was pressed.
  EXPECT_EQ(Paths(), (std::vector<std::string>{"POST /v1/playduel/d1"}));
  // The service keeps a list of the requests it refused; an empty one means that every request had
  // a form it accepts.
  EXPECT_EQ(service.refusals(), std::vector<std::string>{});
  EXPECT_EQ(Dialogue(), nullptr);
}

// Races the recorded opponents of the first duel until its one word is on the board.
GamePlay* DuelPathTest::RaceTheDuel() {
  // The stages follow one another strictly: the match is announced, then the replays reach the
  // playback, then the race shows its word and lifts the input blocker. Looking for the game any
  // earlier could find no controller or a race without a word.
  BootPlayer();
  PlayerProfile::Instance()->racesPlayed = 2;  // no camera intro
  PressRace();
  if (!StepUntilAnswered([&] { return !plays.empty(); }, 10)) return nullptr;
  if (!RunUntil([&] { return TimeReplayPlayer::Instance()->OppponentsList.size() == 3; }, 20)) return nullptr;
  GamePlayController* race = GamePlayController::Existing();
  GamePlay* game = race ? race->gameplay.get() : nullptr;
  // Both conditions are needed: a word that is set can still have the blocker over it, and clicks
  // would then not count.
  if (!game || !RunUntil([&] { return !game->wordData.correct.empty() && !game->inputBlocker->activeSelf(); }, 5))
    return nullptr;
  RunFor(2.5f);  // the tiles slide in
  return game;
}

TEST_F(DuelPathTest, TheRaceIsSubmittedWithItsReplayAndEndsOnTheServicesRows) {
  GamePlay* game = RaceTheDuel();
  ASSERT_NE(game, nullptr);
  EXPECT_FALSE(game->useBots);
  const std::string me = Tessil::Common::TessilController::Instance()->getMyuserId().value_or("");
  ASSERT_FALSE(me.empty());
  // Starts from the service's sample reply and changes only the ids, putting the player in the
  // second row. The expected rank of 2 further down comes from that row.
  ordered_json reply = testsupport::TournamentEndpointNamed("submitDuelScore").sample;
  reply["leaderboard"][0]["player_id"] = "p-3";
  reply["leaderboard"][1]["player_id"] = me;
  // Registering this after the race has begun is early enough, since the submission is sent only
  // when the race ends.
  service.server.On("POST", "/v1/submitduelscore/match-9", Reply::Json(200, reply.dump()));

  // The letters are clicked in the order of the level's one word, "run"; completing it ends the
  // level without any call to ShowResult.
  for (const char* letter : {"r", "u", "n"}) ASSERT_TRUE(game->options->GetOption(letter)->GetComponent<engine::ui::Button>()->Click());
  ASSERT_TRUE(RunUntil([] { return GamePlayController::Existing()->levelEnded(); }, 5));
  // last() is asked for only when there is at least one request, hence the check for an empty log
  // in front of it.
  ASSERT_TRUE(StepUntilAnswered([&] { return !service.server.requests().empty() &&
                                              service.server.last().target == "/v1/submitduelscore/match-9"; }, 10));
  const auto body = ordered_json::parse(service.server.last().body);
  const std::int64_t ms = std::stoll(body["score"].get<std::string>());
  EXPECT_GT(ms, 0);
  EXPECT_LT(ms, 10000);
  // Both values are sent as text, the score in whole milliseconds and the display score in
  // seconds. They may differ by the rounding: "2.5004" is 2500.4 ms against "2500".
  EXPECT_NEAR(std::stod(body["displayscore"].get<std::string>()) * 1000, static_cast<double>(ms), 1.0);
  EXPECT_EQ(body["metadata"].get<std::string>(), R"({"level_status":"None"})");
  EXPECT_TRUE(body["replay_valid"].get<bool>());
  EXPECT_FALSE(body["replay_data"]["interval_data"].empty());
  // The race's game data goes out in the order the race adds it.
  std::vector<std::string> members;
  // The body has to be parsed as ordered_json for this check. The plain json type sorts its keys
  // and would hide the order in which they were sent.
  for (auto it = body["replay_data"]["game_data"].begin(); it != body["replay_data"]["game_data"].end(); ++it)
    members.push_back(it.key());
  EXPECT_EQ(members, (std::vector<std::string>{"level", "GlobalLevelTime", "WordCount", "time_type"}));

  // The rows come with the service's answer, over the socket.
  ASSERT_TRUE(StepUntilAnswered([&] { return gm->_resultScreen->gameObject()->activeInHierarchy(); }, 10));
  // The recorded opponents ran their word, as their replays say.
  for (std::size_t track = 1; track <= 3; ++track)
    EXPECT_EQ(TracksManager::Instance()->tracks[track]->blocksCovered, 3) << track;
  const std::vector<LeaderResult>& rows = gm->_resultScreen->tempResultData;
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0]._playerId, "p-3");
  EXPECT_EQ(rows[1]._playerId, me);
  EXPECT_EQ(rows[1]._rank, 2);
  EXPECT_EQ(service.refusals(), std::vector<std::string>{});
}

// A duel left midway, then raced again: the new race plays its opponents from the start and
// records afresh.
TEST_F(DuelPathTest, ADuelLeftMidwayAndRacedAgainPlaysAndRecordsAfresh) {
  GamePlay* game = RaceTheDuel();
  ASSERT_NE(game, nullptr);
  // True only when all three opponents have finished their word, so one late opponent is enough to
  // keep the waits below going.
  const auto opponentsRan = [] {
    for (std::size_t track = 1; track <= 3; ++track)
      if (TracksManager::Instance()->tracks[track]->blocksCovered != 3) return false;
    return true;
  };
  ASSERT_TRUE(RunUntil(opponentsRan, 5));
  // Held weakly so that the test does not keep the recorder alive itself; expired() later proves
  // that nothing else does either.
  const std::weak_ptr<Tessil::Tourney::Connector::ReplayRecorder> first = KorulSDKEvent::Instance()->replayRecorder;
  GamePlayController::Existing()->StopGameplay();  // as the pause screen's leave does
  gm->DeactivateGameplay();
  RunFor(1);
  EXPECT_TRUE(TimeReplayPlayer::Instance()->OppponentsList.empty());

  // Without this the wait below would be met at once by the first race's match.
  plays.clear();
  // The button is called directly, as the session and the duel list are still there from the first
  // race.
  HomeScreen()->OnDuelBtnClicked();
  ASSERT_TRUE(StepUntilAnswered([&] { return !plays.empty(); }, 10));
  ASSERT_TRUE(RunUntil([] { return TimeReplayPlayer::Instance()->OppponentsList.size() == 3; }, 20));
  Step();
  EXPECT_TRUE(first.expired());
  // Nothing has been typed in the second race yet, so any entry here would have been carried over
  // from the first.
  EXPECT_TRUE(KorulSDKEvent::Instance()->replayRecorder->replayData.intervalData.empty());
  // Checked one step after the replays arrive. Tracks that kept the first race's progress would
  // already count as finished, and the wait after this would prove nothing.
  EXPECT_FALSE(opponentsRan());
  EXPECT_TRUE(RunUntil(opponentsRan, 5));
}

// One row: seconds and reason go into the game, the remaining members are the exact texts and the
// flag expected in the request body.
struct Submission {
  const char* name;
  float seconds;
  GameFailedReason reason;
  const char* score, *display, *status;
  bool replayValid;
};

class DuelSubmission : public DuelPathTest, public testing::WithParamInterface<Submission> {};

TEST_P(DuelSubmission, SendsMillisecondsTheTimeInSecondsAndTheReason) {
  const Submission c = GetParam();
  GamePlay* game = RaceTheDuel();
  ASSERT_NE(game, nullptr);
  // Sets the outcome directly instead of playing, so that the submitted time is an exact number
  // and endings such as running out of time need no waiting.
  game->SetScore(c.seconds);
  game->ShowResult(c.reason);
  // last() needs no check for an empty log here, since a race that started has already sent its
  // requests.
  ASSERT_TRUE(StepUntilAnswered([&] { return service.server.last().target == "/v1/submitduelscore/match-9"; }));
  const auto body = ordered_json::parse(service.server.last().body);
  EXPECT_EQ(body["score"], c.score);
  EXPECT_EQ(body["displayscore"], c.display);
  EXPECT_EQ(body["metadata"], std::string(R"({"level_status":")") + c.status + "\"}");
  EXPECT_EQ(body["replay_valid"], c.replayValid);
}

// 2.5004 seconds gives "2500" as the score, without the fraction, while the display score keeps
// "2.5004". Only the race that ended with None counts its replay as valid.
INSTANTIATE_TEST_SUITE_P(Table, DuelSubmission,
                         testing::Values(Submission{"Completed", 2.5004f, GameFailedReason::None, "2500", "2.5004", "None", true},
                                         Submission{"TimeUp", 180, GameFailedReason::TimeUp, "180000", "180", "TimeUp", false},
                                         Submission{"NoLives", 90, GameFailedReason::NoLives, "90000", "90", "NoLives", false}),
                         [](const testing::TestParamInfo<Submission>& p) { return std::string(p.param.name); });

// The member firstReward is both the expected value and the switch for putting a reward into the
// reply: 0 leaves reward_info out altogether.
struct DuelVerdict {
  const char* name;
  const char* reply;  // the service's "game_result"
  GameFailedReason raceReason;
  bool opensScreen;
  std::int64_t firstReward;
};

class DuelReplyTest : public DuelPathTest, public testing::WithParamInterface<DuelVerdict> {};

// The service's verdict word, in any case, decides the message; a reply without one (or without
// rewards) shows no message and never fails.
TEST_P(DuelReplyTest, TheVerdictWordDecidesTheMessage) {
  const DuelVerdict c = GetParam();
  GamePlay* game = RaceTheDuel();
  ASSERT_NE(game, nullptr);
  // The reward in the text is fixed at 40, so a row can expect only 40 or 0. With 0 and a draw the
  // reply reads
  // {"leaderboard":[{"player_id":"p-3","rank":1,"score":900}],"game_result":{"result":"Draw"}}.
  const std::string reply = std::string(R"({"leaderboard":[{"player_id":"p-3","rank":1,"score":900)") +
                            (c.firstReward ? R"(,"reward_info":{"virtual":{"key":"coins","value":40}})" : "") +
                            R"(}],"game_result":)" + c.reply + "}";
  service.server.On("POST", "/v1/submitduelscore/match-9", Reply::Json(200, reply));
  game->SetScore(30);
  game->ShowResult(c.raceReason);
  // The result screen's object becomes active in every row of the table, with or without a usable
  // verdict. It is the rows in tempResultData that tell the two outcomes apart.
  ASSERT_TRUE(StepUntilAnswered([&] { return gm->_resultScreen->gameObject()->activeInHierarchy(); }, 10));
  Step(2);
  const std::vector<LeaderResult>& rows = gm->_resultScreen->tempResultData;
  if (!c.opensScreen) {
    EXPECT_TRUE(rows.empty());
    return;
  }
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0]._reward, c.firstReward);
}

// The first row joins a race that ended by TimeUp with a "WON" from the service, so the race's own
// reason cannot stand in for the verdict. The last two cover a missing and an unknown word, both
// with a reward present.
INSTANTIATE_TEST_SUITE_P(Table, DuelReplyTest,
                         testing::Values(DuelVerdict{"WonInCapitals", R"({"result":"WON"})", GameFailedReason::TimeUp, true, 40},
                                         DuelVerdict{"Lose", R"({"result":"lose"})", GameFailedReason::None, true, 40},
                                         DuelVerdict{"DrawWithoutRewards", R"({"result":"Draw"})", GameFailedReason::None, true, 0},
                                         DuelVerdict{"NoWord", R"({})", GameFailedReason::None, false, 40},
                                         DuelVerdict{"UnknownWord", R"({"result":"maybe"})", GameFailedReason::None, false, 40}),
                         [](const testing::TestParamInfo<DuelVerdict>& p) { return std::string(p.param.name); });

TEST_F(DuelPathTest, AFailedSubmissionEndsOnTheServerErrorPanelWithoutResults) {
  GamePlay* game = RaceTheDuel();
  ASSERT_NE(game, nullptr);
  // Registered after the race has started, so that everything up to the submission succeeds and
  // only this request fails.
  service.server.On("POST", "/v1/submitduelscore/match-9", Reply::Json(500, R"({"error":"down","errorcode":500})"));
  game->SetScore(30);
  game->ShowResult(GameFailedReason::None);
  ASSERT_TRUE(StepUntilAnswered([&] { return Dialogue() != nullptr; }));
  EXPECT_EQ(std::string(Dialogue()->button1Label->text), UIPanelController::kHomeButton);
  // Gives a delayed result screen time to appear under the panel before its absence is checked.
  RunFor(8);
  EXPECT_FALSE(gm->_resultScreen->gameObject()->activeInHierarchy());
  EXPECT_TRUE(gm->_resultScreen->tempResultData.empty());
  ASSERT_TRUE(Dialogue()->button1->Click());
  Step(2);
  EXPECT_EQ(Dialogue(), nullptr);
  RunFor(2);
  EXPECT_TRUE(Home()->activeSelf());
}

// Each row makes one endpoint answer 500 and leaves the others as SetUp registered them, so a row
// shows how the path ends at exactly that step.
struct FailingStep {
  const char* name;
  const char* method;
  const char* path;
  bool dialogue;  // ends on the SDK's dialogue (else on the home screen with a toast)
};

class DuelPathFailure : public DuelPathTest, public testing::WithParamInterface<FailingStep> {};

TEST_P(DuelPathFailure, EndsWithAWayHomeAndNoFee) {
  const FailingStep step = GetParam();
  // Comes before BootPlayer because the sign-in and the duel list are requested during the start;
  // set later, the failure would miss them.
  service.server.On(step.method, step.path, Reply::Json(500, R"({"error":"down","errorcode":500})"));
  BootPlayer();
  // The condition is never true, so this waits out the full 0.3 seconds and its result is ignored.
  // PressRace cannot be used, since it asserts a sign-in that one of the rows makes fail.
  StepUntilAnswered([] { return false; }, 0.3f);  // the sign-in answers, or fails
  HomeScreen()->OnDuelBtnClicked();
  if (step.dialogue) {
    ASSERT_TRUE(StepUntilAnswered([&] { return Dialogue() != nullptr; }));
    // The race button's wait is over: the overlay stays down under the dialogue.
    RunFor(2.5f);
    EXPECT_FALSE(LoadingShown());
    EXPECT_EQ(std::string(Dialogue()->button1Label->text), UIPanelController::kHomeButton);
    ASSERT_TRUE(Dialogue()->button1->Click());
    Step(2);
    EXPECT_EQ(Dialogue(), nullptr);
  } else {
    ASSERT_TRUE(StepUntilAnswered([&] { return Toast() == MatchMakingScreen::kOpponentNotFound; }, 10));
  }
  // Long enough for matchmaking to close again and for a late match or fee to show, so that the
  // checks below are about a settled state.
  RunFor(6);
  EXPECT_FALSE(LoadingShown());
  EXPECT_TRUE(Home()->activeSelf());
  EXPECT_EQ(gm->currentMatchmakingScreen(), nullptr);
  EXPECT_EQ(gm->currentGameplay(), nullptr);
  EXPECT_TRUE(plays.empty());
  EXPECT_EQ(CurrencyManager::Instance()->coins, 500);
}

// The toast belongs to the step where matchmaking is already looking for opponents; the two
// earlier steps fail before that and end on the dialogue.
INSTANTIATE_TEST_SUITE_P(Steps, DuelPathFailure,
                         testing::Values(FailingStep{"SignIn", "POST", "/v1/authenticate", true},
                                         FailingStep{"DuelList", "GET", "/v1/gettournamentdetails", true},
                                         FailingStep{"PlayDuel", "POST", "/v1/playduel/d1", false}),
                         [](const testing::TestParamInfo<FailingStep>& p) { return std::string(p.param.name); });

// The start's lists find no duel: the list is asked for once more, quietly; the race button's own
// list then brings none either and the dialogue says so.
TEST_F(DuelPathTest, AListWithoutDuelsIsAskedForOnceMoreThenTheDialogueSaysSo) {
  service.server.On("GET", "/v1/gettournamentdetails",
                    Reply::Json(200, R"({"tourneylist":[],"duellist":[],"privatelist":[]})"));
  BootPlayer();
  // One list more than usual is expected, and it must be counted into the start, or the last check
  // would find it among the button's requests.
  AwaitStart(1);
  StepUntilAnswered([] { return false; }, 0.3f);  // the start's lists answer
  EXPECT_EQ(Dialogue(), nullptr);
  // The usual two lists of a start plus the one repeat.
  EXPECT_EQ(Count(Paths(true), "GET /v1/gettournamentdetails"), 3);
  HomeScreen()->OnDuelBtnClicked();
  ASSERT_TRUE(StepUntilAnswered([&] { return Dialogue() != nullptr; }));
  EXPECT_EQ(std::string(Dialogue()->body->text), TourneyManager::kNoDuelMessage);
  // Leaves room for a further request to be sent, so the comparison below also shows that the
  // button's list is not repeated and no duel is played.
  Step(5);
  EXPECT_EQ(Paths(), (std::vector<std::string>{"GET /v1/gettournamentdetails"}));
}

// With the service down, the start's list fails without a word: nothing covers the home screen
// or lifts an overlay the player's own step has shown.
TEST_F(DuelPathTest, TheStartsListFailingShowsNothing) {
  service.server.On("GET", "/v1/gettournamentdetails", Reply::Json(500, R"({"error":"down","errorcode":500})"));
  service.server.On("GET", "/v1/leaderboards/unclaimedreward", Reply::Json(200, R"({"unclaimed_records":[]})"));
  BootPlayer();
  // Raised by the test before the start's answers arrive. If the failing list lowered the overlay
  // as part of its error handling, the later check would find it gone.
  gm->UpdateLoadingDialogue(true);
  AwaitStart();
  StepUntilAnswered([] { return false; }, 0.3f);  // every answer is in
  EXPECT_EQ(Dialogue(), nullptr);
  EXPECT_TRUE(LoadingShown());
  EXPECT_TRUE(Home()->activeSelf());
}

TEST_F(DuelPathTest, OpponentsWithoutReplaysTakeTheErrorPath) {
  // Takes the place of the five opponents from SetUp. Both have empty intervals, so the selection
  // leaves nobody although the service answered with 200.
  PlayDuelWith({Opponent("p-2", "", false), Opponent("p-3", "", false)});
  BootPlayer();
  PressRace();
  ASSERT_TRUE(StepUntilAnswered([&] { return Toast() == MatchMakingScreen::kOpponentNotFound; }, 10));
  RunFor(6);
  EXPECT_TRUE(plays.empty());
  EXPECT_EQ(CurrencyManager::Instance()->coins, 500);
}

// ---------------------------------------------------------------- the bridge on its own

TEST_F(DuelPathTest, ADuelWithoutOpponentsForgetsThePreviousMatchAndGainsAGameId) {
  BootPlayer();
  TourneyManager* bridge = TourneyManager::Instance();
  bridge->InitReplay();  // a first run with no match reaches nothing
  EXPECT_TRUE(TimeReplayPlayer::Instance()->OppponentsList.empty());
  // The first match gets an opponent with an entry in its replay, so the bridge has something to
  // remember, and the second match something to forget.
  auto replay = std::make_shared<Tessil::Tourney::Data::APIReplayData>();
  replay->_intervalData.push_back({"100", "x"});
  KorulSDKEvent* hub = KorulSDKEvent::Instance();
  // Fired straight at the hub, which skips the home screen, matchmaking and the service.
  hub->FireOnPlayClick(Tessil::Tourney::UI::Panels::DuelPanel,
                       Match("d1", "m-1", {{"gameID", "abc"}}, 2, {}, "", "Ann", "",
                             {Tessil::OpponentData("p-2", "", "Bo", replay, "")}, kLevel));
  EXPECT_EQ(bridge->gameID, 0);  // not a number
  ASSERT_TRUE(bridge->tempMatchData);
  // Neither a gameID nor opponents: the remembered match must go, and an id is made up from
  // kGameIdMin up to but not including kGameIdEnd. It is also written into the match's metadata as
  // decimal text.
  hub->FireOnPlayClick(Tessil::Tourney::UI::Panels::DuelPanel, Match("d1", "m-2", {}, 2, {}, "", "Ann", "", {}, kLevel));
  EXPECT_FALSE(bridge->tempMatchData);
  EXPECT_GE(bridge->gameID, TourneyManager::kGameIdMin);
  EXPECT_LT(bridge->gameID, TourneyManager::kGameIdEnd);
  EXPECT_EQ(bridge->matchMetadata.at("gameID"), std::to_string(bridge->gameID));
  bridge->InitReplay();
  EXPECT_TRUE(TimeReplayPlayer::Instance()->OppponentsList.empty());

  // A tournament play is noted but starts no race.
  const int loads = static_cast<int>(plays.size());
  hub->FireOnPlayClick(Tessil::Tourney::UI::Panels::TourneyPanel, Match("t1", "", {}, 1, {}, "", "Ann", "", {}, ""));
  EXPECT_EQ(bridge->matchType, Tessil::EMatchType::EMatchTypeTourney);
  EXPECT_EQ(bridge->TourneyID, "t1");
  EXPECT_EQ(static_cast<int>(plays.size()), loads + 1);
  hub->FireOnBackToLobby();
  EXPECT_FALSE(bridge->inTourney);
  EXPECT_EQ(bridge->TourneyID, "");
}

TEST_F(DuelPathTest, TheBridgeLeavesTheHubsWhenDisabledOrDestroyed) {
  BootPlayer();
  KorulSDKEvent* hub = KorulSDKEvent::Instance();
  auto* boards = TSL::Leaderboard::Controller::TSLLeaderboardCommunicator::Instance();
  auto* boardsHub = Tessil::Leaderboard::APICommunicator::TSLLeaderboardSDKEvent::Instance();
  TourneyManager* bridge = TourneyManager::Instance();  // made with the home screen, started in Boot
  // Includes the fixture's own listener from BootPlayer, so after the bridge is destroyed the
  // count falls by one and not to zero.
  const std::size_t before = hub->OnPlay.count();
  const std::size_t home = 1;  // the home screen hears its board postings' failures
  EXPECT_EQ(hub->OnServerError.count(), 1u);
  EXPECT_EQ(boards->OnLeaderBoardInit.count(), 1u);
  EXPECT_EQ(boardsHub->OnServerError.count(), home + 1);
  // The leaderboard listeners only while enabled, once each however often.
  bridge->SetEnabled(false);
  EXPECT_EQ(boards->OnLeaderBoardInit.count(), 0u);
  EXPECT_EQ(boardsHub->OnServerError.count(), home);
  // Switching on, off and on again would leave two listeners if enabling added one each time and
  // disabling did not take it away.
  bridge->SetEnabled(true);
  bridge->SetEnabled(false);
  bridge->SetEnabled(true);
  EXPECT_EQ(boards->OnLeaderBoardInit.count(), 1u);
  EXPECT_EQ(boardsHub->OnServerError.count(), home + 1);
  engine::Destroy(bridge->gameObject());
  // Destroy takes effect with the next step, so the counts are read only after it.
  Step();
  EXPECT_EQ(hub->OnPlay.count(), before - 1);
  EXPECT_EQ(hub->OnServerError.count(), 0u);
  EXPECT_EQ(boards->OnLeaderBoardInit.count(), 0u);
  EXPECT_EQ(boardsHub->OnServerError.count(), home);
}

TEST_F(DuelPathTest, AFirstStartSignsInUnderAStoredRandomName) {
  Boot("");
  // The stored name is emptied before the bridge is asked for, so that it has to make one up
  // instead of reusing what is there.
  EncryptedPrefs::SetString(TourneyManager::kUsernameKey, "");
  TourneyManager::Instance();
  ASSERT_TRUE(StepUntilAnswered([&] { return !service.server.requests().empty(); }));
  const std::string name = EncryptedPrefs::GetString(TourneyManager::kUsernameKey, "");
  // A space shows that the name has more than one part; the name itself is random and cannot be
  // compared with a fixed text.
  EXPECT_NE(name.find(' '), std::string::npos);
  // The very first request must already carry the name that was stored, so that later starts can
  // sign in under the same one.
  EXPECT_NE(service.server.requests().front().body.find(name), std::string::npos);
}

}  // namespace

