/*
 * Runs the cloud helper against the local remote config, database, dependency check and analytics,
 * moving a test world's time on by hand. The first call of Helper() starts the chain: the
 * dependency check answers, the fetch and the opening of the database follow, and the first chunk
 * of words is read 1.5 s later. Fault plans and data files must therefore be in place before the
 * step that uses them. The tests then look at three shared places: the database journal for the
 * queries, the game manager's word list, and the stored copy of that list.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/text.h"
#include "engine/core/world.h"
#include "engine/json/json.h"
#include "engine/platform/stored_settings.h"
#include "engine/services/analytics.h"
#include "engine/services/dependency_check.h"
#include "engine/services/realtime_database.h"
#include "engine/services/remote_config.h"
#include "menus/profile/player_profile.h"
#include "race/data/level_data.h"
#include "shell/core/configurations.h"
#include "shell/core/debug_log.h"
#include "shell/core/encrypted_prefs.h"
#include "shell/manager/game_manager.h"
#include "shell/services/cloud_services_helper.h"
#include "tests/support/world_fixture.h"

using engine::ConsoleCapture;
using engine::LogChannel;
using engine::PlayerPrefs;
using namespace engine::services;
using nlohmann::json;

namespace {

class CloudServicesHelperTest : public testsupport::WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    DebugLog::LogLevel = LogLevel::All;
  }
  // A new world on an empty data folder, for each case of a table.
  void FreshWorld() {
    // The old world is destroyed before its folder is emptied, so that anything it writes while
    // closing is deleted too and cannot leak into the next case.
    world.reset();
    for (auto& entry : std::filesystem::directory_iterator(dataDir)) std::filesystem::remove_all(entry.path());
    RestartWorld();
    DebugLog::LogLevel = LogLevel::All;
    fetchEvents.clear();
  }
  // The casts in these accessors are unchecked: they hold only while the test world registers the
  // local versions of the four services.
  LocalRemoteConfig& Rc() { return static_cast<LocalRemoteConfig&>(Get<IRemoteConfig>()); }
  LocalRealtimeDatabase& Db() { return static_cast<LocalRealtimeDatabase&>(Get<IRealtimeDatabase>()); }
  LocalDependencyCheck& Deps() { return static_cast<LocalDependencyCheck&>(Get<IDependencyCheck>()); }
  LocalAnalytics& Analytics() { return static_cast<LocalAnalytics&>(Get<IAnalytics>()); }
  CloudServicesHelper* Helper() { return CloudServicesHelper::Instance(); }
  std::vector<WordData>& Words() { return GameManager::Instance()->singlePlayerLevelData.word_list; }
  std::string Stored() { return PlayerPrefs::GetString(CloudServicesHelper::kStoredWordListKey, "<none>"); }

  // Starts the services and lets the first chunk (words 1 to 50 of the built-in list) arrive.
  void OpenWithFirstChunk() {
    Helper();
    // Two seconds cover the frame for the check, the frame for the opening, the 1.5 s wait and the
    // frame in which the data arrives.
    RunFor(2.f);
    ASSERT_EQ(Words().size(), 50u);
    ASSERT_EQ(Helper()->MaxlevelData, 50);
  }
  // The queries made so far, as the database journal describes them.
  std::vector<std::string> Queries() {
    // Only entries of kind Listen are taken. The list is a copy, so a test can hold it while more
    // queries are made.
    std::vector<std::string> out;
    for (auto& call : Db().journal())
      if (call.kind == LocalRealtimeDatabase::Call::Kind::Listen) out.push_back(call.query.Describe());
    return out;
  }
  std::string LastQuery() {
    auto q = Queries();
    return q.empty() ? std::string() : q.back();
  }
  std::vector<bool> fetchEvents;
  // Must be called again after FreshWorld: the tables expect exactly one entry per case, so a
  // handler added in an earlier world must no longer be called by then.
  void ListenToFetch() {
    CloudServicesHelper::OnRemoteConfigFetchCompleted.Add([this](bool ok) { fetchEvents.push_back(ok); });
  }
};

// The short prefix "Remote config F" matches both the Fetched and the Fetch Failed line; log lines
// from elsewhere would break the exact comparison of the flow.
bool IsFetchFlowLine(const std::string& t) {
  return t.starts_with("Fetch ") || t.starts_with("Remote config F") || t.starts_with("Latest Fetch");
}

TEST_F(CloudServicesHelperTest, FetchOutcomesLogRaiseTheEventOnceAndDecideTheWordNode) {
  using O = RemoteConfigPlan::Outcome;
  // 1893553445 seconds after the Unix epoch is 2030-01-02 03:04:05 UTC, the time that the
  // throttled case expects in its log line.
  const auto throttledEnd = std::chrono::system_clock::time_point(std::chrono::seconds(1893553445));
  struct Case {
    const char* name;
    RemoteConfigPlan plan;
    const char* file;
    std::vector<std::string> logs;
    bool event;
  };
  // Only a completed fetch with a readable file raises the event with true. The damaged file has
  // the default plan, yet ends like a faulted fetch. In the pending case the call itself
  // completes, but its outcome is still pending, so the event is false although the first line
  // reports success.
  const std::vector<Case> cases = {
      {"completed", {}, R"({"dbname": "tuned_list"})",
       {"Fetch completed successfully!", "Remote config Fetched Successfully..."}, true},
      {"cancelled", {O::Cancel}, R"({"dbname": "tuned_list"})", {"Fetch canceled.", "Latest Fetch call still pending."},
       false},
      {"faulted", {O::Fail}, R"({"dbname": "tuned_list"})",
       {"Fetch encountered an error.", "Fetch failed for unknown reason", "Remote config Fetch Failed..."}, false},
      {"damaged file", {}, R"({"dbname": )",
       {"Fetch encountered an error.", "Fetch failed for unknown reason", "Remote config Fetch Failed..."}, false},
      {"throttled", {O::Throttle, 0.0, throttledEnd}, R"({"dbname": "tuned_list"})",
       {"Fetch encountered an error.", "Fetch throttled until 2030-01-02T03:04:05Z", "Remote config Fetch Failed..."},
       false},
      {"pending", {O::Pending}, R"({"dbname": "tuned_list"})",
       {"Fetch completed successfully!", "Latest Fetch call still pending."}, false},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    FreshWorld();
    // The temporary stream closes at the end of the statement, so the file is complete before
    // Helper() starts the fetch; the plan must be set before that too.
    std::ofstream(dataDir + "/remote-config.json") << c.file;
    Rc().SetPlan(c.plan);
    Configurations::Instance();  // takes the fetched values, as in the main scene
    ListenToFetch();
    ConsoleCapture log;
    Helper();
    EXPECT_TRUE(fetchEvents.empty());
    RunFor(3.f);
    std::vector<std::string> flow;
    for (auto& l : log.lines())
      if (IsFetchFlowLine(l.text)) flow.push_back(l.text);
    EXPECT_EQ(flow, c.logs);
    EXPECT_EQ(fetchEvents, std::vector<bool>{c.event});
    EXPECT_EQ(Rc().fetches(), 1);
    // The first chunk is read 1.5 s after the database opened, from the node in force by then.
    EXPECT_EQ(Queries(), std::vector<std::string>{std::string(c.event ? "tuned_list" : "word_list") +
                                                  " orderByKey limitToFirst=50"});
    EXPECT_TRUE(Helper()->receivedToken);
  }
}

TEST_F(CloudServicesHelperTest, DatabaseOpensAFrameAfterTheCheckAndReadsAfterOneAndAHalfSeconds) {
  Helper()->ReadDatabaseData();  // not open yet: nothing is asked
  Step();                        // the dependency check answers
  // Initdatabase is up for one frame only: the check's answer raises it and starts the fetch, and
  // the next frame opens the database and clears it.
  EXPECT_TRUE(Helper()->Initdatabase);
  EXPECT_EQ(Rc().fetches(), 1);
  Step();
  EXPECT_FALSE(Helper()->Initdatabase);
  EXPECT_EQ(Helper()->dBreference.path(), "");  // the root
  // 1.45 s and then 0.1 s put the two looks on either side of the 1.5 s wait.
  RunFor(1.45f);
  EXPECT_TRUE(Queries().empty());
  RunFor(0.1f);
  EXPECT_EQ(Queries(), std::vector<std::string>{"word_list orderByKey limitToFirst=50"});
  Step();
  ASSERT_EQ(Words().size(), 50u);
  EXPECT_EQ(Words().front().correct, "cat");
  EXPECT_EQ(Helper()->MaxlevelData, 50);
}

TEST_F(CloudServicesHelperTest, FailingOrSilentDependencyCheckStartsNothingButEventsStillGoOut) {
  struct Case {
    const char* name;
    FaultPlan::Mode mode;
    // The token subscription follows an answer of the check, even a failed one; with no answer at
    // all it does not happen.
    bool tokenSubscribed;
  } cases[] = {{"fails", FaultPlan::Mode::Fail, true}, {"never answers", FaultPlan::Mode::Never, false}};
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    FreshWorld();
    FaultPlan plan;
    plan.mode = c.mode;
    plan.error = "services missing";
    Deps().SetPlan(plan);
    ListenToFetch();
    ConsoleCapture log;
    Helper()->SendEvent("skipIntro");
    EXPECT_EQ(Analytics().events().size(), 1u);  // handed over at once, before the check answers
    RunFor(3.f);
    Helper()->CheckForData(0);
    RunFor(2.f);
    EXPECT_EQ(Rc().fetches(), 0);
    EXPECT_TRUE(Db().journal().empty());
    EXPECT_TRUE(fetchEvents.empty());
    EXPECT_FALSE(Helper()->Initdatabase);
    EXPECT_EQ(Helper()->receivedToken, c.tokenSubscribed);
    // The check's own error is the only one: no query went to an unopened database.
    EXPECT_EQ(log.Count(LogChannel::Error), c.mode == FaultPlan::Mode::Fail ? 1u : 0u);
    EXPECT_EQ(log.Contains(LogChannel::Error, "services missing"), c.mode == FaultPlan::Mode::Fail);
  }
}

// The start falls on a multiple of ten below the counter: 15 gives 10, 180 gives 170. A chunk has
// 50 words and its end is cut at the last level, so 170 + 49 = 219 becomes 187. A start of 0 is
// asked as limitToFirst=50. Once the counter reaches the level count, a drawn number takes its
// place, the raw value modulo levels - 50: 201 % 137 = 64 gives 60 to 109.
TEST_F(CloudServicesHelperTest, ChunkRangeFollowsTheSolvedWordCounter) {
  struct Case {
    int levels;
    int played;
    std::uint32_t raw;  // what the random source gives; unused below the level count
    const char* query;
  } cases[] = {
      {187, 0, 0, "word_list orderByKey limitToFirst=50"},
      {187, 15, 0, "word_list orderByKey startAt=10 endAt=59"},
      {187, 180, 0, "word_list orderByKey startAt=170 endAt=187"},
      {187, 187, 5, "word_list orderByKey limitToFirst=50"},                // drawn 5 of [0, 137)
      {187, 400, 136, "word_list orderByKey startAt=130 endAt=179"},        // drawn 136, the highest
      {187, 400, 137 + 64, "word_list orderByKey startAt=60 endAt=109"},    // drawn 64
      {50, 50, 0, "word_list orderByKey limitToFirst=50"},                  // empty range: start 0, no draw
      {20, 35, 0, "word_list orderByKey limitToFirst=50"},
  };
  OpenWithFirstChunk();
  for (auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.levels) + " levels, " + std::to_string(c.played) + " played");
    Configurations::Instance()->torvelinLevels = c.levels;
    // The field is set directly because SetSinglePlayerLevelsPlayed can itself query or wrap the
    // counter around, which would add queries and draws to the ones checked here.
    PlayerProfile::Instance()->singlePlayerLevelsPlayed = c.played;
    int draws = 0;
    world->random().SetSource([&] {
      ++draws;
      return c.raw;
    });
    Helper()->ReadDatabaseData();
    EXPECT_EQ(LastQuery(), c.query);
    EXPECT_EQ(draws, c.played >= c.levels && c.levels > 50 ? 1 : 0);
  }
}

// A chunk replaces the list if at least one of its entries parses, and entries that fail are
// skipped one by one. When none parses, the answer is empty or the database fails, the list,
// MaxlevelData and the stored copy stay as they were.
TEST_F(CloudServicesHelperTest, ChunkHandlerKeepsWhatItHadUnlessSomeWordParses) {
  const json good3 = {{"context", "c3"}, {"correct", "ant"}, {"alphabets", "x"}, {"level", 3}};
  const json good7 = {{"context", "c7"}, {"correct", "bee"}, {"level", 7}};
  // Level 5 comes last but 7 is the highest: the expected MaxlevelData of 7 is thus the maximum
  // over the chunk, not the level of its last word.
  const json good5 = {{"context", "c5"}, {"correct", "cow"}, {"level", 5}};
  const json bad = {{"correct", "owl"}, {"level", "seven"}};
  struct Case {
    const char* name;
    std::optional<json> content;  // none: the database fails
    std::vector<std::string> words;  // empty: the previous list stays
    int maxLevel;
    const char* log;
  } cases[] = {
      {"some fail", json{{"1", good3}, {"2", bad}, {"3", good7}, {"4", good5}}, {"ant", "bee", "cow"}, 7,
       "Exception in Parsing : level: expected a whole number"},
      {"all fail", json{{"1", bad}, {"2", "just text"}, {"3", 12}}, {}, 50, "keeping the previous list"},
      {"empty", json(nullptr), {}, 50, "the data received is empty"},
      {"database error", std::nullopt, {}, 50, "HandleValueChanged Hit Error : node offline"},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    FreshWorld();
    OpenWithFirstChunk();
    const std::vector<WordData> before = Words();
    const std::string storedBefore = Stored();
    ConsoleCapture log;
    if (c.content) {
      Db().SetValue("word_list", *c.content);  // the live listener hears the change
    } else {
      FaultPlan fail;
      fail.mode = FaultPlan::Mode::Fail;
      fail.error = "node offline";
      Db().SetPlan(fail);
      Helper()->ReadDatabaseData();
    }
    Step();
    EXPECT_TRUE(log.Contains(LogChannel::Error, c.log));
    EXPECT_EQ(Helper()->MaxlevelData, c.maxLevel);
    if (c.words.empty()) {
      EXPECT_EQ(Words(), before);
      EXPECT_EQ(Stored(), storedBefore);
      continue;
    }
    std::vector<std::string> got;
    for (auto& w : Words()) got.push_back(w.correct);
    EXPECT_EQ(got, c.words);
    // The stored copy holds only the word list and reads back as the same level.
    json stored = json::parse(Stored());
    ASSERT_TRUE(stored.is_object());
    EXPECT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored["word_list"].size(), c.words.size());
    EXPECT_EQ(engine::json::Parse<LevelData>(Stored()), GameManager::Instance()->singlePlayerLevelData);
  }
}

TEST_F(CloudServicesHelperTest, AWordLongerThanTheBoardShowsIsSkippedAndNeverStored) {
  // A data folder's own database: a word of a million letters among playable ones.
  const std::string endless(1'000'000, 'e');
  // The spaces around the third word do not count: trimmed, it has 12 letters and is kept. The
  // fifth has 12 letters in 24 bytes, so a count of bytes would drop it.
  const json tree = {{"word_list",
                      {{"1", {{"context", "c1"}, {"correct", "ant"}, {"level", 1}}},
                       {"2", {{"context", "c2"}, {"correct", endless}, {"level", 2}}},
                       {"3", {{"context", "c3"}, {"correct", " abcdefghijkl "}, {"level", 3}}},
                       {"4", {{"context", "c4"}, {"correct", "abcdefghijklm"}, {"level", 4}}},
                       {"5", {{"context", "c5"}, {"correct", "çççççççççççç"}, {"level", 5}}}}}};
  // Written before the restart, so that the new world's database opens with this tree instead of
  // the built-in list.
  std::ofstream(dataDir + "/" + LocalRealtimeDatabase::kDataFile) << tree.dump();
  RestartWorld();
  DebugLog::LogLevel = LogLevel::All;
  ConsoleCapture log;
  Helper();
  RunFor(2.f);
  std::vector<std::string> got;
  for (auto& w : Words()) got.push_back(engine::text::Trim(w.correct));
  // Twelve letters fit, in any script; thirteen do not.
  EXPECT_EQ(got, (std::vector<std::string>{"ant", "abcdefghijkl", "çççççççççççç"}));
  EXPECT_EQ(Helper()->MaxlevelData, 5);  // the chunk still reaches as far as it did
  EXPECT_TRUE(log.Contains(LogChannel::Warning,
                           "Question 2 of the database's word list is skipped: its word has 1000000 letters, "
                           "more than the 12 the board shows"));
  EXPECT_TRUE(log.Contains(LogChannel::Warning, "its word has 13 letters"));
  EXPECT_EQ(Stored().find("eeee"), std::string::npos);
  EXPECT_EQ(engine::json::Parse<LevelData>(Stored()).word_list.size(), 3u);
}

TEST_F(CloudServicesHelperTest, OnlyTheLatestQueryKeepsAListener) {
  OpenWithFirstChunk();
  // 101 gives the chunk from 100 to 149, which has no word in common with the first one; word 3
  // lies outside it and word 120 inside, at index 20.
  PlayerProfile::Instance()->singlePlayerLevelsPlayed = 101;
  Helper()->ReadDatabaseData();
  Step();
  EXPECT_EQ(Db().listenerCount(), 1u);
  EXPECT_EQ(Helper()->MaxlevelData, 149);
  // A change in the range read first no longer reaches the list.
  Db().SetValue("word_list/3/correct", "not-a-word");
  Step();
  ASSERT_EQ(Words().size(), 50u);
  EXPECT_EQ(Words().front().level, 100);
  for (auto& w : Words()) EXPECT_NE(w.correct, "not-a-word");
  // A change in the live range does.
  Db().SetValue("word_list/120/correct", "yak");
  Step();
  EXPECT_EQ(Words()[20].correct, "yak");
}

TEST_F(CloudServicesHelperTest, SolvedWordsPrefetchNearTheEndAndWrapAroundAtTheLastWord) {
  OpenWithFirstChunk();
  PlayerProfile* profile = PlayerProfile::Instance();
  profile->SetSinglePlayerLevelsPlayed(40);  // 40 + 9 < 50: enough words left
  EXPECT_EQ(Queries().size(), 1u);
  profile->IncSinglePlayerLevelsPlayed();  // 41 + 9 >= 50
  EXPECT_EQ(LastQuery(), "word_list orderByKey startAt=40 endAt=89");
  EXPECT_EQ(EncryptedPrefs::GetInt("singleplayerlevel"), 41);

  profile->SetSinglePlayerLevelsPlayed(180);
  Step();
  ASSERT_EQ(Helper()->MaxlevelData, 187);
  // The jump to 180 has already asked for the chunk that ends at 187, so the count is taken here
  // to see only the queries of the wrap-around.
  std::size_t queries = Queries().size();
  // The wrap-around draws over 136 numbers, one fewer than the 137 of the chunk draw for the same
  // 187 levels: 1000 - 7 * 136 = 48, while 137 would give 41.
  world->random().SetSource([] { return 1000u; });  // 1000 % 136 = 48
  profile->SetSinglePlayerLevelsPlayed(186);        // the last word: start again
  EXPECT_EQ(profile->singlePlayerLevelsPlayed, 48);
  EXPECT_EQ(EncryptedPrefs::GetInt("singleplayerlevel"), 48);
  auto q = Queries();
  ASSERT_EQ(q.size(), queries + 2);  // the chunk around 48, asked twice
  EXPECT_EQ(q[queries], "word_list orderByKey startAt=40 endAt=89");
  EXPECT_EQ(q[queries + 1], q[queries]);
  // The second of the two equal queries replaces the listener of the first rather than adding one.
  EXPECT_EQ(Db().listenerCount(), 1u);
}

// With 50 levels the drawing range is empty and with one level it would be negative, so the
// counter goes to 0 whatever the source gives.
TEST_F(CloudServicesHelperTest, WrapAroundWithFewLevelsDrawsNothingAndStartsFromZero) {
  struct Case {
    int levels;
    std::optional<json> content;  // none: the built-in list
    std::size_t chunk;
  } cases[] = {{50, std::nullopt, 50}, {1, json{{"1", {{"correct", "one"}, {"level", 1}}}}, 1}};
  for (auto& c : cases) {
    SCOPED_TRACE(c.levels);
    FreshWorld();
    if (c.content) Db().SetValue("word_list", *c.content);
    Helper();
    RunFor(2.f);
    Configurations::Instance()->torvelinLevels = c.levels;
    ASSERT_EQ(Words().size(), c.chunk);
    ASSERT_EQ(Helper()->MaxlevelData, c.levels);
    world->random().SetSource([] { return 77u; });
    // The last word is at levels - 1: 49 in the first case and 0 in the second, where the counter
    // is set to the value it already has.
    PlayerProfile::Instance()->SetSinglePlayerLevelsPlayed(c.levels - 1);  // the last word
    EXPECT_EQ(PlayerProfile::Instance()->singlePlayerLevelsPlayed, 0);
    EXPECT_EQ(LastQuery(), "word_list orderByKey limitToFirst=50");
    EXPECT_EQ(Db().listenerCount(), 1u);
  }
}

// A rejected name leaves the last accepted one in force, so the order of the cases matters: the
// first empty name keeps word_list, the same empty name after other_list keeps other_list. Names
// with a slash or a backslash and the empty name are refused, with a warning each time.
TEST_F(CloudServicesHelperTest, WordNodeMustBeAPlainNodeName) {
  struct Case {
    const char* dbname;
    const char* node;
    bool rejected;
  } cases[] = {
      {"", "word_list", true},          {"other_list", "other_list", false}, {"", "other_list", true},
      {"a/b", "other_list", true},      {"../users", "other_list", true},    {"..\\x", "other_list", true},
      {"/word_list", "other_list", true}, {"word_list", "word_list", false},
  };
  OpenWithFirstChunk();
  for (auto& c : cases) {
    SCOPED_TRACE(c.dbname);
    ConsoleCapture log;
    Configurations::Instance()->DBName = c.dbname;
    Helper()->ReadDatabaseData();
    EXPECT_EQ(LastQuery(), std::string(c.node) + " orderByKey limitToFirst=50");
    EXPECT_EQ(log.Contains(LogChannel::Warning, "is not a node name"), c.rejected);
  }
}

}  // namespace
