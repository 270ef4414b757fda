#!/usr/bin/env bash
# Runs the fuzz targets (libFuzzer under the address and undefined-behaviour sanitizers, clang) and
# exits non-zero when one of them crashes, hangs, runs out of memory or breaks one of its checks.
#
#   scripts/fuzz.sh [--seconds N] [--tree DIR] [--no-build] [target...]
#
# Each target (fuzz/<target>.cpp, all of them by default) runs N seconds (300 unless told), up to
# WORDRACE_JOBS at once, from its seeds in fuzz/corpus/<target>/. New inputs it finds are kept in
# DIR/fuzz-runs/<target>-corpus/ for the next run (the seeds in the tree are never written); what broke
# a target is kept as DIR/fuzz-runs/<target>-crash-... (or -timeout-, -oom-, -leak-) with its log beside.
# DIR is the sanitizer tree, build/sanitize by default, which is configured and built first unless
# --no-build is given (scripts/test.sh builds it itself).
set -uo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
. "$root/scripts/deps.sh"

seconds=300
tree="$root/build/sanitize"
build=1
targets=()
while [ $# -gt 0 ]; do
  case "$1" in
    --seconds) seconds="$2"; shift 2 ;;
    --tree) tree="$2"; shift 2 ;;
    --no-build) build=0; shift ;;
    -h|--help) sed -n '2,12p' "$0"; exit 0 ;;
    -*) echo "fuzz.sh: unknown option $1" >&2; exit 2 ;;
    *) targets+=("$1"); shift ;;
  esac
done
if [ ${#targets[@]} = 0 ]; then
  for src in "$root"/fuzz/*.cpp; do targets+=("$(basename "$src" .cpp)"); done
fi
jobs="$(wordrace_jobs)"

if [ $build = 1 ]; then
  wordrace_install_deps || exit 1
  mkdir -p "$(dirname "$tree")"
  wordrace_configure_sanitize "$root" "$tree" >"$tree.configure.log" 2>&1 || { cat "$tree.configure.log"; exit 1; }
  fuzz_bins=()
  for t in "${targets[@]}"; do fuzz_bins+=("fuzz_$t"); done
  cmake --build "$tree" -j "$jobs" --target "${fuzz_bins[@]}" || exit 1
fi

out="$tree/fuzz-runs"
mkdir -p "$out"
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"

run_target() {
  local t="$1" bin="$tree/bin/fuzz_$1"
  if [ ! -x "$bin" ] || [ ! -d "$root/fuzz/corpus/$t" ]; then
    echo "no fuzz target or seeds for $t" >"$out/$t.log"; return 1
  fi
  mkdir -p "$out/$t-corpus"
  # A hang of 30 s on one input counts as a failure; so does a process past 2.5 GB.
  "$bin" -max_total_time="$seconds" -timeout=30 -rss_limit_mb=2560 -print_final_stats=1 \
    -artifact_prefix="$out/$t-" "$out/$t-corpus" "$root/fuzz/corpus/$t" >"$out/$t.log" 2>&1
}

for t in "${targets[@]}"; do
  while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do wait -n; done
  rm -f "$out/$t.rc"
  { run_target "$t"; echo $? >"$out/$t.rc"; } &
done
wait

status=0
for t in "${targets[@]}"; do
  if [ "$(cat "$out/$t.rc" 2>/dev/null)" = 0 ]; then
    runs="$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$out/$t.log" | grep -o '[0-9]*$')"
    echo "== fuzz $t: ${runs:-?} inputs in ${seconds}s, nothing found"
  else
    status=1
    echo "== fuzz $t: FAILED (log: $out/$t.log)"
    grep -E -A40 "ERROR: |runtime error|fuzz check failed|Test unit written|no fuzz target" "$out/$t.log" | head -n 80
  fi
done
exit $status
