#!/usr/bin/env bash
# Builds and runs the game. Options are passed on to it (see README.md), e.g.
#   scripts/run.sh --headless --frames 600
# With a display (DISPLAY or WAYLAND_DISPLAY) and neither --window, --headless nor --screenshot
# given, the game opens in a window.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
. "$root/scripts/deps.sh"
wordrace_install_deps
build="$root/build/release"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DWORDRACE_TESTS=OFF -DWORDRACE_BENCH=OFF >/dev/null
cmake --build "$build" --target wordrace -j "$(wordrace_jobs)" >/dev/null
presenter=()
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  presenter=(--window)
  for a in "$@"; do
    case "$a" in --window|--headless|--screenshot) presenter=() ;; esac
  done
fi
exec "$build/bin/wordrace" ${presenter[@]+"${presenter[@]}"} "$@"
