#!/usr/bin/env bash
# Builds and runs the game. Options are passed on to it (see README.md), e.g.
#   scripts/run.sh --headless --frames 600
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
. "$root/scripts/deps.sh"
wordrace_install_deps
build="$root/build/release"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DWORDRACE_TESTS=OFF -DWORDRACE_BENCH=OFF >/dev/null
cmake --build "$build" --target wordrace -j "$(wordrace_jobs)" >/dev/null
exec "$build/bin/wordrace" "$@"
