#!/usr/bin/env bash
# Writes a picture of each of the game's screens to docs/screens/ (or the folder given): the
# window on SDL's offscreen driver, 540 x 960, the same seed and date on every run, each screen
# reached as a player reaches it (tests/race/screens_gallery_test.cpp).
#   scripts/screens.sh [folder]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
. "$root/scripts/deps.sh"
wordrace_install_deps
out="$(mkdir -p "${1:-$root/docs/screens}" && cd "${1:-$root/docs/screens}" && pwd)"
build="$root/build/screens"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DWORDRACE_BENCH=OFF >/dev/null
cmake --build "$build" --target race_tests -j "$(wordrace_jobs)" >/dev/null
env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER WORDRACE_GALLERY="$out" \
  "$build/bin/race_tests" --gtest_filter='ScreensGalleryTest.*' --gtest_brief=1
ls -1 "$out"/*.png
