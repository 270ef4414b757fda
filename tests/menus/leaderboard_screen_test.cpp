// The leaderboard screen over the loopback service, opened from the home screen's button: the three
// boards with their rows, medals, coins and the pinned own row; the countdown texts; replies that
// come for a closed screen or another tab; each kind of failed read; the board reward claimed once;
// the pictures let go when the screen closes; and the screen's fit on phones and a tablet.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/world.h"
#include "engine/net/picture_download.h"
#include "engine/platform/wall_clock.h"
#include "engine/render/back_button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/pointer.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/ui_system.h"
#include "sdk/leaderboard/controller/board_ids.h"
#include "sdk/leaderboard/controller/leaderboard_data_contain.h"
#include "sdk/leaderboard/ui/leader_scroll_master.h"
#include "sdk/leaderboard/ui/leaderboard_ui_master.h"
#include "sdk/leaderboard/ui/leaderbord_item_single.h"
#include "sdk/leaderboard/ui/league_reward.h"
#include "shell/core/currency_manager.h"
#include "shell/tourney/tourney_manager.h"
#include "tests/menus/menus_fixture.h"
#include "tests/support/tiny_png.h"
#include "tests/support/tournament_service.h"

using nlohmann::ordered_json;
using testsupport::Reply;
using TSL::Leaderboard::Controller::kGlobalLeaderboardID;
using TSL::Leaderboard::Controller::kLeagueLeaderBoardID;
using TSL::Leaderboard::Controller::kPartitionLeaderboardID;
using TSL::Leaderboard::UI::LeaderboardUIMaster;
using TSL::Leaderboard::UI::LeaderbordItemSingle;
using TSL::Leaderboard::UI::LeagueReward;
namespace ui = engine::ui;

namespace {

// Reads() picks out board reads by this path, so every check on the number of reads rests on it.
constexpr const char* kMembers = "/v1/leaderboards/members";
constexpr const char* kCatalogue = "/v1/leaderboards/list";
constexpr const char* kPending = "/v1/leaderboards/unclaimedreward";
constexpr const char* kClaim = "/v1/leaderboards/claimreward";
constexpr std::int64_t kNow = 4070908800;  // 2099-01-01 00:00 UTC
constexpr std::int64_t kDay = 86400;

// Writes the moment in UTC to match the closing Z: kNow becomes "2099-01-01T00:00:00Z". That is 20
// characters and the terminator, which fits the buffer of 32.
std::string IsoTime(std::int64_t seconds) {
  const std::time_t t = static_cast<std::time_t>(seconds);
  std::tm utc{};
  gmtime_r(&t, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
  return text;
}

ordered_json Reward(const std::string& key, int value) { return {{"key", key}, {"value", value}}; }
// Both ends of the range belong to the tier. Each tier also carries one hint as its in-game part,
// which must not be added to a row's coins: rank 1 shows 50, not 51.
ordered_json Tier(int start, int end, ordered_json virtualReward) {
  return {{"start", start}, {"end", end}, {"virtual", std::move(virtualReward)}, {"ingame", Reward("hint", 1)}};
}
// The global board pays 50 coins to ranks 1-3 and 10 to 4-10; ranks 11-20 win stars, not coins.
// It resets in 2 days 3 hours, the league in 45 minutes; the country board is not listed.
ordered_json Catalogue() {
  // Wraps the tiers in the nesting the catalogue reply uses. The id doubles as the name, and the
  // reset time goes out as text, so reading it back is part of what the countdown checks cover.
  auto board = [](const char* id, std::int64_t reset, ordered_json tiers) {
    return ordered_json{{"leaderboard_id", id},
                        {"name", id},
                        {"reset_time", IsoTime(reset)},
                        {"rewardlist", {{"distribution", std::move(tiers)}}}};
  };
  ordered_json globalTiers = ordered_json::array();
  globalTiers.push_back(Tier(1, 3, Reward("key_gems", 50)));
  globalTiers.push_back(Tier(4, 10, Reward("key_gems", 10)));
  globalTiers.push_back(Tier(11, 20, Reward("key_stars", 5)));
  ordered_json list = ordered_json::array();
  list.push_back(board(kGlobalLeaderboardID, kNow + 2 * kDay + 3 * 3600, std::move(globalTiers)));
  // The 30 seconds over 45 minutes are slack: the clock may run on for that long during a test
  // before the text drops from "45M" to "44M". With no tiers, League rows show no coins.
  list.push_back(board(kLeagueLeaderBoardID, kNow + 45 * 60 + 30, ordered_json::array()));
  return {{"leaderboard_list", std::move(list)}};
}

struct Member {
  // Shown on the screen with "Player " in front, as in "Player p-2". The id p-1 is the player's
  // own, so a list with p-1 in it has a pinned row and one without it has none. Rank and score are
  // 64 bits wide because the cases go up to 9223372036854775807.
  std::string id;
  long long rank;
  long long score;
  std::string url;
};
// Rows go out in the order given, without sorting or removing duplicates, so tests can send them
// shuffled or twice and see what the screen makes of it. The reply doesn't depend on the board
// asked for; which board that was is checked through the query.
std::string Members(const std::vector<Member>& rows) {
  ordered_json records = ordered_json::array();
  for (const Member& m : rows)
    records.push_back({{"player_id", m.id},
                       {"rank", m.rank},
                       {"score", m.score},
                       {"player_name", "Player " + m.id},
                       {"player_url", m.url}});
  return ordered_json{{"leaderboard_id", "any"}, {"user_records", std::move(records)}}.dump();
}

// The League board with a reward won, rank 2, 30 coins and 2 hints: as the unclaimed-reward
// reply lists it, or as the claim reply hands it over.
std::string RewardBoard(bool claimed) {
  ordered_json rewards = ordered_json::array();
  rewards.push_back({{"rank", 2},
                     {"is_claimed", claimed},
                     {"reward_info", {{"virtual", Reward("key_gems", 30)}, {"ingame", Reward("hint", 2)}}}});
  ordered_json board{{"leaderboard_id", kLeagueLeaderBoardID}, {"name", "League"}, {"rewards", std::move(rewards)}};
  // The two replies differ in shape: a claim hands over the single board object under
  // "claimed_rewards", while the pending list wraps the same board in an array under
  // "unclaimed_records".
  if (claimed) return ordered_json{{"claimed_rewards", std::move(board)}}.dump();
  ordered_json boards = ordered_json::array();
  boards.push_back(std::move(board));
  return ordered_json{{"unclaimed_records", std::move(boards)}}.dump();
}

// Runs the main scene against a scripted service. SetUp() points the world at the server and
// registers default replies, Start() boots, and Answer() then sets what the next board read gets,
// so it has to be called before the tap that starts the read. Reads() and RowsShown() give the two
// ends to compare: what was asked and what the player sees.
class LeaderboardScreenTest : public menustest::MainSceneTest {
 protected:
  void SetUp() override {
    // The base goes first, as the lines after it already use world.
    MainSceneTest::SetUp();
    auto& config = world->Extension<engine::AppConfig>();
    config.Set("service_port", service.server.port());
    // Lower case here, while the country board's read is expected to carry "DE": the screen's side
    // has to turn it into capitals.
    config.Set("country_code", "de");
    world->Extension<engine::WallClock>().SetUnixSeconds(static_cast<double>(kNow));
    // Registered before Start(), because the catalogue is fetched while the scene boots.
    service.server.On("GET", kCatalogue, Reply::Json(200, Catalogue().dump()));
    // By default no reward is waiting, which keeps the reward pop-up out of the tests that are not
    // about it.
    service.server.On("GET", kPending, Reply::Json(200, R"({"unclaimed_records":[]})"));
    Answer({});
  }
  // Boots the main scene and waits for the start's requests and the catalogue.
  void Start() {
    Boot();
    AwaitStartRequests(service.server);
    // Two entries are the global and the league board of Catalogue(). A failed ASSERT in a helper
    // like this leaves the helper only, and the test that called it goes on.
    ASSERT_TRUE(StepUntilAnswered(
        [] { return TSL::Leaderboard::Controller::LeaderboardDataContain::Instance()->LBMasterData.size() == 2; }));
    // Set once more after the wait, so the countdowns are worked out from kNow however long the
    // start took.
    world->Extension<engine::WallClock>().SetUnixSeconds(static_cast<double>(kNow));
  }
  void Answer(const std::vector<Member>& rows) { service.server.On("GET", kMembers, Reply::Json(200, Members(rows))); }

  LeaderboardUIMaster* Screen() const { return gm->leaderboardScreen.get(); }
  bool Open() const { return Screen()->gameObject()->activeInHierarchy(); }
  // Corners 0 and 2 lie diagonally opposite, lower left and upper right, so their average is the
  // middle of the control.
  static engine::Vector2 Centre(const engine::Component* c) {
    const auto corners = static_cast<ui::RectTransform*>(c->transform())->GetWorldCorners();
    return {(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
  }
  // A finger's tap on the control, then a frame.
  void Tap(const engine::Component* c) {
    ui::Pointer::Tap(Centre(c));
    Step();
  }
  void OpenFromHome() {
    ui::Button* button = ButtonNamed(Home(), "Leaderboard");
    ASSERT_NE(button, nullptr);
    Tap(button);
    ASSERT_TRUE(Open());
  }
  // Ends as soon as loading() is false, so it belongs after the tap or call that starts a read. A
  // false result means the wait ran out, which is why callers assert it.
  bool AwaitBoard() { return StepUntilAnswered([&] { return !Screen()->loading(); }); }
  // Long enough for anything late to arrive and be handled.
  void Settle(float seconds = 0.8f) { StepUntilAnswered([] { return false; }, seconds); }
  // The queries of the board reads in the order the server got them: back() is the latest and the
  // size is the number of reads so far.
  std::vector<std::string> Reads() const {
    std::vector<std::string> out;
    for (const auto& r : service.server.requests())
      if (r.path == kMembers) out.push_back(r.query);
    return out;
  }
  // The partition key is part of the query even when a board has no partition; it is then left
  // without a value. Only the Country case fills it, with "DE".
  static std::string Read(const char* board, const std::string& partition = "") {
    return std::string("lb_id=") + board + "&partition_key=" + partition;
  }

  // A row as the player sees it: "rank name score", then its medal and its coins when shown.
  static std::string Shown(const LeaderbordItemSingle* row) {
    std::string out = std::string(row->RankText->text) + " " + std::string(row->NameText->text) + " " +
                      std::string(row->ScoreText->text);
    // Medal and coins are added only while their objects are active. A leftover value in a hidden
    // field doesn't matter, but a medal or coin count shown on the wrong row makes the text
    // differ.
    if (row->RankMedalImage->gameObject()->activeSelf()) out += " " + std::string(row->RankMedalImage->sprite);
    if (row->coinsContainer->activeSelf()) out += " coins " + std::string(row->CoinsText->text);
    return out;
  }
  std::vector<std::string> RowsShown() const {
    std::vector<std::string> out;
    for (const LeaderbordItemSingle* row : Screen()->ScrollMaster->rows()) out.push_back(Shown(row));
    return out;
  }
  std::string SelectedTab() const {
    std::string out;
    // Every tab with the selected sprite adds its name, so two selected tabs give
    // "GlobalTabCountryTab" and fail the comparison, as does none at all.
    for (ui::Button* tab : {Screen()->GlobalBtn.get(), Screen()->CountryBtn.get(), Screen()->LeagueBtn.get()})
      if (tab->GetComponent<ui::Image>()->sprite == Screen()->selectedTabSprite) out += tab->gameObject()->name();
    return out;
  }
  bool TabsTakeTaps() const {
    return Screen()->GlobalBtn->interactable && Screen()->CountryBtn->interactable && Screen()->LeagueBtn->interactable;
  }
  bool NoDataShown() const { return Screen()->NoDataMessage->gameObject()->activeInHierarchy(); }
  engine::net::PictureDownload& Pictures() { return world->Extension<engine::net::PictureDownload>(); }

  testsupport::TournamentService service;
};

// ---------------------------------------------------------------- the three boards

struct BoardCase {
  const char* name;
  const char* tab;  // the tab pressed after the screen opened on League; null: none
  const char* board;
  const char* partition;
  std::vector<Member> rows;
  std::vector<std::string> shown;
  const char* mine;      // the pinned row; null: not pinned
  const char* endsIn;  // null: no countdown
};
void PrintTo(const BoardCase& c, std::ostream* os) { *os << c.name; }

class Boards : public LeaderboardScreenTest, public testing::WithParamInterface<BoardCase> {};

TEST_P(Boards, ShowTheirRowsByRankWithMedalsCoinsAndTheOwnRowPinned) {
  const BoardCase& c = GetParam();
  Start();
  // The screen opens on League, so a case for another tab first loads League with p-8, a player
  // none of the cases list. If rows were carried over to the chosen board, p-8 would turn up in
  // the comparison.
  Answer(c.tab ? std::vector<Member>{{"p-8", 1, 10, ""}} : c.rows);
  OpenFromHome();
  ASSERT_TRUE(AwaitBoard());
  if (c.tab) {
    Answer(c.rows);
    Tap(ButtonNamed(Screen()->gameObject(), c.tab));
    ASSERT_TRUE(AwaitBoard());
  }
  const std::vector<std::string> reads = Reads();
  ASSERT_FALSE(reads.empty());
  EXPECT_EQ(reads.back(), Read(c.board, c.partition));
  EXPECT_EQ(service.refusals(), std::vector<std::string>{});
  EXPECT_EQ(RowsShown(), c.shown);
  EXPECT_FALSE(LoadingShown());
  EXPECT_TRUE(TabsTakeTaps());
  EXPECT_FALSE(NoDataShown());
  EXPECT_EQ(SelectedTab(), c.tab ? c.tab : "LeagueTab");

  LeaderbordItemSingle* mine = Screen()->MyData.get();
  // Asserted rather than expected, because the row's texts below mean something only when its
  // being shown or hidden agrees with the case.
  ASSERT_EQ(mine->gameObject()->activeSelf(), c.mine != nullptr);
  if (c.mine) {
    EXPECT_EQ(Shown(mine), c.mine);
    EXPECT_EQ(mine->BGImage->sprite, mine->highlightedBG);
  }
  ui::Text* ends = Screen()->endTimeText.get();
  EXPECT_EQ(ends->gameObject()->activeSelf(), c.endsIn != nullptr);
  if (c.endsIn) {
    EXPECT_EQ(ends->text.get(), c.endsIn);
  }

  // The selected tab again asks for nothing.
  Tap(ButtonNamed(Screen()->gameObject(), c.tab ? c.tab : "LeagueTab"));
  // Gives an unwanted request time to reach the server; counting right after the tap could miss
  // it.
  Settle(0.2f);
  EXPECT_EQ(Reads().size(), reads.size());
}

// Rows are sent out of order and must show by rank: League sends 4, 2, 1, 3. Ranks 1 to 3 have
// medals. In Global, rank 1 falls in the tier 1-3 and shows 50 coins, rank 5 in 4-10 and shows 10,
// rank 15 wins stars and rank 50 has no tier, so neither shows coins. The scores there also cover
// a negative number and the largest 64-bit one, both grouped in thousands.
INSTANTIATE_TEST_SUITE_P(
    Table, Boards,
    testing::Values(
        BoardCase{"League",
                  nullptr,
                  kLeagueLeaderBoardID,
                  "",
                  {{"p-4", 4, 400, ""}, {"p-1", 2, 1234567, ""}, {"p-2", 1, 9000, ""}, {"p-3", 3, 500, ""}},
                  {"1 Player p-2 9,000 medal_gold", "2 Player p-1 1,234,567 medal_silver", "3 Player p-3 500 medal_bronze",
                   "4 Player p-4 400"},
                  "2 Player p-1 1,234,567 medal_silver",
                  "ENDS IN : 45M"},
        // Coins by the catalogue's tiers: none for a tier without "key_gems" or outside every tier.
        BoardCase{"Global",
                  "GlobalTab",
                  kGlobalLeaderboardID,
                  "",
                  {{"p-5", 15, 7, ""}, {"p-1", 5, -1200, ""}, {"p-9", 1, 9223372036854775807LL, ""}, {"p-6", 50, 0, ""}},
                  {"1 Player p-9 9,223,372,036,854,775,807 medal_gold coins 50", "5 Player p-1 -1,200 coins 10",
                   "15 Player p-5 7", "50 Player p-6 0"},
                  "5 Player p-1 -1,200 coins 10",
                  "ENDS IN : 2D"},
        // The player's country as the partition; a board the catalogue lacks has no coins or countdown.
        BoardCase{"Country",
                  "CountryTab",
                  kPartitionLeaderboardID,
                  "DE",
                  {{"p-2", 2, 80, ""}, {"p-7", 1, 90, ""}},
                  {"1 Player p-7 90 medal_gold", "2 Player p-2 80 medal_silver"},
                  nullptr,
                  nullptr}),
    [](const testing::TestParamInfo<BoardCase>& p) { return std::string(p.param.name); });

TEST_F(LeaderboardScreenTest, ASecondReadReplacesTheBoardsRowsSoPlayersWhoLeftAreGone) {
  Start();
  // This list is for the first League read, and the Global read gets it too. Going by way of
  // Global makes the return to League a new read, since a tap on the selected tab asks for
  // nothing.
  Answer({{"p-2", 1, 9, ""}, {"p-3", 2, 8, ""}, {"p-4", 3, 7, ""}});
  OpenFromHome();
  ASSERT_TRUE(AwaitBoard());
  Tap(Screen()->GlobalBtn.get());
  ASSERT_TRUE(AwaitBoard());
  // One player left, one came, one is in the reply twice: the later row counts.
  Answer({{"p-4", 1, 9, ""}, {"p-5", 2, 8, ""}, {"p-4", 3, 6, ""}});
  Tap(Screen()->LeagueBtn.get());
  ASSERT_TRUE(AwaitBoard());
  // p-4 came with rank 1 and again with rank 3, and the later row wins, so the list starts at rank
  // 2 and has no gold medal.
  EXPECT_EQ(RowsShown(), (std::vector<std::string>{"2 Player p-5 8 medal_silver", "3 Player p-4 6 medal_bronze"}));
  EXPECT_EQ(Screen()->Rows(LeaderboardUIMaster::Board::League)->size(), 2u);
  EXPECT_FALSE(Screen()->MyData->gameObject()->activeSelf());  // the player is not on it
}

// ---------------------------------------------------------------- the countdown

TEST(LeaderboardCountdown, TextsByTimeLeft) {
  struct Span {
    std::int64_t seconds;
    const char* text;
  };
  // From two days up only the days are written, so 2 days 3 hours is "2D"; under two days the
  // hours join in, as in "1D 4H". There are no weeks here: 9 days is "9D", where
  // MainScreen::EndTimeInFormat writes "1W 2D". A time already past counts as zero and gives "0M".
  const Span spans[] = {{2 * kDay + 3 * 3600, "2D"},   {9 * kDay, "9D"},      {kDay + 4 * 3600 + 59, "1D 4H"},
                        {kDay + 59 * 60, "1D "},       {3 * 3600 + 20 * 60, "3H 20M"}, {3 * 3600 + 59, "3H "},
                        {45 * 60 + 59, "45M"},         {59, "0M"},           {0, "0M"},
                        {-10, "0M"},                   {-3 * kDay, "0M"}};
  for (const Span& s : spans) EXPECT_EQ(LeaderboardUIMaster::EndTimeInFormat(s.seconds), s.text) << s.seconds;
}

// ---------------------------------------------------------------- late replies

TEST_F(LeaderboardScreenTest, RepliesForAClosedScreenOrAnotherTabAreDropped) {
  Start();
  service.server.On("GET", kMembers,
                    Reply::Late(std::chrono::milliseconds(400), Reply::Json(200, Members({{"old", 1, 1, ""}}))));
  OpenFromHome();
  // Waits until the server has the request, which binds the 400 ms reply to this read. Changing
  // the answer any earlier could hand the new rows to the first read and leave no late reply to
  // drop.
  ASSERT_TRUE(StepUntilAnswered([&] { return Reads().size() == 1; }));
  // While the read runs the overlay is up and the tabs take no taps.
  EXPECT_TRUE(LoadingShown());
  EXPECT_FALSE(TabsTakeTaps());
  // Click() reports false because the button takes no input while the read runs.
  EXPECT_FALSE(Screen()->GlobalBtn->Click());
  // Closed and opened again before the first reply: only the second read's rows show, once.
  Screen()->gameObject()->SetActive(false);
  EXPECT_FALSE(LoadingShown());
  Answer({{"p-2", 1, 5, ""}, {"p-3", 2, 4, ""}});
  gm->ShowLeaderboard();
  ASSERT_TRUE(AwaitBoard());
  // The default 0.8 s is longer than the 400 ms delay, so the old reply has had time to arrive
  // before the rows are compared.
  Settle();
  EXPECT_EQ(Reads().size(), 2u);
  EXPECT_EQ(RowsShown(), (std::vector<std::string>{"1 Player p-2 5 medal_gold", "2 Player p-3 4 medal_silver"}));
  EXPECT_EQ(Screen()->Rows(LeaderboardUIMaster::Board::League)->size(), 2u);

  // Another tab chosen while a read runs: its reply is dropped, the chosen board shows.
  Tap(Screen()->GlobalBtn.get());
  ASSERT_TRUE(AwaitBoard());
  service.server.On("GET", kMembers,
                    Reply::Late(std::chrono::milliseconds(400), Reply::Json(200, Members({{"late", 1, 1, ""}}))));
  Tap(Screen()->LeagueBtn.get());
  // The fourth read: League closed early, League opened again, Global, and now League once more,
  // whose reply is the late one.
  ASSERT_TRUE(StepUntilAnswered([&] { return Reads().size() == 4; }));
  Answer({{"p-7", 1, 3, ""}});
  // Called directly, because a tap would do nothing while the tabs are locked by the running read.
  Screen()->OnCountry();
  ASSERT_TRUE(AwaitBoard());
  Settle();
  EXPECT_EQ(SelectedTab(), "CountryTab");
  EXPECT_EQ(RowsShown(), std::vector<std::string>{"1 Player p-7 3 medal_gold"});
  // The kept rows are checked as well as the shown ones: a late reply stored quietly for League
  // would not be seen while Country is on the screen.
  const auto& league = Screen()->Rows(LeaderboardUIMaster::Board::League);
  ASSERT_TRUE(league);
  for (const auto& row : *league) EXPECT_NE(row.PlayerId, "late");
}

// ---------------------------------------------------------------- failures

struct FailureCase {
  const char* name;
  // In the Offline case the server holds a perfectly good reply, so an empty screen can come only
  // from the lost connection.
  bool offline;
  Reply reply;
};
void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }

class FailedRead : public LeaderboardScreenTest, public testing::WithParamInterface<FailureCase> {};

TEST_P(FailedRead, TakesTheOverlayDownGivesTheTabsBackAndShowsNoData) {
  const FailureCase& c = GetParam();
  Start();
  // Done after Start(), which needs the connection for the boot's requests and the catalogue.
  if (c.offline) Offline();
  service.server.On("GET", kMembers, c.reply);
  OpenFromHome();
  ASSERT_TRUE(AwaitBoard());
  EXPECT_FALSE(LoadingShown());
  EXPECT_TRUE(TabsTakeTaps());
  EXPECT_TRUE(NoDataShown());
  EXPECT_TRUE(RowsShown().empty());

  // Back online: the failed tab may be pressed again, and another tab chosen.
  world->Extension<engine::DeviceInfo>().SetInternetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
  // Compared by difference, so it doesn't matter how many requests the failed read sent, if any.
  const std::size_t reads = Reads().size();
  Answer({{"p-2", 1, 5, ""}});
  // League is still the selected tab. After a good read a tap on it asks for nothing, but after a
  // failed one it must read again, or the player would have to leave the tab to retry.
  Tap(Screen()->LeagueBtn.get());
  ASSERT_TRUE(AwaitBoard());
  EXPECT_EQ(Reads().size(), reads + 1);
  EXPECT_EQ(RowsShown(), std::vector<std::string>{"1 Player p-2 5 medal_gold"});
  EXPECT_FALSE(NoDataShown());
  Tap(Screen()->GlobalBtn.get());
  ASSERT_TRUE(AwaitBoard());
  EXPECT_EQ(SelectedTab(), "GlobalTab");
  // Escape is the back button.
  EXPECT_TRUE(engine::render::PressBack(*world));
  EXPECT_FALSE(Open());
}

// The cases fail at different depths: no connection, an HTTP error, an error inside a 200 reply, a
// body that is not JSON, JSON with an object where the list of records belongs, and a connection
// closed without a reply. The screen must end up the same in all of them.
INSTANTIATE_TEST_SUITE_P(
    Table, FailedRead,
    testing::Values(FailureCase{"Offline", true, Reply::Json(200, Members({{"p-9", 1, 1, ""}}))},
                    FailureCase{"ServiceError", false, Reply::Json(500, R"({"error":"down","errorcode":500})")},
                    FailureCase{"ErrorInAnOkReply", false, Reply::Json(200, R"({"error":"no such board"})")},
                    FailureCase{"NotJson", false, Reply::Json(200, "<html>")},
                    FailureCase{"WrongKind", false, Reply::Json(200, R"({"user_records":{"rank":1}})")},
                    FailureCase{"ConnectionDropped", false, Reply::Close()}),
    [](const testing::TestParamInfo<FailureCase>& p) { return std::string(p.param.name); });

TEST_F(LeaderboardScreenTest, AnEmptyBoardShowsTheNoDataMessage) {
  // No Answer() call here: the read gets the empty list that SetUp() registered.
  Start();
  OpenFromHome();
  ASSERT_TRUE(AwaitBoard());
  EXPECT_TRUE(NoDataShown());
  EXPECT_TRUE(TabsTakeTaps());
  EXPECT_FALSE(Screen()->MyData->gameObject()->activeSelf());
}

TEST_F(LeaderboardScreenTest, AMissingUnreadableOrPastLeagueEndNeverBlocksTheLeagueTab) {
  Start();
  // Whatever is stored as the league's end, each opening must make exactly one read and show its
  // row. The back button at the foot of the loop closes the screen, so the next turn is a real
  // opening.
  for (const std::string& stored : {std::string(), std::string("next Tuesday"), IsoTime(kNow - kDay), IsoTime(kNow + kDay)}) {
    EncryptedPrefs::SetString(LeaderboardUIMaster::kLeagueTimeKey, stored);
    const std::size_t reads = Reads().size();
    Answer({{"p-2", 1, 5, ""}});
    gm->ShowLeaderboard();
    ASSERT_TRUE(AwaitBoard()) << stored;
    EXPECT_EQ(Reads().size(), reads + 1) << stored;
    EXPECT_EQ(RowsShown(), std::vector<std::string>{"1 Player p-2 5 medal_gold"}) << stored;
    Screen()->OnBackBtn();
  }
}

// ---------------------------------------------------------------- the board reward

class RewardTest : public LeaderboardScreenTest {
 protected:
  void SetUp() override {
    LeaderboardScreenTest::SetUp();
    // Replaces the empty pending list of the base fixture. It has to be in place before Start(),
    // since the reward is picked up during the start.
    service.server.On("GET", kPending, Reply::Json(200, RewardBoard(false)));
  }
  void StartWithReward() {
    Start();
    // Existing() is tested for null first, as the bridge may not be there yet in the first frames.
    // The Step() after the wait gives the home screen a frame before the tests look at the badge.
    ASSERT_TRUE(StepUntilAnswered([] {
      TourneyManager* bridge = TourneyManager::Existing();
      return bridge && bridge->rewardData;
    }));
    Step();
  }
  LeagueReward* PopUp() const { return Screen()->rewardPopUp.get(); }
  bool PopUpShown() const { return PopUp()->gameObject()->activeInHierarchy(); }
  bool Badge() const { return gm->mainMenu->leaderboardBadge->activeSelf(); }
  // Keeps whole requests instead of just the queries, because a claim's body is checked too.
  std::vector<testsupport::RecordedRequest> Claims() const {
    std::vector<testsupport::RecordedRequest> out;
    for (const auto& r : service.server.requests())
      if (r.path == kClaim) out.push_back(r);
    return out;
  }
};

TEST_F(RewardTest, AWonRewardIsShownClaimedOnceAndCreditedOnce) {
  // The 300 ms delay keeps the first claim running while the second tap and the direct call come
  // in, which is the moment a double claim could happen.
  service.server.On("POST", kClaim,
                    Reply::Late(std::chrono::milliseconds(300), Reply::Json(200, RewardBoard(true))));
  StartWithReward();
  EXPECT_TRUE(Badge());
  const int coins = CurrencyManager::Instance()->coins;
  OpenFromHome();
  ASSERT_TRUE(AwaitBoard());
  ASSERT_TRUE(PopUpShown());
  EXPECT_EQ(PopUp()->RankText->text, "Rank 2");
  // 30 coins and 2 hints are shown as one sum, 32, and the same 32 is what the coin balance grows
  // by after the claim.
  EXPECT_EQ(PopUp()->RewardText->text, "32");
  EXPECT_EQ(PopUp()->BtnName->text, "Okay");
  EXPECT_TRUE(PopUp()->SparkleEffect->activeSelf());

  // Three tries to claim: two taps and a direct call that goes round the button. Only the first
  // may send a request.
  Tap(PopUp()->claimButton.get());
  Tap(PopUp()->claimButton.get());
  Screen()->ClaimPendingReward();
  ASSERT_TRUE(StepUntilAnswered([&] { return !Screen()->claiming(); }));
  // Leaves time for a second claim to reach the server before the requests are counted.
  Settle(0.5f);
  const auto claims = Claims();
  ASSERT_EQ(claims.size(), 1u);
  EXPECT_EQ(claims[0].query, std::string("lb_id=") + kLeagueLeaderBoardID);
  EXPECT_EQ(claims[0].body, R"({"claim_type":"all"})");
  EXPECT_EQ(service.refusals(), std::vector<std::string>{});
  EXPECT_EQ(CurrencyManager::Instance()->coins, coins + 32);
  EXPECT_FALSE(PopUpShown());
  EXPECT_FALSE(TourneyManager::Existing()->rewardData);

  // Nothing is offered again.
  Screen()->OnBackBtn();
  Step();
  EXPECT_FALSE(Badge());
  OpenFromHome();
  ASSERT_TRUE(AwaitBoard());
  EXPECT_FALSE(PopUpShown());
  EXPECT_EQ(Claims().size(), 1u);
  EXPECT_EQ(CurrencyManager::Instance()->coins, coins + 32);
}

TEST_F(RewardTest, AFailedClaimLeavesTheRewardToClaimAgainAndEscapeClosesThePopUpFirst) {
  service.server.On("POST", kClaim, Reply::Json(500, R"({"error":"down","errorcode":500})"));
  StartWithReward();
  const int coins = CurrencyManager::Instance()->coins;
  OpenFromHome();
  ASSERT_TRUE(AwaitBoard());
  ASSERT_TRUE(PopUpShown());
  Tap(PopUp()->claimButton.get());
  ASSERT_TRUE(StepUntilAnswered([&] { return !Screen()->claiming(); }));
  // After the failure the pop-up stays, its button takes taps again and the balance is as before,
  // so nothing was credited ahead of the service's answer.
  EXPECT_TRUE(PopUpShown());
  EXPECT_TRUE(PopUp()->claimButton->interactable);
  EXPECT_EQ(CurrencyManager::Instance()->coins, coins);

  // Each press closes one layer: the first takes the pop-up down and leaves the board open, the
  // second closes the screen. The badge stays on, because the reward is still unclaimed.
  EXPECT_TRUE(engine::render::PressBack(*world));
  EXPECT_FALSE(PopUpShown());
  EXPECT_TRUE(Open());
  EXPECT_TRUE(engine::render::PressBack(*world));
  EXPECT_FALSE(Open());
  EXPECT_TRUE(Badge());

  service.server.On("POST", kClaim, Reply::Json(200, RewardBoard(true)));
  OpenFromHome();
  ASSERT_TRUE(AwaitBoard());
  ASSERT_TRUE(PopUpShown());
  Tap(PopUp()->claimButton.get());
  ASSERT_TRUE(StepUntilAnswered([&] { return !PopUpShown(); }));
  // Two requests in all, the failed one and this one, but the balance has grown by 32 just once.
  EXPECT_EQ(Claims().size(), 2u);
  EXPECT_EQ(CurrencyManager::Instance()->coins, coins + 32);
}

// ---------------------------------------------------------------- pictures

TEST_F(LeaderboardScreenTest, PicturesAreKeptAcrossTabsAndLetGoWhenTheScreenCloses) {
  testsupport::LoopbackServer pictures;
  // Reply::Json() serves only to carry the bytes with status 200, so the content type is
  // overwritten to say that the body is a picture.
  Reply png = Reply::Json(200, testsupport::SquarePng(64));
  png.contentType = "image/png";
  for (const char* path : {"/p-1.png", "/p-4.png", "/p-5.png"}) pictures.On("GET", path, png);
  // An empty address and one that is not http(s) keep the default picture and stall nothing.
  const std::vector<Member> rows{{"p-2", 1, 9, ""},
                                 {"p-3", 2, 8, "ftp://127.0.0.1/p-3.png"},
                                 {"p-4", 3, 7, pictures.Url("/p-4.png")},
                                 {"p-1", 4, 6, pictures.Url("/p-1.png")},
                                 {"p-5", 5, 5, pictures.Url("/p-5.png")}};
  Start();
  auto avatars = [&] {
    std::vector<std::string> out;
    for (const LeaderbordItemSingle* row : Screen()->ScrollMaster->rows()) out.push_back(row->UserAvatar->sprite);
    return out;
  };
  // Places 2 to 4 are p-4, p-1 and p-5, the rows with a picture to fetch. The size is tested first
  // so that the indexes are valid, and rfind(..., 0) == 0 asks whether the name starts with the
  // prefix.
  auto downloaded = [&] {
    const auto shown = avatars();
    return shown.size() == 5 && shown[2].rfind("Downloaded/", 0) == 0 && shown[3].rfind("Downloaded/", 0) == 0 &&
           shown[4].rfind("Downloaded/", 0) == 0;
  };
  for (int opening = 1; opening <= 3; ++opening) {
    Answer(rows);
    gm->ShowLeaderboard();
    ASSERT_TRUE(AwaitBoard());
    ASSERT_TRUE(StepUntilAnswered(downloaded)) << opening << ": " << testing::PrintToString(avatars());
    EXPECT_EQ(avatars()[0], "avatar_default");
    EXPECT_EQ(avatars()[1], "avatar_default");
    // The pinned row is the player's, p-1, whose rank 4 puts it at index 3 of the list; both rows
    // must show the same picture.
    EXPECT_EQ(Screen()->MyData->UserAvatar->sprite, avatars()[3]);
    // Three pictures for each opening: the count is 3, 6 and 9 over the three turns, since closing
    // lets them go and the next opening fetches them afresh.
    EXPECT_EQ(pictures.count(), 3u * static_cast<unsigned>(opening));
    EXPECT_GT(Pictures().bytesKept(), 0u);

    // Across tabs the board's pictures are not fetched again.
    Tap(Screen()->GlobalBtn.get());
    ASSERT_TRUE(AwaitBoard());
    Tap(Screen()->LeagueBtn.get());
    ASSERT_TRUE(AwaitBoard());
    ASSERT_TRUE(StepUntilAnswered(downloaded)) << testing::PrintToString(avatars());
    Settle(0.2f);
    EXPECT_EQ(pictures.count(), 3u * static_cast<unsigned>(opening));

    Tap(Screen()->gameObject()->transform()->Find("Header/Back")->gameObject()->GetComponent<ui::Button>());
    ASSERT_FALSE(Open());
    EXPECT_EQ(Pictures().bytesKept(), 0u) << opening;
    EXPECT_EQ(Pictures().pending(), 0u);
    // The kept rows must forget their sprite names as well, or a row shown later could name a
    // picture that has been let go.
    for (const auto& row : *Screen()->Rows(LeaderboardUIMaster::Board::League)) EXPECT_EQ(row.avatarSprite, "");
  }
}

// ---------------------------------------------------------------- fit

class ScreenFit : public LeaderboardScreenTest, public testing::WithParamInterface<std::pair<int, int>> {};

// Every control has a picture or a word, and every picture and word of the screen and of the
// pop-up lies on the screen and holds its text on one line, on phones and a 3:4 tablet; a row
// shows only while it lies wholly inside the list.
TEST_P(ScreenFit, EverythingLiesOnTheScreenAndEveryTextFitsItsPlace) {
  Start();
  // The size is set after the boot but before the board opens, so the rows are built and laid out
  // for it.
  ui::ScreenInfo size;
  size.width = GetParam().first;
  size.height = GetParam().second;
  world->Extension<ui::UiSystem>().SetScreen(size);
  // The values are picked for width: a ten-digit rank and the largest 64-bit score with its
  // separators. They belong to p-1, the player, so the pinned row has to hold them too.
  std::vector<Member> rows{{"p-1", 4294967296LL, 9223372036854775807LL, ""},
                           {"p-2", 1, 9876543210123LL, ""},
                           {"p-3", 2, 5, ""},
                           {"p-4", 3, 4, ""},
                           {"p-5", 12, 3, ""}};
  for (int k = 0; k < 25; ++k) rows.push_back({"q-" + std::to_string(k), 20 + k, 100 - k, ""});  // more than fit
  Answer(rows);
  // Placed straight on the bridge instead of coming from the service, with the largest 32-bit int,
  // so the pop-up's amount is measured at its widest.
  TourneyManager::Instance()->rewardData = ::RewardDataSaver(1, 2147483647, "Okay", true, kLeagueLeaderBoardID);
  gm->ShowLeaderboard();
  ASSERT_TRUE(AwaitBoard());
  Tap(Screen()->GlobalBtn.get());
  ASSERT_TRUE(AwaitBoard());
  RunFor(0.5f);  // the pop-up's scale-in and the layout
  const float w = static_cast<float>(size.width), h = static_cast<float>(size.height);
  const ui::RectTransform* list = static_cast<ui::RectTransform*>(Screen()->ScrollMaster->transform());
  const auto view = list->GetWorldCorners();
  int hidden = 0;
  for (ui::Graphic* g : Screen()->GetComponentsInChildren<ui::Graphic>()) {
    const auto c = g->rectTransform()->GetWorldCorners();
    const std::string what = g->gameObject()->name() + " at " + std::to_string(size.width);
    // Rows outside the list are kept but faded out, and their positions may well lie off the
    // screen, so they are counted and skipped before the bounds are checked.
    if (ui::CanvasGroup::EffectiveAlpha(g->transform()) < 0.01f) {
      ++hidden;  // a row outside the list, not drawn
      continue;
    }
    // Half a pixel of tolerance takes up rounding in the layout. Corner 0 is checked against the
    // left and lower edges, corner 2 against the right and upper ones.
    EXPECT_GE(c[0].x, -0.5f) << what;
    EXPECT_LE(c[2].x, w + 0.5f) << what;
    EXPECT_GE(c[0].y, -0.5f) << what;
    EXPECT_LE(c[2].y, h + 0.5f) << what;
    // No row is shown cut at the list's edges.
    if (g->transform()->IsChildOf(list->transform()) && g->transform() != list->transform()) {
      EXPECT_GE(c[0].y, view[0].y - 0.5f) << what;
      EXPECT_LE(c[2].y, view[2].y + 0.5f) << what;
    }
    // The preferred horizontal size is what the text needs without wrapping, so staying within the
    // rectangle's width means it fits on one line.
    if (auto* text = dynamic_cast<ui::Text*>(g)) {
      const float width = g->rectTransform()->rect().width;
      EXPECT_LE(text->GetPreferredSize(ui::Axis::Horizontal), width + 0.5f) << what << ": " << text->text.get();
    }
  }
  // Thirty rows are more than the list holds. If none were hidden, the checks on the list's edges
  // would have had nothing to prove.
  EXPECT_GT(hidden, 0);
  // Scrolled to the foot: the last row shows, the first does not.
  const auto rowsShown = Screen()->ScrollMaster->rows();
  // 0 is the foot of the list and 1 its top. Two frames pass before the fading is read again, and
  // the rows collected before the scroll are the ones examined after it.
  Screen()->ScrollMaster->scrollRect->SetVerticalNormalizedPosition(0);
  Step(2);
  EXPECT_GT(ui::CanvasGroup::EffectiveAlpha(rowsShown.back()->transform()), 0.99f);
  EXPECT_LT(ui::CanvasGroup::EffectiveAlpha(rowsShown.front()->transform()), 0.01f);
  for (ui::Button* b : Screen()->GetComponentsInChildren<ui::Button>()) {
    // A button passes with a sprite on its own image or with a text somewhere beneath it; with
    // neither, the player would see nothing to press.
    const bool hasPicture = b->GetComponent<ui::Image>() && b->GetComponent<ui::Image>()->hasSprite();
    EXPECT_TRUE(hasPicture || b->GetComponentInChildren<ui::Text>()) << b->gameObject()->name();
  }
}

// Two phone shapes, 9:16 and the taller 9:20, and the 3:4 tablet. The size becomes the test's
// name, as in "540x960".
INSTANTIATE_TEST_SUITE_P(Sizes, ScreenFit,
                         testing::Values(std::pair{540, 960}, std::pair{1080, 2400}, std::pair{1536, 2048}),
                         [](const testing::TestParamInfo<std::pair<int, int>>& p) {
                           return std::to_string(p.param.first) + "x" + std::to_string(p.param.second);
                         });

}  // namespace
