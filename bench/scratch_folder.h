#pragma once
// A data folder of a benchmark's own under the temporary directory, removed with all it holds
// when the benchmark ends; `path` is empty when none could be made.
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>

struct ScratchFolder {
  std::string path;

  ScratchFolder() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "wordrace-bench-XXXXXX").string();
    path = mkdtemp(tmpl.data()) ? tmpl : std::string();
  }
  ~ScratchFolder() {
    std::error_code ec;
    if (!path.empty()) std::filesystem::remove_all(path, ec);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
};
