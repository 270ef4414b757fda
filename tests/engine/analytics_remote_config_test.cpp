#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/platform/paths.h"
#include "engine/platform/wall_clock.h"
#include "engine/services/analytics.h"
#include "engine/services/remote_config.h"
#include "tests/support/world_fixture.h"

using namespace engine;
using namespace engine::services;
using nlohmann::json;

namespace {

class ServiceFrontsTest : public testsupport::WorldTest {};

TEST_F(ServiceFrontsTest, AnalyticsKeepsTypedParametersInOrderAndJournalsEachCall) {
  auto& analytics = static_cast<LocalAnalytics&>(Get<IAnalytics>());
  analytics.SetUserProperty("start_level", "3");
  analytics.LogEvent("game_start", {{"mode", "race"}, {"gameID", 12}, {"big", std::int64_t{1} << 40}, {"ratio", 0.5}});
  analytics.LogEvent("app_open");
  ASSERT_EQ(analytics.events().size(), 2u);
  auto& params = analytics.events()[0].parameters;
  ASSERT_EQ(params.size(), 4u);
  EXPECT_EQ(params[0], AnalyticsParameter("mode", "race"));
  EXPECT_EQ(std::get<std::int64_t>(params[2].value), std::int64_t{1} << 40);
  EXPECT_EQ(std::get<double>(params[3].value), 0.5);
  EXPECT_EQ(analytics.userProperties().at(0).value, "3");

  std::string text;
  ASSERT_TRUE(ReadFile(dataDir + "/analytics.jsonl", text));
  std::istringstream in(text);
  std::vector<json> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(json::parse(line));
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], json::parse(R"({"user_property":"start_level","value":"3"})"));
  EXPECT_EQ(lines[1]["event"], "game_start");
  EXPECT_EQ(lines[1]["parameters"][1], json::parse(R"({"name":"gameID","value":12})"));
  EXPECT_TRUE(lines[1]["parameters"][3]["value"].is_number_float());
  EXPECT_EQ(lines[2], json::parse(R"({"event":"app_open","parameters":[]})"));
}

TEST_F(ServiceFrontsTest, AnalyticsWithoutAWritableJournalStillKeepsTheCalls) {
  std::ofstream(dataDir + "/file") << "x";
  LocalAnalytics analytics(dataDir + "/file/analytics.jsonl");
  ConsoleCapture log;
  analytics.LogEvent("a");
  analytics.LogEvent("b");
  EXPECT_EQ(analytics.events().size(), 2u);
  EXPECT_EQ(log.Count(LogChannel::Warning), 1u);
}

TEST_F(ServiceFrontsTest, RemoteConfigReadsTheDataFolderFileInItsOrder) {
  std::ofstream(dataDir + "/remote-config.json") << R"({"lives": "12", "time": 3.5, "on": true,
      "obj": {"x": [1, 2]}, "yes": "Yes", "whole": 5.0, "gone": null, "big": 4294967301, "word": "abc"})";
  auto& rc = Get<IRemoteConfig>();
  EXPECT_EQ(rc.Keys(), (std::vector<std::string>{"lives", "time", "on", "obj", "yes", "whole", "big", "word"}));
  EXPECT_EQ(rc.GetValue("lives").LongValue(), 12);
  EXPECT_EQ(rc.GetValue("lives").source(), RemoteConfigValue::Source::Remote);
  EXPECT_EQ(rc.GetValue("time").DoubleValue(), 3.5);
  EXPECT_EQ(rc.GetValue("time").StringValue(), "3.5");
  EXPECT_TRUE(rc.GetValue("on").BooleanValue());
  EXPECT_EQ(rc.GetValue("on").StringValue(), "true");
  EXPECT_EQ(json::parse(rc.GetValue("obj").StringValue()), json::parse(R"({"x": [1, 2]})"));
  EXPECT_TRUE(rc.GetValue("yes").BooleanValue());
  EXPECT_EQ(rc.GetValue("whole").LongValue(), 5);
  EXPECT_EQ(rc.GetValue("big").LongValue(), 4294967301);
  ConsoleCapture log;
  EXPECT_EQ(rc.GetValue("word").LongValue(), 0);
  EXPECT_EQ(rc.GetValue("word").DoubleValue(), 0);
  EXPECT_FALSE(rc.GetValue("word").BooleanValue());
  EXPECT_EQ(log.Count(LogChannel::Warning), 3u);
  EXPECT_TRUE(log.Contains(LogChannel::Warning, "\"word\""));
}

TEST_F(ServiceFrontsTest, RemoteConfigDefaultsFillWhatTheActiveSetLacks) {
  LocalRemoteConfig rc(*world);
  ASSERT_TRUE(rc.SetActiveFromJson(R"({"b": "remote"})"));
  rc.SetDefaults({{"b", std::string("default")}, {"n", std::int64_t{7}}, {"f", 0.25}, {"t", true}});
  EXPECT_EQ(rc.GetValue("b").StringValue(), "remote");
  EXPECT_EQ(rc.GetValue("n").LongValue(), 7);
  EXPECT_EQ(rc.GetValue("n").source(), RemoteConfigValue::Source::Default);
  EXPECT_EQ(rc.GetValue("f").DoubleValue(), 0.25);
  EXPECT_TRUE(rc.GetValue("t").BooleanValue());
  EXPECT_EQ(rc.GetValue("missing").source(), RemoteConfigValue::Source::Static);
  EXPECT_EQ(rc.GetValue("missing").StringValue(), "");
  EXPECT_EQ(rc.Keys(), (std::vector<std::string>{"b", "f", "n", "t"}));
  // A damaged text keeps what was active.
  ConsoleCapture log;
  EXPECT_FALSE(rc.SetActiveFromJson("{\"b\": "));
  EXPECT_FALSE(rc.SetActiveFromJson("[1, 2]"));
  EXPECT_EQ(rc.GetValue("b").StringValue(), "remote");
  EXPECT_EQ(log.Count(LogChannel::Warning), 2u);
}

TEST_F(ServiceFrontsTest, RemoteConfigReadingsRefuseTextsOutOfRangeOrNotDecimal) {
  struct Case {
    const char* text;
    std::int64_t asLong;
    double asDouble;
    const char* longWarning;    // nullptr: read without a warning
    const char* doubleWarning;
  } cases[] = {
      {" +7 ", 7, 7, nullptr, nullptr},
      {"5e3", 5000, 5000, nullptr, nullptr},
      {"-9223372036854775808", INT64_MIN, -9223372036854775808.0, nullptr, nullptr},
      {"9223372036854775807", INT64_MAX, 9223372036854775807.0, nullptr, nullptr},
      {"9223372036854775808", 0, 9223372036854775808.0, "out of range for a 64-bit whole number", nullptr},
      {"-1e300", 0, -1e300, "out of range for a 64-bit whole number", nullptr},
      {"1e400", 0, 0, "out of range for a 64-bit whole number", "out of range for a number"},
      {"1e-310", 0, 1e-310, "is not a whole number", nullptr},
      {"2.5", 0, 2.5, "is not a whole number", nullptr},
      {"0x10", 0, 0, "is not a whole number", "is not a finite number"},
      {"inf", 0, 0, "is not a whole number", "is not a finite number"},
      {"nan", 0, 0, "is not a whole number", "is not a finite number"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const RemoteConfigValue value("k", c.text, RemoteConfigValue::Source::Remote);
    ConsoleCapture log;
    EXPECT_EQ(value.LongValue(), c.asLong);
    EXPECT_EQ(log.Count(LogChannel::Warning), c.longWarning ? 1u : 0u);
    if (c.longWarning) {
      EXPECT_TRUE(log.Contains(LogChannel::Warning, c.longWarning));
    }
    ConsoleCapture doubleLog;
    EXPECT_EQ(value.DoubleValue(), c.asDouble);
    EXPECT_EQ(doubleLog.Count(LogChannel::Warning), c.doubleWarning ? 1u : 0u);
    if (c.doubleWarning) {
      EXPECT_TRUE(doubleLog.Contains(LogChannel::Warning, c.doubleWarning));
    }
  }
}

TEST_F(ServiceFrontsTest, RemoteConfigKeepsTheFilesOrderNestedValuesAsWrittenAndTheLastOfARepeatedKey) {
  LocalRemoteConfig rc(*world);
  ASSERT_TRUE(rc.SetActiveFromJson(R"({"b": 1, "a": {"z": [1, {"y": null, "x": "\u00e9\""}, []], "c": 2.50},
      "b": "two", "n": null, "e": {}, "s": "text"})"));
  EXPECT_EQ(rc.Keys(), (std::vector<std::string>{"b", "a", "e", "s"}));
  EXPECT_EQ(rc.GetValue("b").StringValue(), "two");
  EXPECT_EQ(rc.GetValue("a").StringValue(), R"({"z":[1,{"y":null,"x":"é\""},[]],"c":2.5})");
  EXPECT_EQ(rc.GetValue("e").StringValue(), "{}");
  EXPECT_EQ(rc.GetValue("n").source(), RemoteConfigValue::Source::Static);
}

TEST_F(ServiceFrontsTest, RemoteConfigRefusesDeepNesting) {
  const std::string deep = R"({"k": 1, "deep": )" + std::string(100000, '[') + std::string(100000, ']') + "}";
  std::ofstream(dataDir + "/remote-config.json") << deep;
  ConsoleCapture log;
  LocalRemoteConfig rc(*world, {dataDir + "/remote-config.json"});
  EXPECT_TRUE(rc.Keys().empty());
  EXPECT_TRUE(log.Contains(LogChannel::Warning, "is damaged (nesting deeper than 64 levels); using defaults"));
  // Just within the limit is read.
  const std::string within = R"({"k": )" + std::string(63, '[') + std::string(63, ']') + "}";
  ASSERT_TRUE(rc.SetActiveFromJson(within));
  EXPECT_EQ(rc.GetValue("k").StringValue(), std::string(63, '[') + std::string(63, ']'));
}

TEST_F(ServiceFrontsTest, RemoteConfigRefusesAValueLongerThanTheLimit) {
  const std::size_t limit = LocalRemoteConfig::kMaxValueBytes;
  const nlohmann::ordered_json file = {{"short", "x"},
                     {"longest", std::string(limit, 'a')},
                     {"long", std::string(limit + 1, 'a')},
                     {"nested", nlohmann::ordered_json::array({std::string(limit, 'b')})},  // with its quotes
                     {"after", 1}};
  std::ofstream(dataDir + "/remote-config.json") << file.dump();
  ConsoleCapture log;
  LocalRemoteConfig rc(*world, {dataDir + "/remote-config.json"});
  EXPECT_EQ(rc.Keys(), (std::vector<std::string>{"short", "longest", "after"}));
  EXPECT_EQ(rc.GetValue("longest").StringValue().size(), limit);
  EXPECT_EQ(rc.GetValue("long").source(), RemoteConfigValue::Source::Static);
  EXPECT_TRUE(log.Contains(LogChannel::Warning, "\"long\" holds more than 64 KiB of text; refused"));
  EXPECT_TRUE(log.Contains(LogChannel::Warning, "\"nested\" holds more than 64 KiB of text; refused"));
  EXPECT_FALSE(log.Contains(std::string(40, 'a')));
}

TEST_F(ServiceFrontsTest, RemoteConfigFileFallsBackToTheNextCandidate) {
  std::string beside = dataDir + "/beside";
  std::filesystem::create_directories(beside);
  std::ofstream(beside + "/remote-config.json") << R"({"k": 1})";
  LocalRemoteConfig fromBeside(*world, {dataDir + "/remote-config.json", beside + "/remote-config.json"});
  EXPECT_EQ(fromBeside.loadedFrom(), beside + "/remote-config.json");
  EXPECT_EQ(fromBeside.GetValue("k").LongValue(), 1);
  // A damaged first file is not skipped for the next one: it is reported and gives no values.
  std::ofstream(dataDir + "/remote-config.json") << "{oops";
  ConsoleCapture log;
  LocalRemoteConfig damaged(*world, {dataDir + "/remote-config.json", beside + "/remote-config.json"});
  EXPECT_TRUE(damaged.Keys().empty());
  EXPECT_TRUE(log.Contains(LogChannel::Warning, "damaged"));
}

}  // namespace

namespace {

class RemoteConfigFetchTest : public testsupport::WorldTest {
 protected:
  LocalRemoteConfig& Rc() { return static_cast<LocalRemoteConfig&>(Get<IRemoteConfig>()); }
  void WriteFile(const std::string& text) { std::ofstream(dataDir + "/remote-config.json") << text; }
};

TEST_F(RemoteConfigFetchTest, FetchAnswersOnALaterFrameAsItsPlanSays) {
  using O = RemoteConfigPlan::Outcome;
  const auto throttledEnd = std::chrono::system_clock::time_point(std::chrono::seconds(1893553445));
  struct Case {
    const char* name;
    RemoteConfigPlan plan;
    const char* file;
    float answeredBy;  // < 0: never
    FetchTask::Status task;
    LastFetchStatus status;
    FetchFailureReason reason;
    bool fetchedNewValue;
  } cases[] = {
      {"normal", {}, R"({"k": "fetched"})", 0, FetchTask::Status::Completed, LastFetchStatus::Success,
       FetchFailureReason::None, true},
      {"late", {O::Normal, 2.0}, R"({"k": "fetched"})", 2, FetchTask::Status::Completed, LastFetchStatus::Success,
       FetchFailureReason::None, true},
      {"damaged file", {}, R"({"k": )", 0, FetchTask::Status::Faulted, LastFetchStatus::Failure,
       FetchFailureReason::Error, false},
      {"fail", {O::Fail}, R"({"k": "fetched"})", 0, FetchTask::Status::Faulted, LastFetchStatus::Failure,
       FetchFailureReason::Error, false},
      {"throttle", {O::Throttle, 0.0, throttledEnd}, R"({"k": "fetched"})", 0, FetchTask::Status::Faulted,
       LastFetchStatus::Failure, FetchFailureReason::Throttled, false},
      {"pending", {O::Pending}, R"({"k": "fetched"})", 0, FetchTask::Status::Completed, LastFetchStatus::Pending,
       FetchFailureReason::None, false},
      {"cancel", {O::Cancel}, R"({"k": "fetched"})", 0, FetchTask::Status::Cancelled, LastFetchStatus::Pending,
       FetchFailureReason::None, false},
      {"never", {O::Normal, std::nullopt}, R"({"k": "fetched"})", -1, FetchTask::Status::Completed,
       LastFetchStatus::Pending, FetchFailureReason::None, false},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    WriteFile(R"({"k": "at start"})");
    RestartWorld();
    Rc().SetPlan(c.plan);
    WriteFile(c.file);  // the player tunes the file while the game runs
    std::vector<FetchTask> answers;
    float answeredAt = -1;
    Rc().FetchAsync(0, [&](const FetchTask& t) {
      answers.push_back(t);
      answeredAt = engine::Time::unscaledTime();
    });
    EXPECT_TRUE(answers.empty());  // never inside the call
    EXPECT_EQ(Rc().Info().lastFetchStatus, LastFetchStatus::Pending);
    RunFor(3.f);
    if (c.answeredBy < 0) {
      EXPECT_TRUE(answers.empty());
      EXPECT_EQ(Rc().Info().lastFetchStatus, LastFetchStatus::Pending);
      continue;
    }
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].status, c.task);
    EXPECT_NEAR(answeredAt, c.answeredBy, 1.5f / 60);
    RemoteConfigInfo info = Rc().Info();
    EXPECT_EQ(info.lastFetchStatus, c.status);
    EXPECT_EQ(info.lastFetchFailureReason, c.reason);
    if (c.reason == FetchFailureReason::Throttled) {
      EXPECT_EQ(info.throttledEndTime, throttledEnd);
    }
    // Fetched values are in force only once activated; a failed fetch leaves the active set alone.
    EXPECT_EQ(Rc().GetValue("k").StringValue(), "at start");
    std::vector<bool> activated;
    Rc().ActivateAsync([&](bool a) { activated.push_back(a); });
    EXPECT_TRUE(activated.empty());
    Step();
    EXPECT_EQ(activated, std::vector<bool>{c.fetchedNewValue});
    EXPECT_EQ(Rc().GetValue("k").StringValue(), c.fetchedNewValue ? "fetched" : "at start");
  }
}

TEST_F(RemoteConfigFetchTest, CacheExpiryDecidesWhetherTheFileIsReadAgain) {
  WriteFile(R"({"k": 1})");
  RestartWorld();
  auto fetchAndActivate = [&](double expiry) {
    Rc().FetchAsync(expiry, nullptr);
    Step();
    Rc().ActivateAsync(nullptr);
    Step();
    return Rc().GetValue("k").LongValue();
  };
  EXPECT_EQ(fetchAndActivate(0), 1);
  WriteFile(R"({"k": 2})");
  EXPECT_EQ(fetchAndActivate(60), 1);  // served from the cache
  EXPECT_EQ(Rc().Info().lastFetchStatus, LastFetchStatus::Success);
  EXPECT_EQ(fetchAndActivate(0), 2);
  std::filesystem::remove(dataDir + "/remote-config.json");
  EXPECT_EQ(fetchAndActivate(0), 0);  // no file: the server holds no values
  EXPECT_TRUE(Rc().Keys().empty());
}

TEST_F(RemoteConfigFetchTest, ServicesFileNamesTheFetchOutcome) {
  using O = RemoteConfigPlan::Outcome;
  struct Case {
    const char* mode;
    float delay;
    O outcome;
    std::optional<double> answerDelay;
  } cases[] = {
      {"fail", 0, O::Fail, 0.0},       {"throttle", 120, O::Throttle, 0.0}, {"pending", 0, O::Pending, 0.0},
      {"cancel", 0, O::Cancel, 0.0},   {"late", 2.5, O::Normal, 2.5},       {"never", 0, O::Normal, std::nullopt},
      {"normal", 0, O::Normal, 0.0},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.mode);
    json entry = {{"mode", c.mode}, {"delay", c.delay}};
    std::ofstream(dataDir + "/services.json") << json{{"remoteconfig", entry}}.dump();
    RestartWorld();
    const auto at = std::chrono::system_clock::time_point(std::chrono::seconds(1700000000));
    RemoteConfigPlan plan = RemoteConfigPlan::From(Hub().PlanFor(LocalRemoteConfig::kServiceName), at);
    EXPECT_EQ(plan.outcome, c.outcome);
    EXPECT_EQ(plan.answerDelay, c.answerDelay);
    if (c.outcome == O::Throttle) {
      EXPECT_EQ(plan.throttledEndTime, at + std::chrono::seconds(120));
      // The service the game makes runs its throttle from the game's wall clock.
      engine::ExtensionOf<engine::WallClock>(*world).Set(at);
      Rc().FetchAsync(0, nullptr);
      Step();
      EXPECT_EQ(Rc().Info().throttledEndTime, at + std::chrono::seconds(120));
    }
  }
}

}  // namespace
