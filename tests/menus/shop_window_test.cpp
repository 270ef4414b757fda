// The shop in the window (SDL's offscreen driver), used with the mouse and the Escape key: from the
// home screen's button a power-up, the no-ads offer, a bundle and a coin pack are bought with the
// local store, each confirmed by its dialogue. Set WORDRACE_TEST_PICTURES to a folder to keep the
// pictures.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/render/window/window.h"
#include "engine/ui/rect_transform.h"
#include "menus/shop/purchase_dialogue.h"
#include "menus/shop/shop.h"
#include "menus/shop/shop_buy_options.h"
#include "menus/shop/shop_items.h"
#include "race/powerups/power_ups_manager.h"
#include "shell/core/configurations.h"
#include "shell/core/currency_manager.h"
#include "shell/core/encrypted_prefs.h"
#include "tests/menus/menus_fixture.h"
#include "tests/menus/shop_fixture.h"
#include "tests/support/picture_helpers.h"

using namespace engine;

namespace {

constexpr int kH = testsupport::kWindowHeight;

class ShopWindowTest : public menustest::MainSceneTest {
 protected:
  void SetUp() override {
    MainSceneTest::SetUp();
    if (!render::Window::Available()) GTEST_SKIP() << "built without the window presenter";
    render::WindowOptions o;
    o.width = testsupport::kWindowWidth;
    o.height = kH;
    o.offscreen = true;
    window = render::Window::Open(*world, o);
    ASSERT_TRUE(window);
    Boot();
    ASSERT_TRUE(RunUntil([&] { return gm->mainMenu && gm->mainMenu->IsShowingContent; }, 5));
    RunFor(1);
  }
  void TearDown() override {
    window.reset();
    MainSceneTest::TearDown();
  }
  // A mouse click at the middle of `go`, which must be what the pointer finds there.
  void Click(GameObject* go) {
    ASSERT_NE(go, nullptr);
    const Vector2 centre = shoptest::Centre(go);
    GameObject* hit = ui::Pointer::Raycast(centre);
    bool onIt = false;
    for (GameObject* g = hit; g && !onIt; g = g->parentObject()) onIt = g == go;
    ASSERT_TRUE(onIt) << go->name() << " is covered by " << (hit ? hit->name() : "nothing");
    const Vector2 at{centre.x, static_cast<float>(kH) - centre.y};
    window->PostMouse(render::MouseAction::Press, at);
    window->PostMouse(render::MouseAction::Release, at);
    window->PumpEvents();
    Step();
  }
  void Escape() {
    window->PostKey(render::Key::Escape);
    window->PumpEvents();
    Step();
  }
  // Draws the frame: every sprite named so far has its picture.
  void Draw(const std::string& name) {
    window->Present(true);
    std::string missing;
    for (const std::string& m : window->MissingSprites()) missing += " " + m;
    EXPECT_TRUE(missing.empty()) << name << " names sprites without a picture:" << missing;
    testsupport::KeepPicture(*window, name);
  }
  // The dialogue of a purchase opened, drawn, and put away by Escape.
  void ConfirmDialogue(const std::string& name, const std::string& package) {
    ASSERT_TRUE(RunUntil([&] { return shoptest::Dialogue() != nullptr; }, 2)) << name;
    RunFor(1);
    Draw(name);
    EXPECT_EQ(std::string(shoptest::Dialogue()->packageNameText->text), package);
    Escape();
    EXPECT_TRUE(RunUntil([&] { return shoptest::DialogueCount() == 0; }, 2)) << name;
  }
  template <class T>
  T* Item(const Ref<GameObject>& section, std::size_t index) {
    Transform* t = section->transform();
    return static_cast<int>(index) < t->childCount() ? t->GetChild(static_cast<int>(index))->gameObject()->GetComponent<T>()
                                                     : nullptr;
  }
  int Count(const char* key) { return PowerUpsManager::Instance()->GetPowerUpInfo(key)->currentCount; }

  std::unique_ptr<render::Window> window;
};

TEST_F(ShopWindowTest, APowerUpNoAdsABundleAndCoinsAreBoughtWithTheMouse) {
  Configurations::Instance()->PowerUpCooldown = false;
  CurrencyManager::Instance()->SetCoins(1000);
  const int hints = Count("hintPower"), bulls = Count("bullPower");
  Click(ButtonNamed(Home(), "Shop")->gameObject());
  RunFor(1);
  Shop* shop = gm->shop.get();
  ASSERT_TRUE(shop->gameObject()->activeInHierarchy());
  Draw("shop");

  // Two hints for coins: the panel's quantity, then its buy button.
  ShopPowerUpItem* power = Item<ShopPowerUpItem>(shop->powerContainer, 0);
  ASSERT_NE(power, nullptr);
  ASSERT_EQ(power->PowerData.powername, "hintPower");
  Click(power->gameObject());
  RunFor(0.5f);
  ShopBuyOptions* panel = shop->buyOptions.get();
  ASSERT_TRUE(panel->gameObject()->activeInHierarchy());
  Click(panel->IncreaseBtn->gameObject());
  EXPECT_EQ(std::string(panel->addCountText->text), "2");
  Draw("shop_buy_panel");
  Click(panel->buyBtn->gameObject());
  EXPECT_EQ(Count("hintPower"), hints + 2);
  EXPECT_EQ(CurrencyManager::Instance()->coins, 1000 - 2 * gm->GetPowerUpPrice("hintPower"));
  ASSERT_EQ(shoptest::DialogueCount(), 1);
  RunFor(0.5f);
  Draw("shop_power_dialogue");
  Escape();
  EXPECT_EQ(shoptest::DialogueCount(), 0);
  const int coins = CurrencyManager::Instance()->coins;

  Click(shop->PremiereItem->gameObject());
  ConfirmDialogue("shop_no_ads_dialogue", "Removed Ads");
  EXPECT_TRUE(EncryptedPrefs::GetBool("noads", false));

  ShopChestItem* starter = Item<ShopChestItem>(shop->chestContainer, 0);
  ASSERT_NE(starter, nullptr);
  Click(starter->button.get());
  ConfirmDialogue("shop_bundle_dialogue", "Starter Chest");
  EXPECT_EQ(Count("hintPower"), hints + 2 + 3);
  EXPECT_EQ(Count("bullPower"), bulls + 3);

  ShopCoinItem* bag = nullptr;
  for (ShopCoinItem* item : shop->coinContainer->GetComponentsInChildren<ShopCoinItem>())
    if (item->det.name == "Bag of Coins") bag = item;
  ASSERT_NE(bag, nullptr);
  Click(bag->gameObject());
  ConfirmDialogue("shop_coins_dialogue", "Bag of Coins");
  EXPECT_EQ(CurrencyManager::Instance()->coins, coins + 1000 + 3000);
  EXPECT_TRUE(shoptest::Store().Unconfirmed().empty());

  // Escape leaves the shop for the home screen.
  Escape();
  EXPECT_TRUE(RunUntil([&] { return !shop->gameObject()->activeInHierarchy(); }, 2));
  EXPECT_TRUE(RunUntil([&] { return gm->mainMenu->IsShowingContent; }, 2));
}

}  // namespace
