#pragma once
// PurchaseRewardsManager: the one listener of the store. It starts the store (which then delivers
// the purchases of earlier runs that were never confirmed), hands the answer to a purchase to the
// item it was started from, and handles every answer whose item is gone the same way.
//
// A paid purchase is granted exactly once: the goods and the purchase's transaction id are stored
// in one write of the stored settings, and only then is the purchase confirmed with the store. A
// purchase delivered again (a crash came between the grant and the confirmation) is recognised by
// its transaction id and confirmed without a second grant. A purchase whose product the catalogue
// does not list grants nothing and is not confirmed: the store keeps it and delivers it again at
// the next start, and it is tried again whenever the configuration (and so the catalogue) is
// read again.
#include <string>
#include <utility>
#include <vector>

#include "engine/core/engine.h"
#include "engine/services/store.h"
#include "shell/core/singleton.h"

class ShopItemBase;

class PurchaseRewardsManager : public Singleton<PurchaseRewardsManager> {
 public:
  enum class Grant { Granted, AlreadyGranted, NotListed };

  static constexpr const char* kGrantedKey = "granted_purchases";
  // Transaction ids kept as granted: the store holds at most as many purchases unconfirmed.
  static constexpr std::size_t kGrantedKept = 200;
  static constexpr const char* kNotListedError = "product purchased is not listed in JSON file";
  static constexpr const char* kFailedMessage = "Something went wrong. Try again later\nError: ";
  static constexpr const char* kNotListedMessage =
      "Your purchase is kept and arrives\nonce the shop offers it again";
  static constexpr const char* kPendingMessage = "Your purchase is pending; it arrives once paid";

  // Hears the store (and the configuration's refreshes) and starts it.
  void Start() override;

  // Starts the purchase of a product for `item` (which hears the answer while it lives).
  void Buy(const std::string& productId, ShopItemBase* item);

  // Grants the goods of a product (stored at once); nothing for a product the catalogue does not
  // list, or for a transaction granted before.
  Grant ProcessRewardForProduct(const engine::services::StorePurchase& product);
  // A paid purchase: grant, confirm, then the success dialogue through the shop; a product not
  // listed shows the failure dialogue and stays with the store.
  void CompletePurchase(const engine::services::StorePurchase& product, bool quiet = false);
  // A failed purchase: reported ("store_item_failed") and shown in the failure dialogue.
  void FailPurchase(const engine::services::StorePurchaseFailure& failure);

  bool WasGranted(const std::string& transactionId) const;

 private:
  void OnPurchased(const engine::services::StorePurchase& product);
  void OnFailed(const engine::services::StorePurchaseFailure& failure);
  void OnPending(const std::string& productId);
  ShopItemBase* TakeWaitingItem(const std::string& productId);
  std::vector<std::string> GrantedIds() const;
  void StoreGrantedIds(const std::vector<std::string>& ids);
  void MarkGranted(const std::string& transactionId);
  void ForgetGranted(const std::string& transactionId);
  engine::Routine RetryNotListed();

  std::vector<std::pair<std::string, engine::Ref<ShopItemBase>>> waiting_;
  std::vector<engine::services::StorePurchase> notListed_;
};
