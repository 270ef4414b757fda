#pragma once
// Where the game's files live.
#include <string>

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

// Writes `contents` to `path` crash-safely: a temporary file beside it (named for this process and
// write, so two games on one folder never share one), flushed to disk, then renamed over the old
// one. Returns false (and leaves the old file) on any failure.
bool WriteFileAtomic(const std::string& path, const std::string& contents, std::string* error = nullptr);
// The whole file; false (with the reason in `error`) when it cannot be opened or read, or is a folder.
bool ReadFile(const std::string& path, std::string& out, std::string* error = nullptr);
// Renames `path` to "<path>.<tag>-<UTC time stamp>", with "-2", "-3"... when that name is taken,
// never over another file. Returns the new path, or empty (with the reason in `error`) on failure.
std::string MoveAside(const std::string& path, const std::string& tag, std::string* error = nullptr);

}  // namespace engine
