#pragma once
// Animator stand-in: behaves in time, shows nothing. A controller (given by the template) declares
// the parameters (bool, int, float, trigger), the states with their clip lengths and the
// transitions; the animator plays one state at a time, advances its normalised time on the scaled
// clock in its own Update, and moves along the first transition whose conditions hold (a trigger
// used by a transition is cleared; an unused one stays set). Transitions are instant: there is
// no blending. State behaviours (one instance per animator) are told when their state is entered,
// on every update while it plays, and when it is left.
//
// A parameter the controller does not declare is refused with a warning, as is any parameter
// while there is no controller.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"

namespace engine {

class Animator;

struct AnimatorStateInfo {
  std::string name;
  float normalizedTime = 0;  // whole loops plus the fraction of the current one
  float length = 0;          // seconds of one loop
  bool loop = true;
  bool IsName(const std::string& n) const { return name == n; }
};

class StateMachineBehaviour {
 public:
  virtual ~StateMachineBehaviour() = default;
  virtual void OnStateEnter(Animator&, const AnimatorStateInfo&) {}
  virtual void OnStateUpdate(Animator&, const AnimatorStateInfo&) {}
  virtual void OnStateExit(Animator&, const AnimatorStateInfo&) {}
};

enum class AnimatorParameterType { Bool, Int, Float, Trigger };

struct AnimatorCondition {
  enum class Mode { If, IfNot, Greater, Less, Equals, NotEqual };
  std::string parameter;
  Mode mode = Mode::If;
  float threshold = 0;
};

struct AnimatorTransition {
  std::string from;  // empty: from any state (not into the state it comes from)
  std::string to;
  std::vector<AnimatorCondition> conditions;
  // Above 0: the transition waits until the state's normalised time reaches it.
  float exitTime = 0;
};

struct AnimatorStateDefinition {
  std::string name;
  float length = 1;  // seconds
  bool loop = true;
  // Each animator makes its own instance of each behaviour.
  std::vector<std::function<std::unique_ptr<StateMachineBehaviour>()>> behaviours;
};

struct AnimatorController {
  std::string name;
  std::map<std::string, AnimatorParameterType> parameters;
  std::vector<AnimatorStateDefinition> states;  // the first is the default state
  std::vector<AnimatorTransition> transitions;  // looked at in order
};

class Animator : public Component {
 public:
  std::shared_ptr<const AnimatorController> runtimeAnimatorController;
  float speed = 1;

  void SetBool(const std::string& name, bool value);
  bool GetBool(const std::string& name) const;
  void SetInteger(const std::string& name, int value);
  int GetInteger(const std::string& name) const;
  void SetFloat(const std::string& name, float value);
  // Moves the value towards `value` as a critically damped spring taking about dampTime seconds.
  void SetFloat(const std::string& name, float value, float dampTime, float deltaTime);
  float GetFloat(const std::string& name) const;
  void SetTrigger(const std::string& name);
  void ResetTrigger(const std::string& name);
  bool IsTriggerSet(const std::string& name) const;
  // Every trigger set, in order (tests read what was asked of the model).
  const std::vector<std::string>& triggerLog() const { return triggerLog_; }

  // Starts the named state from its beginning; unknown names are logged and ignored.
  void Play(const std::string& state);
  AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer = 0) const;

  void Update() override;

 private:
  struct Value {
    AnimatorParameterType type = AnimatorParameterType::Float;
    float number = 0;
    float velocity = 0;  // of a damped float
  };
  Value* Parameter(const std::string& name, AnimatorParameterType type);
  const Value* Parameter(const std::string& name) const;
  bool Holds(const AnimatorCondition& c) const;
  void Enter(int state);
  void StartIfNeeded();

  std::shared_ptr<const AnimatorController> started_;
  std::map<std::string, Value> values_;
  std::vector<std::vector<std::unique_ptr<StateMachineBehaviour>>> behaviours_;
  std::vector<std::string> triggerLog_;
  int state_ = -1;
  float time_ = 0;  // seconds in the current state
};

}  // namespace engine
