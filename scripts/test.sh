#!/usr/bin/env bash
# Builds and runs the test suite twice: a normal build with warnings as errors, and an
# AddressSanitizer + UndefinedBehaviorSanitizer build. Exits non-zero when either fails.
set -uo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
. "$root/scripts/deps.sh"
wordrace_install_deps || exit 1
jobs="$(wordrace_jobs)"
status=0
# Every include stays within its layer; the check names the file that does not.
"$root/scripts/check_layers.sh" || status=1

run_suite() {
  local name="$1"; shift
  local build="$root/build/$name"
  echo "== $name build"
  # A full disk shows up as odd compiler errors; say how much room there was.
  df -h "$root" | awk 'NR == 2 { print "== free space: " $4 " of " $2 }'
  if ! cmake -S "$root" -B "$build" -G Ninja -DWORDRACE_WERROR=ON "$@" >"$build.configure.log" 2>&1; then
    cat "$build.configure.log"; echo "== $name: configure FAILED"; status=1; return
  fi
  if ! cmake --build "$build" -j "$jobs" >"$build.build.log" 2>&1; then
    grep -E -A12 "error|FAILED" "$build.build.log" | head -n 120
    echo "== $name: build FAILED"; status=1; return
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

mkdir -p "$root/build"
# Line tables only (-g1), and -O1 under the sanitizers: failures and sanitizer reports still name
# files and lines, and the two build trees take a third of the disk full debug info at -O0 takes.
run_suite normal -DCMAKE_BUILD_TYPE=RelWithDebInfo "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -g1 -DNDEBUG"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  run_suite sanitize -DCMAKE_BUILD_TYPE=Debug "-DCMAKE_CXX_FLAGS_DEBUG=-O1 -g1" -DWORDRACE_SANITIZE=ON \
  -DWORDRACE_BENCH=OFF
exit $status
