#include <gtest/gtest.h>

#include <fstream>
#include <stdexcept>

#include "engine/services/realtime_database.h"
#include "tests/support/world_fixture.h"

using namespace engine;
using namespace engine::services;

namespace {

class RealtimeDatabaseTest : public testsupport::WorldTest {
 protected:
  LocalRealtimeDatabase& Db() { return static_cast<LocalRealtimeDatabase&>(Get<IRealtimeDatabase>()); }
  DatabaseReference Words() { return Get<IRealtimeDatabase>().RootReference().Child("word_list"); }
  std::vector<std::string> Keys(const DataSnapshot& s) {
    std::vector<std::string> out;
    for (auto& c : s.children()) out.push_back(c.key());
    return out;
  }
  // Listens, lets one frame pass, and hands back what was heard.
  std::vector<ValueChangedEventArgs> Listen(const Query& q, ListenerId* id = nullptr) {
    auto seen = std::make_shared<std::vector<ValueChangedEventArgs>>();
    ListenerId got = q.AddValueListener([seen](const ValueChangedEventArgs& a) { seen->push_back(a); });
    if (id) *id = got;
    seen_ = seen;
    Step();
    return *seen;
  }
  std::shared_ptr<std::vector<ValueChangedEventArgs>> seen_;
};

TEST_F(RealtimeDatabaseTest, KeysThatReadAsIntegersSortByValueBeforeTextKeys) {
  struct Case {
    const char* a;
    const char* b;
    bool less;
  } cases[] = {
      {"18", "170", true},  {"170", "18", false}, {"9", "10", true},    {"-1", "0", true},
      {"10", "a", true},    {"a", "10", false},   {"1", "07", true},    {"07", "1", false},
      {"abc", "abd", true}, {"1", "1", false},    {"2147483648", "5", false},
  };
  for (auto& c : cases) EXPECT_EQ(DatabaseKeyLess(c.a, c.b), c.less) << c.a << " < " << c.b;
}

TEST_F(RealtimeDatabaseTest, BuiltInWordListHasOneWordPerLevelInKeyOrder) {
  auto heard = Listen(Words());
  ASSERT_EQ(heard.size(), 1u);
  ASSERT_FALSE(heard[0].error);
  auto children = heard[0].snapshot.children();
  ASSERT_EQ(children.size(), 187u);
  for (std::size_t i = 0; i < children.size(); ++i) {
    auto word = nlohmann::json::parse(children[i].GetRawJsonValue());
    EXPECT_EQ(children[i].key(), std::to_string(i + 1));
    EXPECT_EQ(word.at("level").get<int>(), static_cast<int>(i + 1));
    EXPECT_FALSE(word.at("correct").get<std::string>().empty());
    EXPECT_FALSE(word.at("context").get<std::string>().empty());
    EXPECT_TRUE(word.contains("alphabets"));
  }
}

TEST_F(RealtimeDatabaseTest, RangesAndLimitsFollowKeyOrder) {
  struct Case {
    Query query;
    std::size_t count;
    const char* first;
    const char* last;
  } cases[] = {
      {Words().OrderByKey().LimitToFirst(50), 50, "1", "50"},
      {Words().OrderByKey().StartAt("10").EndAt("59"), 50, "10", "59"},
      {Words().OrderByKey().StartAt("170").EndAt("187"), 18, "170", "187"},
      {Words().OrderByKey().StartAt("180").LimitToFirst(3), 3, "180", "182"},
      {Words().OrderByKey().EndAt("9"), 9, "1", "9"},
      {Words().OrderByKey().StartAt("188"), 0, "", ""},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.query.params().Describe());
    auto heard = Listen(c.query);
    ASSERT_EQ(heard.size(), 1u);
    auto keys = Keys(heard[0].snapshot);
    ASSERT_EQ(keys.size(), c.count);
    EXPECT_EQ(heard[0].snapshot.exists(), c.count != 0);
    if (c.count == 0) continue;
    EXPECT_EQ(keys.front(), c.first);
    EXPECT_EQ(keys.back(), c.last);
  }
  EXPECT_EQ(Db().journal().size(), std::size(cases));
  EXPECT_EQ(Db().journal()[1].query.Describe(), "word_list orderByKey startAt=10 endAt=59");
}

TEST_F(RealtimeDatabaseTest, ListenerHearsTheRangeThenItsChangesUntilDetached) {
  ListenerId id = 0;
  auto* owner = engine::NewGameObject("owner");
  int ownedCalls = 0;
  Words().OrderByKey().StartAt("10").EndAt("12").AddValueListener([&](const ValueChangedEventArgs&) { ++ownedCalls; }, owner);
  auto q = Words().OrderByKey().StartAt("10").EndAt("12");
  auto first = Listen(q, &id);
  ASSERT_EQ(first.size(), 1u);
  EXPECT_EQ(Keys(first[0].snapshot), (std::vector<std::string>{"10", "11", "12"}));
  EXPECT_EQ(ownedCalls, 1);
  engine::DestroyImmediate(owner);

  Db().SetValue("word_list/100/correct", "far");  // outside the range: not heard
  Step();
  EXPECT_EQ(seen_->size(), 1u);

  ASSERT_TRUE(Db().SetRawJsonValue("word_list/11", R"({"context": "c", "correct": "new", "level": 11})"));
  EXPECT_EQ(seen_->size(), 1u);  // heard on a later frame, not inside the call
  Step();
  ASSERT_EQ(seen_->size(), 2u);
  auto changed = (*seen_)[1].snapshot.Child("11");
  EXPECT_EQ(nlohmann::json::parse(changed.GetRawJsonValue()).at("correct"), "new");
  EXPECT_EQ(ownedCalls, 1);  // its owner is gone

  q.RemoveValueListener(id);
  Db().SetValue("word_list/12", nullptr);
  RunFor(0.5f);
  EXPECT_EQ(seen_->size(), 2u);
  EXPECT_EQ(Db().listenerCount(), 0u);
  EXPECT_EQ(Db().journal().back().kind, LocalRealtimeDatabase::Call::Kind::Unlisten);
}

// A reference outlives its database: the hub frees a replaced one, a world frees all of its own.
TEST_F(RealtimeDatabaseTest, AReferenceToAFreedDatabaseDoesNothing) {
  DatabaseReference kept = Words();
  Query range = kept.OrderByKey().LimitToFirst(2);
  ListenerId id = 0;
  ASSERT_EQ(Listen(range, &id).size(), 1u);
  Set<IRealtimeDatabase>(std::make_unique<LocalRealtimeDatabase>(*world));  // the old one is freed

  ConsoleCapture log;
  bool heard = false;
  EXPECT_EQ(kept.Child("1").AddValueListener([&](const ValueChangedEventArgs&) { heard = true; }), 0u);
  range.RemoveValueListener(id);
  Step(2);
  EXPECT_FALSE(heard);
  EXPECT_TRUE(log.Contains(LogChannel::Error, "a database that is gone (word_list/1)"));
  EXPECT_TRUE(log.Contains(LogChannel::Warning, "removed from a database that is gone"));
  EXPECT_EQ(Db().listenerCount(), 0u);
  EXPECT_EQ(kept.path(), "word_list");

  RestartWorld();  // the world that made it is gone too
  EXPECT_EQ(kept.AddValueListener([&](const ValueChangedEventArgs&) { heard = true; }), 0u);
  Step(2);
  EXPECT_FALSE(heard);
}

TEST_F(RealtimeDatabaseTest, ErrorsCarryAMessageAndCancelTheListener) {
  auto bad = Listen(Get<IRealtimeDatabase>().RootReference().Child("word.list"));
  ASSERT_EQ(bad.size(), 1u);
  ASSERT_TRUE(bad[0].error);
  EXPECT_EQ(bad[0].error->code, DatabaseErrorCode::InvalidPath);
  EXPECT_NE(bad[0].error->message.find("word.list"), std::string::npos);
  EXPECT_EQ(Db().listenerCount(), 0u);

  {
    ConsoleCapture log;
    Words().LimitToFirst(1).AddValueListener([](const ValueChangedEventArgs&) { throw std::runtime_error("bad word"); });
    Step();  // logged; the frame goes on
    EXPECT_TRUE(log.Contains(LogChannel::Error, "bad word"));
    EXPECT_FALSE(Db().SetRawJsonValue("word_list/1", "{not json"));
    EXPECT_TRUE(log.Contains(LogChannel::Warning, "not JSON"));
  }
  EXPECT_EQ(Db().data()["word_list"]["1"]["correct"], "cat");

  FaultPlan fail;
  fail.mode = FaultPlan::Mode::Fail;
  fail.error = "offline";
  Db().SetPlan(fail);
  auto failed = Listen(Words());
  ASSERT_EQ(failed.size(), 1u);
  ASSERT_TRUE(failed[0].error);
  EXPECT_EQ(failed[0].error->message, "offline");
  EXPECT_FALSE(failed[0].snapshot.exists());
}

TEST_F(RealtimeDatabaseTest, LateAndNeverPlansFromTheDataFolder) {
  std::ofstream(dataDir + "/services.json") << R"({"database": {"mode": "late", "delay": 2}})";
  RestartWorld();
  auto heard = Listen(Words().LimitToFirst(1));
  EXPECT_TRUE(heard.empty());
  RunFor(1.9f);
  EXPECT_TRUE(seen_->empty());
  RunFor(0.2f);
  EXPECT_EQ(seen_->size(), 1u);

  std::ofstream(dataDir + "/services.json") << R"({"database": {"mode": "never"}})";
  RestartWorld();
  Listen(Words());
  Db().SetValue("word_list/1/correct", "dog");
  RunFor(30.f);
  EXPECT_TRUE(seen_->empty());
}

TEST_F(RealtimeDatabaseTest, DatabaseFileInTheDataFolderOverridesTheBuiltInContent) {
  std::ofstream(dataDir + "/" + LocalRealtimeDatabase::kDataFile)
      << R"({"word_list": {"170": {"correct": "b"}, "18": {"correct": "a"}, "x": {"correct": "c"}}})";
  RestartWorld();
  auto heard = Listen(Words());
  ASSERT_EQ(heard.size(), 1u);
  EXPECT_EQ(Keys(heard[0].snapshot), (std::vector<std::string>{"18", "170", "x"}));
  EXPECT_EQ(heard[0].snapshot.children()[0].GetRawJsonValue(), R"({"correct":"a"})");

  const std::string deep = std::string(100000, '[') + std::string(100000, ']');
  for (const std::string& damaged : {std::string("[1, 2"), R"({"word_list": {"1": )" + deep + "}}"}) {
    SCOPED_TRACE(damaged.substr(0, 20));
    std::ofstream(dataDir + "/" + LocalRealtimeDatabase::kDataFile) << damaged;
    RestartWorld();
    ConsoleCapture log;
    auto fallback = Listen(Words());
    EXPECT_TRUE(log.Contains(LogChannel::Warning, "damaged"));
    ASSERT_EQ(fallback.size(), 1u);
    EXPECT_EQ(fallback[0].snapshot.childrenCount(), 187u);
  }
  EXPECT_FALSE(Db().SetRawJsonValue("word_list/1", deep));
}

TEST_F(RealtimeDatabaseTest, AWordListIsHeldInKeyOrderWhateverTheFilesOrder) {
  // Written backwards, with text keys among them: a query still walks the keys in order.
  std::string text = R"({"word_list": {"b": 0, )";
  for (int i = 2000; i >= 1; --i)
    text.append("\"").append(std::to_string(i)).append("\": ").append(std::to_string(i)).append(", ");
  text += R"("a": 0}})";
  std::ofstream(dataDir + "/" + LocalRealtimeDatabase::kDataFile) << text;
  RestartWorld();
  auto all = Listen(Words());
  ASSERT_EQ(all.size(), 1u);
  auto keys = Keys(all[0].snapshot);
  ASSERT_EQ(keys.size(), 2002u);
  EXPECT_EQ(keys[0], "1");
  EXPECT_EQ(keys[1999], "2000");
  EXPECT_EQ(keys[2000], "a");
  auto range = Listen(Words().OrderByKey().StartAt("1990").LimitToFirst(20));
  ASSERT_EQ(range.size(), 1u);
  keys = Keys(range[0].snapshot);
  ASSERT_EQ(keys.size(), 13u);
  EXPECT_EQ(keys.front(), "1990");
  EXPECT_EQ(keys.back(), "b");
}

}  // namespace
