/*
 * Drives GameManager through the real main scene: start-up, the level and shop data it reads, the
 * games it starts and replaces, matchmaking, and the screens it opens. Boot() prepares the stored
 * name, the content and the recording templates, then loads the scene. The tests call the manager,
 * let frames pass and look at the objects, analytics events and stored values that result. Much of
 * the work ends some frames after the call, so the Step and RunFor calls between an action and its
 * checks are part of each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/app.h"
#include "engine/core/world.h"
#include "engine/json/json.h"
#include "engine/platform/app_config.h"
#include "engine/platform/stored_settings.h"
#include "engine/services/analytics.h"
#include "engine/services/attribution.h"
#include "menus/dailybonus/daily_bonus.h"
#include "menus/dailychallenge/calender_manager.h"
#include "menus/dailychallenge/daily_challenge_gameplay.h"
#include "menus/dailychallenge/daily_challenge_main_screen.h"
#include "menus/home/main_screen.h"
#include "menus/matchmaking/match_making_screen.h"
#include "menus/profile/player_profile.h"
#include "menus/profile/update_profile.h"
#include "menus/results/player_result_screen.h"
#include "menus/shop/shop.h"
#include "race/session/game_play_controller.h"
#include "sdk/tourney/connector/user_data_container.h"
#include "shell/core/configurations.h"
#include "shell/core/currency_manager.h"
#include "shell/core/debug_log.h"
#include "shell/core/encrypted_prefs.h"
#include "shell/manager/game_manager.h"
#include "shell/manager/loading_screen.h"
#include "shell/services/sound_manager.h"
#include "shell/services/cloud_services_helper.h"
#include "shell/services/toasts.h"
#include "shell/ui/pause_menu.h"
#include "shell/ui/settings.h"
#include "tests/support/world_fixture.h"

using namespace engine;
using namespace engine::services;
using Tessil::Tourney::Connector::TournamnetData;
using Tessil::Tourney::Connector::UserDataContainer;

namespace {

// Stand-ins for the placeholders whose calls leave nothing to see yet.
struct RecordingController : GamePlayController {
  int stops = 0;
  LevelData startedLevel;
  std::string startedMatchId;
  void InitializeGameplay(GameMode mode, LevelData& level, const std::string& LBID, bool tutorial) override {
    // Copied before the base call, because the level comes by a reference that the base class
    // could change.
    startedLevel = level;
    startedMatchId = LBID;
    GamePlayController::InitializeGameplay(mode, level, LBID, tutorial);
  }
  void StopGameplay() override { ++stops; }
};
// The overrides replace the base versions, so a press or a refresh is counted and nothing else
// happens.
struct RecordingCalendar : CalenderManager {
  int plays = 0;
  int refreshes = 0;
  void OnPlayButtonClick() override { ++plays; }
  void Refresh() override { ++refreshes; }
};
struct RecordingBoard : DailyChallengeGameplay {
  int unpauses = 0;
  void UnPauseGame() override { ++unpauses; }
};
// An environment that loads until the test lets it in.
struct HeldEnvironment : EnvironmentManager {
  int loads = 0;
  // The flag stays false after the request, so a race that waits for its environment is held until
  // the test sets it to true.
  void InitializeEnvironment() override {
    ++loads;
    IsInitialized = false;
  }
};

// The level time of 0 matters: LoadGameTest expects it to be replaced by the default of 180.
constexpr const char* kRace =
    R"({"level":3,"global_level_time":0,"word_list":[{"context":"c","correct":"run","alphabets":"a,b"}]})";

// The real main scene, with recording game-play controllers in its templates.
class GameManagerTest : public testsupport::WorldTest {
 protected:
  void SetUp() override {
    // The base call comes first, since a new world puts the log level back to None. Several tests
    // look for the console lines of failed reads, which need an open level.
    WorldTest::SetUp();
    DebugLog::LogLevel = LogLevel::All;
    // The main scene's SDK parameters set the level again from the build settings.
    world->Extension<engine::AppConfig>().Set("sdk_log_level", "All");
  }
  // Loads the main scene and runs past the user-state check.
  void Boot(const std::string& name = "Ann") {
    // An empty name leaves the key unwritten, which makes a first run: the profile editor opens
    // instead of the home screen.
    if (!name.empty()) EncryptedPrefs::SetString(PlayerProfile::kUsernameKey, name);
    // The recording templates are registered after the app's own content and before the scene
    // loads, so the manager builds its games from them.
    app::RegisterContent(*world);
    for (const char* t : {"Gameplay/GamePlay", "Gameplay/GamePlay_SinglePlayer"})
      world->RegisterTemplate(t, [](World& w) {
        GameObject* go = w.CreateObject("GamePlay");
        go->AddComponent<RecordingController>();
        return go;
      });
    world->LoadScene("MainScene");
    // Start-up picks its first screen after half a second, and 0.6 s is just past that point.
    RunFor(0.6f);
    gm = world->FindObjectOfType<GameManager>();
    // A failed ASSERT leaves only Boot(), not the test that called it, so the test would go on
    // with a null gm.
    ASSERT_NE(gm, nullptr);
  }
  LocalAnalytics& analytics() { return static_cast<LocalAnalytics&>(Get<IAnalytics>()); }
  // Lists the screen names in the order they were sent. The events gather from the scene load
  // onwards, so expected lists begin with daily_reward and the first screen shown.
  std::vector<std::string> Screens() {
    std::vector<std::string> out;
    for (auto& e : analytics().EventsNamed("screens")) out.push_back(std::get<std::string>(e.parameters.at(0).value));
    return out;
  }
  std::vector<RecordingController*> Games() { return world->FindObjectsOfType<RecordingController>(true); }
  GameObject* Home() { return gm->mainMenu->gameObject(); }
  // NoInternetDialogue is itself a GameAlert, so a plain search by type could return it. The
  // dynamic_cast leaves it out, and the search includes inactive alerts.
  GameAlert* Alert() {
    for (GameAlert* a : world->FindObjectsOfType<GameAlert>(true))
      if (!dynamic_cast<NoInternetDialogue*>(a)) return a;
    return nullptr;
  }
  template <class T>
  T* Screen() {
    return world->FindObjectOfType<T>(true);
  }

  GameManager* gm = nullptr;
};

// ---------------------------------------------------------------- start-up

TEST_F(GameManagerTest, StartUpWithANameShowsTheHomeScreenAfterHalfASecond) {
  // Does the work of Boot() by hand, because the test has to stop at 0.45 s, while the default
  // background still shows. The next 0.1 s passes the half-second mark, where the home screen
  // takes over.
  EncryptedPrefs::SetString(PlayerProfile::kUsernameKey, "Ann");
  app::RegisterContent(*world);
  world->LoadScene("MainScene");
  RunFor(0.45f);
  gm = world->FindObjectOfType<GameManager>();
  ASSERT_NE(gm, nullptr);
  GameObject* bg = gm->DefaultBG.get();
  ASSERT_NE(bg, nullptr);
  EXPECT_TRUE(bg->activeSelf());
  EXPECT_FALSE(Home()->activeSelf());
  RunFor(0.1f);
  EXPECT_FALSE(bg->activeSelf());
  EXPECT_TRUE(Home()->activeInHierarchy());
  // The daily bonus reports its view when its (always active) object starts.
  EXPECT_EQ(Screens(), (std::vector<std::string>{"daily_reward", "home"}));
  EXPECT_EQ(gm->currentProfileEditor(), nullptr);
  // Every screen was found, inactive ones included, and the shared data sets are loaded.
  EXPECT_TRUE(gm->shop && gm->_resultScreen && gm->dailyChallengeScreen && gm->dailyBonus);
  ASSERT_TRUE(gm->ShopDataFinal.has_value());
  EXPECT_FALSE(gm->singlePlayerLevelData.word_list.empty());
  EXPECT_EQ(gm->dcGameRewards.rewards.size(), 3u);
  EXPECT_EQ(gm->dcGameRewardCoins.rewards, (std::vector<std::int32_t>{10, 40, 100, 200}));
  EXPECT_EQ(gm->dcCalendarRewards.rewards.size(), 3u);
  ASSERT_TRUE(SoundManager::instance);
  EXPECT_EQ(SoundManager::instance->currentMusic, "mainmenu");
}

TEST_F(GameManagerTest, FirstRunOpensTheProfileEditorAndNotTheHomeScreen) {
  Boot("");
  EXPECT_FALSE(gm->DefaultBG->activeSelf());
  EXPECT_FALSE(Home()->activeSelf());
  UpdateProfile* editor = gm->currentProfileEditor();
  ASSERT_NE(editor, nullptr);
  // Both flags are false for an editor opened by start-up. One opened through ShowUpdateProfile
  // has onDemand set, as a later test checks.
  EXPECT_FALSE(editor->fromTutorialScreen);
  EXPECT_FALSE(editor->onDemand);
  EXPECT_EQ(Screens(), (std::vector<std::string>{"daily_reward", "profile"}));
}

// ---------------------------------------------------------------- data loaders

struct RemoteCase {
  const char* name;
  const char* shop;     // remote "shopdata"
  const char* coins;    // remote "dc_game_coins"
  int hintPrice;        // expected price of "hintPower"
  std::vector<std::int32_t> coinRewards;
  // True only for a text that is there but cannot be read. An empty remote text is no failure: the
  // built-in one is used without a log line.
  bool logsFailure;
};
// GoogleTest finds this by the argument's type and prints the case name in messages, instead of
// the raw bytes of the struct.
void PrintTo(const RemoteCase& c, std::ostream* os) { *os << c.name; }

class RemoteTextTest : public GameManagerTest, public testing::WithParamInterface<RemoteCase> {};

TEST_P(RemoteTextTest, RemoteTextOrTheBuiltInOneIsRead) {
  const RemoteCase& c = GetParam();
  Boot();
  Configurations* config = Configurations::Instance();
  // Boot() has already loaded the data once, so the remote texts set here count only through the
  // two load calls below.
  config->ShopData = c.shop;
  config->dailyChallengeCoinRewards = c.coins;
  config->dailyChallengeCalendarRewards = R"({"rewards":[{"target":5,"coin":9},{"target":6,"coin":9},{"target":7,"coin":9}]})";
  ConsoleCapture log;
  gm->LoadShopData();
  gm->LoadDCRewards();
  EXPECT_EQ(gm->GetPowerUpPrice("hintPower"), c.hintPrice);
  EXPECT_EQ(gm->dcGameRewardCoins.rewards, c.coinRewards);
  // A failing read does not stop the next one.
  ASSERT_EQ(gm->dcCalendarRewards.rewards.size(), 3u);
  EXPECT_EQ(gm->dcCalendarRewards.rewards[0].coin, 9);
  EXPECT_EQ(log.Contains("Exception in Parsing : "), c.logsFailure);
  EXPECT_EQ(log.Contains("Exception in Parsing dcGameRewardCoins : "), c.logsFailure);
}

// In the malformed case the price is the text "77" and not a number, which fails the read instead
// of being converted, and the coin list is cut short. Both then take the built-in values, 100 and
// {10, 40, 100, 200}.
INSTANTIATE_TEST_SUITE_P(
    Cases, RemoteTextTest,
    testing::Values(
        RemoteCase{"Good", R"({"purchase_power":[{"powername":"hintPower","price":77}]})", R"({"rewards":[1,2,3,4]})",
                   77, {1, 2, 3, 4}, false},
        RemoteCase{"Malformed", R"({"purchase_power":[{"powername":"hintPower","price":"77"}]})", "{\"rewards\":[1,",
                   100, {10, 40, 100, 200}, true},
        RemoteCase{"Missing", "", "", 100, {10, 40, 100, 200}, false}),
    [](const testing::TestParamInfo<RemoteCase>& p) { return std::string(p.param.name); });

TEST_F(GameManagerTest, PowerUpPriceIgnoresCaseAndIsZeroWithoutACatalogue) {
  Boot();
  EXPECT_EQ(gm->GetPowerUpPrice("HINTPOWER"), gm->GetPowerUpPrice("hintPower"));
  EXPECT_GT(gm->GetPowerUpPrice("bullpower"), 0);
  // Zero also comes back with a catalogue loaded, so a caller cannot take a price of 0 as a sign
  // that none is there.
  EXPECT_EQ(gm->GetPowerUpPrice("freezePower"), 0);
  // Nothing readable anywhere: the catalogue in use stays, or there is none.
  const ShopData before = *gm->ShopDataFinal;
  // Emptying the built-in text and breaking the remote one leaves no source to read. The first
  // load then keeps the catalogue in use, and the load after the reset leaves it absent.
  gm->ShopData = "";
  Configurations::Instance()->ShopData = "{";
  gm->LoadShopData();
  EXPECT_EQ(*gm->ShopDataFinal, before);
  gm->ShopDataFinal.reset();
  gm->LoadShopData();
  EXPECT_FALSE(gm->ShopDataFinal.has_value());
  EXPECT_EQ(gm->GetPowerUpPrice("hintPower"), 0);
}

TEST_F(GameManagerTest, EndlessListFallsBackToTheBuiltInListWhenTheStoredCopyHoldsNoWords) {
  Boot();
  const std::size_t builtIn = engine::json::Parse<LevelData>(gm->singlePlayerLevelDataText).word_list.size();
  // With more than one built-in word, a count of 1 can only mean that the stored list was used.
  ASSERT_GT(builtIn, 1u);
  struct Case {
    std::string stored;
    std::size_t words;
  };
  // A chunk kept from a run before the limit: its word would hang every start.
  const std::string endless = R"({"correct":")" + std::string(3000, 'e') + R"(","level":8})";
  // A stored list is used when at least one playable word is left in it. The 3000-letter word is
  // dropped: next to "sun" the list counts 1, and on its own it leaves nothing, so the built-in
  // list takes over.
  for (const Case& c : {Case{"", builtIn}, Case{GameManager::kEmptyDownloadedList, builtIn},
                        Case{"not json", builtIn}, Case{R"({"word_list":[]})", builtIn},
                        Case{R"({"word_list":[)" + endless + "]}", builtIn},
                        Case{R"({"word_list":[{"correct":"sun","level":7},)" + endless + "]}", 1},
                        Case{R"({"word_list":[{"correct":"sun","level":7}]})", 1}}) {
    SCOPED_TRACE(c.stored.substr(0, 60));
    PlayerPrefs::SetString(CloudServicesHelper::kStoredWordListKey, c.stored);
    // Emptied before each load, or the list of the previous case could pass for the result of this
    // one.
    gm->singlePlayerLevelData = {};
    gm->LoadSinglePlayerLevelData();
    EXPECT_EQ(gm->singlePlayerLevelData.word_list.size(), c.words);
  }
  // A broken built-in list leaves the one in use.
  PlayerPrefs::SetString(CloudServicesHelper::kStoredWordListKey, "");
  // The last case above left the one-word "sun" list in use, which is the single word still
  // expected after this failed read.
  gm->singlePlayerLevelDataText = "[";
  ConsoleCapture log;
  gm->LoadSinglePlayerLevelData();
  EXPECT_EQ(gm->singlePlayerLevelData.word_list.size(), 1u);
  EXPECT_TRUE(log.Contains("Exception in Parsing : "));
}

TEST(GameModeNames, AreTheAnalyticsModeTexts) {
  EXPECT_EQ(GameManager::GameModeName(GameMode::singleplayer), "torvelin");
  EXPECT_EQ(GameManager::GameModeName(GameMode::multiplayer), "duel");
  EXPECT_EQ(GameManager::GameModeName(GameMode::DailyChallenge), "search");
  EXPECT_EQ(GameManager::GameModeName(GameMode::None), "");
}

// ---------------------------------------------------------------- games

struct LevelCase {
  const char* name;
  const char* json;
  bool starts;
};
void PrintTo(const LevelCase& c, std::ostream* os) { *os << c.name; }

class LoadGameTest : public GameManagerTest, public testing::WithParamInterface<LevelCase> {};

TEST_P(LoadGameTest, ReadsTheLevelOrGoesHomeWithAToast) {
  const LevelCase& c = GetParam();
  Boot();
  // Hides the home screen at once and raises the loading screen, so that a refused level has
  // something to undo: loading goes away and home comes back.
  gm->UpdateHomeScreen(false, false);
  gm->UpdateLoadingDialogue(true);
  gm->LoadGame(c.json, "match-1");
  // The call returns while the level is still being read, so nothing can be said about the game
  // until some frames have passed.
  EXPECT_TRUE(gm->reading);
  RunFor(0.1f);
  EXPECT_FALSE(gm->reading);
  std::vector<RecordingController*> games = Games();
  if (c.starts) {
    ASSERT_EQ(games.size(), 1u);
    EXPECT_EQ(games[0]->gameMode, GameMode::multiplayer);
    EXPECT_EQ(games[0]->startedMatchId, "match-1");
    EXPECT_FALSE(games[0]->IsTutorial);
    EXPECT_EQ(games[0]->startedLevel.global_level_time, 180.f);  // 0 takes the remote default
    EXPECT_EQ(games[0]->transform()->parent(), gm->gameplayCanvas.get());
    EXPECT_FALSE(Home()->activeSelf());
  } else {
    EXPECT_TRUE(games.empty());
    EXPECT_FALSE(Screen<LoadingScreen>()->gameObject()->activeSelf());
    EXPECT_TRUE(Home()->activeSelf());
    ASSERT_TRUE(Alert()->gameObject()->activeSelf());
    EXPECT_EQ(Alert()->alertMessage->text, GameManager::kLevelNotLoadedMessage);
    // Refused as the tutorial, it counts no race either.
    gm->LoadGame(c.json, "", true);
    RunFor(0.1f);
    EXPECT_TRUE(Games().empty());
    EXPECT_TRUE(analytics().EventsNamed("game_start").empty());
    EXPECT_EQ(PlayerProfile::Instance()->racesPlayed, 0);
  }
}

// Two rules differ here. One blank word refuses the whole level, even beside a good one. A word
// that is too long is only skipped, so the level is refused just when no other word is left.
INSTANTIATE_TEST_SUITE_P(Cases, LoadGameTest,
                         testing::Values(LevelCase{"Good", kRace, true},
                                         LevelCase{"Malformed", R"({"word_list":[{"correct":5}]})", false},
                                         LevelCase{"NotJson", "<html>502</html>", false},
                                         LevelCase{"Wordless", R"({"level":3,"word_list":[]})", false},
                                         LevelCase{"BlankWord", R"({"word_list":[{"correct":"run"},{"correct":" \t"}]})",
                                                   false},
                                         LevelCase{"OnlyWordsTooLong", R"({"word_list":[{"correct":"abcdefghijklm"}]})",
                                                   false}),
                         [](const testing::TestParamInfo<LevelCase>& p) { return std::string(p.param.name); });

TEST_F(GameManagerTest, ARaceLevelSkipsTheQuestionsWhoseWordTheBoardCannotShow) {
  Boot();
  ConsoleCapture log;
  // The words have 3, 13 and 12 letters, so 12 still fits and 13 does not. The questions that
  // remain keep their order, and the warning counts from 1, which makes the middle one question 2.
  gm->LoadGame(R"({"word_list":[{"correct":"run"},{"correct":"abcdefghijklm"},{"correct":"abcdefghijkl"}]})", "m");
  RunFor(0.1f);
  ASSERT_EQ(Games().size(), 1u);
  std::vector<std::string> words;
  for (const WordData& w : Games()[0]->startedLevel.word_list) words.push_back(w.correct);
  EXPECT_EQ(words, (std::vector<std::string>{"run", "abcdefghijkl"}));
  EXPECT_TRUE(log.Contains(LogChannel::Warning, "Question 2 of the level is skipped: its word has 13 letters"));
}

TEST_F(GameManagerTest, TutorialRaceCountsARaceAndSendsItsStart) {
  Boot();
  // One race is on record before the tutorial. The event carries race_no 1 and the profile ends at
  // 2, so the number is taken before the new race is added.
  PlayerProfile::Instance()->RacePlayed();
  gm->LoadGame(gm->tutorialData, "", true);
  EXPECT_TRUE(analytics().EventsNamed("game_start").empty());  // counted once the level is read
  // Two frames are enough for the level to be read and the start to be sent. The game object is
  // looked for only after a further 0.1 s.
  Step(2);
  auto starts = analytics().EventsNamed("game_start");
  ASSERT_EQ(starts.size(), 1u);
  EXPECT_EQ(starts[0].parameters, (std::vector<AnalyticsParameter>{
                                      {"mode", "duel"}, {"gameID", gm->currentGameID}, {"race_no", 1}}));
  // A game ID starts at 1000000 and stays below 9999999, so it has seven digits.
  EXPECT_GE(gm->currentGameID, 1000000);
  EXPECT_LT(gm->currentGameID, 9999999);
  EXPECT_EQ(static_cast<LocalAttribution&>(Get<IAttribution>()).eventTokens(), std::vector<std::string>{"r8mz2k"});
  EXPECT_EQ(PlayerProfile::Instance()->racesPlayed, 2);
  RunFor(0.1f);
  ASSERT_EQ(Games().size(), 1u);
  EXPECT_TRUE(Games()[0]->IsTutorial);
  EXPECT_EQ(Games()[0]->startedLevel.word_list.back().correct, "lace");
}

TEST_F(GameManagerTest, ARaceReplacesAnEndlessGameOnceTheEnvironmentIsIn) {
  Boot();
  auto* env = world->CreateObject("HeldEnvironment")->AddComponent<HeldEnvironment>();
  gm->environmentManager = env;
  gm->envType = EnvironmentManager::EnvironmentType::city;
  gm->LoadSinglePlayer();
  Step(2);
  ASSERT_EQ(Games().size(), 1u);
  // A Ref turns false once its object is destroyed, which a raw pointer could not show. The
  // endless game started without asking for an environment: the load count is 1 only after the
  // race is requested.
  Ref<RecordingController> endless = Games()[0];
  EXPECT_EQ(endless->gameMode, GameMode::singleplayer);
  EXPECT_EQ(endless->startedLevel, gm->singlePlayerLevelData);

  gm->LoadGame(kRace, "m");
  // For this half second there is no game at all. The endless one is already gone, and the race
  // waits for IsInitialized before it is made.
  RunFor(0.5f);
  EXPECT_FALSE(endless);
  EXPECT_TRUE(Games().empty());
  EXPECT_EQ(env->loads, 1);
  env->IsInitialized = true;
  Step(2);
  ASSERT_EQ(Games().size(), 1u);
  EXPECT_EQ(Games()[0]->gameMode, GameMode::multiplayer);
}

TEST_F(GameManagerTest, AnEndlessListWithoutAPlayableWordIsRefused) {
  Boot();
  // The list is not empty, but its words are blank or only spaces. The refusal therefore has to
  // look at the words and not at the size of the list.
  gm->singlePlayerLevelData.word_list.assign(2, WordData{});
  gm->singlePlayerLevelData.word_list[1].correct = "  ";
  gm->UpdateHomeScreen(false, false);
  gm->LoadSinglePlayer();
  RunFor(0.2f);
  EXPECT_TRUE(Games().empty());
  EXPECT_TRUE(Home()->activeSelf());
  EXPECT_EQ(Alert()->alertMessage->text, GameManager::kEndlessNotLoadedMessage);
  EXPECT_TRUE(analytics().EventsNamed("game_start").empty());
}

// A new game is made only some frames after the request, once the old one is gone. A later request
// or DeactivateGameplay has to cancel the one still pending, or two games could stand at once, or
// one could appear after the player has left.
TEST_F(GameManagerTest, OnlyTheLatestActivationMakesAGame) {
  Boot();
  gm->LoadSinglePlayer();
  Step(2);
  ASSERT_EQ(Games().size(), 1u);
  // Two requests while the old game is going away: one new game, of the later request.
  gm->ActivateGameplay(GameMode::singleplayer, "", false);
  gm->ActivateGameplay(GameMode::multiplayer, "m2", false);
  RunFor(0.2f);
  ASSERT_EQ(Games().size(), 1u);
  EXPECT_EQ(Games()[0]->startedMatchId, "m2");
  // Leaving abandons a game still being prepared.
  gm->ActivateGameplay(GameMode::singleplayer, "", false);
  gm->DeactivateGameplay();
  RunFor(0.2f);
  EXPECT_TRUE(Games().empty());
}

TEST_F(GameManagerTest, EndlessModeResumesAnInterruptedRunUnderItsIdElseStartsANewOne) {
  Boot();
  // Lives above zero mark a run that was interrupted. Its stored ID is taken over and no
  // game_start is sent, since this is not a new game.
  PlayerPrefs::SetInt("SPLives", 2);
  PlayerPrefs::SetInt("SPGameID", 4242424);
  gm->LoadSinglePlayer();
  EXPECT_EQ(gm->currentGameID, 4242424);
  EXPECT_TRUE(analytics().EventsNamed("game_start").empty());

  // Without lives a new run begins: it gets a fresh ID, which is stored under SPGameID, and sends
  // one game_start. The checks follow directly, as the ID and the event are set within the call
  // itself.
  PlayerPrefs::SetInt("SPLives", 0);
  gm->LoadSinglePlayer();
  EXPECT_NE(gm->currentGameID, 4242424);
  EXPECT_EQ(PlayerPrefs::GetInt("SPGameID"), gm->currentGameID);
  auto starts = analytics().EventsNamed("game_start");
  ASSERT_EQ(starts.size(), 1u);
  EXPECT_EQ(starts[0].parameters, (std::vector<AnalyticsParameter>{
                                      {"type", "singleplayer"}, {"gameID", gm->currentGameID}, {"mode", "torvelin"}}));
}

struct DuelCase {
  const char* name;
  bool cached;
  int coins;
  int fee;
  int coinsAfter;
};
void PrintTo(const DuelCase& c, std::ostream* os) { *os << c.name; }

class MatchMakingTest : public GameManagerTest, public testing::WithParamInterface<DuelCase> {};

TEST_P(MatchMakingTest, OpensMatchmakingForTheNextDuelOrGoesHome) {
  const DuelCase& c = GetParam();
  Boot();
  if (c.cached) {
    TournamnetData duel;
    duel.Tourneyid = "137656";
    duel.EntryFee = c.fee;
    UserDataContainer::Instance()->MyDuels.Set(duel.Tourneyid, duel);
  }
  // Set after Boot() and right before the call, so the balance checked next shows only what
  // ActivateMatchMaking did.
  CurrencyManager::Instance()->SetCoins(c.coins);
  gm->ActivateMatchMaking(true);
  EXPECT_EQ(CurrencyManager::Instance()->coins, c.coinsAfter);
  RunFor(0.5f);
  MatchMakingScreen* screen = gm->currentMatchmakingScreen();
  if (c.cached) {
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->duel.Tourneyid, "137656");
    EXPECT_EQ(analytics().EventsNamed("game_start").size(), 1u);
    EXPECT_FALSE(Home()->activeSelf());  // hidden with its animation, then disabled
    EXPECT_EQ(SoundManager::instance->currentMusic, "matchmaking");
  } else {
    EXPECT_EQ(screen, nullptr);
    EXPECT_TRUE(analytics().EventsNamed("game_start").empty());
    EXPECT_TRUE(Home()->activeSelf());
    EXPECT_EQ(Alert()->alertMessage->text, GameManager::kNoDuelMessage);
  }
}

// 120 coins do not cover a fee of 200, so 500 are added and the balance is 620. Exactly 200 counts
// as enough and stays 200, which also shows that opening the screen does not take the fee. Without
// a cached duel nothing is added.
INSTANTIATE_TEST_SUITE_P(Cases, MatchMakingTest,
                         testing::Values(DuelCase{"ShortOfTheFeeGets500", true, 120, 200, 620},
                                         DuelCase{"AffordsTheFee", true, 200, 200, 200},
                                         DuelCase{"NoCachedDuel", false, 120, 200, 120}),
                         [](const testing::TestParamInfo<DuelCase>& p) { return std::string(p.param.name); });

// ---------------------------------------------------------------- screens

TEST_F(GameManagerTest, HomeScreenShowsOrHidesByItsState) {
  Boot();
  MainScreen* home = gm->mainMenu.get();
  Transform* panel = home->transform()->Find("Panel");
  // Lets the intro tween finish, so the panel rests at scale one before the comparisons start.
  RunFor(0.5f);
  // Showing a home screen that shows already: the event again, nothing else.
  gm->UpdateHomeScreen(true);
  Step();
  EXPECT_EQ(panel->localScale(), Vector3::one());
  EXPECT_EQ(Screens(), (std::vector<std::string>{"daily_reward", "home", "home"}));

  // With false as the third argument the object stays active after its tween, so activeSelf no
  // longer tells a hidden home screen from a shown one. IsShowingContent does.
  gm->UpdateHomeScreen(false, true, false);  // tweens out, stays active
  RunFor(0.5f);
  EXPECT_TRUE(Home()->activeSelf());
  EXPECT_FALSE(home->IsShowingContent);
  // The hidden scale is kept for comparison: a second hide that began again from the rest state
  // would move the panel away from it.
  Vector3 hidden = panel->localScale();
  gm->UpdateHomeScreen(false, true, false);  // hidden already: no second hide from the rest state
  Step();
  EXPECT_EQ(panel->localScale(), hidden);
  EXPECT_TRUE(Home()->activeSelf());
  gm->UpdateHomeScreen(true);  // plays its content in again
  EXPECT_TRUE(home->IsShowingContent);
  RunFor(0.5f);
  EXPECT_EQ(panel->localScale(), Vector3::one());

  gm->UpdateHomeScreen(false);  // tweens out, then disabled
  // One frame into the tween the object must still be active, or the animation could not be seen.
  // Half a second later it is disabled.
  Step();
  EXPECT_TRUE(Home()->activeSelf());
  RunFor(0.5f);
  EXPECT_FALSE(Home()->activeSelf());
  gm->UpdateHomeScreen(true);  // activated: its tweens play their intro
  EXPECT_TRUE(Home()->activeSelf());
  EXPECT_TRUE(home->IsShowingContent);
  gm->UpdateHomeScreen(false, false);  // at once
  EXPECT_FALSE(Home()->activeSelf());
}

TEST_F(GameManagerTest, HomeScreenShownWhileItsHideRunsStaysShown) {
  Boot();
  MainScreen* home = gm->mainMenu.get();
  Transform* panel = home->transform()->Find("Panel");
  RunFor(0.5f);
  gm->UpdateHomeScreen(false);  // tweens out; would be disabled 0.25 s from now
  // The hide is under way here with its disabling still to come. Showing the screen has to call
  // that off, and the 0.5 s wait below runs past the moment it would have struck.
  RunFor(0.1f);
  gm->UpdateHomeScreen(true);
  RunFor(0.5f);
  EXPECT_TRUE(Home()->activeSelf());
  EXPECT_TRUE(home->IsShowingContent);
  EXPECT_EQ(panel->localScale(), Vector3::one());
}

TEST_F(GameManagerTest, OpenersShowTheirScreensAndReportThem) {
  Boot();
  // The recorder has to be in place before ShowDailyChallenges is called below, since that is
  // where its counts come from.
  auto* calendar = gm->dailyChallengeScreen->gameObject()->AddComponent<RecordingCalendar>();
  gm->dailyChallengeScreen->calManager = calendar;

  gm->ShowShop(true, true, true);
  Shop* shop = gm->shop.get();
  EXPECT_TRUE(shop->gameObject()->activeSelf());
  EXPECT_TRUE(shop->fromDailyChallenge);
  EXPECT_FALSE(shop->fromGameplay);
  EXPECT_TRUE(shop->wallet->activeSelf());
  // Switched off by hand so that the second ShowShop has to activate it again. That call must also
  // replace what the first one left: fromGameplay turns true and the wallet is hidden.
  shop->gameObject()->SetActive(false);
  gm->ShowShop(true, false, false);
  EXPECT_TRUE(shop->fromGameplay);
  EXPECT_FALSE(shop->wallet->activeSelf());
  RunFor(0.5f);
  EXPECT_TRUE(Home()->activeSelf());  // tweened out, not disabled
  EXPECT_FALSE(gm->mainMenu->IsShowingContent);

  gm->ShowSettings();
  EXPECT_TRUE(Screen<Settings>()->gameObject()->activeSelf());
  gm->ShowPauseMenu(GameMode::singleplayer, 12);
  PauseMenu* pause = Screen<PauseMenu>();
  EXPECT_TRUE(pause->gameObject()->activeSelf());
  EXPECT_EQ(pause->_gameMode, GameMode::singleplayer);
  EXPECT_EQ(pause->score, 12);
  gm->ShowUpdateProfile();
  ASSERT_NE(gm->currentProfileEditor(), nullptr);
  EXPECT_TRUE(gm->currentProfileEditor()->onDemand);
  gm->ShowDailyLoginBonus();
  EXPECT_TRUE(gm->dailyBonus->dailyBonusGO->activeSelf());
  gm->ShowNoMoney(10, true);
  ASSERT_EQ(analytics().EventsNamed("no_coins").size(), 1u);
  EXPECT_EQ(analytics().EventsNamed("no_coins")[0].parameters, (std::vector<AnalyticsParameter>{{"location", "Duel"}}));
  // Both shop openings are listed. The pause menu, the login bonus and the no-money call add
  // nothing to the screens events. The last of them sends no_coins instead.
  EXPECT_EQ(Screens(), (std::vector<std::string>{"daily_reward", "home", "shop", "shop", "settings", "profile"}));

  gm->ShowDailyChallenges(false, true);
  EXPECT_TRUE(gm->dailyChallengeScreen->gameObject()->activeSelf());
  gm->ShowDailyChallenges(true, false);
  // Counted over both calls: the play button is pressed once and the calendar refreshed once, so
  // neither happens on each opening.
  EXPECT_EQ(calendar->plays, 1);
  EXPECT_EQ(calendar->refreshes, 1);
  EXPECT_FALSE(gm->levelData.leveldata.empty());

  gm->ShowNoNetwork("No Internet Connection");
  NoInternetDialogue* noNet = Screen<NoInternetDialogue>();
  EXPECT_TRUE(noNet->gameObject()->activeSelf());
  EXPECT_EQ(noNet->alertMessage->text, "No Internet Connection");
  // The text is read before the call, because the alert may already hold one and the check is that
  // it does not change.
  const std::string standing = Alert()->alertMessage->text;
  gm->ShowFailedToLoadAd();
  EXPECT_TRUE(Alert()->gameObject()->activeSelf());
  EXPECT_EQ(Alert()->alertMessage->text, standing);  // an empty message keeps the standing text
}

TEST_F(GameManagerTest, ResultReachesTheResultScreenOnlyWhileItIsUp) {
  Boot();
  std::vector<LeaderResult> rows{{"p1", "Ann", 1, 31000, 50}};
  gm->SetResultMsg(GameResult::Won, rows, nullptr, GameFailedReason::None);
  // A result sent while the screen is down does not reach it. Callers have to enable the result
  // screen first and send the result after that.
  EXPECT_TRUE(gm->_resultScreen->tempResultData.empty());
  gm->EnableResultScreen();
  EXPECT_TRUE(gm->_resultScreen->gameObject()->activeSelf());
  gm->SetResultMsg(GameResult::Won, rows, nullptr, GameFailedReason::None);
  EXPECT_EQ(gm->_resultScreen->tempResultData, rows);
  gm->EnableResultScreen(false);
  EXPECT_FALSE(gm->_resultScreen->gameObject()->activeSelf());
}

TEST_F(GameManagerTest, TutorialCheckPressesTheRaceButtonOnlyBeforeTheTutorial) {
  // Stands in for the home screen and counts the presses. The base handler does not run, so no
  // duel is started by the check.
  struct CountingHome : MainScreen {
    int presses = 0;
    void OnDuelBtnClicked() override { ++presses; }
  };
  Boot();
  auto* home = world->CreateObject("CountingHome")->AddComponent<CountingHome>();
  gm->mainMenu = home;
  // The first check presses the button, and the second, after TutorialCompleted, must not. A total
  // of 1 covers both, since it would be 2 if the finished tutorial were ignored and 0 if the first
  // press never came.
  gm->CheckTutorialState();
  PlayerProfile::Instance()->TutorialCompleted();
  gm->CheckTutorialState();
  EXPECT_EQ(home->presses, 1);
}

}  // namespace
