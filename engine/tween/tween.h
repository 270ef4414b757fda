#pragma once
// Tweens: a property of an object moved from its value at the tween's start to a target value over
// a duration, eased, after an optional delay, looped (restart or yoyo, -1 endless), on the scaled
// or the unscaled clock. The TweenRunner (a world extension) advances every tween in the frame's
// Tweens phase. A tween made during a frame starts in that frame's Tweens phase with no time
// elapsed; one made between frames gets the next frame's time.
//
// A tween dies with its target: once the target object is destroyed the tween stops without any
// callback. It keeps running while its target is deactivated. Two tweens on one property both
// run (the later made writes last); kill the old one to replace it.
//
// A Tween is a checked handle: safe to keep after the tween ended or its target died.
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/world_extension.h"
#include "engine/tween/ease.h"

namespace engine {
class Component;
class Transform;
namespace ui {
class RectTransform;
class CanvasGroup;
class Graphic;
}  // namespace ui
}  // namespace engine

namespace engine::tween {

enum class LoopType { Restart, Yoyo };

namespace detail {
struct Core;
// Kept by handles after the tween itself is gone.
struct Status {
  bool complete = false;
  bool killed = false;
  int completedLoops = 0;
};
}  // namespace detail

class Tween {
 public:
  Tween() = default;
  explicit Tween(const std::shared_ptr<detail::Core>& core);

  // Settings; they take effect when given before the tween starts. Ignored on a dead handle.
  // Ease::Unset picks the runner's default ease (with the given overshoot).
  Tween& SetEase(Ease e, float overshoot = kDefaultOvershoot, float period = 0);
  Tween& SetEase(const EaseCurve& curve);
  Tween& SetEase(const AnimationCurve& curve);
  Tween& SetDelay(float seconds);
  Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
  // true: the unscaled clock (runs while the game is paused).
  Tween& SetUpdate(bool unscaled);
  // The end value is the start value plus the given one.
  Tween& SetRelative(bool relative = true);
  // The tween also dies with `target`.
  Tween& SetLink(const Object* target);
  Tween& OnStart(std::function<void()> fn);
  Tween& OnUpdate(std::function<void()> fn);
  Tween& OnStepComplete(std::function<void()> fn);
  Tween& OnComplete(std::function<void()> fn);
  Tween& OnKill(std::function<void()> fn);

  // Stops the tween; with complete, it first jumps to its end and calls OnComplete.
  void Kill(bool complete = false);
  void Complete() { Kill(true); }
  void Pause();
  void Play();

  // Not ended, not killed, its target alive.
  bool IsActive() const;
  bool IsPlaying() const;
  // Ran to its end (or was killed with complete).
  bool IsComplete() const;
  float Duration(bool includeLoops = true) const;
  float Elapsed() const;  // since the delay ended
  int CompletedLoops() const;
  explicit operator bool() const { return IsActive(); }
  bool operator==(const Tween& o) const { return core_.lock() == o.core_.lock() && status_ == o.status_; }

  std::shared_ptr<detail::Core> core() const;

 private:
  std::weak_ptr<detail::Core> core_;
  std::shared_ptr<const detail::Status> status_;
};

// A timeline of tweens, intervals and callbacks, itself a tween. Fill it before it starts.
// A nested tween's delay counts as part of its length; an endless nested tween plays once.
// Callbacks are called when the timeline passes them going forward.
class Sequence : public Tween {
 public:
  Sequence() = default;
  explicit Sequence(const std::shared_ptr<detail::Core>& core) : Tween(core) {}

  Sequence& Append(Tween t);
  Sequence& Join(Tween t);  // at the start of the last appended, joined or inserted tween
  Sequence& Insert(float at, Tween t);
  Sequence& Prepend(Tween t);
  Sequence& AppendInterval(float seconds);
  Sequence& PrependInterval(float seconds);
  Sequence& AppendCallback(std::function<void()> fn);
  Sequence& InsertCallback(float at, std::function<void()> fn);
};

class TweenRunner : public WorldExtension {
 public:
  explicit TweenRunner(World& w) : world_(w) {}
  ~TweenRunner() override;

  void OnPhase(FramePhase p) override;

  // The ease of tweens that set none (made from now on).
  void SetDefaultEase(Ease e, float overshoot = kDefaultOvershoot);
  EaseSettings defaultEase() const { return defaultEase_; }

  // Tweens running at top level (not inside a sequence), and those on one target.
  std::size_t count() const;
  std::size_t CountOf(const Object* target) const;
  // Returns how many were killed.
  int Kill(const Object* target, bool complete = false);
  int KillAll(bool complete = false);

  // Internal: the factories add new tweens here.
  void Add(const std::shared_ptr<detail::Core>& core);
  double clock(bool unscaled) const { return unscaled ? unscaledClock_ : scaledClock_; }
  World& world() const { return world_; }

 private:
  World& world_;
  std::vector<std::shared_ptr<detail::Core>> tweens_;
  EaseSettings defaultEase_{};
  double scaledClock_ = 0;
  double unscaledClock_ = 0;
};

// ---- factories (on the target's world)
Tween Move(Transform* t, Vector3 to, float duration);
Tween MoveX(Transform* t, float to, float duration);
Tween MoveY(Transform* t, float to, float duration);
Tween MoveZ(Transform* t, float to, float duration);
Tween LocalMove(Transform* t, Vector3 to, float duration);
Tween LocalMoveX(Transform* t, float to, float duration);
Tween LocalMoveY(Transform* t, float to, float duration);
Tween LocalMoveZ(Transform* t, float to, float duration);
// The shortest way to the target rotation.
Tween LocalRotate(Transform* t, Vector3 eulerTo, float duration);
Tween LocalRotate(Transform* t, Quaternion to, float duration);
Tween Scale(Transform* t, Vector3 to, float duration);
Tween Scale(Transform* t, float uniformTo, float duration);
// Any float (a volume, a counter): read with `get` at the start, written with `set`. With a
// target, the tween dies with it.
Tween Value(const Object* target, std::function<float()> get, std::function<void(float)> set, float to,
            float duration);
Tween Value(float from, float to, float duration, std::function<void(float)> set, const Object* target = nullptr);
Sequence NewSequence(World& w = CurrentWorld());
// The factories of UI properties (anchored position, size, fades, colour) are in engine/ui/ui_tweens.h.

// For factories of other layers: a property of `target` with a value type of its own (float,
// Vector2, Vector3, Color), and the dead handle of a factory given no target (logged).
template <class T>
struct Property {
  std::function<T()> get;
  std::function<void(T)> set;
  std::function<T(T, T, float)> lerp;  // unclamped: eases may overshoot
  std::function<T(T, T)> combine;      // the start value plus a relative end value
};
template <class T>
Tween PropertyTween(const Component* target, Property<T> property, T to, float duration);
Tween NoTarget(const char* factory);

// Every tween on `target` (top level), as TweenRunner::Kill.
int Kill(const Object* target, bool complete = false);
bool IsTweening(const Object* target);

}  // namespace engine::tween
