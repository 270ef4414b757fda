/*
 * Feeds argument lists to the command line parser and checks the options it fills in, the exit
 * code it returns and the error text. No exit code means that the program goes on; 2 means a
 * refused line and 0 a request for help.
 */
#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/command_line.h"

namespace {

struct Parsed {
  std::optional<int> exitCode;
  app::CommandLine line;
  std::string errors;
};

Parsed Parse(std::vector<const char*> args) {
  // The parser gets its arguments as main does, with the program name first, so the lists in the
  // tests hold only the options.
  args.insert(args.begin(), "wordrace");
  Parsed run;
  std::ostringstream help;
  std::ostringstream errors;
  run.exitCode = app::ParseCommandLine(static_cast<int>(args.size()), args.data(), run.line, help, errors);
  run.errors = errors.str();
  return run;
}

TEST(CommandLine, ReadsEveryOptionAtItsLimits) {
  // Both numbers are the largest their options take: 2^63 - 1 frames and the seed 2^32 - 1.
  Parsed run = Parse({"--headless", "--frames", "9223372036854775807", "--seed", "4294967295", "--data-dir", "/d",
                   "--fixed-step", "--player-name", "Ann", "--autoplay"});
  ASSERT_FALSE(run.exitCode);
  EXPECT_TRUE(run.line.headless);
  EXPECT_EQ(run.line.loop.maxFrames, INT64_MAX);
  EXPECT_EQ(run.line.world.seed, 4294967295u);
  EXPECT_EQ(run.line.world.dataDir, "/d");
  EXPECT_TRUE(run.line.loop.fixedStep);
  EXPECT_EQ(run.line.playerName, "Ann");
  EXPECT_TRUE(run.line.autoplay);
  EXPECT_EQ(Parse({"--seed", "0", "--frames", "0"}).line.world.seed, 0u);
  // Sixteen letters, counted as letters rather than bytes, as the profile editor counts them.
  EXPECT_EQ(Parse({"--player-name", "ÇiçekÇiçekÇiçekÇ"}).line.playerName, "ÇiçekÇiçekÇiçekÇ");
  EXPECT_FALSE(run.line.window);

  // A screenshot is taken in the window.
  Parsed shot = Parse({"--screenshot", "home.png"});
  ASSERT_FALSE(shot.exitCode);
  EXPECT_TRUE(shot.line.window);
  EXPECT_EQ(shot.line.screenshot, "home.png");
  EXPECT_TRUE(Parse({"--window"}).line.window);
}

// The too large frame count and seed are one past the limits that the test above accepts, and
// "Seventeen-letters" is one letter over 16. The two --headless cases show that a conflict is
// found whichever option comes first.
TEST(CommandLine, RefusesValuesOutOfRangeAndAnEmptyDataFolder) {
  struct Case {
    std::vector<const char*> args;
    const char* error;
  } cases[] = {
      {{"--frames", "9223372036854775808"}, "--frames takes a whole number"},
      {{"--frames", "-1"}, "--frames takes a whole number"},
      {{"--frames", "12x"}, "--frames takes a whole number"},
      {{"--seed", "4294967296"}, "--seed takes a whole number from 0 to 4294967295"},
      {{"--seed", "-1"}, "--seed takes a whole number"},
      {{"--seed", ""}, "--seed takes a whole number"},
      {{"--data-dir", ""}, "--data-dir needs a folder name"},
      {{"--seed"}, "--seed needs a value"},
      {{"--bogus"}, "unknown option --bogus"},
      {{"--screenshot", ""}, "--screenshot needs a file name"},
      {{"--headless", "--window"}, "--headless cannot be used with --window or --screenshot"},
      {{"--screenshot", "x.png", "--headless"}, "--headless cannot be used"},
      {{"--autoplay", "--window"}, "--autoplay cannot be used with --window or --screenshot"},
      {{"--player-name", "Seventeen-letters"}, "--player-name takes at most 16 letters"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.error);
    Parsed run = Parse(c.args);
    EXPECT_EQ(run.exitCode, 2);
    // A search for part of the text, so a case may give only the start of a message.
    EXPECT_NE(run.errors.find(c.error), std::string::npos) << run.errors;
  }
  EXPECT_EQ(Parse({"--help"}).exitCode, 0);
}

}  // namespace
