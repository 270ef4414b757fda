// The menus' screens and templates: the home screen and the coin effect of the main scene, the
// matchmaking screen, the profile editor and their small parts.
#include <string>

#include "app/app.h"
#include "app/ui_builders.h"
#include "engine/core/engine.h"
#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "menus/coins/coin_animation.h"
#include "menus/coins/coins_text.h"
#include "menus/home/main_screen.h"
#include "menus/matchmaking/match_making_player_item.h"
#include "menus/matchmaking/match_making_screen.h"
#include "menus/matchmaking/opponent_search_animation.h"
#include "menus/profile/avatar_prefab.h"
#include "menus/profile/player_profile.h"
#include "menus/profile/update_profile.h"
#include "shell/ui/screen_tweens.h"
#include "shell/ui/ui_effects.h"

namespace app {

using builders::Box;
using builders::FullRect;
using builders::ImageButton;
using builders::Label;
using builders::MakeButton;
using engine::GameObject;
using engine::Transform;
using engine::Vector2;
using engine::World;
namespace ui = engine::ui;

namespace {

// The slot covers in BuildSlot are painted in this colour to pass for the matchmaking background
// behind them. Give that background another colour and the covers show up as blocks.
constexpr engine::Color kScreenColour{0.07f, 0.1f, 0.16f, 1};
// These names serve twice: RegisterMenuTemplates registers a builder under each, and the component
// that spawns the object is handed the same constant. Keeping one constant for both ends stops
// them drifting apart.
constexpr const char* kCoinTemplate = "Coins/Coin";
constexpr const char* kAvatarCellTemplate = "Profile/AvatarCell";
constexpr const char* kPictureFrameTemplate = "MatchMaking/PictureFrame";

// The cast is unchecked, so `go` must have been made with a RectTransform, as the buttons and dots
// passed here are.
ui::RectTransform* Rect(GameObject* go) { return static_cast<ui::RectTransform*>(go->transform()); }

// A non-empty sprite is set with the avatars' pixel size, whatever `size` it is drawn at, so this
// suits avatar art. For other art, or a picture chosen later, leave the name empty and set the
// sprite on the returned image.
ui::Image* Picture(World& w, const std::string& name, Transform* parent, Vector2 pos, float size,
                   const std::string& sprite = "") {
  auto* image = Box(w, name, parent, pos, {size, size})->AddComponent<ui::Image>();
  if (!sprite.empty()) image->SetSprite(sprite, {Avatars::kPixels, Avatars::kPixels});
  return image;
}

// A screen at the scene's root draws on a canvas of its own, above the main one.
GameObject* RootScreen(World& w, const std::string& name, int sortingOrder) {
  // The canvas with the higher order draws on top: the profile editor asks for 10 and the
  // matchmaking screen for 5, so the editor covers matchmaking if both are up.
  GameObject* go = w.CreateObject<ui::RectTransform>(name);
  go->AddComponent<ui::Canvas>()->sortingOrder = sortingOrder;
  auto* scaler = go->AddComponent<ui::CanvasScaler>();
  scaler->uiScaleMode = ui::ScaleMode::ScaleWithScreenSize;
  scaler->referenceResolution = {1080, 1920};
  scaler->screenMatchMode = ui::ScreenMatchMode::Expand;  // the whole laid-out portrait shows on any screen
  return go;
}

// Both callers put this on an inner panel and not on the screen's root, so the full-screen
// background stays still while the panel scales.
TweenScale* ScaleIn(GameObject* go, float seconds) {
  auto* scale = go->AddComponent<TweenScale>();
  scale->animationDuration = seconds;
  scale->offset = -0.3f;
  return scale;
}

// ---- the home screen

// One mode button: the button itself sits in the column's layout; its content slides in.
GameObject* ModeButton(World& w, const std::string& name, Transform* column, MainScreen* home, float slideFrom,
                       void (MainScreen::*onClick)(), ui::Text*& title) {
  // The order of the children is part of the contract: ButtonEffects is child 0 and Content is
  // child 1, and BuildHomeScreen fetches Content with GetChild(1) to add captions. The slide sits
  // on Content because the column's layout group sets the position of the button itself and would
  // fight a tween there.
  GameObject* button = Box(w, name, column, {}, {820, 230});
  auto* click = button->AddComponent<ui::Button>();
  // Both the screen and the member pointer are captured by value, since the click comes long after
  // this function's parameters are gone.
  click->onClick.Add(home, [home, onClick] { (home->*onClick)(); });
  GameObject* effects = Box(w, "ButtonEffects", button->transform(), {}, {860, 270});
  auto* glow = effects->AddComponent<ui::Image>();
  glow->SetSprite("glow_round", {860, 270});
  // The glow is 860 by 270 around an 820 by 230 button. If it caught taps, the button would react
  // 20 units beyond each of its edges.
  glow->raycastTarget = false;
  effects->AddComponent<TweenIdleScaleAnimation>()->endScale = {1.04f, 1.04f, 1};
  GameObject* content = FullRect(w, "Content", button->transform());
  auto* face = content->AddComponent<ui::Image>();
  face->SetSprite("mode_button", {820, 230});
  // The visible face is on the sliding child and not on the button's own object, so the button has
  // to be told which graphic shows its pressed and disabled states.
  click->targetGraphic = face;
  auto* slide = content->AddComponent<TweenPosition>();
  slide->animationDuration = 0.35f;
  slide->offsetDirection = {1, 0};
  slide->offset = slideFrom;
  slide->easeType = engine::tween::Ease::OutBack;
  // `name` doubles as the first caption. The label goes back through the reference so that the
  // screen can replace the text later.
  title = Label(w, "Title", content->transform(), name, {0, 30}, {760, 90}, 60);
  return button;
}

}  // namespace

// Builds the whole home screen hidden and returns its MainScreen with the fields and clicks wired;
// the caller has to activate the object to show it. Clicks go straight to MainScreen methods,
// while the texts and pictures it must update are handed over as fields.
MainScreen* BuildHomeScreen(World& w, Transform* canvas) {
  GameObject* root = FullRect(w, "Home", canvas);
  root->AddComponent<ui::Image>()->color = kScreenColour;
  // Switched off before MainScreen and the rest are added, so the tree is assembled and wired
  // while inactive.
  root->SetActive(false);
  auto* home = root->AddComponent<MainScreen>();
  GameObject* panel = FullRect(w, "Panel", root->transform());
  ScaleIn(panel, 0.25f);
  Transform* t = panel->transform();

  // The player (the profile button), the coins, the shop and the settings.
  ui::Button* profile = ImageButton(w, "Profile", t, {-330, 820}, {360, 140}, "profile_panel");
  profile->onClick.Add(home, [home] { home->OnProfileClicked(); });
  // No sprite is given here, so the picture has none until one is set through playerImage. It
  // ignores taps, which leaves them to the profile button beneath.
  home->playerImage = Picture(w, "Avatar", profile->transform(), {-110, 0}, 120);
  home->playerImage->raycastTarget = false;
  home->nameText = Label(w, "Name", profile->transform(), "", {60, 0}, {220, 80}, 34);
  GameObject* wallet = Box(w, "Coins", t, {200, 820}, {240, 100});
  // The sprite name is left empty on purpose: Picture would set it with the avatars' pixel size,
  // while the coin is 70 by 70.
  auto* coinIcon = Picture(w, "Icon", wallet->transform(), {-90, 0}, 70, "");
  coinIcon->SetSprite("coin", {70, 70});
  coinIcon->raycastTarget = false;
  auto* counter = wallet->AddComponent<CoinsText>();
  counter->coinsText = Label(w, "Amount", wallet->transform(), "0", {30, 0}, {160, 80}, 44);
  ImageButton(w, "Shop", t, {400, 820}, {110, 110}, "shop_button")->onClick.Add(home, [home] { home->OnShopBtnClicked(); });
  ImageButton(w, "Settings", t, {400, 680}, {110, 110}, "settings_button")
      ->onClick.Add(home, [home] { home->OnSettingsBtnClicked(); });

  Label(w, "Title", t, "wordrace", {0, 560}, {800, 140}, 110);
  Label(w, "BestLabel", t, "Torvelin best", {-80, 430}, {400, 70}, 36);
  home->singlePlayerBestScoreText = Label(w, "Best", t, "0", {150, 430}, {160, 70}, 44);

  // The three mode buttons in a column; their order and labels come from the configuration.
  GameObject* column = Box(w, "ModeButtons", t, {0, -260}, {820, 900});
  // Three buttons of 230 with two gaps of 60 take 810 of the column's 900 units. A fourth would
  // need 1100 and run out of the box. With force-expand off, the buttons keep their own size
  // instead of sharing out the spare 90.
  auto* layout = column->AddComponent<ui::VerticalLayoutGroup>();
  layout->spacing = 60;
  layout->childAlignment = ui::TextAnchor::UpperCenter;
  layout->childForceExpandHeight = false;
  layout->childForceExpandWidth = false;
  // ModeButton fills these through its reference parameter, so they are usable only after the
  // matching call below.
  ui::Text* raceTitle = nullptr;
  ui::Text* endlessTitle = nullptr;
  ui::Text* dailyTitle = nullptr;
  // They slide in from past the edges of the widest screen.
  GameObject* race = ModeButton(w, "Race", column->transform(), home, -1800, &MainScreen::OnDuelBtnClicked, raceTitle);
  // Child 1 is Content, so the caption slides in together with the button's face. Child 0 would
  // leave it standing on the glow.
  home->RaceBtnText = Label(w, "Caption", race->transform()->GetChild(1), "", {0, -55}, {760, 60}, 36);
  GameObject* endless =
      ModeButton(w, "Torvelin", column->transform(), home, 1800, &MainScreen::OnSinglePlayerBtnClicked, endlessTitle);
  GameObject* daily = ModeButton(w, "Daily Challenge", column->transform(), home, -1800,
                                 &MainScreen::OnDailyChallengeButtonClicked, dailyTitle);
  Transform* dailyContent = daily->transform()->GetChild(1);
  home->challengeMonthText = Label(w, "Month", dailyContent, "", {300, 40}, {140, 60}, 36);
  home->challengeDateText = Label(w, "Day", dailyContent, "", {300, -30}, {140, 70}, 56);
  // The two lists run in parallel: entry 0 is the race button and its title, 1 the endless one, 2
  // the daily one. Change the order in one and the other must follow, or titles land on the wrong
  // buttons.
  home->homeButtons = {race, endless, daily};
  home->homeButtonTexts = {raceTitle, endlessTitle, dailyTitle};

  // The leaderboard, across from the daily bonus, with a badge while a board reward waits.
  ui::Button* leaderboard = ImageButton(w, "Leaderboard", t, {400, 430}, {150, 150}, "leaderboard_button");
  leaderboard->onClick.Add(home, [home] { home->OnLeaderboardBtnClicked(); });
  // Centred at 55 with a width of 56, the badge spans 27 to 83 while the button ends at 75, so it
  // overhangs the corner by 8 units.
  GameObject* badge = Box(w, "RewardReady", leaderboard->transform(), {55, 55}, {56, 56});
  auto* badgeImage = badge->AddComponent<ui::Image>();
  badgeImage->SetSprite("badge_round", {56, 56});
  badgeImage->raycastTarget = false;
  Label(w, "Mark", badge->transform(), "!", {}, {56, 56}, 40);
  badge->SetActive(false);
  home->leaderboardBadge = badge;

  home->rankText = Label(w, "Rank", t, "", {-400, 680}, {160, 60}, 32);
  return home;
}

// The effect receives a template name and not a coin object, so RegisterMenuTemplates must have
// run before it spawns its first coin.
CoinAnimation* BuildCoinAnimation(World& w, Transform* overlay) {
  GameObject* go = FullRect(w, "CoinAnimation", overlay);
  auto* effect = go->AddComponent<CoinAnimation>();
  effect->coinTemplate = kCoinTemplate;
  effect->coinJingle = kCoinClip;
  effect->maxCoins = 12;
  return effect;
}

// ---- templates

namespace {

// Built without a parent, as templates are; whoever spawns a coin places it. It ignores taps so
// that coins in flight don't block the buttons under them.
GameObject* BuildCoin(World& w) {
  GameObject* go = Box(w, "Coin", nullptr, {}, {72, 72});
  auto* image = go->AddComponent<ui::Image>();
  image->SetSprite("coin", {72, 72});
  image->raycastTarget = false;
  return go;
}

// The cell's look comes from the shared builder, and this adds the menu's own behaviour: the
// picture and ring are handed to the component, and a tap calls Selected on that same cell.
GameObject* BuildAvatarCell(World& w) {
  const builders::AvatarCellParts parts = builders::AvatarCell(w, {1, 0.85f, 0.2f, 0.9f});
  auto* cell = parts.root->AddComponent<AvatarPrefab_Game>();
  cell->avatarImage = parts.picture;
  cell->HighlightedImage = parts.ring;
  parts.button->onClick.Add(cell, [cell] { cell->Selected(); });
  return parts.root;
}

// Siblings draw in the order they are made, so the layers from back to front are the dimmer, the
// opaque background, the editor's content and the updating panel. A new layer has to be created at
// its proper place in that order.
GameObject* BuildProfileEditor(World& w) {
  GameObject* root = RootScreen(w, "UpdateProfile", 10);
  auto* editor = root->AddComponent<UpdateProfile>();
  editor->avatarPrefab = kAvatarCellTemplate;
  Transform* t = root->transform();

  // Over the home screen the editor is a pop-up: the dimmer takes the taps around its panel. On a
  // first run the background covers both.
  FullRect(w, "Dimmer", t)->AddComponent<ui::Image>()->color = {0, 0, 0, 0.6f};
  GameObject* background = FullRect(w, "BackGround", t);
  background->AddComponent<ui::Image>()->color = kScreenColour;
  editor->BackGround = background;

  GameObject* main = FullRect(w, "MainContent", t);
  editor->mainContent = main;
  // On the 1080 by 1920 reference size this leaves 40 units at each side and 100 above and below,
  // where the dimmer shows.
  GameObject* panel = Box(w, "Panel", main->transform(), {}, {1000, 1720});
  panel->AddComponent<ui::Image>()->SetSprite("dialog_panel", {1000, 1720});
  ScaleIn(panel, 0.25f);
  GameObject* inner = FullRect(w, "InnerContent", panel->transform());
  editor->innerContent = inner;
  Transform* in = inner->transform();
  Label(w, "Title", in, "Your profile", {0, 770}, {800, 100}, 64);
  editor->selectedAvatar = Picture(w, "SelectedAvatar", in, {0, 590}, 200);
  editor->selectedAvatar->raycastTarget = false;

  GameObject* nameBox = Box(w, "NameInput", in, {0, 420}, {720, 110});
  nameBox->AddComponent<ui::Image>()->SetSprite("name_blank", {720, 110});
  auto* field = nameBox->AddComponent<ui::InputField>();
  // The limit comes from the profile's own constant, so the field and the profile agree on the
  // longest name.
  field->characterLimit = PlayerProfile::kMaxNameLetters;
  field->textComponent = Label(w, "Text", nameBox->transform(), "", {}, {680, 90}, 48);
  editor->nameInput = field;

  ImageButton(w, "People", in, {-170, 300}, {300, 90}, "tab_button")->onClick.Add(editor, [editor] {
    editor->ChangeTab(static_cast<int>(AvatarType::human));
  });
  // The tab button was just added, so it is the last child of `in`. Nothing else may be created
  // under `in` between the button and this line, or the label would land on the wrong object.
  Label(w, "Text", in->GetChild(in->childCount() - 1), "People", {}, {280, 80}, 40);
  ImageButton(w, "Robots", in, {170, 300}, {300, 90}, "tab_button")->onClick.Add(editor, [editor] {
    editor->ChangeTab(static_cast<int>(AvatarType::robot));
  });
  Label(w, "Text", in->GetChild(in->childCount() - 1), "Robots", {}, {280, 80}, 40);

  // Every avatar of a group fits on the panel: 8 columns of up to 7 rows.
  GameObject* grid = Box(w, "Avatars", in, {0, -170}, {900, 800});
  auto* layout = grid->AddComponent<ui::GridLayoutGroup>();
  layout->cellSize = {100, 100};
  layout->spacing = {12, 12};
  layout->constraint = ui::GridLayoutGroup::Constraint::FixedColumnCount;
  layout->constraintCount = 8;
  layout->childAlignment = ui::TextAnchor::UpperCenter;
  editor->scrollContent = grid->transform();

  editor->updateButton = MakeButton(w, "Save", in, {-200, -720}, editor, [editor] { editor->OnUpdateClick(); });
  // MakeButton takes no size, so it is set afterwards. At 340 wide and centred on -200 and 200,
  // Save and Close keep 60 units between them.
  Rect(editor->updateButton->gameObject())->SetSizeDelta({340, 120});
  editor->closeButton = MakeButton(w, "Close", in, {200, -720}, editor, [editor] { editor->OnCloseBtnClicked(); });
  Rect(editor->closeButton->gameObject())->SetSizeDelta({340, 120});

  // This hangs under InnerContent, so it can be seen only while InnerContent is active too.
  GameObject* connecting = FullRect(w, "Connecting", in);
  Label(w, "Text", connecting->transform(), "Connecting...", {}, {600, 80}, 44);
  connecting->SetActive(false);
  editor->korulInitializingLoading = connecting;

  // Over the editor while the upload runs; it takes the taps meant for the editor.
  GameObject* updating = FullRect(w, "Updating", t);
  updating->AddComponent<ui::Image>()->color = {0, 0, 0, 0.6f};
  Label(w, "Text", updating->transform(), "Updating...", {}, {600, 80}, 48);
  editor->updatingPanel = updating;
  return root;
}

// The frame carries no component with a reference to its picture, so the spawner has to reach it
// through the hierarchy, from the frame to Mat to Picture. Renaming or reordering these children
// affects that lookup. The picture is 116 on a mat of 124, which leaves a rim of 4.
GameObject* BuildPictureFrame(World& w) {
  GameObject* frame = Box(w, "PictureFrame", nullptr, {}, {150, 180});
  auto* border = frame->AddComponent<ui::Image>();
  border->SetSprite("frame_panel", {150, 180});
  border->raycastTarget = false;
  GameObject* mat = Box(w, "Mat", frame->transform(), {0, 5}, {124, 124});
  mat->AddComponent<ui::Image>()->raycastTarget = false;
  Picture(w, "Picture", mat->transform(), {}, 116)->raycastTarget = false;
  return frame;
}

// One slot: the revealed picture, the rolling strip of faces behind a window (covers in the
// screen's colour above and below it hide the faces outside it), the wave and the name.
MatchMakingPlayerItem* BuildSlot(World& w, Transform* parent, Vector2 pos, int index) {
  // The size of a face, of the window and of the step between faces on the strip. They have to be
  // equal for exactly one face to fill the window.
  constexpr float kFace = 220;
  GameObject* go = Box(w, "Player" + std::to_string(index), parent, pos, {440, 480});
  auto* item = go->AddComponent<MatchMakingPlayerItem>();
  Transform* t = go->transform();
  auto* back = Box(w, "Frame", t, {0, 40}, {kFace + 24, kFace + 24})->AddComponent<ui::Image>();
  back->SetSprite("slot_panel", {kFace + 24, kFace + 24});
  back->raycastTarget = false;

  GameObject* search = Box(w, "Search", t, {0, 40}, {kFace, kFace});
  GameObject* strip = Box(w, "Strip", search->transform(), {}, {kFace, kFace});
  auto* roll = strip->AddComponent<OpponentSearchAnimation>();
  // Picture numbers start at 1, so the last one, kHumanCount, is included.
  for (int k = 1; k <= Avatars::kHumanCount; ++k) roll->randomProfilePictures.push_back(Avatars::SpriteName(AvatarType::human, k));
  // Face0 fills the window and Face1 waits 220 units lower, behind the bottom cover, until the
  // strip moves up.
  for (int k = 0; k < 2; ++k) {
    GameObject* face = Box(w, "Face" + std::to_string(k), strip->transform(), {0, -kFace * static_cast<float>(k)}, {kFace, kFace});
    face->AddComponent<ui::Image>()->raycastTarget = false;
  }
  // The window spans -110 to 110. The covers are centred on 220 and -220, so they hide 110 to 330
  // above and -330 to -110 below, with 30 units to spare at each side. They are made after the
  // strip, or the faces would draw over them.
  for (float y : {kFace, -kFace}) {
    auto* cover = Box(w, y > 0 ? "CoverTop" : "CoverBottom", search->transform(), {0, y}, {kFace + 60, kFace})
                      ->AddComponent<ui::Image>();
    cover->color = kScreenColour;
    cover->raycastTarget = false;
  }
  // At -160 the dots lie on the bottom cover, so they must be created after it to be seen.
  GameObject* dots = Box(w, "Dots", search->transform(), {0, -kFace / 2 - 50}, {200, 40});
  auto* dotAnimation = dots->AddComponent<DotTextAnimation>();
  for (int k = 0; k < 3; ++k) {
    GameObject* dot = Box(w, "Dot" + std::to_string(k), dots->transform(), {-40.f + 40.f * static_cast<float>(k), 0}, {22, 22});
    auto* image = dot->AddComponent<ui::Image>();
    image->SetSprite("dot", {22, 22});
    image->raycastTarget = false;
    dotAnimation->dotText.emplace_back(Rect(dot));
  }
  item->search = search;
  item->dotsAnimation = dotAnimation;
  // The frame's edge again over the covers, which reach over it.
  auto* edge = Box(w, "Edge", t, {0, 40}, {kFace + 24, kFace + 24})->AddComponent<ui::Image>();
  edge->SetSprite("slot_frame", {kFace + 24, kFace + 24});
  edge->raycastTarget = false;

  // Same centre and size as the search window, so the revealed picture covers the rolling faces
  // exactly.
  item->avatarImage = Picture(w, "Avatar", t, {0, 40}, kFace);
  item->avatarImage->raycastTarget = false;
  // Stays off until the reveal needs it. Growth and fade both take 0.6 seconds, so they end
  // together, and at 1.5 times its size the 260 wave is 390 wide, still inside the 440 slot.
  GameObject* wave = Box(w, "Wave", t, {0, 40}, {kFace + 40, kFace + 40});
  auto* waveImage = wave->AddComponent<ui::Image>();
  waveImage->SetSprite("wave_round", {kFace + 40, kFace + 40});
  waveImage->raycastTarget = false;
  auto* waveEffect = wave->AddComponent<TweenWaveEffect>();
  waveEffect->canvas = wave->AddComponent<ui::CanvasGroup>();
  waveEffect->scaleDuration = 0.6f;
  waveEffect->fadeDuration = 0.6f;
  waveEffect->endScale = 1.5f;
  wave->SetActive(false);
  item->waveEffect = wave;
  item->nameText = Label(w, "Name", t, "", {0, -190}, {420, 70}, 38);
  return item;
}

GameObject* BuildMatchMakingScreen(World& w) {
  GameObject* root = RootScreen(w, "MatchMakingScreen", 5);
  auto* screen = root->AddComponent<MatchMakingScreen>();
  screen->pictureFrame = kPictureFrameTemplate;
  Transform* t = root->transform();
  FullRect(w, "Background", t)->AddComponent<ui::Image>()->color = kScreenColour;

  // The gallery wall: a framed picture of each player lands on one of these places.
  GameObject* wall = Box(w, "Wall", t, {0, 700}, {1000, 260});
  // The places run from -425 to 425 in steps of 170 and alternate between 30 and -30 in height.
  // Frames are 150 wide, so neighbours keep 20 units apart and the row fills the wall's 1000
  // exactly. The 10 by 10 boxes only mark positions.
  for (int k = 0; k < 6; ++k)
    screen->pictureSpawnPoints.emplace_back(
        Box(w, "Place" + std::to_string(k), wall->transform(), {-425.f + 170.f * static_cast<float>(k), k % 2 ? -30.f : 30.f}, {10, 10})
            ->transform());

  // The lower row is drawn first: its covers reach up under the upper row's names.
  const Vector2 places[] = {{-240, 180}, {240, 180}, {-240, -380}, {240, -380}};
  MatchMakingPlayerItem* slots[4] = {};
  // Creation order sets what draws on top, but the slots are stored by number, so playerItems
  // still runs from Player0 to Player3. Each index must appear here once, or a null would go into
  // the list.
  for (int k : {2, 3, 0, 1}) slots[k] = BuildSlot(w, t, places[k], k);
  for (MatchMakingPlayerItem* slot : slots) screen->playerItems.emplace_back(slot);

  // The starting text comes from the screen's own formatter, so it is worded like the counts that
  // follow.
  screen->opponentCountText = Label(w, "Count", t, MatchMakingScreen::CountText(0), {0, 500}, {900, 140}, 48);
  screen->cancelButton = MakeButton(w, "Cancel", t, {0, -800}, screen, [screen] { screen->OnCancelBtnClicked(); });
  return root;
}

}  // namespace

// Has to run before anything is spawned by these names. The first two are spelled out here, so
// code that opens those screens must use exactly the same strings.
void RegisterMenuTemplates(World& world) {
  world.RegisterTemplate("MatchMakingScreen", BuildMatchMakingScreen);
  world.RegisterTemplate("Profile/UpdateProfile", BuildProfileEditor);
  world.RegisterTemplate(kAvatarCellTemplate, BuildAvatarCell);
  world.RegisterTemplate(kPictureFrameTemplate, BuildPictureFrame);
  world.RegisterTemplate(kCoinTemplate, BuildCoin);
}

}  // namespace app
