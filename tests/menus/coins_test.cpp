/*
 * Checks how a change of the coin balance reaches the screen, on small canvases built by hand and
 * not on the main scene. The balance lives in CurrencyManager, and the counter follows it by
 * counting its label up or down over time. The balance panel's fixture extends the counter's, so a
 * typed amount goes from the input field to the same wallet. The coin effect is tested apart, with
 * a registered template and a pool of its own. World time moves only through Step and RunFor, so
 * the waits in the tests mirror the delays and lengths of the animations and must change with
 * them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "menus/coins/coin_animation.h"
#include "menus/coins/coins_text.h"
#include "menus/coins/update_currency.h"
#include "shell/core/currency_manager.h"
#include "tests/support/ui_helpers.h"
#include "tests/support/world_fixture.h"

using namespace engine;

namespace {

class CoinsTextTest : public testsupport::WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    wallet = CurrencyManager::Instance();  // 500 on a first run
    canvas = testsupport::MakeCanvas(*world);
    auto* rt = testsupport::MakeRect(*world, "Coins", canvas);
    counter = rt->gameObject()->AddComponent<CoinsText>();
    label = testsupport::MakeRect(*world, "Amount", rt)->gameObject()->AddComponent<ui::Text>();
    // The counter sits on an active object and so was enabled before it had a label. Hiding and
    // showing the object runs the enabling again, now with the label in place.
    counter->coinsText = label;
    rt->gameObject()->SetActive(false);
    rt->gameObject()->SetActive(true);  // enabled with its label
  }
  std::string Shown() const { return label->text; }
  float Scale() const { return label->transform()->localScale().x; }

  CurrencyManager* wallet = nullptr;
  ui::RectTransform* canvas = nullptr;
  CoinsText* counter = nullptr;
  ui::Text* label = nullptr;
};

TEST_F(CoinsTextTest, AGainWaitsThenCountsUpWhilePulsingAndRestsAtScaleOne) {
  EXPECT_EQ(Shown(), "500");
  wallet->AddCoins(100, true);
  // A gain holds the old amount for a little over 0.7 s before anything moves.
  RunFor(0.7f);
  EXPECT_EQ(Shown(), "500");
  EXPECT_EQ(Scale(), 1.f);
  float largest = 1;
  std::vector<int> seen;
  // Samples every frame of the count, to catch the top of the pulse and each amount shown on the
  // way.
  for (float t = 0; t < 0.85f; t += testsupport::kStep) {
    Step();
    largest = std::max(largest, Scale());
    seen.push_back(std::stoi(Shown()));
  }
  EXPECT_GT(largest, 1.1f);
  EXPECT_LE(largest, CoinsText::kPulseScale + 1e-4f);
  EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
  // More than ten frames strictly between the two balances prove a gradual count. A jump from 500
  // to 600 would pass the sorted check alone.
  EXPECT_GT(std::count_if(seen.begin(), seen.end(), [](int v) { return v > 500 && v < 600; }), 10);
  RunFor(0.1f);
  EXPECT_EQ(Shown(), "600");
  EXPECT_EQ(Scale(), 1.f);
  EXPECT_FALSE(counter->coinAnimation);
}

TEST_F(CoinsTextTest, ASpendCountsDownAtOnce) {
  wallet->ReduceCoins(50, true);
  // A spend has no wait in front: three frames are enough to bring the label below 500.
  Step(3);
  EXPECT_LT(std::stoi(Shown()), 500);
  RunFor(0.8f);
  EXPECT_EQ(Shown(), "450");
  EXPECT_EQ(Scale(), 1.f);
}

TEST_F(CoinsTextTest, ASecondChangeResetsTheFirstAndCountsFromTheBalanceBeforeIt) {
  wallet->AddCoins(100, true);
  RunFor(1.0f);  // counting from 500 to 600
  const int midway = std::stoi(Shown());
  ASSERT_GT(midway, 500);
  ASSERT_LT(midway, 600);
  wallet->AddCoins(50, true);
  // The second change breaks off the running pulse at once, so the scale is back at 1 before
  // another frame has run.
  EXPECT_EQ(Scale(), 1.f);
  RunFor(0.7f);
  EXPECT_EQ(std::stoi(Shown()), midway);  // the first count stopped where it was
  RunFor(0.1f);
  EXPECT_GE(std::stoi(Shown()), 600);  // the second counts from 600, the balance before it
  RunFor(0.8f);
  EXPECT_EQ(Shown(), "650");
  EXPECT_EQ(Scale(), 1.f);
}

TEST_F(CoinsTextTest, AChangeWithoutAnimationShowsAtTheNextRefresh) {
  wallet->SetCoins(900);
  wallet->AddCoins(10, false);
  RunFor(2);
  EXPECT_EQ(Shown(), "500");
  // The counter already knows the new balance, 900 + 10, while its label stays at the old one
  // until a refresh is asked for.
  EXPECT_EQ(counter->coins, 910);
  wallet->UpdateAllCoinTexts();
  // Long enough for the wait before a gain and for the count after it.
  RunFor(1.6f);
  EXPECT_EQ(Shown(), "910");
}

TEST_F(CoinsTextTest, AHiddenCounterIgnoresChangesAndShowsTheBalanceWhenShownAgain) {
  counter->gameObject()->SetActive(false);
  wallet->AddCoins(100, true);
  RunFor(2);
  EXPECT_EQ(Shown(), "500");
  counter->gameObject()->SetActive(true);
  // Enabling writes the balance straight away, without a count. The run after it shows that no
  // animation was left over from the change made while hidden.
  EXPECT_EQ(Shown(), "600");
  RunFor(2);
  EXPECT_EQ(Shown(), "600");
}

// ---------------------------------------------------------------- the balance panel

class UpdateCurrencyTest : public CoinsTextTest {
 protected:
  void SetUp() override {
    CoinsTextTest::SetUp();
    auto* rt = testsupport::MakeRect(*world, "Balance", canvas, {}, {400, 400});
    panel = rt->gameObject()->AddComponent<UpdateCurrency>();
    auto* field = testsupport::MakeRect(*world, "Input", rt)->gameObject()->AddComponent<ui::InputField>();
    auto* button = testsupport::MakeRect(*world, "Update", rt, {0, -150})->gameObject()->AddComponent<ui::Button>();
    panel->input = field;
    panel->updateBtn = button;
    // Connects the field to the panel by hand, so SetText reaches OnInputChanged as typing would.
    field->onValueChanged.Add(panel, [this](std::string) { panel->OnInputChanged(); });
    counter->currencyPanel = rt->gameObject();
    // Starts hidden, so the test can tell that the click on the counter opens it.
    rt->gameObject()->SetActive(false);
  }
  UpdateCurrency* panel = nullptr;
};

TEST_F(UpdateCurrencyTest, SetsTheBalanceToATypedWholeNumberOnly) {
  counter->OnBtnClicked();
  ASSERT_TRUE(panel->gameObject()->activeSelf());
  panel->input->SetText("");
  // Called by hand as well, so the check does not depend on whether setting an empty field to
  // empty counts as a change.
  panel->OnInputChanged();
  EXPECT_FALSE(panel->updateBtn->interactable);
  // Trailing letters, a number too large for an int, a leading space and a fraction. The button
  // opens for each because it asks only for some text; the number itself is read on the click, and
  // a bad one leaves the balance and the panel alone.
  for (const char* bad : {"12a", "99999999999", " 5", "1.5"}) {
    panel->input->SetText(bad);
    EXPECT_TRUE(panel->updateBtn->interactable);
    panel->OnUpdateClicked();
    EXPECT_EQ(wallet->coins, 500) << bad;
    EXPECT_TRUE(panel->gameObject()->activeSelf()) << bad;
  }
  panel->input->SetText("-20");
  panel->OnUpdateClicked();
  EXPECT_EQ(wallet->coins, -20);
  EXPECT_FALSE(panel->gameObject()->activeSelf());
}

// ---------------------------------------------------------------- the coin effect

class CoinAnimationTest : public testsupport::WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    canvas = testsupport::MakeCanvas(*world);
    world->RegisterTemplate("Coin", [](World& w) {
      GameObject* go = w.CreateObject<ui::RectTransform>("Coin");
      go->AddComponent<ui::Image>();
      return go;
    });
    GameObject* go = world->CreateObject<ui::RectTransform>("CoinAnimation", canvas);
    // Kept inactive while the fields are set, because the pool is filled from the template and
    // maxCoins when the effect starts. The template is registered before that for the same reason.
    go->SetActive(false);
    effect = go->AddComponent<CoinAnimation>();
    effect->coinTemplate = "Coin";
    effect->maxCoins = 5;
    effect->spread = 50;
    effect->spawnSpeed = 0.05f;
    go->SetActive(true);
    source = testsupport::MakeRect(*world, "Button", canvas, {0, -600});
    target = testsupport::MakeRect(*world, "Counter", canvas, {300, 800});
  }
  // The pool's coins are the effect's children, shown or not, so their number is the size of the
  // pool.
  std::vector<GameObject*> Coins() {
    std::vector<GameObject*> out;
    for (int i = 0; i < effect->transform()->childCount(); ++i) out.push_back(effect->transform()->GetChild(i)->gameObject());
    return out;
  }
  int Shown() {
    int n = 0;
    for (GameObject* c : Coins()) n += c->activeSelf();
    return n;
  }

  ui::RectTransform* canvas = nullptr;
  CoinAnimation* effect = nullptr;
  ui::RectTransform* source = nullptr;
  ui::RectTransform* target = nullptr;
};

TEST_F(CoinAnimationTest, ABurstAppearsAroundTheSourceFliesToTheTargetAndReturnsToThePool) {
  ASSERT_EQ(Coins().size(), 5u);
  EXPECT_EQ(Shown(), 0);
  effect->tweenToSpawnPosition = false;
  effect->showCoinAnimation(target, source);
  const Vector3 from = source->position();
  Step();
  EXPECT_EQ(Shown(), 0);  // the first coin shows after one spawn interval
  RunFor(0.06f);
  EXPECT_EQ(Shown(), 1);
  // With one coin every 0.05 s the fifth is due after 0.25 s, and about 0.28 s have now passed.
  RunFor(0.2f);
  EXPECT_EQ(Shown(), 5);
  for (GameObject* c : Coins()) {
    const Vector3 p = c->transform()->position();
    EXPECT_LE(std::abs(p.x - from.x), effect->spread + 1) << "far from the source";
  }
  RunFor(1.3f);
  EXPECT_EQ(Shown(), 0);
  // All five are back in the queue, hidden where their flight ended.
  EXPECT_EQ(effect->coinQueue.size(), 5u);
  for (GameObject* c : Coins()) EXPECT_NEAR((c->transform()->position() - target->position()).magnitude(), 0, 0.5f);
}

TEST_F(CoinAnimationTest, OverlappingBurstsShareThePoolWhichGrowsOnlyWhenEmpty) {
  effect->showCoinAnimation(target, source);
  effect->showCoinAnimation(target, source);  // the pool is not empty yet: no new coins
  // The two bursts ask for ten coins, but the second call still found coins in the pool and so
  // added none.
  RunFor(0.4f);
  EXPECT_EQ(Coins().size(), 5u);
  EXPECT_EQ(Shown(), 5);  // both bursts together show the five
  EXPECT_TRUE(effect->coinQueue.empty());
  effect->showCoinAnimation(target, source);  // an empty pool grows by maxCoins
  EXPECT_EQ(Coins().size(), 10u);
  RunFor(2.5f);
  EXPECT_EQ(Shown(), 0);
  EXPECT_EQ(effect->coinQueue.size(), 10u);
}

}  // namespace
