/*
 * Finds the game's folders and does the file work that must survive crashes and damaged data. Each
 * folder comes from the world's options when set there, else from the environment or the
 * executable's place. Saving goes through a temporary file that takes the target's name only once
 * it is complete and flushed. A process killed before that leaves its temporary behind, and
 * RemoveLeftoverTemporaries recognises it by the process number in its name, so the naming in
 * WriteFileAtomic and the parsing in WriterOf must change together.
 */
#include "engine/platform/paths.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <string_view>

#include "engine/core/world.h"

namespace fs = std::filesystem;

namespace engine {

std::string DefaultDataDir() {
  // A variable that is set but empty counts as unset, here and for HOME.
  if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x) return (fs::path(x) / "wordrace").string();
  if (const char* h = std::getenv("HOME"); h && *h) return (fs::path(h) / ".local" / "share" / "wordrace").string();
  return "wordrace-data";
}

std::string ExecutableDir() {
  std::error_code ec;
  auto p = fs::read_symlink("/proc/self/exe", ec);
  if (ec) return ".";
  return p.parent_path().string();
}

std::string DataDirOf(const World& w) {
  return w.options().dataDir.empty() ? DefaultDataDir() : w.options().dataDir;
}

std::string AssetsDirOf(const World& w) {
  return w.options().assetsDir.empty() ? (fs::path(ExecutableDir()) / "assets").string() : w.options().assetsDir;
}

std::string ConfigDirOf(const World& w) {
  return w.options().configDir.empty() ? (fs::path(ExecutableDir()) / "config").string() : w.options().configDir;
}

bool ReadFile(const std::string& path, std::string& out, std::string* error, std::size_t maxBytes) {
  auto fail = [&](int err) {
    if (error) *error = std::strerror(err);
    return false;
  };
  auto tooLarge = [&] {
    if (error) *error = "larger than " + SizeText(maxBytes);
    return false;
  };
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return fail(errno);
  struct stat st {};
  if (::fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
    // The error is picked before close, which may change errno. A folder opens without complaint,
    // so it needs its own error here.
    int err = S_ISDIR(st.st_mode) ? EISDIR : errno;
    ::close(fd);
    return fail(err);
  }
  // A regular file's size is known at once, so an oversized one is refused before anything is
  // read.
  if (st.st_size > 0 && static_cast<std::uintmax_t>(st.st_size) > maxBytes) {
    ::close(fd);
    return tooLarge();
  }
  std::string text;
  char buf[1 << 16];
  // After each pass text holds at most maxBytes, so the subtraction in the size check cannot wrap
  // below zero.
  for (;;) {
    ssize_t n = ::read(fd, buf, sizeof buf);
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      int err = errno;
      ::close(fd);
      return fail(err);
    }
    // A pipe, or a file still growing, says nothing true about its size beforehand.
    if (static_cast<std::size_t>(n) > maxBytes - text.size()) {
      ::close(fd);
      return tooLarge();
    }
    text.append(buf, static_cast<std::size_t>(n));
  }
  ::close(fd);
  // The caller's string is touched only after a complete read; on failure it keeps what it held.
  out = std::move(text);
  return true;
}

std::string SizeText(std::size_t bytes) {
  // A larger unit is used only when it divides evenly: 65536 gives "64 KiB", but 1536 stays "1536
  // bytes".
  if (bytes >= (1u << 20) && bytes % (1u << 20) == 0) return std::to_string(bytes >> 20) + " MiB";
  if (bytes >= (1u << 10) && bytes % (1u << 10) == 0) return std::to_string(bytes >> 10) + " KiB";
  return std::to_string(bytes) + " bytes";
}

std::string MoveAside(const std::string& path, const std::string& tag, std::chrono::system_clock::time_point when,
                      std::string* error) {
  char stamp[32] = "";
  const std::time_t now = std::chrono::system_clock::to_time_t(when);
  std::tm utc{};
  if (gmtime_r(&now, &utc)) std::strftime(stamp, sizeof stamp, "%Y%m%dT%H%M%SZ", &utc);
  const std::string base = path + "." + tag + "-" + stamp;
  for (int n = 1; n <= 1000; ++n) {
    std::string aside = n == 1 ? base : base + "-" + std::to_string(n);
    // Looking and renaming are one step for the kernel here, so a file that appears in between is
    // not overwritten.
    if (::renameat2(AT_FDCWD, path.c_str(), AT_FDCWD, aside.c_str(), RENAME_NOREPLACE) == 0) return aside;
    if (errno == EEXIST) continue;
    if (errno == EINVAL || errno == ENOSYS) {
      // A file system without no-replace renames: look first (a race here only loses to another aside).
      std::error_code ec;
      if (fs::exists(fs::symlink_status(aside, ec)) || ec) continue;
      if (::rename(path.c_str(), aside.c_str()) == 0) return aside;
    }
    if (error) *error = std::strerror(errno);
    return {};
  }
  if (error) *error = "every name for the copy is taken";
  return {};
}

namespace {

// The process of a temporary file named "<base>.tmp.<pid>.<n>", or 0 when the name is not one.
pid_t WriterOf(const std::string& name, const std::string& base) {
  const std::string head = base + ".tmp.";
  // With base "device-id", the name "device-id.tmp.4242.7" leaves "4242.7" and gives 4242;
  // "device-id.tmp.4242" has no second number and gives 0.
  if (name.size() <= head.size() || name.compare(0, head.size(), head) != 0) return 0;
  const std::string rest = name.substr(head.size());
  const std::size_t dot = rest.find('.');
  if (dot == 0 || dot == std::string::npos || dot + 1 == rest.size()) return 0;
  const auto digits = [](std::string_view t) { return t.find_first_not_of("0123456789") == std::string_view::npos; };
  const std::string_view pid(rest.data(), dot), n(rest.data() + dot + 1, rest.size() - dot - 1);
  // Nine digits at most keep the number below the int limit of 2147483647, so neither stol nor the
  // cast can overflow.
  if (!digits(pid) || !digits(n) || pid.size() > 9) return 0;
  return static_cast<pid_t>(std::stol(std::string(pid)));
}

}  // namespace

std::vector<std::string> RemoveLeftoverTemporaries(const std::string& path) {
  std::vector<std::string> removed;
  const fs::path target(path);
  const fs::path dir = target.has_parent_path() ? target.parent_path() : fs::path(".");
  const std::string base = target.filename().string();
  std::error_code ec;
  // A folder that is missing or cannot be listed sets ec, and the loop ends with what was removed
  // so far.
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    const pid_t pid = WriterOf(name, base);
    // This process's own temporaries may belong to a write under way on another thread. Zero must
    // also stop here, since kill would take it as the whole process group. Signal 0 below sends
    // nothing and only asks whether the process exists.
    if (pid <= 0 || pid == ::getpid()) continue;
    // EPERM means a live process of another user: only "no such process" frees the file.
    if (::kill(pid, 0) == 0 || errno != ESRCH) continue;
    std::error_code kind;
    // The entry itself is examined, not what a link points to, so folders and links that bear such
    // a name stay.
    if (!fs::is_regular_file(it->symlink_status(kind)) || kind) continue;
    if (::unlink(it->path().c_str()) == 0) removed.push_back(name);
  }
  return removed;
}

bool WriteFileAtomic(const std::string& path, const std::string& contents, std::string* error) {
  auto fail = [&](const std::string& what) {
    if (error) *error = what + ": " + std::strerror(errno);
    return false;
  };
  fs::path target(path);
  std::error_code ec;
  // An error here is not reported by itself: without the folder, the open below fails and gives
  // the reason.
  if (target.has_parent_path()) fs::create_directories(target.parent_path(), ec);
  static std::atomic<unsigned> writes{0};
  // The temporary lies beside the target because rename cannot cross file systems. The atomic
  // counter gives writes on different threads different names.
  std::string tmp = path + ".tmp." + std::to_string(::getpid()) + "." + std::to_string(++writes);
  // Only the owner may read or write the file, and as the rename puts this very file in place, the
  // target ends up with these permissions whatever it had before.
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) return fail("cannot create " + tmp);
  const char* p = contents.data();
  std::size_t left = contents.size();
  // A write may take fewer bytes than offered, so the loop moves on by what was taken until none
  // are left.
  while (left > 0) {
    ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      ::close(fd);
      ::unlink(tmp.c_str());
      return fail("cannot write " + tmp);
    }
    p += n;
    left -= static_cast<std::size_t>(n);
  }
  // Contents must reach the disk before the rename; otherwise a crash could leave the target's
  // name on an incomplete file.
  if (::fsync(fd) != 0) {
    ::close(fd);
    ::unlink(tmp.c_str());
    return fail("cannot flush " + tmp);
  }
  ::close(fd);
  if (::rename(tmp.c_str(), path.c_str()) != 0) {
    ::unlink(tmp.c_str());
    return fail("cannot replace " + path);
  }
  // Make the rename itself durable.
  std::string dir = target.has_parent_path() ? target.parent_path().string() : ".";
  int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  // The new contents are already in place, so a folder that cannot be opened or flushed does not
  // make the save fail.
  if (dfd >= 0) {
    ::fsync(dfd);
    ::close(dfd);
  }
  return true;
}

}  // namespace engine
