#!/usr/bin/env bash
# Builds the fuzz targets (tests/fuzz/<Name>Fuzz.cpp) with clang's libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer, and runs them one after the other for a bounded time, from the seeds
# each target makes with the project's own writers plus its committed past crashers. Any crash,
# leak, sanitizer report, time-out or oversized allocation fails the script.
#
#   scripts/fuzz.sh                    every target below; QEL_FUZZ_SECONDS (default 180) in all
#   scripts/fuzz.sh TARGET [SECONDS]   one target for SECONDS (default QEL_FUZZ_SECONDS)
#   scripts/fuzz.sh --list             the target names
#
# The build is build-fuzz/ unless QEL_FUZZ_BUILD names another; one already configured with QEL_FUZZ=ON
# (such as the sanitized build of scripts/test.sh) keeps its options, and only its fuzz targets are built.
# A new one gets the sanitized build's options (scripts/sanitized_options.bash), which CI builds.
# Crash files are kept in <build>/fuzz-artifacts/<target>/ (the script prints where); replay one with
# <build>/bin/fuzz_<target> FILE, and once it is mended commit it under tests/fuzz/crashers/<target>/,
# which the ordinary test suite replays. The corpus grows in <build>/fuzz-corpus/<target>/.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${QEL_FUZZ_BUILD:-$root/build-fuzz}"
seconds="${QEL_FUZZ_SECONDS:-180}"
runs="${QEL_FUZZ_RUNS:-50000000}"
jobs="${QEL_FUZZ_JOBS:-$(nproc 2>/dev/null || echo 2)}"
[ "$jobs" -gt 4 ] && jobs=4

# The targets of the bounded run, in order. A new target is its source file plus its name here.
targets=(role ini packed wad image skin ogg codepoint playback httpreply settings profile savegame nettestreply)

if [ "${1:-}" = "--list" ]; then
  printf '%s\n' "${targets[@]}"
  exit 0
fi
if [ $# -ge 1 ]; then
  selected=("$1")
  [ $# -ge 2 ] && seconds="$2"
else
  selected=("${targets[@]}")
fi
perTarget=$(( seconds / ${#selected[@]} ))
[ "$perTarget" -lt 1 ] && perTarget=1

export QEL_HEADLESS=1 SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy
source "$root/scripts/phase.bash"

build_targets() {
  if grep -qx 'QEL_FUZZ:BOOL=ON' "$build/CMakeCache.txt" 2>/dev/null; then
    cmake -S "$root" -B "$build" >/dev/null
  else
    source "$root/scripts/sanitized_options.bash"
    cmake -S "$root" -B "$build" "${sanitized_options[@]}" >/dev/null
  fi
  if [ $# -eq 0 ]; then
    cmake --build "$build" -j "$jobs" --target fuzz_targets
  else
    cmake --build "$build" -j "$jobs" --target $(printf 'fuzz_%s ' "${selected[@]}")
  fi
}
phase "fuzz build" build_targets "$@"

export ASAN_OPTIONS="detect_leaks=1:halt_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
fuzz_all() {
  local failed=()
  for target in "${selected[@]}"; do
    binary="$build/bin/fuzz_$target"
    corpus="$build/fuzz-corpus/$target"
    seeds="$build/fuzz-seeds/$target"
    artifacts="$build/fuzz-artifacts/$target"
    log="$build/fuzz-logs/$target.log"
    rm -rf "$seeds"
    mkdir -p "$corpus" "$seeds" "$artifacts" "$(dirname "$log")"
    QEL_FUZZ_WRITE_SEEDS="$seeds" "$binary"
    inputs=("$corpus" "$seeds")
    [ -d "$root/tests/fuzz/crashers/$target" ] && inputs+=("$root/tests/fuzz/crashers/$target")

    status=0
    "$binary" -max_total_time="$perTarget" -runs="$runs" -timeout=10 -rss_limit_mb=2048 -malloc_limit_mb=512 \
      -print_final_stats=1 -artifact_prefix="$artifacts/" "${inputs[@]}" >"$log" 2>&1 || status=$?
    executions="$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)"
    if [ "$status" -ne 0 ]; then
      tail -n 60 "$log"
      echo "fuzz_$target FAILED (status $status) after ${executions:-?} executions; full log: $log"
      echo "crash files kept in $artifacts/:"
      ls -l "$artifacts/"
      echo "replay one with: $binary FILE"
      failed+=("$target")
    else
      echo "fuzz_$target: ${executions:-?} executions in $perTarget s, no fault (log: $log)"
    fi
  done

  if [ ${#failed[@]} -gt 0 ]; then
    echo "Fuzzing found faults in: ${failed[*]}"
    exit 1
  fi
  echo "Fuzzing found no crash."
}
phase fuzzing fuzz_all
