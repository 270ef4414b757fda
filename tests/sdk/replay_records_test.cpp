// Replays: the recorder's time stamps, the entries' normalisation, received replays and the JSON
// that goes to the service and comes back.
#include <gtest/gtest.h>

#include <clocale>
#include <memory>
#include <string>
#include <vector>

#include "engine/json/json.h"
#include "sdk/tourney/connector/korul_sdk_event.h"
#include "sdk/tourney/connector/replay_data.h"
#include "sdk/tourney/connector/replay_recorder.h"
#include "sdk/tourney/tournament/tournament_records.h"
#include "tests/support/world_fixture.h"

using namespace Tessil::Tourney;
using Connector::IntervalData;
using Connector::KorulSDKEvent;
using Connector::ReplayData;

namespace {

std::vector<std::string> Stamps(const ReplayData& replay) {
  std::vector<std::string> out;
  for (const IntervalData& e : replay.intervalData) out.push_back(e.i);
  return out;
}

class ReplayRecords : public testsupport::WorldTest {
 protected:
  KorulSDKEvent* Hub() { return KorulSDKEvent::Instance(); }
};

TEST_F(ReplayRecords, TheRecorderStampsEntriesWithItsClockAndStopsWithAClosingEntry) {
  KorulSDKEvent* hub = Hub();
  EXPECT_FALSE(hub->AddNewData("early", 0, std::nullopt));  // no recorder yet
  EXPECT_FALSE(hub->StopRecording(std::nullopt, std::nullopt));
  EXPECT_EQ(hub->GetCurrentReplay(), nullptr);

  hub->StartRecording({{"level", "3"}, {"time_type", "true"}});
  EXPECT_TRUE(hub->AddNewData("first frame", 0, std::nullopt));  // clock 0
  RunFor(1);
  EXPECT_TRUE(hub->AddNewData("delayed past the start", 5, std::nullopt));
  EXPECT_TRUE(hub->AddNewData("keyed", 0, std::string("777")));
  engine::Time::SetTimeScale(0);
  RunFor(2);
  EXPECT_TRUE(hub->AddNewData("paused 1", 0, std::nullopt));
  EXPECT_TRUE(hub->AddNewData("paused 2", 0, std::nullopt));
  engine::Time::SetTimeScale(1);
  hub->replayRecorder->recordingTimer = 2.4567f;
  EXPECT_TRUE(hub->AddNewData("at 2.4567 s", 0, std::nullopt));
  EXPECT_TRUE(hub->StopRecording(std::nullopt, std::string("ignored key")));
  EXPECT_TRUE(hub->AddNewData("after the stop", 0, std::nullopt));  // accepted and dropped

  const std::shared_ptr<ReplayData> replay = hub->GetCurrentReplay();
  ASSERT_NE(replay, nullptr);
  const std::vector<std::string> stamps = Stamps(*replay);
  ASSERT_EQ(stamps.size(), 7u);
  EXPECT_EQ(stamps[0], "16");
  EXPECT_EQ(stamps[1], "16");
  EXPECT_EQ(stamps[2], "777");
  EXPECT_EQ(stamps[3], stamps[4]);  // the pause did not count
  EXPECT_NEAR(std::stoi(stamps[3]), 1000, 20);
  EXPECT_EQ(stamps[5], "2456");
  EXPECT_EQ(stamps[6], "2456");
  EXPECT_FALSE(replay->intervalData.back().d);
  EXPECT_FALSE(hub->replayRecorder->IsRecording);
  EXPECT_EQ(hub->replayRecorder->recordingTimer, 0);

  // A new recording replaces the old one.
  hub->StartRecording({});
  EXPECT_TRUE(hub->GetCurrentReplay()->intervalData.empty());
  // One never stopped (a race left midway) stops counting once the next starts.
  const std::weak_ptr<Connector::ReplayRecorder> abandoned = hub->replayRecorder;
  hub->StartRecording({});
  Step();
  EXPECT_TRUE(abandoned.expired());
}

TEST_F(ReplayRecords, AnEntryKeepsAWholeNonZeroStampAndOtherwiseGetsSixteen) {
  const struct {
    const char* given;
    const char* kept;
  } cases[] = {{"2500", "2500"}, {"-40", "-40"}, {"0", "16"}, {"2.5", "16"}, {"abc", "16"},
               {"", "16"},       {" 12", "16"},  {"99999999999", "16"}};
  for (const auto& c : cases) EXPECT_EQ(IntervalData(c.given, "d").i, c.kept) << '"' << c.given << '"';
}

TEST_F(ReplayRecords, AReceivedReplayCountsByItsGameDataTimeType) {
  const struct {
    std::optional<std::string> timeType;
    bool recordFlag;
    bool milliseconds;
  } cases[] = {{std::nullopt, false, true}, {"true", false, true}, {"TRUE", false, true},
               {"False", true, false},      {"1", true, false},    {"yes", true, false}};
  for (const auto& c : cases) {
    Data::APIReplayData received;
    received._gameData = {{"level", "2"}};
    if (c.timeType) received._gameData["time_type"] = *c.timeType;
    received.TimeInMilliseconds = c.recordFlag;
    received._intervalData = {{"1200", "a"}, {"0", "b"}, {"9000", ""}};
    const ReplayData replay(received);
    EXPECT_EQ(replay.timeInMilliseconds, c.milliseconds) << c.timeType.value_or("(none)");
    ReplayData::GameData expected{{"level", "2"}};
    if (c.timeType) expected.Set("time_type", *c.timeType);
    EXPECT_EQ(replay.gameData, expected);
    EXPECT_EQ(Stamps(replay), (std::vector<std::string>{"1200", "16", "9000"}));
  }
}

// What the race records is what the service stores and hands back as an opponent's replay. The
// game data goes out in the order the race added it, not by name.
TEST_F(ReplayRecords, ARecordedReplayGoesToJsonAndComesBackAsItWasWithoutTheLocale) {
  // A locale with a decimal comma, where one is installed, must not reach the numbers.
  const std::string before = std::setlocale(LC_ALL, nullptr);
  std::setlocale(LC_ALL, "de_DE.UTF-8");
  KorulSDKEvent* hub = Hub();
  hub->StartRecording({{"level", "4"}, {"GlobalLevelTime", "60"}, {"WordCount", "2"}, {"time_type", "true"}});
  hub->replayRecorder->recordingTimer = 1234.5678f;
  hub->AddNewData(R"({"sa":1,"correctWord":"plant","wordLength":5})", 0, std::nullopt);
  hub->StopRecording(std::nullopt, std::nullopt);
  const std::string json = engine::json::Write(*hub->GetCurrentReplay());
  std::setlocale(LC_ALL, before.c_str());
  const std::string rest =
      R"("time_type":true,"interval_data":[{"i":"1234567","d":"{\"sa\":1,\"correctWord\":\"plant\",\"wordLength\":5}"},)"
      R"({"i":"1234567"}]})";
  EXPECT_EQ(json, R"({"game_data":{"level":"4","GlobalLevelTime":"60","WordCount":"2","time_type":"true"},)" + rest);

  // The service's reply record keeps the members by name; everything else comes back as it went.
  const ReplayData back(engine::json::Parse<Data::APIReplayData>(json));
  EXPECT_EQ(engine::json::Write(back),
            R"({"game_data":{"GlobalLevelTime":"60","WordCount":"2","level":"4","time_type":"true"},)" + rest);
}

}  // namespace
