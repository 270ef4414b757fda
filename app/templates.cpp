/*
 * Builds the object trees of the game screens and registers each builder under a template name.
 * The race and endless builders both start with BuildGamePlayBase, add the parts of their mode,
 * and call BuildOverlays near the end. GamePlay is the hub: each step stores its parts in
 * GamePlay's fields, and later steps read them back, so the calls cannot be freely reordered.
 * Creation order also decides what is drawn on top, since later siblings cover earlier ones.
 * Panels that should not show at the start are switched off once they are wired.
 */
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
#include "menus/coins/coins_text.h"
#include "menus/home/single_player_end_screen.h"
#include "menus/home/single_player_score.h"
#include "menus/play/extra_lives_pop_up.h"
#include "menus/shop/shop_buy_options.h"
#include "menus/shop/skip_cool_down_pop_up.h"
#include "race/board/blank_space_container.h"
#include "race/board/options_container.h"
#include "race/board/options_grid_layout.h"
#include "race/board/progress_bar_ui.h"
#include "race/powerups/power_up_button.h"
#include "race/powerups/power_ups_ui.h"
#include "race/session/extra_life_offer.h"
#include "race/session/game_play.h"
#include "race/session/game_play_controller.h"
#include "race/session/life.h"
#include "race/session/lives_container.h"
#include "race/session/timer.h"
#include "race/tutorial/clicking_hand.h"
#include "race/tutorial/common_tutorial_pop_up.h"
#include "race/tutorial/tutorial_gameplay.h"
#include "sdk/tourney/connector/single_replay_player.h"
#include "shell/manager/loading_screen.h"
#include "shell/ui/screen_tweens.h"
#include "shell/ui/ui_effects.h"

namespace app {

using builders::Box;
using builders::EndButton;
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

// The cast is unchecked: go must be a UI object whose transform really is a RectTransform. With a
// plain Transform the result would be undefined behaviour, not null.
ui::RectTransform* Rect(GameObject* go) { return static_cast<ui::RectTransform*>(go->transform()); }

// The extra-life dialog on its panel: countdown, race clock, and the buy, ad and skip buttons;
// "No thanks" is its Close button, so Escape skips the offer.
GameObject* BuildExtraLifeDialog(World& w, Transform* parent, GamePlay* game) {
  GameObject* root = FullRect(w, "ExtraLife", parent);
  root->AddComponent<ui::Image>()->color = {0, 0, 0, 0.6f};
  GameObject* panelGo = Box(w, "Panel", root->transform(), {}, {900, 1000});
  panelGo->AddComponent<ui::Image>()->SetSprite("dialog_panel", {900, 1000});
  Transform* panel = panelGo->transform();
  // The popup is given only its text fields here; clicks on the three buttons go straight to game.
  auto* popup = root->AddComponent<ExtraLivesPopUp>();
  Label(w, "Title", panel, "Out of lives!", {0, 400}, {800, 100}, 64);
  popup->timerText = Label(w, "Countdown", panel, "10", {0, 250}, {200, 140}, 96);
  popup->GameTimer = Label(w, "RaceTime", panel, "", {0, 130}, {400, 70}, 40);
  ui::Button* buy = MakeButton(w, "Buy", panel, {0, -30}, game, [game] { game->OnExtraLifeBuyClicked(); }, "Buy a life");
  // This lookup must stay ahead of the price label added below, while the caption is the only Text
  // under the button. The caption is then moved so the three parts sit edge to edge: caption from
  // -210 to 90, coin from 90 to 150, price from 150 to 240.
  ui::RectTransform* caption = Rect(buy->GetComponentInChildren<ui::Text>(true)->gameObject());
  caption->SetAnchoredPosition({-60, 0});
  caption->SetSizeDelta({300, 100});
  builders::Picture(w, "Coin", buy->transform(), {120, 0}, {60, 60}, kCoinSprite);
  popup->buyBtnText = Label(w, "Price", buy->transform(), "", {195, 0}, {90, 80}, 40);
  ui::Button* ad = MakeButton(w, "WatchAd", panel, {0, -180}, game, [game] { game->OnExtraLifeRWClicked(); }, "Watch ad");
  builders::AdBadge(w, ad->transform(), {-170, 0}, 64);
  // Escape declines too: the back key clicks the button named "Close".
  MakeButton(w, "Close", panel, {0, -330}, game, [game] { game->OnExtraLifeSkipClicked(); }, "No thanks");
  root->SetActive(false);
  return root;
}

// The question area: context sentence, answer row, letter board and the shuffle and submit buttons.
void BuildContent(World& w, Transform* parent, GamePlay* game) {
  GameObject* content = FullRect(w, "Content", parent);
  content->AddComponent<ui::CanvasGroup>();
  // BuildTutorialOverlay takes its main content from this field, so the content has to be built
  // before the tutorial.
  game->contentRect = Rect(content);
  Transform* area = content->transform();
  // A dim band behind the sentence keeps it readable over the runners.
  GameObject* band = Box(w, "ContextBand", area, {0, 300}, {1000, 150});
  auto* bandImage = band->AddComponent<ui::Image>();
  bandImage->SetSprite("toast_background", {1000, 150});
  bandImage->color = {1, 1, 1, 0.55f};
  bandImage->raycastTarget = false;
  game->contextText = Label(w, "Context", area, "", {0, 300}, {960, 150});
  GameObject* row = Box(w, "AnswerRow", area, {0, 100}, {1000, 140});
  auto* rowLayout = row->AddComponent<ui::HorizontalLayoutGroup>();
  rowLayout->spacing = 10;
  rowLayout->childAlignment = ui::TextAnchor::MiddleCenter;
  // With forced expansion off, the blanks are not spread over the 1000 width; they stay together
  // around the middle, 10 apart.
  rowLayout->childForceExpandWidth = rowLayout->childForceExpandHeight = false;
  auto* blanks = row->AddComponent<BlankSpaceContainer>();
  blanks->blankTemplate = kBlankSpaceTemplate;
  game->blankSpace = blanks;
  // The board's tiles line up here when a bull's-eye takes them off (the point is a tile's corner).
  Transform* lineUp = Box(w, "BullsEyeEnd", area, {-kTileSize / 2, -kTileSize / 2}, {0, 0})->transform();
  GameObject* boardObject = Box(w, "Board", area, {0, -250}, {1000, 500});
  auto* grid = boardObject->AddComponent<OptionsGridLayout>();
  grid->fitType = OptionsGridLayout::FitType::Uniform;
  grid->alignment = OptionsGridLayout::Alignment::Horizontal;
  grid->spacing = {20, 20};
  grid->childAlignment = ui::TextAnchor::MiddleCenter;
  grid->NudgeLastItemsOver = true;
  auto* board = boardObject->AddComponent<OptionsContainer>();
  board->optionTemplate = kOptionTemplate;
  board->bullsEyeEndTransform = lineUp;
  // The step runs from one tile to the next, so it includes the tile itself and leaves a gap of 10
  // between neighbours.
  board->bullsEyeSpacing = kTileSize + 10;
  game->options = board;
  GameObject* buttons = Box(w, "Buttons", area, {0, -620}, {1000, 140});
  game->buttonsContainer = buttons->AddComponent<ui::HorizontalLayoutGroup>();
  game->buttonsContainer->childAlignment = ui::TextAnchor::MiddleCenter;
  // The empty position is enough because the layout group on the row places both buttons, in the
  // order they are created.
  MakeButton(w, "Shuffle", buttons->transform(), {}, game, [game] { game->ShuffleBoard(); });
  game->submitButton = MakeButton(w, "Submit", buttons->transform(), {}, game, [game] { game->OnSubmitClicked(); });
  // The bar belongs to the main content, so the tutorial raises and lowers it with the board.
  game->powerUps = BuildPowerUpBar(w, area, {0, -850});
}

// The box of the race clock (races only) and the lives row.
void BuildTimerAndLives(World& w, Transform* parent, GamePlay* game, bool race) {
  GameObject* box = Box(w, "TimerLives", parent, {0, 800}, {500, 120});
  game->timer_Lives_Container = Rect(box);
  // Only a race gets a clock; in the endless mode game->timer is not set here. In a race the clock
  // spans -250 to -50 and the lives row -50 to 250, which together fill the 500 box. Without the
  // clock the row moves to the centre.
  if (race) {
    auto* clock = Box(w, "Timer", box->transform(), {-150, 0}, {200, 100})->AddComponent<Timer>();
    clock->timerText = Label(w, "Text", clock->transform(), "0s", {}, {200, 100});
    clock->soundEnabled = true;
    game->timer = clock;
  }
  GameObject* row = Box(w, "Lives", box->transform(), {race ? 100.f : 0.f, 0}, {300, 100});
  // With this spacing, three 80-wide boxes such as BuildLife makes take 3 * 80 + 2 * 10 = 260 of
  // the row's 300, while four would need 350.
  row->AddComponent<ui::HorizontalLayoutGroup>()->spacing = 10;
  game->lives = row->AddComponent<LivesContainer>();
}

// The parts both game-play objects share; the caller adds those of its mode in between.
GamePlay* BuildGamePlayBase(World& w, GameObject* go, GamePlayController* controller) {
  auto* game = go->AddComponent<GamePlay>();
  // The offer has no dialog yet; BuildOverlays assigns its extraLivesPopup, so each mode has to
  // call that after this function.
  game->extraLife = go->AddComponent<ExtraLifeOffer>();
  controller->gameplay = game;
  // The loading screen is not part of this tree, so it is searched for in the world, and true
  // includes inactive objects. The search runs once, when the screen is built.
  controller->Loader = w.FindObjectOfType<LoadingScreen>(true);
  Transform* root = go->transform();
  BuildContent(w, root, game);
  // Picture buttons in the top corners: pause, and the shop.
  ImageButton(w, "Pause", root, {-455, 880}, {110, 110}, "pause_button")->onClick.Add(game, [game] {
    game->OnPauseButtonClicked();
  });
  ImageButton(w, "ShopButton", root, {455, 880}, {110, 110}, "shop_button")->onClick.Add(controller, [controller] {
    controller->OnShopBtnClicked();
  });
  return game;
}

// Over everything else, in this order: the input blocker, then the dialogs it must not cover.
void BuildOverlays(World& w, GameObject* go, GamePlay* game) {
  GameObject* blocker = FullRect(w, "InputBlocker", go->transform());
  // Alpha 0 makes the image invisible, yet it still covers the screen and catches taps while its
  // object is active. Removing the image as useless would let the taps through.
  blocker->AddComponent<ui::Image>()->color = {0, 0, 0, 0};
  blocker->SetActive(false);
  game->inputBlocker = blocker;
  game->extraLife->extraLivesPopup = BuildExtraLifeDialog(w, go->transform(), game);
  // The power-up panels.
  game->buyPowerUps = BuildBuyPowerUpPanel(w, go->transform(), true);
  // This panel goes to the power-up bar, not to game. BuildContent must have created the bar
  // already, or powerUps has nothing to point to.
  game->powerUps->skipCooldown = BuildSkipCooldownPopUp(w, go->transform());
}

// The tutorial race's overlay: it covers the game screen and takes its taps; the title shows
// before the race starts, the instructions during it; the glows, over the board and the go-fast
// corner, pulse on the first word; the hand points at the control to tap next.
void BuildTutorialOverlay(World& w, Transform* root, GamePlay* game) {
  GameObject* go = FullRect(w, "Tutorial", root);
  go->AddComponent<ui::Image>()->color = {0, 0, 0, 0.35f};
  auto* overlay = go->AddComponent<TutorialGameplay>();
  Transform* t = go->transform();
  overlay->gameplayMainContent = game->contentRect->gameObject();
  GameObject* title = Box(w, "Title", t, {0, 300}, {900, 300});
  overlay->tutorialTitleText = Label(w, "Text", title->transform(), "Your first race!", {}, {900, 200}, 80);
  overlay->tutorialTitle = title;
  GameObject* content = Box(w, "Instructions", t, {0, 520}, {900, 160});
  overlay->tutorialText =
      Label(w, "Text", content->transform(), "Spell the word with the letters below, fast!", {}, {900, 160}, 44);
  content->SetActive(false);
  overlay->tutorialContent = content;
  // The glow shares the board's centre and is 40 larger each way, 1040 by 540 against 1000 by 500,
  // so a rim of 20 shows on every side.
  GameObject* boardGlow = Box(w, "OptionsGlow", t, {0, -250}, {1040, 540});
  auto* glowImage = boardGlow->AddComponent<ui::Image>();
  glowImage->color = {1, 0.9f, 0.3f, 0.5f};
  glowImage->raycastTarget = false;
  overlay->optionsGlow = boardGlow->AddComponent<ui::CanvasGroup>();
  boardGlow->SetActive(false);
  GameObject* fastGlow = Box(w, "GoFastGlow", t, {0, 650}, {500, 120});
  auto* fastImage = fastGlow->AddComponent<ui::Image>();
  fastImage->color = {1, 0.6f, 0.2f, 0.6f};
  fastImage->raycastTarget = false;
  Label(w, "Text", fastGlow->transform(), "Go fast!", {}, {500, 120}, 60);
  // The group sits on the parent of the text, so one alpha value fades the glow and its words
  // together.
  overlay->goFastGlow = fastGlow->AddComponent<ui::CanvasGroup>();
  fastGlow->SetActive(false);
  // The hand itself has no size and only marks the point; moving it carries the picture along.
  // ClickingHand is given the picture's rect, not this one.
  GameObject* hand = Box(w, "Hand", t, {}, {0, 0});
  // Its fingertip on the point, the hand below and to the right: clear of a tile's letter.
  auto* picture = Box(w, "Picture", hand->transform(), {85, -105}, {120, 120})->AddComponent<ui::Image>();
  picture->SetSprite("tutorial_hand", {120, 120});
  picture->raycastTarget = false;
  hand->AddComponent<ClickingHand>()->handRect = static_cast<ui::RectTransform*>(picture->transform());
  // The hand is drawn above the raised controls and lets taps through.
  auto* handLayer = hand->AddComponent<ui::Canvas>();
  // With its own sorting the hand no longer depends on its place among its siblings; without this
  // flag the order of 2 would not apply.
  handLayer->overrideSorting = true;
  handLayer->sortingOrder = 2;
  hand->SetActive(false);
  overlay->hand = hand;
  game->tutorial = overlay;
  go->SetActive(false);
}

// Builds the race screen on the shared base: clock and lives, progress bar, skip button, time-up
// text, tutorial, then overlays. The tutorial comes after the game parts so that it covers them,
// and the overlays come last so that the input blocker and dialogs lie above the tutorial too. The
// tutorial, skip button and time-up text start inactive.
GameObject* BuildRaceGamePlay(World& w) {
  GameObject* go = FullRect(w, "GamePlay");
  auto* controller = go->AddComponent<GamePlayController>();
  GamePlay* game = BuildGamePlayBase(w, go, controller);
  Transform* root = go->transform();
  BuildTimerAndLives(w, root, game, true);
  GameObject* progress = Box(w, "Progress", root, {0, 650}, {900, 60});
  progress->AddComponent<ui::CanvasGroup>();
  game->progressRect = Rect(progress);
  auto* bar = progress->AddComponent<ProgressBarUI>();
  // Track, fill and stars are created from back to front; swapping the first two would hide the
  // fill behind the opaque track.
  auto* track = FullRect(w, "Track", progress->transform())->AddComponent<ui::Image>();
  track->color = {0.08f, 0.13f, 0.22f, 1};
  track->raycastTarget = false;
  auto* fill = FullRect(w, "Fill", progress->transform())->AddComponent<ui::Image>();
  fill->type = ui::Image::Type::Filled;
  fill->fillMethod = ui::Image::FillMethod::Horizontal;
  fill->fillOrigin = 0;
  fill->color = {0.32f, 0.72f, 0.53f, 1};
  // The bar starts empty. The fill always has the full width and only the drawn share changes: an
  // amount of 0.5 would show 450 of the 900 units.
  fill->SetFillAmount(0);
  fill->raycastTarget = false;
  bar->fillImage = fill;
  bar->starsContainer = Rect(FullRect(w, "Stars", progress->transform()));
  bar->starTemplate = kStarTemplate;
  bar->normalStar = "star";
  bar->answeredStar = "star_answered";
  bar->lastNormalStar = "trophy";
  bar->lastAnsweredStar = "trophy_answered";
  bar->lastScale = 1.4f;
  game->progressBar = bar;
  game->skipButton = MakeButton(w, "Skip", root, {350, -700}, game, [game] { game->OnSkipButtonClicked(); })->gameObject();
  Rect(game->skipButton.get())->SetSizeDelta({300, 110});
  // The caption is found by position, so this relies on MakeButton making it the button's first
  // child. Its 280 by 90 leaves a margin of 10 inside the 300 by 110 button; change both sizes
  // together.
  Rect(game->skipButton->transform()->GetChild(0)->gameObject())->SetSizeDelta({280, 90});
  game->skipButton->SetActive(false);
  GameObject* timeUp = FullRect(w, "TimeUp", root);
  timeUp->AddComponent<ui::CanvasGroup>();
  Label(w, "Text", timeUp->transform(), "Time's up!", {}, {800, 200}, 100);
  timeUp->SetActive(false);
  game->timeUpText = timeUp;
  BuildTutorialOverlay(w, root, game);
  BuildOverlays(w, go, game);
  return go;
}

// The endless end screen over the game: the last word, the score and best, the reward with its
// two claim buttons, then restart and home; the coins fly to the screen's own counter.
SinglePlayerEndScreen* BuildEndlessEndScreen(World& w, Transform* parent) {
  GameObject* end = FullRect(w, "EndScreen", parent);
  // Full alpha, unlike the dimmed dialogs, so the game underneath is completely hidden.
  end->AddComponent<ui::Image>()->color = {0.1f, 0.1f, 0.2f, 1};
  auto* screen = end->AddComponent<SinglePlayerEndScreen>();
  Transform* t = end->transform();

  GameObject* wallet = Box(w, "Coins", t, {300, 820}, {260, 100});
  auto* coinIcon = Box(w, "Icon", wallet->transform(), {-90, 0}, {70, 70})->AddComponent<ui::Image>();
  coinIcon->SetSprite("coin", {70, 70});
  coinIcon->raycastTarget = false;
  auto* counter = wallet->AddComponent<CoinsText>();
  counter->coinsText = Label(w, "Amount", wallet->transform(), "0", {30, 0}, {160, 80}, 44);
  // The target is the icon, not the whole counter box, so flying coins end on the coin picture.
  // Their starting points are the two claim buttons, set at the end.
  screen->coinsTarget = coinIcon->transform();

  Label(w, "Title", t, "Game Over", {0, 620}, {800, 120}, 90);
  screen->answerText = Label(w, "Answer", t, "", {0, 470}, {900, 100}, 70);
  Label(w, "ScoreLabel", t, "Words", {0, 330}, {400, 60}, 40);
  screen->scoreText = Label(w, "Score", t, "0", {0, 230}, {400, 130}, 110);
  GameObject* best = Label(w, "NewBest", t, "New best!", {0, 120}, {500, 70}, 48)->gameObject();
  best->SetActive(false);
  screen->newHighScore = best;
  screen->bestScoreText = Label(w, "Best", t, "Best : 0", {0, 40}, {500, 60}, 40);

  GameObject* reward = Box(w, "Reward", t, {0, -90}, {400, 110});
  auto* rewardIcon = Box(w, "Icon", reward->transform(), {-110, 0}, {90, 90})->AddComponent<ui::Image>();
  rewardIcon->SetSprite("coin", {90, 90});
  rewardIcon->raycastTarget = false;
  screen->rewardCoinText = Label(w, "Amount", reward->transform(), "0", {50, 0}, {220, 100}, 70);

  // Escape takes the plain reward ("Close"), later goes home ("Back").
  ui::Button* claim2x = EndButton(w, "Claim2x", t, {0, -260}, true);
  builders::AdBadge(w, claim2x->transform(), {-130, 0}, 70);
  // The text is moved right to clear the ad badge: it starts at 40 - 130 = -90, while a badge 70
  // wide centred on -130 ends at -95.
  screen->claimX2ButtonText = Label(w, "Text", claim2x->transform(), "0", {40, 0}, {260, 90}, 52);
  claim2x->onClick.Add(screen, [screen] { screen->OnClaim2xButtonClicked(); });
  ui::Button* claim = EndButton(w, "Close", t, {0, -430}, false);
  screen->claimButtonText = Label(w, "Text", claim->transform(), "", {}, {400, 90}, 44);
  claim->onClick.Add(screen, [screen] { screen->OnClaimButtonClicked(); });
  ui::Button* restart = EndButton(w, "Restart", t, {0, -600}, true);
  Label(w, "Text", restart->transform(), "Play again", {}, {400, 90}, 52);
  restart->onClick.Add(screen, [screen] { screen->OnRestartBtnClicked(); });
  ui::Button* home = EndButton(w, "Back", t, {0, -770}, false);
  Label(w, "Text", home->transform(), "Home", {}, {400, 90}, 52);
  home->onClick.Add(screen, [screen] { screen->OnHomeBtnClicked(); });
  screen->claimX2Button = claim2x;
  screen->claimButton = claim;
  screen->restartButton = restart;
  screen->homeButton = home;
  screen->coins2xSrc = claim2x->transform();
  screen->coinsSrc = claim->transform();

  end->SetActive(false);
  return screen;
}

// Builds the endless screen on the same base as the race, but with no clock, progress bar, skip
// button or tutorial overlay. It adds a score box, an ad notice and an end screen. The end screen
// is created after the overlays, so it covers them when shown, and it is stored in the controller,
// not in game.
GameObject* BuildEndlessGamePlay(World& w) {
  GameObject* go = FullRect(w, "GamePlay_SinglePlayer");
  auto* controller = go->AddComponent<GamePlayController>();
  GamePlay* game = BuildGamePlayBase(w, go, controller);
  Transform* root = go->transform();
  BuildTimerAndLives(w, root, game, false);
  // The words solved so far and the best game's, each under its caption.
  auto* score = Box(w, "Score", root, {0, 640}, {500, 150})->AddComponent<SinglePlayerScore>();
  Label(w, "WordsLabel", score->transform(), "Words", {-120, 35}, {240, 50}, 32);
  score->scoreText = Label(w, "Text", score->transform(), "0", {-120, -25}, {240, 80}, 60);
  Label(w, "BestLabel", score->transform(), "Best", {120, 35}, {240, 50}, 32);
  score->bestScoreText = Label(w, "Best", score->transform(), "0", {120, -25}, {240, 80}, 60);
  game->singlePlayerScore = score;
  GameObject* notice = Label(w, "AdNotice", root, "An ad follows this word", {0, 520})->gameObject();
  notice->SetActive(false);
  game->singlePlayerAdIntervalText = notice;
  BuildOverlays(w, go, game);
  controller->singlePlayerEndScreen = BuildEndlessEndScreen(w, root);
  return go;
}

// One life icon, built without a parent. It has its own canvas and ignores taps; the two sprite
// names let Life switch between the normal and the lost picture.
GameObject* BuildLife(World& w) {
  GameObject* go = Box(w, "Life", nullptr, {}, {80, 80});
  auto* life = go->AddComponent<Life>();
  life->lifeImage = go->AddComponent<ui::Image>();
  life->lifeImage->raycastTarget = false;
  life->normalSprite = "life";
  life->lostSprite = "life_lost";
  life->canvas = go->AddComponent<ui::Canvas>();
  return go;
}

// The endless mode's how-to: three pages and one button that leads through them.
GameObject* BuildTorvelinTutorial(World& w) {
  return builders::HowToPopUp(w, "Tutorial_Torvelin",
                              {"Spell as many words as you can: every word solved is a point.",
                               "A wrong word costs a life. Lose them all and the game is over.",
                               "Stuck? The hint shows the next letter, the bull's-eye clears the wrong ones."},
                              {});
}

// One opponent's replay player: no picture, only the clock and the release of its entries.
GameObject* BuildReplayPlayer(World& w) {
  // A plain object is enough, as it has nothing to lay out or draw.
  GameObject* go = w.CreateObject("ReplayPlayer");
  go->AddComponent<SingleReplayPlayer>();
  return go;
}

}  // namespace

// Hands over the builder functions themselves, not finished objects. The strings are the keys to
// ask for, and they differ from the object names: "Gameplay/Life" builds an object called "Life".
// The how-to's key comes from GamePlayController, so both sides share one constant. The remaining
// calls let other groups of templates register themselves in the same world.
void RegisterGameTemplates(World& world) {
  world.RegisterTemplate("Gameplay/GamePlay", BuildRaceGamePlay);
  world.RegisterTemplate("Gameplay/GamePlay_SinglePlayer", BuildEndlessGamePlay);
  world.RegisterTemplate("Gameplay/Life", BuildLife);
  world.RegisterTemplate(GamePlayController::kTorvelinTutorial, BuildTorvelinTutorial);
  world.RegisterTemplate("Replay/ReplayPlayer", BuildReplayPlayer);
  RegisterBoardTemplates(world);
  RegisterDailyChallengeTemplates(world);
  RegisterMenuTemplates(world);
  RegisterResultTemplates(world);
  RegisterSdkTemplates(world);
  RegisterLeaderboardTemplates(world);
}

}  // namespace app
