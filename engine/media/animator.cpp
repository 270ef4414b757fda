/*
 * Runs a state machine over a controller's states, transitions and named parameters. Setters, Play
 * and Update first call StartIfNeeded, which rebuilds the parameter values and behaviours when the
 * assigned controller has changed. The const getters cannot do that, so they give zero or false
 * until it has happened. Update then advances the time in the state, takes at most one transition
 * whose conditions hold, and updates the behaviours of the state it ends in. State changes go
 * through Enter, which keeps exit and enter callbacks paired.
 */
#include "engine/media/animator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/console.h"
#include "engine/core/world.h"

namespace engine {

void Animator::StartIfNeeded() {
  if (started_ == runtimeAnimatorController) return;
  // Set before Enter(0) below, so a behaviour that sets a parameter from OnStateEnter returns
  // early here instead of starting over.
  started_ = runtimeAnimatorController;
  values_.clear();
  behaviours_.clear();
  // With no current state, Enter(0) sends no OnStateExit; the old controller's behaviours are
  // already gone.
  state_ = -1;
  time_ = 0;
  if (!started_) return;
  for (const auto& [name, type] : started_->parameters) values_[name].type = type;
  for (const AnimatorStateDefinition& s : started_->states) {
    // A state without behaviours still gets its empty list, because behaviours_ is indexed by
    // state number.
    auto& made = behaviours_.emplace_back();
    for (const auto& make : s.behaviours)
      if (make)
        if (auto b = make()) made.push_back(std::move(b));
  }
  if (!started_->states.empty()) Enter(0);
}

Animator::Value* Animator::Parameter(const std::string& name, AnimatorParameterType type) {
  StartIfNeeded();
  auto it = values_.find(name);
  // A wrong type is treated like an unknown name: warning, null, and the setter changes nothing.
  if (it == values_.end() || it->second.type != type) {
    Console::Warning("Animator of '" + Component::name() + "': parameter '" + name + "' does not exist");
    return nullptr;
  }
  return &it->second;
}

const Animator::Value* Animator::Parameter(const std::string& name) const {
  if (started_ != runtimeAnimatorController) return nullptr;
  auto it = values_.find(name);
  return it == values_.end() ? nullptr : &it->second;
}

void Animator::SetBool(const std::string& name, bool value) {
  if (Value* v = Parameter(name, AnimatorParameterType::Bool)) v->number = value ? 1.f : 0.f;
}
bool Animator::GetBool(const std::string& name) const {
  const Value* v = Parameter(name);
  return v && v->number != 0;
}
void Animator::SetInteger(const std::string& name, int value) {
  if (Value* v = Parameter(name, AnimatorParameterType::Int)) v->number = static_cast<float>(value);
}
int Animator::GetInteger(const std::string& name) const {
  const Value* v = Parameter(name);
  return v ? static_cast<int>(v->number) : 0;
}
void Animator::SetFloat(const std::string& name, float value) {
  if (Value* v = Parameter(name, AnimatorParameterType::Float)) {
    v->number = value;
    // A later damped call starts from rest.
    v->velocity = 0;
  }
}
void Animator::SetFloat(const std::string& name, float value, float dampTime, float deltaTime) {
  Value* v = Parameter(name, AnimatorParameterType::Float);
  if (!v) return;
  if (dampTime <= 0 || deltaTime <= 0) {
    // Without a damp time the value jumps to the target; with one but no elapsed time it stays
    // put.
    if (dampTime <= 0) v->number = value;
    return;
  }
  // A critically damped spring (the usual smooth-damp approximation).
  const float omega = 2.f / dampTime;
  // From 0 at rest towards 10 with dampTime 0.5 and deltaTime 0.25: omega 4, x 1, decay about
  // 0.368, temp -10, so next is 10 - 20 * 0.368, about 2.6.
  const float x = omega * deltaTime;
  const float decay = 1.f / (1.f + x + 0.48f * x * x + 0.235f * x * x * x);
  const float change = v->number - value;
  const float temp = (v->velocity + omega * change) * deltaTime;
  v->velocity = (v->velocity - omega * temp) * decay;
  float next = value + (change + temp) * decay;
  // Never past the target.
  if ((value - v->number > 0) == (next > value)) {
    next = value;
    v->velocity = 0;
  }
  v->number = next;
}
float Animator::GetFloat(const std::string& name) const {
  const Value* v = Parameter(name);
  return v ? v->number : 0.f;
}
void Animator::SetTrigger(const std::string& name) {
  if (Value* v = Parameter(name, AnimatorParameterType::Trigger)) {
    v->number = 1;
    // Logs repeated sets too; clearing the trigger leaves the log alone.
    triggerLog_.push_back(name);
  }
}
void Animator::ResetTrigger(const std::string& name) {
  if (Value* v = Parameter(name, AnimatorParameterType::Trigger)) v->number = 0;
}
bool Animator::IsTriggerSet(const std::string& name) const {
  const Value* v = Parameter(name);
  return v && v->type == AnimatorParameterType::Trigger && v->number != 0;
}

void Animator::Play(const std::string& state) {
  StartIfNeeded();
  if (!started_) return;
  for (std::size_t i = 0; i < started_->states.size(); ++i)
    if (started_->states[i].name == state) {
      // Playing the current state restarts it, with its exit and enter callbacks.
      Enter(static_cast<int>(i));
      return;
    }
  Console::Warning("Animator of '" + Component::name() + "': no state '" + state + "'");
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int) const {
  AnimatorStateInfo info;
  if (!started_ || state_ < 0) return info;
  const AnimatorStateDefinition& s = started_->states[static_cast<std::size_t>(state_)];
  info.name = s.name;
  info.length = s.length;
  info.loop = s.loop;
  // At time 3 in a state of length 2 this is 1.5, capped to 1 unless it loops. A state of no
  // length counts as finished.
  const float n = s.length > 0 ? time_ / s.length : 1.f;
  info.normalizedTime = s.loop ? n : std::min(n, 1.f);
  return info;
}

bool Animator::Holds(const AnimatorCondition& c) const {
  const Value* v = Parameter(c.parameter);
  // An unknown parameter fails every mode, IfNot included.
  if (!v) return false;
  switch (c.mode) {
    case AnimatorCondition::Mode::If: return v->number != 0;
    case AnimatorCondition::Mode::IfNot: return v->number == 0;
    case AnimatorCondition::Mode::Greater: return v->number > c.threshold;
    case AnimatorCondition::Mode::Less: return v->number < c.threshold;
    case AnimatorCondition::Mode::Equals: return v->number == c.threshold;
    case AnimatorCondition::Mode::NotEqual: return v->number != c.threshold;
  }
  return false;
}

void Animator::Enter(int state) {
  if (state_ >= 0) {
    // Taken before state_ and time_ change, so the exit callbacks see how far the old state got.
    const AnimatorStateInfo leaving = GetCurrentAnimatorStateInfo();
    const int was = state_;
    for (auto& b : behaviours_[static_cast<std::size_t>(was)]) b->OnStateExit(*this, leaving);
  }
  state_ = state;
  time_ = 0;
  const AnimatorStateInfo entered = GetCurrentAnimatorStateInfo();
  for (auto& b : behaviours_[static_cast<std::size_t>(state)]) b->OnStateEnter(*this, entered);
}

void Animator::Update() {
  StartIfNeeded();
  if (!started_ || state_ < 0) return;
  time_ += world().deltaTime() * speed;
  const std::string& current = started_->states[static_cast<std::size_t>(state_)].name;
  const float normalized = GetCurrentAnimatorStateInfo().normalizedTime;
  for (const AnimatorTransition& t : started_->transitions) {
    // An empty `from` matches any state except the target itself, which would otherwise re-enter
    // every frame.
    if (!t.from.empty() ? t.from != current : t.to == current) continue;
    if (t.exitTime > 0 && normalized < t.exitTime) continue;
    if (!std::all_of(t.conditions.begin(), t.conditions.end(), [&](const AnimatorCondition& c) { return Holds(c); }))
      continue;
    int target = -1;
    for (std::size_t i = 0; i < started_->states.size(); ++i)
      if (started_->states[i].name == t.to) target = static_cast<int>(i);
    // Skipped before any trigger is cleared, so later transitions can still use it.
    if (target < 0) continue;
    // Only the transition taken uses up its triggers, and before Enter, so one set again by a
    // callback survives.
    for (const AnimatorCondition& c : t.conditions)
      if (auto it = values_.find(c.parameter); it != values_.end() && it->second.type == AnimatorParameterType::Trigger)
        it->second.number = 0;
    Enter(target);
    break;
  }
  // Read again because a state entered just now also gets its first OnStateUpdate this frame.
  const AnimatorStateInfo info = GetCurrentAnimatorStateInfo();
  const int playing = state_;
  for (auto& b : behaviours_[static_cast<std::size_t>(playing)]) b->OnStateUpdate(*this, info);
}

}  // namespace engine
