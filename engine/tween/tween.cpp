/*
 * Animates values over time. A factory builds a PropertyCore from get, set and lerp functions and
 * adds it to the world's TweenRunner, which owns it; the Tween handle returned only holds it
 * weakly and shares its Status. The runner advances its clocks at FrameStart and, in the Tweens
 * phase, passes each running core's new position to Core::Goto, which works out delay, loop and
 * end, calls Render and runs the callbacks. A SequenceCore is itself a Core: its Render drives the
 * tweens placed in it through their own Goto, and the runner then drops those from its list.
 * Settings that shape the timeline must be made before a tween starts.
 */
#include "engine/tween/tween.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>
#include <string>

#include "engine/core/component.h"
#include "engine/core/console.h"
#include "engine/core/logged_call.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"

namespace engine::tween {

namespace detail {

// Every user callback of a tween goes through here. An unset one is skipped, and the label is
// built only if LoggedCall asks for it.
void Call(const std::function<void()>& fn, const char* what) {
  if (fn) LoggedCall([what] { return std::string("Tween ") + what + " callback"; }, fn);
}

// Timing and life cycle shared by property tweens and sequences; subclasses supply Render and, if
// needed, Startup. Once dead is set, Goto and Kill do nothing.
struct Core {
  virtual ~Core() = default;

  // Settings.
  float duration = 0;
  float delay = 0;
  int loops = 1;  // -1: endless
  LoopType loopType = LoopType::Restart;
  EaseSettings ease;
  bool unscaled = false;
  bool relative = false;
  const Object* target = nullptr;
  std::vector<std::shared_ptr<engine::detail::LifeToken>> links;  // the target and any linked objects
  std::function<void()> onStart, onUpdate, onStepComplete, onComplete, onKill;

  // State.
  std::shared_ptr<Status> status = std::make_shared<Status>();
  double position = 0;  // since the tween was made, delay included
  // Reading of the clock chosen by unscaled at the last step; the next step is the difference from
  // it.
  double lastClock = 0;
  bool started = false;
  bool dead = false;
  bool paused = false;
  bool nested = false;  // driven by a sequence
  int completedLoops = 0;

  // One dead link is enough to end the tween. Check this before using target, which is a plain
  // pointer.
  bool LinksAlive() const {
    for (auto& l : links)
      if (!l->alive()) return false;
    return true;
  }
  // A zero duration is never endless, so such a tween finishes even with loops at -1.
  bool endless() const { return loops < 0 && duration > 0; }
  // Delay plus all loops: delay 1, duration 2 and 3 loops give 7.
  double FullDuration() const {
    if (endless()) return std::numeric_limits<double>::infinity();
    return delay + static_cast<double>(duration) * std::max(1, loops);
  }
  float EaseAt(double local) const {
    // Avoids dividing by zero and puts a zero-length tween straight at its end value.
    if (duration <= 0) return 1.f;
    return Evaluate(ease, static_cast<float>(local / duration));
  }

  // Captures the start values (when it first leaves its delay).
  virtual void Startup() {}
  // Shows the state at `local` seconds into loop `loopIndex` (already mirrored for yoyo).
  virtual void Render(double local, int loopIndex) = 0;

  // Puts the tween at `pos` seconds since it was made: state, loop and end callbacks.
  void Goto(double pos) {
    // The single entry point for moving in time, forwards or backwards. For duration 2 and 3 loops
    // without delay, position 5 gives loop 2 at 1 second; position 6 gives index 3, which is past
    // the last loop, so it is held at loop 2, 2 seconds, and finished.
    if (dead || !LinksAlive()) return;
    position = pos;
    if (pos < delay) {
      if (started) {
        Render(0, 0);  // moved back into its delay (in a sequence): its start state
        completedLoops = 0;
        // Cleared so that playing forward again can finish and call onComplete once more.
        status->complete = false;
      }
      return;
    }
    if (!started) {
      // Set before Startup and the callback, so start values are captured once and the setters
      // that test started are locked from here on.
      started = true;
      Startup();
      Call(onStart, "start");
      // The start callback may have killed this tween or destroyed a linked object, so nothing may
      // be written after it.
      if (dead || !LinksAlive()) return;
    }
    double t = pos - delay;
    int loopIndex = 0;
    double inLoop = 0;
    bool finished = false;
    int total = std::max(1, loops);
    if (duration <= 0) {
      finished = true;
      loopIndex = endless() ? 0 : total - 1;
    } else {
      double idx = std::floor(t / duration);
      inLoop = t - idx * duration;
      if (!endless() && idx >= total) {
        finished = true;
        loopIndex = total - 1;
        // Overshooting time is dropped, so the last frame shows the exact end and not a point in a
        // further loop.
        inLoop = duration;
      } else {
        // An endless tween's index can outgrow int; the cap keeps the cast defined.
        loopIndex = static_cast<int>(std::min(idx, 2.0e9));
      }
    }
    // Odd loops of a yoyo run backwards. With 2 loops the last has index 1, so the tween ends at
    // duration - duration = 0, its start state.
    bool forward = !(loopType == LoopType::Yoyo && loopIndex % 2 == 1);
    Render(forward ? inLoop : duration - inLoop, loopIndex);
    int done = finished ? total : loopIndex;
    if (done < completedLoops) completedLoops = done;  // moved back (in a sequence)
    // A long frame may cross several loops; the step callback runs once for each. It stops if a
    // callback kills the tween.
    while (completedLoops < done && !dead) {
      ++completedLoops;
      status->completedLoops = completedLoops;
      Call(onStepComplete, "step complete");
    }
    status->completedLoops = completedLoops;
    Call(onUpdate, "update");
    // The complete flag makes onComplete run once per arrival, even if Goto is called again at the
    // end.
    if (finished && !status->complete) {
      status->complete = true;
      Call(onComplete, "complete");
    } else if (!finished) {
      status->complete = false;
    }
  }

  void Kill(bool complete) {
    if (dead) return;
    if (complete && !status->complete && LinksAlive()) {
      // An endless tween has no final position to go to, so completing it shows the end of a first
      // loop. It may not have started yet, in which case its start values are captured first.
      if (endless()) {
        if (!started) {
          started = true;
          Startup();
        }
        Render(duration, 0);
        status->complete = true;
        Call(onComplete, "complete");
      } else {
        Goto(FullDuration());
      }
    }
    // A complete callback can call Kill itself; without this check onKill would run twice.
    if (dead) return;
    dead = true;
    status->killed = true;
    if (LinksAlive()) Call(onKill, "kill");
  }
};

// Tweens one value of type T. The functions hide what is animated; from and to are valid only
// after Startup.
template <class T>
struct PropertyCore : Core {
  std::function<T()> get;
  std::function<void(T)> set;
  std::function<T(T, T, float)> lerp;
  std::function<T(T, T)> combine;  // start + relative value
  T endValue{};
  T from{}, to{};

  // The start value is read when the delay is over, not at creation, so changes made before then
  // are respected. A relative tween from 3 with end value 2 gets to = 5.
  void Startup() override {
    from = get();
    to = relative && combine ? combine(from, endValue) : endValue;
  }
  void Render(double local, int) override { set(lerp(from, to, EaseAt(local))); }
};

// A timeline of tweens and callbacks. Items stay in the order they were added, not sorted by time.
// They can't change once the sequence has started, so Move may hold references into the list while
// callbacks run.
struct SequenceCore : Core {
  struct Item {
    double at;
    std::shared_ptr<Core> tween;  // or a callback
    std::function<void()> callback;
  };
  std::vector<Item> items;
  double lastStart = 0;
  // Starting below 0 lets a callback placed at time 0 pass the lastT < at test.
  double lastT = -1;  // timeline time shown last; -1 before the first
  int lastLoop = 0;

  static double Length(const Core& c) { return c.FullDuration(); }

  // The sequence's ease bends the whole timeline: T is eased time, which can go backwards within a
  // loop when the ease does.
  void Render(double local, int loopIndex) override {
    double T = duration > 0 ? static_cast<double>(EaseAt(local)) * duration : 0;
    if (loopIndex != lastLoop && loopType == LoopType::Restart && lastT >= 0) {
      // A new loop: finish the last one, then put every tween back at its start.
      Move(duration);
      // In reverse, so when several tweens animate the same property, the earliest one writes its
      // start value last.
      for (auto it = items.rbegin(); it != items.rend(); ++it)
        if (it->tween && it->tween->started) it->tween->Goto(0);
      // Forgets the shown time so that callbacks run again in the new loop.
      lastT = -1;
    }
    lastLoop = loopIndex;
    Move(T);
  }

  // Brings all items from timeline time lastT to T. Callbacks run only when moving forward, when
  // their time lies in (lastT, T].
  void Move(double T) {
    if (T >= lastT) {
      for (std::size_t i = 0; i < items.size(); ++i) {
        Item& it = items[i];
        if (!it.tween) {
          if (lastT < it.at && it.at <= T) Call(it.callback, "sequence");
          continue;
        }
        double len = Length(*it.tween);
        if (it.at > T) continue;
        // Already finished before the last move, so it must not write its end value over later
        // tweens.
        if (it.at + len < lastT && it.tween->status->complete) continue;
        // The clamp finishes a tween whose end was jumped over. For a tween at 1 with length 2,
        // moving to 4 asks for 3 and gets 2, its end.
        it.tween->Goto(std::clamp(T - it.at, 0.0, len));
      }
    } else {
      // Undone from last to first. With tween A over 0 to 1 and B over 1 to 2 on one property,
      // going from 2 to 0.5 first returns B to its start, then A writes its value at 0.5.
      for (std::size_t i = items.size(); i-- > 0;) {
        Item& it = items[i];
        if (!it.tween || !it.tween->started) continue;
        double len = Length(*it.tween);
        // Skips tweens not yet reached at lastT and those already over at T, whose state is the
        // same at both times.
        if (it.at > lastT || it.at + len < T) continue;
        it.tween->Goto(std::clamp(T - it.at, 0.0, len));
      }
    }
    lastT = T;
  }

  // Takes over a tween for this sequence or refuses with a warning. It must be new: a tween that
  // has started has captured its start values and already runs by the runner's clock.
  bool Adopt(const Tween& t, const char* what) {
    if (started) {
      Console::Warning(std::string("A sequence can't be changed once it has started (") + what + ")");
      return false;
    }
    auto c = t.core();
    if (!c || c->dead || c->nested || c->started || c.get() == this) {
      Console::Warning(std::string("Only a new, unstarted tween can be added to a sequence (") + what + ")");
      return false;
    }
    if (c->loops < 0) {
      Console::Warning("An endless tween plays once inside a sequence");
      // An infinite length would make the sequence's duration infinite too.
      c->loops = 1;
    }
    // The runner skips nested tweens and removes them from its list; the sequence's item then
    // keeps the core alive.
    c->nested = true;
    return true;
  }
  void Place(double at, const std::shared_ptr<Core>& c) {
    items.push_back({at, c, nullptr});
    lastStart = at;
    // The child's length is taken into the duration at this moment, delay and loops included.
    duration = std::max(duration, static_cast<float>(at + Length(*c)));
  }
  // Makes room at the front by moving everything, including the start that Join refers to.
  void Shift(double by) {
    for (auto& it : items) it.at += by;
    lastStart += by;
    duration += static_cast<float>(by);
  }
};

}  // namespace detail

using detail::Core;

// ---------------------------------------------------------------- handle

Tween::Tween(const std::shared_ptr<detail::Core>& core) : core_(core), status_(core ? core->status : nullptr) {}

// Null once the runner or sequence has let go of the tween, so the setters and controls below
// quietly do nothing on an ended or empty handle.
std::shared_ptr<detail::Core> Tween::core() const { return core_.lock(); }

namespace {
TweenRunner* RunnerOf(World& w) { return &ExtensionOf<TweenRunner>(w); }
}  // namespace

Tween& Tween::SetEase(Ease e, float overshoot, float period) {
  if (auto c = core()) {
    if (e == Ease::Unset) {
      // The default ease of the world the tween runs in.
      World* w = World::CurrentOrNull();
      // Copies the default at this moment; without a current world the EaseSettings defaults
      // apply. The period argument isn't used for Unset.
      c->ease = w ? RunnerOf(*w)->defaultEase() : EaseSettings{};
      c->ease.overshoot = overshoot;
    } else {
      c->ease = EaseSettings{e, overshoot, period, nullptr, nullptr};
    }
  }
  return *this;
}

Tween& Tween::SetEase(const EaseCurve& curve) {
  // The tween keeps its own copy of the curve, so the caller's may go away.
  if (auto c = core()) c->ease = EaseSettings{Ease::Curve, kDefaultOvershoot, 0, std::make_shared<EaseCurve>(curve), nullptr};
  return *this;
}

Tween& Tween::SetEase(const AnimationCurve& curve) {
  if (auto c = core()) {
    c->ease = EaseSettings{Ease::Curve, kDefaultOvershoot, 0, nullptr, nullptr};
    c->ease.animationCurve = std::make_shared<AnimationCurve>(curve);
  }
  return *this;
}

Tween& Tween::SetDelay(float seconds) {
  // Position counts from creation with the delay included, so a change after the start would make
  // the tween jump.
  if (auto c = core(); c && !c->started) c->delay = std::max(0.f, seconds);
  return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
  if (auto c = core(); c && !c->started) {
    // Any negative count means endless, and 0 plays once.
    c->loops = loops < 0 ? -1 : std::max(1, loops);
    c->loopType = type;
  }
  return *this;
}

Tween& Tween::SetUpdate(bool unscaled) {
  if (auto c = core(); c && c->unscaled != unscaled) {
    if (World* w = World::CurrentOrNull()) {
      // Carry on from now on the other clock.
      TweenRunner* r = RunnerOf(*w);
      // Time not yet played is kept across the switch. If the old clock reads 10 with the last
      // step at 9.5 and the new one reads 30, lastClock becomes 29.5 and the next step still
      // includes that 0.5.
      c->lastClock = r->clock(unscaled) - (r->clock(c->unscaled) - c->lastClock);
    }
    c->unscaled = unscaled;
  }
  return *this;
}

Tween& Tween::SetRelative(bool relative) {
  if (auto c = core(); c && !c->started) c->relative = relative;
  return *this;
}

Tween& Tween::SetLink(const Object* target) {
  // Adds to the links, so the tween ends as soon as any one of its linked objects is gone.
  if (auto c = core(); c && target) c->links.push_back(target->lifeToken());
  return *this;
}

Tween& Tween::OnStart(std::function<void()> fn) {
  if (auto c = core()) c->onStart = std::move(fn);
  return *this;
}
Tween& Tween::OnUpdate(std::function<void()> fn) {
  if (auto c = core()) c->onUpdate = std::move(fn);
  return *this;
}
Tween& Tween::OnStepComplete(std::function<void()> fn) {
  if (auto c = core()) c->onStepComplete = std::move(fn);
  return *this;
}
Tween& Tween::OnComplete(std::function<void()> fn) {
  if (auto c = core()) c->onComplete = std::move(fn);
  return *this;
}
Tween& Tween::OnKill(std::function<void()> fn) {
  if (auto c = core()) c->onKill = std::move(fn);
  return *this;
}

void Tween::Kill(bool complete) {
  if (auto c = core()) c->Kill(complete);
}

void Tween::Pause() {
  if (auto c = core()) c->paused = true;
}
void Tween::Play() {
  if (auto c = core()) c->paused = false;
}

bool Tween::IsActive() const {
  auto c = core();
  // True during the delay and while paused; false as soon as the end is reached, even before the
  // runner removes the tween.
  return c && !c->dead && !c->status->complete && c->LinksAlive();
}
bool Tween::IsPlaying() const {
  auto c = core();
  return IsActive() && !c->paused;
}
// Reads the shared status, not the core, so the answer stays available after the runner has
// dropped the tween.
bool Tween::IsComplete() const { return status_ && status_->complete; }

// Leaves out the delay, and gives 0 once the core is gone.
float Tween::Duration(bool includeLoops) const {
  auto c = core();
  if (!c) return 0;
  if (!includeLoops) return c->duration;
  if (c->endless()) return std::numeric_limits<float>::infinity();
  return c->duration * static_cast<float>(std::max(1, c->loops));
}

float Tween::Elapsed() const {
  auto c = core();
  return c ? static_cast<float>(std::max(0.0, c->position - c->delay)) : 0.f;
}

int Tween::CompletedLoops() const { return status_ ? status_->completedLoops : 0; }

// ---------------------------------------------------------------- sequence

namespace {
// Null for an empty or ended handle. The pointer doesn't own the core; the runner's list or a
// parent sequence does.
detail::SequenceCore* SeqOf(const Tween& t) { return dynamic_cast<detail::SequenceCore*>(t.core().get()); }
}  // namespace

Sequence& Sequence::Append(Tween t) {
  // Starts at the current end. Appending lengths 1 and 2 places them at 0 and 1 and makes the
  // duration 3; a Join after that starts at 1, with the second tween.
  if (auto* s = SeqOf(*this); s && s->Adopt(t, "Append")) s->Place(s->duration, t.core());
  return *this;
}

Sequence& Sequence::Join(Tween t) {
  if (auto* s = SeqOf(*this); s && s->Adopt(t, "Join")) s->Place(s->lastStart, t.core());
  return *this;
}

Sequence& Sequence::Insert(float at, Tween t) {
  if (auto* s = SeqOf(*this); s && s->Adopt(t, "Insert")) s->Place(std::max(0.f, at), t.core());
  return *this;
}

Sequence& Sequence::Prepend(Tween t) {
  if (auto* s = SeqOf(*this); s && s->Adopt(t, "Prepend")) {
    // Shift first, then place at 0; the other way round the new tween would be moved as well. A
    // following Join runs beside the prepended tween.
    s->Shift(detail::SequenceCore::Length(*t.core()));
    s->Place(0, t.core());
  }
  return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
  if (auto* s = SeqOf(*this); s && !s->started) s->duration += std::max(0.f, seconds);
  return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
  if (auto* s = SeqOf(*this); s && !s->started) s->Shift(std::max(0.f, seconds));
  return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> fn) {
  // Sits at the current end without extending it, and leaves the start used by Join alone.
  if (auto* s = SeqOf(*this); s && !s->started) s->items.push_back({s->duration, nullptr, std::move(fn)});
  return *this;
}

Sequence& Sequence::InsertCallback(float at, std::function<void()> fn) {
  if (auto* s = SeqOf(*this); s && !s->started) {
    s->items.push_back({std::max(0.f, at), nullptr, std::move(fn)});
    // Extends the timeline if needed, as a callback beyond the end would not be reached.
    s->duration = std::max(s->duration, std::max(0.f, at));
  }
  return *this;
}

// ---------------------------------------------------------------- runner

TweenRunner::~TweenRunner() {
  // The world is going: drop every tween without calling back into game code.
  for (auto& t : tweens_) t->dead = true;
  tweens_.clear();
}

void TweenRunner::SetDefaultEase(Ease e, float overshoot) {
  // Unset is replaced, so the default is always a real ease. Tweens copy it when made, so a change
  // affects only later ones.
  defaultEase_ = EaseSettings{e == Ease::Unset ? Ease::OutQuad : e, overshoot, 0, nullptr, nullptr};
}

void TweenRunner::Add(const std::shared_ptr<detail::Core>& core) {
  // Elapsed time counts from now, not from when the clock began.
  core->lastClock = clock(core->unscaled);
  tweens_.push_back(core);
}

// Clocks move once, at FrameStart, so every tween sees the same time during a frame. A tween made
// between the two phases has a step of 0 in its first update and shows its start.
void TweenRunner::OnPhase(FramePhase p) {
  if (p == FramePhase::FrameStart) {
    scaledClock_ += world_.deltaTime();
    unscaledClock_ += world_.unscaledDeltaTime();
    return;
  }
  if (p != FramePhase::Tweens) return;
  // By index: callbacks may add tweens (they start with no time elapsed).
  for (std::size_t i = 0; i < tweens_.size(); ++i) {
    // A copy, because a callback that adds tweens may reallocate the list.
    std::shared_ptr<Core> c = tweens_[i];
    if (c->dead || c->nested) continue;
    if (!c->LinksAlive()) {
      c->dead = true;
      c->status->killed = true;
      continue;
    }
    double now = clock(c->unscaled);
    double step = now - c->lastClock;
    // Updated before the pause check, so paused time is skipped and not made up on resuming.
    c->lastClock = now;
    if (c->paused) continue;
    // A property that cannot be read or written (it threw) ends its tween.
    if (!LoggedCall("A tween's property", [&] { c->Goto(c->position + step); })) c->dead = true;
    if (c->status->complete || c->dead) {
      c->dead = true;  // ended: nothing more to do
      c->status->killed = true;
    }
  }
  // Removal waits until the loop is over, since the indices above must stay valid.
  std::erase_if(tweens_, [](const std::shared_ptr<Core>& c) { return c->dead || c->nested; });
}

std::size_t TweenRunner::count() const {
  return static_cast<std::size_t>(std::count_if(tweens_.begin(), tweens_.end(), [](auto& c) {
    return !c->dead && !c->nested && c->LinksAlive() && !c->status->complete;
  }));
}

namespace {
// Matches the animated object itself or the game object its component sits on. The caller must
// have checked LinksAlive, since the cast reads through c.target.
bool Targets(const Core& c, const Object* target) {
  if (!target || !c.target) return false;
  if (c.target == target) return true;
  auto* comp = dynamic_cast<const Component*>(c.target);
  return comp && !comp->destroyed() && comp->gameObject() == target;
}
}  // namespace

// Only tweens the runner drives itself are counted, not those inside a sequence.
std::size_t TweenRunner::CountOf(const Object* target) const {
  return static_cast<std::size_t>(std::count_if(tweens_.begin(), tweens_.end(), [&](auto& c) {
    return !c->dead && !c->nested && c->LinksAlive() && !c->status->complete && Targets(*c, target);
  }));
}

int TweenRunner::Kill(const Object* target, bool complete) {
  // Works on a copy, as the callbacks may add tweens. The dead check in the loop also covers
  // tweens killed by an earlier callback. The real list is cleaned up in the next Tweens phase.
  auto list = tweens_;
  int n = 0;
  for (auto& c : list)
    if (!c->dead && !c->nested && c->LinksAlive() && Targets(*c, target)) {
      c->Kill(complete);
      ++n;
    }
  return n;
}

int TweenRunner::KillAll(bool complete) {
  auto list = tweens_;
  int n = 0;
  for (auto& c : list)
    if (!c->dead && !c->nested) {
      c->Kill(complete);
      ++n;
    }
  return n;
}

// ---------------------------------------------------------------- factories

namespace {

// Common end of all property factories. Nothing is read or written yet; that waits for the first
// Goto past the delay. The target's life token goes in the links so the functions aren't called
// after it is gone.
template <class T>
Tween Make(World& w, const Object* target, std::function<T()> get, std::function<void(T)> set,
           std::function<T(T, T, float)> lerp, std::function<T(T, T)> combine, T to, float duration) {
  auto c = std::make_shared<detail::PropertyCore<T>>();
  c->get = std::move(get);
  c->set = std::move(set);
  c->lerp = std::move(lerp);
  c->combine = std::move(combine);
  c->endValue = to;
  c->duration = std::max(0.f, duration);
  c->target = target;
  if (target) c->links.push_back(target->lifeToken());
  TweenRunner& r = ExtensionOf<TweenRunner>(w);
  c->ease = r.defaultEase();
  r.Add(c);
  return Tween(c);
}

World& WorldOf(const Component* c) { return c ? c->world() : World::Current(); }

// Unclamped, so back and elastic eases can pass the end values.
Vector3 LerpV3(Vector3 a, Vector3 b, float k) { return Vector3::LerpUnclamped(a, b, k); }
float AddF(float a, float b) { return a + b; }
Vector3 AddV3(Vector3 a, Vector3 b) { return a + b; }

template <class Get, class Set>
Tween Float(const Component* t, Get get, Set set, float to, float d) {
  return Make<float>(WorldOf(t), t, get, set, Mathf::LerpUnclamped, AddF, to, d);
}

}  // namespace

// Returns an empty handle, on which chained setters do nothing.
Tween NoTarget(const char* factory) {
  Console::Warning(std::string("Tween ") + factory + " has no target");
  return Tween();
}

// The definition is in this source file, so other files can link only to the types instantiated
// below.
template <class T>
Tween PropertyTween(const Component* target, Property<T> p, T to, float duration) {
  return Make<T>(WorldOf(target), target, std::move(p.get), std::move(p.set), std::move(p.lerp), std::move(p.combine),
                 to, duration);
}
template Tween PropertyTween<float>(const Component*, Property<float>, float, float);
template Tween PropertyTween<Vector2>(const Component*, Property<Vector2>, Vector2, float);
template Tween PropertyTween<Vector3>(const Component*, Property<Vector3>, Vector3, float);
template Tween PropertyTween<Color>(const Component*, Property<Color>, Color, float);

Tween Move(Transform* t, Vector3 to, float d) {
  if (!t) return NoTarget("Move");
  return Make<Vector3>(WorldOf(t), t, [t] { return t->position(); }, [t](Vector3 v) { t->SetPosition(v); }, LerpV3,
                       AddV3, to, d);
}

namespace {
// One axis of the world or local position; the other axes are read fresh on each write.
Tween Axis(Transform* t, bool local, float Vector3::*axis, float to, float d, const char* what) {
  if (!t) return NoTarget(what);
  auto get = [t, local] { return local ? t->localPosition() : t->position(); };
  return Float(
      t, [get, axis] { return get().*axis; },
      [t, get, local, axis](float v) {
        // Because of this fresh read, MoveX and MoveY can run on one transform together without
        // undoing each other.
        Vector3 p = get();
        p.*axis = v;
        if (local)
          t->SetLocalPosition(p);
        else
          t->SetPosition(p);
      },
      to, d);
}
}  // namespace

Tween MoveX(Transform* t, float to, float d) { return Axis(t, false, &Vector3::x, to, d, "MoveX"); }
Tween MoveY(Transform* t, float to, float d) { return Axis(t, false, &Vector3::y, to, d, "MoveY"); }
Tween MoveZ(Transform* t, float to, float d) { return Axis(t, false, &Vector3::z, to, d, "MoveZ"); }
Tween LocalMoveX(Transform* t, float to, float d) { return Axis(t, true, &Vector3::x, to, d, "LocalMoveX"); }
Tween LocalMoveY(Transform* t, float to, float d) { return Axis(t, true, &Vector3::y, to, d, "LocalMoveY"); }
Tween LocalMoveZ(Transform* t, float to, float d) { return Axis(t, true, &Vector3::z, to, d, "LocalMoveZ"); }

Tween LocalMove(Transform* t, Vector3 to, float d) {
  if (!t) return NoTarget("LocalMove");
  return Make<Vector3>(WorldOf(t), t, [t] { return t->localPosition(); },
                       [t](Vector3 v) { t->SetLocalPosition(v); }, LerpV3, AddV3, to, d);
}

// A relative rotation is start * to; the order matters, as quaternion products don't commute.
Tween LocalRotate(Transform* t, Quaternion to, float d) {
  if (!t) return NoTarget("LocalRotate");
  return Make<Quaternion>(
      WorldOf(t), t, [t] { return t->localRotation(); }, [t](Quaternion q) { t->SetLocalRotation(q.normalized()); },
      [](Quaternion a, Quaternion b, float k) { return Quaternion::SlerpUnclamped(a, b, k); },
      [](Quaternion a, Quaternion b) { return a * b; }, to, d);
}

// The angles become one quaternion first, so the path is a slerp between two orientations and not
// a blend of separate angles.
Tween LocalRotate(Transform* t, Vector3 eulerTo, float d) { return LocalRotate(t, Quaternion::Euler(eulerTo), d); }

Tween Scale(Transform* t, Vector3 to, float d) {
  if (!t) return NoTarget("Scale");
  return Make<Vector3>(WorldOf(t), t, [t] { return t->localScale(); }, [t](Vector3 v) { t->SetLocalScale(v); },
                       LerpV3, AddV3, to, d);
}

Tween Scale(Transform* t, float uniformTo, float d) { return Scale(t, Vector3{uniformTo, uniformTo, uniformTo}, d); }

Tween Value(const Object* target, std::function<float()> get, std::function<void(float)> set, float to, float d) {
  if (!get || !set) return NoTarget("Value");
  // The target gives the tween its lifetime and, if it is a component, its world; otherwise, or
  // with no target, the current world is used.
  auto* comp = dynamic_cast<const Component*>(target);
  World& w = comp ? comp->world() : World::Current();
  return Make<float>(w, target, std::move(get), std::move(set), Mathf::LerpUnclamped, AddF, to, d);
}

Tween Value(float from, float to, float d, std::function<void(float)> set, const Object* target) {
  // The constant getter makes from the start value whatever the animated value is at that time.
  return Value(target, [from] { return from; }, std::move(set), to, d);
}

Sequence NewSequence(World& w) {
  auto c = std::make_shared<detail::SequenceCore>();
  // Linear, so the timeline runs at an even pace and only the tweens' own eases show. The duration
  // is 0 until something is added, so the sequence must be filled before its first update.
  c->ease = EaseSettings{Ease::Linear, kDefaultOvershoot, 0, nullptr, nullptr};
  ExtensionOf<TweenRunner>(w).Add(c);
  return Sequence(c);
}

// Acts on the current world only; without one nothing is killed and the count is 0.
int Kill(const Object* target, bool complete) {
  World* w = World::CurrentOrNull();
  return w ? ExtensionOf<TweenRunner>(*w).Kill(target, complete) : 0;
}

bool IsTweening(const Object* target) {
  World* w = World::CurrentOrNull();
  return w && ExtensionOf<TweenRunner>(*w).CountOf(target) > 0;
}

}  // namespace engine::tween
