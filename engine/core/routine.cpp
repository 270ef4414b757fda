/*
 * Runs coroutines step by step and owns their frames while they are suspended. Start takes the
 * frame out of a Routine, registers an entry for it and runs the first step at once. Each co_await
 * then records in that entry what to wait for, and the two frame passes resume the entries whose
 * wait is over. A nested routine is pushed on its entry's stack, and its end hands control to the
 * frame below. Entries that end or are stopped are first marked done and leave the list later,
 * while the shared set of live ids lets a handle be tested without a scheduler.
 */
#include "engine/core/routine.h"

#include <algorithm>
#include <atomic>
#include <type_traits>
#include <unordered_set>

#include "engine/core/component.h"
#include "engine/core/logged_call.h"

namespace engine {

using detail::RoutineEntry;
using detail::WaitKind;

// Tolerance for the clock comparisons of timed waits: a fixed step of 1/60 s summed 60 times
// may land a hair under 1 s, and the wait must still end on that frame.
static constexpr double kTimeEpsilon = 1e-6;

static_assert(std::is_trivially_destructible_v<Until> && std::is_trivially_destructible_v<RoutineHandle>,
              "co_await operands must stay trivially destructible (see Until)");

namespace {
// Start increments before use, so the first id is 1 and 0 can stand for "no routine" in handles
// and in RoutineEntry::awaited.
std::atomic<std::uint64_t> g_nextRoutineId{0};
std::unordered_set<std::uint64_t>& LiveIds() {
  static std::unordered_set<std::uint64_t> ids;
  return ids;
}
// Dropping the id makes handles report the end at once, although the entry may stay in its
// scheduler's list until Compact.
void MarkDone(RoutineEntry& e) {
  e.done = true;
  LiveIds().erase(e.id);
}
std::string OwnerOf(const RoutineEntry& e) {
  return e.owner && e.ownerToken && e.ownerToken->alive() ? "'" + e.owner->name() + "'" : "a destroyed object";
}
}  // namespace

bool detail::RoutineIsLive(std::uint64_t id) { return LiveIds().count(id) != 0; }

std::coroutine_handle<> Routine::NestedAwaiter::await_suspend(std::coroutine_handle<>) noexcept {
  child.promise().entry = entry;
  entry->stack.push_back(child);
  return child;  // the nested routine runs its first step at once
}

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(handle_type h) noexcept {
  RoutineEntry* e = h.promise().entry;
  if (!e) return std::noop_coroutine();
  if (!e->stack.empty()) e->stack.pop_back();
  e->finished.push_back(h);  // destroyed by the scheduler once control is back with it
  if (e->stack.empty()) {
    MarkDone(*e);
    return std::noop_coroutine();
  }
  // After an exception or a self-stop the awaiting frame must not go on. Control returns to
  // Resume, which destroys what is left on the stack.
  if (e->failed || e->cancelRequested) return std::noop_coroutine();
  return e->stack.back();  // the awaiting routine goes on
}

// The failure belongs to the entry, not to one frame: an exception that escapes a nested routine
// stops its callers too, and a try block around their co_await does not see it.
void Routine::promise_type::unhandled_exception() noexcept {
  if (!entry) return;
  entry->failed = true;
  entry->error = std::current_exception();
}

Routine::WaitAwaiter Routine::promise_type::await_transform(NextFrame) {
  entry->scheduler->MarkWait(entry, WaitKind::NextFrame);
  return {entry};
}
Routine::WaitAwaiter Routine::promise_type::await_transform(Seconds s) {
  entry->scheduler->MarkWait(entry, WaitKind::Seconds);
  // Fixed when the wait begins: at time 2.0, Seconds{1.5f} gives 3.5, and the first later frame
  // whose clock reaches that value resumes the routine. It must follow MarkWait, as do the other
  // wait details.
  entry->target = entry->scheduler->clock().time + s.seconds;
  return {entry};
}
Routine::WaitAwaiter Routine::promise_type::await_transform(RealSeconds s) {
  entry->scheduler->MarkWait(entry, WaitKind::RealSeconds);
  entry->target = entry->scheduler->clock().unscaledTime + s.seconds;
  return {entry};
}
Routine::WaitAwaiter Routine::promise_type::await_transform(Until u) {
  entry->scheduler->MarkWait(entry, WaitKind::Until);
  // The entry's unique_ptr takes the function over and leaves u empty. MarkWait clears the
  // condition, so it has to run before this.
  entry->condition.reset(std::exchange(u.condition, nullptr));
  return {entry};
}
Routine::WaitAwaiter Routine::promise_type::await_transform(EndOfFrame) {
  entry->scheduler->MarkWait(entry, WaitKind::EndOfFrame);
  return {entry};
}
Routine::WaitAwaiter Routine::promise_type::await_transform(const RoutineHandle& h) {
  entry->scheduler->MarkWait(entry, WaitKind::Handle);
  entry->awaited = h.id();
  return {entry};
}
// The temporary gives up its frame here, and await_suspend puts it on the entry's stack. An empty
// Routine yields a null child, which is ready without suspending.
Routine::NestedAwaiter Routine::promise_type::await_transform(Routine&& r) { return {r.release(), entry}; }

Scheduler::~Scheduler() { Clear(); }

void Scheduler::Clear() {
  // The list is emptied before any frame is destroyed, so destructors that call Stop or StopAll
  // find no entry to work on twice.
  auto all = std::move(entries_);
  entries_.clear();
  for (auto& e : all) {
    DestroyFrames(*e);
    MarkDone(*e);
  }
}

// Done entries can linger until Compact, so the list size alone would be too high.
std::size_t Scheduler::count() const {
  return static_cast<std::size_t>(
      std::count_if(entries_.begin(), entries_.end(), [](const auto& e) { return !e->done; }));
}

void Scheduler::MarkWait(RoutineEntry* e, WaitKind kind) {
  e->wait = kind;
  e->waitFrame = clock_.frame;
  e->waitSeq = ++seq_;
  e->condition.reset();
  e->awaited = 0;
}

RoutineHandle Scheduler::Start(Component* owner, Routine r) {
  auto h = r.release();
  if (!h) return {};
  auto e = std::make_shared<RoutineEntry>();
  e->id = ++g_nextRoutineId;
  LiveIds().insert(e->id);
  e->scheduler = this;
  e->owner = owner;
  if (owner) e->ownerToken = owner->lifeToken();
  // Must be set before the first step, because every await_transform that records a wait goes
  // through this pointer.
  h.promise().entry = e.get();
  e->stack.push_back(h);
  // Registered before the first step, so a routine stopped during that step can be found. The step
  // may also end the routine, in which case the returned handle is already not running.
  entries_.push_back(e);
  std::uint64_t id = e->id;
  Resume(e);
  return RoutineHandle(id);
}

void Scheduler::Resume(const std::shared_ptr<RoutineEntry>& e) {
  if (e->done || e->stack.empty()) return;
  e->running = true;
  e->wait = WaitKind::None;
  // What the routine throws is kept by its promise and raised again here, to be logged; the
  // routine is stopped.
  LoggedCall([&] { return "A routine of " + OwnerOf(*e); },
             [&] {
               e->stack.back().resume();
               // Taking the exception out first leaves the entry without a reference to it; the
               // failed flag still leads to the cleanup below.
               if (e->error) std::rethrow_exception(std::exchange(e->error, nullptr));
             });
  e->running = false;
  for (auto f : e->finished) f.destroy();
  e->finished.clear();
  if (e->failed || e->cancelRequested) {
    DestroyFrames(*e);
    MarkDone(*e);
  }
}

void Scheduler::DestroyFrames(RoutineEntry& e) {
  for (auto f : e.finished) f.destroy();
  e.finished.clear();
  // Innermost first: a nested frame never outlives the frame that awaits it.
  while (!e.stack.empty()) {
    auto top = e.stack.back();
    e.stack.pop_back();
    top.destroy();
  }
  e.condition.reset();
}

void Scheduler::Cancel(const std::shared_ptr<RoutineEntry>& e) {
  if (e->done) return;
  if (e->running) {  // stopping itself: finish the current step, then go
    e->cancelRequested = true;
    return;
  }
  DestroyFrames(*e);
  MarkDone(*e);
}

void Scheduler::Stop(const RoutineHandle& h) {
  if (!h.running()) return;
  for (std::size_t i = 0; i < entries_.size(); ++i)
    if (entries_[i]->id == h.id()) {
      auto e = entries_[i];  // keep it alive while its frames are destroyed
      Cancel(e);
      return;
    }
}

void Scheduler::StopAll(const Component* owner) {
  // Copy: destroying frames may run destructors that start or stop routines.
  auto snapshot = entries_;
  for (auto& e : snapshot)
    if (e->owner == owner && !e->done) Cancel(e);
}

bool Scheduler::Ready(const RoutineEntry& e) const {
  // A wait recorded in frame 10 is tested from frame 11 on, even Seconds{0} or a condition that
  // already holds.
  if (e.waitFrame >= clock_.frame) return false;  // every frame wait lasts at least one frame
  switch (e.wait) {
    case WaitKind::NextFrame: return true;
    case WaitKind::Seconds: return clock_.time + kTimeEpsilon >= e.target;
    case WaitKind::RealSeconds: return clock_.unscaledTime + kTimeEpsilon >= e.target;
    case WaitKind::Until: return !e.condition || (*e.condition)();
    // Id 0 and ids of ended routines are not live, so waiting on them ends at the next frame.
    case WaitKind::Handle: return !detail::RoutineIsLive(e.awaited);
    default: return false;
  }
}

void Scheduler::ResumeFrameWaits() {
  ++passDepth_;
  std::size_t n = entries_.size();
  // Routines started during the pass lie beyond n and wait for a later one; the second test covers
  // a list emptied meanwhile.
  for (std::size_t i = 0; i < n && i < entries_.size(); ++i) {
    auto e = entries_[i];
    if (e->done || e->running) continue;
    // Only routines started with an owner carry a token; the others run until they end or are
    // stopped.
    if (e->ownerToken && !e->ownerToken->alive()) {
      Cancel(e);
      continue;
    }
    if (e->wait == WaitKind::EndOfFrame || e->wait == WaitKind::None) continue;
    bool ready = false;
    if (!LoggedCall([&] { return "The Until condition of a routine of " + OwnerOf(*e); },
                    [&] { ready = Ready(*e); })) {
      Cancel(e);  // it would throw again on every frame
      continue;
    }
    if (ready) Resume(e);
  }
  // A pass can run inside another. Erasing entries in the inner one would shift the indices the
  // outer loop is using, so only the outermost compacts.
  if (--passDepth_ == 0) Compact();
}

void Scheduler::ResumeEndOfFrame() {
  ++passDepth_;
  // Waits recorded from here on get a higher number: if seq_ is 7 now, a routine that awaits
  // EndOfFrame again gets at least 8 and stays suspended until a later pass.
  std::uint64_t before = seq_;
  std::size_t n = entries_.size();
  for (std::size_t i = 0; i < n && i < entries_.size(); ++i) {
    auto e = entries_[i];
    if (e->done || e->running) continue;
    if (e->ownerToken && !e->ownerToken->alive()) {
      Cancel(e);
      continue;
    }
    if (e->wait == WaitKind::EndOfFrame && e->waitSeq <= before) Resume(e);
  }
  if (--passDepth_ == 0) Compact();
}

void Scheduler::Compact() {
  std::erase_if(entries_, [](const auto& e) { return e->done; });
}

}  // namespace engine
