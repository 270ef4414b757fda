#!/usr/bin/env bash
# Builds and runs the test suite twice, with warnings as errors: a g++ Release build (-O3), and a
# clang build with AddressSanitizer and UndefinedBehaviorSanitizer, which also runs each fuzz target
# a few seconds over its seeds (scripts/fuzz.sh). Exits non-zero when any of it fails.
set -uo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
. "$root/scripts/deps.sh"
wordrace_install_deps || exit 1
jobs="$(wordrace_jobs)"
status=0
# Every include stays within its layer; the check names the file that does not.
"$root/scripts/check_layers.sh" || status=1

# Configures with the command given, builds and runs CTest; returns non-zero when it did not build.
run_suite() {
  local name="$1"; shift
  local build="$root/build/$name"
  echo "== $name build"
  # A full disk shows up as odd compiler errors; say how much room there was.
  df -h "$root" | awk 'NR == 2 { print "== free space: " $4 " of " $2 }'
  if ! "$@" "$root" "$build" >"$build.configure.log" 2>&1; then
    cat "$build.configure.log"; echo "== $name: configure FAILED"; status=1; return 1
  fi
  if ! cmake --build "$build" -j "$jobs" >"$build.build.log" 2>&1; then
    grep -E -A12 "error|FAILED" "$build.build.log" | head -n 120
    echo "== $name: build FAILED"; status=1; return 1
  fi
  local log="$build/ctest.log"
  (cd "$build" && ctest -j "$jobs" --output-on-failure --timeout 300) >"$log" 2>&1
  local rc=$?
  grep -E "tests passed|tests failed" "$log" | sed "s/^/== $name: /"
  if [ $rc != 0 ]; then
    sed -n '/The following tests FAILED/,$p' "$log"
    grep -B2 -A30 -E "Failure|ERROR: AddressSanitizer|runtime error" "$log" | head -n 200
    status=1
  fi
}

configure_normal() {
  wordrace_configure "$1" "$2" g++ -DCMAKE_BUILD_TYPE=Release "-DCMAKE_CXX_FLAGS_RELEASE=-O3 -DNDEBUG"
}

mkdir -p "$root/build"
SECONDS=0
run_suite normal configure_normal
echo "== normal: ${SECONDS}s"
SECONDS=0
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
if run_suite sanitize wordrace_configure_sanitize; then
  "$root/scripts/fuzz.sh" --no-build --seconds "${WORDRACE_FUZZ_SECONDS:-10}" --tree "$root/build/sanitize" || status=1
fi
echo "== sanitize: ${SECONDS}s"
exit $status
