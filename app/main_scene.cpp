/*
 * Builds the main scene in code, from the canvas and its screens to the race world, the overlays
 * and the game manager. The order of the calls matters: later children of the canvas are drawn
 * over earlier ones, and the manager comes last because it is handed objects built before it. The
 * screens made by ScreenRoot start inactive and take their contents on an inner panel. A small
 * startup component polls the manager each frame to report what the player first sees.
 */
#include <cstdio>
#include <string>

#include "app/app.h"
#include "app/ui_builders.h"
#include "engine/core/engine.h"
#include "engine/core/world.h"
#include "engine/platform/app_config.h"
#include "engine/platform/assets.h"
#include "engine/platform/device.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "menus/dailybonus/daily_bonus.h"
#include "menus/dailychallenge/daily_challenge_main_screen.h"
#include "menus/home/main_screen.h"
#include "menus/results/player_result_screen.h"
#include "race/world/camera_controller.h"
#include "race/world/environment_manager.h"
#include "sdk/tourney/platform/tessil_sdk_params.h"
#include "shell/core/currency_manager.h"
#include "shell/core/encrypted_prefs.h"
#include "shell/manager/builtin_texts.h"
#include "shell/manager/game_manager.h"
#include "shell/manager/loading_screen.h"
#include "shell/services/cloud_services_helper.h"
#include "shell/ui/pause_menu.h"
#include "shell/ui/screen_tweens.h"
#include "shell/ui/settings.h"
#include "shell/ui/switch_toggle.h"

namespace app {

using engine::GameObject;
using engine::Transform;
using engine::World;
using builders::Box;
using builders::FullRect;
using builders::Label;
using builders::MakeButton;
namespace ui = engine::ui;

namespace {

// Prints what a headless run shows of the start: the remote-configuration fetch, the stored coin
// balance (once; stored when there is none yet), and the first screen the player lands on.
class MainStartup : public engine::Component {
 public:
  // Set by the last line of BuildMainScene; Update does nothing while it is null.
  engine::Ref<GameManager> manager;

  void Start() override {
    CloudServicesHelper::OnRemoteConfigFetchCompleted.Add(this, [](bool success) {
      std::printf("Remote configuration fetched: %s\n", success ? "true" : "false");
      std::fflush(stdout);
    });
    const int coins = CurrencyManager::Instance()->coins;
    // A first run leaves its starting balance for the next one (written by the quit save); the
    // wallet itself stores nothing until the balance changes.
    if (!EncryptedPrefs::HasKey(CurrencyManager::kCoinsKey)) EncryptedPrefs::SetInt(CurrencyManager::kCoinsKey, coins);
    Print("Coins: " + std::to_string(coins));
  }

  // Polls, so each line is printed in the first frame that finds its condition true. If the editor
  // and the home screen turn up in the same frame, the editor's line comes first. An editor opened
  // after the home line is not reported, since the component has switched itself off by then.
  void Update() override {
    GameManager* gm = manager.get();
    if (!gm) return;
    if (!profileEditorPrinted_ && gm->currentProfileEditor()) {
      profileEditorPrinted_ = true;
      Print("Profile editor shown");
    }
    MainScreen* home = gm->mainMenu.get();
    // Being active is not enough: the home screen must also say that its content is showing.
    if (home && home->gameObject()->activeInHierarchy() && home->IsShowingContent) {
      Print("Home screen shown");
      SetEnabled(false);  // once is enough
    }
  }

 private:
  static void Print(const std::string& line) {
    std::printf("%s\n", line.c_str());
    // Flushed line by line, so a reader on a pipe sees each line when it happens and not when the
    // buffer fills.
    std::fflush(stdout);
  }
  bool profileEditorPrinted_ = false;
};

// A text that cannot be read becomes an empty string, so building the scene goes on without it.
std::string BuiltinText(const char* path) { return engine::Assets::ReadText(path).value_or(""); }

// The label lies to the left of the switch: it is 300 wide and centred at -300, so it ends at
// -150, which leaves 50 before the switch's own left edge at -100.
SwitchToggle* MakeSwitch(World& w, const std::string& name, Transform* parent, engine::Vector2 pos) {
  GameObject* go = Box(w, name, parent, pos, {200, 100});
  auto* image = go->AddComponent<ui::Image>();
  auto* toggle = go->AddComponent<SwitchToggle>();
  toggle->image = image;
  toggle->onSprite = "switch_on";
  toggle->offSprite = "switch_off";
  // The button sits on the same object as the toggle and its image, so the whole 200 by 100 box
  // takes the click.
  go->AddComponent<ui::Button>()->onClick.Add(toggle, [toggle] { toggle->OnClicked(); });
  Label(w, "Label", go->transform(), name, {-300, 0}, {300, 80});
  return toggle;
}

// A screen's root (inactive until opened) with a backdrop and a panel that scales in and out.
GameObject* ScreenRoot(World& w, const std::string& name, Transform* parent, Transform*& panel) {
  // Returns the root, which carries the screen's component and is what gets opened, and hands back
  // the panel through the reference. Contents belong on the panel: anything put on the root would
  // not scale with it.
  GameObject* root = FullRect(w, name, parent);
  root->AddComponent<ui::Image>()->color = {0, 0, 0, 0.6f};
  GameObject* p = Box(w, "Panel", root->transform(), {}, {900, 1400});
  p->AddComponent<ui::Image>();
  auto* scale = p->AddComponent<TweenScale>();
  scale->animationDuration = 0.25f;
  scale->offset = -0.3f;
  root->SetActive(false);
  panel = p->transform();
  return root;
}

// The title of the settings or pause screen and its music and sound switches, the sound one
// 150 below the music one.
template <class Screen>
void AddTitleAndSoundSwitches(World& w, Transform* panel, Screen* screen, const std::string& title, float musicY) {
  // Works for any Screen with `music` and `soundFx` members that accept a SwitchToggle pointer. A
  // musicY of 400 puts the sound switch at 250, and 300 puts it at 150.
  Label(w, "Title", panel, title, {0, 600});
  screen->music = MakeSwitch(w, "Music", panel, {150, musicY});
  screen->soundFx = MakeSwitch(w, "Sound", panel, {150, musicY - 150});
}

// The panel is 1400 high, so it reaches from 700 to -700. The four upper buttons go down in steps
// of 140 from 80 to -340, under the sound switch at 250, and the version at -660 just fits above
// the lower edge.
Settings* BuildSettings(World& w, Transform* canvas) {
  Transform* panel = nullptr;
  GameObject* root = ScreenRoot(w, "Settings", canvas, panel);
  auto* s = root->AddComponent<Settings>();
  AddTitleAndSoundSwitches(w, panel, s, "Settings", 400);
  MakeButton(w, "Rate", panel, {0, 80}, s, [s] { s->OnRateBtnClicked(); });
  MakeButton(w, "Support", panel, {0, -60}, s, [s] { s->OnSupportBtnClicked(); });
  MakeButton(w, "Privacy", panel, {0, -200}, s, [s] { s->OnPrivacyBtnClicked(); });
  MakeButton(w, "Tutorial", panel, {0, -340}, s, [s] { s->OnTutorialBtnClicked(); });
  MakeButton(w, "Close", panel, {0, -560}, s, [s] { s->OnCloseBtnClicked(); });
  std::string version = "Version ";
  version += w.Extension<engine::DeviceInfo>().version();
  s->VersionText = Label(w, "Version", panel, version, {0, -660});
  return s;
}

PauseMenu* BuildPauseMenu(World& w, Transform* canvas) {
  Transform* panel = nullptr;
  GameObject* root = ScreenRoot(w, "Pause", canvas, panel);
  auto* p = root->AddComponent<PauseMenu>();
  AddTitleAndSoundSwitches(w, panel, p, "Paused", 300);
  MakeButton(w, "Home", panel, {0, -150}, p, [p] { p->OnHomeBtnClicked(); });
  MakeButton(w, "Close", panel, {0, -300}, p, [p] { p->OnCloseBtnClicked(); });
  return p;
}

// ---- the main scene

void BuildMainScene(World& w) {
  // Created first but given its manager only at the very end, once there is one.
  auto* startup = w.CreateObject("Main")->AddComponent<MainStartup>();

  GameObject* canvasGo = w.CreateObject<ui::RectTransform>("Canvas");
  canvasGo->AddComponent<ui::Canvas>();
  auto* scaler = canvasGo->AddComponent<ui::CanvasScaler>();
  scaler->uiScaleMode = ui::ScaleMode::ScaleWithScreenSize;
  scaler->referenceResolution = {1080, 1920};
  // Showing the whole portrait means that the smaller ratio sets the scale. On a 1536 by 2048
  // screen the ratios are 1.42 and 1.07, so 1.07 is used and the canvas becomes 1440 by 1920
  // units, with spare width at the sides.
  scaler->screenMatchMode = ui::ScreenMatchMode::Expand;  // the whole laid-out portrait shows on any screen
  Transform* canvas = canvasGo->transform();

  // The first child of the canvas, so every screen built below is drawn over the gameplay.
  GameObject* gameplayRoot = FullRect(w, "Gameplay", canvas);

  // The home screen's panel is its first child.
  Transform* homePanel = BuildHomeScreen(w, canvas)->transform()->GetChild(0);

  BuildShop(w, canvas);
  Transform* panel = nullptr;

  BuildSettings(w, canvas);
  BuildPauseMenu(w, canvas);

  GameObject* result = ScreenRoot(w, "Result", canvas, panel);
  BuildResultScreen(w, result, panel);

  DailyChallengeMainScreen* calendarScreen = BuildDailyChallengeScreen(w, canvas, gameplayRoot->transform());
  BuildLeaderboardScreen(w, canvas);

  // The outer object is left active and only the nested screen starts inactive, so a component on
  // the outer one can run while the bonus is closed.
  GameObject* bonusGo = FullRect(w, "DailyBonus", canvas);
  Transform* bonusPanel = nullptr;
  GameObject* bonusScreen = ScreenRoot(w, "Panel", bonusGo->transform(), bonusPanel);
  DailyBonus* bonus = BuildDailyBonus(w, bonusGo, bonusScreen, bonusPanel, homePanel);

  // Opaque and later than the screens, so it hides them for as long as it is active. The manager
  // gets it as DefaultBG.
  GameObject* background = FullRect(w, "DefaultBG", canvas);
  background->AddComponent<ui::Image>()->color = {0.1f, 0.1f, 0.2f, 1};

  // Comes after the background, so the half-transparent loading cover is drawn over that too.
  GameObject* loading = FullRect(w, "Loading", canvas);
  loading->AddComponent<ui::Image>()->color = {0, 0, 0, 0.5f};
  loading->AddComponent<LoadingScreen>();
  Label(w, "Text", loading->transform(), "Loading...");
  loading->SetActive(false);

  EnvironmentManager* environment = BuildRaceWorld(w).environment;
  BuildPowerUpsManager(w);
  BuildPurchaseRewardsManager(w);

  // The SDK's parameters as an editor would set them: from the build settings. When created it
  // sets the log level and sets up the SDK controller.
  w.CreateObject("TessilSDKParams")
      ->AddComponent<Tessil::Common::Utility::TessilSDKParams>()
      ->ReadBuildSettings(w.Extension<engine::AppConfig>());

  BuildSoundManager(w);
  BuildParticleEffects(w);
  // The overlays sit on a canvas of their own, above the screens.
  GameObject* overlay = w.CreateObject<ui::RectTransform>("OverlayCanvas");
  overlay->AddComponent<ui::Canvas>()->sortingOrder = 20;
  BuildToasts(w, overlay->transform());
  BuildCoinAnimation(w, overlay->transform());

  // The fields are filled in after AddComponent returns, so code that runs while the component is
  // being added cannot count on them. A new field that points at a screen needs that screen built
  // above this line.
  auto* manager = w.CreateObject("GameManager")->AddComponent<GameManager>();
  manager->DefaultBG = background;
  manager->gameplayCanvas = gameplayRoot->transform();
  manager->dailyChallengeScreen = calendarScreen;
  manager->dailyBonus = bonus;
  manager->environmentManager = environment;
  // These five texts are read here, while the scene is being built; one that is missing arrives as
  // an empty string.
  manager->tutorialData = BuiltinText(BuiltinTexts::kTutorialLevel);
  manager->tutorialDummyResult = BuiltinText(BuiltinTexts::kTutorialResult);
  manager->ShopData = BuiltinText(BuiltinTexts::kShopData);
  manager->dailyChallengeData = BuiltinText(BuiltinTexts::kDailyChallengeData);
  manager->singlePlayerLevelDataText = BuiltinText(BuiltinTexts::kSinglePlayerLevels);
  startup->manager = manager;
}

}  // namespace

void RegisterMainScene(World& world) {
  // The scene argument is dropped because BuildMainScene creates everything through the world.
  world.RegisterScene("MainScene", kMainSceneIndex, [](World& w, engine::Scene&) { BuildMainScene(w); });
}

}  // namespace app
