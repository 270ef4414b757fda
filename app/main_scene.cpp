#include <cstdio>
#include <functional>
#include <string>

#include "app/app.h"
#include "engine/core/engine.h"
#include "engine/media/audio_source.h"
#include "engine/platform/assets.h"
#include "engine/platform/device.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "menus/dailybonus/daily_bonus.h"
#include "menus/dailychallenge/calender_manager.h"
#include "menus/dailychallenge/daily_challenge_main_screen.h"
#include "menus/home/main_screen.h"
#include "menus/results/player_result_screen.h"
#include "menus/shop/shop.h"
#include "race/world/environment_manager.h"
#include "shell/core/currency_manager.h"
#include "shell/manager/builtin_texts.h"
#include "shell/manager/game_manager.h"
#include "shell/manager/loading_screen.h"
#include "shell/services/cloud_services_helper.h"
#include "shell/services/sound_manager.h"
#include "shell/services/toasts.h"
#include "shell/ui/pause_menu.h"
#include "shell/ui/screen_tweens.h"
#include "shell/ui/settings.h"
#include "shell/ui/switch_toggle.h"

namespace app {

using engine::GameObject;
using engine::Transform;
using engine::World;
namespace ui = engine::ui;

namespace {

// Prints what a headless run shows of the start: the remote-configuration fetch, the stored coin
// balance (read, stored back and printed once, so a run leaves it in the data folder for the
// next), and the first screen the player lands on.
class MainStartup : public engine::Component {
 public:
  engine::Ref<GameManager> manager;

  void Start() override {
    CloudServicesHelper::OnRemoteConfigFetchCompleted.Add(this, [](bool success) {
      std::printf("Remote configuration fetched: %s\n", success ? "true" : "false");
      std::fflush(stdout);
    });
    CurrencyManager* wallet = CurrencyManager::Instance();
    wallet->SetCoins(wallet->coins);
    Print("Coins: " + std::to_string(wallet->coins));
  }

  void Update() override {
    GameManager* gm = manager.get();
    if (!gm) return;
    if (!profileEditorPrinted_ && gm->currentProfileEditor()) {
      profileEditorPrinted_ = true;
      Print("Profile editor shown");
    }
    MainScreen* home = gm->mainMenu.get();
    if (home && home->gameObject()->activeInHierarchy() && home->IsShowingContent) {
      Print("Home screen shown");
      SetEnabled(false);  // once is enough
    }
  }

 private:
  static void Print(const std::string& line) {
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
  }
  bool profileEditorPrinted_ = false;
};

std::string BuiltinText(const char* path) { return engine::Assets::ReadText(path).value_or(""); }

ui::RectTransform* Rect(GameObject* go) { return static_cast<ui::RectTransform*>(go->transform()); }

// A UI object that fills its parent.
GameObject* FullRect(World& w, const std::string& name, Transform* parent) {
  GameObject* go = w.CreateObject<ui::RectTransform>(name, parent);
  ui::RectTransform* rt = Rect(go);
  rt->SetAnchors({0, 0}, {1, 1});
  rt->SetSizeDelta({0, 0});
  return go;
}

// A UI object of a fixed size at a point of its parent's centre.
GameObject* Box(World& w, const std::string& name, Transform* parent, engine::Vector2 pos, engine::Vector2 size) {
  GameObject* go = w.CreateObject<ui::RectTransform>(name, parent);
  Rect(go)->SetAnchoredPosition(pos);
  Rect(go)->SetSizeDelta(size);
  return go;
}

ui::Text* Label(World& w, const std::string& name, Transform* parent, const std::string& text,
                engine::Vector2 pos = {}, engine::Vector2 size = {600, 80}) {
  auto* label = Box(w, name, parent, pos, size)->AddComponent<ui::Text>();
  label->text = text;
  label->raycastTarget = false;
  return label;
}

// A button that calls `onClick` while `owner` lives.
ui::Button* MakeButton(World& w, const std::string& name, Transform* parent, engine::Vector2 pos,
                       const engine::Object* owner, std::function<void()> onClick) {
  GameObject* go = Box(w, name, parent, pos, {500, 120});
  auto* image = go->AddComponent<ui::Image>();
  auto* button = go->AddComponent<ui::Button>();
  button->targetGraphic = image;
  button->onClick.Add(owner, std::move(onClick));
  Label(w, "Text", go->transform(), name);
  return button;
}

SwitchToggle* MakeSwitch(World& w, const std::string& name, Transform* parent, engine::Vector2 pos) {
  GameObject* go = Box(w, name, parent, pos, {200, 100});
  auto* image = go->AddComponent<ui::Image>();
  auto* toggle = go->AddComponent<SwitchToggle>();
  toggle->image = image;
  toggle->onSprite = "switch_on";
  toggle->offSprite = "switch_off";
  go->AddComponent<ui::Button>()->onClick.Add(toggle, [toggle] { toggle->OnClicked(); });
  Label(w, "Label", go->transform(), name, {-300, 0}, {300, 80});
  return toggle;
}

// A screen's root (inactive until opened) with a backdrop and a panel that scales in and out.
GameObject* ScreenRoot(World& w, const std::string& name, Transform* parent, Transform*& panel) {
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

Settings* BuildSettings(World& w, Transform* canvas) {
  Transform* panel = nullptr;
  GameObject* root = ScreenRoot(w, "Settings", canvas, panel);
  auto* s = root->AddComponent<Settings>();
  Label(w, "Title", panel, "Settings", {0, 600});
  s->music = MakeSwitch(w, "Music", panel, {150, 400});
  s->soundFx = MakeSwitch(w, "Sound", panel, {150, 250});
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
  Label(w, "Title", panel, "Paused", {0, 600});
  p->music = MakeSwitch(w, "Music", panel, {150, 300});
  p->soundFx = MakeSwitch(w, "Sound", panel, {150, 150});
  MakeButton(w, "Home", panel, {0, -150}, p, [p] { p->OnHomeBtnClicked(); });
  MakeButton(w, "Close", panel, {0, -300}, p, [p] { p->OnCloseBtnClicked(); });
  return p;
}

// ---- the main scene

void BuildMainScene(World& w) {
  auto* startup = w.CreateObject("Main")->AddComponent<MainStartup>();

  GameObject* canvasGo = w.CreateObject<ui::RectTransform>("Canvas");
  canvasGo->AddComponent<ui::Canvas>();
  auto* scaler = canvasGo->AddComponent<ui::CanvasScaler>();
  scaler->uiScaleMode = ui::ScaleMode::ScaleWithScreenSize;
  scaler->referenceResolution = {1080, 1920};
  Transform* canvas = canvasGo->transform();

  GameObject* gameplayRoot = FullRect(w, "Gameplay", canvas);

  Transform* panel = nullptr;
  GameObject* home = ScreenRoot(w, "Home", canvas, panel);
  home->AddComponent<MainScreen>();
  Label(w, "Title", panel, "wordrace", {0, 600});

  GameObject* shopRoot = ScreenRoot(w, "Shop", canvas, panel);
  auto* shop = shopRoot->AddComponent<Shop>();
  shop->wallet = Box(w, "Wallet", panel, {0, 640}, {400, 100});

  BuildSettings(w, canvas);
  BuildPauseMenu(w, canvas);

  GameObject* result = ScreenRoot(w, "Result", canvas, panel);
  result->AddComponent<PlayerResultScreen>();

  GameObject* calendarRoot = ScreenRoot(w, "DailyChallenge", canvas, panel);
  auto* calendarScreen = calendarRoot->AddComponent<DailyChallengeMainScreen>();
  calendarScreen->calManager = w.CreateObject<ui::RectTransform>("Calendar", panel)->AddComponent<CalenderManager>();

  GameObject* bonusGo = FullRect(w, "DailyBonus", canvas);
  auto* bonus = bonusGo->AddComponent<DailyBonus>();
  Transform* bonusPanel = nullptr;
  bonus->dailyBonusGO = ScreenRoot(w, "Panel", bonusGo->transform(), bonusPanel);

  GameObject* background = FullRect(w, "DefaultBG", canvas);
  background->AddComponent<ui::Image>()->color = {0.1f, 0.1f, 0.2f, 1};

  GameObject* loading = FullRect(w, "Loading", canvas);
  loading->AddComponent<ui::Image>()->color = {0, 0, 0, 0.5f};
  loading->AddComponent<LoadingScreen>();
  Label(w, "Text", loading->transform(), "Loading...");
  loading->SetActive(false);

  auto* environment = w.CreateObject("EnvironmentManager")->AddComponent<EnvironmentManager>();

  BuildSoundManager(w);
  // The overlays sit on a canvas of their own, above the screens.
  GameObject* overlay = w.CreateObject<ui::RectTransform>("OverlayCanvas");
  overlay->AddComponent<ui::Canvas>()->sortingOrder = 20;
  BuildToasts(w, overlay->transform());

  auto* manager = w.CreateObject("GameManager")->AddComponent<GameManager>();
  manager->DefaultBG = background;
  manager->gameplayCanvas = gameplayRoot->transform();
  manager->dailyChallengeScreen = calendarScreen;
  manager->dailyBonus = bonus;
  manager->environmentManager = environment;
  manager->tutorialData = BuiltinText(BuiltinTexts::kTutorialLevel);
  manager->tutorialDummyResult = BuiltinText(BuiltinTexts::kTutorialResult);
  manager->ShopData = BuiltinText(BuiltinTexts::kShopData);
  manager->dailyChallengeData = BuiltinText(BuiltinTexts::kDailyChallengeData);
  manager->singlePlayerLevelDataText = BuiltinText(BuiltinTexts::kSinglePlayerLevels);
  startup->manager = manager;
}

}  // namespace

void RegisterMainScene(World& world) {
  world.RegisterScene("MainScene", kMainSceneIndex, [](World& w, engine::Scene&) { BuildMainScene(w); });
}

}  // namespace app
