/*
 * Checks that the connector's records take the right values from the records of the service. Many
 * inputs are cut out of the sample replies by Sample, which finds a part by its JSON pointer and
 * reads it with ReadRecord; the rest are filled by hand to reach odd values. A test then builds
 * the connector record from that input and compares its fields. The metadata test also watches the
 * console, because unreadable metadata is reported there and does not stop the construction.
 */
#include <gtest/gtest.h>

#include "engine/core/console.h"
#include "sdk/tourney/connector/match.h"
#include "sdk/tourney/connector/tournamnet_data.h"
#include "sdk/tourney/tournament/record_reader.h"
#include "shell/core/debug_log.h"
#include "tests/support/tournament_service.h"
#include "tests/support/world_fixture.h"

namespace {

namespace Data = Tessil::Tourney::Data;
using Tessil::Tourney::Connector::CompletedTourneyDetail;
using Tessil::Tourney::Connector::FriendlyTournamentData;
using Tessil::Tourney::Connector::JoinedTourneyDetail;
using Tessil::Tourney::Connector::leaderBoardData;
using Tessil::Tourney::Connector::TournamnetData;
using testsupport::TournamentEndpointNamed;

// A record read from the sample reply of an endpoint, at a JSON pointer.
template <class T>
T Sample(const std::string& endpoint, const std::string& pointer) {
  // at() throws when the pointer leads nowhere, so a changed sample fails the test at once and
  // does not give an empty record. The part is turned back into text because ReadRecord parses
  // text.
  const auto& sample = TournamentEndpointNamed(endpoint).sample;
  return Data::ReadRecord<T>(sample.at(nlohmann::ordered_json::json_pointer(pointer)).dump());
}

class ConnectorRecords : public testsupport::WorldTest {
 protected:
  void TearDown() override {
    // The level is static, and the metadata test raises it to All.
    DebugLog::LogLevel = LogLevel::None;
    WorldTest::TearDown();
  }
};

TEST_F(ConnectorRecords, ATournamentIsCopiedWithItsLevelAndRewardBands) {
  const auto record = Sample<Data::ApiTournamnetData>("getTourneyDetail", "/duellist/0");
  const TournamnetData duel(record);
  EXPECT_EQ(duel.Tourneyid, "d1");
  EXPECT_EQ(duel.TourneyName, "Cup d1");
  EXPECT_EQ(duel.MaxPlayers, 50);
  EXPECT_EQ(duel.EntryFee, 25);
  EXPECT_EQ(duel.Currency, "coins");
  EXPECT_EQ(duel.StartTime, "2024-05-01T10:00:00");
  EXPECT_EQ(duel.EndTime, "2099-05-08T10:00:00");
  EXPECT_EQ(duel.Status, "running");
  EXPECT_EQ(duel.MaxEntry, 3);
  EXPECT_EQ(duel.Description, "A week of races");
  EXPECT_EQ(duel.CurrentPlayers, 17);
  EXPECT_EQ(duel.Category, 2);
  EXPECT_TRUE(duel.JoinWithVideoAD);  // "ADV"
  EXPECT_TRUE(duel.PlayWithVideoAD);
  EXPECT_EQ(duel.LeaderBoardID, "");
  EXPECT_EQ(duel.TourneyLevel, 7);
  // The metadata text is kept unchanged beside the level read from it.
  EXPECT_EQ(duel.OriginalMetaData, record.MetaData);
  ASSERT_EQ(duel.RewardList.RewardsDistribution.size(), 2u);
  // The second band is checked, as a copy that repeated the first one would go unnoticed there.
  const auto& band = duel.RewardList.RewardsDistribution[1];
  EXPECT_EQ(band.Start_Rank, 4);
  EXPECT_EQ(band.End_Rank, 10);
  EXPECT_EQ(band.CurrencyType, "coins");
  EXPECT_EQ(band.WinAmount, 20);
  EXPECT_EQ(band.InGameType, "hint");
  EXPECT_EQ(band.InGameAmount, 1);
}

// Each row pairs a metadata text with an entry type; the two are judged separately. In members the
// top-level values are held as text: a string without its quotes, other values as their JSON, so 7
// becomes "7" and a list keeps its brackets.
TEST_F(ConnectorRecords, TheMetadataIsReadAsTheDuelsLevelDescription) {
  DebugLog::LogLevel = LogLevel::All;
  // Well-formed but deep: inside the object of the last row it makes 101 levels. The row expects
  // it to be refused like broken text, with level 0, no members and one logged line.
  const std::string deep = std::string(100, '[') + std::string(100, ']');
  struct Case {
    std::string metadata;
    // "adv" counts in upper, lower or mixed case, but the whole text has to match: "video" and
    // "adv " with a space at its end give no video entry.
    std::string entryType;
    int level;
    std::map<std::string, std::string> members;
    // Empty metadata is a normal case and logs nothing, while text that is not a JSON object logs
    // one line.
    bool logged;
    bool videoEntry;
  } cases[] = {
      {R"({"level":7,"lives":3,"global_level_time":0,"word_list":[{"correct":"lace"}],"gameID":"42"})", "adv", 7,
       {{"level", "7"}, {"lives", "3"}, {"global_level_time", "0"}, {"word_list", R"([{"correct":"lace"}])"}, {"gameID", "42"}},
       false, true},
      {"", "AdV", 0, {}, false, true},
      {"not json", "video", 0, {}, true, false},
      {R"({"level":"3"})", "", 0, {{"level", "3"}}, true, false},  // a level written as text is no level
      // The level does not depend on the rest of the description.
      {R"({"level":5,"word_list":"oops","lives":[1]})", "", 5, {{"level", "5"}, {"word_list", "oops"}, {"lives", "[1]"}},
       false, false},
      {"[1,2]", "adv ", 0, {}, true, false},
      {R"({"a":)" + deep + "}", "", 0, {}, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.metadata.substr(0, 40));
    Data::ApiTournamnetData record;
    record.MetaData = c.metadata;
    record.EntryType = c.entryType;
    // One band is added so that a constructor cut short by bad metadata would show as a missing
    // band.
    record._rewardList._rewardsDistribution.resize(1);
    engine::ConsoleCapture log;
    const TournamnetData duel(record);
    EXPECT_EQ(duel.TourneyLevel, c.level);
    EXPECT_EQ(duel.metadata, c.members);
    EXPECT_EQ(duel.OriginalMetaData, c.metadata);
    EXPECT_EQ(duel.JoinWithVideoAD, c.videoEntry);
    EXPECT_EQ(duel.RewardList.RewardsDistribution.size(), 1u);  // built in every case
    int lines = 0;
    // Adds 1 for a line that starts with "Exception ", so two reports for one record would fail as
    // well.
    for (const auto& l : log.lines()) lines += l.text.rfind("Exception ", 0) == 0;
    EXPECT_EQ(lines, c.logged ? 1 : 0);
    for (const auto& l : log.lines()) EXPECT_EQ(l.text.find("not json"), std::string::npos);  // never quoted
  }
}

TEST_F(ConnectorRecords, StandingsFinishedTournamentsAndRowsAreCopied) {
  const JoinedTourneyDetail joined(Sample<Data::ApiJoinedTourneyDetail>("getTourneyDetail", "/tourneylist/0/joined"));
  EXPECT_EQ(joined.Tourneyid, "t1");
  EXPECT_EQ(joined.MyRank, 4);
  EXPECT_EQ(joined.CurrentPlayers, 17);
  EXPECT_EQ(joined.Score, 1200);
  EXPECT_EQ(joined.SubScore, 3);
  EXPECT_EQ(joined.CurrentAttempt, 2);
  EXPECT_EQ(joined.LeaderBoardID, "lb-t1");
  EXPECT_EQ(joined.JoinCode, "JC-t1");
  // The form taking separate values has no parameter for a join code, so the field stays empty.
  EXPECT_EQ(JoinedTourneyDetail("t", 1, 2, 3, 4, 5, "lb").JoinCode, "");
  EXPECT_EQ(JoinedTourneyDetail("lb").LeaderBoardID, "lb");

  // The reward amount and currency are the entry's own; the item count and kind its in-game reward's.
  const CompletedTourneyDetail done(Sample<Data::APICompletedTourney>("getCompletedTourneyData", "/tourneylist/0"));
  EXPECT_EQ(done.Tourneyid, "t0");
  EXPECT_EQ(done.TourneyName, "Winter Cup");
  EXPECT_EQ(done.LeaderBoardID, "lb-t0");
  EXPECT_EQ(done.MyRank, 2);
  EXPECT_EQ(done.JoinedPlayer, 40);
  EXPECT_EQ(done.Score, 900);
  EXPECT_EQ(done.SubScore, 1);
  EXPECT_EQ(done.RewardAmnt, 75);
  EXPECT_EQ(done.RewardCurrency, "gems");
  EXPECT_EQ(done.IngameItemCount, 2);
  EXPECT_EQ(done.IngameItemType, "hint");
  EXPECT_TRUE(done.IsClaimed);
  EXPECT_EQ(done.EndTime, "2024-01-31T23:00:00");
  EXPECT_EQ(done.RewardList.RewardsDistribution.size(), 2u);

  const leaderBoardData row(Sample<Data::ApiLeaderRecord>("getLeaderBoard", "/leaderboard/1"));
  EXPECT_EQ(row.AttemptCount, 2);
  EXPECT_EQ(row.PlayerId, "p-4");
  EXPECT_EQ(row.Rank, 2);
  EXPECT_EQ(row.Score, 4002);
  EXPECT_EQ(row.DisplayScore, "4.0s");
  EXPECT_EQ(row.Username, "Player p-4");
  EXPECT_EQ(row.PlayerImageURL, "https://pics.example/p-4.png");
  // The short form sets the name and the score; the rank and the attempt count stay 0.
  const leaderBoardData named("Ann", 880);
  EXPECT_EQ(named.Username, "Ann");
  EXPECT_EQ(named.Score, 880);
  EXPECT_EQ(named.Rank, 0);
  EXPECT_EQ(named.AttemptCount, 0);
}

// The attempts arrive as text and count only if the whole text is a number that fits an int. "3.5"
// gives 0 and not 3, and 99999999999, which is beyond 2147483647, gives 0 without an exception
// leaving the constructor.
TEST_F(ConnectorRecords, APrivateTournamentTakesNameEndAndAttempts) {
  struct Case {
    const char* attempts;
    int maxEntry;
  } cases[] = {{"3", 3}, {"three", 0}, {"3.5", 0}, {"99999999999", 0}, {"", 0}};
  for (const auto& c : cases) {
    Data::APIFriendlyTournamentData record;
    record.TournamentName = "Friends Cup";
    record.Attempts = c.attempts;
    record.EndTime = "2024-06-01";
    const FriendlyTournamentData friendly(record);
    EXPECT_EQ(friendly.TourneyName, "Friends Cup");
    EXPECT_EQ(friendly.EndTime, "2024-06-01");
    EXPECT_EQ(friendly.MaxEntry, c.maxEntry) << c.attempts;
  }
}

// Opponents are told apart by player id alone. "p-2" comes twice with different names; the first,
// "Bea", stays, the later one is dropped, and the order of the others is kept, so "p-3" ends up at
// index 1.
TEST_F(ConnectorRecords, AMatchKeepsTheFirstOpponentOfEachIdAndNamesItsKind) {
  std::vector<Tessil::OpponentData> opponents{
      {"p-2", "u2", "Bea", nullptr, "face2"}, {"p-3", "u3", "Cy", nullptr, ""}, {"p-2", "u9", "Later Bea", nullptr, ""}};
  const Tessil::Match match("d1", "lb-9", {{"gameID", "42"}}, 2, {}, "me.png", "Ann", "face1", opponents, "{}");
  ASSERT_EQ(match.OpponentsDetail.size(), 2u);
  EXPECT_EQ(match.OpponentsDetail[0].OpponentName, "Bea");
  EXPECT_EQ(match.OpponentsDetail[1].OppPlayerID, "p-3");
  EXPECT_EQ(match.matchType, Tessil::EMatchType::EMatchTypeDuel);
  // The match id is the second argument, the leaderboard id, and not the tournament id before it.
  EXPECT_EQ(match.matchID, "lb-9");
  EXPECT_EQ(match.metadata.at("gameID"), "42");

  // Categories 1 to 3 have names. 0 and the values past 3 give "None", so a number the SDK does
  // not know is harmless here.
  const std::pair<int, const char*> kinds[] = {{0, "None"}, {1, "tournament"}, {2, "duel"}, {3, "friendly"}, {4, "None"}, {5, "None"}};
  for (const auto& [category, name] : kinds) {
    EXPECT_EQ(Tessil::Match("", "", {}, category, {}, "", "", "", {}, "").GetMatchTypeString(), name) << category;
  }
}

}  // namespace
