/*
 * Checks how the coin balance is changed, clamped, announced, stored and restored, first inside a
 * test world and then through the built program. The fixture's Wallet() subscribes to the balance
 * event, so a test can compare the recorded changes with what EncryptedPrefs holds at that moment.
 * RestartWorld stands for a new run on the same stored data. The last test launches the wordrace
 * binary twice and changes the stored balance between the runs.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>
#include <tuple>
#include <vector>

#include "engine/core/world.h"
#include "engine/platform/paths.h"
#include "engine/platform/stored_settings.h"
#include "engine/services/analytics.h"
#include "shell/core/currency_manager.h"
#include "shell/core/encrypted_prefs.h"
#include "tests/support/world_fixture.h"

using namespace engine;
using engine::services::IAnalytics;
using engine::services::LocalAnalytics;

namespace {

class CurrencyManagerTest : public testsupport::WorldTest {
 protected:
  using Change = std::tuple<int, bool, bool>;
  CurrencyManager* Wallet() {
    CurrencyManager* w = CurrencyManager::Instance();
    // Tests that compare the recorded changes call Wallet() once and keep the pointer, since each
    // call runs Add again. The INT_MIN default differs from the balances those tests compare, so a
    // missing or failing entry shows up as false.
    w->OnCoinsAmountChanged.Add(w, [this](int c, bool up, bool animate) {
      // Displays are told after the balance is stored.
      storedWhenTold.push_back(EncryptedPrefs::GetInt("coins", INT_MIN) == c);
      changes.emplace_back(c, up, animate);
    });
    return w;
  }
  std::vector<int> LowBalanceEvents() {
    std::vector<int> out;
    // The cast is unchecked, so it holds only while the world supplies LocalAnalytics as its
    // IAnalytics.
    auto& analytics = static_cast<LocalAnalytics&>(services::Get<IAnalytics>());
    for (auto& e : analytics.EventsNamed("low_balance_alert")) {
      EXPECT_EQ(e.parameters.size(), 1u);
      EXPECT_EQ(e.parameters.at(0).name, "current_balance");
      out.push_back(static_cast<int>(std::get<std::int64_t>(e.parameters.at(0).value)));
    }
    return out;
  }
  // In order of arrival: the new balance, whether it was announced as a rise, and whether to
  // animate.
  std::vector<Change> changes;
  std::vector<bool> storedWhenTold;
};

TEST_F(CurrencyManagerTest, FirstRunStartsAt500AndStoresNothingYet) {
  EXPECT_EQ(Wallet()->coins, 500);
  EXPECT_FALSE(PlayerPrefs::HasKey("coins"));
}

TEST_F(CurrencyManagerTest, ChangesAreStoredThenAnnounced) {
  CurrencyManager* w = Wallet();
  w->ReduceCoins(400, true);  // 100: not low yet
  EXPECT_TRUE(LowBalanceEvents().empty());
  w->ReduceCoins(1, false);  // 99
  w->SetCoins(50);           // a decrease without animation, whatever the direction
  w->ReduceCoins(80, true);  // -30: the wallet does not refuse
  w->AddCoins(10, false);
  w->SetCoins(1000);
  EXPECT_EQ(changes, (std::vector<Change>{{100, false, true},
                                          {99, false, false},
                                          {50, false, false},
                                          {-30, false, true},
                                          {-20, true, false},
                                          {1000, false, false}}));
  EXPECT_EQ(storedWhenTold, std::vector<bool>(changes.size(), true));
  // Only reductions that end below 100 report: 99 and -30 are listed, while 50 by SetCoins and -20
  // by AddCoins are not.
  EXPECT_EQ(LowBalanceEvents(), (std::vector<int>{99, -30}));
  int texts = 0;
  w->UpdateCoinTexts.Add(w, [&] { ++texts; });
  w->UpdateAllCoinTexts();
  EXPECT_EQ(texts, 1);
}

TEST_F(CurrencyManagerTest, LowBalanceEventGoesToTheAnalyticsJournal) {
  Wallet()->ReduceCoins(450, false);
  std::string text;
  ASSERT_TRUE(ReadFile(dataDir + "/" + LocalAnalytics::kJournalName, text));
  std::istringstream lines(text);
  std::string line;
  ASSERT_TRUE(std::getline(lines, line));
  auto j = nlohmann::json::parse(line);
  EXPECT_EQ(j["event"], "low_balance_alert");
  EXPECT_EQ(j["parameters"], nlohmann::json::parse(R"([{"name":"current_balance","value":50}])"));
  EXPECT_FALSE(std::getline(lines, line));
}

TEST_F(CurrencyManagerTest, BalanceSurvivesARestartWithoutAQuit) {
  Wallet()->AddCoins(250, true);
  RestartWorld();  // no save on the way out: the change itself reached the disk
  EXPECT_EQ(CurrencyManager::Instance()->coins, 750);
  CurrencyManager::Instance()->ReduceCoins(800, false);
  RestartWorld();
  // 750 - 800 gives -50, and a negative balance is restored as it is rather than taken for a
  // missing one.
  EXPECT_EQ(CurrencyManager::Instance()->coins, -50);
}

TEST_F(CurrencyManagerTest, EditedBalanceStartsAt500AndIsStoredOnlyAtTheNextChange) {
  Wallet()->AddCoins(250, false);
  // Writing past EncryptedPrefs changes the value but not its check, so the next world refuses
  // 90000 and starts at 500. The edit needs its own Save, because the restart does not save.
  PlayerPrefs::SetInt("coins", 90000);
  ASSERT_TRUE(PlayerPrefs::Store().Save());
  RestartWorld();
  CurrencyManager* w = Wallet();
  EXPECT_EQ(w->coins, 500);
  EXPECT_EQ(PlayerPrefs::GetInt("coins"), 90000);
  w->AddCoins(1, false);
  EXPECT_EQ(EncryptedPrefs::GetInt("coins"), 501);
}

TEST_F(CurrencyManagerTest, SumsStopAtThe32BitRange) {
  CurrencyManager* w = Wallet();
  w->SetCoins(INT_MAX - 5);
  w->AddCoins(100, false);
  EXPECT_EQ(w->coins, INT_MAX);
  w->SetCoins(INT_MIN + 5);
  w->ReduceCoins(100, false);
  EXPECT_EQ(w->coins, INT_MIN);
  w->SetCoins(0);
  // 0 - INT_MIN is 2147483648, one above INT_MAX, so the amount cannot be negated in 32 bits and
  // the result stops at the limit. Adding INT_MIN then needs no clamp: 2147483647 - 2147483648 is
  // -1.
  w->ReduceCoins(INT_MIN, false);
  EXPECT_EQ(w->coins, INT_MAX);
  w->AddCoins(INT_MIN, false);
  EXPECT_EQ(w->coins, -1);
}

TEST_F(CurrencyManagerTest, SceneHeldWalletIsTheOneUsed) {
  // The component is placed before the first Instance() call, which then has to find it instead of
  // making another.
  auto* placed = world->CreateObject("Wallet")->AddComponent<CurrencyManager>();
  EXPECT_EQ(CurrencyManager::Instance(), placed);
  EXPECT_EQ(placed->coins, 500);
}

// The program keeps the balance in its data folder from one run to the next.
TEST(WordraceProgram, StoredBalanceCarriesOverToTheNextRun) {
  const char* bin = std::getenv("WORDRACE_BIN_DIR");
  if (!bin) GTEST_SKIP() << "WORDRACE_BIN_DIR not set";
  std::string dir = testsupport::MakeTempDir();
  auto run = [&](std::string& text) {
    std::string out = dir + "/out.txt";
    std::string cmd = std::string(bin) + "/wordrace --headless --fixed-step --frames 200 --data-dir " + dir + " > " +
                      out + " 2>&1";
    int rc = std::system(cmd.c_str());
    // EXPECT is needed here, because ASSERT returns without a value and this lambda returns the
    // exit code.
    EXPECT_TRUE(ReadFile(out, text));
    return rc;
  };
  auto inWorld = [&](const std::function<void()>& fn) {
    WorldOptions o;
    o.dataDir = dir;
    o.configDir = std::string(bin) + "/config";
    // The world lives only inside this lambda, so it is gone before the next program run opens the
    // same folder.
    World w(o);
    fn();
  };
  std::string first, second;
  EXPECT_EQ(run(first), 0) << first;
  EXPECT_NE(first.find("Coins: 500\n"), std::string::npos) << first;
  // What the first run stored holds its check; change it as the game would.
  inWorld([] {
    EXPECT_EQ(EncryptedPrefs::GetInt("coins", -1), 500);
    // 500 + 734 is the 1234 that the second run has to print.
    CurrencyManager::Instance()->AddCoins(734, false);
  });
  EXPECT_EQ(run(second), 0) << second;
  EXPECT_NE(second.find("Coins: 1234\n"), std::string::npos) << second;
  inWorld([] { EXPECT_EQ(EncryptedPrefs::GetInt("coins", -1), 1234); });
  testsupport::RemoveDir(dir);
}

}  // namespace
