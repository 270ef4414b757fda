/*
 * Drives the settings screen and the pause menu of the booted main scene by clicking their
 * buttons, then reads the traces left: sound flags, opened links, analytics events and which
 * screens are visible. Games and the daily board are subclasses that count the calls they receive.
 * Tests call Boot() before touching a screen, since it fills the fixture's pointers, and let half
 * a second pass after a click that hides a screen before checking that it is gone.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/app.h"
#include "engine/core/world.h"
#include "engine/platform/app_config.h"
#include "engine/platform/device.h"
#include "engine/platform/link_opener.h"
#include "engine/services/analytics.h"
#include "engine/ui/selectable.h"
#include "menus/dailychallenge/daily_challenge_gameplay.h"
#include "menus/dailychallenge/daily_challenge_main_screen.h"
#include "menus/home/main_screen.h"
#include "menus/profile/player_profile.h"
#include "race/session/game_play_controller.h"
#include "shell/core/encrypted_prefs.h"
#include "shell/manager/game_manager.h"
#include "shell/services/sound_manager.h"
#include "shell/ui/pause_menu.h"
#include "shell/ui/settings.h"
#include "tests/support/world_fixture.h"

using namespace engine;
using namespace engine::services;

namespace {

// The override does not call the base, so a stop is counted and nothing of the real one runs.
struct RecordingController : GamePlayController {
  int stops = 0;
  void StopGameplay() override { ++stops; }
};
struct RecordingBoard : DailyChallengeGameplay {
  int unpauses = 0;
  void UnPauseGame() override { ++unpauses; }
};

// The real main scene past its start, with its sound manager live.
class ScreensTest : public testsupport::WorldTest {
 protected:
  // Returns void because the ASSERT macros need that. The username and both game templates are in
  // place before the scene loads, so games started from it are bare objects with a
  // RecordingController.
  void Boot() {
    EncryptedPrefs::SetString(PlayerProfile::kUsernameKey, "Ann");
    app::RegisterContent(*world);
    world->RegisterTemplate("Gameplay/GamePlay_SinglePlayer", [](World& w) {
      GameObject* go = w.CreateObject("GamePlay");
      go->AddComponent<RecordingController>();
      return go;
    });
    world->RegisterTemplate("Gameplay/GamePlay", [](World& w) {
      GameObject* go = w.CreateObject("GamePlay");
      go->AddComponent<RecordingController>();
      return go;
    });
    world->LoadScene("MainScene");
    RunFor(1.f);
    gm = world->FindObjectOfType<GameManager>();
    settings = world->FindObjectOfType<Settings>(true);
    pause = world->FindObjectOfType<PauseMenu>(true);
    sound = world->FindObjectOfType<SoundManager>(true);
    ASSERT_TRUE(gm && settings && pause && sound);
    SoundManager::instance = sound;
  }
  // Presses a button of a screen by its path under the screen.
  void Press(Component* screen, const std::string& path) {
    Transform* t = screen->transform()->Find(path);
    ASSERT_NE(t, nullptr) << path;
    // Click() must report success, so a button that refuses the press fails here with its path in
    // the message.
    ASSERT_TRUE(t->gameObject()->GetComponent<ui::Button>()->Click()) << path;
  }
  SwitchToggle* Switch(Component* screen, const std::string& name) {
    return screen->transform()->Find("Panel/" + name)->gameObject()->GetComponent<SwitchToggle>();
  }
  const std::vector<std::string>& Links() { return world->Extension<LinkOpener>().journal(); }
  std::vector<std::string> Interstitials() {
    std::vector<std::string> out;
    // The cast relies on LocalAnalytics being the registered service. The event's first parameter
    // must hold a string: at() throws on an empty list and std::get on another type.
    for (auto& e : static_cast<LocalAnalytics&>(Get<IAnalytics>()).EventsNamed("fs_opportunity"))
      out.push_back(std::get<std::string>(e.parameters.at(0).value));
    return out;
  }

  GameManager* gm = nullptr;
  Settings* settings = nullptr;
  PauseMenu* pause = nullptr;
  SoundManager* sound = nullptr;
};

TEST_F(ScreensTest, SwitchesDriveTheSoundManagerAndShowItsFlagsOnEveryScreen) {
  Boot();
  gm->ShowPauseMenu(GameMode::multiplayer);
  SwitchToggle* pauseMusic = Switch(pause, "Music");
  EXPECT_TRUE(pauseMusic->IsOn);
  Press(pause, "Panel/Music");
  EXPECT_FALSE(pauseMusic->IsOn);
  EXPECT_EQ(pauseMusic->image->sprite, "switch_off");
  EXPECT_FALSE(sound->IsMusicOn);
  Press(pause, "Panel/Close");
  RunFor(0.5f);
  EXPECT_FALSE(pause->gameObject()->activeSelf());

  // The settings screen shows what was switched on the pause screen; each showing adds no handler.
  for (int i = 0; i < 3; ++i) {
    gm->ShowSettings();
    EXPECT_FALSE(Switch(settings, "Music")->IsOn);
    EXPECT_TRUE(Switch(settings, "Sound")->IsOn);
    settings->gameObject()->SetActive(false);
  }
  // Still one handler after three showings; a second one would react again to the same click.
  EXPECT_EQ(Switch(settings, "Music")->OnToggleChanged.count(), 1u);
  gm->ShowSettings();
  Press(settings, "Panel/Sound");
  EXPECT_FALSE(sound->IsSoundOn);
  Press(settings, "Panel/Close");
  RunFor(0.5f);
  EXPECT_FALSE(settings->gameObject()->activeSelf());
  EXPECT_TRUE(gm->mainMenu->gameObject()->activeSelf());
  EXPECT_TRUE(gm->mainMenu->IsShowingContent);
}

TEST_F(ScreensTest, LinksGoToTheOpenerWithTheSupportValuesEncoded) {
  // A space, & and ? cannot stand bare inside a mailto value, so this name shows whether values
  // are escaped: it must come out as Word%20%26%20Race%3F. The configuration is set before Boot().
  world->Extension<AppConfig>().Set("product_name", "Word & Race?");
  world->Extension<AppConfig>().Set("privacy_page_url", "https://example.org/p");
  Boot();
  gm->ShowSettings();
  Press(settings, "Panel/Rate");
  Press(settings, "Panel/Privacy");
  Press(settings, "Panel/Support");
  auto& device = world->Extension<DeviceInfo>();
  const std::string id = device.deviceUniqueIdentifier();
  const std::string product = "Word%20%26%20Race%3F";
  // An ASSERT, as the lines below index the list, in the order of the clicks.
  ASSERT_EQ(Links().size(), 3u);
  EXPECT_EQ(Links()[0], Settings::kDefaultStorePage);
  EXPECT_EQ(Links()[1], "https://example.org/p");
  EXPECT_EQ(Links()[2], "mailto:" + std::string(Settings::kDefaultSupportAddress) + "?subject=" + product +
                            " - Player Support&body=********** DO NOT DELETE*************%0D%0ADevice id : " + id +
                            "%0D%0AGame Name : " + product + "%0D%0AApp Version : " + device.version() +
                            "%0D%0APlatform : LinuxPlayer%0D%0A********************************************"
                            "%0D%0A%0D%0A[Your message here]%0D%0A%0D%0A");
  // Only the fixed line breaks are escapes: the values brought no '&' or '?' of their own.
  EXPECT_EQ(Links()[2].find('&'), Links()[2].find("&body="));
  // find gives the first match, so equal positions mean that no bare ? comes before the one
  // opening the query.
  EXPECT_EQ(Links()[2].find('?'), Links()[2].find("?subject="));
}

TEST_F(ScreensTest, TutorialButtonHidesSettingsAndStartsTheTutorialRace) {
  Boot();
  gm->ShowSettings();
  Press(settings, "Panel/Tutorial");
  RunFor(0.5f);
  EXPECT_FALSE(settings->gameObject()->activeSelf());
  auto games = world->FindObjectsOfType<RecordingController>();
  // Exactly one game must have been created from the templates of Boot(); the tutorial runs as a
  // multiplayer race.
  ASSERT_EQ(games.size(), 1u);
  EXPECT_TRUE(games[0]->IsTutorial);
  EXPECT_EQ(games[0]->gameMode, GameMode::multiplayer);
}

// best is the single-player record stored before the pause, score the value handed to the pause
// menu, bestAfter the record expected once Home was pressed.
struct HomeCase {
  const char* name;
  GameMode mode;
  int score;
  int best;
  int bestAfter;
};
// GoogleTest finds this through the type's namespace and prints the case name instead of raw
// bytes.
void PrintTo(const HomeCase& c, std::ostream* os) { *os << c.name; }

class PauseHomeTest : public ScreensTest, public testing::WithParamInterface<HomeCase> {};

TEST_P(PauseHomeTest, LeavesThePlayRequestsAnInterstitialAndHides) {
  const HomeCase& c = GetParam();
  Boot();
  PlayerProfile::Instance()->SetSinglePlayerBest(c.best);
  // Refs rather than plain pointers, because Home destroys the object: the board must test false
  // afterwards, which a plain pointer would not do.
  Ref<RecordingBoard> board;
  Ref<RecordingController> game;
  if (c.mode == GameMode::DailyChallenge) {
    board = world->CreateObject("Board")->AddComponent<RecordingBoard>();
    gm->UpdateHomeScreen(false, false);
  } else {
    if (c.mode == GameMode::multiplayer)
      gm->LoadGame(gm->tutorialData, "", true);
    else
      gm->LoadSinglePlayer();
    RunFor(0.5f);
    game = world->FindObjectOfType<RecordingController>();
    ASSERT_TRUE(game);
  }
  gm->ShowPauseMenu(c.mode, c.score);
  Press(pause, "Panel/Home");
  // Read before time moves on, as the game object is gone by the checks further down. The daily
  // case creates no game, so the Ref is empty there.
  if (game) {
    EXPECT_EQ(game->stops, 1);
  }
  RunFor(0.5f);
  EXPECT_FALSE(pause->gameObject()->activeSelf());
  EXPECT_EQ(Interstitials(), std::vector<std::string>{"Pause_Home"});
  EXPECT_EQ(PlayerProfile::Instance()->singlePlayerBestScore, c.bestAfter);
  EXPECT_TRUE(world->FindObjectsOfType<RecordingController>(true).empty());
  if (c.mode == GameMode::DailyChallenge) {
    EXPECT_FALSE(board);  // closed, back to the calendar
    EXPECT_TRUE(gm->dailyChallengeScreen->gameObject()->activeSelf());
    EXPECT_FALSE(gm->mainMenu->gameObject()->activeSelf());
  } else {
    EXPECT_TRUE(gm->mainMenu->gameObject()->activeSelf());
  }
}

// Only a higher single-player score changes the record: 37 over 35 stores 37, 37 over 37 changes
// nothing, and the race leaves 5 alone.
INSTANTIATE_TEST_SUITE_P(Cases, PauseHomeTest,
                         testing::Values(HomeCase{"Race", GameMode::multiplayer, 0, 5, 5},
                                         HomeCase{"EndlessNewBest", GameMode::singleplayer, 37, 35, 37},
                                         HomeCase{"EndlessNoNewBest", GameMode::singleplayer, 37, 37, 37},
                                         HomeCase{"DailyChallenge", GameMode::DailyChallenge, 0, 0, 0}),
                         [](const testing::TestParamInfo<HomeCase>& p) { return std::string(p.param.name); });

TEST_F(ScreensTest, CloseResumesOnlyTheDailyChallengeBoard) {
  Boot();
  // The board exists during both pauses, so the mode given to ShowPauseMenu decides whether Close
  // calls UnPauseGame: not after multiplayer, once after DailyChallenge.
  auto* board = world->CreateObject("Board")->AddComponent<RecordingBoard>();
  gm->ShowPauseMenu(GameMode::multiplayer);
  Press(pause, "Panel/Close");
  RunFor(0.5f);
  EXPECT_EQ(board->unpauses, 0);
  gm->ShowPauseMenu(GameMode::DailyChallenge);
  Press(pause, "Panel/Close");
  RunFor(0.5f);
  EXPECT_EQ(board->unpauses, 1);
  EXPECT_FALSE(pause->gameObject()->activeSelf());
  // Close, unlike Home, must not record an interstitial request.
  EXPECT_TRUE(Interstitials().empty());
}

}  // namespace
