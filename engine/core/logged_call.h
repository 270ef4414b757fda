#pragma once
// Every call the engine makes into game code (component steps, routines and their conditions,
// posted jobs, service answers, tween and event callbacks, scene and template builders) goes
// through LoggedCall: what it throws is logged with what was being called and goes no further,
// so one faulty piece never stops the frame or the world.
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

namespace engine {

namespace detail {
// Logs the exception being handled as "<what> threw: <message>". Only inside a catch block.
void LogThrown(std::string_view what) noexcept;
}  // namespace detail

// `what` names the call ("Update of 'Player'"): a text, or a function returning one, so that the
// text is only made when something was thrown. True when `fn` returned normally.
template <class What, class Fn>
bool LoggedCall(const What& what, Fn&& fn) {
  try {
    std::forward<Fn>(fn)();
    return true;
  } catch (...) {
    if constexpr (std::is_invocable_v<const What&>)
      detail::LogThrown(what());
    else
      detail::LogThrown(what);
    return false;
  }
}

// Runs `fn` when the scope is left, however it is left: the frame's own state is put back even
// when an engine fault goes through.
template <class Fn>
class ScopeExit {
 public:
  explicit ScopeExit(Fn fn) : fn_(std::move(fn)) {}
  ~ScopeExit() { fn_(); }
  ScopeExit(const ScopeExit&) = delete;
  ScopeExit& operator=(const ScopeExit&) = delete;

 private:
  Fn fn_;
};

}  // namespace engine
