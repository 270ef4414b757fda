/*
 * Fills one dialogue for one result and plays its opening and closing steps. Each success entry
 * point goes through ShowSuccess, writes its texts, lets ShowPowers build the icon rows, refits
 * the layout and starts IconAnimation. That routine works on purchasedItemRects, which
 * AddPurchasedItem fills, so the rows must be made before it starts. Closing a success runs once
 * through SuccessClosed, which waits for the coin flight before the content is hidden. Nothing is
 * granted here; the wallet is only read, for the purchase report.
 */
#include "menus/shop/purchase_dialogue.h"

#include "engine/services/analytics.h"
#include "engine/services/attribution.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_tweens.h"
#include "menus/coins/reward_buttons.h"
#include "menus/shop/purchase_rewards_manager.h"
#include "menus/shop/shop.h"
#include "menus/shop/shop_items.h"
#include "race/powerups/power_ups_manager.h"
#include "shell/core/currency_manager.h"
#include "shell/core/debug_log.h"
#include "shell/manager/game_manager.h"
#include "shell/services/cloud_services_helper.h"
#include "shell/ui/layout_components.h"

namespace {

// Scene references may be unset or already destroyed; this helper and Show then do nothing, so a
// dialogue without some part still fills the rest.
void SetText(const engine::Ref<engine::ui::Text>& label, const std::string& text) {
  if (engine::ui::Text* t = label.get()) t->text = text;
}

void Show(const engine::Ref<engine::GameObject>& go, bool on) {
  if (engine::GameObject* g = go.get()) g->SetActive(on);
}

const GameManager* Manager() { return GameManager::Existing(); }

// Null until the game manager exists and has its shop data. The pointer reaches into the manager's
// own data, so look up what is needed and let it go rather than keep it across frames.
const ShopData* Catalogue() {
  const GameManager* gm = Manager();
  return gm && gm->ShopDataFinal ? &*gm->ShopDataFinal : nullptr;
}

}  // namespace

void PurchasedItem::SetData(const std::string& picture, std::int32_t count) {
  if (engine::ui::Image* image = iconImage.get()) image->SetSprite(picture, image->textureSize);
  if (engine::ui::Text* label = countText.get()) {
    label->text = std::to_string(count);
    label->gameObject()->SetActive(count != 0);
  }
}

// ---------------------------------------------------------------- PurchaseDialogue

void PurchaseDialogue::ShowSuccess() {
  Show(purchaseSuccessDialogue, true);
  Show(purchaseFailedDialogue, false);
  reward_buttons::SetInteractable(successOkButton, true);
}

// Hides the whole block for an empty list, which is how callers without power-ups use it. Rows are
// added to those already there, never cleared. A power-up with no known info still gets its row
// and count, just without its picture.
void PurchaseDialogue::ShowPowers(const std::vector<GamePower>& powers) {
  engine::Transform* content = powerItemsContent.get();
  engine::Transform* block = content ? content->parent() : nullptr;
  if (block) block->gameObject()->SetActive(!powers.empty());
  PowerUpsManager* manager = PowerUpsManager::Existing();
  for (const GamePower& power : powers) {
    const PowerUpInfo* info = manager ? manager->GetPowerUpInfo(power.name) : nullptr;
    AddPurchasedItem(info ? info->iconSprite : "", power.count);
  }
}

// The balance is read at the time of the call, so it already holds the coins of this purchase: a
// wallet of 200 that was granted a pack of 500 reports 700. SetPurchase does not report.
void PurchaseDialogue::ReportPurchase(const std::string& type, const std::string& item) {
  const std::string balance = std::to_string(CurrencyManager::Instance()->coins);
  CloudServicesHelper::Instance()->SendEvent("store_item_purchase",
                                             {{"type", type}, {"item", item}, {"wallet_balance", balance}});
  engine::services::Get<engine::services::IAnalytics>().SetUserProperty("wallet_balance", balance);
  engine::services::Get<engine::services::IAttribution>().TrackEvent(kPurchaseToken);
}

void PurchaseDialogue::SetPurchaseSuccess(const engine::services::StorePurchase& product) {
  ShowSuccess();
  const std::string& id = product.productId;
  const ShopProductKind kind = KindOfProduct(id);
  const ShopData* catalogue = Catalogue();
  switch (kind) {
    case ShopProductKind::NoAds:
      // SuccessClosed reads this flag to skip the coin flight and its wait, as no coins came with
      // this product.
      IsNoAd = true;
      Show(coinsContainer, false);
      SetText(packageNameText, kNoAdsTitle);
      if (engine::ui::Image* image = mainIcon.get()) image->SetSprite(noAdsSprite, image->textureSize);
      break;
    case ShopProductKind::Coins:
      if (const CoinDetails* pack = catalogue ? catalogue->GetCoinDetailsForProductID(id) : nullptr) {
        SetText(packageNameText, pack->name);
        SetText(coinsText, std::to_string(pack->count));
        SetCataloguePicture(mainIcon.get(), pack->image_name, pack->name);
      } else {
        // The success view stays up with its name and amount untouched; only the log tells that
        // the catalogue lacks the product.
        DebugLog::LogError(PurchaseRewardsManager::kNotListedError);
      }
      break;
    case ShopProductKind::Bundle:
      if (const ShopBundle* bundle = catalogue ? catalogue->GetBundleDetailsForProductID(id) : nullptr) {
        SetText(packageNameText, bundle->name);
        SetText(coinsText, std::to_string(bundle->coins));
        SetCataloguePicture(mainIcon.get(), bundle->image_name, bundle->name);
        ShowPowers(bundle->powers);
      } else {
        DebugLog::LogError(PurchaseRewardsManager::kNotListedError);
      }
      break;
  }
  // A bundle has passed its own list above; a second call with an empty one would hide the block
  // just filled.
  if (kind != ShopProductKind::Bundle) ShowPowers({});
  if (FitInsideParent* fit = fitter.get()) fit->UpdateAll();
  ReportPurchase(ProductTypeName(kind), id);
  StartRoutine(IconAnimation());
}

void PurchaseDialogue::SetPurchaseSuccess(const CoinDetails& coinDet) {
  ShowSuccess();
  SetText(packageNameText, coinDet.name);
  SetText(coinsText, std::to_string(coinDet.count));
  SetCataloguePicture(mainIcon.get(), coinDet.image_name, coinDet.name);
  ShowPowers({});
  if (FitInsideParent* fit = fitter.get()) fit->UpdateAll();
  // These coins have no store product behind them, so a fixed type and item name stand in for the
  // id.
  ReportPurchase("coin", "rw_coins");
  StartRoutine(IconAnimation());
}

// Only the power-up block is filled, with a list of one entry; name, coins and main picture keep
// what the scene gave them.
void PurchaseDialogue::SetPurchase(const PowerUpDetails& entry) {
  ShowSuccess();
  ShowPowers({{entry.powername, entry.count}});
  if (FitInsideParent* fit = fitter.get()) fit->UpdateAll();
  StartRoutine(IconAnimation());
}

void PurchaseDialogue::SetPurchaseFailed(const std::string& message) {
  Show(purchaseSuccessDialogue, false);
  Show(purchaseFailedDialogue, true);
  SetText(purchaseFailedText, message);
}

// An instance without a PurchasedItem is destroyed again, so no stray row is left under the
// content. The cast below is unchecked: the prefab's root must have a RectTransform.
void PurchaseDialogue::AddPurchasedItem(const std::string& picture, std::int32_t count) {
  engine::GameObject* go = engine::Instantiate(purchasedItemPrefab, powerItemsContent.get());
  PurchasedItem* item = go ? go->GetComponent<PurchasedItem>() : nullptr;
  if (!item) {
    DebugLog::LogError("PurchaseDialogue: no item from \"" + purchasedItemPrefab + "\"");
    if (go) engine::Destroy(go);
    return;
  }
  item->SetData(picture, count);
  purchasedItemRects.emplace_back(static_cast<engine::ui::RectTransform*>(go->transform()));
}

engine::Routine PurchaseDialogue::IconAnimation() {
  for (const auto& rect : purchasedItemRects)
    if (engine::ui::RectTransform* r = rect.get()) {
      if (auto* group = r->gameObject()->GetComponent<engine::ui::CanvasGroup>()) group->SetAlpha(0);
      r->SetLocalScale({kIconStartScale, kIconStartScale, kIconStartScale});
    }
  // Goes by index and reads the size anew each round, because rows may be added during a wait and
  // would invalidate iterators. The reference is looked up after the wait for the same reason: the
  // row may be gone by then.
  for (std::size_t i = 0; i < purchasedItemRects.size(); ++i) {
    co_await engine::Seconds{kIconStep};
    engine::ui::RectTransform* r = purchasedItemRects[i].get();
    if (!r) continue;
    if (auto* group = r->gameObject()->GetComponent<engine::ui::CanvasGroup>())
      engine::tween::Fade(group, 1, kIconSeconds);
    engine::tween::Scale(r, 1.f, kIconSeconds);
  }
}

void PurchaseDialogue::OnPurchaseSuccesClosed() {
  if (closing_) return;
  // Never set back, so a second tap or Escape during the coin flight cannot start another one.
  closing_ = true;
  StartRoutine(SuccessClosed());
}

engine::Routine PurchaseDialogue::SuccessClosed() {
  reward_buttons::SetInteractable(successOkButton, false);
  if (!IsNoAd) {
    const GameManager* gm = Manager();
    const Shop* shop = gm ? gm->shop.get() : nullptr;
    if (shop) reward_buttons::FlyCoins(shop->GetCoinsTarget(), coinsSrcTarget.get());
    // The wait runs even when no shop was found to fly the coins to. The coin texts are refreshed
    // after it, so that they change as the coins land.
    co_await engine::Seconds{kCoinFlySeconds};
  }
  CurrencyManager::Instance()->UpdateAllCoinTexts();
  OnCloseBtnClicked();
}

void PurchaseDialogue::OnCloseBtnClicked() {
  // A close that comes when the content is already hidden does nothing.
  if (!IsShowingContent) return;
  HideContent(false, true);
}

// ---------------------------------------------------------------- PowerPurchaseDialogue

void PowerPurchaseDialogue::UpdateUI(const PowerUpInfo& info, std::int32_t count) {
  // The bold and size tags open after the name, so only the count is enlarged: a count of 3 ends
  // the title in "+3".
  if (engine::ui::Text* title = titleText.get()) title->text = info.itemName + " <b><size=125%>+" + std::to_string(count);
  if (engine::ui::Image* image = icon.get()) image->SetSprite(info.iconSprite, image->textureSize);
}

void PowerPurchaseDialogue::OnCloseBtnClicked() { engine::Destroy(gameObject()); }
