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
fuzz_pid=""
tree() { # <pid>: the process and every process it started, the parents first
  local child
  echo "$1"
  for child in $(pgrep -P "$1"); do tree "$child"; done
}
kill_tree() { # <pid>: stops the process and everything it started, at once (no parent starts another)
  kill -STOP $(tree "$1") 2>/dev/null
  kill -TERM $(tree "$1") 2>/dev/null
  kill -CONT $(tree "$1") 2>/dev/null || true
}
finish() {
  for pid in $games_pid $fuzz_pid; do kill_tree "$pid"; done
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
# server of its own, paced like a player's: a game at 30 frames a second, its settings' Maximum FPS
# in tests/program/common.bash) a few at a time at normal priority, from one queue for both builds
# (scripts/program_queue.sh). The work lane (the builds, the unit tests, the fuzzing) runs on every
# processor at niceness 10 and takes what the games leave, so no processor stands idle while a game
# waits for its next frame, and no game waits behind a compiler. More games at once than that would
# only slow each other: a slowed game plays longer and draws more frames for the same test.
game_slots=$(( jobs * 5 / 8 ))
[ "$game_slots" -lt 2 ] && game_slots=2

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
echo "=== plain build: the game and the tools its program tests use ==="
# The play command builds the game alone in the same folder; the long games need only it, its data
# and the test tools that write their settings and saved games, so they start before the rest.
plain_options=(-DQEL_SANITIZE=OFF -DQEL_BUILD_TESTS=ON -DQEL_BUILD_BENCH=ON)
QEL_BUILD_TARGETS="KR7Vindledemo qeldata qeldatagen settings_writer saved_game_writer career_profile_writer" \
  phase "plain build of the game" bash "$root/scripts/build.sh" "$root/build" "${plain_options[@]}"
failed=0

touch "$lanes/game-done"

# The games lane, one queue: first the games played at a player's pace for minutes (label "long") in
# the plain build, which players run; then every other program test in the sanitized build, each
# starting once that build is ready; last the career screens' (it also runs display tests, so it
# waits for the rest of the plain build). Longest first within each part (their COST in
# tests/CMakeLists.txt). Its output is kept apart and shown when the work lane is done, so each part
# stays in one piece.
program_names() { # <ctest selection...>: the program tests' names, longest first
  ctest --test-dir "$root/build" --show-only=json-v1 "$@" | python3 -c '
import json, sys
tests = json.load(sys.stdin)["tests"]
cost = lambda t: next((p["value"] for p in t.get("properties", []) if p["name"] == "COST"), 0)
for t in sorted(tests, key=cost, reverse=True):
    print(t["name"])'
}
plan="$lanes/plan"
{
  program_names -L long -E '^program\.career_screens$' | sed "s|^|plain game $root/build |"
  program_names -L program -LE long | sed "s|^|sanitized sanitized $root/build-asan |"
  program_names -R '^program\.career_screens$' | sed "s|^|plain plain $root/build |"
} > "$plan"
games_lane() {
  QEL_FAILED_LIST="$lanes/program-failures" phase "program tests (both builds)" \
    bash "$root/scripts/program_queue.sh" "$game_slots" "$lanes" "$plan"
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
# The sanitized build first: the sanitized program tests wait for it in the queue.
echo "=== sanitized build ==="
# Its archives are the plain build's, byte for byte: the data generator runs once.
QEL_BUILD_JOBS="$jobs" phase "sanitized build" nice -n 10 bash "$root/scripts/build.sh" "$root/build-asan" \
  "${sanitized_options[@]}" -DQEL_DATA_FROM="$root/build/bin" || stop_on_failed_build sanitized plain
touch "$lanes/sanitized-done"

# The fuzzing, bounded in time, beside the rest of the work lane: one fuzzer at a time at normal
# priority, so it gets a whole processor for its time as it would alone, and does not wait for the
# end of the run. The fuzz targets are already linked in the sanitized build.
QEL_FUZZ_BUILD="$root/build-asan" QEL_FUZZ_SECONDS="${QEL_FUZZ_SECONDS:-120}" QEL_FUZZ_JOBS="$jobs" \
  bash "$root/scripts/fuzz.sh" > "$lanes/fuzz.log" 2>&1 &
fuzz_pid=$!

echo "=== plain build: the tests and benchmarks ==="
phase "plain build" nice -n 10 cmake --build "$root/build" -j "$jobs" || stop_on_failed_build plain
touch "$lanes/plain-done"

# The GoogleTest suites run many tests to a process (scripts/gtest_shards.sh): a process per test
# would cost more than most tests (a sanitized process takes about a second to start, and each
# process loads again what the tests before it loaded), and sharing one shows that the tests do not
# depend on running alone. The two builds cut their shards differently, so each test meets other
# neighbours in each. The other tests (the documentation's paths, the build's copies, the fuzz
# targets' replays) run one by one.
# unit_tests <build name> <build folder> <seconds per shard> <tests per shard>
unit_tests() {
  local failures="$lanes/$1-shard-failures" status=0
  QEL_FAILED_LIST="$failures" phase "$1 unit tests" \
    nice -n 10 bash "$root/scripts/gtest_shards.sh" "$2" "$jobs" "$3" "$4" || status=1
  [ -s "$failures" ] && sed "s/^/  $1 unit tests: /" "$failures" >> "$failed_list"
  return "$status"
}
unit_tests plain "$root/build" 600 40 || failed=1
niceness=10 suite "plain other tests" --test-dir "$root/build" -j "$jobs" --timeout 300 -LE "program|unit" || failed=1
unit_tests sanitized "$root/build-asan" 900 24 || failed=1
niceness=10 suite "sanitized replays" --test-dir "$root/build-asan" -j "$jobs" --timeout 600 -LE "program|unit|check" || failed=1

wait "$fuzz_pid" || { echo "  fuzzing: see its log above" >> "$failed_list"; failed=1; }
fuzz_pid=""
cat "$lanes/fuzz.log"

echo "=== the games lane: program tests (the long ones in the plain build, the others in the sanitized build) ==="
wait "$games_pid" || failed=1
games_pid=""
cat "$lanes/games.log"
[ -s "$lanes/program-failures" ] && sed 's/^/  program tests: /' "$lanes/program-failures" >> "$failed_list"
if [ "$failed" -ne 0 ]; then
  echo "Some tests failed (see above):"
  cat "$failed_list"
  exit 1
fi
echo "All tests passed."
