/*
 * Boots the main scene and checks the home screen: the order, labels and delays of its mode
 * buttons, the texts it refreshes on showing, and what each button opens. The order cases write a
 * JSON record and a switch into the configuration and let the screen rebuild its column. The race
 * button's tests seed or withhold duels in the shared user data, then step game time around the
 * looks of its once-a-second wait, counting requests to tell a cached answer from a fetched one.
 * The last tests check static text and score helpers.
 */
#include <gtest/gtest.h>

#include <ctime>
#include <functional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/platform/wall_clock.h"
#include "menus/dailychallenge/daily_challenge_main_screen.h"
#include "menus/home/main_screen.h"
#include "menus/matchmaking/match_making_screen.h"
#include "menus/shop/shop.h"
#include "race/session/game_play_controller.h"
#include "sdk/tourney/connector/user_data_container.h"
#include "shell/core/configurations.h"
#include "shell/tourney/tourney_manager.h"
#include "shell/ui/screen_tweens.h"
#include "shell/ui/settings.h"
#include "tests/menus/menus_fixture.h"

using namespace engine;
using Tessil::Tourney::Connector::TournamnetData;
using Tessil::Tourney::Connector::UserDataContainer;

namespace {

class HomeScreenTest : public menustest::MainSceneTest {
 protected:
  MainScreen* HomeScreen() { return gm->mainMenu.get(); }
  // A type is the index into both homeButtons and homeButtonTexts (0 race, 1 endless, 2 daily
  // challenge), whatever place the button has on the screen.
  GameObject* Button(int type) { return HomeScreen()->homeButtons[static_cast<std::size_t>(type)].get(); }
  // The names of the shown mode buttons, top first.
  std::vector<std::string> ShownOrder() {
    std::vector<std::string> out;
    // The mode buttons share one parent and its child order is their order on the screen, so
    // walking the children of button 0's parent and leaving out the inactive ones gives the column
    // from top to bottom.
    Transform* column = Button(0)->transform()->parent();
    for (int i = 0; i < column->childCount(); ++i)
      if (column->GetChild(i)->gameObject()->activeSelf()) out.push_back(column->GetChild(i)->gameObject()->name());
    return out;
  }
  std::string Label(int type) { return std::string(HomeScreen()->homeButtonTexts[static_cast<std::size_t>(type)]->text); }
  // Inactive objects are searched too, because the cases also check the delay of a button that is
  // hidden.
  float Delay(int type) { return Button(type)->GetComponentsInChildren<TweenPosition>(true).front()->delay; }
  bool Effects(int type) { return Button(type)->transform()->Find("ButtonEffects")->gameObject()->activeSelf(); }
  // Puts a duel where the race button looks for one, without a request to the service, so tests
  // can tell cached duels from fetched ones by the request count.
  void CacheDuel() {
    TournamnetData duel;
    duel.Tourneyid = "137656";
    duel.EntryFee = 100;
    UserDataContainer::Instance()->MyDuels.Set(duel.Tourneyid, duel);
  }
  void TutorialDone() { PlayerProfile::Instance()->TutorialCompleted(); }
  // A service that takes every request and never answers: the race button's wait runs its course.
  void SilentService() {
    silent.Otherwise([](const testsupport::RecordedRequest&) { return testsupport::Reply::Never(); });
    // The tests call this before Boot(), so the list request made at the start goes to the silent
    // server as well and brings no duels.
    engine::ExtensionOf<engine::AppConfig>(*world).Set("service_port", silent.port());
  }
  testsupport::LoopbackServer silent;
};

// ---------------------------------------------------------------- button order

struct OrderCase {
  // Mind the two ways of indexing: shown goes by place on the screen, labels and delays go by
  // type. In DailyFirst the daily challenge is first in shown, yet its label "Puzzle" and its
  // delay 0 are the third entries of their lists.
  const char* name;
  const char* json;
  bool torvelin;
  std::vector<std::string> shown;  // top first
  std::vector<std::string> labels;  // by type: race, endless, daily challenge
  std::vector<float> delays;        // by type
  int effectsOn;                    // the type whose highlight shows, -1 for none
};
// GoogleTest finds this overload by argument-dependent lookup and prints the case's name with a
// failure; without it the struct would be printed as raw bytes.
void PrintTo(const OrderCase& c, std::ostream* os) { *os << c.name; }

class ButtonOrder : public HomeScreenTest, public testing::WithParamInterface<OrderCase> {};

TEST_P(ButtonOrder, FollowsTheConfiguredRecord) {
  const OrderCase& c = GetParam();
  Boot();
  Configurations* config = Configurations::Instance();
  // The boot has already laid the buttons out once, so a record that can't be used leaves that
  // layout standing. The new values take effect through the UpdateButtonsConfig() call below.
  config->HomeButtonsOrder = c.json;
  config->torvelinMode = c.torvelin;
  HomeScreen()->UpdateButtonsConfig();
  EXPECT_EQ(ShownOrder(), c.shown);
  for (int type = 0; type < 3; ++type) {
    SCOPED_TRACE(type);
    EXPECT_EQ(Label(type), c.labels[static_cast<std::size_t>(type)]);
    // A delay is 0.1 s times the entry's index in the record, counting entries that are skipped.
    // In TheFirstOfTwoEntriesCounts the second endless entry still takes index 2, so the daily
    // challenge at index 3 gets 0.3. A button the record lacks keeps the delay it had.
    EXPECT_FLOAT_EQ(Delay(type), c.delays[static_cast<std::size_t>(type)]);
    // The highlight is checked on shown buttons only. With endless switched off, effectsOn names
    // the hidden endless button, and the check then demands that neither shown button is
    // highlighted.
    if (Button(type)->activeSelf()) {
      EXPECT_EQ(Effects(type), type == c.effectsOn);
    }
  }
}

// Buttons the record names come first in its order, and one it lacks goes behind them if it is
// shown at all: the torvelin switch brings endless back at the foot of the column, while a missing
// daily challenge stays hidden. The lambda at the end names each test after its case, so case
// names must be unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(
    Records, ButtonOrder,
    testing::Values(
        OrderCase{"Default",
                  R"({"home_buttons":[{"type":0,"text":"Race"},{"type":1,"text":"Torvelin"},{"type":2,"text":"Daily Challenge"}]})",
                  true,
                  {"Race", "Torvelin", "Daily Challenge"},
                  {"Race", "Torvelin", "Daily Challenge"},
                  {0, 0.1f, 0.2f},
                  0},
        OrderCase{"DailyFirst",
                  R"({"home_buttons":[{"type":2,"text":"Puzzle"},{"type":0,"text":"Duel"},{"type":1,"text":"Endless"}]})",
                  true,
                  {"Daily Challenge", "Race", "Torvelin"},
                  {"Duel", "Endless", "Puzzle"},
                  {0.1f, 0.2f, 0},
                  2},
        OrderCase{"NoDailyChallenge", R"({"home_buttons":[{"type":0,"text":"Go"},{"type":1,"text":"Words"}]})", true,
                  {"Race", "Torvelin"}, {"Go", "Words", "Daily Challenge"}, {0, 0.1f, 0.2f}, 0},
        // Hidden by the record, shown again by the switch, with the label and delay it had.
        OrderCase{"NoEndlessInTheRecordButSwitchedOn",
                  R"({"home_buttons":[{"type":0,"text":"Go"},{"type":2,"text":"Daily"}]})", true,
                  {"Race", "Daily Challenge", "Torvelin"}, {"Go", "Torvelin", "Daily"}, {0, 0.1f, 0.1f}, 0},
        OrderCase{"TheFirstOfTwoEntriesCounts",
                  R"({"home_buttons":[{"type":1,"text":"First"},{"type":0,"text":"Race"},{"type":1,"text":"Second"},{"type":2,"text":"DC"}]})",
                  true, {"Torvelin", "Race", "Daily Challenge"}, {"Race", "First", "DC"}, {0.1f, 0, 0.3f}, 1},
        // The first of the record is hidden: no shown button is highlighted.
        OrderCase{"EndlessSwitchedOff",
                  R"({"home_buttons":[{"type":1,"text":"Endless"},{"type":0,"text":"Race"},{"type":2,"text":"DC"}]})",
                  false, {"Race", "Daily Challenge"}, {"Race", "Endless", "DC"}, {0.1f, 0, 0.2f}, 1},
        // An unknown type takes a place: the ones after it move one further.
        OrderCase{"UnknownTypeKeepsItsPlace",
                  R"({"home_buttons":[{"type":7,"text":"?"},{"type":0,"text":"Race"},{"type":1,"text":"T"},{"type":2,"text":"DC"}]})",
                  true, {"Race", "Torvelin", "Daily Challenge"}, {"Race", "T", "DC"}, {0.1f, 0.2f, 0.3f}, -1},
        OrderCase{"UnreadableTextKeepsTheButtons", R"({"home_buttons":[{"type":"zero"}]})", true,
                  {"Race", "Torvelin", "Daily Challenge"}, {"Race", "Torvelin", "Daily Challenge"}, {0, 0.1f, 0.2f}, 0},
        OrderCase{"NotJsonKeepsTheButtons", "{home", true, {"Race", "Torvelin", "Daily Challenge"},
                  {"Race", "Torvelin", "Daily Challenge"}, {0, 0.1f, 0.2f}, 0}),
    [](const testing::TestParamInfo<OrderCase>& p) { return std::string(p.param.name); });

// ---------------------------------------------------------------- what the screen shows

TEST_F(HomeScreenTest, ShowingRefreshesCaptionBestScoreDateAndFollowsTheProfile) {
  // The date is the game's wall clock's, in the local time zone: 9 March 2001, noon UTC.
  constexpr std::time_t kMoment = 984139200;
  // Set before Boot(), so the first showing already has the fixed day.
  auto& clock = engine::ExtensionOf<WallClock>(*world);
  clock.SetUnixSeconds(static_cast<double>(kMoment));
  // The expected date goes through the local time zone as well, because noon UTC is not the same
  // day everywhere: at UTC+13 it is already 10 March. The exact wording of the texts is pinned by
  // the next test.
  const auto dateOf = [](std::time_t t) {
    std::tm local{};
    localtime_r(&t, &local);
    return std::pair(MainScreen::MonthText(local), MainScreen::DayText(local));
  };
  Boot();
  MainScreen* home = HomeScreen();
  const auto shownDate = [home] {
    return std::pair(std::string(home->challengeMonthText->text), std::string(home->challengeDateText->text));
  };
  EXPECT_EQ(home->nameText->text, "Ann");
  EXPECT_EQ(home->playerImage->sprite, "Avatars/human_01");
  EXPECT_EQ(home->RaceBtnText->text, "Let's Race");
  EXPECT_EQ(shownDate(), dateOf(kMoment));

  // A new caption, best score and day show at the next showing.
  Configurations::Instance()->MainScreenRace = "Race now";
  PlayerProfile::Instance()->SetSinglePlayerBest(41);
  clock.Advance(24 * 3600);
  // The caption still has its old text here: a changed configuration alone doesn't touch a screen
  // that is already up. Hiding and showing it is what brings the new values in.
  EXPECT_EQ(home->RaceBtnText->text, "Let's Race");
  gm->UpdateHomeScreen(false, false);
  gm->UpdateHomeScreen(true);
  EXPECT_EQ(home->RaceBtnText->text, "Race now");
  EXPECT_EQ(home->singlePlayerBestScoreText->text, "41");
  EXPECT_EQ(shownDate(), dateOf(kMoment + 24 * 3600));

  // Name and picture, unlike the caption, follow the profile at once, with no new showing in
  // between.
  PlayerProfile::Instance()->UpdateProfile("Zed", 12);
  EXPECT_EQ(home->nameText->text, "Zed");
  EXPECT_EQ(home->playerImage->sprite, "Avatars/human_12");
}

TEST_F(HomeScreenTest, DateTextsAreTheMonthsAbbreviationAndTwoDigitDay) {
  // tm_mon counts from 0, so 0 is January and 11 is December, while tm_mday counts from 1 and is
  // padded: 5 becomes "05".
  std::tm date{};
  for (auto [month, day, mmm, dd] : {std::tuple{0, 5, "JAN", "05"}, std::tuple{11, 31, "DEC", "31"},
                                     std::tuple{4, 10, "MAY", "10"}}) {
    date.tm_mon = month;
    date.tm_mday = day;
    EXPECT_EQ(MainScreen::MonthText(date), mmm);
    EXPECT_EQ(MainScreen::DayText(date), dd);
  }
}

// ---------------------------------------------------------------- the race button

TEST_F(HomeScreenTest, RaceButtonStartsTheTutorialRaceFirstEvenOffline) {
  Boot();
  const int asked = TourneyManager::Instance()->tourneyRequests;  // the bridge's start asks once
  Offline();
  PlayerProfile::Instance()->ChangeEnvironment();  // the next race is in the city
  ASSERT_TRUE(ButtonNamed(Home(), "Race")->Click());
  EXPECT_EQ(gm->envType, EnvironmentManager::EnvironmentType::city);
  EXPECT_TRUE(LoadingShown());
  EXPECT_TRUE(RunUntil([&] { return gm->currentGameplay() != nullptr; }, 2));
  EXPECT_TRUE(gm->currentGameplay()->IsTutorial);
  Step(2);
  // Once the race environment is in, the overlay and the home screen make way.
  EXPECT_FALSE(LoadingShown());
  EXPECT_FALSE(Home()->activeSelf());
  EXPECT_EQ(NoInternetToast(), "");
  // An unchanged count shows that the tutorial race starts without asking for the duel list, which
  // is why it can start offline.
  EXPECT_EQ(TourneyManager::Instance()->tourneyRequests, asked);
}

TEST_F(HomeScreenTest, RaceButtonOfflineAfterTheTutorialShowsTheNoInternetToast) {
  Boot();
  TutorialDone();
  // With a duel at hand the button has something to open, so the toast can come only from the lost
  // connection and not from an empty list.
  CacheDuel();
  Offline();
  HomeScreen()->OnDuelBtnClicked();
  Step();
  EXPECT_EQ(NoInternetToast(), MainScreen::kNoInternetMessage);
  EXPECT_EQ(gm->currentMatchmakingScreen(), nullptr);
  EXPECT_EQ(gm->currentGameplay(), nullptr);
  EXPECT_TRUE(Home()->activeSelf());
}

TEST_F(HomeScreenTest, RaceButtonWithCachedDuelsOpensMatchmakingAtOnce) {
  Boot();
  TutorialDone();
  CacheDuel();
  const int asked = TourneyManager::Instance()->tourneyRequests;
  HomeScreen()->OnDuelBtnClicked();
  // No frame is stepped between the press and this check: with duels cached, matchmaking opens
  // inside the call itself.
  EXPECT_NE(gm->currentMatchmakingScreen(), nullptr);
  EXPECT_FALSE(LoadingShown());
  EXPECT_EQ(TourneyManager::Instance()->tourneyRequests, asked);
}

TEST_F(HomeScreenTest, RaceButtonWithoutDuelsAsksForTheListAndLooksTwentyTimes) {
  SilentService();
  Boot();
  TutorialDone();
  const int asked = TourneyManager::Instance()->tourneyRequests;
  HomeScreen()->OnDuelBtnClicked();
  EXPECT_EQ(TourneyManager::Instance()->tourneyRequests, asked + 1);
  EXPECT_TRUE(LoadingShown());
  // The looks are one second apart and the first comes with the press, so look n falls at n - 1
  // seconds. The two runs end at 18.9 s and 19.1 s, one on each side of the 20th look.
  RunFor(18.9f);
  EXPECT_TRUE(LoadingShown());  // the 19th look was at 18 s
  RunFor(0.2f);
  EXPECT_FALSE(LoadingShown());  // the 20th, at 19 s, gave up without a word
  EXPECT_EQ(Toast(), "");
  // Duels that come later do not open matchmaking by themselves.
  CacheDuel();
  // Two more seconds would cover further looks if the wait were still going, so a screen opened by
  // a leftover wait would show up here.
  RunFor(2);
  EXPECT_EQ(gm->currentMatchmakingScreen(), nullptr);
  EXPECT_TRUE(Home()->activeSelf());
  EXPECT_EQ(TourneyManager::Instance()->tourneyRequests, asked + 1);
}

TEST_F(HomeScreenTest, DuelsArrivingDuringTheWaitOpenMatchmakingAtTheNextLook) {
  SilentService();
  Boot();
  TutorialDone();
  HomeScreen()->OnDuelBtnClicked();
  // 4.5 s lies between the looks at 4 s and 5 s. The duel is cached there, 4.9 s is still too
  // early to notice it, and 5.1 s is past the look that does.
  RunFor(4.5f);
  EXPECT_TRUE(LoadingShown());
  CacheDuel();
  RunFor(0.4f);
  EXPECT_EQ(gm->currentMatchmakingScreen(), nullptr);
  RunFor(0.2f);  // the look at 5 s
  EXPECT_NE(gm->currentMatchmakingScreen(), nullptr);
  EXPECT_FALSE(LoadingShown());
  // A second press during a wait replaces it: one matchmaking only.
  RunFor(3);
  EXPECT_EQ(engine::FindObjectsOfType<MatchMakingScreen>(true).size(), 1u);
}

// ---------------------------------------------------------------- the other buttons

TEST_F(HomeScreenTest, EndlessButtonStartsAnEndlessGameAndHidesTheHomeAtOnce) {
  Boot();
  ASSERT_TRUE(ButtonNamed(Home(), "Torvelin")->Click());
  // Checked before any frame is stepped. The race button's test steps two frames after the game
  // exists before it expects the home screen gone.
  EXPECT_FALSE(Home()->activeSelf());
  EXPECT_TRUE(RunUntil([&] { return gm->currentGameplay() != nullptr; }, 2));
  EXPECT_EQ(gm->currentGameplay()->gameMode, GameMode::singleplayer);
}

TEST_F(HomeScreenTest, ShopSettingsDailyChallengeAndProfileButtonsOpenTheirScreens) {
  Boot();
  struct Case {
    const char* button;
    std::function<bool()> opened;
  };
  const std::vector<Case> cases = {
      {"Shop", [&] { return gm->shop->gameObject()->activeSelf(); }},
      {"Settings", [&] { return engine::FindObjectOfType<Settings>() != nullptr; }},
      {"Daily Challenge", [&] { return gm->dailyChallengeScreen->gameObject()->activeSelf(); }},
      {"Profile", [&] { return gm->currentProfileEditor() != nullptr; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    // The button pressed in the turn before took the home screen's content away, so each turn
    // shows it again and lets it run for half a second before the next press.
    gm->UpdateHomeScreen(true);
    RunFor(0.5f);
    ASSERT_TRUE(ButtonNamed(Home(), c.button)->Click());
    Step();
    EXPECT_TRUE(c.opened());
    EXPECT_FALSE(HomeScreen()->IsShowingContent);
    // Closes what this turn may have opened, so a later predicate can't be satisfied by a screen
    // left over from an earlier press. The profile editor is the last case and stays open.
    for (auto* s : std::vector<GameObject*>{gm->shop->gameObject(), gm->dailyChallengeScreen->gameObject()})
      s->SetActive(false);
    if (auto* settings = engine::FindObjectOfType<Settings>()) settings->gameObject()->SetActive(false);
  }
}

// ---------------------------------------------------------------- board posting helpers

TEST_F(HomeScreenTest, LeagueTimeLeftIsWrittenInWeeksDaysHoursOrMinutes) {
  constexpr std::int64_t m = 60, h = 3600, d = 86400;
  // The two largest units are written and the rest is cut off: 9 days 5 hours gives "1W 2D". Zero
  // days are still written after weeks, but zero hours or minutes leave just the space, as in "1D
  // " and "1H ". Minutes round down, so 59 seconds is "0M".
  const std::vector<std::pair<std::int64_t, std::string>> cases = {
      {9 * d + 5 * h, "1W 2D"}, {7 * d, "1W 0D"},    {2 * d + 3 * h, "2D 3H"}, {d + 30 * m, "1D "},
      {3 * h + 20 * m, "3H 20M"}, {h, "1H "},      {45 * m + 59, "45M"},     {59, "0M"},
  };
  for (const auto& [seconds, text] : cases) EXPECT_EQ(MainScreen::EndTimeInFormat(seconds), text) << seconds;
}

TEST_F(HomeScreenTest, BestScoreIsReadFromItsTextAndAnOldIntegerIsRewritten) {
  // The integer form is planted first; reading it must give 900 and also leave the text "900"
  // under the same key.
  EncryptedPrefs::SetInt("scoreclassic", 900);
  EXPECT_EQ(MainScreen::GetBestScore(), 900u);
  EXPECT_EQ(EncryptedPrefs::GetString("scoreclassic"), "900");
  // 12345678901234 is beyond 32 bits, so it comes back whole only if the text is read as a 64-bit
  // number.
  EncryptedPrefs::SetString("scoreclassic", "12345678901234");
  EXPECT_EQ(MainScreen::GetBestScore(), 12345678901234u);
}

}  // namespace
