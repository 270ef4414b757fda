/*
 * Checks how the user data container picks duels, moves the player's progression and keeps its
 * caches in step with the service's replies. The progression is one stored text with two phases: a
 * value below 1 is a position in the remote duel sequence, counted in hundredths, and a whole
 * number is a level. Tests store that text, fill the caches by hand or from a JSON list, call the
 * container and then read back the text, the caches, the list requests and the analytics. The
 * container, the manager and the configuration are reached through Instance(), so SetUp prepares
 * what the tests rely on. Random draws are fixed by replacing the world's random source.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/console.h"
#include "engine/json/json.h"
#include "engine/services/analytics.h"
#include "engine/services/attribution.h"
#include "engine/services/service.h"
#include "sdk/tourney/connector/korul_sdk_event.h"
#include "sdk/tourney/connector/user_data_container.h"
#include "sdk/tourney/tournament/record_reader.h"
#include "shell/core/configurations.h"
#include "shell/core/debug_log.h"
#include "shell/core/encrypted_prefs.h"
#include "shell/tourney/tourney_events.h"
#include "shell/tourney/tourney_manager.h"
#include "tests/support/world_fixture.h"

using namespace Tessil::Tourney;
using Connector::TournamnetData;
using Connector::UserDataContainer;

namespace {

class UserDataTest : public testsupport::WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    ConnectTourneyEvents(engine::NewGameObject("Game"));  // list requests and analytics are the game's
    udc = UserDataContainer::Instance();
    // The level tests count on this bound: end levels are capped at 10, level 10 wraps to 1, and
    // the random start level is drawn by Range(1, 10).
    Configurations::Instance()->DuelMaxLevel = 10;
  }
  void TearDown() override {
    // The log level is static and would otherwise carry over from the test that raises it.
    DebugLog::LogLevel = LogLevel::None;
    WorldTest::TearDown();
  }
  void Store(const std::string& text) { EncryptedPrefs::SetString(UserDataContainer::kDuelLevelKey, text); }
  // The fallback text sets a key that was never written apart from one that holds an empty string.
  std::string Stored() { return EncryptedPrefs::GetString(UserDataContainer::kDuelLevelKey, "(none)"); }
  void Sequence(std::vector<std::string> ids) { udc->DuelListRemote = std::move(ids); }
  // Cached duels with ids and levels, in that order.
  void Duels(const std::vector<std::pair<std::string, int>>& duels) {
    // Starts from an empty cache, so a table-driven test sees just the duels of its current case.
    udc->MyDuels.clear();
    for (const auto& [id, level] : duels) {
      TournamnetData d;
      d.Tourneyid = id;
      d.TourneyLevel = level;
      udc->MyDuels.Set(id, d);
    }
  }
  // Turns a null result into "(none)", so an empty cache can be compared like an id.
  std::string NextId() {
    auto d = udc->GetNextDuelFromList();
    return d ? d->Tourneyid : "(none)";
  }
  // A running total. A test that loops over cases takes the difference from an earlier reading.
  int ListRequests() { return TourneyManager::Instance()->tourneyRequests; }
  engine::services::LocalAnalytics& analytics() {
    // A cast to a reference throws std::bad_cast when the service is of another type, so a wrong
    // setup fails at once.
    return dynamic_cast<engine::services::LocalAnalytics&>(engine::services::Get<engine::services::IAnalytics>());
  }
  std::vector<std::string> Tokens() {
    return dynamic_cast<engine::services::LocalAttribution&>(engine::services::Get<engine::services::IAttribution>())
        .eventTokens();
  }

  // Borrowed from Instance() and not released by the fixture.
  UserDataContainer* udc = nullptr;
};

// Numbering starts at 1, so Ids(3) gives s1, s2, s3 and the id at position q is "s" followed by q.
std::vector<std::string> Ids(int n) {
  std::vector<std::string> ids;
  for (int i = 1; i <= n; ++i) ids.push_back(std::string("s").append(std::to_string(i)));
  return ids;
}

TEST_F(UserDataTest, TheSequencePositionRoundTripsAndTheBotPositionTruncatesInSinglePrecision) {
  // With 100 entries, the step from 99 to 100 still lands inside the sequence, so no iteration
  // reaches the level phase.
  Sequence(Ids(100));
  Duels({{"x", 0}});
  for (int q = 1; q <= 99; ++q) {
    SCOPED_TRACE(q);
    const std::string text = UserDataContainer::SequenceText(q);
    // The text must use a point whatever the locale's decimal sign is.
    EXPECT_EQ(text.find(','), std::string::npos);
    Store(text);
    // Single precision is essential here: the container's truncated result is compared with the
    // same float arithmetic.
    const float value = static_cast<float>(q) / 100.0f;
    // The sequence position recovers q exactly, even at 53 and 59, where the truncated bot
    // position is one lower.
    EXPECT_EQ(UserDataContainer::SequencePosition(value), q);
    EXPECT_EQ(udc->CheckLevelForBotGame(), static_cast<int>(std::trunc(value * 100.0f)));
    // Start and end level both stay 0 as long as the progression is in the sequence phase.
    EXPECT_EQ(udc->getStartLevel(), 0);
    EXPECT_EQ(udc->getEndLevel(), 0);
    udc->IncAndSaveUserlevel();
    EXPECT_EQ(Stored(), UserDataContainer::SequenceText(q + 1));
  }
  // The product is a hair below the whole number for these two.
  Store(UserDataContainer::SequenceText(53));
  EXPECT_EQ(udc->CheckLevelForBotGame(), 52);
  Store(UserDataContainer::SequenceText(59));
  EXPECT_EQ(udc->CheckLevelForBotGame(), 58);
}

// The bot position is the stored number times 100, so "0,07" gives 7 and the level "3" gives 300.
// Text that is no number, negative, far out of range or empty falls back to 1.
TEST_F(UserDataTest, StoredProgressionIsReadWithAPointOrAComma) {
  struct Case {
    const char* stored;
    int botPosition;
  } cases[] = {{"0.07", 7}, {"0,07", 7}, {"3", 300}, {"3,0", 300}, {"abc", 1}, {"-2", 1}, {"1e300", 1}, {"", 1}};
  for (const auto& c : cases) {
    Store(c.stored);
    EXPECT_EQ(udc->CheckLevelForBotGame(), c.botPosition) << c.stored;
  }
  // Removes the key itself, which is a different state from the empty text stored by the last
  // case.
  EncryptedPrefs::DeleteKey(UserDataContainer::kDuelLevelKey);
  EXPECT_EQ(udc->CheckLevelForBotGame(), 1);  // a fresh install starts the sequence
}

// A position counts from 1, so "0.03" looks at the third sequence entry. Its id "missing" isn't
// cached, so a duel of level 2 is sought. There is none, so the third cached duel, c, is taken.
TEST_F(UserDataTest, TheNextDuelFollowsTheSequenceThenTheLevel) {
  struct Case {
    const char* stored;
    std::vector<std::string> sequence;
    std::vector<std::pair<std::string, int>> duels;
    // Cache order settles ties: with b and c both at the wanted level, b is returned because it
    // was added first.
    std::string expected;
  } cases[] = {
      {"0.01", {"b", "a"}, {{"a", 0}, {"b", 0}}, "b"},                      // fresh install: first entry
      {"0.1", Ids(10), {{"a", 0}, {"s10", 0}}, "s10"},                     // the tenth
      {"0.02", {"x", "missing"}, {{"a", 0}, {"b", 1}, {"c", 1}}, "b"},    // not cached: the level = position - 1
      {"0.03", {"x", "y", "missing"}, {{"a", 0}, {"b", 0}, {"c", 5}}, "c"},  // no such level: the i-th
      {"0.05", {"1", "2", "3", "4", "missing"}, {{"a", 0}}, "a"},          // beyond the cache: the 0-th
      {"0.02", {}, {{"a", 0}, {"b", 0}}, "a"},                              // no sequence: the 0-th
      {"4", Ids(10), {{"a", 3}, {"b", 4}, {"c", 4}}, "b"},                  // level phase: the first of level 4
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    Store(c.stored);
    Sequence(c.sequence);
    Duels(c.duels);
    EXPECT_EQ(NextId(), c.expected);
  }
  // With an empty cache there is no fallback left and the result is null.
  udc->MyDuels.clear();
  EXPECT_EQ(NextId(), "(none)");
}

// No duel has level 7, so one is drawn at random. With three cached duels the index is the raw
// number modulo 2, not 3: raw 5 gives 1, which is b, and index 2 never comes up.
TEST_F(UserDataTest, WithoutADuelOfTheLevelTheLastCachedDuelIsNeverDrawn) {
  Store("7");
  Duels({{"a", 1}, {"b", 2}, {"c", 3}});
  std::vector<std::string> drawn;
  for (std::uint32_t raw : {0u, 1u, 2u, 3u, 5u}) {
    // The lambda copies raw, since the source keeps it beyond this statement.
    engine::RandomOf(*world).SetSource([raw] { return raw; });
    drawn.push_back(NextId());
  }
  EXPECT_EQ(drawn, (std::vector<std::string>{"a", "b", "a", "b", "b"}));
  // A single duel leaves no range to draw from, yet it must still be returned.
  Duels({{"only", 1}});
  EXPECT_EQ(NextId(), "only");
}

// Position 10 is the last of ten entries, so the next step leaves the sequence. The new level is 1
// + 4 % 9 = 5, as the upper bound of Range is exclusive.
TEST_F(UserDataTest, AfterTheSequenceARandomStartLevelIsChosenOnceAndTheListAskedFor) {
  Sequence(Ids(10));
  Duels({{"s10", 0}});
  Store("0.10");
  engine::RandomOf(*world).SetSource([] { return 4u; });  // Range(1, 10) gives 5
  udc->IncAndSaveUserlevel();
  // From here on the text is a whole level, no longer a position in hundredths.
  EXPECT_EQ(Stored(), "5");
  EXPECT_EQ(EncryptedPrefs::GetInt(UserDataContainer::kStartLevelKey, 0), 5);
  auto events = analytics().EventsNamed("start_level_selected");
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].parameters, (std::vector<engine::services::AnalyticsParameter>{{"level_id", "5"}}));
  // The duel cached for the sequence is dropped along with the request for a new list.
  EXPECT_TRUE(udc->MyDuels.empty());
  EXPECT_EQ(ListRequests(), 1);
  EXPECT_EQ(udc->getStartLevel(), 5);
  // The end level is five above the start and capped at the maximum, here 5 + 5 = 10.
  EXPECT_EQ(udc->getEndLevel(), 10);
}

// After a step the cache is searched for a duel of at least the new level. From 3 to 4, a cached
// level 9 is enough, while a cached level 3 empties the cache and requests a list.
TEST_F(UserDataTest, TheLevelRisesWrapsAndAsksForANewListWhenNoneIsCached) {
  struct Case {
    const char* stored;
    int cachedLevel;
    const char* after;
    int requests;
    // Expected before the step: start is the stored level, and end is five higher but at most 10,
    // so level 8 gives 10 instead of 13.
    int start, end;
  } cases[] = {
      {"3", 9, "4", 0, 3, 8},  // a duel of level 4 or more is cached
      {"3", 3, "4", 1, 3, 8},  // none: the list is asked for again
      {"8", 9, "9", 0, 8, 10},
      {"10", 10, "1", 1, 10, 10},  // wraps; the check runs with 11
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    // Requests add up over the cases, so each one measures its own increase.
    const int before = ListRequests();
    Store(c.stored);
    Duels({{"a", c.cachedLevel}});
    // Both have to be read before the step below, which changes the level they come from.
    EXPECT_EQ(udc->getStartLevel(), c.start);
    EXPECT_EQ(udc->getEndLevel(), c.end);
    udc->IncAndSaveUserlevel();
    EXPECT_EQ(Stored(), c.after);
    EXPECT_EQ(ListRequests() - before, c.requests);
    // The cache is emptied exactly in those cases that ask for a new list.
    EXPECT_EQ(udc->MyDuels.empty(), c.requests == 1);
  }
}

TEST_F(UserDataTest, AListWithoutDuelsIsAskedForAgainOnceThenGivesUp) {
  Store("7");
  // True means that the list should be requested again. This first time the progression also goes
  // back to the start of the sequence, whatever level was stored.
  EXPECT_TRUE(udc->ListBroughtNoDuel());
  EXPECT_EQ(Stored(), "0.01");
  Store("0.04");
  EXPECT_FALSE(udc->ListBroughtNoDuel());
  EXPECT_EQ(Stored(), "0.04");  // the progression is not reset again
  // A list that does bring a duel arms the retry again, so the next empty list is once more
  // answered with true.
  udc->UpdateTourneyData(Data::ReadRecord<Data::ApiTourneyList>(R"({"duellist":[{"tourney_id":"d1"}]})"));
  EXPECT_TRUE(udc->ListBroughtNoDuel());
}

// True restarts the sequence. False draws a level from 1 to 4, here 1 + 7 % 4 = 4.
TEST_F(UserDataTest, ResetGoesBackToTheSequenceOrToALowLevel) {
  udc->ResetLevel(true);
  EXPECT_EQ(Stored(), "0.01");
  engine::RandomOf(*world).SetSource([] { return 7u; });  // Range(1, 5) gives 4
  udc->ResetLevel(false);
  EXPECT_EQ(Stored(), "4");
}

// Shared by two tests. It has repeated ids (t1, d2), an ended tournament, an unreadable end time,
// one entry without a joined part, a duel with an empty id, and metadata whose fields have
// unexpected types.
constexpr const char* kList = R"({
  "tourneylist": [
    {"detail": {"tourney_id": "t1", "name": "One", "end_time": "2099-01-01T00:00:00", "current_players": 5},
     "joined": {"tourney_id": "t1", "rank": 3, "leaderboard_id": "lb-t1"}},
    {"detail": {"tourney_id": "t2", "name": "Past", "end_time": "2001-01-01T00:00:00Z"}, "joined": {}},
    {"detail": {"tourney_id": "t3", "name": "Odd", "end_time": "next week"}, "joined": {"tourney_id": ""}},
    {"detail": {"tourney_id": "t4", "name": "Zoned", "end_time": "2099-01-01 10:00:00.250+02:00"}},
    {"detail": {"tourney_id": "t1", "name": "One again", "end_time": "2099-01-01T00:00:00"},
     "joined": {"tourney_id": "t1", "rank": 9}}
  ],
  "duellist": [
    {"tourney_id": "d2", "entry_fee": 20, "metadata": "{\"level\":2,\"word_list\":\"not a list\"}"},
    {"tourney_id": "d1", "entry_fee": 10, "metadata": ""},
    {"tourney_id": "", "entry_fee": 99},
    {"tourney_id": "d2", "entry_fee": 25, "metadata": "{\"level\":3,\"lives\":[1],\"gameID\":\"7\"}"}
  ],
  "privatelist": [{"detail": {"tourney_id": "p1", "name": "Friends"}, "joined": {"tourney_id": "p1", "join_code": "JC"}}]
})";

TEST_F(UserDataTest, TheCachesAreRebuiltFromTheList) {
  // This duel isn't in the list, so it must be gone after the update.
  Duels({{"old", 1}});
  engine::ConsoleCapture log;
  // Raised so that the message about the unreadable end time is logged and can be captured.
  DebugLog::LogLevel = LogLevel::All;
  udc->UpdateTourneyData(Data::ReadRecord<Data::ApiTourneyList>(kList));

  std::vector<std::string> total, running, duels;
  for (const auto& [id, t] : udc->totalTourneys()) total.push_back(id + ":" + t.TourneyName);
  // The sign after the id shows whether the tournament counts as joined.
  for (const auto& [id, d] : udc->UpdatedTourneyData) running.push_back(id + (d.isJoined ? "+" : "-"));
  for (const auto& [id, d] : udc->MyDuels) duels.push_back(id + ":" + std::to_string(d.EntryFee) + "@" + std::to_string(d.TourneyLevel));
  EXPECT_EQ(total, (std::vector<std::string>{"t1:One again", "t2:Past", "t3:Odd", "t4:Zoned"}));
  EXPECT_EQ(running, (std::vector<std::string>{"t1+", "t4-"}));  // t2 has ended, t3's end is unreadable
  EXPECT_TRUE(log.Contains("end time of tournament t3 cannot be read"));
  EXPECT_EQ(udc->UpdatedTourneyData.Find("t1")->_joinedTourneyData->MyRank, 9);  // the later entry wins
  EXPECT_EQ(udc->joinedTourneys().size(), 1u);  // joined records without an id are skipped
  // A repeated id replaces the values but keeps the first place: d2 stays ahead of d1 with the
  // later fee and level. Empty metadata gives level 0, and the duel without an id is left out.
  EXPECT_EQ(duels, (std::vector<std::string>{"d2:25@3", "d1:10@0"}));
  EXPECT_TRUE(udc->MyDuels.Find("d1")->metadata.empty());
  // The rest of the metadata remains usable although its lives field holds an array.
  EXPECT_EQ(udc->MyDuels.Find("d2")->metadata.at("gameID"), "7");
  ASSERT_EQ(udc->UpdatedFriendlyData.size(), 1u);
  EXPECT_EQ(udc->UpdatedFriendlyData.Find("p1")->_joinedTourneyData->JoinCode, "JC");
  EXPECT_EQ(udc->GetEntryFee("d2"), 25);
  // An unknown duel costs 0 instead of raising an error.
  EXPECT_EQ(udc->GetEntryFee("nope"), 0);
}

TEST_F(UserDataTest, ServiceTimesAreReadWithTheirZoneOrAsLocalTime) {
  using Connector::ParseServiceTime;
  // The second argument is the local offset in minutes, used when the text names no zone. Here the
  // Z settles it.
  EXPECT_EQ(ParseServiceTime("1970-01-02T00:00:00Z", 0), 86400);
  // Local time is 60 minutes ahead, so local midnight is 3600 seconds earlier in UTC.
  EXPECT_EQ(ParseServiceTime("1970-01-02T00:00:00", 60), 86400 - 3600);
  // Seconds may be left out, and 01:30 at +01:30 is midnight UTC.
  EXPECT_EQ(ParseServiceTime("1970-01-02 01:30+01:30", 0), 86400);
  // The half second is dropped, the offset is read without a colon, and a zone behind UTC adds its
  // two hours.
  EXPECT_EQ(ParseServiceTime("2024-02-29T12:00:00.5-0200", 0), 1709208000 + 2 * 3600);
  // In turn: no text, month 13, a date without a time, an unknown zone letter and hour 25.
  for (const char* bad : {"", "2024-13-01T00:00:00", "2024-01-01", "2024-01-01T00:00:00Q", "2024-01-01T25:00"})
    EXPECT_FALSE(ParseServiceTime(bad, 0)) << bad;
}

TEST_F(UserDataTest, SingleRequestsUpdateCachedTournamentsAndIgnoreOthers) {
  udc->UpdateTourneyData(Data::ReadRecord<Data::ApiTourneyList>(kList));
  udc->UpdateTourneyDataOnJoin("t4", Data::ReadRecord<Data::APIJoinTourney>(R"({"lb_id":"lb-4"})"));
  // A reference into the cache, so the checks below see the later updates just because they change
  // the entry in place.
  const auto& t4 = *udc->UpdatedTourneyData.Find("t4");
  EXPECT_TRUE(t4.isJoined);
  EXPECT_EQ(t4._joinedTourneyData->LeaderBoardID, "lb-4");
  udc->UpdateTourneyDataOnPlay("t4", Data::ReadRecord<Data::ApiPlayTourney>(R"({"leaderboard_id":"lb-4b"})"));
  udc->UpdateTourneyDataOnPlay("t4", Data::ReadRecord<Data::ApiPlayTourney>(R"({"leaderboard_id":"lb-4b"})"));
  // Each play adds one attempt, and two replies with the same content count twice.
  EXPECT_EQ(t4._joinedTourneyData->CurrentAttempt, 2);
  udc->UpdateTourneyDataOnScore(
      "t1", Data::ReadRecord<Data::ApiSubmitScore>(R"({"best_score":70,"rank":2,"curr_players":8,"entry_count":3})"));
  const auto& t1 = *udc->UpdatedTourneyData.Find("t1")->_joinedTourneyData;
  // A score reply sets the attempts from entry_count instead of adding one, and the rank moves
  // from 9 to 2.
  EXPECT_EQ(std::vector<int>({t1.MyRank, t1.Score, t1.CurrentPlayers, t1.CurrentAttempt}), (std::vector<int>{2, 70, 8, 3}));

  // Replies for ids that aren't cached must neither fail nor add an entry.
  const std::size_t before = udc->UpdatedTourneyData.size();
  udc->UpdateTourneyDataOnJoin("unknown", Data::ReadRecord<Data::APIJoinTourney>("{}"));
  udc->UpdateTourneyDataOnPlay("unknown", Data::ReadRecord<Data::ApiPlayTourney>("{}"));
  udc->UpdateFriendlyDataOnScore("unknown", Data::ReadRecord<Data::ApiSubmitScore>("{}"));
  udc->UpdateFriendlyTourneyDataOnPlay("unknown", Data::ReadRecord<Data::ApiPlayFriendlyTourney>("{}"));
  EXPECT_EQ(udc->UpdatedTourneyData.size(), before);

  udc->UpdateCompTourneyData(Data::ReadRecord<Data::APICompTourneyList>(
      R"({"tourneylist":[{"tourney_id":"c1"},{"tourney_id":"c2"}]})"));
  ASSERT_EQ(udc->CompletedTourney.size(), 2u);
  // Equal in content but at another address: the claimed entry is found by its pointer, so this
  // copy marks nothing.
  const Connector::CompletedTourneyDetail copy = *udc->CompletedTourney[1];
  udc->UpdateRewardsClaimed(&copy);  // not the cached object
  EXPECT_FALSE(udc->CompletedTourney[1]->IsClaimed);
  udc->UpdateRewardsClaimed(udc->CompletedTourney[1].get());
  EXPECT_TRUE(udc->CompletedTourney[1]->IsClaimed);
}

TEST_F(UserDataTest, BalancesChangeOnlyForKnownCurrenciesAndTheHubHearsEveryChange) {
  std::vector<std::string> heard;
  auto* owner = engine::NewGameObject("Listener");
  Connector::KorulSDKEvent::Instance()->UserMoneyUpdate.Add(owner, [&](int amount, const std::string& key, bool up) {
    heard.push_back(key + ":" + std::to_string(amount) + (up ? "+" : "-"));
  });
  udc->UpdateCurrencyList(Data::ReadRecord<Data::APICurrencyList>(R"({"currencylist":[{"name":"Gems","key":"gems"}]})"));
  udc->setUserMoney({{"gems", 10}, {"gold", 3}});
  // The amount is a magnitude and the flag gives the direction, so gems go 10 + 4 - 1 = 13.
  udc->UpdateUserMoney(4, "gems", true);
  udc->UpdateUserMoney(1, "gems", false);
  // Listeners hear of this change although stars has no balance and gets no entry.
  udc->UpdateUserMoney(5, "stars", true);
  EXPECT_EQ(udc->getUserMoney(), (std::map<std::string, std::int64_t>{{"gems", 13}, {"gold", 3}}));
  EXPECT_EQ(heard, (std::vector<std::string>{"gems:4+", "gems:1-", "stars:5+"}));
  EXPECT_EQ(udc->GetCurrencyName("gems"), "Gems");
  EXPECT_EQ(udc->GetCurrencyDisplayTextForKey("gold"), "");
  EXPECT_EQ(udc->GetDisplayCurrencyText(), "Gems 13");  // gold has no display name
}

TEST_F(UserDataTest, MilestonesAreSentAtTheirCountsAndTheCounterStopsAt21) {
  // Two calls more than the counter can hold, which shows that it stays at 21, just past the last
  // milestone at 20.
  for (int i = 0; i < 23; ++i) udc->SendTorvelinEvent();
  std::vector<std::string> names;
  // Searching backwards from position 0 can match at the start alone, so this is a prefix test.
  for (const auto& e : analytics().events())
    if (e.name.rfind("torvelin_", 0) == 0) names.push_back(e.name);
  EXPECT_EQ(names, (std::vector<std::string>{"torvelin_1_done", "torvelin_3_done", "torvelin_5_done",
                                             "torvelin_10_done", "torvelin_20_done"}));
  // gameID is sent as the number 0, whereas the count is sent as text.
  EXPECT_EQ(analytics().EventsNamed("torvelin_3_done")[0].parameters,
            (std::vector<engine::services::AnalyticsParameter>{{"gameID", 0}, {"torvelinComplete", "3"}}));
  // One attribution token per milestone, in the order in which the milestones were reached.
  EXPECT_EQ(Tokens(), (std::vector<std::string>{"k7pq2m", "w4tr8e", "h5nx9b", "z3fk6a", "u8gd4r"}));
  EXPECT_EQ(EncryptedPrefs::GetInt("torvelinDone", 0), 21);
  // The first search already sends its event, whatever the counter above has reached.
  udc->SendSearchEvent();
  EXPECT_EQ(analytics().EventsNamed("search_1_done").size(), 1u);
}

}  // namespace
