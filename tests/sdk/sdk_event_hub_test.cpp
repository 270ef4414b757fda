/*
 * Calls the SDK's event hub inside a test world and checks what each call leaves behind: recorded
 * entries, listener calls, log lines and the state of the singletons the hub feeds. Replays enter
 * as JSON text read into records, travel inside a Match as opponents' data, and come out either
 * through the play listener or in the replay player. The order of calls matters within a test,
 * because the hub keeps its recorder, its test replays and its tournament state from one call to
 * the next. Tests that look for log lines hold a console capture from their start.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/console.h"
#include "engine/json/json.h"
#include "engine/platform/device.h"
#include "race/replay/duel_replay_system.h"
#include "sdk/tourney/connector/communication_controller.h"
#include "sdk/tourney/connector/korul_sdk_event.h"
#include "sdk/tourney/connector/time_replay_player.h"
#include "sdk/tourney/platform/tessil_controller.h"
#include "sdk/tourney/platform/tessil_sdk_params.h"
#include "sdk/tourney/tournament/record_reader.h"
#include "sdk/tourney/ui/ui_panel_controller.h"
#include "shell/core/debug_log.h"
#include "shell/tourney/tourney_events.h"
#include "tests/support/world_fixture.h"

using namespace Tessil::Tourney;
using Connector::KorulSDKEvent;
using Tessil::Match;
using Tessil::OpponentData;

namespace {

// Holds the hub for the tests and builds the matches and one-entry replays they pass to it.
class HubTest : public testsupport::WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    ConnectTourneyEvents(engine::NewGameObject("Game"));  // the opponents' playback is the game's
    hub = KorulSDKEvent::Instance();
  }
  void TearDown() override {
    // The log level is static and outlives the world, so a test that raised it to All must not
    // leave it raised for the next one.
    DebugLog::LogLevel = LogLevel::None;
    WorldTest::TearDown();
  }
  // The stamp is pasted into the JSON between quotes, so it has to be plain text that needs no
  // escaping. Replay("100") gives a replay whose single entry has the stamp 100, which lets a test
  // recognise a replay by its first stamp.
  static std::shared_ptr<Data::IAPIReplayData> Replay(const std::string& first) {
    return std::make_shared<Data::APIReplayData>(Data::ReadRecord<Data::APIReplayData>(
        R"({"game_data":{"time_type":"true"},"interval_data":[{"i":")" + first + R"(","d":"x"}]})"));
  }
  static Match MatchWith(std::vector<OpponentData> opponents) {
    return Match("t-9", "m-9", {}, 2, {}, "", "Ann", "", std::move(opponents), "{}");
  }
  KorulSDKEvent* hub = nullptr;
};

TEST_F(HubTest, RecordingStampsEntriesByTheScaledClockAndKeepsTheReplay) {
  engine::ConsoleCapture log;
  DebugLog::LogLevel = LogLevel::All;
  EXPECT_FALSE(hub->AddNewData("early", 0, std::nullopt));
  EXPECT_FALSE(hub->StopRecording(std::nullopt, std::nullopt));
  EXPECT_EQ(hub->GetCurrentReplay(), nullptr);
  EXPECT_TRUE(log.Contains("Replay Recorder is not initialized. Please call 'StartRecording' function "));
  EXPECT_TRUE(log.Contains("Replay Recorder was not initialized. No replay data has been recorded"));

  hub->StartRecording({{"level", "4"}, {"time_type", "true"}});
  EXPECT_TRUE(hub->AddNewData("first", 0, std::nullopt));  // clock 0: 16
  RunFor(0.5f);
  EXPECT_TRUE(hub->AddNewData("delayed", 2.0f, std::nullopt));  // before the start: 16
  EXPECT_TRUE(hub->AddNewData("keyed", 0, std::string("777")));
  engine::Time::SetTimeScale(0);
  RunFor(1.f);  // paused: the clock stands still
  EXPECT_TRUE(hub->AddNewData("paused", 0, std::nullopt));
  engine::Time::SetTimeScale(1);
  EXPECT_TRUE(hub->StopRecording(std::nullopt, std::nullopt));
  EXPECT_TRUE(hub->AddNewData("late", 0, std::nullopt));  // accepted by the hub, dropped by the stopped recorder

  auto replay = hub->GetCurrentReplay();
  ASSERT_TRUE(replay);
  std::vector<std::string> stamps;
  for (const auto& e : replay->intervalData) stamps.push_back(e.i + "=" + e.d.value_or("-"));
  // The five are the four entries added while recording and the closing one that StopRecording
  // adds; the late entry must not appear.
  ASSERT_EQ(stamps.size(), 5u);
  EXPECT_EQ(stamps[0], "16=first");
  EXPECT_EQ(stamps[1], "16=delayed");
  EXPECT_EQ(stamps[2], "777=keyed");
  // With the clock near 500 ms a stamp has three digits, so three characters hold all of it.
  EXPECT_EQ(stamps[3].substr(0, 3), stamps[4].substr(0, 3));  // the pause added nothing
  EXPECT_EQ(stamps[4].back(), '-');                            // the closing entry has no data
  // Both last entries were added after the pause, so comparing them with each other cannot show a
  // clock that kept running. This range can: such a clock would give about 1500 instead of about
  // 500.
  const int closing = std::stoi(stamps[4]);
  EXPECT_GE(closing, 480);
  EXPECT_LE(closing, 520);
  // An entry without data leaves the member out of the JSON instead of writing a null.
  EXPECT_EQ(engine::json::Write(*replay).find("\"d\":null"), std::string::npos);
}

// The same match is played four times: without test mode, from another panel, from the duel panel
// with test replays, and after the listener's owner is gone. The list of first stamps shows which
// replays reached the listener each time.
TEST_F(HubTest, PlayFromTheDuelPanelInTestModeRacesTheTestReplays) {
  std::vector<std::string> firstStamps;
  auto* owner = engine::NewGameObject("Bridge");
  hub->OnPlay.Add(owner, [&](const Match& m) {
    // The first entry is read without a check, so each replay in this test needs at least one
    // entry. An opponent without a replay is noted as a dash, which keeps the positions in line
    // with the opponents.
    for (const auto& o : m.OpponentsDetail) firstStamps.push_back(o.replayData ? o.replayData->IntervalData()[0].interval : "-");
  });
  const Match match = MatchWith({OpponentData("a", "", "A", Replay("100"), ""), OpponentData("b", "", "B", Replay("200"), ""),
                                 OpponentData("c", "", "C", nullptr, "")});
  hub->FireOnPlayClick(UI::Panels::DuelPanel, match);
  EXPECT_EQ(firstStamps, (std::vector<std::string>{"100", "200", "-"}));
  EXPECT_TRUE(hub->isTourney);
  EXPECT_EQ(hub->tourneyID, "t-9");

  hub->EnableDuelReplayTestMode({R"({"interval_data":[{"i":"1","d":"t"}]})", R"({"interval_data":[{"i":"2","d":"t"}]})"},
                                true);
  ASSERT_EQ(hub->replayTestData.size(), 2u);
  firstStamps.clear();
  hub->FireOnPlayClick(UI::Panels::TourneyPanel, match);  // not from the duel panel: unchanged
  EXPECT_EQ(firstStamps, (std::vector<std::string>{"100", "200", "-"}));
  firstStamps.clear();
  hub->FireOnPlayClick(UI::Panels::DuelPanel, match);  // fewer test replays than opponents: the rest keep theirs
  EXPECT_EQ(firstStamps, (std::vector<std::string>{"1", "2", "-"}));

  hub->FireOnBackToLobby();
  // Playing set this flag, and going back to the lobby clears it.
  EXPECT_FALSE(hub->isTourney);
  engine::Destroy(owner);
  Step();
  // Cleared once more, so that an empty list after the click proves the listener did not run.
  firstStamps.clear();
  hub->FireOnPlayClick(UI::Panels::DuelPanel, match);
  EXPECT_TRUE(firstStamps.empty());  // a destroyed owner is not called
}

TEST_F(HubTest, AnUnreadableTestReplayKeepsThoseReadBeforeIt) {
  // Reading stops at the first text that fails. The third text is valid JSON but is not added
  // either, so one replay remains, and test mode stays switched on in spite of the failure.
  hub->EnableDuelReplayTestMode({R"({"interval_data":[]})", "not json", R"({})"}, false);
  EXPECT_TRUE(hub->replayTestMode);
  EXPECT_EQ(hub->replayTestData.size(), 1u);
}

// 5000000000 does not fit in 32 bits: less 4294967296 (2 to the 32nd) it leaves 705032704. A small
// negative amount such as -3 comes through unchanged.
TEST_F(HubTest, MoneyAmountsAreCutToTheirLow32Bits) {
  std::vector<int> amounts;
  hub->UserMoneyUpdate.Add(engine::NewGameObject("Listener"), [&](int amount, const std::string&, bool) { amounts.push_back(amount); });
  hub->FireOnUpdateUserMoney(5000000000LL, "gems", true);
  hub->FireOnUpdateUserMoney(-3, "gems", false);
  EXPECT_EQ(amounts, (std::vector<int>{705032704, -3}));
}

TEST_F(HubTest, OpponentPlaybackStartsOnlyWhenTheFirstOpponentHasAReplay) {
  auto* duel = DuelReplaySystem::Instance();
  hub->InitializeTimeDuelReplay(MatchWith({}), true, true, 10);
  // Only the first opponent decides: the second one's replay does not start the playback. The
  // check for an empty list has to come before the next call, which fills the same player.
  hub->InitializeTimeDuelReplay(MatchWith({OpponentData("a", "", "A", nullptr, ""), OpponentData("b", "", "B", Replay("5"), "")}),
                                true, true, 10);
  EXPECT_TRUE(Connector::TimeReplayPlayer::Instance()->OpponentsReplay.empty());
  hub->InitializeTimeDuelReplay(MatchWith({OpponentData("b", "", "B", Replay("5"), "")}), false, true, 10);
  EXPECT_EQ(Connector::TimeReplayPlayer::Instance()->OppponentsList.size(), 1u);
  EXPECT_TRUE(duel->gradualScoreIncrease);
  ASSERT_EQ(Connector::TimeReplayPlayer::Instance()->OpponentsReplay.size(), 1u);
  EXPECT_EQ(Connector::TimeReplayPlayer::Instance()->OpponentsReplay[0].first, "b");
}

// The first start finds no game id, logs that and creates no client. The second follows the set-up
// and succeeds, even though the device reports no network.
TEST_F(HubTest, StartUpNeedsTheGameIdAndSetsUpTheControllerAndThePanelParent) {
  engine::ConsoleCapture log;
  hub->InitializeKorulSdk("Ann", "", false);
  EXPECT_TRUE(log.Contains("You have not set either GameID or AppSecret code."));
  EXPECT_FALSE(Connector::CommunicationController::Instance()->_client);

  auto* params = engine::NewGameObject("TessilSDKParams")->AddComponent<Tessil::Common::Utility::TessilSDKParams>();
  params->gameID = "game-1";
  params->AppSecret = "app-SECRET";
  Tessil::Common::TessilController::Instance()->SetupSDKVariable(params->gameID, params->AppSecret, "ad");
  DebugLog::LogLevel = LogLevel::All;
  engine::ExtensionOf<engine::DeviceInfo>(*world).SetInternetReachability(engine::NetworkReachability::NotReachable);
  hub->InitializeKorulSdk("Ann", "", false);
  EXPECT_TRUE(Connector::CommunicationController::Instance()->_client);
  // The panels' parent becomes the object that carries the SDK parameters, without a call to
  // SetParentPanel.
  EXPECT_EQ(UI::UIPanelController::Instance()->ParentPanel.get(), params->gameObject());
  EXPECT_TRUE(log.Contains("Korul SDK Version 2.2.5 is intialized successfully."));
}

// Only missing set-up makes the guard return false. A missing session is logged, but the guard
// still returns true, so a caller cannot learn from the result that no session was started.
TEST_F(HubTest, TheRequiredDetailGuardTellsSetUpFromSession) {
  engine::ConsoleCapture log;
  DebugLog::LogLevel = LogLevel::All;
  EXPECT_FALSE(hub->CheckRequiredDetail("JoinDuel"));
  EXPECT_TRUE(log.Contains("You are trying to call JoinDuel without being Set up SDK Variables "));
  Tessil::Common::TessilController::Instance()->SetupSDKVariable("game-1", "app-SECRET", "ad");
  EXPECT_TRUE(hub->CheckRequiredDetail("JoinDuel"));
  EXPECT_TRUE(log.Contains("You are trying to call JoinDuel without Starting the session "));
}

TEST_F(HubTest, ThePanelControllerReadsItsMessagesAndThemePaths) {
  auto* panels = UI::UIPanelController::Instance();
  EXPECT_FALSE(panels->EditableMessageData.at("InviteMessageAndroid").empty());
  // No parameters object exists yet, and the path falls back to the Theme folder.
  EXPECT_EQ(panels->ThemePath("Panels/Dialog"), "Theme/Panels/Dialog");
  auto* params = engine::NewGameObject("TessilSDKParams")->AddComponent<Tessil::Common::Utility::TessilSDKParams>();
  params->ActiveTheme = Tessil::Common::Utility::ThemeType::CustomTheme;
  // The theme is looked up on each call, so the change made just above already counts. An empty
  // name gives the bare prefix.
  EXPECT_EQ(panels->ThemePath(""), "TessilKorulUI/");
  // No parent has been set at this point, so showing a panel picks the parameters object. A parent
  // set by hand, as below, is not replaced.
  panels->ShowPanel(UI::Panels::LeaderBoardPanel, UI::Panels::None);
  EXPECT_EQ(panels->ParentPanel.get(), params->gameObject());
  auto* other = engine::NewGameObject("Other");
  panels->SetParentPanel(other);
  panels->ShowPanel(UI::Panels::TourneyPanel, UI::Panels::None);
  EXPECT_EQ(panels->ParentPanel.get(), other);  // kept
  EXPECT_EQ(panels->dialogue(), nullptr);       // nothing is shown for other panels
}

}  // namespace
