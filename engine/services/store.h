#pragma once
// In-app purchases: the store's products (by id, with the display price), buying one, and the
// confirmation that the game has granted a purchase. A paid purchase stays with the store until it
// is confirmed and is delivered again at every start until then, as real stores do, so a crash
// between payment and grant loses nothing; the game recognises a purchase by its transaction id.
//
//   auto& store = Get<IStore>();
//   store.purchased.Add(this, [this](const StorePurchase& p) { Grant(p); store.Confirm(p.transactionId); });
//   store.Initialize();  // delivers the unconfirmed purchases of earlier runs
//   store.Purchase("wordrace.coins.bag");
//
// The local store takes no money: every purchase is simulated.
#include <cstdint>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/services/local_answers.h"

namespace engine::services {

enum class PurchaseFailureReason {
  PurchasingUnavailable,
  ExistingPurchasePending,
  ProductUnavailable,
  UserCancelled,
  PaymentDeclined,
  Unknown
};
// The reason's name as it goes into reports and dialogues: "PaymentDeclined", ...
const char* PurchaseFailureReasonName(PurchaseFailureReason reason);
// The reason of that name; none for another text.
std::optional<PurchaseFailureReason> PurchaseFailureReasonNamed(const std::string& name);

struct StoreProduct {
  std::string id;
  std::string price;  // for display: "$0.99"
};

struct StorePurchase {
  std::string productId;
  std::string transactionId;  // unique across runs
};

struct StorePurchaseFailure {
  std::string productId;
  PurchaseFailureReason reason = PurchaseFailureReason::Unknown;
  std::string message;
};

class IStore : public Service {
 public:
  static std::unique_ptr<IStore> CreateDefault(World& w);

  // A paid purchase: a new one, or one delivered again (at Initialize) that was never confirmed.
  Event<const StorePurchase&> purchased;
  Event<const StorePurchaseFailure&> purchaseFailed;
  // The payment is under way; `purchased` follows when it completes (maybe in a later run).
  Event<const std::string& /*productId*/> purchasePending;

  // Delivers every paid purchase of earlier runs not confirmed yet, at the next frame; once per run.
  virtual void Initialize() = 0;
  virtual bool initialized() const = 0;
  virtual const std::vector<StoreProduct>& products() const = 0;
  // Null for an id the store does not sell.
  virtual const StoreProduct* FindProduct(const std::string& id) const = 0;
  // The answer comes as one of the events above, never within this call.
  virtual void Purchase(const std::string& productId) = 0;
  // The game has granted the purchase: the store forgets it. False (logged) when that could not
  // be written: the purchase is then delivered again at the next start.
  virtual bool Confirm(const std::string& transactionId) = 0;
  // Paid purchases not confirmed yet.
  virtual std::vector<StorePurchase> Unconfirmed() const = 0;
};

// The local store. Products come from the build settings ("app.json"):
//   "store_products": [{"id": "wordrace.coins.bag", "price": "$4.99"}, ...]
//   "store_local_latency": seconds a purchase takes (0.5)
// Purchases are kept in "store.json" in the data folder, written crash-safely before any event
// says so. A file that is damaged, too large or holds too many purchases is logged and kept aside
// ("store.json.damaged-<UTC time>"); when it cannot be moved aside, the store refuses purchases
// rather than write over it.
//
// Fault plan "store": fail fails every purchase (the reason named by the plan's "error" when it is
// a reason's name, else PaymentDeclined), late answers the plan's delay later, never (or
// "pending") leaves every purchase pending: kept, and paid at a later start under another plan.
class LocalStore : public IStore {
 public:
  static constexpr const char* kServiceName = "store";
  static constexpr const char* kFileName = "store.json";
  static constexpr std::size_t kMaxProducts = 100;
  static constexpr std::size_t kMaxPurchases = 100;  // kept at once; more are refused
  static constexpr std::size_t kMaxTextLength = 128;  // of an id or a price
  static constexpr std::size_t kMaxFileBytes = 64 * 1024;

  explicit LocalStore(World& w);

  void Initialize() override;
  bool initialized() const override { return initialized_; }
  const std::vector<StoreProduct>& products() const override { return products_; }
  const StoreProduct* FindProduct(const std::string& id) const override;
  void Purchase(const std::string& productId) override;
  bool Confirm(const std::string& transactionId) override;
  std::vector<StorePurchase> Unconfirmed() const override;

  // ---- for tests
  void SetPlan(FaultPlan plan) { plan_ = std::move(plan); }
  void SetLatency(double seconds) { latency_ = seconds; }
  void SetProducts(std::vector<StoreProduct> products) { products_ = std::move(products); }
  // Purchases kept whose payment has not completed.
  std::vector<StorePurchase> Pending() const;
  const std::string& filePath() const { return path_; }

 private:
  struct Kept {
    StorePurchase purchase;
    bool paid = false;
    bool earlier = false;  // read from the file at start
  };
  void LoadProducts(World& w);
  void Load();
  bool Save();
  bool PlanKeepsPending() const;
  std::string NewTransactionId();
  void Fail(const std::string& productId, PurchaseFailureReason reason, const std::string& message);
  void Complete(const std::string& transactionId);
  Kept* Find(const std::string& transactionId);

  LocalAnswers later_;
  FaultPlan plan_;
  double latency_ = 0.5;
  std::string path_;
  std::vector<StoreProduct> products_;
  std::vector<Kept> kept_;
  std::uint64_t next_ = 1;
  std::mt19937_64 ids_;
  bool initialized_ = false;
  bool keepOff_ = false;  // the file on disk was not read and could not be moved aside
};

}  // namespace engine::services
