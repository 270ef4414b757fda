// The daily challenge's screens and templates: the calendar screen of the main scene with its day
// and blank cells, the board with its letter cell, threshold star, star-fly effect, extension
// offer and result screen, and the how-to pop-up shown before the first board.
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
#include "menus/dailychallenge/appreciation_text.h"
#include "menus/dailychallenge/calendar_dates.h"
#include "menus/dailychallenge/calender_manager.h"
#include "menus/dailychallenge/correct_word_animation.h"
#include "menus/dailychallenge/daily_challenge_gameplay.h"
#include "menus/dailychallenge/daily_challenge_main_screen.h"
#include "menus/dailychallenge/daily_challenge_option.h"
#include "menus/dailychallenge/daily_challenge_result_screen.h"
#include "menus/dailychallenge/daily_challenge_reward_container.h"
#include "menus/dailychallenge/day_details.h"
#include "menus/dailychallenge/progress_star.h"
#include "menus/play/extra_timer_pop_up.h"
#include "menus/shop/shop_buy_options.h"
#include "menus/shop/skip_cool_down_pop_up.h"
#include "race/powerups/power_up_button.h"
#include "race/powerups/power_ups_ui.h"
#include "race/session/timer.h"
#include "race/tutorial/common_tutorial_pop_up.h"
#include "shell/manager/builtin_texts.h"
#include "shell/ui/layout_components.h"
#include "shell/ui/screen_tweens.h"

namespace app {

using builders::Box;
using builders::EndButton;
using builders::FullRect;
using builders::ImageButton;
using builders::Label;
using builders::Picture;
using engine::Color;
using engine::GameObject;
using engine::Transform;
using engine::Vector2;
using engine::World;
namespace ui = engine::ui;

namespace {

constexpr Color kBackdrop{0, 0, 0, 0.6f};
constexpr Color kBoardColour{0.1f, 0.12f, 0.25f, 1};
constexpr Color kCellColour{0.96f, 0.92f, 0.82f, 1};
constexpr Color kLetterColour{0.15f, 0.12f, 0.1f, 1};
// Shared by the link bar, the cell highlight and the drag line, so that a traced word looks like
// one stroke; the calendar's marker for today uses it too.
constexpr Color kTraceColour{1, 0.78f, 0.2f, 1};
constexpr Color kGold{1, 0.84f, 0.2f, 1};
constexpr Color kGrey{0.45f, 0.47f, 0.55f, 1};

// An unchecked cast, valid only for objects whose transform is a RectTransform.
ui::RectTransform* Rect(GameObject* go) { return static_cast<ui::RectTransform*>(go->transform()); }

// Covers the whole parent. It ignores the pointer unless asked otherwise, so a coloured layer laid
// over a button or cell does not swallow its presses.
ui::Image* Fill(World& w, const std::string& name, Transform* parent, Color colour, bool takesPointer = false) {
  auto* image = FullRect(w, name, parent)->AddComponent<ui::Image>();
  image->color = colour;
  image->raycastTarget = takesPointer;
  return image;
}

// A labelled button of its own size.
ui::Button* Button(World& w, const std::string& name, Transform* parent, Vector2 pos, Vector2 size,
                   const std::string& text, const engine::Object* owner, std::function<void()> onClick,
                   float fontSize = 44) {
  // Callers pass as `owner` the same object that their handler captures by raw pointer; keep the
  // two the same when adding a button.
  ui::Button* b = ImageButton(w, name, parent, pos, size);
  b->onClick.Add(owner, std::move(onClick));
  // The caption keeps 10 free on each side: a 200 by 100 button gets a 180 by 80 text. The Text is
  // created even for an empty string, and BuildExtraTimeOffer relies on finding it.
  Label(w, "Text", b->transform(), text, {}, {size.x - 20, size.y - 20}, fontSize);
  return b;
}

// One letter cell: its face takes the pointer; above it the bar back to the cell before, the
// highlight, the letter and the blocker that takes the pointer while the cell is traced.
GameObject* BuildCell(World& w) {
  GameObject* go = Box(w, "Cell", nullptr, {}, {130, 130});
  go->AddComponent<ui::Image>()->color = kCellColour;
  auto* cell = go->AddComponent<DailyChallengeOption>();
  Transform* t = go->transform();
  // Only the thickness of 26 is fixed here, equal to that of the board's drag line. The width of 0
  // has to be set when two cells are joined.
  GameObject* bar = Box(w, "Link", t, {}, {0, 26});
  auto* barImage = bar->AddComponent<ui::Image>();
  barImage->color = kTraceColour;
  // The bar reaches outside its own cell, so it must not catch the pointer meant for a neighbour.
  barImage->raycastTarget = false;
  bar->SetActive(false);
  cell->linkedRect = Rect(bar);
  cell->linkedImage = Fill(w, "Highlight", t, kTraceColour);
  cell->linkedImage->gameObject()->SetActive(false);
  cell->valueText = Label(w, "Letter", t, "", {}, {110, 110}, 72);
  cell->valueText->color = kLetterColour;
  GameObject* blocker = FullRect(w, "Blocker", t);
  // Clear but still a pointer target, unlike the bar and the highlight: its raycastTarget is
  // deliberately not switched off. Being the last child, it lies over the rest of the cell.
  blocker->AddComponent<ui::Image>()->color = Color::clear();
  blocker->SetActive(false);
  cell->blockerObject = blocker;
  return go;
}

// A threshold star, placed by its left-middle anchor along the bar.
GameObject* BuildProgressStar(World& w) {
  GameObject* go = Box(w, "ProgressStar", nullptr, {}, {76, 76});
  // Both anchors are the same point, so the star keeps its size and its anchored x is the distance
  // from the bar's left end: halfway along the 800 wide bar is x = 400.
  Rect(go)->SetAnchors({0, 0.5f}, {0, 0.5f});
  auto* star = go->AddComponent<ProgressStar>();
  Transform* t = go->transform();
  // The unlit face stays active beneath the lit one, so lighting the star only means activating
  // starActive. The number is built after both and stays readable in either state.
  star->starInactive = Fill(w, "Unlit", t, kGrey)->gameObject();
  star->starActive = Fill(w, "Lit", t, kGold)->gameObject();
  star->starActive->SetActive(false);
  star->starText = Label(w, "Number", t, "", {}, {70, 60}, 30);
  // Two text colours because the ground changes: white on grey, dark on gold.
  star->inactiveTextColor = Color::white();
  star->activeTextColor = kLetterColour;
  return go;
}

GameObject* BuildStarFly(World& w) {
  // A root without size: the four stars are placed around its origin, so moving the root moves the
  // group together.
  GameObject* go = Box(w, "StarGo", nullptr, {}, {0, 0});
  auto* fly = go->AddComponent<CorrectWordAnimation>();
  const Vector2 offsets[] = {{-30, 10}, {-10, -12}, {12, 14}, {32, -8}};
  int i = 0;
  for (Vector2 at : offsets) {
    GameObject* star = Box(w, "Star" + std::to_string(++i), go->transform(), at, {28, 28});
    auto* image = star->AddComponent<ui::Image>();
    image->color = kGold;
    image->raycastTarget = false;
    // The list holds the stars from left to right, in the order of the offsets.
    fly->starList.emplace_back(star->transform());
  }
  return go;
}

// The pages of the how-to, one button through them and a close button that skips to the end.
GameObject* BuildDailyChallengeTutorial(World& w) {
  return builders::HowToPopUp(w, "Tutorial_DailyChallenge",
                              {"Find words in the letter grid: press a letter and slide to its neighbours, "
                               "diagonals too, then let go.",
                               "Slide back onto the letter before to take the last one off. "
                               "A letter is used once in a word.",
                               "Each new word fills the bar. Reach the stars before the time runs out; "
                               "the hint shows a word you have not found."},
                              {"Daily Challenge", 100, 600, 50, -380});
}

// The three buttons report to `board`, not to the offer, so the board decides how the round goes
// on. The offer itself keeps the texts and the coin that change while it is shown. Everything
// hangs under one full-size root, so a single SetActive shows or hides the offer.
ExtraTimerPopUp* BuildExtraTimeOffer(World& w, Transform* parent, DailyChallengeGameplay* board) {
  GameObject* root = FullRect(w, "ExtraTime", parent);
  // The backdrop is left as a pointer target, so presses beside the panel do not reach the board
  // below.
  root->AddComponent<ui::Image>()->color = kBackdrop;
  auto* offer = root->AddComponent<ExtraTimerPopUp>();
  offer->board = board;
  GameObject* box = Box(w, "Panel", root->transform(), {}, {900, 1100});
  box->AddComponent<ui::Image>()->color = {0.12f, 0.16f, 0.3f, 1};
  Transform* panel = box->transform();
  Label(w, "Title", panel, "Time's up!", {0, 420}, {800, 110}, 72);
  offer->MessageText = Label(w, "Message", panel, "", {0, 290}, {800, 80}, 52);
  offer->timerText = Label(w, "Countdown", panel, "10", {0, 140}, {200, 130}, 96);
  ui::Button* buy = Button(w, "Buy", panel, {0, -40}, {500, 120}, "", board, [board] { board->OnExtraTimeBought(); });
  // The buy button needs a caption, a coin and a price side by side, so the single centred text
  // that Button made is hidden. This is done while it is still the only Text under the button, so
  // the lookup cannot pick another.
  buy->GetComponentInChildren<ui::Text>()->gameObject()->SetActive(false);
  Label(w, "Caption", buy->transform(), "Buy for", {-110, 0}, {220, 80}, 40);
  auto* coin = Box(w, "Coin", buy->transform(), {60, 0}, {60, 60})->AddComponent<ui::Image>();
  coin->SetSprite(kCoinSprite, {60, 60});
  // Without this the coin would be a separate pointer target on top of the button.
  coin->raycastTarget = false;
  offer->CoinItem = coin->gameObject();
  offer->buyBtnText = Label(w, "Price", buy->transform(), "", {165, 0}, {130, 80}, 44);
  Label(w, "AdCaption", panel, "or watch an ad", {0, -170}, {600, 60}, 36);
  ui::Button* watch = Button(w, "WatchAd", panel, {0, -270}, {500, 120}, "", board, [board] { board->RWExtraTimeBuy(); });
  // Here the button's own empty text is kept, and the offer gets it to fill in. It is looked up
  // before the badge is added beside it.
  offer->watchAdBtnText = watch->GetComponentInChildren<ui::Text>();
  builders::AdBadge(w, watch->transform(), {-190, 0}, 64);
  Button(w, "Close", panel, {0, -440}, {400, 110}, "No thanks", board, [board] { board->OnExtraTimeSkipped(); });
  root->SetActive(false);
  return offer;
}

// The result screen over the board: the wallet the coins fly to, the outcome, the stars, the
// longest word, the words found and the reward; the claim buttons share their place with restart
// and home, which come after them. Escape takes the plain claim, later home.
DailyChallengeResultScreen* BuildResult(World& w, Transform* parent, DailyChallengeGameplay* board) {
  GameObject* root = FullRect(w, "EndScreen", parent);
  root->AddComponent<ui::Image>()->color = {0.1f, 0.1f, 0.2f, 1};
  auto* screen = root->AddComponent<DailyChallengeResultScreen>();
  screen->dailyChallenge = board;
  Transform* t = root->transform();

  GameObject* wallet = Box(w, "Coins", t, {360, 650}, {260, 90});
  ui::Image* coinIcon = Picture(w, "Icon", wallet->transform(), {-90, 0}, {70, 70}, kCoinSprite);
  auto* counter = wallet->AddComponent<CoinsText>();
  counter->coinsText = Label(w, "Amount", wallet->transform(), "0", {30, 0}, {160, 80}, 44);
  // The target is the coin picture, not the wallet box, whose centre lies 90 further right, beside
  // the amount.
  screen->coinsTarget = coinIcon->transform();

  screen->titleText = Label(w, "Title", t, "", {0, 530}, {900, 110}, 80);
  // Three slots at x = -160, 0 and 160. The grey slot always shows, and the gold star on it starts
  // hidden. `stars` holds only the gold ones, from left to right, so activating the first n shows
  // a result of n stars.
  for (int i = 0; i < 3; ++i) {
    ui::Image* slot = Picture(w, "Slot" + std::to_string(i + 1), t, {-160.f + 160.f * static_cast<float>(i), 400},
                              {120, 120}, "badge_round");
    slot->color = kGrey;
    GameObject* star = Picture(w, "Star", slot->transform(), {}, {120, 120}, "star")->gameObject();
    star->GetComponent<ui::Image>()->color = kGold;
    star->SetActive(false);
    screen->stars.emplace_back(star);
  }
  Label(w, "LongestLabel", t, "Longest word", {0, 275}, {600, 50}, 36);
  screen->longestWordText = Label(w, "Longest", t, "", {0, 210}, {900, 80}, 64);
  Label(w, "WordsLabel", t, "Words found", {0, 120}, {600, 50}, 36);
  screen->wordCompletedText = Label(w, "Words", t, "", {0, 55}, {400, 80}, 64);

  GameObject* reward = Box(w, "Reward", t, {0, -70}, {400, 110});
  Picture(w, "Icon", reward->transform(), {-110, 0}, {90, 90}, kCoinSprite);
  screen->rewardCoinText = Label(w, "Amount", reward->transform(), "0", {50, 0}, {220, 100}, 64);

  ui::Button* claim2x = EndButton(w, "Claim2x", t, {0, -250}, true);
  builders::AdBadge(w, claim2x->transform(), {-130, 0}, 70);
  // Set 40 to the right of the centre because the badge takes the left end of the button.
  screen->claimX2ButtonText = Label(w, "Text", claim2x->transform(), "0", {40, 0}, {260, 90}, 52);
  claim2x->onClick.Add(screen, [screen] { screen->OnClaim2xButtonClicked(); });
  ui::Button* claim = EndButton(w, "Close", t, {0, -420}, false);
  screen->claimButtonText = Label(w, "Text", claim->transform(), "", {}, {400, 90}, 44);
  claim->onClick.Add(screen, [screen] { screen->OnClaimButtonClicked(); });
  // Restart has the position of Claim2x and Back that of Close, and both are built later, so they
  // would cover the claim buttons if all four were active. Whatever shows one pair has to hide the
  // other.
  ui::Button* restart = EndButton(w, "Restart", t, {0, -250}, true);
  screen->restartButtonText = Label(w, "Text", restart->transform(), "Play again", {}, {400, 90}, 52);
  restart->onClick.Add(screen, [screen] { screen->OnRestartBtnClicked(); });
  // Added after the caption, so it dulls the text as well as the button's face. It takes no
  // pointer, so on its own it does not stop presses: the button still gets them.
  ui::Image* grey = Fill(w, "Grey", restart->transform(), {0.3f, 0.3f, 0.35f, 0.7f});
  screen->restartGrey = grey;
  ui::Button* home = EndButton(w, "Back", t, {0, -420}, false);
  Label(w, "Text", home->transform(), "Home", {}, {400, 90}, 52);
  home->onClick.Add(screen, [screen] { screen->OnHomeBtnClicked(); });
  screen->claimX2Button = claim2x;
  screen->claimButton = claim;
  screen->restartButton = restart;
  screen->homeButton = home;
  screen->coins2xSrc = claim2x->transform();
  screen->coinsSrc = claim->transform();

  root->SetActive(false);
  return screen;
}

// ---- the calendar

constexpr Color kScreenColour{0.07f, 0.1f, 0.16f, 1};
constexpr float kDayWidth = 130;
constexpr float kDayHeight = 96;
constexpr float kDayGap = 10;
constexpr float kGridTop = 412;
constexpr float kGridHeight = 6 * kDayHeight + 5 * 15;  // the tallest month: six rows
// Used for the progress bar and for the reward columns below it, so changing it keeps the two in
// line.
constexpr float kBarWidth = 900;

// One day: its face is its button; the marker with its own number, the plain number, three stars.
GameObject* BuildDayCell(World& w) {
  ui::Button* button = ImageButton(w, "DayCell", nullptr, {}, {kDayWidth, kDayHeight}, "calendar_day");
  // The button is the root of the template, so the day's component goes on the same object and the
  // whole cell can be pressed.
  GameObject* go = button->gameObject();
  auto* cell = go->AddComponent<DayDetails>();
  cell->dayButton = button;
  Transform* t = go->transform();
  ui::Image* marker = Picture(w, "Today", t, {}, {kDayWidth, kDayHeight}, "calendar_today");
  marker->color = kTraceColour;
  cell->Today = marker->gameObject();
  // Both numbers sit at the same spot, (0, 14). This one is a child of the marker and so appears
  // and disappears with it, while the plain number has to be switched separately.
  cell->TodayText = Label(w, "Text", marker->transform(), "", {0, 14}, {110, 50}, 40);
  cell->TodayText->color = kLetterColour;
  marker->gameObject()->SetActive(false);
  cell->dayText = Label(w, "Day", t, "", {0, 14}, {110, 50}, 40);
  // Stars at x = -32, 0 and 32, each 26 wide, which leaves 6 between them. As on the result
  // screen, the list runs from left to right and the stars start hidden.
  for (int i = 0; i < 3; ++i) {
    GameObject* star =
        Picture(w, "Star" + std::to_string(i + 1), t, {-32.f + 32.f * static_cast<float>(i), -28}, {26, 26}, "star")
            ->gameObject();
    star->GetComponent<ui::Image>()->color = kGold;
    star->SetActive(false);
    cell->starList.emplace_back(star);
  }
  return go;
}

// Nothing to see or press, but it fills one place of the grid at a day cell's size: two blanks put
// the first day of a month in the third column.
GameObject* BuildBlankCell(World& w) { return Box(w, "BlankCell", nullptr, {}, {kDayWidth, kDayHeight}); }

// The monthly rewards under the bar: each target's column sits under its point of the bar.
DailyChallengeRewardContainer* BuildMonthlyRewards(World& w, Transform* parent, float y) {
  GameObject* go = Box(w, "MonthlyRewards", parent, {0, y}, {kBarWidth + 100, 130});
  auto* panel = go->AddComponent<DailyChallengeRewardContainer>();
  // The panel has six separately named fields; these tables let one loop fill them. Entry i of
  // both tables belongs to the same column, so keep their order alike.
  engine::Ref<ui::Text>* targets[] = {&panel->_target1, &panel->_target2, &panel->_target3};
  engine::Ref<ui::Text>* rewards[] = {&panel->_reward1, &panel->_reward2, &panel->_reward3};
  for (int i = 0; i < 3; ++i) {
    // The columns stand at 30, 60 and 90 percent of the bar. With its left end at -450 that is x =
    // -450 + 270 = -180, then 90 and 360. These shares are fixed here, so they have to be changed
    // together with the targets they stand for.
    const float x = -kBarWidth / 2 + kBarWidth * 0.3f * static_cast<float>(i + 1);
    GameObject* column = Box(w, "Reward" + std::to_string(i + 1), go->transform(), {x, 0}, {260, 130});
    *targets[i] = Label(w, "Target", column->transform(), "", {0, 32}, {260, 50}, 34);
    Picture(w, "Coin", column->transform(), {-60, -30}, {48, 48}, kCoinSprite);
    *rewards[i] = Label(w, "Coins", column->transform(), "", {30, -30}, {160, 50}, 34);
  }
  // Only the start of the coins' way is set here. The wallet belongs to the screen, so the caller
  // has to fill in coinsTarget.
  panel->coinsSrc = go->transform();
  return panel;
}

}  // namespace

// Builds the calendar screen hidden under `canvas`. The screen and its CalenderManager hold
// references to each other: the screen has the grid, the totals and the Play button's handler, the
// manager the month buttons, the heading and the ad badge. `gameplay` is not built upon here, just
// passed on to the manager together with the board's template key.
DailyChallengeMainScreen* BuildDailyChallengeScreen(World& w, Transform* canvas, Transform* gameplay) {
  GameObject* root = FullRect(w, "DailyChallenge", canvas);
  root->AddComponent<ui::Image>()->color = kScreenColour;
  root->SetActive(false);
  auto* screen = root->AddComponent<DailyChallengeMainScreen>();
  // These are keys, not objects: RegisterDailyChallengeTemplates has to register them before cells
  // can be made from them.
  screen->dayTemplate = kDailyChallengeDayTemplate;
  screen->blankTemplate = kDailyChallengeBlankTemplate;
  GameObject* panelGo = Box(w, "Panel", root->transform(), {}, {1040, 1420});
  Transform* panel = panelGo->transform();

  Button(w, "Back", panel, {-400, 640}, {200, 100}, "Back", screen, [screen] { screen->OnBackButton(); }, 44);
  Label(w, "Title", panel, "Daily Challenge", {0, 640}, {460, 90}, 52);
  GameObject* wallet = Box(w, "Coins", panel, {380, 640}, {260, 90});
  ui::Image* coinIcon = Picture(w, "Icon", wallet->transform(), {-90, 0}, {70, 70}, kCoinSprite);
  auto* counter = wallet->AddComponent<CoinsText>();
  counter->coinsText = Label(w, "Amount", wallet->transform(), "0", {30, 0}, {160, 80}, 44);

  // An object with nothing to draw, there to carry the manager; the controls it works with are
  // siblings under `panel`.
  auto* calendar = w.CreateObject<ui::RectTransform>("Calendar", panel)->AddComponent<CalenderManager>();
  calendar->dailyChallenge = screen;
  calendar->boardTemplate = kDailyChallengeBoardTemplate;
  calendar->dailyChallengeGameplayCanvas = gameplay;
  screen->calManager = calendar;
  calendar->prevButton = Button(w, "Prev", panel, {-400, 530}, {180, 90}, "Prev", calendar,
                                [calendar] { calendar->OnClickPrevMonth(); }, 40);
  calendar->nextButton = Button(w, "Next", panel, {400, 530}, {180, 90}, "Next", calendar,
                                [calendar] { calendar->OnClickNextMonth(); }, 40);
  calendar->monthYearText = Label(w, "Month", panel, "", {0, 530}, {560, 90}, 56);

  // The weekday names are placed by hand and must agree with the grid. Columns are 140 apart, so
  // the first centre is -3 * 140 = -420 and the last 420. The grid is 970 wide, its left edge is
  // at -485, and its first cell's centre is at -485 + 65 = -420 as well.
  const float firstColumn = -3 * (kDayWidth + kDayGap);
  for (int d = 0; d < 7; ++d)
    Label(w, dailychallenge::WeekdayName(d), panel, dailychallenge::WeekdayName(d),
          {firstColumn + static_cast<float>(d) * (kDayWidth + kDayGap), 448}, {kDayWidth, 50}, 32);
  // A box is placed by its centre, so half the height is taken off to put the top edge at
  // kGridTop, just under the weekday names.
  GameObject* grid = Box(w, "Days", panel, {0, kGridTop - kGridHeight / 2}, {7 * kDayWidth + 6 * kDayGap, kGridHeight});
  auto* layout = grid->AddComponent<ui::GridLayoutGroup>();
  layout->cellSize = Vector2{kDayWidth, kDayHeight};
  layout->spacing = Vector2{kDayGap, 30};
  // Seven fixed columns, one for each weekday. Whatever the number of rows, they start at the top,
  // so a short month leaves its free space at the bottom.
  layout->constraint = ui::GridLayoutGroup::Constraint::FixedColumnCount;
  layout->constraintCount = 7;
  layout->childAlignment = ui::TextAnchor::UpperCenter;
  screen->parentContainer = layout;

  GameObject* total = Box(w, "Stars", panel, {0, -300}, {400, 70});
  ui::Image* star = Picture(w, "Icon", total->transform(), {-100, 0}, {56, 56}, "star");
  star->color = kGold;
  screen->totalStarsText = Label(w, "Total", total->transform(), "0/0", {40, 0}, {200, 60}, 44);
  GameObject* bar = Box(w, "Progress", panel, {0, -370}, {kBarWidth, 30});
  Fill(w, "Track", bar->transform(), {0.08f, 0.13f, 0.22f, 1});
  ui::Image* fill = Fill(w, "Fill", bar->transform(), {0.95f, 0.75f, 0.2f, 1});
  // As a filled image, the bar grows by its fill amount while its rect stays stretched over the
  // track. It starts empty.
  fill->type = ui::Image::Type::Filled;
  fill->fillMethod = ui::Image::FillMethod::Horizontal;
  fill->fillOrigin = 0;
  fill->SetFillAmount(0);
  screen->progressBar = fill;
  DailyChallengeRewardContainer* rewards = BuildMonthlyRewards(w, panel, -470);
  // Completes what BuildMonthlyRewards left open, with this screen's own wallet icon.
  rewards->coinsTarget = coinIcon->transform();

  Button(w, "Play", panel, {0, -630}, {460, 130}, "Play", screen, [screen] { screen->StartLevel(); }, 56);
  // Stands beside Play without touching it: Play ends at x = 230 and the badge starts at 330 - 85
  // = 245. It is a sign and not a button, so it takes no pointer, and it stays hidden until it is
  // activated through WatchADImage.
  GameObject* badge = Box(w, "WatchAd", panel, {330, -630}, {170, 80});
  auto* badgeImage = badge->AddComponent<ui::Image>();
  badgeImage->SetSprite("video_ad", {170, 80});
  badgeImage->raycastTarget = false;
  Label(w, "Text", badge->transform(), "Watch ad", {}, {160, 60}, 28);
  badge->SetActive(false);
  calendar->WatchADImage = badge;
  return screen;
}

namespace {

AppreciationText* BuildPraise(World& w, Transform* parent) {
  GameObject* go = Box(w, "Appreciation", parent, {0, 545}, {900, 120});
  auto* praise = go->AddComponent<AppreciationText>();
  GameObject* texts = Box(w, "Texts", go->transform(), {}, {900, 120});
  texts->AddComponent<ui::CanvasGroup>();
  // This is the only handle given out for the labels. Warm, Cool and Miss get no references of
  // their own and can be reached only as its children, so check AppreciationText before renaming
  // or reordering them.
  praise->textRect = Rect(texts);
  // The three labels lie exactly on top of each other and differ only in colour, so just one of
  // them should carry text at a time.
  ui::Text* warm = Label(w, "Warm", texts->transform(), "", {}, {900, 110}, 64);
  warm->color = kGold;
  ui::Text* cool = Label(w, "Cool", texts->transform(), "", {}, {900, 110}, 64);
  cool->color = {0.55f, 0.9f, 1, 1};
  ui::Text* miss = Label(w, "Miss", texts->transform(), "", {}, {900, 110}, 64);
  miss->color = {1, 0.45f, 0.45f, 1};
  praise->randomPositiveWords = {"Great!", "Nice one!", "Superb!", "Brilliant!", "Well spotted!", "Splendid!",
                                 "Sharp eyes!", "Lovely!"};
  praise->randomNegativeWords = {"Oops!", "Not quite", "Try again", "So close"};
  // Rises past full size to 1.08 at 0.6 of the way and settles at 1, which gives the text a small
  // bounce.
  praise->ScaleInCurve = engine::AnimationCurve({{0, 0, 0, 3}, {0.6f, 1.08f}, {1, 1}});
  go->SetActive(false);
  return praise;
}

// Builds the whole board under one root, in drawing order: face, bars and texts, drag line, letter
// area, power-ups, and last the panels that have to cover them. Moving a block changes what lies
// over what. The letter cells and threshold stars are not built here; the board gets the keys of
// their templates and the containers for them.
GameObject* BuildBoard(World& w) {
  GameObject* go = FullRect(w, "DailyChallengeGameplay");
  // The board's own face takes the presses that miss every cell.
  go->AddComponent<ui::Image>()->color = kBoardColour;
  auto* board = go->AddComponent<DailyChallengeGameplay>();
  Transform* root = go->transform();
  board->dictionaryAsset = BuiltinTexts::kDailyChallengeDictionary;
  board->cellTemplate = kDailyChallengeCellTemplate;
  board->progressStar = kDailyChallengeStarTemplate;
  board->starGo = kDailyChallengeStarFlyTemplate;
  // 20 more than the side of the cell template's box, which is 130.
  board->cellSize = 150;

  Button(w, "Pause", root, {-400, 870}, {200, 100}, "Pause", board, [board] { board->PauseButton(); }, 40);
  Button(w, "Shop", root, {400, 870}, {200, 100}, "Shop", board, [board] { board->OnShopBtnClicked(); }, 40);
  auto* clock = Box(w, "Timer", root, {0, 870}, {260, 100})->AddComponent<Timer>();
  clock->timerText = Label(w, "Text", clock->transform(), "0s", {}, {260, 100}, 64);
  clock->soundEnabled = true;
  board->timer = clock;
  board->wordsCount = Label(w, "WordsCount", root, "00/00", {0, 760}, {300, 70}, 48);

  GameObject* bar = Box(w, "Progress", root, {0, 655}, {800, 36});
  Fill(w, "Track", bar->transform(), {0.08f, 0.13f, 0.22f, 1});
  ui::Image* fill = Fill(w, "Fill", bar->transform(), {0.32f, 0.72f, 0.53f, 1});
  fill->type = ui::Image::Type::Filled;
  fill->fillMethod = ui::Image::FillMethod::Horizontal;
  fill->fillOrigin = 0;
  fill->SetFillAmount(0);
  board->progressFill = fill;
  // Stretched over the bar, so the left anchor of a threshold star is the bar's own left end. It
  // comes after the fill, so the stars stay visible when the bar is full.
  board->starsContainer = Rect(FullRect(w, "Stars", bar->transform()));

  board->wordDisplayText = Label(w, "Word", root, "", {0, 420}, {900, 110}, 80);
  board->messageText = Label(w, "Message", root, "", {0, 300}, {900, 80}, 48);
  board->messageText->gameObject()->SetActive(false);

  // The drag line lies beneath the cells; its bar runs from the traced cell's centre to the pointer.
  GameObject* lineGo = Box(w, "Line", root, {}, {0, 0});
  GameObject* lineBar = Box(w, "Bar", lineGo->transform(), {}, {0, 26});
  // With the pivot at the left end, changing the width or the angle leaves that end where it is,
  // so the bar can reach from the traced cell to the pointer by length and rotation alone.
  Rect(lineBar)->SetPivot({0, 0.5f});
  auto* lineImage = lineBar->AddComponent<ui::Image>();
  lineImage->color = kTraceColour;
  // The bar ends at the pointer, so as a target it could get between the pointer and the cells.
  lineImage->raycastTarget = false;
  lineGo->SetActive(false);
  board->line = Rect(lineGo);

  GameObject* area = Box(w, "GridArea", root, {0, -150}, {1000, 760});
  // Starts as a square of 600, which is four times the cellSize of 150.
  GameObject* cells = Box(w, "Cells", area->transform(), {}, {600, 600});
  // The component sits on the fixed area but works through its references: the area is the limit,
  // and the Cells box is both the content and the rect whose size is required. The board gets the
  // box to fill and the fit as well.
  auto* fit = area->AddComponent<FitInsideParent>();
  fit->parent = Rect(area);
  fit->content = Rect(cells);
  fit->requiredHeigRect = Rect(cells);
  board->container = Rect(cells);
  board->containerFit = fit;

  PowerUpsUI* powerUps = BuildPowerUpBar(w, root, {0, -690});
  // Only the hint acts on a letter grid.
  if (PowerUpButton* bull = powerUps->bullsEyePower.get()) bull->gameObject()->SetActive(false);
  // With the other button hidden, the hint moves to the middle of the bar. Both references are
  // tested first because either may be empty.
  if (PowerUpButton* hint = powerUps->hintPower.get()) Rect(hint->gameObject())->SetAnchoredPosition({0, 0});
  board->powerUps = powerUps;

  board->appreciation = BuildPraise(w, root);

  // The power-up panels: closing the buy panel starts the board's countdown again.
  board->buyPowerUps = BuildBuyPowerUpPanel(w, root, true);
  // This pop-up is handed to the power-up bar, not to the board like the panels around it.
  powerUps->skipCooldown = BuildSkipCooldownPopUp(w, root);

  board->extraTimePopup = BuildExtraTimeOffer(w, root, board);
  // Built last, so that the result covers everything else on the board, open panels included.
  board->endScreen = BuildResult(w, root, board);
  return go;
}

}  // namespace

// Hands over the builder functions, not finished objects. The keys are the ones that BuildBoard
// and BuildDailyChallengeScreen put into their components, so a key has to be changed in both
// places. The how-to is the exception: its key is defined by DailyChallengeGameplay.
void RegisterDailyChallengeTemplates(World& world) {
  world.RegisterTemplate(kDailyChallengeBoardTemplate, BuildBoard);
  world.RegisterTemplate(kDailyChallengeCellTemplate, BuildCell);
  world.RegisterTemplate(kDailyChallengeStarTemplate, BuildProgressStar);
  world.RegisterTemplate(kDailyChallengeStarFlyTemplate, BuildStarFly);
  world.RegisterTemplate(DailyChallengeGameplay::kTutorialTemplate, BuildDailyChallengeTutorial);
  world.RegisterTemplate(kDailyChallengeDayTemplate, BuildDayCell);
  world.RegisterTemplate(kDailyChallengeBlankTemplate, BuildBlankCell);
}

}  // namespace app
