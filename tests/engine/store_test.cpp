/*
 * Runs the local store through purchases, restarts and damaged files. The tests shape its
 * surroundings through build settings, services.json or the store's own file, restart the world
 * where that has to take effect, then purchase and run the clock. Listen turns the store's three
 * events into short texts with a time, which are compared in order. A restart brings a new store,
 * so the listeners must be added again before Initialize delivers what was kept.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/console.h"
#include "engine/platform/app_config.h"
#include "engine/platform/paths.h"
#include "engine/services/store.h"
#include "tests/support/world_fixture.h"

using namespace engine;
using namespace engine::services;
using V = std::vector<std::string>;

namespace {

constexpr const char* kBag = "wordrace.coins.bag";

class StoreTest : public testsupport::WorldTest {
 protected:
  // Looked up at every call because a restart replaces the store. The cast holds as long as the
  // service in place is a LocalStore, which nothing here changes.
  LocalStore& Store() { return static_cast<LocalStore&>(Get<IStore>()); }
  // Hears the store: "purchased <product>", "failed <product> <reason>", "pending <product>", with the
  // frame's time in tenths of a second.
  void Listen() {
    // Only the texts are cleared; purchases goes on collecting, so a test that counts them after a
    // restart clears it itself.
    events.clear();
    Store().purchased.Add([this](const StorePurchase& p) {
      events.push_back("purchased " + p.productId + At());
      purchases.push_back(p);
    });
    Store().purchaseFailed.Add([this](const StorePurchaseFailure& f) {
      events.push_back("failed " + f.productId + " " + PurchaseFailureReasonName(f.reason) + At());
    });
    Store().purchasePending.Add([this](const std::string& id) { events.push_back("pending " + id + At()); });
  }
  std::string At() const {
    std::string at(1, '@');
    // Adding 0.5 before the cut rounds to the nearest tenth: 0.52 s gives 5.2 + 0.5 = 5.7, so
    // "@5".
    at += std::to_string(static_cast<int>(engine::Time::unscaledTime() * 10 + 0.5));
    return at;
  }
  std::string File() const { return (std::filesystem::path(dataDir) / LocalStore::kFileName).string(); }
  // Files kept aside beside the store's own.
  int KeptAside() const {
    int n = 0;
    for (const auto& e : std::filesystem::directory_iterator(dataDir))
      n += e.path().filename().string().starts_with(std::string(LocalStore::kFileName) + ".damaged-");
    return n;
  }
  static std::vector<std::string> Ids(const std::vector<StorePurchase>& list) {
    std::vector<std::string> out;
    for (const auto& p : list) out.push_back(p.productId);
    return out;
  }

  V events;
  std::vector<StorePurchase> purchases;
};

TEST_F(StoreTest, ProductsAndPricesComeFromTheBuildSettingsWithBadEntriesLeftOut) {
  // Two of the seven entries are good. The other five each cost a warning: an id with a path in
  // it, a repeated id, an empty price, a price that is a number and an entry that is a bare
  // string. For the repeated id the first price stands.
  engine::ExtensionOf<AppConfig>(*world).Set("store_products", nlohmann::json::parse(R"([
    {"id": "wordrace.coins.bag", "price": "$4.99"},
    {"id": "wordrace.noads", "price": "0,99 \u20ac"},
    {"id": "../etc", "price": "$1"},
    {"id": "wordrace.coins.bag", "price": "$0.01"},
    {"id": "wordrace.chest", "price": ""},
    {"id": "wordrace.chest", "price": 5},
    "wordrace.loose"
  ])"));
  ConsoleCapture log;
  ASSERT_EQ(Store().products().size(), 2u);
  EXPECT_EQ(Store().FindProduct(kBag)->price, "$4.99");
  EXPECT_EQ(Store().FindProduct("wordrace.noads")->price, "0,99 \xE2\x82\xAC");
  EXPECT_EQ(Store().FindProduct("wordrace.chest"), nullptr);
  EXPECT_EQ(log.Count(LogChannel::Warning), 5u);
}

TEST_F(StoreTest, APurchaseSucceedsFailsIsLateOrStaysPendingAsPlanned) {
  // A normal answer takes half a second, so a delay of 2 s ends at 2.5 s, "@25". An error name the
  // store does not know, such as offline, becomes PaymentDeclined.
  struct Case {
    const char* plan;
    V expected;  // after 3 s
    std::size_t unconfirmed, pending;
  } cases[] = {
      {nullptr, {"purchased wordrace.coins.bag@5"}, 1, 0},
      {R"({"mode": "fail", "error": "UserCancelled"})", {"failed wordrace.coins.bag UserCancelled@5"}, 0, 0},
      {R"({"mode": "fail", "error": "offline"})", {"failed wordrace.coins.bag PaymentDeclined@5"}, 0, 0},
      {R"({"mode": "late", "delay": 2})", {"purchased wordrace.coins.bag@25"}, 1, 0},
      {R"({"mode": "never"})", {"pending wordrace.coins.bag@5"}, 0, 1},
      {R"({"mode": "pending"})", {"pending wordrace.coins.bag@5"}, 0, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.plan ? c.plan : "normal");
    // Without this the purchase of the case before would still be in the file and change the
    // counts.
    std::filesystem::remove(File());
    std::ofstream(dataDir + "/services.json") << (c.plan ? std::string(R"({"store": )") + c.plan + "}" : "{}");
    RestartWorld();
    Listen();
    Store().Initialize();
    Store().Purchase(kBag);
    EXPECT_TRUE(events.empty());  // never within the call
    RunFor(3);
    EXPECT_EQ(events, c.expected);
    EXPECT_EQ(Store().Unconfirmed().size(), c.unconfirmed);
    EXPECT_EQ(Store().Pending().size(), c.pending);
  }
}

TEST_F(StoreTest, UnknownProductsAndASecondPurchaseWhileOneIsUnderWayAreRefused) {
  Listen();
  Store().Purchase("wordrace.coins.none");
  Store().Purchase(kBag);
  Store().Purchase(kBag);
  RunFor(1);
  // Both refusals come at once, while the accepted purchase goes on undisturbed and is answered at
  // half a second.
  EXPECT_EQ(events, (V{"failed wordrace.coins.none ProductUnavailable@0", "failed wordrace.coins.bag ExistingPurchasePending@0",
                       "purchased wordrace.coins.bag@5"}));
  // Paid and unconfirmed, it no longer stands in the way.
  Store().Purchase(kBag);
  RunFor(1);
  ASSERT_EQ(purchases.size(), 2u);
  EXPECT_NE(purchases[0].transactionId, purchases[1].transactionId);
}

TEST_F(StoreTest, APurchaseIsKeptUntilConfirmedAndDeliveredAgainAtEveryStart) {
  Listen();
  Store().Purchase(kBag);
  Store().Purchase("wordrace.noads");
  RunFor(1);
  ASSERT_EQ(purchases.size(), 2u);
  const StorePurchase bag = purchases[0];
  EXPECT_TRUE(Store().Confirm(purchases[1].transactionId));

  // The game stopped before confirming the bag: every start delivers it again, as it was.
  for (int start = 0; start < 2; ++start) {
    RestartWorld();
    purchases.clear();
    Listen();
    RunFor(0.5f);
    EXPECT_TRUE(events.empty()) << "delivered before the game listens";
    Store().Initialize();
    // The second call must not deliver again, so one purchase is expected below.
    Store().Initialize();
    RunFor(0.1f);
    ASSERT_EQ(purchases.size(), 1u);
    EXPECT_EQ(purchases[0].transactionId, bag.transactionId);
    EXPECT_EQ(purchases[0].productId, kBag);
  }
  EXPECT_TRUE(Store().Confirm(bag.transactionId));
  RestartWorld();
  Listen();
  Store().Initialize();
  RunFor(0.5f);
  EXPECT_TRUE(events.empty());
  EXPECT_TRUE(Store().Unconfirmed().empty());
}

TEST_F(StoreTest, APendingPaymentIsPaidAtALaterStartAndAnInterruptedOneIsNotLost) {
  std::ofstream(dataDir + "/services.json") << R"({"store": {"mode": "never"}})";
  RestartWorld();
  Store().Purchase(kBag);
  RunFor(1);
  // Still pending under the same plan.
  RestartWorld();
  Listen();
  Store().Initialize();
  RunFor(0.5f);
  // A payment that is still pending is not announced again at a start; it shows only in Pending().
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(Ids(Store().Pending()), V{kBag});
  // A late answer the game never waited for: kept from the moment of the tap.
  std::ofstream(dataDir + "/services.json") << R"({"store": {"mode": "late", "delay": 60}})";
  RestartWorld();
  Store().Purchase("wordrace.noads");
  RunFor(0.1f);
  std::filesystem::remove(dataDir + "/services.json");
  RestartWorld();
  Listen();
  Store().Initialize();
  RunFor(0.1f);
  // "@0" means before 0.05 s, so these come without the half second of a new purchase.
  EXPECT_EQ(events, (V{"purchased wordrace.coins.bag@0", "purchased wordrace.noads@0"}));
  EXPECT_TRUE(Store().Pending().empty());
}

TEST_F(StoreTest, ADamagedFileIsKeptAsideAndTheStoreStartsEmpty) {
  nlohmann::json tooMany = {{"purchases", nlohmann::json::array()}};
  // The bound is inclusive, which makes one entry more than allowed. Each gets its own
  // transaction, so the count alone is at fault.
  for (std::size_t i = 0; i <= LocalStore::kMaxPurchases; ++i) {
    std::string transaction(1, 't');
    transaction += std::to_string(i);
    tooMany["purchases"].push_back({{"transaction", transaction}, {"product", kBag}, {"paid", true}});
  }
  // In order: text that is not JSON, purchases of the wrong type, no paid field, a product id with
  // a slash, the same transaction twice, a negative next, one purchase too many and one byte too
  // many.
  const std::string cases[] = {
      "{not json",
      R"({"purchases": {}})",
      R"({"purchases": [{"transaction": "t1", "product": "wordrace.coins.bag"}]})",
      R"({"purchases": [{"transaction": "t1", "product": "a/b", "paid": true}]})",
      R"({"purchases": [{"transaction": "t1", "product": "x", "paid": true}, {"transaction": "t1", "product": "y", "paid": true}]})",
      R"({"next": -3, "purchases": []})",
      tooMany.dump(),
      std::string(LocalStore::kMaxFileBytes + 1, ' '),
  };
  int aside = 0;
  for (const std::string& text : cases) {
    SCOPED_TRACE(text.substr(0, 60));
    std::ofstream(File()) << text;
    RestartWorld();
    ConsoleCapture log;
    Listen();
    Store().Initialize();
    RunFor(0.1f);
    EXPECT_TRUE(events.empty());
    // Files kept aside pile up over the cases, so each damaged one needs a name of its own.
    EXPECT_EQ(KeptAside(), ++aside);
    EXPECT_FALSE(std::filesystem::exists(File()));
    EXPECT_EQ(log.Count(LogChannel::Error), 1u);
    // It goes on working.
    Store().Purchase(kBag);
    RunFor(1);
    // Exactly one: nothing from the damaged file was taken over.
    EXPECT_EQ(Store().Unconfirmed().size(), 1u);
  }
}

}  // namespace
