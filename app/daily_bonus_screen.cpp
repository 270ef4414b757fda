// The daily bonus of the main scene: the panel with its day cards, the reward of the day, the claim
// buttons and the countdown; and on the home screen the jumping bonus button that opens it.
#include <string>

#include "app/app.h"
#include "app/ui_builders.h"
#include "engine/core/engine.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "menus/coins/coins_text.h"
#include "menus/dailybonus/bonus_reward_timer.h"
#include "menus/dailybonus/daily_bonus.h"
#include "menus/dailybonus/daily_bonus_btn_animation.h"
#include "menus/dailybonus/daily_bonus_item.h"
#include "shell/manager/game_manager.h"
#include "shell/ui/ui_effects.h"

namespace app {

using builders::Box;
using builders::ImageButton;
using builders::Label;
using builders::Picture;
using engine::GameObject;
using engine::Transform;
using engine::Vector2;
using engine::World;
namespace ui = engine::ui;

namespace {

constexpr engine::Color kGold{0.96f, 0.73f, 0.26f, 1};

// The cast is unchecked, so use it only on objects whose transform is a RectTransform.
ui::RectTransform* Rect(GameObject* go) { return static_cast<ui::RectTransform*>(go->transform()); }
constexpr float kCard = 250;      // an ordinary card's side
constexpr float kCardStep = 280;  // between two cards' centres
constexpr float kIcon = 110;

// A reward slot: an icon (the coin unless a power-up replaces it) and nothing else of its own.
DailyBonusItem* Slot(World& w, const std::string& name, Transform* parent, Vector2 pos) {
  GameObject* go = Box(w, name, parent, pos, {kIcon, kIcon});
  auto* slot = go->AddComponent<DailyBonusItem>();
  slot->rewardIcon = Picture(w, "Icon", go->transform(), {}, {kIcon, kIcon}, kCoinSprite);
  return slot;
}

// One day's card: a lock until its day comes, a border and an idle pulse on its day, a claimed
// mark after. The weekly card is wider and lists three slots (coins, then two power-ups).
DailyBonusItem* Card(World& w, int index, Transform* parent, Vector2 pos, bool weekly) {
  // The weekly card spans a full row: 3 * 280 - 30 = 810, the width of three 250 cards and the two
  // gaps of 30 between them.
  const Vector2 size = weekly ? Vector2{3 * kCardStep - (kCardStep - kCard), kCard} : Vector2{kCard, kCard};
  GameObject* go = Box(w, "Day" + std::to_string(index + 1), parent, pos, size);
  go->AddComponent<ui::Image>()->SetSprite("card_panel", size);
  auto* card = go->AddComponent<DailyBonusItem>();
  card->weeklyBonusReward = weekly;

  // 16 more in width and height lets the border reach 8 past each edge of the card.
  auto* border = Picture(w, "Border", go->transform(), {}, size + Vector2{16, 16}, "card_border");
  border->color = kGold;
  border->gameObject()->SetActive(false);
  card->border = border;
  card->dayText = Label(w, "DayText", go->transform(), "Day", {0, size.y / 2 - 36}, {size.x, 50}, 40);
  // The two kinds of card fill different fields: a weekly one gets bonusRewardList and leaves
  // rewardIcon unset, an ordinary one the reverse. The slots sit at x = -280, 0 and 280, under the
  // columns of the ordinary cards.
  if (weekly) {
    for (int k = 0; k < 3; ++k)
      card->bonusRewardList.emplace_back(Slot(w, "Slot" + std::to_string(k), go->transform(),
                                              {(k - 1) * kCardStep, -20}));
  } else {
    card->rewardIcon = Picture(w, "RewardIcon", go->transform(), {0, -20}, {kIcon, kIcon}, kCoinSprite);
  }
  GameObject* lock = Picture(w, "Lock", go->transform(), {size.x / 2 - 40, -size.y / 2 + 40}, {60, 60}, "lock_round")
                         ->gameObject();
  card->lockIcon = lock;
  // Built after the card's other pictures and as large as the card, so it covers them once it is
  // shown.
  GameObject* claimed = Picture(w, "Claimed", go->transform(), {}, size, "claimed_panel")->gameObject();
  Label(w, "Tick", claimed->transform(), "Claimed", {}, {size.x, 60}, 40);
  claimed->SetActive(false);
  card->claimedPanel = claimed;

  auto* pulse = go->AddComponent<TweenIdleScaleAnimation>();
  pulse->endScale = {1.06f, 1.06f, 1};
  pulse->animationRate = 0.6f;
  // Off at first, like the border: a new card is in its locked look, with neither border nor
  // pulse.
  pulse->SetEnabled(false);
  return card;
}

// An icon with its "+N" to the right.
BonusItmeUIData RewardRow(World& w, const std::string& name, Transform* parent, Vector2 pos) {
  GameObject* go = Box(w, name, parent, pos, {260, kIcon});
  BonusItmeUIData row;
  // The icon spans x = -125 to -15 and the amount starts at -15 (60 - 150 / 2), so the two meet
  // without overlapping.
  row.icon = Picture(w, "Icon", go->transform(), {-70, 0}, {kIcon, kIcon}, kCoinSprite);
  row.amountText = Label(w, "Amount", go->transform(), "+0", {60, 0}, {150, 80}, 56);
  return row;
}

ui::Button* TextButton(World& w, const std::string& name, Transform* parent, Vector2 pos, Vector2 size,
                       const std::string& caption) {
  ui::Button* button = ImageButton(w, name, parent, pos, size, "claim_button");
  Label(w, "Text", button->transform(), caption, {}, {size.x, 80}, 48);
  return button;
}

}  // namespace

// Builds the panel's parts under `panel` and the opening button under `home`, and stores
// references to them in one DailyBonus on `host`. Several parts share a place and are told apart
// only by which is active, so those references are what switches between them. The claim buttons
// are handed over without a click listener.
DailyBonus* BuildDailyBonus(World& w, GameObject* host, GameObject* screen, Transform* panel, Transform* home) {
  auto* bonus = host->AddComponent<DailyBonus>();
  bonus->dailyBonusGO = screen;
  // On the host, which stays active: the home screen's countdown runs while the panel is closed.
  auto* timer = host->AddComponent<BonusRewardTimer>();
  bonus->timer = timer;

  Label(w, "Title", panel, "Daily Bonus", {0, 630}, {700, 90}, 72);
  ImageButton(w, "Close", panel, {380, 630}, {100, 100}, "close_button")->onClick.Add(bonus, [bonus] {
    bonus->OnCloseButtonClicked();
  });
  GameObject* wallet = Box(w, "Wallet", panel, {0, 520}, {260, 90});
  Picture(w, "Coin", wallet->transform(), {-80, 0}, {70, 70}, kCoinSprite);
  wallet->AddComponent<CoinsText>()->coinsText = Label(w, "Amount", wallet->transform(), "0", {40, 0}, {160, 80}, 44);
  bonus->coinsTarget = wallet->transform();

  // Two rows of three: i = 4 gives column 4 % 3 - 1 = 0, so x = 0, in the second row at y = 20.
  // The list is in day order, index 0 being "Day1", so the weekly card has to be appended last, as
  // index 6.
  for (int i = 0; i < 6; ++i) {
    const Vector2 pos{static_cast<float>(i % 3 - 1) * kCardStep, i < 3 ? 300.f : 20.f};
    bonus->dailyBonusItemsList.emplace_back(Card(w, i, panel, pos, false));
  }
  // One step of 280 below the second row: 20 - 280 = -260.
  bonus->dailyBonusItemsList.emplace_back(Card(w, 6, panel, {0, -260}, true));

  bonus->rewardText = Label(w, "RewardText", panel, DailyBonus::kWaitingCaption, {0, -420}, {700, 70}, 52);
  GameObject* today = Box(w, "TodaysReward", panel, {0, -520}, {800, 120});
  bonus->todaysReward = RewardRow(w, "Reward", today->transform(), {});
  bonus->todaysRewardGo = today;
  // Lies in the same place as TodaysReward and starts hidden, so that the single row is what shows
  // first. Only one of the two should be active at a time.
  GameObject* weekly = Box(w, "WeeklyReward", panel, {0, -520}, {800, 120});
  for (int k = 0; k < 3; ++k)
    bonus->weeklyReward.push_back(RewardRow(w, "Reward" + std::to_string(k), weekly->transform(),
                                            {(k - 1) * kCardStep, 0}));
  weekly->SetActive(false);
  bonus->weeklyRewardGo = weekly;

  ui::Button* claim = TextButton(w, "Claim", panel, {-210, -630}, {380, 120}, "Claim");
  ui::Button* doubleClaim = TextButton(w, "Claim2x", panel, {210, -630}, {380, 120}, "Claim 2x");
  builders::AdBadge(w, doubleClaim->transform(), {-125, 0}, 64);
  // TextButton returns just the button, so its caption has to be looked up. It moves right and
  // narrows from 380 to 280 to make room for the ad badge on the left.
  Rect(doubleClaim->GetComponentInChildren<ui::Text>(true)->gameObject())->SetAnchoredPosition({35, 0});
  Rect(doubleClaim->GetComponentInChildren<ui::Text>(true)->gameObject())->SetSizeDelta({280, 80});
  auto* blink = doubleClaim->gameObject()->AddComponent<TweenBlinkScale>();
  blink->scaleMaxValue = 1.08f;
  blink->animationRate = 0.5f;
  // The blink starts switched off and needs enabling through the component.
  blink->SetEnabled(false);
  bonus->claimRewardButton = claim;
  bonus->doubleClaimRewardButton = doubleClaim;
  bonus->coinsSrc = claim->transform();
  bonus->coins2xSrc = doubleClaim->transform();

  // Covers the same strip as the claim buttons: x = -350 to 350 at y = -630, against -400 to -20
  // and 20 to 400. The countdown and the buttons are therefore alternatives, switched through
  // timerGo and the two button references.
  GameObject* timerGo = Box(w, "Timer", panel, {0, -630}, {700, 120});
  timer->countdownTimer = Label(w, "Countdown", timerGo->transform(), "", {}, {700, 90}, 60);
  bonus->timerGo = timerGo;

  // The home screen's bonus button: a badge while a reward waits to be claimed, else the countdown.
  ui::Button* button = ImageButton(w, "DailyBonusButton", home, {-400, 430}, {170, 170}, kBonusClosedSprite);
  // The manager is fetched at the click, so it need not exist yet while the screen is being built.
  button->onClick.Add(bonus, [] { GameManager::Instance()->ShowDailyLoginBonus(); });
  auto* jump = button->gameObject()->AddComponent<DailyBonusBtnAnimation>();
  // The closed sprite is also the one the button was built with, so the animation's closed state
  // matches the first picture shown.
  jump->closedSprite = kBonusClosedSprite;
  jump->openedSprite = kBonusOpenedSprite;
  jump->buttonImage = button->gameObject()->GetComponent<ui::Image>();
  jump->buttonRect = static_cast<ui::RectTransform*>(button->transform());
  GameObject* ready = Picture(w, "RewardReady", button->transform(), {60, 60}, {60, 60}, "badge_round")->gameObject();
  Label(w, "Mark", ready->transform(), "!", {}, {60, 60}, 44);
  // The badge and the countdown box below both start hidden, so the button shows neither until one
  // is activated.
  ready->SetActive(false);
  bonus->rewardNotificationOpen = ready;
  GameObject* waiting = Box(w, "Waiting", button->transform(), {0, -110}, {300, 60});
  timer->mainScreenCountdownTimer = Label(w, "Countdown", waiting->transform(), "", {}, {300, 60}, 36);
  waiting->SetActive(false);
  bonus->rewardNotificationClosed = waiting;
  return bonus;
}

}  // namespace app
