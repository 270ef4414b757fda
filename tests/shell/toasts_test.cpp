#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/app.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "shell/services/toasts.h"
#include "tests/support/ui_helpers.h"
#include "tests/support/world_fixture.h"

using namespace engine;
using testsupport::kStep;

namespace {

constexpr float kTol = 0.03f;

class ToastTest : public testsupport::WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    toasts = app::BuildToasts(*world, testsupport::MakeCanvas(*world));
    Step();
  }
  // As the game manager shows a toast: its object first, then the message.
  void Show(GameAlert* toast, const std::string& message) {
    toast->gameObject()->SetActive(true);
    toast->ShowFailedToLoadAd(message);
  }
  static ui::CanvasGroup* Group(GameAlert* toast) {
    return toast->failedToLoadAdText->GetComponent<ui::CanvasGroup>();
  }
  static bool Shown(GameAlert* toast) { return toast->gameObject()->activeSelf(); }
  // Steps until `until` seconds after the last show, checking the alpha on the way: 0 at the show,
  // 1 from the end of the fade-in up to `holdEnd`, falling after it.
  void RunShowing(GameAlert* toast, float until, float holdEnd) {
    while (since < until - kStep / 2) {
      Step();
      since += kStep;
      if (!Shown(toast)) return;
      const float alpha = Group(toast)->alpha();
      if (since <= 0.5f - kStep) {
        EXPECT_LT(alpha, 1.f) << since;
      } else if (since >= 0.5f + 2 * kStep && since <= holdEnd) {
        EXPECT_NEAR(alpha, 1.f, kTol) << since;
      } else if (since >= holdEnd + 2 * kStep) {
        EXPECT_LT(alpha, 1.f - kTol) << since;
      }
    }
  }
  // Seconds from the last show until the toast's object went inactive.
  float RunToEnd(GameAlert* toast, float hold) {
    RunShowing(toast, hold + 1.f, hold);
    EXPECT_FALSE(Shown(toast));
    return since;
  }
  void Restart(GameAlert* toast, const std::string& message) {
    Show(toast, message);
    since = 0;
    EXPECT_FLOAT_EQ(Group(toast)->alpha(), 0.f);
  }

  app::Toasts toasts;
  float since = 0;
};

TEST_F(ToastTest, BuiltHiddenWithTheirPanelsAndEditorTexts) {
  for (GameAlert* toast : {static_cast<GameAlert*>(toasts.gameAlert), static_cast<GameAlert*>(toasts.noInternet)}) {
    ASSERT_NE(toast, nullptr);
    EXPECT_FALSE(Shown(toast));
    ASSERT_TRUE(toast->failedToLoadAdText);
    EXPECT_NE(Group(toast), nullptr);
    ASSERT_TRUE(toast->alertMessage);
    EXPECT_FALSE(toast->alertMessage->text.empty());
  }
  EXPECT_EQ(toasts.noInternet->alertMessage->text, "No Internet Connection");
  ASSERT_NE(toasts.noNetwork, nullptr);
  EXPECT_FALSE(toasts.noNetwork->gameObject()->activeSelf());
}

struct HoldCase {
  const char* what;
  bool noInternet;
  float hold;  // from the start of the fade-in
};

class ToastTimingTest : public ToastTest, public ::testing::WithParamInterface<HoldCase> {
 protected:
  GameAlert* Toast() const {
    return GetParam().noInternet ? static_cast<GameAlert*>(toasts.noInternet) : toasts.gameAlert;
  }
};

TEST_P(ToastTimingTest, FadesInHoldsFadesOutAndHidesItself) {
  GameAlert* toast = Toast();
  Restart(toast, "Opponent not found");
  EXPECT_EQ(toast->alertMessage->text, "Opponent not found");
  EXPECT_TRUE(toast->failedToLoadAdRoutine);
  EXPECT_NEAR(RunToEnd(toast, GetParam().hold), GetParam().hold + 0.5f, 3 * kStep);
  EXPECT_FALSE(toast->failedToLoadAdRoutine);

  // Shown again after it hid itself: the panel comes back and the last text stays.
  toast->failedToLoadAdText->SetActive(false);
  Restart(toast, "");
  EXPECT_TRUE(toast->failedToLoadAdText->activeSelf());
  EXPECT_EQ(toast->alertMessage->text, "Opponent not found");
  EXPECT_NEAR(RunToEnd(toast, GetParam().hold), GetParam().hold + 0.5f, 3 * kStep);
}

INSTANTIATE_TEST_SUITE_P(Toasts, ToastTimingTest,
                         ::testing::Values(HoldCase{"GameAlert", false, 2.f}, HoldCase{"NoInternetDialogue", true, 3.f}),
                         [](const auto& p) { return std::string(p.param.what); });

// A second message while the toast is fading in, holding or fading out.
class ToastRestartTest : public ToastTest, public ::testing::WithParamInterface<float> {};

TEST_P(ToastRestartTest, SecondMessageStartsOverWithAFullHold) {
  GameAlert* toast = toasts.gameAlert;
  Restart(toast, "Opponent not found");
  RunShowing(toast, GetParam(), 2.f);
  ASSERT_TRUE(Shown(toast));
  Restart(toast, "Not enough coins");
  EXPECT_EQ(toast->alertMessage->text, "Not enough coins");
  // The old fade is gone: only the new fade-in moves the alpha.
  EXPECT_EQ(engine::ExtensionOf<tween::TweenRunner>(*world).CountOf(Group(toast)), 1u);
  EXPECT_NEAR(RunToEnd(toast, 2.f), 2.5f, 3 * kStep);
}

INSTANTIATE_TEST_SUITE_P(Toasts, ToastRestartTest, ::testing::Values(0.25f, 1.f, 2.25f));

TEST_F(ToastTest, FirstEmptyMessageShowsTheEditorText) {
  const std::string editorText = toasts.gameAlert->alertMessage->text;
  Show(toasts.gameAlert, "");
  EXPECT_EQ(toasts.gameAlert->alertMessage->text, editorText);
  EXPECT_TRUE(toasts.gameAlert->failedToLoadAdRoutine);
}

TEST_F(ToastTest, NetworkDialogButtons) {
  NoNetworkDialogue* d = toasts.noNetwork;
  auto* retry = d->transform()->Find("Window/RetryButton")->gameObject()->GetComponent<ui::Button>();
  auto* close = d->transform()->Find("Window/CloseButton")->gameObject()->GetComponent<ui::Button>();
  const std::string message = d->Message->text;
  int runs = 0;

  d->SetDialogue(true, "Offline", "", "Try again", [&] { ++runs; });
  EXPECT_TRUE(d->gameObject()->activeSelf());
  EXPECT_EQ(d->Header->text, "Offline");
  EXPECT_EQ(d->Message->text, message);  // an empty text keeps the label's
  EXPECT_EQ(d->ButtonText->text, "Try again");
  EXPECT_TRUE(close->Click());
  EXPECT_FALSE(d->gameObject()->activeSelf());
  EXPECT_EQ(runs, 0);

  d->gameObject()->SetActive(true);
  EXPECT_TRUE(retry->Click());
  EXPECT_EQ(runs, 1);
  EXPECT_FALSE(d->gameObject()->activeSelf());

  // No action: retry only hides the dialog.
  d->SetDialogue(true, "", "", "", nullptr);
  EXPECT_EQ(d->Header->text, "Offline");
  EXPECT_TRUE(retry->Click());
  EXPECT_FALSE(d->gameObject()->activeSelf());
  EXPECT_EQ(runs, 1);

  d->SetDialogue(false, "", "", "", [&] { ++runs; });
  EXPECT_FALSE(d->gameObject()->activeSelf());
}

}  // namespace
