// Opponents' replays played back by time stamp: their frames move the runners on the tracks.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/app.h"
#include "engine/ui/graphic.h"
#include "race/replay/duel_replay_system.h"
#include "race/replay/game_replay_system.h"
#include "race/world/track.h"
#include "race/world/tracks_manager.h"
#include "sdk/tourney/connector/duel_widget.h"
#include "sdk/tourney/connector/korul_sdk_event.h"
#include "sdk/tourney/connector/single_replay_player.h"
#include "sdk/tourney/connector/time_replay_player.h"
#include "shell/tourney/tourney_events.h"
#include "tests/support/world_fixture.h"

using Tessil::Match;
using Tessil::OpponentData;
using Tessil::Tourney::Connector::KorulSDKEvent;
using Tessil::Tourney::Connector::TimeReplayPlayer;
using Tessil::Tourney::Data::APIReplayData;

namespace {

// The default "true" makes the stamps milliseconds, and "false" makes them seconds: "2000" with
// the default and "2" with "false" are both due at 2 s. The entries keep the order given, and an
// empty list still gives a replay object, which is a different case from a null replay.
std::shared_ptr<APIReplayData> Replay(std::vector<std::pair<std::string, std::string>> entries,
                                      const char* timeType = "true") {
  auto replay = std::make_shared<APIReplayData>();
  replay->_gameData = {{"level", "3"}, {"time_type", timeType}};
  for (auto& [stamp, data] : entries) replay->_intervalData.push_back({stamp, data});
  return replay;
}

// Frame(1, "dog", 3) gives {"sa":1,"correctWord":"dog","wordLength":3}. The word is pasted in
// unescaped, so a quote or a backslash in it would no longer give valid JSON.
std::string Frame(int solved, const std::string& word, int length) {
  return R"({"sa":)" + std::to_string(solved) + R"(,"correctWord":")" + word + R"(","wordLength":)" +
         std::to_string(length) + "}";
}

// Order matters to the callers: the opponent at index n is looked up at index n of the playback's
// list, but on track n + 1.
Match Duel(std::vector<OpponentData> opponents) {
  return Match("t-1", "lb-1", {}, 2, {}, "", "Ann", "", std::move(opponents), "");
}

class ReplayPlayback : public testsupport::WorldTest {
 protected:
  // The subscribers have to stand before a test plays anything: the tourney events carry the start
  // of the playback to the Game object, and the replay system listens only after one step. Track
  // indexes up to 3 are read below, which the four tracks cover.
  void SetUp() override {
    WorldTest::SetUp();
    app::RegisterContent(*world);
    ConnectTourneyEvents(engine::NewGameObject("Game"));  // the game starts the opponents' playback
    TracksManager::Instance()->InitializeTracks(4, 40);
    GameReplaySystem::Instance();
    Step();  // the replay system subscribes as it starts
  }
  // The tracks learn their opponents before the playback is started, so that a frame finds its
  // runner already in place.
  void Play(const Match& match) {
    TracksManager::Instance()->InitReplaytrack(match.OpponentsDetail);
    KorulSDKEvent::Instance()->InitializeTimeDuelReplay(match, false, false, 0);
  }
  // The pointer is borrowed from the manager, and i has to be below the number of tracks set up.
  Track* TrackAt(int i) { return TracksManager::Instance()->tracks[static_cast<std::size_t>(i)].get(); }
  TimeReplayPlayer* Playback() { return TimeReplayPlayer::Instance(); }
};

TEST_F(ReplayPlayback, FramesMoveTheirOpponentsRunnerAtTheirTimeAndTheStopEndsItsTrack) {
  // Of the first opponent's five entries only the one at 2 s moves the runner: " cat " counts as 3
  // blocks although its length field says 5. The three that follow lack a usable length, shape or
  // word and must leave the count at 3 without stopping the playback, so that the empty entry at 5
  // s still ends the track.
  Play(Duel({OpponentData("p-1", "", "Bo", Replay({{"2000", Frame(1, " cat ", 5)},  // trimmed: 3 blocks
                                                   {"3000", Frame(2, "zero", 0)},  // no length
                                                   {"3500", "not a frame"},
                                                   {"4000", R"({"sa":3,"wordLength":4})"},  // no word
                                                   {"5000", ""}}),                          // the closing entry
                           ""),
             OpponentData("p-2", "", "Cy", Replay({{"3", Frame(1, "dog", 3)}, {"4", ""}}, "false"), ""),
             OpponentData("p-3", "", "Di", Replay({}), "")}));
  // An opponent with nothing to play keeps an empty slot, so the list's indexes still match the
  // opponents.
  ASSERT_EQ(Playback()->OppponentsList.size(), 3u);
  EXPECT_TRUE(Playback()->OppponentsList[0]);
  EXPECT_TRUE(Playback()->OppponentsList[1]);
  EXPECT_FALSE(Playback()->OppponentsList[2]);  // no entries: not played

  EXPECT_NEAR(SecondsUntil([&] { return TrackAt(1)->blocksCovered > 0; }), 2, 0.05f);
  EXPECT_EQ(TrackAt(1)->blocksCovered, 3);
  // The wait goes on from the 2 s already run, so one more second reaches the stamp "3". Read as
  // milliseconds it would have fired almost at once.
  EXPECT_NEAR(SecondsUntil([&] { return TrackAt(2)->blocksCovered > 0; }), 1, 0.05f);  // seconds, not ms
  engine::Time::SetTimeScale(0);  // paused: the replay clocks stand still
  // These three seconds would take a running clock from 3 s to 6 s, past the closing entry at 5 s,
  // so an unfinished track shows that the clock stood still.
  RunFor(3);
  EXPECT_FALSE(TrackAt(1)->IsGameEnded());
  engine::Time::SetTimeScale(1);
  EXPECT_NEAR(SecondsUntil([&] { return TrackAt(1)->IsGameEnded(); }), 2, 0.05f);  // closing entry at 5 s
  EXPECT_EQ(TrackAt(1)->blocksCovered, 3);
  EXPECT_TRUE(TrackAt(2)->IsGameEnded());
  EXPECT_FALSE(TrackAt(3)->IsGameEnded());  // never played, never ended
  EXPECT_EQ(TrackAt(3)->blocksCovered, 0);

  // The race's tear-down removes every replay player; a second one does nothing.
  const engine::Ref<SingleReplayPlayer> first = Playback()->OppponentsList[0];
  // The reference taken above does not keep the player alive: it turns false once the player is
  // destroyed, which shows after the next step.
  DuelReplaySystem::Instance()->StopReplayPlaying();
  DuelReplaySystem::Instance()->StopReplayPlaying();
  Step();
  EXPECT_FALSE(first);
  EXPECT_TRUE(Playback()->OppponentsList.empty());
}

// Two entries share the stamp 2000, so both are due at once. The second must still come exactly
// one frame later, and neither may carry the last flag, which belongs to the entry at 5 s.
TEST_F(ReplayPlayback, EntriesComeOutOneAFrameAndOnlyTheLastIsTheLastMove) {
  std::vector<std::pair<std::uint64_t, bool>> fired;
  Playback()->ExecuteDataString.Add([&](const std::string&, const std::string&, bool last) {
    fired.emplace_back(engine::Time::frameCount(), last);
  });
  Play(Duel({OpponentData("p-1", "", "Bo", Replay({{"2000", "a"}, {"2000", "b"}, {"5000", "c"}}), "")}));
  RunFor(2.1f);
  ASSERT_EQ(fired.size(), 2u);
  EXPECT_EQ(fired[1].first, fired[0].first + 1);
  EXPECT_FALSE(fired[0].second || fired[1].second);
  // The run stands at 2.1 s, so the entry at 5 s is 2.9 s away.
  EXPECT_NEAR(SecondsUntil([&] { return fired.size() == 3; }), 2.9f, 0.05f);
  EXPECT_TRUE(fired[2].second);
  // A bot match carries no replays: nothing is played.
  Playback()->OpponentsReplay.clear();
  // The list was emptied first because the match above had filled it; what is checked next can
  // therefore come from this call alone.
  KorulSDKEvent::Instance()->InitializeTimeDuelReplay(Duel({OpponentData("0", "", "Bot", nullptr, "")}), false, false, 0);
  EXPECT_TRUE(Playback()->OpponentsReplay.empty());
  // A later opponent without a replay, or with an id taken before, is left out.
  Playback()->SetOpponentReplayData({OpponentData("p-1", "", "Bo", Replay({{"10", "a"}}), ""),
                                     OpponentData("p-2", "", "Cy", nullptr, ""),
                                     OpponentData("p-1", "", "Di", Replay({{"20", "b"}}), "")});
  // One of three is left: the null replay drops out, and the stamp "10" rather than "20" shows
  // that the first holder of an id wins.
  ASSERT_EQ(Playback()->OpponentsReplay.size(), 1u);
  EXPECT_EQ(Playback()->OpponentsReplay[0].second.intervalData[0].i, "10");
  EXPECT_EQ(Playback()->OppponentsList.size(), 1u);
}

// Exponents are refused, so "1e3" gives no value rather than 1000, and neither does empty or
// non-numeric text. The results can be compared exactly because 1.5, 2 and 2000 have exact binary
// forms.
TEST_F(ReplayPlayback, AStampReadsWithACommaOrSlashAsItsPointAndWithoutTheLocale) {
  const struct {
    const char* stamp;
    bool ms;
    std::optional<double> seconds;
  } cases[] = {{"2000", true, 2}, {"2000", false, 2000}, {"1,5", false, 1.5}, {"1/5", false, 1.5},
               {"1.5", false, 1.5}, {"abc", true, std::nullopt}, {"", true, std::nullopt}, {"1e3", true, std::nullopt}};
  for (const auto& c : cases) EXPECT_EQ(SingleReplayPlayer::StampSeconds(c.stamp, c.ms), c.seconds) << c.stamp;
}

TEST_F(ReplayPlayback, DestroyedReplaySystemsNoLongerListen) {
  DuelReplaySystem::Instance();
  Step();
  // One listener belongs to the game's replay system from SetUp, the other to the duel's, which
  // needed the step above to subscribe.
  EXPECT_EQ(Playback()->ExecuteDataString.count(), 2u);
  EXPECT_EQ(Playback()->OnReplayStopped.count(), 2u);
  // The two go by different ways, one by destroying its object and one through its own call, and
  // both must take their listeners with them by the next step.
  engine::Destroy(GameReplaySystem::Instance()->gameObject());
  DuelReplaySystem::Instance()->DestroyDuelReplayWidget();
  Step();
  EXPECT_EQ(Playback()->ExecuteDataString.count(), 0u);
  EXPECT_EQ(Playback()->OnReplayStopped.count(), 0u);
}

// With a duel widget and the gradual mode, the first opponent's scores count up on the widget.
TEST_F(ReplayPlayback, AScoreReplayCountsUpOnTheWidgetAndEndsWithGameOver) {
  engine::GameObject* panel = engine::NewGameObject("DuelWidget");
  DuelWidget* widget = panel->AddComponent<DuelWidget>();
  widget->opponentScoreText = engine::NewGameObject("Score", panel->transform())->AddComponent<engine::ui::Text>();
  widget->gameOverText = engine::NewGameObject("GameOver", panel->transform());
  widget->gameOverText->SetActive(false);
  DuelReplaySystem* duel = DuelReplaySystem::Instance();
  duel->duelWidget = widget;
  const Match match = Duel({OpponentData("p-1", "", "Bo", Replay({{"1000", "10"}, {"3000", "25"}, {"6000", ""}}), "")});
  // This test does not go through Play(), so the replay data is put in place by hand before the
  // duel system is told to play it.
  Playback()->SetOpponentReplayData(match.OpponentsDetail);
  duel->PlayOpponentReplay(match, true, true, 0);
  // Each stamp is the moment its score is reached, not the moment counting starts. Half a second
  // into the climb from 0 to 10 at 1 s, the widget shows about 5.
  RunFor(0.5f);
  EXPECT_NEAR(widget->opponentScore, 5, 1);
  RunFor(0.55f);
  EXPECT_EQ(widget->opponentScore, 10);
  // At 2.05 s the count is a little over halfway from 1 s to 3 s: 10 + 15 * 1.05 / 2 is about
  // 17.9, which the tolerance of 1 allows for.
  RunFor(1);
  EXPECT_NEAR(widget->opponentScore, 17, 1);  // halfway from 10 to 25
  EXPECT_FALSE(widget->gameOverText->activeSelf());
  // At 3.1 s the last real score has been reached, and game over shows at once instead of waiting
  // for the closing stamp at 6 s.
  RunFor(1.05f);
  EXPECT_EQ(widget->opponentScoreText->text, "25");
  EXPECT_TRUE(widget->gameOverText->activeSelf());  // the closing entry is never shown
  EXPECT_TRUE(Playback()->OppponentsList.empty() || !Playback()->OppponentsList[0]);  // no runner playback
}

}  // namespace
