/*
 * Reads the argument list once from left to right into a CommandLine, then checks the combinations
 * that exclude each other. An option that takes a value uses up the argument after it, and the
 * first bad argument ends the pass. Refusals go through one lambda, which keeps the error line,
 * the usage text and exit code 2 together. Fields are written as their options are met, so `out`
 * can be partly filled when an exit code is returned.
 */
#include "app/command_line.h"

#include <charconv>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/text.h"
#include "menus/profile/player_profile.h"

namespace app {

namespace {

void Usage(std::ostream& help) {
  help << "usage: wordrace [--window | --headless] [--screenshot FILE] [--frames N] [--data-dir DIR] [--fixed-step]\n"
          "                [--seed N] [--player-name NAME] [--autoplay]\n"
          "  --window        show the game in a window (scripts/run.sh picks it when a display is there)\n"
          "  --headless      run without a window (the default)\n"
          "  --screenshot FILE  write a PNG of the last frame drawn; uses the window, or SDL's offscreen\n"
          "                  driver when there is no display\n"
          "  --frames N      run N frames, then quit\n"
          "  --data-dir DIR  keep stored progress in DIR (default: $XDG_DATA_HOME/wordrace)\n"
          "  --fixed-step    step 1/60 s per frame without waiting for the wall clock\n"
          "  --seed N        seed of the random source (0 to 4294967295)\n"
          "  --player-name NAME  the profile name to use when none is stored yet, at most 16 letters (the\n"
          "                  profile editor takes no input headless)\n"
          "  --autoplay      play the tutorial race and an endless game of ten words by tapping, print\n"
          "                  what happens, then quit (headless, a fixed step; exit 1 when it gets stuck)\n";
}

// The whole text as a decimal number of T: no sign for unsigned kinds, nothing after it, in range.
template <class T>
bool ReadNumber(std::string_view text, T& out) {
  // Parsed into a local, so `out` keeps its old value when the text is refused.
  T v{};
  // from_chars succeeds on a leading number: "12x" gives 12 with `end` on the x, and only the
  // comparison with the text's end refuses it.
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return false;
  out = v;
  return true;
}

}  // namespace

std::optional<int> ParseCommandLine(int argc, const char* const* argv, CommandLine& out, std::ostream& help,
                                    std::ostream& errors) {
  auto refuse = [&](const std::string& why) -> std::optional<int> {
    errors << "wordrace: " << why << "\n";
    Usage(help);
    return 2;
  };
  for (int i = 1; i < argc; ++i) {
    const std::string_view a = argv[i];
    const char* value = nullptr;
    // A new option with a value must be listed here too; otherwise `value` is still null when its
    // branch reads it.
    const bool takesValue =
        a == "--frames" || a == "--data-dir" || a == "--seed" || a == "--player-name" || a == "--screenshot";
    if (takesValue) {
      if (i + 1 >= argc) return refuse(std::string(a) + " needs a value");
      // Stepping `i` keeps the value from being read as an option: "--data-dir --headless" names a
      // folder "--headless".
      value = argv[++i];
    }
    if (a == "--headless") {
      out.headless = true;
    } else if (a == "--window") {
      out.window = true;
    } else if (a == "--screenshot") {
      if (*value == '\0') return refuse("--screenshot needs a file name");
      out.screenshot = value;
      // Counts as a window request, so the checks after the loop also cover --screenshot.
      out.window = true;
    } else if (a == "--frames") {
      std::int64_t n = 0;
      // A signed type lets "-5" parse, so the sign needs its own test.
      if (!ReadNumber(value, n) || n < 0)
        return refuse("--frames takes a whole number from 0 to 9223372036854775807, not \"" + std::string(value) + "\"");
      out.loop.maxFrames = n;
    } else if (a == "--data-dir") {
      // An empty folder name would quietly mean the default data folder.
      if (*value == '\0') return refuse("--data-dir needs a folder name");
      out.world.dataDir = value;
    } else if (a == "--fixed-step") {
      out.loop.fixedStep = true;
    } else if (a == "--seed") {
      std::uint32_t n = 0;
      if (!ReadNumber(value, n))
        return refuse("--seed takes a whole number from 0 to 4294967295, not \"" + std::string(value) + "\"");
      out.world.seed = n;
    } else if (a == "--player-name") {
      // The same limit as the profile editor: the name is stored and sent with every sign-in.
      if (engine::text::Utf8Length(value) > static_cast<std::size_t>(PlayerProfile::kMaxNameLetters))
        return refuse("--player-name takes at most " + std::to_string(PlayerProfile::kMaxNameLetters) + " letters");
      out.playerName = value;
    } else if (a == "--autoplay") {
      out.autoplay = true;
    } else if (a == "--help" || a == "-h") {
      Usage(help);
      return 0;
    } else {
      return refuse("unknown option " + std::string(a));
    }
  }
  // Checked after the loop so that the order of the options does not matter.
  if (out.headless && out.window) return refuse("--headless cannot be used with --window or --screenshot");
  if (out.autoplay && out.window) return refuse("--autoplay cannot be used with --window or --screenshot");
  return std::nullopt;
}

}  // namespace app
