#include "engine/platform/share_sheet.h"

#include <pthread.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "engine/core/console.h"
#include "engine/core/journal.h"
#include "engine/core/main_thread_queue.h"
#include "engine/platform/link_opener.h"

extern char** environ;

namespace engine {

namespace {

// Writes to a pipe whose reader may have quit: a broken pipe is a failed write here, never the
// signal that would end the game. SIGPIPE is held back on this thread while writing, and one the
// writes raised is taken off again before it is let through.
bool WriteAll(int fd, const std::string& text) {
  sigset_t pipeOnly, before, pending;
  sigemptyset(&pipeOnly);
  sigaddset(&pipeOnly, SIGPIPE);
  sigemptyset(&pending);
  sigpending(&pending);
  const bool wasPending = sigismember(&pending, SIGPIPE) == 1;
  pthread_sigmask(SIG_BLOCK, &pipeOnly, &before);
  std::size_t written = 0;
  bool broke = false;
  while (written < text.size()) {
    const ssize_t n = write(fd, text.data() + written, text.size() - written);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      broke = n < 0 && errno == EPIPE;
      break;
    }
    written += static_cast<std::size_t>(n);
  }
  if (broke && !wasPending) {
    const timespec now{};
    while (sigtimedwait(&pipeOnly, nullptr, &now) < 0 && errno == EINTR) {
    }
  }
  pthread_sigmask(SIG_SETMASK, &before, nullptr);
  return written == text.size();
}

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
  const bool written = WriteAll(fds[1], text);
  close(fds[1]);
  int status = 0;
  pid_t waited = -1;
  while ((waited = waitpid(pid, &status, 0)) < 0 && errno == EINTR) {
  }
  // Without the tool's exit status the copy is not known to have worked.
  return waited == pid && written && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

ShareSheet::ShareSheet(World& w) : world_(w) { copy_ = HasDesktop() && !std::getenv("WORDRACE_NO_LINKS"); }

void ShareSheet::Share(const std::string& subject, const std::string& text, const std::string& url, Result done) {
  AppendToJournal(journal_, Entry{subject, text, url});
  const std::string whole = url.empty() ? text : text + "\n" + url;
  const bool copied = copy_ && CopyToClipboard(whole);
  if (copied)
    Console::Log("Share: copied to the clipboard (" + std::to_string(whole.size()) + " bytes)");
  else
    Console::Log("Share: " + subject + ": " + whole);
  MainThreadOf(world_).Post([done, copied] {
    if (done) done(copied ? "Copied" : "Logged", copied ? "clipboard" : "log");
  });
}

}  // namespace engine
