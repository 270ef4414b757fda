// The shop screen and its catalogue, store purchases and their dialogues, on the real main scene.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/console.h"
#include "engine/json/json.h"
#include "engine/render/back_button.h"
#include "engine/services/ads.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/selectable.h"
#include "menus/shop/purchase_dialogue.h"
#include "menus/shop/purchase_rewards_manager.h"
#include "menus/shop/shop.h"
#include "menus/shop/shop_items.h"
#include "race/powerups/power_ups_manager.h"
#include "shell/core/configurations.h"
#include "shell/core/currency_manager.h"
#include "shell/core/debug_log.h"
#include "shell/core/encrypted_prefs.h"
#include "tests/menus/menus_fixture.h"
#include "tests/menus/shop_fixture.h"

namespace {

// A name with a number, built by appending: g++ 12 at -O3 warns falsely on "text" + std::to_string(n).
std::string Numbered(const char* prefix, std::size_t n) {
  std::string name(prefix);
  name += std::to_string(n);
  return name;
}

using engine::services::StorePurchase;
using shoptest::Dialogue;
using shoptest::Events;
using shoptest::Store;
using shoptest::Tap;
using V = std::vector<std::string>;

// Product id the purchase tests share. The built-in catalogue lists it as "Bag of Coins", so a
// grant of it adds 3000 coins.
constexpr const char* kBag = "wordrace.coins.bag";

// Boots the main scene once in SetUp. A test that calls RestartWorld has to call Start itself
// before it touches gm or the shop again. Saved preferences and services.json outlive the restart,
// so balances are compared with a value read beforehand and not with fixed totals.
class ShopTest : public menustest::MainSceneTest {
 protected:
  void SetUp() override {
    MainSceneTest::SetUp();
    Start();
  }
  // The main scene, logging everything: some tests read the lines that say what was refused.
  void Start() {
    Boot();
    DebugLog::LogLevel = LogLevel::All;
  }
  Shop* TheShop() { return gm->shop.get(); }
  void Open(bool fromGameplay = false, bool fromDailyChallenge = false) {
    gm->ShowShop(fromGameplay, fromDailyChallenge, true);
    RunFor(0.5f);
  }
  // Replaces the catalogue the game holds but does not redraw the screen. A shop that is already
  // open has to be closed and opened again before its items follow the new text.
  void UseCatalogue(const std::string& text) { gm->ShopDataFinal = engine::json::Parse<ShopData>(text); }
  template <class T>
  static std::vector<T*> ItemsIn(const engine::Ref<engine::GameObject>& section) {
    // Looks at direct children only and keeps their order, so comparing the result with a list
    // also checks the order on screen. Children without a T are skipped, and a T nested deeper is
    // not found.
    std::vector<T*> out;
    engine::Transform* t = section->transform();
    for (int i = 0; i < t->childCount(); ++i)
      if (T* item = t->GetChild(i)->gameObject()->GetComponent<T>()) out.push_back(item);
    return out;
  }
  // "name" of each coin item, "name*" when it shows its free caption, "name-" when its amount is hidden.
  V CoinItems() {
    // Markers are appended in a fixed order: "*", "-", then "!" for the best-buy mark. The
    // built-in bag therefore reads "Bag of Coins!", and an entry with count 0 reads "Handful-".
    V out;
    for (ShopCoinItem* item : ItemsIn<ShopCoinItem>(TheShop()->coinContainer)) {
      std::string s = item->NameText->text;
      // The star needs the free caption on and the price off. An item showing both gets no star,
      // so the comparison fails and the overlap is noticed.
      if (item->FreeText->gameObject()->activeSelf() && !item->PriceText->gameObject()->activeSelf()) s += "*";
      if (!item->CoinText->gameObject()->activeSelf()) s += "-";
      if (item->BestBuy->activeSelf()) s += "!";
      out.push_back(s);
    }
    return out;
  }
  // Each bundle: its name, coins and "icon xcount" for each power-up cell.
  V Chests() {
    // The first built-in bundle reads "Starter Chest 1000 hint_roundx3 bullseye_roundx3".
    V out;
    for (ShopChestItem* chest : ItemsIn<ShopChestItem>(TheShop()->chestContainer)) {
      std::string s = chest->ItemName->text;
      s.append(" ").append(chest->coinsText->text);
      engine::Transform* cells = chest->itemsContainer.get();
      for (int i = 0; i < cells->childCount(); ++i) {
        // Relies on the cell's child order: child 0 carries the icon's Image and child 1 the
        // count's Text. Reordering the cell's children breaks this helper.
        engine::Transform* cell = cells->GetChild(i);
        s.append(" ")
            .append(cell->GetChild(0)->gameObject()->GetComponent<engine::ui::Image>()->sprite)
            .append("x")
            .append(cell->GetChild(1)->gameObject()->GetComponent<engine::ui::Text>()->text);
      }
      out.push_back(s);
    }
    return out;
  }
  // Matches the caption exactly and returns the first hit, or null when there is none. Catalogues
  // used with it need distinct names.
  ShopCoinItem* CoinItem(const std::string& name) {
    for (ShopCoinItem* item : ItemsIn<ShopCoinItem>(TheShop()->coinContainer))
      if (std::string(item->NameText->text) == name) return item;
    return nullptr;
  }
  int Coins() { return CurrencyManager::Instance()->coins; }
  PurchaseRewardsManager* Rewards() { return PurchaseRewardsManager::Existing(); }
  // Makes a purchase record with a transaction id of the test's choosing, without going through
  // the store, so the same transaction can be presented twice.
  static StorePurchase Bought(const std::string& product, const std::string& tx) { return {product, tx}; }
  int PowerCount(const char* key) { return PowerUpsManager::Instance()->GetPowerUpInfo(key)->currentCount; }
};

// ---------------------------------------------------------------- the catalogue on the screen

TEST_F(ShopTest, EachOpeningBuildsTheCatalogueInOrderOnce) {
  struct Case {
    const char* name;
    const char* catalogue;  // null: the built-in one
    bool cooldowns;
    std::string premiereBadge;  // "" when the premiere item stays hidden; "-" shown without a badge
    int powerItems;
    V chests, coins;
  } cases[] = {
      {"BuiltIn", nullptr, true, "500", 0,
       {"Starter Chest 1000 hint_roundx3 bullseye_roundx3", "Champion Chest 5000 hint_roundx10 bullseye_roundx10"},
       {"Free Coins*", "Pouch of Coins", "Bag of Coins!", "Chest of Coins"}},
      {"PowerUpsCountedNotCooledDown", nullptr, false, "500", 2,
       {"Starter Chest 1000 hint_roundx3 bullseye_roundx3", "Champion Chest 5000 hint_roundx10 bullseye_roundx10"},
       {"Free Coins*", "Pouch of Coins", "Bag of Coins!", "Chest of Coins"}},
      {"OnlyNoAds",
       R"({"purchase_coins": [{"name": "No Ads", "sku": "x.noads", "count": 0}]})", false, "-", 0, {}, {}},
      {"TwoNoAdsTheFirstWins",
       R"({"purchase_coins": [{"name": "No Ads", "sku": "a.noads", "count": 7}, {"name": "No Ads", "sku": "b.noads",
           "count": 9}, {"name": "Handful", "sku": "h.coin", "count": 0}, {"name": "Gift", "sku": "rewardedvideo",
           "count": 5}]})",
       true, "7", 0, {}, {"Handful-", "Gift*"}},
      {"NoBundleWithoutPowers", R"({"bundles": [{"name": "Plain", "sku": "plain", "coins": 9}]})", true, "", 0,
       {"Plain 9"}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A null catalogue means whatever the game holds at that moment. A replaced catalogue stays
    // for the following cases, so the cases that use the built-in one have to come first.
    if (c.catalogue) UseCatalogue(c.catalogue);
    // Set before opening because the items are built during it: with cooldowns on, the power-up
    // title is hidden and the section stays empty; with them off, it holds two items.
    Configurations::Instance()->PowerUpCooldown = c.cooldowns;
    // Twice in a row: the items of the first opening are gone with it.
    for (int opening = 0; opening < 2; ++opening) {
      Open();
      Shop* shop = TheShop();
      ShopCoinItem* premiere = shop->PremiereItem.get();
      EXPECT_EQ(premiere->gameObject()->activeSelf(), !c.premiereBadge.empty());
      if (!c.premiereBadge.empty()) {
        // The badge shows the count of the no-ads entry. With count 0 it is hidden and reads "-";
        // with two such entries counted 7 and 9 it reads "7", from the first.
        EXPECT_EQ(premiere->PremierData->activeSelf() ? std::string(premiere->CoinText->text) : "-", c.premiereBadge);
      }
      EXPECT_EQ(shop->powerUpTitle->activeSelf(), !c.cooldowns);
      EXPECT_EQ(static_cast<int>(ItemsIn<ShopPowerUpItem>(shop->powerContainer).size()), c.powerItems);
      EXPECT_EQ(Chests(), c.chests);
      EXPECT_EQ(CoinItems(), c.coins);
      shop->OnCloseBtnClicked();
      RunFor(0.5f);
      // Closing takes some frames, hence the wait. The assertion stops the test here because a
      // second opening proves nothing unless the shop really closed.
      ASSERT_FALSE(shop->gameObject()->activeSelf());
    }
    // The premiere item keeps what the last catalogue with an offer gave it.
    TheShop()->PremiereItem->gameObject()->SetActive(false);
  }
}

TEST_F(ShopTest, StoreItemsShowTheStoresPriceAndTheShopFitsTheScreen) {
  // Power-up items exist only with cooldowns off, and the count of nine further down includes
  // them.
  Configurations::Instance()->PowerUpCooldown = false;
  Open();
  EXPECT_EQ(std::string(CoinItem("Bag of Coins")->PriceText->text), "$4.99");
  EXPECT_EQ(std::string(TheShop()->PremiereItem->PriceText->text), "$2.99");
  // Index 1 is the second bundle of the built-in catalogue, "Champion Chest".
  EXPECT_EQ(std::string(ItemsIn<ShopChestItem>(TheShop()->chestContainer)[1]->priceText->text), "$6.99");
  // A product the store does not sell says so.
  UseCatalogue(R"({"purchase_coins": [{"name": "Sack", "sku": "unsold.coin", "count": 3}]})");
  TheShop()->OnCloseBtnClicked();
  RunFor(0.5f);
  Open();
  EXPECT_EQ(std::string(CoinItem("Sack")->PriceText->text), "Unavailable");
  // Every item of the built-in catalogue stands inside the scrolled view.
  gm->LoadShopData();
  TheShop()->OnCloseBtnClicked();
  RunFor(0.5f);
  Open();
  // Corner 0 is the lower left and corner 2 the upper right, so comparing their y values is enough
  // to tell whether an item sticks out below or above the view.
  const auto view = static_cast<engine::ui::RectTransform*>(TheShop()->scrolRect->transform())->GetWorldCorners();
  std::vector<engine::Component*> items;
  for (auto* item : TheShop()->GetComponentsInChildren<ShopItemBase>()) items.push_back(item);
  for (auto* item : TheShop()->GetComponentsInChildren<ShopPowerUpItem>()) items.push_back(item);
  // Nine is the premiere item, two bundles and four coin items from the first search, plus two
  // power-ups from the second. Checking the count keeps the loop below from passing over an empty
  // or short list.
  EXPECT_EQ(items.size(), 9u);
  for (engine::Component* item : items) {
    const auto corners = static_cast<engine::ui::RectTransform*>(item->transform())->GetWorldCorners();
    // Half a unit of slack absorbs rounding in the layout.
    EXPECT_GE(corners[0].y, view[0].y - 0.5f) << item->gameObject()->name();
    EXPECT_LE(corners[2].y, view[2].y + 0.5f) << item->gameObject()->name();
  }
}

TEST_F(ShopTest, ACataloguePictureIsANameNeverAPath) {
  // The two flags separate form from existence. "Shop/not_drawn" is a well-formed name without a
  // picture behind it, while "../secret" is refused for its form before any picture matters.
  struct Name {
    const char* name;
    bool pictureName;
    bool shown;  // the game has that picture
  } names[] = {
      {"Shop/coins_bag", true, true},  {"coins bag.v2", true, false}, {"Shop/not_drawn", true, false},
      {"/etc/passwd", false, false},   {"../secret", false, false},   {"Shop/../../x", false, false},
      {"C:\\x", false, false},         {"a\\b", false, false},        {"Shop//x", false, false},
      {"Shop/", false, false},         {"./x", false, false},
  };
  std::string catalogue = R"({"purchase_coins": [)";
  for (std::size_t i = 0; i < std::size(names); ++i) {
    if (i) catalogue += ",";
    // Each entry goes through the JSON writer so that the backslashes in names such as "C:\x" are
    // escaped. Pasted in raw, they would change the name or make the text invalid.
    catalogue += engine::json::Write(CoinDetails{Numbered("Pack", i), false, "p.coin", "", 10, names[i].name, 0});
  }
  UseCatalogue(catalogue + "]}");
  // Starts capturing before the shop opens, since the messages counted below are logged while the
  // items are built.
  engine::ConsoleCapture log;
  Open();
  for (std::size_t i = 0; i < std::size(names); ++i) {
    SCOPED_TRACE(names[i].name);
    EXPECT_EQ(IsPictureName(names[i].name), names[i].pictureName);
    ShopCoinItem* item = CoinItem(Numbered("Pack", i));
    ASSERT_NE(item, nullptr);
    // Both kinds of bad name, refused or merely missing, fall back to the ordinary coin picture
    // instead of leaving the item blank.
    EXPECT_EQ(std::string(item->CoinImage->sprite), names[i].shown ? names[i].name : app::kCoinSprite);
  }
  int refused = 0, missing = 0;
  for (const auto& line : log.lines()) {
    // The comparison yields 0 or 1, so each matching line adds one.
    refused += line.text.find("is not a picture name") != std::string::npos;
    missing += line.text.find("there is no picture") != std::string::npos;
  }
  // Eight of the eleven names are malformed and two are well formed but have no picture. The exact
  // counts also catch a message logged twice for one item.
  EXPECT_EQ(refused, 8);
  EXPECT_EQ(missing, 2);
}

TEST_F(ShopTest, ClosingReturnsToWhereTheShopWasOpenedFrom) {
  Open(false, true);
  TheShop()->OnCloseBtnClicked();
  RunFor(0.5f);
  EXPECT_FALSE(TheShop()->gameObject()->activeSelf());
  // The flag is cleared by closing, so the next opening from the home screen is not mistaken for
  // one from the daily challenge.
  EXPECT_FALSE(TheShop()->fromDailyChallenge);
  // From the home screen after the daily challenge: back home, by Escape.
  Open();
  EXPECT_FALSE(gm->mainMenu->IsShowingContent);
  // PressBack returns whether something took the key, so this also checks that the open shop
  // handles it.
  EXPECT_TRUE(engine::render::PressBack(*world));
  RunFor(0.5f);
  EXPECT_FALSE(TheShop()->gameObject()->activeSelf());
  EXPECT_TRUE(gm->mainMenu->IsShowingContent);
  // Opened again while it closes, it stays.
  Open();
  TheShop()->OnCloseBtnClicked();
  // Called with no frame in between, while the close is still under way.
  gm->ShowShop(false, false, true);
  // Longer than the half second a close is given elsewhere, so a close that had not been called
  // off would have hidden the shop by now.
  RunFor(1);
  EXPECT_TRUE(TheShop()->gameObject()->activeSelf());
  EXPECT_TRUE(TheShop()->IsShowingContent);
}

// ---------------------------------------------------------------- granting store products

TEST_F(ShopTest, ProductsAreRoutedByTheirIdAndGrantedOnce) {
  struct Case {
    const char* product;
    PurchaseRewardsManager::Grant grant;
    int coins, hints, bulls;
    bool noAds;
  } cases[] = {
      {"wordrace.noads", PurchaseRewardsManager::Grant::Granted, 0, 0, 0, true},
      {"wordrace.coins.noads", PurchaseRewardsManager::Grant::Granted, 0, 0, 0, true},
      {kBag, PurchaseRewardsManager::Grant::Granted, 3000, 0, 0, false},
      {"wordrace.chest.starter", PurchaseRewardsManager::Grant::Granted, 1000, 3, 3, false},
      {"wordrace.coins.gone", PurchaseRewardsManager::Grant::NotListed, 0, 0, 0, false},
      {"wordrace.chest.gone", PurchaseRewardsManager::Grant::NotListed, 0, 0, 0, false},
      {"WORDRACE.COINS.BAG", PurchaseRewardsManager::Grant::NotListed, 0, 0, 0, false},
  };
  // Counts on across the cases, giving transactions t1, t2 and so on. A reused id would be
  // answered with AlreadyGranted.
  int tx = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.product);
    // The flag is saved and would carry over from an earlier case, making the check for false fail
    // in the later ones.
    EncryptedPrefs::DeleteKey("noads");
    const int coins = Coins(), hints = PowerCount("hintPower"), bulls = PowerCount("bullPower");
    const StorePurchase p = Bought(c.product, Numbered("t", ++tx));
    // The no-ads ending wins over the coins part, so "wordrace.coins.noads" adds no coins. Ids are
    // compared with their case: "WORDRACE.COINS.BAG" is not the listed bag.
    EXPECT_EQ(Rewards()->ProcessRewardForProduct(p), c.grant);
    EXPECT_EQ(Coins() - coins, c.coins);
    EXPECT_EQ(PowerCount("hintPower") - hints, c.hints);
    EXPECT_EQ(PowerCount("bullPower") - bulls, c.bulls);
    EXPECT_EQ(EncryptedPrefs::GetBool("noads", false), c.noAds);
    if (c.grant != PurchaseRewardsManager::Grant::Granted) continue;
    // The goods and the transaction are on disk together.
    RestartWorld();
    Start();
    EXPECT_EQ(Coins() - coins, c.coins);
    EXPECT_EQ(PowerCount("hintPower") - hints, c.hints);
    // The same product and transaction after a restart must be recognised from saved data alone,
    // and the balance checked next must not move.
    EXPECT_EQ(Rewards()->ProcessRewardForProduct(p), PurchaseRewardsManager::Grant::AlreadyGranted);
    EXPECT_EQ(Coins() - coins, c.coins);
  }
}

TEST_F(ShopTest, EveryStorePurchaseOutcomeHasItsDialogueAndEvents) {
  struct Case {
    const char* name;
    const char* plan;
    const char* item;  // the coin item tapped
    bool success;
    std::string text;  // the package name, or the failure message
    int coins;
    V failed;
  } cases[] = {
      {"Paid", nullptr, "Bag of Coins", true, "Bag of Coins", 3000, {}},
      {"Cancelled", R"({"mode": "fail", "error": "UserCancelled"})", "Bag of Coins", false,
       "Something went wrong. Try again later\nError: UserCancelled", 0,
       {"type=coin,item=wordrace.coins.bag,reason=UserCancelled"}},
      {"Declined", R"({"mode": "fail", "error": "card declined"})", "Pouch of Coins", false,
       "Something went wrong. Try again later\nError: PaymentDeclined", 0,
       {"type=coin,item=wordrace.coins.pouch,reason=PaymentDeclined"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Written before the restart so that the new services read the plan. The temporary stream
    // closes at the end of the statement, which puts the text on disk in time. A case without a
    // plan writes "{}" to clear the previous one.
    std::ofstream(dataDir + "/services.json") << (c.plan ? std::string(R"({"store": )") + c.plan + "}" : "{}");
    RestartWorld();
    Start();
    const int coins = Coins();
    Open();
    Tap(CoinItem(c.item)->gameObject());
    RunFor(0.7f);
    PurchaseDialogue* d = Dialogue();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->purchaseSuccessDialogue->activeSelf(), c.success);
    EXPECT_EQ(d->purchaseFailedDialogue->activeSelf(), !c.success);
    // The dialogue shows the reason's name, not the store's raw text: "card declined" in the plan
    // appears as PaymentDeclined.
    EXPECT_EQ(std::string(c.success ? d->packageNameText->text : d->purchaseFailedText->text), c.text);
    EXPECT_EQ(Coins() - coins, c.coins);
    // Reads the saved balance as well as the one in memory, against the same starting value, so
    // coins that were granted but not saved are caught.
    EXPECT_EQ(EncryptedPrefs::GetInt(CurrencyManager::kCoinsKey, 0) - coins, c.coins);
    EXPECT_EQ(Events("store_item_failed"), c.failed);
    // Holds for failures too: a cancelled or declined purchase leaves nothing to be delivered
    // later.
    EXPECT_TRUE(Store().Unconfirmed().empty());
    if (c.success) {
      EXPECT_EQ(std::string(d->coinsText->text), "3000");
      const std::string balance = std::to_string(coins + 3000);
      // The balance reported is the one after the grant. Comparing the whole list also catches an
      // event sent twice.
      EXPECT_EQ(Events("store_item_purchase"), V{"type=coin,item=wordrace.coins.bag,wallet_balance=" + balance});
      EXPECT_EQ(shoptest::LastUserProperty("wallet_balance"), balance);
      EXPECT_EQ(shoptest::Tokens(), V{"t5qhzn"});
    } else {
      EXPECT_TRUE(Events("store_item_purchase").empty());
    }
    // Escape is its way out (OK in the success view, after the coins flew).
    EXPECT_TRUE(engine::render::PressBack(*world));
    RunFor(1);
    EXPECT_EQ(Dialogue(), nullptr);
    EXPECT_TRUE(TheShop()->gameObject()->activeSelf());
  }
}

TEST_F(ShopTest, BundleAndNoAdsDialoguesShowWhatWasGranted) {
  Open();
  ShopChestItem* starter = ItemsIn<ShopChestItem>(TheShop()->chestContainer)[0];
  Tap(starter->button.get());
  // Longer than the 0.7 seconds used for coin packs, because the power-up icons appear one after
  // the other and have to finish first.
  RunFor(1.3f);
  PurchaseDialogue* d = Dialogue();
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(std::string(d->packageNameText->text), "Starter Chest");
  // The section is switched through the parent of the content, so the parent's own state is what
  // tells whether it shows.
  EXPECT_TRUE(d->powerItemsContent->parent()->gameObject()->activeSelf());
  ASSERT_EQ(d->purchasedItemRects.size(), 2u);
  // The icons came in one after the other and stand at their rest.
  for (const auto& rect : d->purchasedItemRects) {
    EXPECT_FLOAT_EQ(rect->localScale().x, 1);
    EXPECT_FLOAT_EQ(rect->gameObject()->GetComponent<engine::ui::CanvasGroup>()->alpha(), 1);
    EXPECT_EQ(std::string(rect->gameObject()->GetComponent<PurchasedItem>()->countText->text), "3");
  }
  d->OnPurchaseSuccesClosed();
  RunFor(1);

  // No ads: twice, the flag stays and nothing else comes; no coins fly.
  const int coins = Coins();
  // The second round buys a product that is already owned. It still gets its dialogue, while the
  // flag and the balance stay as they were.
  for (int i = 0; i < 2; ++i) {
    Tap(TheShop()->PremiereItem->gameObject());
    RunFor(0.7f);
    d = Dialogue();
    ASSERT_NE(d, nullptr);
    EXPECT_TRUE(d->IsNoAd);
    EXPECT_EQ(std::string(d->packageNameText->text), "Removed Ads");
    EXPECT_FALSE(d->coinsContainer->activeSelf());
    EXPECT_FALSE(d->powerItemsContent->parent()->gameObject()->activeSelf());
    ButtonNamed(d->gameObject(), "Close")->Click();
    RunFor(0.3f);
    EXPECT_EQ(Dialogue(), nullptr);
  }
  EXPECT_TRUE(EncryptedPrefs::GetBool("noads", false));
  EXPECT_EQ(Coins(), coins);
  // One event for the bundle and two for the no-ads purchases.
  EXPECT_EQ(Events("store_item_purchase").size(), 3u);
}

TEST_F(ShopTest, FreeCoinsComeAfterARewardedAdAndNotWithout) {
  // No ad to be had: the toast, no coins.
  RestartWorld();
  // Set between the restart and the start, so the game finds no ad from its first request on.
  // After Start one might already be loaded.
  static_cast<engine::services::LocalAdsMediation&>(engine::services::Get<engine::services::IAdsMediation>())
      .settings()
      .fill = 0;
  Start();
  const int coins = Coins();
  Open();
  Tap(CoinItem("Free Coins")->gameObject());
  // Checked with no frame run since the tap: the overlay has to come up within the tap itself.
  EXPECT_TRUE(LoadingShown());
  // Waits for the toast itself: the start-up's failed sign-in, answered at any frame over the
  // socket, may hide the loading overlay before the ad has failed.
  const auto toastShown = [&] {
    // The search includes inactive objects, so each one's visibility is checked.
    // NoInternetDialogue is a GameAlert too and is left out, or it could pass for the toast.
    for (GameAlert* a : engine::FindObjectsOfType<GameAlert>(true))
      if (!dynamic_cast<NoInternetDialogue*>(a) && a->gameObject()->activeInHierarchy()) return true;
    return false;
  };
  ASSERT_TRUE(RunUntil([&] { return toastShown() && !LoadingShown(); }, 15));
  EXPECT_EQ(Coins(), coins);
  EXPECT_EQ(Dialogue(), nullptr);

  // An ad: its coins and the dialogue; the store is never asked.
  static_cast<engine::services::LocalAdsMediation&>(engine::services::Get<engine::services::IAdsMediation>())
      .settings()
      .fill = 1;
  // Leaves time for an ad to be loaded now that one is available, before the tap asks for it.
  RunFor(3);
  Tap(CoinItem("Free Coins")->gameObject());
  ASSERT_TRUE(RunUntil([&] { return Dialogue() != nullptr; }, 15));
  EXPECT_FALSE(LoadingShown());
  EXPECT_EQ(Coins(), coins + 25);
  EXPECT_EQ(std::string(Dialogue()->packageNameText->text), "Free Coins");
  EXPECT_EQ(Events("store_item_purchase"), V{"type=coin,item=rw_coins,wallet_balance=" + std::to_string(coins + 25)});
  EXPECT_TRUE(Store().Unconfirmed().empty());
  Dialogue()->OnPurchaseSuccesClosed();
  RunFor(1);

  // A free-looking entry of another name does nothing.
  UseCatalogue(R"({"purchase_coins": [{"name": "Gift", "sku": "rewardedvideo", "count": 5}]})");
  TheShop()->OnCloseBtnClicked();
  RunFor(0.5f);
  Open();
  Tap(CoinItem("Gift")->gameObject());
  RunFor(0.7f);
  EXPECT_FALSE(LoadingShown());
  // Still only the 25 coins from the ad. The 5 of the "Gift" entry are not added, although the
  // screen shows it as free.
  EXPECT_EQ(Coins(), coins + 25);
  EXPECT_TRUE(Store().Unconfirmed().empty());
}

// ---------------------------------------------------------------- purchases never lost or granted twice

TEST_F(ShopTest, APendingPurchaseArrivesAtTheNextStartWhenPaid) {
  // In this mode the store never answers the purchase, so it stays pending: a toast appears, but
  // no dialogue and no coins.
  std::ofstream(dataDir + "/services.json") << R"({"store": {"mode": "never"}})";
  RestartWorld();
  Start();
  const int coins = Coins();
  Open();
  Tap(CoinItem("Bag of Coins")->gameObject());
  RunFor(0.7f);
  EXPECT_EQ(Toast(), PurchaseRewardsManager::kPendingMessage);
  EXPECT_EQ(Dialogue(), nullptr);
  EXPECT_EQ(Coins(), coins);
  // Paid while the game was closed: granted at the start, shown over the home screen.
  std::filesystem::remove(dataDir + "/services.json");
  RestartWorld();
  Start();
  RunFor(0.5f);
  EXPECT_EQ(Coins(), coins + 3000);
  ASSERT_NE(Dialogue(), nullptr);
  EXPECT_EQ(std::string(Dialogue()->packageNameText->text), "Bag of Coins");
  EXPECT_TRUE(Store().Unconfirmed().empty());
  // Once confirmed, the purchase must not be delivered again, so a further start changes nothing
  // and shows nothing.
  RestartWorld();
  Start();
  RunFor(0.5f);
  EXPECT_EQ(Coins(), coins + 3000);
  EXPECT_EQ(Dialogue(), nullptr);
}

TEST_F(ShopTest, APurchaseInterruptedBetweenGrantAndConfirmationIsGrantedOnce) {
  const int coins = Coins();
  // The game stops right after the grant: the store never hears of it.
  Store().purchased.RemoveOwner(Rewards());
  Store().Purchase(kBag);
  RunFor(0.7f);
  ASSERT_EQ(Store().Unconfirmed().size(), 1u);
  // Called directly, this grants the coins and records the transaction but does not confirm it to
  // the store, which is the state an interruption leaves behind.
  EXPECT_EQ(Rewards()->ProcessRewardForProduct(Store().Unconfirmed()[0]), PurchaseRewardsManager::Grant::Granted);
  RestartWorld();
  Start();
  RunFor(0.5f);
  // The store offers the purchase again at the start. The saved record turns that into a
  // confirmation only, so the total is one bag and not 6000 coins.
  EXPECT_EQ(Coins(), coins + 3000);
  EXPECT_TRUE(Store().Unconfirmed().empty());
  EXPECT_EQ(Dialogue(), nullptr);
  // The record is needed only until the store has its confirmation. Afterwards the transaction is
  // gone from the saved list, which keeps the list from growing with every purchase.
  EXPECT_TRUE(EncryptedPrefs::GetString(PurchaseRewardsManager::kGrantedKey, "").find("local-") == std::string::npos);
}

TEST_F(ShopTest, AProductTheCatalogueDoesNotListStaysPendingUntilOneDoes) {
  // A copy, because UseCatalogue overwrites the one the game holds and the full list is put back
  // at the end.
  const ShopData full = *gm->ShopDataFinal;
  UseCatalogue(R"({"purchase_coins": [{"name": "Pouch", "sku": "wordrace.coins.pouch", "count": 1}]})");
  const int coins = Coins();
  engine::ConsoleCapture log;
  // Bought through the manager directly, as the reduced catalogue gives the shop no item to tap
  // for this product.
  Rewards()->Buy(kBag, nullptr);
  RunFor(0.7f);
  EXPECT_TRUE(log.Contains(PurchaseRewardsManager::kNotListedError));
  ASSERT_NE(Dialogue(), nullptr);
  EXPECT_EQ(std::string(Dialogue()->purchaseFailedText->text), PurchaseRewardsManager::kNotListedMessage);
  EXPECT_EQ(Coins(), coins);
  // Leaving it unconfirmed is what keeps the paid purchase recoverable. Confirming it here would
  // lose it, since the store would not offer it again.
  EXPECT_EQ(Store().Unconfirmed().size(), 1u);
  Dialogue()->OnCloseBtnClicked();
  RunFor(0.5f);
  // A refreshed configuration whose catalogue still lacks it changes nothing, quietly.
  Configurations::OnConfigurationsUpdated.Invoke();
  UseCatalogue(R"({"purchase_coins": []})");
  RunFor(0.1f);
  EXPECT_EQ(Dialogue(), nullptr);
  EXPECT_EQ(Store().Unconfirmed().size(), 1u);
  // One that lists it grants it, once.
  Configurations::OnConfigurationsUpdated.Invoke();
  // Put in place after the event but before the next frame. The retry has to read the catalogue in
  // a later frame; done inside Invoke, it would still see the empty one and grant nothing.
  gm->ShopDataFinal = full;
  RunFor(0.1f);
  EXPECT_EQ(Coins(), coins + 3000);
  EXPECT_TRUE(Store().Unconfirmed().empty());
  RestartWorld();
  Start();
  RunFor(0.5f);
  EXPECT_EQ(Coins(), coins + 3000);
}

}  // namespace
