// Animation curves, the animator stand-in and mesh renderers with materials.
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/animation_curve.h"
#include "engine/media/animator.h"
#include "engine/render/mesh_renderer.h"
#include "engine/tween/tween.h"
#include "tests/support/world_fixture.h"

using namespace engine;

namespace {

// Evaluate is checked in one table against values worked out by hand from the cubic Hermite form.
// With both tangents flat, the value a fraction s of the way along is 3s² - 2s³, so s = 0.25 gives
// 0.1875 - 0.03125 = 0.15625.
TEST(AnimationCurve, EvaluatesKeysWithTangentsAsHermiteSegments) {
  struct Case {
    const char* name;
    AnimationCurve curve;
    float time, value;
  };
  const float inf = std::numeric_limits<float>::infinity();
  // Key fields run time, value, incoming tangent, outgoing tangent. In the steep case the outgoing
  // tangent 4 adds 4 * 0.125 = 0.5 at the middle, on top of the 0.5 that flat ends would give,
  // hence 1. Left out tangents count as flat.
  const Case cases[] = {
      {"flat ends ease in and out", AnimationCurve::EaseInOut(0, 0, 1, 1), 0.25f, 0.15625f},
      {"flat ends, middle", AnimationCurve::EaseInOut(0, 0, 1, 1), 0.5f, 0.5f},
      {"a line", AnimationCurve::Linear(0, 2, 4, 10), 1, 4},
      {"before the first key", AnimationCurve::Linear(1, 2, 2, 4), -5, 2},
      {"after the last key", AnimationCurve::Linear(1, 2, 2, 4), 9, 4},
      {"a steep start overshoots", AnimationCurve({{0, 0, 0, 4}, {1, 1, 0, 0}}), 0.5f, 1.f},
      {"three keys, second segment", AnimationCurve({{0, 0}, {1, 1}, {3, 0}}), 2, 0.5f},
      {"an infinite tangent steps", AnimationCurve({{0, 3, 0, inf}, {1, 7, 0, 0}}), 0.9f, 3},
      {"no keys", AnimationCurve(), 0.5f, 0},
  };
  // Times outside the keys take the nearest end value instead of extrapolating, and a curve
  // without keys reads 0.
  for (const Case& c : cases) EXPECT_NEAR(c.curve.Evaluate(c.time), c.value, 1e-5f) << c.name;
}

class AnimationWorldTest : public testsupport::WorldTest {};

TEST_F(AnimationWorldTest, AWorldAxisTweenEasedByACurveMovesThatAxisAlone) {
  Transform* t = engine::NewGameObject("Mover")->transform();
  t->SetPosition({1, 2, 3});
  // A curve whose keys end at time 2 is read over the whole tween.
  tween::MoveX(t, 9, 1).SetEase(AnimationCurve::EaseInOut(0, 0, 2, 1));
  // A quarter of the one-second tween reads the curve at time 0.5 of 2, where the eased value is
  // 0.15625, so x is about 1 + 8 * 0.15625 = 2.25.
  RunFor(0.25f);
  EXPECT_NEAR(t->position().x, 1 + 8 * 0.15625f, 0.02f);
  EXPECT_FLOAT_EQ(t->position().y, 2);
  EXPECT_FLOAT_EQ(t->position().z, 3);
  // This runs past the tween's end, so x must land on the target itself, not near it.
  RunFor(1);
  EXPECT_FLOAT_EQ(t->position().x, 9);
}

// Counts what its state was told.
struct Probe : StateMachineBehaviour {
  // Must be set before the first state callback, since the overrides use it unchecked.
  std::vector<std::string>* log = nullptr;
  void OnStateEnter(Animator&, const AnimatorStateInfo& i) override { log->push_back("enter " + i.name); }
  void OnStateUpdate(Animator&, const AnimatorStateInfo& i) override {
    // Logs progress as a rounded percentage, so a normalized time of 0.5 reads 50 despite small
    // float errors.
    log->push_back("update " + i.name + " " + std::to_string(static_cast<int>(i.normalizedTime * 100 + 0.5f)));
  }
  void OnStateExit(Animator&, const AnimatorStateInfo& i) override { log->push_back("exit " + i.name); }
};

TEST_F(AnimationWorldTest, TheAnimatorFollowsItsGraphAndTellsStateBehaviours) {
  std::vector<std::string> log;
  auto controller = std::make_shared<AnimatorController>();
  controller->parameters = {{"move", AnimatorParameterType::Bool},
                            {"jump", AnimatorParameterType::Trigger},
                            {"speed", AnimatorParameterType::Float},
                            {"kind", AnimatorParameterType::Int}};
  AnimatorStateDefinition idle{"Idle", 0.5f, true, {}};
  // The definition holds a factory, not a behaviour; the log is wired in here, before the animator
  // can call the probe.
  idle.behaviours.push_back([&log] {
    auto p = std::make_unique<Probe>();
    p->log = &log;
    return p;
  });
  controller->states = {idle, {"Run", 1, true, {}}, {"Jump", 0.25f, false, {}}};
  using Mode = AnimatorCondition::Mode;
  // An empty source state matches whichever state is current. Conditions in one transition must
  // hold together, and the closing 1 makes Jump play to its end before it returns to Idle.
  controller->transitions = {{"", "Jump", {{"jump", Mode::If, 0}}, 0},
                             {"Idle", "Run", {{"move", Mode::If, 0}, {"kind", Mode::Equals, 2}}, 0},
                             {"Jump", "Idle", {}, 1}};
  auto* animator = engine::NewGameObject("Model")->AddComponent<Animator>();
  animator->runtimeAnimatorController = controller;

  Step(15);  // a quarter second of a half-second loop
  EXPECT_EQ(log.front(), "enter Idle");
  EXPECT_EQ(log.back(), "update Idle 50");
  animator->SetBool("move", true);
  Step();
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName("Idle"));  // kind is not 2 yet
  animator->SetInteger("kind", 2);
  Step();
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName("Run"));
  // Run has no behaviours, so nothing is logged after Idle's exit.
  EXPECT_EQ(log.back(), "exit Idle");

  // A trigger is used up by its transition; a non-looping state ends and moves on.
  animator->SetTrigger("jump");
  Step();
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName("Jump"));
  EXPECT_FALSE(animator->IsTriggerSet("jump"));
  // Cleared first because kind is still 2: with move still set, Idle would lead straight on to
  // Run.
  animator->SetBool("move", false);
  // Jump lasts 0.25 s, which is 15 frames; the sixteenth leaves room for the transition.
  Step(16);
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName("Idle"));
  EXPECT_EQ(animator->triggerLog(), std::vector<std::string>{"jump"});

  // Unknown parameters and wrong kinds are refused.
  animator->SetFloat("nope", 1);
  // speed is a Float and move a Bool, so neither call may change a value or add to the trigger
  // log.
  animator->SetBool("speed", true);
  animator->SetTrigger("move");
  EXPECT_FLOAT_EQ(animator->GetFloat("speed"), 0);
  EXPECT_TRUE(animator->triggerLog().size() == 1);

  // A damped float closes in on its target without passing it.
  float last = 0;
  for (int i = 0; i < 30; ++i) {
    // Thirty steps make half a second against a damping time of 0.2 s, enough to pass 0.9.
    animator->SetFloat("speed", 1, 0.2f, testsupport::kStep);
    const float now = animator->GetFloat("speed");
    EXPECT_GE(now, last);
    EXPECT_LE(now, 1);
    last = now;
  }
  EXPECT_GT(last, 0.9f);
}

TEST_F(AnimationWorldTest, AMeshRendererDrawsInItsFirstMaterialsColour) {
  auto* r = engine::NewGameObject("Block")->AddComponent<render::MeshRenderer>();
  r->mesh = std::make_shared<render::Mesh>(render::Mesh::Box({1, 1, 1}));
  r->color = Color::white();
  std::vector<render::WorldTriangle> out;
  r->AppendTriangles(out);
  // A box has six faces of two triangles each.
  ASSERT_EQ(out.size(), 12u);
  EXPECT_EQ(out[0].color, Color::white());
  r->SetMaterial(std::make_shared<render::Material>(render::Material{"green", {0, 1, 0, 1}}));
  // AppendTriangles adds to the vector, so without this the white triangles would still be in it.
  out.clear();
  r->AppendTriangles(out);
  for (const auto& t : out) EXPECT_EQ(t.color, Color(0, 1, 0, 1));
}

}  // namespace
