// The power-up buy panel in the shop, in a game and on the daily-challenge board, and the
// skip-cooldown pop-up, on the real main scene and game screens.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/stored_settings.h"
#include "engine/render/back_button.h"
#include "engine/services/ads.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "menus/dailychallenge/daily_challenge_gameplay.h"
#include "menus/dailychallenge/daily_challenge_main_screen.h"
#include "menus/dailychallenge/find_words.h"
#include "menus/shop/purchase_dialogue.h"
#include "menus/shop/shop.h"
#include "menus/shop/shop_buy_options.h"
#include "menus/shop/shop_items.h"
#include "menus/shop/skip_cool_down_pop_up.h"
#include "menus/home/single_player_score.h"
#include "menus/profile/player_profile.h"
#include "race/powerups/power_up_button.h"
#include "race/powerups/power_ups_manager.h"
#include "race/powerups/power_ups_ui.h"
#include "race/session/timer.h"
#include "shell/core/configurations.h"
#include "shell/core/currency_manager.h"
#include "tests/menus/shop_fixture.h"
#include "tests/race/play_fixture.h"
#include "shell/manager/loading_screen.h"
#include "shell/services/toasts.h"
#include "tests/support/ui_helpers.h"

namespace {

using shoptest::Dialogue;
using shoptest::Events;
using shoptest::Tap;
using V = std::vector<std::string>;

// Adds short readers and drivers for the power-up panels to the game fixture. The singletons and
// gm are looked up again at each call, so the helpers hold no pointers of their own between tests.
// Counts, coins and settings are changed through the same managers the screens use.
class BuyPanelTest : public playtest::PlayTest {
 protected:
  // Boot comes after the base set-up, and the tests may then use gm and its shop straight away.
  void SetUp() override {
    PlayTest::SetUp();
    Boot();
  }
  // A daily-challenge board leaves its solver's words behind.
  void TearDown() override {
    // The solver's words are cleared before the base teardown, the reverse of the order in SetUp.
    FindWords::Reset();
    PlayTest::TearDown();
  }
  PowerUpsManager* Manager() { return PowerUpsManager::Instance(); }
  // The result of the look-up is dereferenced unchecked, so the key has to be one the manager
  // knows, such as "hintPower" or "bullPower".
  int Count(const char* key) { return Manager()->GetPowerUpInfo(key)->currentCount; }
  int Coins() { return CurrencyManager::Instance()->coins; }
  void SetCoins(int n) { CurrencyManager::Instance()->SetCoins(n); }
  Shop* TheShop() { return gm->shop.get(); }
  ShopBuyOptions* ShopPanel() { return TheShop()->buyOptions.get(); }
  static std::string TextOf(const engine::Ref<engine::ui::Text>& t) { return t->text; }
  static bool Interactable(const engine::Ref<engine::ui::Button>& b) { return b->interactable; }
  // Runs until `go` is gone from the screen (its hide played out).
  void ExpectClosed(engine::GameObject* go) {
    // The limit is 0.6 s. A miss is reported with the object's name but does not end the test, so
    // the steps after it still run.
    EXPECT_TRUE(RunUntil([&] { return !go->activeInHierarchy(); }, 0.6f)) << go->name();
  }
  // The power-up item of that key in the open shop.
  ShopPowerUpItem* PowerItem(const std::string& key) {
    // Walks the items under the shop and compares their keys. With no match it gives null, which
    // the caller dereferences, so a missing item stops the test at the tap.
    for (ShopPowerUpItem* item : TheShop()->GetComponentsInChildren<ShopPowerUpItem>())
      if (item->PowerData.powername == key) return item;
    return nullptr;
  }
  // An endless game (power-ups counted, none of them left) showing its first question.
  GamePlay* StartOutOfPowerUps() {
    // With the cooldown off, a button without stock leads to the buy panel, which the tests of the
    // buy panel rely on. A test that needs the cooldown has to switch it on again after this call.
    Configurations::Instance()->PowerUpCooldown = false;
    // The change of -100 is larger than the stock, and the count stops at 0. The tests depend on
    // that floor: one bought power-up must read as 1 and not as a smaller debt.
    Manager()->UpdateCount("bullPower", -100);
    Manager()->UpdateCount("hintPower", -100);
    // Three wrong letters, as many as each word below lists in its alphabets.
    Configurations::Instance()->WrongAlphabet = 3;
    engine::PlayerPrefs::SetInt(SinglePlayerScore::kLevelPlayedKey, 200);
    std::vector<WordData> words;
    for (const char* w : {"cat", "dog", "owl"}) {
      WordData d;
      d.correct = w;
      d.alphabets = "x,y,z";
      d.context = "a word";
      words.push_back(d);
    }
    GamePlay* game = StartEndless(words);
    // The board is waited for only if the game started. A null result goes back to the caller,
    // which asserts on it.
    if (game) WaitForBoard();
    return game;
  }
  // The alert toast's message while it shows; empty otherwise.
  std::string Toast() {
    // The search takes in hidden objects, so each alert is also checked for being visible.
    // NoInternetDialogue turns up in the same search and is passed over, so its text is not
    // mistaken for a toast.
    for (GameAlert* a : engine::FindObjectsOfType<GameAlert>(true))
      if (!dynamic_cast<NoInternetDialogue*>(a) && a->gameObject()->activeInHierarchy())
        return std::string(a->alertMessage->text);
    return "";
  }
  // A daily-challenge board opened as the calendar opens one.
  DailyChallengeGameplay* OpenBoard() {
    // The tutorial is marked as done before the screen opens, so the board comes up without it.
    // The calendar screen is then hidden and the board made under the gameplay canvas.
    PlayerProfile::Instance()->DailyChallengeTutorialCompleted();
    gm->ShowDailyChallenges();
    gm->dailyChallengeScreen->gameObject()->SetActive(false);
    gm->UpdateHomeScreen(false, false, true);
    engine::GameObject* go = engine::Instantiate(app::kDailyChallengeBoardTemplate, gm->gameplayCanvas.get());
    auto* board = go ? go->GetComponent<DailyChallengeGameplay>() : nullptr;
    if (!board) return nullptr;
    // The index is set before Initialize is called with the date. A missing template, a missing
    // component or a refused date all come back as null.
    board->currentIndex = 0;
    if (!board->Initialize("2024-3-7")) return nullptr;
    Step(2);
    return board;
  }
  bool LoadingShownNow() { return engine::FindObjectOfType<LoadingScreen>(true)->gameObject()->activeSelf(); }
  void TapPower(PowerUpButton* b) {
    // The wait comes first because a tap made while the game is not taking input would not reach
    // the button.
    WaitForInput();
    Tap(b->gameObject());
  }
};

// ---------------------------------------------------------------- in the shop

TEST_F(BuyPanelTest, InTheShopAQuantityIsBoughtForItsPriceOrRefusedForWantOfCoins) {
  // A hint costs 100 in the shop, so 300 coins just pay for three and 299 fall one coin short. The
  // third case has coins to spare and checks the location reported when the shop is opened from a
  // race.
  struct Case {
    const char* name;
    bool fromRace;
    int coins, quantity;
    bool bought;
  } cases[] = {
      {"ExactlyEnough", false, 300, 3, true},
      {"OneShort", false, 299, 3, false},
      {"FromARace", true, 5000, 1, true},
  };
  Configurations::Instance()->PowerUpCooldown = false;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetCoins(c.coins);
    // The stock is read afresh for each case, since a purchase in an earlier case has already
    // raised it.
    const int hints = Count("hintPower");
    gm->ShowShop(c.fromRace, false, true);
    RunFor(0.5f);
    Tap(PowerItem("hintPower")->gameObject());
    Step();
    ShopBuyOptions* panel = ShopPanel();
    ASSERT_TRUE(panel->gameObject()->activeSelf());
    EXPECT_EQ(panel->fromLocation, c.fromRace ? ShopLocation::InGameStore : ShopLocation::MainMenuStore);
    EXPECT_EQ(TextOf(panel->inventoryCount), "You have: " + std::to_string(hints));
    EXPECT_EQ(TextOf(panel->priceText), "100");
    EXPECT_FALSE(Interactable(panel->decreaseBtn));
    // Never below 1; the price follows the quantity.
    for (int i = 0; i < c.quantity; ++i) Tap(panel->IncreaseBtn->gameObject());
    // The panel opens at 1, so the taps bring the count to quantity + 1. For a quantity of 3 that
    // is 4, at a price of 400.
    EXPECT_TRUE(Interactable(panel->decreaseBtn));
    EXPECT_EQ(TextOf(panel->priceText), std::to_string(100 * (c.quantity + 1)));
    // From quantity + 1, the first `quantity` calls get down to 1 and the last three have to do
    // nothing. The method is called directly because the button no longer takes taps at 1.
    for (int i = 0; i < c.quantity + 3; ++i) panel->Decrease();
    EXPECT_EQ(panel->count, 1);
    EXPECT_FALSE(Interactable(panel->decreaseBtn));
    // Starts from 1, so quantity - 1 calls are enough, and none for a quantity of 1.
    for (int i = 1; i < c.quantity; ++i) panel->Increase();
    EXPECT_EQ(TextOf(panel->addCountText), std::to_string(c.quantity));
    EXPECT_EQ(TextOf(panel->priceText), std::to_string(100 * c.quantity));

    Tap(panel->buyBtn->gameObject());
    Step();
    if (c.bought) {
      EXPECT_FALSE(panel->gameObject()->activeSelf());
      EXPECT_EQ(Coins(), c.coins - 100 * c.quantity);
      // Reads the stored value and not the manager's, so the purchase is known to outlast the
      // session. The default of -1 tells a missing key from a count of 0.
      EXPECT_EQ(EncryptedPrefs::GetInt("hintPower", -1), hints + c.quantity);
      auto* dialogue = engine::FindObjectOfType<PowerPurchaseDialogue>();
      ASSERT_NE(dialogue, nullptr);
      EXPECT_EQ(TextOf(dialogue->titleText), "Hint <b><size=125%>+" + std::to_string(c.quantity));
      // Taken after the sale, as both the event and the user property have to carry the balance
      // that is left: 0 for the first case, 4900 for the one from a race.
      const std::string balance = std::to_string(Coins());
      EXPECT_EQ(Events("store_item_purchase").back(),
                "type=powerup,item=Hint,count=" + std::to_string(c.quantity) + ",location=" +
                    (c.fromRace ? "InGameStore" : "MainMenuStore") + ",wallet_balance=" + balance);
      EXPECT_EQ(shoptest::LastUserProperty("wallet_balance"), balance);
      EXPECT_EQ(shoptest::Tokens().back(), "w3xkrv");
      EXPECT_TRUE(engine::render::PressBack(*world));
      Step();
      EXPECT_EQ(engine::FindObjectOfType<PowerPurchaseDialogue>(), nullptr);
    } else {
      EXPECT_TRUE(panel->gameObject()->activeSelf());
      EXPECT_EQ(Coins(), c.coins);
      // A refused sale leaves both sides as they were: the panel open, the coins unspent and the
      // stock unchanged.
      EXPECT_EQ(Count("hintPower"), hints);
      EXPECT_EQ(Events("No_coins").back(), "location=powerup_store");
      ASSERT_NE(Dialogue(), nullptr);
      EXPECT_EQ(TextOf(Dialogue()->purchaseFailedText), ShopBuyOptions::kNoMoneyMessage);
      // Escape closes the dialogue, then the panel.
      EXPECT_TRUE(engine::render::PressBack(*world));
      // Gives the dialogue time to finish hiding, so that the second press goes to the panel
      // beneath it.
      RunFor(0.5f);
      EXPECT_EQ(Dialogue(), nullptr);
      EXPECT_TRUE(engine::render::PressBack(*world));
      ExpectClosed(panel->gameObject());
    }
    // Each case opens the shop anew, so it has to be fully closed before the next one sets its
    // coins.
    TheShop()->OnCloseBtnClicked();
    ExpectClosed(TheShop()->gameObject());
  }
}

TEST_F(BuyPanelTest, APowerUpTheCatalogueDoesNotPriceIsNotForSale) {
  gm->ShopDataFinal->purchase_power.erase(gm->ShopDataFinal->purchase_power.begin());  // the hint
  SetCoins(1000);
  // A copy of the entry, handed to UpdateUI in both passes. Later checks read the manager's own
  // count, not this copy.
  PowerUpInfo hint = *Manager()->GetPowerUpInfo("hintPower");
  const int hints = hint.currentCount;
  for (ShopLocation where : {ShopLocation::MainMenuStore, ShopLocation::InGameplay}) {
    ShopBuyOptions* panel = ShopPanel();
    // UpdateUI is called without going through a shop item or a power-up button, so the test has
    // to show the shop and the panel itself.
    TheShop()->gameObject()->SetActive(true);
    panel->gameObject()->SetActive(true);
    panel->UpdateUI(hint, where, GameMode::singleplayer, false, PowerUpType::none);
    EXPECT_EQ(TextOf(panel->priceText), ShopBuyOptions::kNotForSale);
    EXPECT_FALSE(Interactable(panel->buyBtn));
    // The button is closed to taps, so the handler is called directly to show that it refuses by
    // itself and says why.
    panel->OnBuyBtnClicked();
    EXPECT_EQ(Toast(), ShopBuyOptions::kNotForSale);
    // A charge or a delivery made after a delay would show up within this wait.
    RunFor(2.5f);
    EXPECT_EQ(Coins(), 1000);
    EXPECT_EQ(Count("hintPower"), hints);
  }
}

// ---------------------------------------------------------------- in a game

TEST_F(BuyPanelTest, InAGameOneIsBoughtAndUsedAtOnceOrTheShopOpensForWantOfCoins) {
  // The price in a game is 150, so the first pass pays with its last coin and the second is one
  // coin short. Each pass starts a new game with no power-ups left.
  for (int coins : {150, 149}) {
    SCOPED_TRACE(coins);
    GamePlay* game = StartOutOfPowerUps();
    ASSERT_NE(game, nullptr);
    SetCoins(coins);
    TapPower(game->powerUps->bullsEyePower.get());
    ShopBuyOptions* panel = game->buyPowerUps.get();
    ASSERT_TRUE(panel->gameObject()->activeSelf());
    EXPECT_EQ(Events("rw_offer_shown").back(), "location=InGameplay");
    EXPECT_EQ(TextOf(panel->priceText), "150");
    EXPECT_TRUE(Interactable(panel->getWithRVAdBtn));
    EXPECT_EQ(TextOf(panel->RVadBtnText), "Get 1");
    Step();
    Tap(panel->buyBtn->gameObject());
    if (coins < 150) {
      EXPECT_EQ(Toast(), ShopBuyOptions::kNotEnoughCoins);
      // The shop opens over the panel, which stays open underneath so that the player can come
      // back to it and buy.
      EXPECT_TRUE(TheShop()->gameObject()->activeSelf());
      EXPECT_TRUE(TheShop()->fromGameplay);
      EXPECT_FALSE(TheShop()->wallet->activeSelf());
      EXPECT_TRUE(panel->gameObject()->activeSelf());
      EXPECT_EQ(Coins(), coins);
      // The shop closes back onto the game, whose bar it refreshes.
      TheShop()->OnCloseBtnClicked();
      ExpectClosed(TheShop()->gameObject());
      EXPECT_TRUE(panel->gameObject()->activeSelf());
      EXPECT_EQ(Count("bullPower"), 0);
      // The remaining checks concern a completed sale only.
      continue;
    }
    // Everything but the way out of a sale under way is locked.
    EXPECT_FALSE(Interactable(panel->buyBtn));
    EXPECT_FALSE(Interactable(panel->closeBtn));
    EXPECT_EQ(Coins(), 0);
    // The bought power-up is in stock for a moment. It is credited at the sale and spent only when
    // the panel has gone, which the checks further down follow.
    EXPECT_EQ(Count("bullPower"), 1);
    // The whole list is compared, so exactly one purchase has been logged. That holds because the
    // paying pass is the first of the two.
    EXPECT_EQ(Events("powerup_purchased"),
              V{"cost=150,mode=torvelin,type=coin,gameID=" + Id() + ",name=Bulls Eye"});
    // The use waits for the panel to leave. After 2.1 s the content is closed but the bull's-eye
    // has not played; 0.3 s later the panel is hidden and the count is 1.
    RunFor(2.1f);
    EXPECT_FALSE(panel->IsShowingContent);
    EXPECT_EQ(game->bullCount, 0);
    RunFor(0.3f);
    EXPECT_FALSE(panel->gameObject()->activeInHierarchy());
    // Used: the bull's-eye played and the bought one is spent.
    EXPECT_EQ(game->bullCount, 1);
    EXPECT_EQ(Count("bullPower"), 0);
  }
}

TEST_F(BuyPanelTest, InAGameOneComesForARewardedAdOnceTheAdCooldownHasRunOut) {
  GamePlay* game = StartOutOfPowerUps();
  ASSERT_NE(game, nullptr);
  // Set before the panel opens. The label drops fractions: 3.5 s reads as 3s, a second later 2.5 s
  // reads as 2s, and after 3.6 s in all the wait is over.
  Manager()->resetTime = 3.5f;
  TapPower(game->powerUps->hintPower.get());
  ShopBuyOptions* panel = game->buyPowerUps.get();
  ASSERT_TRUE(panel->gameObject()->activeSelf());
  EXPECT_FALSE(Interactable(panel->getWithRVAdBtn));
  EXPECT_EQ(panel->getWithRVAdBtn->GetComponent<engine::ui::Image>()->sprite.get(), panel->RVadBtnNotAvailableSprite);
  // An ad that cannot be taken yet does not count as offered, so no event is logged.
  EXPECT_TRUE(Events("rw_offer_shown").empty());
  Step();
  EXPECT_EQ(TextOf(panel->RVadBtnText), "Get 1 (3s)");
  RunFor(1);
  EXPECT_EQ(TextOf(panel->RVadBtnText), "Get 1 (2s)");
  RunFor(2.6f);
  EXPECT_EQ(TextOf(panel->RVadBtnText), "Get 1");
  ASSERT_TRUE(Interactable(panel->getWithRVAdBtn));

  const int coins = Coins();
  Tap(panel->getWithRVAdBtn->gameObject());
  EXPECT_TRUE(LoadingShownNow());
  // Allows up to 15 s for the ad to load and play and for the panel to close after it.
  ASSERT_TRUE(RunUntil([&] { return !panel->gameObject()->activeInHierarchy(); }, 15));
  // The reward takes the same path as a purchase: credited, used at once and logged, but at cost 0
  // with type rv and with the coins untouched.
  EXPECT_EQ(game->hintCount, 1);
  EXPECT_EQ(Count("hintPower"), 0);
  EXPECT_EQ(Coins(), coins);
  EXPECT_EQ(Events("powerup_purchased"), V{"cost=0,mode=torvelin,type=rv,gameID=" + Id() + ",name=Hint"});
}

TEST_F(BuyPanelTest, OnTheDailyChallengeBoardItIsUsedOnTheBoardAndTheShopOpensFromTheBoard) {
  DailyChallengeGameplay* board = OpenBoard();
  ASSERT_NE(board, nullptr);
  Configurations::Instance()->PowerUpCooldown = false;
  Manager()->UpdateCount("hintPower", -100);
  PowerUpButton* hint = board->powerUps->hintPower.get();
  hint->Normalize(false);
  ShopBuyOptions* panel = board->buyPowerUps.get();

  // One board serves both passes, so the refused one comes first. It has to leave the panel closed
  // and the countdown running for the second, where 100 coins are exactly the price.
  for (int coins : {99, 100}) {
    SCOPED_TRACE(coins);
    SetCoins(coins);
    Tap(hint->gameObject());
    ASSERT_TRUE(panel->gameObject()->activeSelf());
    EXPECT_EQ(panel->gameMode, GameMode::DailyChallenge);
    EXPECT_FALSE(board->timer->timerRunning);  // held while the panel is open
    Step();
    Tap(panel->buyBtn->gameObject());
    if (coins < 100) {
      EXPECT_TRUE(TheShop()->gameObject()->activeSelf());
      // The shop keeps separate marks for a board and for a game, and only the one for the board
      // may be set here.
      EXPECT_TRUE(TheShop()->fromDailyChallenge);
      EXPECT_FALSE(TheShop()->fromGameplay);
      EXPECT_FALSE(TheShop()->wallet->activeSelf());
      TheShop()->OnCloseBtnClicked();
      ExpectClosed(TheShop()->gameObject());
      // Escape puts the panel away and the board's countdown runs again.
      EXPECT_TRUE(engine::render::PressBack(*world));
      ExpectClosed(panel->gameObject());
      EXPECT_TRUE(board->timer->timerRunning);
      continue;
    }
    EXPECT_EQ(Coins(), 0);
    EXPECT_EQ(Events("powerup_purchased").back(), "cost=100,mode=search,type=coin,gameID=" + Id() + ",name=Hint");
    RunFor(2.5f);
    EXPECT_FALSE(panel->gameObject()->activeInHierarchy());
    // Used on the board at once: its hint runs and the bought one is spent.
    EXPECT_EQ(Events("powerup_used").size(), 1u);
    EXPECT_EQ(Count("hintPower"), 0);
    EXPECT_TRUE(board->timer->timerRunning);
  }
}

// ---------------------------------------------------------------- the skip-cooldown pop-up

class SkipCooldownTest : public BuyPanelTest {
 protected:
  // An endless game whose hint is cooling down with `left` seconds to go, its pop-up open.
  SkipCoolDownPopUp* OpenWith(float left) {
    // Starts a game, taps the hint once to set it cooling, and taps it again to open the pop-up.
    // Null means that the game did not start or the pop-up did not show.
    Configurations::Instance()->PowerUpCooldown = true;
    Configurations::Instance()->HintCooldownTime = 20;
    game = StartOutOfPowerUps();
    // StartOutOfPowerUps has switched the cooldown off, so it is switched on again here and the
    // buttons are refreshed to follow it.
    Configurations::Instance()->PowerUpCooldown = true;
    if (!game) return nullptr;
    game->powerUps->UpdatePowerUps();
    hint = game->powerUps->hintPower.get();
    TapPower(hint);
    // Lets most of the 20 s pass for real: 15 s when 4.5 are to be left, 11.5 s when 8 are.
    RunFor(20 - left - 0.5f);
    // Sets the rest exactly, since waiting for input and whole frames make the time run so far
    // inexact.
    hint->cooldownTimer = left;
    TapPower(hint);
    SkipCoolDownPopUp* popup = game->powerUps->skipCooldown.get();
    return popup->gameObject()->activeSelf() ? popup : nullptr;
  }
  // Filled in by OpenWith for the checks that follow. The test on the daily-challenge board does
  // not call it and sets `hint` itself.
  GamePlay* game = nullptr;
  PowerUpButton* hint = nullptr;
};

TEST_F(SkipCooldownTest, ItCountsTheCooldownDownAndLapsesWithIt) {
  SkipCoolDownPopUp* popup = OpenWith(4.5f);
  ASSERT_NE(popup, nullptr);
  // The label drops the fraction, so 4.5 s shows as 4s.
  EXPECT_EQ(TextOf(popup->timerText), "4s");
  EXPECT_EQ(TextOf(popup->costText), "100");
  EXPECT_EQ(popup->mainIcon->sprite.get(), std::string(app::kHintIcon));
  Step();
  // Outside the tutorial it is part of the game screen.
  EXPECT_EQ(popup->GetComponent<engine::ui::Canvas>(), nullptr);
  EXPECT_EQ(popup->GetComponent<engine::ui::GraphicRaycaster>(), nullptr);
  // Leaves a little under 0.2 s of the 4.5, which reads as 0s with the pop-up still open. The next
  // 0.2 s take the cooldown past its end.
  RunFor(4.3f);
  EXPECT_TRUE(popup->gameObject()->activeSelf());
  EXPECT_EQ(TextOf(popup->timerText), "0s");
  RunFor(0.2f);
  EXPECT_FALSE(popup->gameObject()->activeSelf());
  EXPECT_FALSE(hint->IsCoolingDown);
}

TEST_F(SkipCooldownTest, ItSkipsForItsPriceOrOpensTheShopAndClosesItWhenItLapses) {
  // The price is 100: the first pass pays it exactly, the second lacks one coin.
  for (int coins : {100, 99}) {
    SCOPED_TRACE(coins);
    SkipCoolDownPopUp* popup = OpenWith(8);
    ASSERT_NE(popup, nullptr);
    SetCoins(coins);
    Step();
    Tap(popup->skipButton->gameObject());
    if (coins == 100) {
      EXPECT_EQ(Coins(), 0);
      EXPECT_FALSE(hint->IsCoolingDown);
      EXPECT_EQ(hint->cooldownTimer, 0);
      EXPECT_FALSE(popup->gameObject()->activeSelf());
      continue;
    }
    EXPECT_EQ(Coins(), 99);
    EXPECT_TRUE(TheShop()->gameObject()->activeSelf());
    EXPECT_TRUE(TheShop()->fromGameplay);
    EXPECT_FALSE(TheShop()->wallet->activeSelf());
    // The cooldown goes on under the open shop. Just over 4 of the 8 s are gone, so the label
    // reads 3s.
    RunFor(4);
    EXPECT_TRUE(popup->gameObject()->activeSelf());
    EXPECT_EQ(TextOf(popup->timerText), "3s");
    // Now more than 8 s have passed. The pop-up lapses and takes the shop it opened with it.
    RunFor(4.1f);
    EXPECT_FALSE(popup->gameObject()->activeSelf());
    ExpectClosed(TheShop()->gameObject());
  }
}

TEST_F(SkipCooldownTest, OnTheDailyChallengeBoardTooFewCoinsOpenTheShopFromTheBoard) {
  DailyChallengeGameplay* board = OpenBoard();
  ASSERT_NE(board, nullptr);
  Configurations::Instance()->PowerUpCooldown = true;
  hint = board->powerUps->hintPower.get();
  hint->Normalize(false);
  // The first tap uses a hint from stock and starts the cooldown. The second, made while it cools
  // down, opens the pop-up.
  Tap(hint->gameObject());
  ASSERT_TRUE(hint->IsCoolingDown);
  Step();
  Tap(hint->gameObject());
  SkipCoolDownPopUp* popup = board->powerUps->skipCooldown.get();
  ASSERT_TRUE(popup->gameObject()->activeSelf());
  SetCoins(0);
  Step();
  Tap(popup->skipButton->gameObject());
  EXPECT_TRUE(TheShop()->gameObject()->activeSelf());
  EXPECT_TRUE(TheShop()->fromDailyChallenge);
  EXPECT_FALSE(TheShop()->fromGameplay);
  EXPECT_FALSE(TheShop()->wallet->activeSelf());
  // Closed, the pop-up takes the shop with it and the board plays on.
  popup->OnCloseBtnClicked();
  ExpectClosed(TheShop()->gameObject());
  EXPECT_TRUE(board->timer->timerRunning);
  // Closing the pop-up is not a skip, so the hint goes on cooling down.
  EXPECT_TRUE(hint->IsCoolingDown);
}

TEST_F(SkipCooldownTest, WithoutAShopPriceTheCooldownCannotBeSkipped) {
  // The prices are removed before the pop-up opens, so it finds none when it fills in its cost.
  gm->ShopDataFinal->purchase_power.clear();
  SkipCoolDownPopUp* popup = OpenWith(8);
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(TextOf(popup->costText), ShopBuyOptions::kNotForSale);
  EXPECT_FALSE(Interactable(popup->skipButton));
  const int coins = Coins();
  // Called directly because the button takes no taps. The handler must charge nothing and leave
  // the cooldown running.
  popup->OnSkipBtnClicked();
  EXPECT_EQ(Coins(), coins);
  EXPECT_TRUE(hint->IsCoolingDown);
  EXPECT_TRUE(popup->gameObject()->activeSelf());
  // Escape is its way out.
  Step();
  EXPECT_TRUE(engine::render::PressBack(*world));
  EXPECT_FALSE(popup->gameObject()->activeSelf());
}

}  // namespace
