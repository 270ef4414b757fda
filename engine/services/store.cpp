/*
 * Simulates a shop whose purchases survive a restart by keeping them in a JSON file. The
 * constructor reads the products and the kept purchases, and Initialize delivers the paid ones of
 * earlier runs. Purchase writes an unpaid entry first, Complete later marks it paid and raises the
 * event, and Confirm removes it. Each of these changes kept_ and then writes the whole list
 * through Save. Events are raised from queued answers, so a caller does not get one inside its own
 * call to Purchase or Initialize.
 */
#include "engine/services/store.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/console.h"
#include "engine/json/parse.h"
#include "engine/platform/app_config.h"
#include "engine/platform/paths.h"
#include "engine/platform/wall_clock.h"

namespace fs = std::filesystem;

namespace engine::services {

namespace {

// The name lookup below searches this list, so a reason missing here could be named but not found
// by its name.
constexpr PurchaseFailureReason kReasons[] = {
    PurchaseFailureReason::PurchasingUnavailable, PurchaseFailureReason::ExistingPurchasePending,
    PurchaseFailureReason::ProductUnavailable,    PurchaseFailureReason::UserCancelled,
    PurchaseFailureReason::PaymentDeclined,       PurchaseFailureReason::Unknown};

// A product or transaction id: letters, digits, '.', '_' and '-'.
bool IsPlainId(const std::string& s) {
  if (s.empty() || s.size() > LocalStore::kMaxTextLength) return false;
  // The cast matters: isalnum is undefined for negative values, which bytes above 0x7f have where
  // char is signed.
  return std::all_of(s.begin(), s.end(), [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '_' || c == '-';
  });
}

// A display price: any text without control characters ("$0.99", "0,99 €").
bool IsDisplayText(const std::string& s) {
  if (s.empty() || s.size() > LocalStore::kMaxTextLength) return false;
  // Bytes from 0x80 up pass, so UTF-8 signs such as the euro are accepted; without the cast they
  // could be negative and count as control characters.
  return std::none_of(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; });
}

const std::string kPrefix = "Store: ";

}  // namespace

const char* PurchaseFailureReasonName(PurchaseFailureReason reason) {
  switch (reason) {
    case PurchaseFailureReason::PurchasingUnavailable: return "PurchasingUnavailable";
    case PurchaseFailureReason::ExistingPurchasePending: return "ExistingPurchasePending";
    case PurchaseFailureReason::ProductUnavailable: return "ProductUnavailable";
    case PurchaseFailureReason::UserCancelled: return "UserCancelled";
    case PurchaseFailureReason::PaymentDeclined: return "PaymentDeclined";
    case PurchaseFailureReason::Unknown: break;
  }
  return "Unknown";
}

std::optional<PurchaseFailureReason> PurchaseFailureReasonNamed(const std::string& name) {
  // Compares with the names the switch above gives, so the spelling lives in one place. Case
  // counts: "paymentdeclined" finds nothing.
  for (PurchaseFailureReason r : kReasons)
    if (name == PurchaseFailureReasonName(r)) return r;
  return std::nullopt;
}

std::unique_ptr<IStore> IStore::CreateDefault(World& w) { return std::make_unique<LocalStore>(w); }

LocalStore::LocalStore(World& w)
    : later_(w),
      plan_(ExtensionOf<ServiceHub>(w).PlanFor(kServiceName)),
      path_((fs::path(DataDirOf(w)) / kFileName).string()),
      ids_(std::random_device{}()) {
  const double latency = ExtensionOf<AppConfig>(w).GetDouble("store_local_latency", latency_);
  // A latency below 0 or above the longest allowed delay leaves the initial 0.5 in place.
  latency_ = latency >= 0 && latency <= FaultPlan::kMaxDelaySeconds ? latency : latency_;
  LoadProducts(w);
  Load();
}

// ---- products

void LocalStore::LoadProducts(World& w) {
  const nlohmann::json* list = ExtensionOf<AppConfig>(w).Value("store_products");
  if (!list) {
    Console::Warning("Store: no \"store_products\" in the build settings; nothing can be bought");
    return;
  }
  if (!list->is_array()) {
    Console::Warning("Store: \"store_products\" is not a list; nothing can be bought");
    return;
  }
  std::set<std::string> seen;
  for (std::size_t i = 0; i < list->size(); ++i) {
    const nlohmann::json& p = (*list)[i];
    const std::string where = "Store: product " + std::to_string(i);
    // Counts accepted products, not list entries, so those left out below use up no place.
    if (products_.size() == kMaxProducts) {
      Console::Warning("Store: more than " + std::to_string(kMaxProducts) + " products; the rest are left out");
      break;
    }
    const auto id = p.is_object() ? p.find("id") : p.end();
    const auto price = p.is_object() ? p.find("price") : p.end();
    // The tests run in this order so that an iterator is read only once it is known to point at a
    // member, and get only once the type is known to be a string.
    if (!p.is_object() || id == p.end() || price == p.end() || !id->is_string() || !price->is_string() ||
        !IsPlainId(id->get<std::string>()) || !IsDisplayText(price->get<std::string>())) {
      Console::Warning(where + " needs an \"id\" (letters, digits, '.', '_', '-') and a \"price\", each of 1 to " +
                       std::to_string(kMaxTextLength) + " characters; left out");
      continue;
    }
    // The first entry with an id wins; a later one does not change its price.
    if (!seen.insert(id->get<std::string>()).second) {
      Console::Warning(where + " repeats the id " + id->get<std::string>() + "; left out");
      continue;
    }
    products_.push_back({id->get<std::string>(), price->get<std::string>()});
  }
}

const StoreProduct* LocalStore::FindProduct(const std::string& id) const {
  auto it = std::find_if(products_.begin(), products_.end(), [&](const StoreProduct& p) { return p.id == id; });
  // Points into products_, so it holds only until that list is replaced.
  return it == products_.end() ? nullptr : &*it;
}

// ---- the kept purchases

void LocalStore::Load() {
  for (const std::string& name : RemoveLeftoverTemporaries(path_))
    Console::Log(kPrefix + "removed " + name + ", left by a write that never finished");
  std::error_code ec;
  const fs::file_status st = fs::status(path_, ec);
  // Tested before ec, since a lookup of a missing file may set an error as well. No file simply
  // means no purchases yet.
  if (st.type() == fs::file_type::not_found) return;
  std::string problem;
  std::string text;
  if (ec) {
    problem = "cannot be looked at (" + ec.message() + ")";
  } else if (std::string err; !ReadFile(path_, text, &err, kMaxFileBytes)) {
    problem = "cannot be read (" + err + ")";
  } else if (auto root = json::ParseLimited<nlohmann::json>(text, problem)) {
    const auto list = root->is_object() ? root->find("purchases") : root->end();
    const auto next = root->is_object() ? root->find("next") : root->end();
    // Entries are gathered here and reach kept_ only when the whole file is good; one bad entry
    // rejects them all, so no purchase is dropped silently.
    std::vector<Kept> read;
    std::set<std::string> ids;
    if (list == root->end() || !list->is_array()) {
      problem = "holds no \"purchases\" list";
    } else if (list->size() > kMaxPurchases) {
      problem = "holds more than " + std::to_string(kMaxPurchases) + " purchases";
    } else if (next != root->end() && !next->is_number_unsigned()) {
      // A negative number or a fraction is refused too; a missing "next" is allowed and leaves the
      // counter at 1.
      problem = "holds a \"next\" that is not a whole number";
    } else {
      for (const nlohmann::json& p : *list) {
        const auto tx = p.is_object() ? p.find("transaction") : p.end();
        const auto product = p.is_object() ? p.find("product") : p.end();
        const auto paid = p.is_object() ? p.find("paid") : p.end();
        // A transaction id that occurs twice also fails here, because Find and Confirm rely on ids
        // being unique.
        if (!p.is_object() || tx == p.end() || product == p.end() || paid == p.end() || !tx->is_string() ||
            !product->is_string() || !paid->is_boolean() || !IsPlainId(tx->get<std::string>()) ||
            !IsPlainId(product->get<std::string>()) || !ids.insert(tx->get<std::string>()).second) {
          problem = "holds a purchase that is not a transaction, a product and a paid flag";
          break;
        }
        // The last flag marks the entry as coming from an earlier run, which is what Initialize
        // looks for.
        read.push_back({{product->get<std::string>(), tx->get<std::string>()}, paid->get<bool>(), true});
      }
    }
    if (problem.empty()) {
      kept_ = std::move(read);
      // A stored 0 is raised to 1, the counter's usual start.
      if (next != root->end()) next_ = std::max<std::uint64_t>(next->get<std::uint64_t>(), 1);
      return;
    }
  }
  // What was not read is never written over: keep it aside, or refuse to write at all.
  std::string err;
  const std::string aside = MoveAside(path_, "damaged", ExtensionOf<WallClock>(later_.world()).Now(), &err);
  if (aside.empty()) {
    // From now on Save refuses to write and Purchase fails at its first check.
    keepOff_ = true;
    Console::Error(kPrefix + path_ + " " + problem + " and cannot be moved aside (" + err +
                   "); purchases are refused so it is not written over");
  } else {
    Console::Error(kPrefix + path_ + " " + problem + "; kept as " + aside + ", starting with no purchases");
  }
}

// Writes all kept purchases and the id counter together. The earlier flag is left out because Load
// sets it for whatever it reads. False means the file does not hold the current state, and each
// caller decides whether to undo its change.
bool LocalStore::Save() {
  if (keepOff_) return false;
  nlohmann::json list = nlohmann::json::array();
  for (const Kept& k : kept_)
    list.push_back({{"transaction", k.purchase.transactionId}, {"product", k.purchase.productId}, {"paid", k.paid}});
  const nlohmann::json root = {{"version", 1}, {"next", next_}, {"purchases", list}};
  std::string err;
  if (!WriteFileAtomic(path_, root.dump(1), &err)) {
    Console::Error(kPrefix + "cannot write " + path_ + " (" + err + ")");
    return false;
  }
  return true;
}

// The pointer is into kept_, so adding or erasing an entry may invalidate it; don't hold it across
// an event.
LocalStore::Kept* LocalStore::Find(const std::string& transactionId) {
  auto it = std::find_if(kept_.begin(), kept_.end(),
                         [&](const Kept& k) { return k.purchase.transactionId == transactionId; });
  return it == kept_.end() ? nullptr : &*it;
}

std::string LocalStore::NewTransactionId() {
  // Room for 16 hex digits and the closing zero. With a random value of 255 and counter 7 the id
  // is "local-00000000000000ff-7", which uses only characters that IsPlainId accepts when the file
  // is read again.
  char random[17];
  std::snprintf(random, sizeof random, "%016llx", static_cast<unsigned long long>(ids_()));
  // The random part keeps ids apart from those of a file that was moved aside.
  return std::string("local-") + random + "-" + std::to_string(next_++);
}

std::vector<StorePurchase> LocalStore::Unconfirmed() const {
  std::vector<StorePurchase> out;
  for (const Kept& k : kept_)
    if (k.paid) out.push_back(k.purchase);
  return out;
}

std::vector<StorePurchase> LocalStore::Pending() const {
  std::vector<StorePurchase> out;
  for (const Kept& k : kept_)
    if (!k.paid) out.push_back(k.purchase);
  return out;
}

// Both spellings are needed: "never" has a mode of its own, while "pending" is read from
// services.json as Normal and is known only by its text.
bool LocalStore::PlanKeepsPending() const {
  return plan_.mode == FaultPlan::Mode::Never || plan_.modeText == "pending";
}

// ---- buying

void LocalStore::Initialize() {
  if (initialized_) return;
  // Set before anything is queued, so a second call delivers nothing twice.
  initialized_ = true;
  // A payment of an earlier run that was still under way has gone through meanwhile.
  bool changed = false;
  if (!PlanKeepsPending())
    for (Kept& k : kept_)
      if (k.earlier && !k.paid) k.paid = changed = true;
  if (changed) Save();
  for (const Kept& k : kept_) {
    // Purchases made in this run before Initialize are skipped, as their own queued answer
    // delivers them.
    if (!k.paid || !k.earlier) continue;
    // The id is captured rather than the entry, which may have moved or gone by the time the call
    // runs.
    const std::string tx = k.purchase.transactionId;
    // The event gets a copy of the purchase, because a handler that calls Confirm erases the entry
    // while the event is still running.
    later_.After(0, [this, tx] {
      // Confirmed meanwhile: nothing to deliver.
      if (const Kept* kept = Find(tx); kept && kept->paid) purchased.Invoke(StorePurchase(kept->purchase));
    });
  }
}

// Logs at once but queues the event, so Purchase can call this directly and still not answer
// within its own call.
void LocalStore::Fail(const std::string& productId, PurchaseFailureReason reason, const std::string& message) {
  Console::Log(kPrefix + "the purchase of " + productId + " failed: " + PurchaseFailureReasonName(reason) + " (" +
               message + ")");
  later_.After(0, [this, f = StorePurchaseFailure{productId, reason, message}] { purchaseFailed.Invoke(f); });
}

void LocalStore::Purchase(const std::string& productId) {
  if (keepOff_) return Fail(productId, PurchaseFailureReason::PurchasingUnavailable, "the store's file cannot be written");
  if (!FindProduct(productId)) return Fail(productId, PurchaseFailureReason::ProductUnavailable, "no such product");
  // Only an unpaid purchase blocks another of the same product; one that is paid but not confirmed
  // does not.
  if (std::any_of(kept_.begin(), kept_.end(), [&](const Kept& k) { return !k.paid && k.purchase.productId == productId; }))
    return Fail(productId, PurchaseFailureReason::ExistingPurchasePending, "a purchase of it is under way");
  if (plan_.mode == FaultPlan::Mode::Fail) {
    // An error text of "UserCancelled" gives that reason; the default "simulated failure" names
    // none and gives PaymentDeclined. The text itself is passed on as the message either way.
    const auto reason = PurchaseFailureReasonNamed(plan_.error).value_or(PurchaseFailureReason::PaymentDeclined);
    const std::string message = plan_.error;
    const std::optional<double> delay = LocalAnswers::Delay(plan_, latency_);
    later_.After(delay.value_or(latency_), [this, productId, reason, message] { Fail(productId, reason, message); });
    return;
  }
  // Paid and pending entries both count. The limit matches the one in Load, so a file written here
  // is not rejected for its length.
  if (kept_.size() >= kMaxPurchases)
    return Fail(productId, PurchaseFailureReason::PurchasingUnavailable, "too many purchases are not confirmed yet");
  // Kept before anything is said: a crash from here on loses nothing.
  kept_.push_back({{productId, NewTransactionId()}, false, false});
  const std::string tx = kept_.back().purchase.transactionId;
  if (!Save()) {
    // Takes the entry back so that memory agrees with the file and the product is not blocked as
    // pending. The counter is not turned back; a gap in the numbers does no harm.
    kept_.pop_back();
    return Fail(productId, PurchaseFailureReason::PurchasingUnavailable, "the purchase cannot be kept");
  }
  // No completion is queued here: the entry stays unpaid until Initialize of a later run, under
  // another plan, marks it paid.
  if (PlanKeepsPending()) {
    later_.After(latency_, [this, productId] { purchasePending.Invoke(productId); });
    return;
  }
  later_.After(LocalAnswers::Delay(plan_, latency_).value_or(latency_), [this, tx] { Complete(tx); });
}

void LocalStore::Complete(const std::string& transactionId) {
  Kept* k = Find(transactionId);
  // Looked up again by id, since the list may have changed during the wait; an entry already paid
  // is not delivered a second time.
  if (!k || k->paid) return;
  k->paid = true;
  // Copied because a handler may confirm at once, which erases the entry that k points to.
  const StorePurchase purchase = k->purchase;
  // Not written: the purchase is still delivered; unconfirmed, it stays pending in the file.
  Save();
  purchased.Invoke(purchase);
}

bool LocalStore::Confirm(const std::string& transactionId) {
  auto it = std::find_if(kept_.begin(), kept_.end(),
                         [&](const Kept& k) { return k.purchase.transactionId == transactionId; });
  if (it == kept_.end()) {
    Console::Warning(kPrefix + "no purchase " + transactionId + " to confirm");
    // An unknown id counts as done, so confirming the same purchase twice returns true both times
    // and only logs a warning.
    return true;
  }
  if (!it->paid) {
    Console::Warning(kPrefix + "the purchase " + transactionId + " is not paid yet; not confirmed");
    return false;
  }
  // Erased before the write, so when Save fails Unconfirmed no longer lists it in this run
  // although the file still holds it.
  kept_.erase(it);
  if (Save()) return true;
  Console::Error(kPrefix + "the confirmation of " + transactionId + " was not written; it comes again at the next start");
  return false;
}

}  // namespace engine::services
