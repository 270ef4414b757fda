// The real program's --autoplay: from the start-up through the tutorial race to the end of an
// endless game, by taps, with the same lines on every run of a seed.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "engine/platform/paths.h"
#include "tests/support/world_fixture.h"

namespace {

struct ProgramRun {
  int status = -1;
  std::string out;  // stdout and stderr
  std::vector<std::string> lines;
};

ProgramRun Autoplay(const std::string& dataDir, const std::string& extra = "") {
  const std::string outFile = dataDir + "/autoplay-out.txt";
  const std::string cmd = std::string(std::getenv("WORDRACE_BIN_DIR")) + "/wordrace --headless --autoplay " + extra +
                          " --data-dir " + dataDir + " > " + outFile + " 2>&1";
  ProgramRun run;
  const int rc = std::system(cmd.c_str());
  run.status = WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
  EXPECT_TRUE(engine::ReadFile(outFile, run.out));
  std::istringstream in(run.out);
  for (std::string line; std::getline(in, line);) run.lines.push_back(line);
  return run;
}

// The lines that start with `prefix`, in order.
std::vector<std::string> Starting(const ProgramRun& run, const std::string& prefix) {
  std::vector<std::string> out;
  for (const std::string& line : run.lines)
    if (line.rfind(prefix, 0) == 0) out.push_back(line);
  return out;
}

void ExpectEndlessGameOfTenWords(const ProgramRun& run) {
  const std::vector<std::string> words = Starting(run, "Endless word ");
  ASSERT_EQ(words.size(), 10u) << run.out;
  for (int i = 0; i < 10; ++i)
    EXPECT_EQ(words[static_cast<std::size_t>(i)].rfind("Endless word " + std::to_string(i + 1) + ": ", 0), 0u);
  EXPECT_EQ(Starting(run, "Endless score: "), std::vector<std::string>{"Endless score: 10"}) << run.out;
  EXPECT_EQ(Starting(run, "Home screen shown again").size(), 1u) << run.out;
}

TEST(WordraceProgram, AutoplayPlaysTheTutorialRaceAndAnEndlessGameAlikeOnEveryRunOfASeed) {
  if (!std::getenv("WORDRACE_BIN_DIR")) GTEST_SKIP() << "WORDRACE_BIN_DIR not set";
  const std::string first = testsupport::MakeTempDir();
  const std::string second = testsupport::MakeTempDir();
  const ProgramRun a = Autoplay(first, "--seed 11");
  const ProgramRun b = Autoplay(second, "--seed 11");
  testsupport::RemoveDir(second);
  ASSERT_EQ(a.status, 0) << a.out;

  EXPECT_EQ(Starting(a, "Profile editor shown").size(), 1u) << a.out;  // a first run: the proposed name is saved
  EXPECT_EQ(Starting(a, "Tutorial word "),
            (std::vector<std::string>{"Tutorial word 1: FAST", "Tutorial word 2: LACE"}));
  // Four ranked rows with rewards; the player wins the tutorial race, in the race time.
  const std::vector<std::string> rows = Starting(a, "Result: rank ");
  ASSERT_EQ(rows.size(), 4u) << a.out;
  const std::string player = Starting(a, "Player: ").at(0).substr(8);
  EXPECT_EQ(rows[0].rfind("Result: rank 1, " + player + ", ", 0), 0u) << rows[0];
  for (std::size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(rows[i].rfind("Result: rank " + std::to_string(i + 1) + ", ", 0), 0u) << rows[i];
    EXPECT_NE(rows[i].find(" s, reward "), std::string::npos) << rows[i];
  }
  const std::vector<std::string> time = Starting(a, "Race time: ");
  ASSERT_EQ(time.size(), 1u);
  EXPECT_NE(rows[0].find(", " + time[0].substr(11) + ", "), std::string::npos) << rows[0] << " / " << time[0];
  ExpectEndlessGameOfTenWords(a);
  EXPECT_EQ(b.out, a.out);

  // The same folder again: the tutorial race was played; the endless game goes on with new words.
  const ProgramRun again = Autoplay(first, "--seed 11");
  testsupport::RemoveDir(first);
  ASSERT_EQ(again.status, 0) << again.out;
  EXPECT_EQ(Starting(again, "Tutorial race: played before in this data folder; skipped").size(), 1u) << again.out;
  EXPECT_TRUE(Starting(again, "Result: ").empty());
  ExpectEndlessGameOfTenWords(again);
  EXPECT_NE(Starting(again, "Endless word 1: "), Starting(a, "Endless word 1: "));
}

TEST(WordraceProgram, AutoplayStoppedByItsFrameLimitFailsAndSaysWhatItWaitedFor) {
  if (!std::getenv("WORDRACE_BIN_DIR")) GTEST_SKIP() << "WORDRACE_BIN_DIR not set";
  const std::string dir = testsupport::MakeTempDir();
  const ProgramRun run = Autoplay(dir, "--frames 300");
  testsupport::RemoveDir(dir);
  EXPECT_EQ(run.status, 1) << run.out;
  EXPECT_NE(run.out.find("wordrace: autoplay failed: stopped after 300 frames while waiting for "), std::string::npos)
      << run.out;
}

}  // namespace
