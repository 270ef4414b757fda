#include "engine/platform/share_sheet.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "engine/core/console.h"
#include "engine/platform/link_opener.h"

extern char** environ;

namespace engine {

namespace {


// Writes the text to the clipboard tool's input; false when no tool could be started.
bool CopyToClipboard(const std::string& text) {
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  const bool onWayland = wayland && *wayland;
  const char* wl[] = {"wl-copy", nullptr};
  const char* x[] = {"xclip", "-selection", "clipboard", nullptr};
  const char* const* argv = onWayland ? wl : x;
  int fds[2];
  if (pipe(fds) != 0) return false;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fds[0], STDIN_FILENO);
  posix_spawn_file_actions_addclose(&actions, fds[1]);
  pid_t pid = 0;
  // No shell: the text only ever reaches the tool's input.
  const int rc = posix_spawnp(&pid, argv[0], &actions, nullptr, const_cast<char* const*>(argv), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(fds[0]);
  if (rc != 0) {
    close(fds[1]);
    return false;
  }
  std::size_t written = 0;
  while (written < text.size()) {
    const ssize_t n = write(fds[1], text.data() + written, text.size() - written);
    if (n <= 0) break;
    written += static_cast<std::size_t>(n);
  }
  close(fds[1]);
  int status = 0;
  pid_t waited = -1;
  while ((waited = waitpid(pid, &status, 0)) < 0 && errno == EINTR) {
  }
  // Without the tool's exit status the copy is not known to have worked.
  return waited == pid && written == text.size() && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

ShareSheet::ShareSheet(World& w) : world_(w) { copy_ = HasDesktop() && !std::getenv("WORDRACE_NO_LINKS"); }

void ShareSheet::Share(const std::string& subject, const std::string& text, const std::string& url, Result done) {
  journal_.push_back({subject, text, url});
  const std::string whole = url.empty() ? text : text + "\n" + url;
  const bool copied = copy_ && CopyToClipboard(whole);
  if (copied)
    Console::Log("Share: copied to the clipboard (" + std::to_string(whole.size()) + " bytes)");
  else
    Console::Log("Share: " + subject + ": " + whole);
  world_.mainThread().Post([done, copied] {
    if (done) done(copied ? "Copied" : "Logged", copied ? "clipboard" : "log");
  });
}

}  // namespace engine
