#pragma once
// The shop's items, one per catalogue entry: store items (coin packs, the no-ads offer, bundles)
// carry a store purchase button bound to their product id; the free-coins offer is paid by a
// rewarded ad instead; power-up items open the shop's buy panel.
#include <cstdint>
#include <string>

#include "engine/core/engine.h"
#include "engine/services/store.h"
#include "menus/shop/shop_data.h"
#include "race/powerups/power_up_info.h"

namespace engine::ui {
class Button;
class Image;
class Text;
}  // namespace engine::ui
class Shop;
class ShopItemBase;

// The store's purchase button: tapped, it buys its product; the answer goes to its item (through
// the purchase rewards manager, which also hears answers that come after the item is gone).
class StorePurchaseButton : public engine::Component {
 public:
  std::string productId;
  engine::Ref<ShopItemBase> item;

  // Binds itself to the button on its object.
  void Awake() override;
  void OnClick();
};

// Base of the store items: the store's answers to a purchase started from the item.
class ShopItemBase : public engine::Component {
 public:
  engine::Ref<StorePurchaseButton> purchaseButton;

  virtual void OnPurchaseSuccessful(const engine::services::StorePurchase& product);
  virtual void OnPurchaseFailed(const engine::services::StorePurchaseFailure& failure);
  void OnPurchaseSuccessfulOld(const engine::services::StorePurchase&) {}

 protected:
  // The store's display price of the product, "Unavailable" when the store does not sell it.
  static std::string DisplayPrice(const std::string& productId);
};

// A coin pack, the no-ads offer (the scene's premiere item) or the free-coins offer.
class ShopCoinItem : public ShopItemBase {
 public:
  std::string SkuID;
  std::int32_t rewardCoin = 0;
  engine::Ref<engine::ui::Image> BG;
  engine::Ref<engine::ui::Text> NameText;
  engine::Ref<engine::ui::Text> CoinText;
  engine::Ref<engine::ui::Text> PriceText;
  engine::Ref<engine::ui::Text> FreeText;  // may be absent
  engine::Ref<engine::ui::Image> CoinImage;
  engine::Ref<engine::GameObject> BestBuy;
  engine::Ref<engine::GameObject> PremierData;  // the no-ads offer's badge
  engine::Ref<engine::ui::Button> button;       // the item's own button
  CoinDetails det;

  static constexpr const char* kRewardedLocation = "shop";

  void SetUI(const CoinDetails& entry);
  // The free-coins offer: a rewarded ad, then its coins.
  void OnBuy();
  void RewardedComplete(bool success);

 private:
  bool freeHandlerAdded_ = false;
  bool adPending_ = false;
};

// A bundle: name, coins and one icon with its count per power-up granted.
class ShopChestItem : public ShopItemBase {
 public:
  engine::Ref<engine::ui::Image> IconImage;
  engine::Ref<engine::ui::Text> ItemName;
  engine::Ref<engine::ui::Text> coinsText;
  std::string itemPrefab;  // template of one power-up cell: first child an image, second a text
  engine::Ref<engine::Transform> itemsContainer;
  engine::Ref<engine::GameObject> button;  // carries the store purchase button
  engine::Ref<engine::ui::Text> priceText;

  // Replaces the power-up cells of an earlier filling.
  void SetUI(const ShopBundle& bundle);
};

// A power-up sold for coins; its button opens the shop's buy panel.
class ShopPowerUpItem : public engine::Component {
 public:
  engine::Ref<engine::ui::Image> IconImage;
  engine::Ref<engine::ui::Text> ItemPrice;
  engine::Ref<engine::ui::Image> CoinImage;
  std::int32_t purchasePrice = 0;
  std::int32_t ItemCount = 0;
  PowerUpDetails PowerData;
  engine::Ref<Shop> shopPanel;

  void SetUI(const PowerUpDetails& entry, Shop* shop);
  void OnBuy();
};

// A power-up entry of the shop as the power-up manager lists it (nothing builds these so far).
class ShopItem : public engine::Component {
 public:
  engine::Ref<engine::ui::Text> nameText;
  engine::Ref<engine::ui::Text> priceText;
  engine::Ref<engine::ui::Image> itemImage;
  engine::Ref<Shop> shop;
  PowerUpInfo itemInfo;

  void SetUI(const PowerUpInfo& info, Shop* _shop);
  void OnBtnClicked();
};

// The catalogue picture `name` for an image, when it is a picture name the game has; otherwise
// logged (naming `owner`) and the image keeps its picture.
void SetCataloguePicture(engine::ui::Image* image, const std::string& name, const std::string& owner);
