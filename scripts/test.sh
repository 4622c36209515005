#!/usr/bin/env bash
# Installs what is missing, builds the project twice (plain, and with AddressSanitizer and
# UndefinedBehaviorSanitizer) and runs every test in both builds, then fuzzes every reader of outside bytes for
# a bounded time. Any failure or sanitizer report fails the run.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"

source "$root/scripts/phase.bash"
total_start=$SECONDS
failed_list=""
lanes=""
trap 'cpu_seconds; echo "=== total: $(( SECONDS - total_start )) s wall, $cpu_now s CPU ==="; rm -rf "$failed_list" "$lanes"' EXIT

phase install bash "$root/scripts/install.sh"
jobs="$(nproc 2>/dev/null || echo 2)"

export QEL_HEADLESS=1
export SDL_AUDIODRIVER=dummy

# Two lanes share the machine. The games lane plays the program tests (each a game or two on an X
# server of its own, paced like a player's: a game at 50 frames a second, its settings' Maximum FPS
# in tests/program/common.bash, keeps about 0.6 of a processor busy) a few at a time at normal
# priority. The work lane (the unit tests, the sanitized build, the fuzzing) runs on every processor
# at niceness 10 and takes what the games leave, so no processor stands idle while a game waits for
# its next frame, and no game waits behind a compiler.
long_programs=$(( jobs * 5 / 8 ))
[ "$long_programs" -lt 2 ] && long_programs=2
# A sanitized game keeps more of a processor busy than a plain one.
sanitized_programs=$(( jobs * 3 / 4 ))
[ "$sanitized_programs" -lt 2 ] && sanitized_programs=2
[ "$sanitized_programs" -gt 6 ] && sanitized_programs=6

# The names of the tests that failed, gathered for the run's last lines (CI keeps only the end of a
# long output).
failed_list="$(mktemp)"
note_failed() { # <build folder> <suite name>
  local f="$1/Testing/Temporary/LastTestsFailed.log"
  if [ -s "$f" ]; then sed "s/^/  $2: /" "$f" >> "$failed_list"; else echo "  $2: (no test named)" >> "$failed_list"; fi
}
program_tests() { # <name> <build folder> <seconds per test> <how many at once> [more ctest options]
  phase "$1 program tests" ctest --test-dir "$2" --output-on-failure -j "$4" --timeout "$3" -L program "${@:5}" ||
    { note_failed "$2" "$1 program tests"; return 1; }
}

echo "=== plain build ==="
# The play command builds the game alone in the same folder: the tests and benchmarks are named
# here, so they are built whichever command ran first.
phase "plain build" bash "$root/scripts/build.sh" "$root/build" -DQEL_SANITIZE=OFF -DQEL_BUILD_TESTS=ON -DQEL_BUILD_BENCH=ON
# A failing suite does not stop the others; the run fails at the end. A failing build stops it.
failed=0
lanes="$(mktemp -d)"

export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:halt_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
# What the system libraries keep for the process is not ours to report.
export LSAN_OPTIONS="suppressions=$root/tests/program/lsan.supp:print_suppressions=0"
source "$root/scripts/sanitized_options.bash"

# The games lane: the games played at a player's pace for minutes (label "long") in the plain build,
# which players run; then, once the sanitized build is ready, every other program test in it. Its
# output is kept apart and shown when the work lane is done, so each part stays in one piece.
games_lane() {
  local status=0
  program_tests plain "$root/build" 300 "$long_programs" -L long || status=1
  until [ -e "$lanes/sanitized-built" ] || [ -e "$lanes/sanitized-failed" ]; do sleep 2; done
  if [ -e "$lanes/sanitized-built" ]; then
    program_tests sanitized "$root/build-asan" 600 "$sanitized_programs" -LE long || status=1
  fi
  return "$status"
}
games_lane > "$lanes/games.log" 2>&1 &
games_pid=$!

# The work lane, in the foreground.
phase "plain unit tests" nice -n 10 ctest --test-dir "$root/build" --output-on-failure -j "$jobs" --timeout 300 -LE program ||
  { note_failed "$root/build" "plain unit tests"; failed=1; }

echo "=== sanitized build ==="
if QEL_BUILD_JOBS="$jobs" phase "sanitized build" nice -n 10 bash "$root/scripts/build.sh" "$root/build-asan" \
    "${sanitized_options[@]}"; then
  touch "$lanes/sanitized-built"
else
  touch "$lanes/sanitized-failed"
  wait "$games_pid" || true
  cat "$lanes/games.log"
  exit 1
fi

# The sanitized build's suites run many tests to a process (scripts/gtest_shards.sh): a sanitized
# process costs about a second to start, more than most tests. Its other tests (the fuzz targets'
# replays) run one by one.
shard_failures="$lanes/shard-failures"
QEL_FAILED_LIST="$shard_failures" phase "sanitized unit tests" \
  nice -n 10 bash "$root/scripts/gtest_shards.sh" "$root/build-asan" "$jobs" 900 12 || failed=1
[ -s "$shard_failures" ] && sed 's/^/  sanitized unit tests: /' "$shard_failures" >> "$failed_list"
phase "sanitized replays" nice -n 10 ctest --test-dir "$root/build-asan" --output-on-failure -j "$jobs" --timeout 600 \
  -LE "program|unit" || { note_failed "$root/build-asan" "sanitized replays"; failed=1; }

echo "=== fuzzing every reader of outside bytes (bounded) ==="
# The fuzz targets are already linked in the sanitized build.
QEL_FUZZ_BUILD="$root/build-asan" QEL_FUZZ_SECONDS="${QEL_FUZZ_SECONDS:-120}" nice -n 10 bash "$root/scripts/fuzz.sh" ||
  { echo "  fuzzing: see its log above" >> "$failed_list"; failed=1; }

echo "=== the games lane: program tests (long ones in the plain build, the others in the sanitized build) ==="
wait "$games_pid" || failed=1
cat "$lanes/games.log"
if [ "$failed" -ne 0 ]; then
  echo "Some tests failed (see above):"
  cat "$failed_list"
  exit 1
fi
echo "All tests passed."
