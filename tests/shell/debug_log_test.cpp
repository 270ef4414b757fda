/*
 * Checks that the gated DebugLog calls reach the console only at their matching level, and how
 * values, context objects and templates become text. The parameterized test makes the same six
 * calls at each level and compares what ConsoleCapture caught with the flags of its case. The
 * level is static state, so another test checks that a restarted world sets it back to None.
 */
#include <gtest/gtest.h>

#include "shell/core/debug_log.h"
#include "tests/support/world_fixture.h"

using engine::ConsoleCapture;
using engine::LogChannel;

namespace {

struct GateCase {
  LogLevel level;
  bool log, info, warning, error;
};

class DebugLogGate : public testsupport::WorldTest, public ::testing::WithParamInterface<GateCase> {};

// Levels do not stack: at Warning, LogError prints nothing. LogMessage and LogFormat print at each
// level tried, None included.
TEST_P(DebugLogGate, ExactMatchNotThreshold) {
  const GateCase& c = GetParam();
  DebugLog::LogLevel = c.level;
  ConsoleCapture cap;
  DebugLog::Log("plain");
  DebugLog::LogInfo("info");
  DebugLog::LogWarning("warn");
  DebugLog::LogError("err");
  DebugLog::LogMessage("always");
  DebugLog::LogFormat("fmt {0}!", "x");
  EXPECT_EQ(cap.Contains(LogChannel::Log, "plain"), c.log);
  EXPECT_EQ(cap.Contains(LogChannel::Log, "info"), c.info);
  EXPECT_EQ(cap.Contains(LogChannel::Warning, "warn"), c.warning);
  EXPECT_EQ(cap.Contains(LogChannel::Error, "err"), c.error);
  EXPECT_TRUE(cap.Contains(LogChannel::Log, "always"));
  EXPECT_TRUE(cap.Contains(LogChannel::Log, "fmt x!"));
  // The flags add as 0 or 1 to the two ungated lines: 2 at None, 3 at Debug, 6 at All. The count
  // also catches a text printed twice.
  EXPECT_EQ(cap.lines().size(), 2u + c.log + c.info + c.warning + c.error);
}

// The value 9 matches no named level, so it shuts the four gated calls just as None does.
INSTANTIATE_TEST_SUITE_P(Shell, DebugLogGate,
                         ::testing::Values(GateCase{LogLevel::None, false, false, false, false},
                                           GateCase{LogLevel::Debug, true, false, false, false},
                                           GateCase{LogLevel::Info, false, true, false, false},
                                           GateCase{LogLevel::Warning, false, false, true, false},
                                           GateCase{LogLevel::Error, false, false, false, true},
                                           GateCase{LogLevel::All, true, true, true, true},
                                           GateCase{static_cast<LogLevel>(9), false, false, false, false}),
                         [](const auto& p) { return "Level" + std::to_string(static_cast<int>(p.param.level)); });

class DebugLogTest : public testsupport::WorldTest {};

TEST_F(DebugLogTest, ContextNameAndValuesAsText) {
  DebugLog::LogLevel = LogLevel::All;
  auto* go = engine::NewGameObject("Hud");
  ConsoleCapture cap;
  DebugLog::Log(42, go);
  DebugLog::LogWarning(2.5, go);
  DebugLog::Log(true);
  ASSERT_EQ(cap.lines().size(), 3u);
  EXPECT_EQ(cap.lines()[0].text, "42 (Hud)");
  EXPECT_EQ(cap.lines()[1].text, "2.5 (Hud)");
  EXPECT_EQ(cap.lines()[2].text, "True");
  // Doubled braces come out single, and {1} stays as written because it has no argument here.
  EXPECT_EQ(DebugLog::Format("{{0}} {0} {1}", "a"), "{0} a {1}");
}

TEST_F(DebugLogTest, LevelStartsAtNoneInEveryWorld) {
  DebugLog::LogLevel = LogLevel::All;
  RestartWorld();
  EXPECT_EQ(DebugLog::LogLevel, LogLevel::None);
}

}  // namespace
