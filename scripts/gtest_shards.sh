#!/usr/bin/env bash
# Runs every GoogleTest suite of a build in shards of a few dozen tests per process, on every
# processor at once: starting a process for each test would cost more than most of the tests
# themselves (a sanitized process takes about a second to start, and each process loads again what
# the tests before it loaded). The tests of a shard share one process, so this also shows that they
# do not depend on running alone; GoogleTest deals the tests round the shards, so another size of
# shard gives each test other neighbours.
# A shard that fails (a failed test, a sanitizer report, a crash, its time running out) has its output
# shown; the names of the failed tests end the output and, when QEL_FAILED_LIST names a file, are
# added to it.
#
#   scripts/gtest_shards.sh <build folder> <jobs> <seconds per shard> [tests per shard]
set -euo pipefail
build="$1"
jobs="$2"
seconds="$3"
per_shard="${4:-20}"
logs="$build/shards"
rm -rf "$logs"
mkdir -p "$logs"
export QEL_HEADLESS=1 SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy

# One line per shard: <binary> <shard index> <shard count>; the largest suites first, so that the run
# does not end waiting on a long shard started last.
plan="$logs/plan.txt"
for binary in "$build"/bin/test_*; do
  [ -x "$binary" ] || continue
  count="$("$binary" --gtest_list_tests | grep -c '^  ' || true)"
  [ "$count" -gt 0 ] || continue
  shards=$(( (count + per_shard - 1) / per_shard ))
  for (( i = 0; i < shards; ++i )); do echo "$count $binary $i $shards"; done
done | sort -k1,1nr -k3,3n | cut -d' ' -f2- > "$plan"

# run_shard <binary> <index> <count>: the shard's output in its log, its status in <log>.status.
run_shard() {
  local log="$logs/$(basename "$1")-$2.log" status=0
  # The tests run where ctest runs them: in the build's tests folder.
  (cd "$build/tests" && GTEST_TOTAL_SHARDS="$3" GTEST_SHARD_INDEX="$2" \
    timeout -k 10 "$seconds" "$1" > "$log" 2>&1) || status=$?
  echo "$status" > "$log.status"
}
export -f run_shard
export logs seconds build
xargs -P "$jobs" -L 1 bash -c 'run_shard "$@"' _ < "$plan"

failed=0
tests=0
failed_names=()
while read -r binary index count; do
  log="$logs/$(basename "$binary")-$index.log"
  status="$(cat "$log.status")"
  ran="$(sed -n 's/^\[==========\] \([0-9]*\) tests\? from .* ran\..*/\1/p' "$log" | tail -1)"
  tests=$(( tests + ${ran:-0} ))
  [ "$status" = 0 ] && continue
  failed=$(( failed + 1 ))
  echo "=== $(basename "$binary") shard $index of $count: exit status $status$([ "$status" = 124 ] && echo ", out of time") ==="
  cat "$log"
  mapfile -t names < <(sed -n 's/^\[  FAILED  \] \([A-Za-z_][A-Za-z0-9_/.]*\).*/\1/p' "$log" | sort -u)
  # A shard that stopped inside a test (a crash, a sanitizer report, the time) names the test it was in.
  [ ${#names[@]} -gt 0 ] || mapfile -t names < <(grep -E '^\[ RUN      \]' "$log" | tail -1 | sed 's/^\[ RUN      \] /stopped in /')
  [ ${#names[@]} -gt 0 ] || names=("$(basename "$binary") shard $index (no test named)")
  failed_names+=("${names[@]}")
done < "$plan"
shards="$(wc -l < "$plan")"
if [ "$failed" -ne 0 ]; then
  echo "$failed of $shards shards failed; the failed tests:"
  printf '  %s\n' "${failed_names[@]}"
  [ -n "${QEL_FAILED_LIST:-}" ] && printf '%s\n' "${failed_names[@]}" >> "$QEL_FAILED_LIST"
  exit 1
fi
echo "$tests tests passed in $shards shards."
