/*
 * Checks how services are looked up, how delayed calls run and how fault plans are read from
 * services.json. The plan tests write that file first and then restart the world, so that a new
 * hub reads it. The lookup test uses a small greeter service with a default and a replacement.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>

#include "engine/services/remote_config.h"
#include "engine/services/service.h"
#include "tests/support/world_fixture.h"

using namespace engine;
using namespace engine::services;

namespace {

struct IGreeter : Service {
  static std::unique_ptr<IGreeter> CreateDefault(World&);
  virtual std::string Hello() = 0;
};
struct LocalGreeter : IGreeter {
  std::string Hello() override { return "local"; }
};
// Defined after LocalGreeter because make_unique needs the complete type.
std::unique_ptr<IGreeter> IGreeter::CreateDefault(World&) { return std::make_unique<LocalGreeter>(); }
struct TestGreeter : IGreeter {
  std::string Hello() override { return "test"; }
};

class ServiceHubTest : public testsupport::WorldTest {};

TEST_F(ServiceHubTest, DefaultMadeOnFirstUseAndReplaceable) {
  EXPECT_EQ(Get<IGreeter>().Hello(), "local");
  EXPECT_EQ(&Get<IGreeter>(), &Get<IGreeter>());
  Set<IGreeter>(std::make_unique<TestGreeter>());
  EXPECT_EQ(Get<IGreeter>().Hello(), "test");
}

TEST_F(ServiceHubTest, DelayedCallsRunInOrderOnTheUnscaledClockAndDropDeadOwners) {
  std::vector<int> order;
  auto* owner = engine::NewGameObject("owner");
  Hub().After(0.5, [&] { order.push_back(2); });
  Hub().After(0.1, [&] { order.push_back(1); });
  // Its owner is destroyed before any frame passes, so 99 must not show up although its 0.2 s run
  // out.
  Hub().After(0.2, [&] { order.push_back(99); }, owner);
  Hub().After(0, [&] { order.push_back(0); });
  engine::DestroyImmediate(owner);
  // With game time stopped, only a clock that ignores the scale can bring the later calls due.
  engine::Time::SetTimeScale(0);
  // One frame is shorter than 0.1 s, so only the call with no delay is due.
  Step();
  EXPECT_EQ(order, (std::vector<int>{0}));
  RunFor(1.f);
  EXPECT_EQ(order, (std::vector<int>{0, 1, 2}));
}

TEST_F(ServiceHubTest, FaultPlansComeFromTheDataFolder) {
  // The temporary stream closes at the end of this statement, so the text is written out before
  // the restart.
  std::ofstream(dataDir + "/services.json") << R"({"ads": {"mode": "late", "delay": 2.5}, "db": {"mode": "never"}})";
  RestartWorld();
  EXPECT_EQ(Hub().PlanFor("ads").mode, FaultPlan::Mode::Late);
  EXPECT_FLOAT_EQ(Hub().PlanFor("ads").delaySeconds, 2.5f);
  EXPECT_EQ(Hub().PlanFor("db").mode, FaultPlan::Mode::Never);
  EXPECT_EQ(Hub().PlanFor("other").mode, FaultPlan::Mode::Normal);
  std::ofstream(dataDir + "/services.json") << "{oops";
  RestartWorld();
  // The capture starts after the restart and still gets the warning, so the file is read when a
  // plan is first asked for.
  ConsoleCapture log;
  EXPECT_EQ(Hub().PlanFor("ads").mode, FaultPlan::Mode::Normal);
  EXPECT_TRUE(log.Contains(LogChannel::Warning, "damaged"));
}

TEST_F(ServiceHubTest, FaultPlansOutOfRangeOrUnreadableAreLoggedAndIgnored) {
  // A throttle of 1e300 seconds is past any clock; the plan keeps its mode and takes no delay.
  std::ofstream(dataDir + "/services.json")
      << R"({"remoteconfig": {"mode": "throttle", "delay": 1e300}, "ads": {"mode": "late", "delay": -3}})";
  RestartWorld();
  ConsoleCapture log;
  const FaultPlan throttle = Hub().PlanFor("remoteconfig");
  EXPECT_EQ(throttle.modeText, "throttle");
  EXPECT_EQ(throttle.delaySeconds, 0.f);
  EXPECT_EQ(Hub().PlanFor("ads").delaySeconds, 0.f);
  EXPECT_TRUE(log.Contains(LogChannel::Warning, "the delay of \"remoteconfig\" is out of range"));
  EXPECT_EQ(log.Count(LogChannel::Warning), 2u);
  const auto at = std::chrono::system_clock::time_point(std::chrono::seconds(1700000000));
  EXPECT_EQ(RemoteConfigPlan::From(throttle, at).throttledEndTime, at + std::chrono::hours(1));  // the default hour

  std::filesystem::remove(dataDir + "/services.json");
  // A directory of that name exists but cannot be read as a file, a case apart from damaged text.
  // The file has to go first to free the name.
  std::filesystem::create_directory(dataDir + "/services.json");
  RestartWorld();
  ConsoleCapture unreadable;
  EXPECT_EQ(Hub().PlanFor("ads").mode, FaultPlan::Mode::Normal);
  EXPECT_TRUE(unreadable.Contains(LogChannel::Warning, "services.json cannot be read"));
}

}  // namespace
