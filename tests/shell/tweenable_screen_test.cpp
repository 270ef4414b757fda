/*
 * Builds small screens in a test world, steps it frame by frame and checks how a TweenableScreen
 * and the tweens in its tree move alpha, position, scale and size. A screen is filled and given
 * its component inside one Build call, so activation and the intro start from a finished tree. The
 * tests then let the intro play, call HideContent or ShowContent, and read the animated value at
 * its displaced end, at rest or partway. Timed checks allow about one and a half steps, because a
 * change can be seen only at a step.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "shell/ui/screen_tweens.h"
#include "shell/ui/tweenable_screen.h"
#include "tests/support/ui_helpers.h"
#include "tests/support/world_fixture.h"

using namespace engine;
using namespace engine::ui;
using testsupport::MakeRect;

namespace {

class ScreenTest : public testsupport::WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    canvas = testsupport::MakeCanvas(*world);
  }
  // A screen built like a template: Awake runs once the whole tree is there.
  TweenableScreen* BuildScreen(const std::function<void(RectTransform*)>& fill) {
    // The pointer is set inside the callback, so returning it relies on Build having run the
    // callback by then. Tests in which the screen may be destroyed also keep a Ref to its object,
    // which can be asked whether the object still exists.
    TweenableScreen* s = nullptr;
    world->Build([&] {
      auto* rt = MakeRect(*world, "Screen", canvas, {}, {800, 1200});
      fill(rt);
      s = rt->gameObject()->AddComponent<TweenableScreen>();
    });
    return s;
  }
  RectTransform* canvas = nullptr;
};

TEST_F(ScreenTest, CollectsTweensInHierarchyOrderInactiveOnesIncluded) {
  // Filled parent first, then depth first: root, A, A1, B. A walk level by level would give root,
  // A, B, A1 and fail.
  std::vector<Component*> expected;
  TweenableScreen* s = BuildScreen([&](RectTransform* root) {
    expected.push_back(root->gameObject()->AddComponent<TweenScale>());
    auto* a = MakeRect(*world, "A", root);
    // A is switched off before its tween is added and A1 hangs below it, so the search must find a
    // tween on an inactive object as well as one under an inactive parent.
    a->gameObject()->SetActive(false);
    expected.push_back(a->gameObject()->AddComponent<TweenPosition>());
    expected.push_back(MakeRect(*world, "A1", a)->gameObject()->AddComponent<TweenFadeIn>());
    expected.push_back(MakeRect(*world, "B", root)->gameObject()->AddComponent<TweenCanvasFadeIn>());
  });
  // An ASSERT, since the loop below indexes s->tweens up to the expected size and would read past
  // the end of a shorter list.
  ASSERT_EQ(s->tweens.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i)
    EXPECT_EQ(dynamic_cast<Component*>(s->tweens[i].get()), expected[i]) << i;
  EXPECT_TRUE(s->IsShowingContent);
}

// One member of the tween family on a child of the screen, with the value it animates.
struct MemberCase {
  const char* name;
  std::function<void(World&, RectTransform* obj)> add;  // adds and sets up the member (duration 0.25)
  std::function<float(RectTransform* obj)> read;
  // The value right after activation, after the intro, and after the reverse. In the Position row
  // the object sits at x 10 and is offset by 200 along x, which gives 210, 10 and 210.
  float start, rest, hidden;
};

// googletest finds this overload by argument lookup and prints the row's name in its messages
// instead of the raw bytes of the struct.
void PrintTo(const MemberCase& c, std::ostream* os) { *os << c.name; }

class ScreenMembers : public ScreenTest, public ::testing::WithParamInterface<MemberCase> {};

TEST_P(ScreenMembers, ShowPlaysTheIntroAndHideTheReverse) {
  const auto& c = GetParam();
  RectTransform* obj = nullptr;
  TweenableScreen* s = BuildScreen([&](RectTransform* root) {
    // The rows count on these numbers: x 10 is the rest value of Position and height 80 that of
    // SizeDelta.
    obj = MakeRect(*world, "Member", root, {10, 0}, {100, 80});
    c.add(*world, obj);
  });
  EXPECT_NEAR(c.read(obj), c.start, 1e-4f);  // activation plays the intro
  // Twice the 0.25 s duration, which leaves room for the one-frame wait before the intro and for
  // the staggered second child of ChildsOneByOne.
  RunFor(0.5f);
  EXPECT_NEAR(c.read(obj), c.rest, 1e-3f);

  // With both flags false nothing puts the screen away at the end, so the hidden value can be read
  // from a tree that is still active.
  s->HideContent(false, false);
  EXPECT_FALSE(s->IsShowingContent);
  RunFor(0.5f);
  EXPECT_NEAR(c.read(obj), c.hidden, 1e-3f);
  EXPECT_TRUE(s->gameObject()->activeSelf());

  s->ShowContent();
  EXPECT_TRUE(s->IsShowingContent);
  EXPECT_NEAR(c.read(obj), c.start, 1e-4f);
  RunFor(0.5f);
  EXPECT_NEAR(c.read(obj), c.rest, 1e-3f);

  // Deactivating and activating replays the intro; IsShowingContent follows only Show and Hide.
  s->gameObject()->SetActive(false);
  // The value is at rest here, so activation itself has to throw it back to the start before any
  // step: Position jumps from 10 to 210 within this call.
  s->gameObject()->SetActive(true);
  EXPECT_NEAR(c.read(obj), c.start, 1e-4f);
  EXPECT_TRUE(s->IsShowingContent);
}

TEST_P(ScreenMembers, ADelayOfZeroStartsTheIntroOnTheNextFrame) {
  auto& runner = world->Extension<tween::TweenRunner>();
  BuildScreen([&](RectTransform* root) { GetParam().add(*world, MakeRect(*world, "Member", root, {10, 0}, {100, 80})); });
  EXPECT_EQ(runner.count(), 0u);  // a wait of 0 lasts one frame, as every wait does
  Step();
  // One tween in every row, although ChildsOneByOne has two children: the second still waits out
  // its 0.05 s interval. The SizeDelta row switches on the height alone.
  EXPECT_EQ(runner.count(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Shell, ScreenMembers,
    ::testing::Values(
        MemberCase{"CanvasFadeIn",
                   [](World&, RectTransform* o) {
                     // An alpha other than 1, set before the tween is added, shows that the intro
                     // returns to the group's own value and not to full opacity.
                     o->gameObject()->AddComponent<CanvasGroup>()->SetAlpha(0.8f);
                     o->gameObject()->AddComponent<TweenCanvasFadeIn>()->animationDuration = 0.25f;
                   },
                   [](RectTransform* o) { return o->gameObject()->GetComponent<CanvasGroup>()->alpha(); }, 0, 0.8f, 0},
        MemberCase{"FadeIn",
                   [](World&, RectTransform* o) {
                     o->gameObject()->AddComponent<Image>()->color = Color{1, 0.5f, 0, 0.9f};
                     o->gameObject()->AddComponent<TweenFadeIn>()->animationDuration = 0.25f;
                   },
                   [](RectTransform* o) { return o->gameObject()->GetComponent<Image>()->color.a; }, 0, 0.9f, 0},
        MemberCase{"Position",
                   [](World&, RectTransform* o) {
                     auto* tw = o->gameObject()->AddComponent<TweenPosition>();
                     tw->animationDuration = 0.25f;
                     tw->offsetDirection = {1, 0};
                     tw->offset = 200;
                     // OutBack overshoots its target before settling, so this row suits a test
                     // that reads the value at the ends of the move and not on the way.
                     tw->easeType = tween::Ease::OutBack;
                   },
                   [](RectTransform* o) { return o->anchoredPosition().x; }, 210, 10, 210},
        MemberCase{"Scale",
                   [](World&, RectTransform* o) {
                     auto* tw = o->gameObject()->AddComponent<TweenScale>();
                     tw->animationDuration = 0.25f;
                     // With the object at scale 1, an offset of 0.5 puts the displaced end at 1.5.
                     tw->offset = 0.5f;
                   },
                   [](RectTransform* o) { return o->localScale().x; }, 1.5f, 1, 1.5f},
        MemberCase{"SizeDelta",
                   [](World&, RectTransform* o) {
                     auto* tw = o->gameObject()->AddComponent<TweenSizeDelta>();
                     tw->animationDuration = 0.25f;
                     // The height runs between fromSize.y, 0, and the object's own 80, so the row
                     // reads sizeDelta().y.
                     tw->tweenHeight = true;
                     tw->fromSize = {0, 0};
                   },
                   [](RectTransform* o) { return o->sizeDelta().y; }, 0, 80, 0},
        MemberCase{"ChildsOneByOne",
                   [](World& w, RectTransform* o) {
                     MakeRect(w, "C0", o);
                     // The row reads this second child because it comes to rest last: it starts
                     // 0.05 s after the first and moves for 0.25 s, about 0.3 s in all and inside
                     // the 0.5 s the test runs.
                     MakeRect(w, "C1", o);
                     auto* tw = o->gameObject()->AddComponent<TweenChildsOneByOne>();
                     tw->animationDuration = 0.25f;
                     tw->timeInterval = 0.05f;
                     tw->offsetDirection = {0, -1};
                     tw->offset = 100;
                   },
                   [](RectTransform* o) {
                     return static_cast<RectTransform*>(o->GetChild(1))->anchoredPosition().y;
                   },
                   -100, 0, -100}),
    [](const auto& p) { return std::string(p.param.name); });

// A row pairs HideContent's two end flags with the state expected afterwards. With both flags set,
// disabling wins and the object survives; with neither, the end callback is not called at all.
struct HideCase {
  const char* name;
  bool disableAtEnd, destroyAtEnd;
  bool activeAfter, destroyedAfter;
  int callbacks;
};

class HideFlags : public ScreenTest, public ::testing::WithParamInterface<HideCase> {};

TEST_P(HideFlags, EndsAfterTheFirstTweensDurationNotTheLongest) {
  const auto& c = GetParam();
  Image* slow = nullptr;
  TweenableScreen* s = BuildScreen([&](RectTransform* root) {
    auto* first = MakeRect(*world, "First", root);
    // First comes before Second in the tree, so its 0.3 s sets the end of the hide even though
    // Second's fade takes 0.8 s.
    first->gameObject()->AddComponent<TweenScale>()->animationDuration = 0.3f;
    auto* second = MakeRect(*world, "Second", root);
    slow = second->gameObject()->AddComponent<Image>();
    second->gameObject()->AddComponent<TweenFadeIn>()->animationDuration = 0.8f;
  });
  // The Destroy row removes this object during the test. The Ref then tests false, where a raw
  // pointer would dangle.
  Ref<GameObject> screen = s->gameObject();
  // Lets both intros finish, the 0.8 s fade included, so that the hide starts from rest.
  RunFor(1);
  int calls = 0;
  s->HideContent(c.disableAtEnd, c.destroyAtEnd, [&] { ++calls; });
  // The test for a destroyed screen stands first, as it guards the activeSelf call. In the row
  // without flags neither condition comes true, so the wait runs to its 1.5 s limit and shows that
  // the screen stayed up well past both tweens.
  float t = SecondsUntil([&] { return !screen || !screen->activeSelf(); }, 1.5f);
  if (c.activeAfter) {
    EXPECT_GE(t, 1.5f);
  } else {
    EXPECT_NEAR(t, 0.3f, 1.5f * testsupport::kStep);
  }
  EXPECT_EQ(!screen, c.destroyedAfter);
  EXPECT_EQ(calls, c.callbacks);
  // slow points into the screen's tree, so it may be read only in rows where that tree still
  // exists.
  if (!c.destroyedAfter) {
    // The longer reverse fade goes on after the screen is put away.
    if (t < 0.8f) RunFor(0.6f);
    // In the disabling rows about 0.3 s plus 0.6 s have passed, more than the fade's 0.8 s, so the
    // fade must have run to its end on an inactive object. Without flags 1.5 s have passed
    // already.
    EXPECT_NEAR(slow->color.a, 0, 1e-4f);
    EXPECT_EQ(screen->activeSelf(), c.activeAfter);
  }
}

INSTANTIATE_TEST_SUITE_P(Shell, HideFlags,
                         ::testing::Values(HideCase{"Disable", true, false, false, false, 1},
                                           HideCase{"Destroy", false, true, false, true, 1},
                                           HideCase{"BothOnlyDisable", true, true, false, false, 1},
                                           HideCase{"NeitherKeepsItActiveWithoutCallback", false, false, true, false, 0}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(ScreenTest, ShownAgainDuringItsHideTheScreenStaysUp) {
  for (bool destroy : {false, true}) {
    SCOPED_TRACE(destroy ? "destroyAtEnd" : "disableAtEnd");
    RectTransform* obj = nullptr;
    TweenableScreen* s = BuildScreen([&](RectTransform* root) {
      obj = MakeRect(*world, "Panel", root);
      auto* t = obj->gameObject()->AddComponent<TweenScale>();
      t->animationDuration = 0.25f;
      t->offset = 0.5f;
    });
    Ref<GameObject> screen = s->gameObject();
    RunFor(0.5f);
    int calls = 0;
    // Exactly one flag is set in each round, so both ways of ending a hide are tried against the
    // same interruption.
    s->HideContent(!destroy, destroy, [&] { ++calls; });
    // Breaks in at 0.1 s of a 0.25 s hide, while its end is still pending.
    RunFor(0.1f);
    s->ShowContent();
    // The old hide would have ended about 0.15 s into this run. An end that was not cancelled
    // would show up below as a callback, an inactive screen or a destroyed one.
    RunFor(0.5f);
    // An ASSERT, since the next check dereferences the Ref, which would be empty if the destroying
    // hide had gone through.
    ASSERT_TRUE(screen);
    EXPECT_TRUE(screen->activeSelf());
    EXPECT_EQ(calls, 0);
    EXPECT_NEAR(obj->localScale().x, 1, 1e-3f);
    // A hide after that still ends as it should.
    s->HideContent(true, false);
    RunFor(0.5f);
    EXPECT_FALSE(screen->activeSelf());
    engine::Destroy(screen.get());
    Step();
  }
}

TEST_F(ScreenTest, CanvasFadeInMakesItsGroupInteractableWhenItsDelayEnds) {
  CanvasGroup* group = nullptr;
  TweenableScreen* s = BuildScreen([&](RectTransform* root) {
    auto* a = MakeRect(*world, "Group", root);
    group = a->gameObject()->AddComponent<CanvasGroup>();
    group->SetAlpha(0.6f);
    auto* f = a->gameObject()->AddComponent<TweenCanvasFadeIn>();
    f->animationDuration = 0.2f;
    f->delay = 0.3f;
  });
  // Activation clears the flag and the alpha at once, so the group takes no input while its intro
  // waits.
  EXPECT_FALSE(group->interactable);
  EXPECT_NEAR(group->alpha(), 0, 1e-5f);
  float t = SecondsUntil([&] { return group->interactable; }, 1);
  // The flag is set at 0.3 s, when the delay ends and the 0.2 s fade has barely begun. Tying it to
  // the end of the fade would give about 0.5 s.
  EXPECT_NEAR(t, 0.3f, 1.5f * testsupport::kStep);
  RunFor(0.3f);
  EXPECT_NEAR(group->alpha(), 0.6f, 1e-4f);
  s->HideContent(false, false);  // the reverse fades out and leaves the flag alone
  RunFor(0.3f);
  EXPECT_NEAR(group->alpha(), 0, 1e-4f);
  EXPECT_TRUE(group->interactable);
}

// A screen tween's ease, seen halfway through its one-second move.
struct EaseCase {
  const char* name;
  bool scale;  // TweenScale, else TweenPosition
  tween::Ease ease;
  // Passed to the tween along with the ease. The OutBack row uses 3, so a tween that ignored it
  // would leave the expected curve.
  float easeValue;
  // True looks at the move made by HideContent, false at the intro.
  bool reverse;
  tween::Ease curve;  // the curve the move must follow (the runner's default here is linear)
  float curveValue;
};

void PrintTo(const EaseCase& c, std::ostream* os) { *os << c.name; }

class ScreenEases : public ScreenTest, public ::testing::WithParamInterface<EaseCase> {};

TEST_P(ScreenEases, FollowTheirCurveMidTween) {
  const auto& c = GetParam();
  auto& runner = world->Extension<tween::TweenRunner>();
  // Set before the screen is built, so that a tween with an Unset ease falls back to a curve the
  // test knows.
  runner.SetDefaultEase(tween::Ease::Linear);
  RectTransform* obj = nullptr;
  TweenableScreen* s = BuildScreen([&](RectTransform* root) {
    obj = MakeRect(*world, "Member", root);
    if (c.scale) {
      auto* t = obj->gameObject()->AddComponent<TweenScale>();
      t->animationDuration = 1;
      t->offset = 1;
      t->easeType = c.ease;
      t->easeValue = c.easeValue;
    } else {
      auto* t = obj->gameObject()->AddComponent<TweenPosition>();
      t->animationDuration = 1;
      t->offsetDirection = {1, 0};
      t->offset = 100;
      t->easeType = c.ease;
      t->easeValue = c.easeValue;
    }
  });
  // The two ends of the move. A scale of 1 with offset 1 lies between 2 and 1, a position of 0
  // with offset 100 between 100 and 0.
  const float out = c.scale ? 2 : 100, rest = c.scale ? 1 : 0;
  if (c.reverse) {
    // Outlasts the one-second intro and its wait, so the reverse starts at rest and no intro tween
    // is left to write the same value.
    RunFor(1.5f);
    s->HideContent(false, false);  // made between frames: it gets the next frame's time
  } else {
    // The intro's tween appears only after its wait, so the loop steps until the runner has it and
    // the steps below are counted from its creation. The limit of five keeps a missing intro from
    // looping forever.
    for (int i = 0; i < 5 && runner.count() == 0; ++i) Step();  // made in a frame: no time yet
    ASSERT_EQ(runner.count(), 1u);
  }
  // Thirty steps are half of the one-second move, matching the 0.5 given to Evaluate below.
  // Another step length would need another count.
  Step(30);
  const float from = c.reverse ? rest : out, to = c.reverse ? out : rest;
  // InCubic at 0.5 gives 0.125, so the scale intro from 2 to 1 is expected at 1.875 and its
  // reverse from 1 to 2 at 1.125. The position reverse is linear and is expected at 50.
  const float expected = from + (to - from) * tween::Evaluate(c.curve, 0.5f, c.curveValue);
  const float now = c.scale ? obj->localScale().x : obj->anchoredPosition().x;
  EXPECT_NEAR(now, expected, 1e-3f * std::abs(to - from));
  EXPECT_GT(std::abs(now - from), 1e-3f * std::abs(to - from));  // between the ends, not at one
  EXPECT_GT(std::abs(to - now), 1e-3f * std::abs(to - from));
}

INSTANTIATE_TEST_SUITE_P(
    Shell, ScreenEases,
    ::testing::Values(
        EaseCase{"PositionUnsetIsTheDefault", false, tween::Ease::Unset, 1, false, tween::Ease::Linear, 1},
        EaseCase{"PositionInQuad", false, tween::Ease::InQuad, 1, false, tween::Ease::InQuad, 1},
        EaseCase{"PositionOutBackWithItsValue", false, tween::Ease::OutBack, 3, false, tween::Ease::OutBack, 3},
        EaseCase{"PositionReverseHasNoEase", false, tween::Ease::InQuad, 1, true, tween::Ease::Linear, 1},
        EaseCase{"ScaleInCubic", true, tween::Ease::InCubic, 1, false, tween::Ease::InCubic, 1},
        EaseCase{"ScaleReverseKeepsItsEase", true, tween::Ease::InCubic, 1, true, tween::Ease::InCubic, 1}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(ScreenTest, WithoutTweensHideDeactivatesAtOnce) {
  TweenableScreen* s = BuildScreen([](RectTransform*) {});
  int calls = 0;
  // With no tween there is no duration to wait for: the deactivation and the callback both happen
  // inside this call, which is why no step follows.
  s->HideContent(true, false, [&] { ++calls; });
  EXPECT_FALSE(s->gameObject()->activeSelf());
  EXPECT_EQ(calls, 1);
}

TEST_F(ScreenTest, HidingAnInactiveScreenStartsNothingButClearsTheFlag) {
  TweenableScreen* s = BuildScreen([&](RectTransform* root) {
    MakeRect(*world, "A", root)->gameObject()->AddComponent<TweenScale>()->animationDuration = 0.2f;
  });
  Step();
  s->gameObject()->SetActive(false);
  // Capture starts after the setup, so the warning looked for below comes from the hide.
  ConsoleCapture log;
  int calls = 0;
  s->HideContent(true, true, [&] { ++calls; });
  EXPECT_FALSE(s->IsShowingContent);
  EXPECT_TRUE(log.Contains(LogChannel::Warning, "inactive"));
  // Far longer than the 0.2 s tween, so an end that was merely late would still be caught by the
  // checks below.
  RunFor(1);
  EXPECT_EQ(calls, 0);
  EXPECT_FALSE(s->destroyed());
}

TEST_F(ScreenTest, HiddenDuringTheDelayPositionCancelsItsIntroScaleDoesNot) {
  RectTransform *pos = nullptr, *scale = nullptr;
  TweenableScreen* s = BuildScreen([&](RectTransform* root) {
    pos = MakeRect(*world, "Pos", root);
    auto* p = pos->gameObject()->AddComponent<TweenPosition>();
    p->animationDuration = 0.2f;
    p->delay = 0.5f;
    p->offsetDirection = {0, 1};
    p->offset = 300;
    scale = MakeRect(*world, "Scale", root);
    auto* sc = scale->gameObject()->AddComponent<TweenScale>();
    sc->animationDuration = 0.2f;
    sc->delay = 0.5f;
    sc->offset = 1;
  });
  // Both intros are still inside their 0.5 s delay when the hide comes.
  RunFor(0.2f);
  s->HideContent(false, false);
  // Runs to 1.0 s, past the moment at 0.5 s when a delayed intro would start and the one near 0.7
  // s when it would end. The scale first moves out to 2 with the reverse, then its surviving intro
  // takes it back to 1.
  RunFor(0.8f);
  EXPECT_NEAR(pos->anchoredPosition().y, 300, 1e-3f);  // stayed out
  EXPECT_NEAR(scale->localScale().x, 1, 1e-3f);         // the delayed intro brought it back in
}

TEST_F(ScreenTest, IntroSwitchedOffOnReactivation) {
  CanvasGroup* group = nullptr;
  Image* image = nullptr;
  TweenableScreen* s = BuildScreen([&](RectTransform* root) {
    auto* a = MakeRect(*world, "Group", root);
    group = a->gameObject()->AddComponent<CanvasGroup>();
    group->SetAlpha(0.7f);
    auto* f = a->gameObject()->AddComponent<TweenCanvasFadeIn>();
    f->animationDuration = 0.2f;
    // Set inside the Build callback, so it already holds when the screen is first activated.
    f->PlayOnEnable = false;
    auto* b = MakeRect(*world, "Image", root);
    image = b->gameObject()->AddComponent<Image>();
    auto* fi = b->gameObject()->AddComponent<TweenFadeIn>();
    fi->animationDuration = 0.2f;
    fi->PlayOnEnable = false;
  });
  EXPECT_NEAR(group->alpha(), 0.7f, 1e-5f);  // no intro
  // PlayOnEnable governs the intro alone; the reverse still plays and takes both alphas to 0.
  s->HideContent(true, false);
  RunFor(0.5f);
  EXPECT_FALSE(s->gameObject()->activeSelf());
  EXPECT_NEAR(group->alpha(), 0, 1e-4f);
  // The two fades differ here: the canvas fade puts its group back to 0.7 on activation, while the
  // image fade leaves the colour as the hide left it.
  s->gameObject()->SetActive(true);
  EXPECT_NEAR(group->alpha(), 0.7f, 1e-5f);  // back at once, no fade
  EXPECT_NEAR(image->color.a, 0, 1e-5f);     // stays faded out
  // Time for a late intro to show itself; neither value may move.
  RunFor(0.5f);
  EXPECT_NEAR(group->alpha(), 0.7f, 1e-5f);
  EXPECT_NEAR(image->color.a, 0, 1e-5f);
}

TEST_F(ScreenTest, ScaleRestIsOrgScaleWhenSetElseTheSceneScale) {
  // An orgScale of 0 counts as not set, so the rest scale is the object's own 0.7. The value 1.2
  // replaces it.
  for (float org : {0.f, 1.2f}) {
    RectTransform* obj = nullptr;
    BuildScreen([&](RectTransform* root) {
      obj = MakeRect(*world, "S", root);
      obj->SetLocalScale({0.7f, 0.7f, 0.7f});
      auto* t = obj->gameObject()->AddComponent<TweenScale>();
      t->animationDuration = 0.1f;
      t->orgScale = org;
      t->offset = 0.3f;
    });
    RunFor(0.3f);
    float rest = org == 0 ? 0.7f : 1.2f;
    EXPECT_NEAR(obj->localScale().x, rest, 1e-4f);
    EXPECT_NEAR(obj->localScale().z, rest, 1e-4f);
    obj->gameObject()->SetActive(false);  // going inactive resets it to the rest scale
    EXPECT_NEAR(obj->localScale().y, rest, 1e-4f);
  }
}

TEST_F(ScreenTest, ChildrenStartOneByOne) {
  RectTransform* row = nullptr;
  BuildScreen([&](RectTransform* root) {
    row = MakeRect(*world, "Row", root);
    // The children differ in y and the move runs along x, so each should end at x 0 whatever its
    // place in the row.
    for (int i = 0; i < 4; ++i) MakeRect(*world, std::string("C").append(std::to_string(i)), row, {0, i * 100.f});
    auto* t = row->gameObject()->AddComponent<TweenChildsOneByOne>();
    t->animationDuration = 0.3f;
    t->delay = 0.2f;
    t->timeInterval = 0.1f;
    t->offsetDirection = {-1, 0};
    t->offset = 500;
  });
  auto& runner = world->Extension<tween::TweenRunner>();
  // A value of -1 marks a child that has not started. The loop below stops once the fourth has, or
  // after a second if it never does.
  std::vector<float> startedAt(4, -1);
  float t = 0;
  while (t < 1 && startedAt[3] < 0) {
    Step();
    t += testsupport::kStep;
    for (int i = 0; i < 4; ++i)
      if (startedAt[i] < 0 && runner.CountOf(row->GetChild(i)) > 0) startedAt[i] = t;
  }
  // The delay of 0.2 s comes once and the interval adds up per child: 0.2, 0.3, 0.4 and 0.5 s.
  for (int i = 0; i < 4; ++i) EXPECT_NEAR(startedAt[i], 0.2f + 0.1f * i, 1.5f * testsupport::kStep) << i;
  // Covers the 0.3 s move of the last child, the one read below.
  RunFor(1);
  EXPECT_NEAR(static_cast<RectTransform*>(row->GetChild(3))->anchoredPosition().x, 0, 1e-3f);
}

TEST_F(ScreenTest, SizeDeltaReverseWithBothSwitchesRunsBothTweens) {
  RectTransform* obj = nullptr;
  TweenableScreen* s = BuildScreen([&](RectTransform* root) {
    obj = MakeRect(*world, "S", root, {}, {100, 80});
    auto* t = obj->gameObject()->AddComponent<TweenSizeDelta>();
    t->animationDuration = 0.2f;
    t->tweenHeight = t->tweenWidth = true;
    t->fromSize = {10, 20};
  });
  EXPECT_NEAR(obj->sizeDelta().x, 10, 1e-4f);
  EXPECT_NEAR(obj->sizeDelta().y, 20, 1e-4f);
  RunFor(0.4f);
  s->HideContent(false, false);
  // Width and height get a tween each on the same object, both writing its sizeDelta.
  EXPECT_EQ(world->Extension<tween::TweenRunner>().CountOf(obj), 2u);
  RunFor(0.4f);
  // The width tween, made last, writes last.
  EXPECT_NEAR(obj->sizeDelta().x, 10, 1e-3f);
  // The height tween heads for 20, but the width tween writes the whole size with the height it
  // was made with, 80, and has the last word in each frame.
  EXPECT_NEAR(obj->sizeDelta().y, 80, 1e-3f);
}

}  // namespace
