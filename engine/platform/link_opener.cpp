#include "engine/platform/link_opener.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <string_view>
#include <thread>

#include "engine/core/console.h"
#include "engine/core/journal.h"

extern char** environ;

namespace engine {

namespace {
bool AllowedScheme(const std::string& url) {
  for (const char* s : {"http://", "https://", "mailto:", "market://"})
    if (url.rfind(s, 0) == 0) return true;
  return false;
}
// The scheme of a link, lower case; empty when it has none.
std::string SchemeOf(std::string_view url) {
  std::size_t colon = url.find(':');
  if (colon == 0 || colon == std::string_view::npos) return {};
  std::string scheme;
  for (char c : url.substr(0, colon)) {
    auto u = static_cast<unsigned char>(c);
    if (!std::isalnum(u) && c != '+' && c != '-' && c != '.') return {};
    scheme += static_cast<char>(std::tolower(u));
  }
  return std::isalpha(static_cast<unsigned char>(scheme[0])) ? scheme : std::string();
}

// The host of a link ("example.com" of "https://user@example.com:8080/a?b" and of
// "mailto:help@example.com?body=..."), without user, port, path or query.
std::string HostOf(std::string_view url, const std::string& scheme) {
  std::string_view rest = url.substr(scheme.size() + 1);
  std::string_view host;
  if (rest.starts_with("//")) {
    host = rest.substr(2);
    host = host.substr(0, host.find_first_of("/?#"));
    if (auto at = host.rfind('@'); at != std::string_view::npos) host = host.substr(at + 1);
    if (!host.starts_with('[')) host = host.substr(0, host.find(':'));
  } else if (scheme == "mailto") {
    std::string_view to = rest.substr(0, rest.find_first_of("?,"));
    auto at = to.rfind('@');
    host = at == std::string_view::npos ? std::string_view() : to.substr(at + 1);
  }
  std::string out;
  for (char c : host)
    if (std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == '[' || c == ']' || c == ':') out += c;
  return out;
}

// What a log line may say of a link: its scheme and host. The rest (a mail's body, a query)
// may hold the device id or other private values.
std::string ForLog(const std::string& url) {
  std::string scheme = SchemeOf(url);
  if (scheme.empty()) return "(no scheme)";
  std::string host = HostOf(url, scheme);
  return host.empty() ? scheme : scheme + ", host " + host;
}

// An opener is waited for on a thread of its own, so it never stays a zombie and no process-wide
// signal setting takes other children's exit status away (the share sheet waits for its tool).
void ReapLater(pid_t pid) {
  std::thread([pid] {
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
  }).detach();
}
}  // namespace

bool HasDesktop() {
  const char* d = std::getenv("DISPLAY");
  const char* w = std::getenv("WAYLAND_DISPLAY");
  return (d && *d) || (w && *w);
}

LinkOpener::LinkOpener(World&) { launch_ = HasDesktop() && !std::getenv("WORDRACE_NO_LINKS"); }

bool LinkOpener::Open(const std::string& url) {
  AppendToJournal(journal_, url);
  if (!AllowedScheme(url)) {
    Console::Warning("Link not opened (unsupported scheme): " + ForLog(url));
    return false;
  }
  if (!launch_) {
    Console::Log("Open link: " + ForLog(url));
    return false;
  }
  // No shell: the link is one argument of the opener, whatever it contains.
  const char* argv[] = {"xdg-open", url.c_str(), nullptr};
  pid_t pid = 0;
  if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, const_cast<char* const*>(argv), environ) != 0) {
    Console::Log("Open link (no desktop opener): " + ForLog(url));
    return false;
  }
  ReapLater(pid);
  return true;
}

}  // namespace engine
