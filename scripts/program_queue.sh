#!/usr/bin/env bash
# Plays program tests of several build folders from one queue, a given number of games at a time:
# each game is paced like a player's and keeps only part of a processor busy, so a few run side by
# side, and a queue shared by the builds keeps every slot playing while one build is still being
# made. Each test waits for its build's ready mark; a build that failed marks itself failed and its
# tests are reported as not run.
#
#   scripts/program_queue.sh <slots> <marks folder> <plan>
#
# A plan line: <build name> <mark> <build folder> <test name>, in the order the tests start. What the
# test needs is ready when <marks folder>/<mark>-done exists, and will not come when <mark>-failed
# does. Each test's output goes to <marks folder>/queue/; a failed test's output is shown at the end
# and its name added to the file QEL_FAILED_LIST names, if any. Exits 1 when a test failed or did not
# run.
set -euo pipefail
slots="$1"
marks="$2"
plan="$3"
logs="$marks/queue"
mkdir -p "$logs"

# play <line number> <build name> <mark> <build folder> <test name>
play() {
  local log="$logs/$1.log" start=$SECONDS status=0
  until [ -e "$marks/$3-done" ] || [ -e "$marks/$3-failed" ]; do sleep 2; done
  if [ -e "$marks/$3-failed" ]; then
    echo "not run: its build ($3) failed" > "$log"
    echo 2 > "$log.status"
    return 0
  fi
  echo "--- $5 ($2): started"
  ctest --test-dir "$4" --output-on-failure -R "^${5//./\\.}\$" > "$log" 2>&1 || status=$?
  # ctest passes when no test matched: the test must have run.
  grep -q "tests passed, 0 tests failed out of 1" "$log" || [ "$status" -ne 0 ] || status=3
  echo "$status" > "$log.status"
  echo "--- $5 ($2): $([ "$status" = 0 ] && echo passed || echo FAILED) in $(( SECONDS - start )) s"
}
export -f play
export logs marks
nl -ba -w1 -s' ' "$plan" | xargs -P "$slots" -L 1 bash -c 'play "$@"' _

failed=()
while read -r number build mark folder name; do
  log="$logs/$number.log"
  [ "$(cat "$log.status")" = 0 ] && continue
  failed+=("$name ($build)")
  echo "=== $name ($build) ==="
  cat "$log"
done < <(nl -ba -w1 -s' ' "$plan")
total="$(wc -l < "$plan")"
if [ ${#failed[@]} -ne 0 ]; then
  echo "${#failed[@]} of $total program tests failed or did not run:"
  printf '  %s\n' "${failed[@]}"
  [ -n "${QEL_FAILED_LIST:-}" ] && printf '%s\n' "${failed[@]}" >> "$QEL_FAILED_LIST"
  exit 1
fi
echo "All $total program tests passed."
