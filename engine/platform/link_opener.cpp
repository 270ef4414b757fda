#include "engine/platform/link_opener.h"

#include <spawn.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>

#include "engine/core/console.h"

extern char** environ;

namespace engine {

namespace {
bool HasDesktop() {
  const char* d = std::getenv("DISPLAY");
  const char* w = std::getenv("WAYLAND_DISPLAY");
  return (d && *d) || (w && *w);
}
bool AllowedScheme(const std::string& url) {
  for (const char* s : {"http://", "https://", "mailto:", "market://"})
    if (url.rfind(s, 0) == 0) return true;
  return false;
}
// Exited openers are reaped by the system, so none stays a zombie. The setting is process-wide:
// made once, before the first spawn, so no child can exit ahead of it.
void ReapChildrenOnce() {
  static const bool set = [] {
    std::signal(SIGCHLD, SIG_IGN);
    return true;
  }();
  (void)set;
}
}  // namespace

LinkOpener::LinkOpener(World&) { launch_ = HasDesktop() && !std::getenv("WORDRACE_NO_LINKS"); }

bool LinkOpener::Open(const std::string& url) {
  journal_.push_back(url);
  if (!AllowedScheme(url)) {
    Console::Warning("Link not opened (unsupported scheme): " + url);
    return false;
  }
  if (!launch_) {
    Console::Log("Open link: " + url);
    return false;
  }
  // No shell: the link is one argument of the opener, whatever it contains.
  const char* argv[] = {"xdg-open", url.c_str(), nullptr};
  ReapChildrenOnce();
  pid_t pid = 0;
  if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, const_cast<char* const*>(argv), environ) != 0) {
    Console::Log("Open link (no desktop opener): " + url);
    return false;
  }
  return true;
}

}  // namespace engine
