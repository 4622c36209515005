#!/usr/bin/env bash
# Installs what is missing, builds the project twice (plain, and with AddressSanitizer and
# UndefinedBehaviorSanitizer) and runs every test in both builds, then fuzzes every reader of outside bytes for
# a bounded time. Any failure or sanitizer report fails the run.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"

source "$root/scripts/phase.bash"
total_start=$SECONDS
failed_list=""
trap 'cpu_seconds; echo "=== total: $(( SECONDS - total_start )) s wall, $cpu_now s CPU ==="; rm -f "$failed_list"' EXIT

phase install bash "$root/scripts/install.sh"
jobs="$(nproc 2>/dev/null || echo 2)"

export QEL_HEADLESS=1
export SDL_AUDIODRIVER=dummy

# Unit tests run side by side on every processor. Program tests (each a game or two on an X server
# of its own, timed like a player) run a few at a time and never beside a full load of unit tests;
# with processors to spare, they run beside a lighter job (a build on the remaining processors,
# or the fuzzing on one), and on a small machine everything runs one after the other.
programs=$(( jobs / 2 ))
[ "$programs" -lt 1 ] && programs=1
[ "$programs" -gt 4 ] && programs=4
overlap=0
[ "$jobs" -ge 6 ] && overlap=1
# Beside the fuzzing (one processor) the sanitized build's program tests take the rest but one.
programs_beside_fuzz=$programs
[ "$overlap" -eq 1 ] && programs_beside_fuzz=$(( jobs - 2 ))
[ "$programs_beside_fuzz" -gt 6 ] && programs_beside_fuzz=6
# Beside the sanitized build, the long program tests run five to eight processors; a game paced at
# 50 frames a second (its settings' Maximum FPS, tests/program/common.bash) keeps about 0.6 of one busy, and the
# build takes what they leave.
long_programs=$(( jobs * 5 / 8 ))
[ "$long_programs" -lt 1 ] && long_programs=1
build_beside_long=$(( jobs - long_programs * 3 / 5 ))

# The names of the tests that failed, gathered for the run's last lines (CI keeps only the end of a
# long output).
failed_list="$(mktemp)"
note_failed() { # <build folder> <suite name>
  local f="$1/Testing/Temporary/LastTestsFailed.log"
  if [ -s "$f" ]; then sed "s/^/  $2: /" "$f" >> "$failed_list"; else echo "  $2: (no test named)" >> "$failed_list"; fi
}
unit_tests() { # <name> <build folder> <seconds per test>
  phase "$1 unit tests" ctest --test-dir "$2" --output-on-failure -j "$jobs" --timeout "$3" -LE program ||
    { note_failed "$2" "$1 unit tests"; return 1; }
}
program_tests() { # <name> <build folder> <seconds per test> <how many at once> [more ctest options]
  phase "$1 program tests" ctest --test-dir "$2" --output-on-failure -j "$4" --timeout "$3" -L program "${@:5}" ||
    { note_failed "$2" "$1 program tests"; return 1; }
}

# beside <log> <command...> -- <command...>: runs the first command in the background with its
# output kept in <log>, and the second in the foreground; then shows the log, so each part's output
# stays in one piece and ends with its own summary. Sets bg_status and fg_status.
beside() {
  local log="$1" pid
  shift
  local first=()
  while [ "$1" != "--" ]; do first+=("$1"); shift; done
  shift
  "${first[@]}" >"$log" 2>&1 &
  pid=$!
  fg_status=0
  "$@" || fg_status=$?
  bg_status=0
  wait "$pid" || bg_status=$?
  cat "$log"
}

echo "=== plain build ==="
# The play command builds the game alone in the same folder: the tests and benchmarks are named
# here, so they are built whichever command ran first.
phase "plain build" bash "$root/scripts/build.sh" "$root/build" -DQEL_SANITIZE=OFF -DQEL_BUILD_TESTS=ON -DQEL_BUILD_BENCH=ON
# A failing suite does not stop the others; the run fails at the end. A failing build stops it.
failed=0
unit_tests plain "$root/build" 300 || failed=1

echo "=== sanitized build ==="
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:halt_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
# What the system libraries keep for the process is not ours to report.
export LSAN_OPTIONS="suppressions=$root/tests/program/lsan.supp:print_suppressions=0"
# A build beside program tests yields to them (niceness 10): their games are timed like a player's.
source "$root/scripts/sanitized_options.bash"
sanitized_build() { # <jobs> [niceness]
  QEL_BUILD_JOBS="$1" phase "sanitized build" nice -n "${2:-0}" bash "$root/scripts/build.sh" "$root/build-asan" \
    "${sanitized_options[@]}"
}
# The sanitized build's suites run many tests to a process (scripts/gtest_shards.sh): a sanitized
# process costs about a second to start, more than most tests. Its other tests (the fuzz targets'
# replays) run one by one.
sanitized_unit_tests() {
  local status=0 shard_failures
  shard_failures="$(mktemp)"
  QEL_FAILED_LIST="$shard_failures" phase "sanitized unit tests" \
    bash "$root/scripts/gtest_shards.sh" "$root/build-asan" "$jobs" 900 12 || status=1
  sed 's/^/  sanitized unit tests: /' "$shard_failures" >> "$failed_list"
  rm -f "$shard_failures"
  phase "sanitized replays" ctest --test-dir "$root/build-asan" --output-on-failure -j "$jobs" --timeout 600 \
    -LE "program|unit" || { note_failed "$root/build-asan" "sanitized replays"; status=1; }
  return "$status"
}
# Each program test runs once: the games played at a player's pace for minutes (label "long") in
# the plain build, which players run; every other one in the sanitized build, below.
if [ "$overlap" -eq 1 ]; then
  beside "$root/build/program-tests.log" program_tests plain "$root/build" 300 "$long_programs" -L long -- sanitized_build "$build_beside_long" 10
  [ "$bg_status" -eq 0 ] || failed=1
  [ "$fg_status" -eq 0 ] || exit "$fg_status"
else
  program_tests plain "$root/build" 300 "$programs" -L long || failed=1
  sanitized_build "$jobs"
fi

sanitized_unit_tests || failed=1

echo "=== program tests of the sanitized build; fuzzing every reader of outside bytes (bounded) ==="
# The fuzz targets are already linked in the sanitized build.
fuzz() {
  QEL_FUZZ_BUILD="$root/build-asan" QEL_FUZZ_SECONDS="${QEL_FUZZ_SECONDS:-120}" nice -n 10 bash "$root/scripts/fuzz.sh" ||
    { echo "  fuzzing: see its log above" >> "$failed_list"; return 1; }
}
if [ "$overlap" -eq 1 ]; then
  beside "$root/build-asan/fuzz.log" fuzz -- program_tests sanitized "$root/build-asan" 600 "$programs_beside_fuzz" -LE long
  [ "$bg_status" -eq 0 ] && [ "$fg_status" -eq 0 ] || failed=1
else
  program_tests sanitized "$root/build-asan" 600 "$programs" -LE long || failed=1
  fuzz || failed=1
fi
if [ "$failed" -ne 0 ]; then
  echo "Some tests failed (see above):"
  cat "$failed_list"
  exit 1
fi
echo "All tests passed."
