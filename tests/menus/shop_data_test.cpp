/*
 * Holds the built-in shop catalogue to the rules purchases depend on: known power-up names,
 * product ids whose text leads to the right kind of purchase, and a store product behind each id
 * the store has to sell. The catalogue tests read the real asset through the world fixture, while
 * the last test parses a short literal and needs no world.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <set>
#include <string>
#include <vector>

#include "engine/json/json.h"
#include "engine/platform/assets.h"
#include "engine/services/store.h"
#include "menus/shop/shop_data.h"
#include "shell/manager/builtin_texts.h"
#include "tests/support/record_keys.h"
#include "tests/support/world_fixture.h"

namespace json = engine::json;

namespace {

using BuiltinShop = testsupport::WorldTest;

TEST_F(BuiltinShop, CataloguePricesBothPowerUpsAndRoutesEveryProductId) {
  const auto text = engine::Assets::ReadText(BuiltinTexts::kShopData);
  ASSERT_TRUE(text.has_value());
  // An empty result means the catalogue has no key that ShopData does not know, such as a misspelt
  // one.
  EXPECT_EQ(testsupport::UnknownKeys<ShopData>(*text), std::vector<std::string>{});
  const auto shop = json::Parse<ShopData>(*text);

  // Power-up keys the game knows; any other name fails the power-up look-up.
  const std::set<std::string> keys{"hintPower", "bullPower"};
  std::set<std::string> priced;
  for (const auto& power : shop.purchase_power) {
    EXPECT_TRUE(keys.contains(power.powername)) << power.powername;
    // A power-up priced at 0 is left out of the set, so the comparison with keys fails for it just
    // as for a missing one.
    if (power.price > 0) priced.insert(power.powername);
  }
  EXPECT_EQ(priced, keys);

  // Purchases are routed by the product id's text: "noads", then "coin", else a bundle.
  ASSERT_FALSE(shop.bundles.empty());
  for (const auto& bundle : shop.bundles) {
    SCOPED_TRACE(bundle.sku);
    // A bundle is what remains when neither word matches, so a sku containing "coin" would be
    // handled as a coin purchase.
    EXPECT_EQ(bundle.sku.find("coin"), std::string::npos);
    EXPECT_EQ(bundle.sku.find("noads"), std::string::npos);
    EXPECT_GT(bundle.coins, 0);
    for (const auto& power : bundle.powers) EXPECT_TRUE(keys.contains(power.name)) << power.name;
  }
  int noAds = 0, freeCoins = 0;
  for (const auto& coins : shop.purchase_coins) {
    SCOPED_TRACE(coins.name);
    if (coins.name == "No Ads") {
      ++noAds;
      EXPECT_NE(coins.sku.find("noads"), std::string::npos);
    } else if (coins.name == "Free Coins") {
      ++freeCoins;
      EXPECT_EQ(coins.sku, "rewardedvideo");
      EXPECT_GT(coins.count, 0);
    } else {
      EXPECT_NE(coins.sku.find("coin"), std::string::npos);
      // "noads" is tested first, so a coin pack whose id held both words would be taken for the ad
      // removal.
      EXPECT_EQ(coins.sku.find("noads"), std::string::npos);
      EXPECT_GT(coins.count, 0);
    }
  }
  EXPECT_EQ(noAds, 1);
  EXPECT_EQ(freeCoins, 1);

  // Bundles are found by their exact sku only.
  EXPECT_EQ(shop.GetBundleDetailsForProductID(shop.bundles.back().sku), &shop.bundles.back());
  std::string upper = shop.bundles.front().sku;
  for (auto& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  EXPECT_EQ(shop.GetBundleDetailsForProductID(upper), nullptr);
  EXPECT_EQ(shop.GetBundleDetailsForProductID(""), nullptr);
}

TEST_F(BuiltinShop, TheStoreSellsEveryStoreProductOfTheCatalogue) {
  const auto shop = json::Parse<ShopData>(*engine::Assets::ReadText(BuiltinTexts::kShopData));
  auto& store = engine::services::Get<engine::services::IStore>();
  std::vector<std::string> skus;
  for (const auto& bundle : shop.bundles) skus.push_back(bundle.sku);
  for (const auto& coins : shop.purchase_coins)
    if (coins.sku != "rewardedvideo") skus.push_back(coins.sku);
  for (const std::string& sku : skus) EXPECT_NE(store.FindProduct(sku), nullptr) << sku;
  // Equal counts also rule out store products that the catalogue does not list.
  EXPECT_EQ(store.products().size(), skus.size());
}

TEST(ShopData, AbsentListsReadAsEmpty) {
  const auto shop = json::Parse<ShopData>(R"({"purchase_power": [{"powername": "hintPower", "price": 80}]})");
  EXPECT_TRUE(shop.bundles.empty());
  EXPECT_TRUE(shop.purchase_coins.empty());
  ASSERT_EQ(shop.purchase_power.size(), 1u);
  // Fields missing from the entry keep their defaults, here empty strings and 0.
  EXPECT_EQ(shop.purchase_power[0], (PowerUpDetails{"hintPower", "", 80, 0, ""}));
}

}  // namespace
