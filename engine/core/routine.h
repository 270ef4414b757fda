#pragma once
// Routines: C++20 coroutines owned by a component and resumed by the world's frame loop.
//
//   Routine Countdown() { co_await Seconds{1.5f}; ... }
//   handle = StartRoutine(Countdown());
//
// Waits: NextFrame, Seconds (scaled clock), RealSeconds, Until{pred}, EndOfFrame, another Routine
// (runs nested, the caller resumes when it ends) or a RoutineHandle (waits for that routine).
// A routine's frame is destroyed when it ends or is stopped; it never resumes after its owner is gone.
// What a routine or its Until condition throws is logged, and stops that routine.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/object.h"

namespace engine {

class Component;
class Scheduler;

struct NextFrame {};
struct Seconds {
  float seconds = 0;
};
struct RealSeconds {
  float seconds = 0;
};
// Holds its condition out of line and stays trivially destructible: g++ 12 destroys the
// temporaries of a co_await expression twice, which is harmless only for trivial types. For the
// same reason, name a lambda whose captures have destructors before awaiting it:
//   auto ready = [text] { return !text.empty(); };  co_await Until{ready};
struct Until {
  template <class F, class = std::enable_if_t<std::is_invocable_r_v<bool, F&>>>
  Until(F&& f) : condition(new std::function<bool()>(std::forward<F>(f))) {  // NOLINT
    static_assert(std::is_lvalue_reference_v<F> || std::is_trivially_destructible_v<std::remove_cvref_t<F>>,
                  "a condition whose captures have destructors must be a named variable (see Until)");
  }
  // One owner: a named Until is awaited with std::move, once (a moved-from one is ready at once).
  Until(Until&& o) noexcept : condition(std::exchange(o.condition, nullptr)) {}
  Until(const Until&) = delete;
  Until& operator=(const Until&) = delete;
  std::function<bool()>* condition;  // taken over by the routine that awaits it
};
struct EndOfFrame {};

// The clock the scheduler reads; owned and advanced by the world.
struct FrameClock {
  std::uint64_t frame = 0;
  double time = 0;          // scaled
  double unscaledTime = 0;
};

namespace detail {
enum class WaitKind { None, NextFrame, Seconds, RealSeconds, Until, EndOfFrame, Handle };

struct RoutineEntry {
  std::uint64_t id = 0;
  Scheduler* scheduler = nullptr;
  Component* owner = nullptr;
  std::shared_ptr<LifeToken> ownerToken;
  std::vector<std::coroutine_handle<>> stack;     // root first; the entry owns every frame
  std::vector<std::coroutine_handle<>> finished;  // nested frames that ended, destroyed after the step
  WaitKind wait = WaitKind::None;
  double target = 0;
  std::unique_ptr<std::function<bool()>> condition;
  std::uint64_t awaited = 0;
  std::uint64_t waitFrame = 0;
  std::uint64_t waitSeq = 0;
  bool running = false;
  bool done = false;
  bool cancelRequested = false;
  bool failed = false;
  std::exception_ptr error;  // what the routine threw, logged by the scheduler
};

// Ids of routines that have neither ended nor been stopped (main thread only).
bool RoutineIsLive(std::uint64_t id);
}  // namespace detail

// A handle to a started routine. Only an id, so it is trivially copyable (see Until) and safe to
// keep after the routine, its owner or its world are gone.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  explicit RoutineHandle(std::uint64_t id) : id_(id) {}
  // True while the routine has not ended and was not stopped.
  bool running() const { return id_ != 0 && detail::RoutineIsLive(id_); }
  explicit operator bool() const { return running(); }
  bool operator==(const RoutineHandle& o) const = default;
  void reset() { id_ = 0; }
  std::uint64_t id() const { return id_; }

 private:
  std::uint64_t id_ = 0;
};

class Routine {
 public:
  struct promise_type;
  using handle_type = std::coroutine_handle<promise_type>;

  struct WaitAwaiter {
    detail::RoutineEntry* entry;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<>) const noexcept {}
    void await_resume() const noexcept {}
  };

  struct NestedAwaiter {
    handle_type child;
    detail::RoutineEntry* entry;
    bool await_ready() const noexcept { return !child; }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<>) noexcept;
    void await_resume() const noexcept {}
  };

  struct FinalAwaiter {
    bool await_ready() const noexcept { return false; }
    std::coroutine_handle<> await_suspend(handle_type h) noexcept;
    void await_resume() const noexcept {}
  };

  struct promise_type {
    detail::RoutineEntry* entry = nullptr;
    Routine get_return_object() { return Routine(handle_type::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept;

    WaitAwaiter await_transform(NextFrame);
    WaitAwaiter await_transform(Seconds s);
    WaitAwaiter await_transform(RealSeconds s);
    WaitAwaiter await_transform(Until u);
    WaitAwaiter await_transform(EndOfFrame);
    WaitAwaiter await_transform(const RoutineHandle& h);
    NestedAwaiter await_transform(Routine&& r);
  };

  Routine() = default;
  explicit Routine(handle_type h) : h_(h) {}
  Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      if (h_) h_.destroy();
      h_ = std::exchange(o.h_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() {
    if (h_) h_.destroy();
  }
  handle_type release() { return std::exchange(h_, {}); }
  explicit operator bool() const { return static_cast<bool>(h_); }

 private:
  handle_type h_;
};

// Owns and resumes every running routine of one world.
class Scheduler {
 public:
  explicit Scheduler(const FrameClock& clock) : clock_(clock) {}
  ~Scheduler();
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;

  RoutineHandle Start(Component* owner, Routine r);
  void Stop(const RoutineHandle& h);
  void StopAll(const Component* owner);
  // Frame-phase passes.
  void ResumeFrameWaits();
  void ResumeEndOfFrame();
  void Clear();
  std::size_t count() const;
  const FrameClock& clock() const { return clock_; }

  // Used by the awaiters.
  void MarkWait(detail::RoutineEntry* e, detail::WaitKind kind);

 private:
  void Resume(const std::shared_ptr<detail::RoutineEntry>& e);
  void Cancel(const std::shared_ptr<detail::RoutineEntry>& e);
  static void DestroyFrames(detail::RoutineEntry& e);
  bool Ready(const detail::RoutineEntry& e) const;
  void Compact();

  const FrameClock& clock_;
  std::vector<std::shared_ptr<detail::RoutineEntry>> entries_;
  std::uint64_t seq_ = 0;  // bumped at every suspension; orders end-of-frame waits within a frame
  int passDepth_ = 0;
};

}  // namespace engine
