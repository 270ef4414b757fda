#pragma once
// Where the game's files live.
#include <chrono>
#include <cstddef>
#include <limits>
#include <string>
#include <vector>

namespace engine {

// $XDG_DATA_HOME/wordrace, else ~/.local/share/wordrace (else ./wordrace-data when HOME is unset).
std::string DefaultDataDir();
// The folder of the running executable.
std::string ExecutableDir();
// The world's data folder: its option, else the default.
std::string DataDirOf(const class World& w);
// Built-in assets: the world's option, else "assets" beside the executable.
std::string AssetsDirOf(const class World& w);
// Build settings: the world's option, else "config" beside the executable.
std::string ConfigDirOf(const class World& w);

// Writes `contents` to `path` crash-safely: a temporary file beside it ("<path>.tmp.<pid>.<n>",
// named for this process and write, so two games on one folder never share one), flushed to disk,
// then renamed over the old one. Returns false (and leaves the old file) on any failure.
bool WriteFileAtomic(const std::string& path, const std::string& contents, std::string* error = nullptr);
// Removes the temporary files of WriteFileAtomic for `path` that a process killed mid-write left
// behind: only those whose process is no longer running (never this process's, nor another live
// one's). Returns the names removed.
std::vector<std::string> RemoveLeftoverTemporaries(const std::string& path);
// The whole file; false (with the reason in `error`) when it cannot be opened or read, is a
// folder, or holds more than `maxBytes` (then nothing more is read).
bool ReadFile(const std::string& path, std::string& out, std::string* error = nullptr,
              std::size_t maxBytes = std::numeric_limits<std::size_t>::max());
// "1 MiB", "64 KiB", "100 bytes": a size limit as log lines and errors name it.
std::string SizeText(std::size_t bytes);
// Renames `path` to "<path>.<tag>-<UTC time stamp of `when`>", with "-2", "-3"... when that name is
// taken, never over another file. Returns the new path, or empty (with the reason in `error`) on failure.
std::string MoveAside(const std::string& path, const std::string& tag, std::chrono::system_clock::time_point when,
                      std::string* error = nullptr);

}  // namespace engine
