#include "menus/shop/shop_items.h"

#include <type_traits>

#include "engine/render/sprites.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "menus/shop/purchase_rewards_manager.h"
#include "menus/shop/shop.h"
#include "race/powerups/power_ups_manager.h"
#include "shell/core/currency_manager.h"
#include "shell/core/debug_log.h"
#include "shell/manager/game_manager.h"
#include "shell/services/ad_mediation_helper.h"

namespace {

void SetText(const engine::Ref<engine::ui::Text>& label, const std::string& text) {
  if (engine::ui::Text* t = label.get()) t->text = text;
}

template <class T>
void Show(const engine::Ref<T>& part, bool on) {
  if (T* p = part.get()) {
    if constexpr (std::is_same_v<T, engine::GameObject>)
      p->SetActive(on);
    else
      p->gameObject()->SetActive(on);
  }
}

const PowerUpInfo* PowerUp(const std::string& key) {
  PowerUpsManager* manager = PowerUpsManager::Existing();
  return manager ? manager->GetPowerUpInfo(key) : nullptr;
}

}  // namespace

void SetCataloguePicture(engine::ui::Image* image, const std::string& name, const std::string& owner) {
  if (!image || name.empty()) return;
  if (!IsPictureName(name)) {
    DebugLog::LogError("Shop: the picture of \"" + owner + "\" is not a picture name; the default picture is shown");
    return;
  }
  // A remote catalogue may name a picture this build does not have.
  if (engine::render::SpriteFile(name).empty()) {
    DebugLog::LogWarning("Shop: there is no picture \"" + name + "\" for \"" + owner + "\"; the default picture is shown");
    return;
  }
  image->SetSprite(name, image->textureSize);
}

// ---------------------------------------------------------------- the store's purchase button

void StorePurchaseButton::Awake() {
  if (auto* b = GetComponent<engine::ui::Button>()) b->onClick.Add(this, [this] { OnClick(); });
}

void StorePurchaseButton::OnClick() {
  // Taken off an item (the free-coins offer), it buys nothing.
  if (!enabled() || productId.empty()) return;
  PurchaseRewardsManager::Instance()->Buy(productId, item.get());
}

// ---------------------------------------------------------------- store items

void ShopItemBase::OnPurchaseSuccessful(const engine::services::StorePurchase& product) {
  PurchaseRewardsManager::Instance()->CompletePurchase(product);
}

void ShopItemBase::OnPurchaseFailed(const engine::services::StorePurchaseFailure& failure) {
  PurchaseRewardsManager::Instance()->FailPurchase(failure);
}

std::string ShopItemBase::DisplayPrice(const std::string& productId) {
  const engine::services::StoreProduct* p = engine::services::Get<engine::services::IStore>().FindProduct(productId);
  return p ? p->price : "Unavailable";
}

void ShopCoinItem::SetUI(const CoinDetails& entry) {
  SkuID = entry.sku;
  det = entry;
  if (StorePurchaseButton* store = purchaseButton.get()) {
    store->productId = entry.sku;
    store->item = this;
  }
  if (entry.name == "No Ads") {
    Show(PremierData, entry.count > 0);
    if (entry.count > 0) SetText(CoinText, std::to_string(entry.count));
  } else {
    rewardCoin = entry.count;
    SetText(NameText, entry.name);
    SetText(CoinText, std::to_string(entry.count));
    if (entry.count == 0) Show(CoinText, false);
  }
  SetCataloguePicture(CoinImage.get(), entry.image_name, entry.name);
  if (entry.sku == "rewardedvideo" || entry.name == "Free Coins") {
    // Paid by an ad, not the store.
    if (StorePurchaseButton* store = purchaseButton.get()) {
      store->SetEnabled(false);
      engine::Destroy(store);
    }
    purchaseButton = nullptr;
    if (engine::ui::Button* b = button.get(); b && !freeHandlerAdded_) {
      freeHandlerAdded_ = true;
      b->onClick.Add(this, [this] { OnBuy(); });
    }
    Show(PriceText, false);
    Show(FreeText, true);
  } else {
    SetText(PriceText, DisplayPrice(entry.sku));
    Show(PriceText, true);
    Show(FreeText, false);
  }
  gameObject()->SetActive(true);
  Show(BestBuy, entry.bestbuy);
}

void ShopCoinItem::OnBuy() {
  if (det.name != "Free Coins" || adPending_) return;
  adPending_ = true;
  GameManager* gm = GameManager::Instance();
  gm->UpdateLoadingDialogue(true);
  engine::Ref<ShopCoinItem> self(this);
  AdMediationHelper::Instance()->CheckRewarded(kRewardedLocation, [self](bool success) {
    if (ShopCoinItem* item = self.get()) item->RewardedComplete(success);
  });
}

void ShopCoinItem::RewardedComplete(bool success) {
  adPending_ = false;
  GameManager* gm = GameManager::Existing();
  if (gm) gm->UpdateLoadingDialogue(false);
  if (!success) {
    if (gm) gm->ShowFailedToLoadAd("");
    return;
  }
  CurrencyManager::Instance()->AddCoins(rewardCoin, false);
  if (Shop* shop = gm ? gm->shop.get() : nullptr) shop->ShowPurchaseSuccessDialogue(det);
}

void ShopChestItem::SetUI(const ShopBundle& bundle) {
  if (engine::GameObject* b = button.get())
    if (auto* store = b->GetComponent<StorePurchaseButton>()) {
      store->productId = bundle.sku;
      store->item = this;
    }
  SetText(ItemName, bundle.name);
  SetText(coinsText, std::to_string(bundle.coins));
  SetText(priceText, DisplayPrice(bundle.sku));
  gameObject()->SetActive(true);
  engine::Transform* cells = itemsContainer.get();
  if (!cells) return;
  // Cells of an earlier filling go; those made now stay whatever the layout does with the item.
  for (int i = cells->childCount() - 1; i >= 0; --i) engine::Destroy(cells->GetChild(i)->gameObject());
  for (const GamePower& power : bundle.powers) {
    engine::GameObject* cell = engine::Instantiate(itemPrefab, cells);
    if (!cell) continue;
    engine::Transform* t = cell->transform();
    const PowerUpInfo* info = PowerUp(power.name);
    if (!info) DebugLog::LogError("Shop: the bundle \"" + bundle.name + "\" grants an unknown power-up " + power.name);
    if (t->childCount() > 0 && info)
      if (auto* image = t->GetChild(0)->gameObject()->GetComponent<engine::ui::Image>())
        image->SetSprite(info->iconSprite, image->textureSize);
    if (t->childCount() > 1)
      if (auto* label = t->GetChild(1)->gameObject()->GetComponent<engine::ui::Text>())
        label->text = std::to_string(power.count);
  }
}

// ---------------------------------------------------------------- power-up items

void ShopPowerUpItem::SetUI(const PowerUpDetails& entry, Shop* shop) {
  PowerData = entry;
  if (const PowerUpInfo* info = PowerUp(entry.powername)) {
    if (engine::ui::Image* image = IconImage.get()) image->SetSprite(info->iconSprite, image->textureSize);
  } else {
    DebugLog::LogError("Shop: no power-up is called " + entry.powername);
  }
  purchasePrice = entry.price;
  SetText(ItemPrice, std::to_string(purchasePrice));
  ItemCount = entry.count;
  gameObject()->SetActive(true);
  shopPanel = shop;
}

void ShopPowerUpItem::OnBuy() {
  const PowerUpInfo* info = PowerUp(PowerData.powername);
  Shop* shop = shopPanel.get();
  if (!info || !shop) {
    DebugLog::LogError("Shop: no power-up is called " + PowerData.powername);
    return;
  }
  shop->PurchaseItem(*info);
}

void ShopItem::SetUI(const PowerUpInfo& info, Shop* _shop) {
  itemInfo = info;
  shop = _shop;
  SetText(nameText, info.itemName);
  const GameManager* gm = GameManager::Existing();
  SetText(priceText, std::to_string(gm ? gm->GetPowerUpPrice(info.key) : 0));
  if (engine::ui::Image* image = itemImage.get()) image->SetSprite(info.iconSprite, image->textureSize);
}

void ShopItem::OnBtnClicked() {
  if (Shop* s = shop.get()) s->PurchaseItem(itemInfo);
}
