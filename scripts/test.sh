#!/usr/bin/env bash
# Installs what is missing, builds the project twice (plain, and with AddressSanitizer and
# UndefinedBehaviorSanitizer) and runs every test in both builds, then fuzzes every reader of outside bytes for
# a bounded time. Any failure or sanitizer report fails the run.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"

source "$root/scripts/phase.bash"
total_start=$SECONDS
trap 'cpu_seconds; echo "=== total: $(( SECONDS - total_start )) s wall, $cpu_now s CPU ==="; rm -f "$times_file"' EXIT

phase install bash "$root/scripts/install.sh"
jobs="$(nproc 2>/dev/null || echo 2)"

export QEL_HEADLESS=1
export SDL_AUDIODRIVER=dummy

# run_suite <name> <build folder> <seconds per test>: the unit tests side by side on every processor, then
# the program tests (each a game or two on an X server of its own, timed like a player) a few at
# a time, so that they never compete with a full load of unit tests. Both parts always run; the
# suite fails when either did.
run_suite() {
  local name="$1" build="$2" timeout="$3" status=0
  local programs=$(( jobs / 2 ))
  [ "$programs" -lt 1 ] && programs=1
  [ "$programs" -gt 4 ] && programs=4
  phase "$name unit tests" ctest --test-dir "$build" --output-on-failure -j "$jobs" --timeout "$timeout" -LE program || status=1
  phase "$name program tests" ctest --test-dir "$build" --output-on-failure -j "$programs" --timeout "$timeout" -L program || status=1
  return "$status"
}

echo "=== plain build ==="
phase "plain build" bash "$root/scripts/build.sh" "$root/build" -DQEL_SANITIZE=OFF
run_suite plain "$root/build" 300

echo "=== sanitized build ==="
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:halt_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
# What the system libraries keep for the process is not ours to report.
export LSAN_OPTIONS="suppressions=$root/tests/program/lsan.supp:print_suppressions=0"
phase "sanitized build" bash "$root/scripts/build.sh" "$root/build-asan" -DQEL_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug
run_suite sanitized "$root/build-asan" 600

echo "=== fuzzing every reader of outside bytes (bounded) ==="
QEL_FUZZ_SECONDS="${QEL_FUZZ_SECONDS:-120}" bash "$root/scripts/fuzz.sh"
echo "All tests passed."
