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
games_pid=""
finish() {
  [ -n "$games_pid" ] && { pkill -TERM -P "$games_pid"; kill "$games_pid"; } 2>/dev/null
  cpu_seconds
  echo "=== total: $(( SECONDS - total_start )) s wall, $cpu_now s CPU ==="
  rm -rf "$failed_list" "$lanes"
}
trap finish EXIT

phase install bash "$root/scripts/install.sh"
jobs="$(nproc 2>/dev/null || echo 2)"

export QEL_HEADLESS=1
export SDL_AUDIODRIVER=dummy
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:halt_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
# What the system libraries keep for the process is not ours to report.
export LSAN_OPTIONS="suppressions=$root/tests/program/lsan.supp:print_suppressions=0"
source "$root/scripts/sanitized_options.bash"

# Two lanes share the machine. The games lane plays the program tests (each a game or two on an X
# server of its own, paced like a player's: a game at 50 frames a second, its settings' Maximum FPS
# in tests/program/common.bash, keeps about 0.6 of a processor busy) a few at a time at normal
# priority. The work lane (the builds, the unit tests, the fuzzing) runs on every processor at
# niceness 10 and takes what the games leave, so no processor stands idle while a game waits for
# its next frame, and no game waits behind a compiler.
long_programs=$(( jobs * 5 / 8 ))
[ "$long_programs" -lt 2 ] && long_programs=2
# A sanitized game keeps more of a processor busy than a plain one.
sanitized_programs=$(( jobs * 3 / 4 ))
[ "$sanitized_programs" -lt 2 ] && sanitized_programs=2
[ "$sanitized_programs" -gt 6 ] && sanitized_programs=6

# The names of the tests that failed, gathered for the run's last lines (CI keeps only the end of a
# long output). Each suite's own output names them: two suites of one build folder may run at once,
# and ctest's record of the last failures in that folder is then the other's.
failed_list="$(mktemp)"
lanes="$(mktemp -d)"
suite() { # <suite name> <ctest options...>: a timed phase, at niceness $niceness (default 0); its failed
  # tests go to the list
  local name="$1" log status=0
  shift
  log="$lanes/$(echo "$name" | tr ' ()' '-').log"
  phase "$name" nice -n "${niceness:-0}" ctest --output-on-failure "$@" 2>&1 | tee "$log" || status=$?
  if [ "$status" -ne 0 ]; then
    sed -n '/The following tests FAILED:/,$p' "$log" | sed -n 's/^[[:space:]]*[0-9]* - \(.*\)$/  '"$name"': \1/p' \
      >> "$failed_list"
    grep -q "  $name: " "$failed_list" || echo "  $name: (no test named)" >> "$failed_list"
  fi
  return "$status"
}
program_tests() { # <suite name> <build folder> <seconds per test> <how many at once> [more ctest options]
  suite "$1" --test-dir "$2" -j "$4" --timeout "$3" -L program "${@:5}"
}
# wait_for <name>: until the work lane marks <name> done (0) or failed (1).
wait_for() {
  until [ -e "$lanes/$1-done" ] || [ -e "$lanes/$1-failed" ]; do sleep 2; done
  [ -e "$lanes/$1-done" ]
}

echo "=== plain build: the game and the tools its program tests use ==="
# The play command builds the game alone in the same folder; the long games need only it, its data
# and the test tools that write their settings and saved games, so they start before the rest.
plain_options=(-DQEL_SANITIZE=OFF -DQEL_BUILD_TESTS=ON -DQEL_BUILD_BENCH=ON)
QEL_BUILD_TARGETS="KR7Vindledemo qeldata qeldatagen settings_writer saved_game_writer career_profile_writer" \
  phase "plain build of the game" bash "$root/scripts/build.sh" "$root/build" "${plain_options[@]}"
failed=0

# The games lane: the games played at a player's pace for minutes (label "long") in the plain build,
# which players run (the career screens' also runs display tests, so it waits for the rest of the
# plain build); then, once the sanitized build is ready, every other program test in it. Its output
# is kept apart and shown when the work lane is done, so each part stays in one piece.
games_lane() {
  local status=0
  program_tests "plain program tests" "$root/build" 300 "$long_programs" -L long -E '^program\.career_screens$' || status=1
  if wait_for plain; then
    program_tests "plain program tests (career)" "$root/build" 300 1 -R '^program\.career_screens$' || status=1
  fi
  if wait_for sanitized; then
    program_tests "sanitized program tests" "$root/build-asan" 600 "$sanitized_programs" -LE long || status=1
  fi
  return "$status"
}
games_lane > "$lanes/games.log" 2>&1 &
games_pid=$!

# The work lane, in the foreground. A failing suite does not stop the others; the run fails at the
# end. A failing build stops the run once the games lane has finished what it can.
stop_on_failed_build() { # <names of the builds that will not come>...
  for build in "$@"; do touch "$lanes/$build-failed"; done
  wait "$games_pid" || true
  games_pid=""
  cat "$lanes/games.log"
  exit 1
}
echo "=== plain build: the tests and benchmarks ==="
phase "plain build" nice -n 10 cmake --build "$root/build" -j "$jobs" || stop_on_failed_build plain sanitized
touch "$lanes/plain-done"
niceness=10 suite "plain unit tests" --test-dir "$root/build" -j "$jobs" --timeout 300 -LE program || failed=1

echo "=== sanitized build ==="
# Its archives are the plain build's, byte for byte: the data generator runs once.
QEL_BUILD_JOBS="$jobs" phase "sanitized build" nice -n 10 bash "$root/scripts/build.sh" "$root/build-asan" \
  "${sanitized_options[@]}" -DQEL_DATA_FROM="$root/build/bin" || stop_on_failed_build sanitized
touch "$lanes/sanitized-done"

# The sanitized build's suites run many tests to a process (scripts/gtest_shards.sh): a sanitized
# process costs about a second to start, more than most tests. Its other tests (the fuzz targets'
# replays) run one by one.
shard_failures="$lanes/shard-failures"
QEL_FAILED_LIST="$shard_failures" phase "sanitized unit tests" \
  nice -n 10 bash "$root/scripts/gtest_shards.sh" "$root/build-asan" "$jobs" 900 24 || failed=1
[ -s "$shard_failures" ] && sed 's/^/  sanitized unit tests: /' "$shard_failures" >> "$failed_list"
niceness=10 suite "sanitized replays" --test-dir "$root/build-asan" -j "$jobs" --timeout 600 -LE "program|unit" || failed=1

echo "=== fuzzing every reader of outside bytes (bounded) ==="
# The fuzz targets are already linked in the sanitized build.
QEL_FUZZ_BUILD="$root/build-asan" QEL_FUZZ_SECONDS="${QEL_FUZZ_SECONDS:-120}" nice -n 10 bash "$root/scripts/fuzz.sh" ||
  { echo "  fuzzing: see its log above" >> "$failed_list"; failed=1; }

echo "=== the games lane: program tests (the long ones in the plain build, the others in the sanitized build) ==="
wait "$games_pid" || failed=1
games_pid=""
cat "$lanes/games.log"
if [ "$failed" -ne 0 ]; then
  echo "Some tests failed (see above):"
  cat "$failed_list"
  exit 1
fi
echo "All tests passed."
