/*
 * Takes the store's answers and turns each purchase into goods once, even if the store delivers it
 * again. An answer goes first to the shop item that waits for that product, otherwise straight to
 * CompletePurchase or FailPurchase. Completing grants the goods, noting the transaction id in the
 * encrypted prefs, then confirms with the store, and drops the id once the confirmation succeeds.
 * Purchases the catalogue does not list stay unconfirmed in notListed_ and are tried again when
 * the configurations change.
 */
#include "menus/shop/purchase_rewards_manager.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/json/parse.h"
#include "engine/services/analytics.h"
#include "menus/shop/shop.h"
#include "menus/shop/shop_items.h"
#include "race/powerups/power_ups_manager.h"
#include "shell/core/configurations.h"
#include "shell/core/currency_manager.h"
#include "shell/core/debug_log.h"
#include "shell/core/encrypted_prefs.h"
#include "shell/manager/game_manager.h"

using engine::services::IStore;
using engine::services::StorePurchase;
using engine::services::StorePurchaseFailure;

namespace {
IStore& Store() { return engine::services::Get<IStore>(); }
// Null before the game manager exists or while it has no shop; callers then grant as usual and
// only leave out the dialogue.
Shop* TheShop() {
  GameManager* gm = GameManager::Existing();
  return gm ? gm->shop.get() : nullptr;
}
}  // namespace

// The handlers are added before Initialize, so a purchase left from an earlier run that is
// delivered during it finds them in place.
void PurchaseRewardsManager::Start() {
  IStore& store = Store();
  store.purchased.Add(this, [this](const StorePurchase& p) { OnPurchased(p); });
  store.purchaseFailed.Add(this, [this](const StorePurchaseFailure& f) { OnFailed(f); });
  store.purchasePending.Add(this, [this](const std::string& id) { OnPending(id); });
  Configurations::OnConfigurationsUpdated.Add(this, [this] {
    // The game manager reads the catalogue again in the same call; try once it has.
    if (!notListed_.empty() && isActiveAndEnabled()) StartRoutine(RetryNotListed());
  });
  store.Initialize();
}

void PurchaseRewardsManager::Buy(const std::string& productId, ShopItemBase* item) {
  // Drops the older entry of this product and those whose item was destroyed, so a product has at
  // most one waiting item. The new entry goes in before Purchase is called, since an answer could
  // come within that call.
  std::erase_if(waiting_, [&](const auto& w) { return w.first == productId || !w.second; });
  if (item) waiting_.emplace_back(productId, item);
  Store().Purchase(productId);
}

// Removes the entry as it hands it out, so one tap answers one result. Null means nobody waits or
// the item was destroyed meanwhile; the callers treat both alike and handle the result here.
ShopItemBase* PurchaseRewardsManager::TakeWaitingItem(const std::string& productId) {
  auto it = std::find_if(waiting_.begin(), waiting_.end(), [&](const auto& w) { return w.first == productId; });
  if (it == waiting_.end()) return nullptr;
  ShopItemBase* item = it->second.get();
  waiting_.erase(it);
  return item;
}

void PurchaseRewardsManager::OnPurchased(const StorePurchase& product) {
  if (ShopItemBase* item = TakeWaitingItem(product.productId))
    item->OnPurchaseSuccessful(product);
  else
    CompletePurchase(product);
}

void PurchaseRewardsManager::OnFailed(const StorePurchaseFailure& failure) {
  if (ShopItemBase* item = TakeWaitingItem(failure.productId))
    item->OnPurchaseFailed(failure);
  else
    FailPurchase(failure);
}

void PurchaseRewardsManager::OnPending(const std::string& productId) {
  // The item is let go on purpose, its result unused: if the pending purchase completes later,
  // OnPurchased finds nobody waiting and completes it directly.
  TakeWaitingItem(productId);
  DebugLog::Log("Purchase of " + productId + " pending");
  if (GameManager* gm = GameManager::Existing()) gm->ShowFailedToLoadAd(kPendingMessage);
}

// ---------------------------------------------------------------- granting

PurchaseRewardsManager::Grant PurchaseRewardsManager::ProcessRewardForProduct(const StorePurchase& product) {
  // Covers a purchase that was granted but not confirmed. Say T was granted and Confirm failed:
  // its id is still stored, so the next delivery of T gives no goods and CompletePurchase just
  // tries to confirm again.
  if (WasGranted(product.transactionId)) return Grant::AlreadyGranted;
  const std::string& id = product.productId;
  const GameManager* gm = GameManager::Existing();
  const ShopData* catalogue = gm && gm->ShopDataFinal ? &*gm->ShopDataFinal : nullptr;
  switch (KindOfProduct(id)) {
    case ShopProductKind::NoAds:
      MarkGranted(product.transactionId);
      EncryptedPrefs::SetBool("noads", true);
      break;
    case ShopProductKind::Coins: {
      const CoinDetails* pack = catalogue ? catalogue->GetCoinDetailsForProductID(id) : nullptr;
      if (!pack) {
        DebugLog::LogError(kNotListedError);
        // Returns before the id is marked, so a later try with a fuller catalogue can still grant
        // the purchase.
        return Grant::NotListed;
      }
      MarkGranted(product.transactionId);
      // The coins store everything set so far in one write, the transaction id included.
      CurrencyManager::Instance()->AddCoins(pack->count, false);
      break;
    }
    case ShopProductKind::Bundle: {
      const ShopBundle* bundle = catalogue ? catalogue->GetBundleDetailsForProductID(id) : nullptr;
      if (!bundle) {
        DebugLog::LogError(kNotListedError);
        return Grant::NotListed;
      }
      // Marked ahead of the goods, as in the other cases, so that no write of the goods can go out
      // without the id. After a stop in between, a new delivery would otherwise pay the bundle
      // twice.
      MarkGranted(product.transactionId);
      PowerUpsManager* powers = PowerUpsManager::Instance();
      for (const GamePower& power : bundle->powers) powers->UpdateCount(power.name, power.count, true);
      CurrencyManager::Instance()->AddCoins(bundle->coins, false);
      break;
    }
  }
  // Writes what is still only set, such as the no-ads flag and its transaction id, before the
  // caller confirms with the store.
  EncryptedPrefs::Save();
  return Grant::Granted;
}

// The order is grant, save, confirm: confirming first could lose the goods if the game stopped in
// between. With quiet set, only the not-listed dialogue is left out; a retry that succeeds still
// shows its success.
void PurchaseRewardsManager::CompletePurchase(const StorePurchase& product, bool quiet) {
  const Grant grant = ProcessRewardForProduct(product);
  if (grant == Grant::NotListed) {
    // Kept by the store, unconfirmed, for a catalogue that lists it.
    if (std::none_of(notListed_.begin(), notListed_.end(),
                     [&](const StorePurchase& p) { return p.transactionId == product.transactionId; }))
      notListed_.push_back(product);
    if (Shop* shop = TheShop(); shop && !quiet) shop->ShowPurchaseFailedDialogue(kNotListedMessage);
    return;
  }
  std::erase_if(notListed_, [&](const StorePurchase& p) { return p.transactionId == product.transactionId; });
  // The id is needed only while the store may deliver the purchase again. When Confirm fails it
  // stays stored and guards the next delivery.
  if (Store().Confirm(product.transactionId)) ForgetGranted(product.transactionId);
  if (grant == Grant::AlreadyGranted) {
    DebugLog::Log("Purchase " + product.transactionId + " delivered again; it was granted already");
    return;
  }
  if (Shop* shop = TheShop()) shop->ShowPurchaseSuccessDialogue(product);
}

void PurchaseRewardsManager::FailPurchase(const StorePurchaseFailure& failure) {
  // A failed purchase of the local store leaves nothing pending to confirm.
  const std::string reason = engine::services::PurchaseFailureReasonName(failure.reason);
  engine::services::Get<engine::services::IAnalytics>().LogEvent(
      "store_item_failed",
      {{"type", ProductTypeName(KindOfProduct(failure.productId))}, {"item", failure.productId}, {"reason", reason}});
  if (Shop* shop = TheShop()) shop->ShowPurchaseFailedDialogue(kFailedMessage + reason);
}

engine::Routine PurchaseRewardsManager::RetryNotListed() {
  // Lets the update that started this routine finish, so the catalogue looked up below is the new
  // one.
  co_await engine::NextFrame{};
  const std::vector<StorePurchase> unconfirmed = Store().Unconfirmed();
  // Emptied before the loop because CompletePurchase puts a purchase that is still not listed back
  // into notListed_, which must not change while it is being walked.
  const std::vector<StorePurchase> waiting = std::exchange(notListed_, {});
  for (const StorePurchase& p : waiting) {
    const bool kept = std::any_of(unconfirmed.begin(), unconfirmed.end(),
                                  [&](const StorePurchase& u) { return u.transactionId == p.transactionId; });
    // A purchase the store no longer holds as unconfirmed is dropped without a grant.
    if (kept) CompletePurchase(p, true);
  }
}

// ---------------------------------------------------------------- granted transactions

std::vector<std::string> PurchaseRewardsManager::GrantedIds() const {
  const std::string text = EncryptedPrefs::GetString(kGrantedKey, "");
  std::vector<std::string> ids;
  if (text.empty()) return ids;
  std::string problem;
  const auto list = engine::json::ParseLimited<nlohmann::json>(text, problem);
  if (!list || !list->is_array()) {
    DebugLog::LogError(std::string("The granted purchases cannot be read (") +
                       (problem.empty() ? "not a list" : problem) + ")");
    return ids;
  }
  for (const auto& id : *list)
    if (id.is_string() && ids.size() < kGrantedKept) ids.push_back(id.get<std::string>());
  return ids;
}

// Only sets the value. Writing it out is up to the caller, so that MarkGranted's id can go out
// together with the goods.
void PurchaseRewardsManager::StoreGrantedIds(const std::vector<std::string>& ids) {
  EncryptedPrefs::SetString(kGrantedKey, nlohmann::json(ids).dump());
}

bool PurchaseRewardsManager::WasGranted(const std::string& transactionId) const {
  const std::vector<std::string> ids = GrantedIds();
  return std::find(ids.begin(), ids.end(), transactionId) != ids.end();
}

void PurchaseRewardsManager::MarkGranted(const std::string& transactionId) {
  std::vector<std::string> ids = GrantedIds();
  ids.push_back(transactionId);
  // Cuts from the front, so the oldest ids go and the one just added stays: one id over the limit
  // removes exactly the first.
  if (ids.size() > kGrantedKept) ids.erase(ids.begin(), ids.end() - static_cast<std::ptrdiff_t>(kGrantedKept));
  StoreGrantedIds(ids);
}

void PurchaseRewardsManager::ForgetGranted(const std::string& transactionId) {
  std::vector<std::string> ids = GrantedIds();
  // Nothing was stored for this id, so the write is spared.
  if (std::erase(ids, transactionId) == 0) return;
  StoreGrantedIds(ids);
  EncryptedPrefs::Save();
}
