#pragma once
// The program's options, read from its command line.
#include <optional>
#include <ostream>
#include <string>

#include "engine/core/world_options.h"
#include "engine/render/headless.h"

namespace app {

struct CommandLine {
  engine::WorldOptions world;
  engine::LoopOptions loop;
  bool headless = false;
  bool window = false;     // --window, or --screenshot
  std::string screenshot;  // the PNG to write after the last frame; empty: none
  std::string playerName;
  bool autoplay = false;  // --autoplay: plays headless with a fixed step (app/autoplay.h)
};

// Reads the options into `out`. An unknown option, a missing or empty value, or a number out of its
// range ("--frames" 0 to 2^63-1, "--seed" 0 to 2^32-1), or --headless or --autoplay with --window or
// --screenshot is refused with a line on `errors` and the
// usage on `help`. Returns the exit code when the program is to stop (2 refused, 0 after "--help").
std::optional<int> ParseCommandLine(int argc, const char* const* argv, CommandLine& out, std::ostream& help,
                                    std::ostream& errors);

}  // namespace app
