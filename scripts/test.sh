#!/usr/bin/env bash
# Installs what is missing, builds the project twice (plain, and with AddressSanitizer and
# UndefinedBehaviorSanitizer) and runs every test in both builds, then fuzzes every reader of outside bytes for
# a bounded time. Any failure or sanitizer report fails the run.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bash "$root/scripts/install.sh"
jobs="$(nproc 2>/dev/null || echo 2)"

export QEL_HEADLESS=1
export SDL_AUDIODRIVER=dummy

echo "=== plain build ==="
bash "$root/scripts/build.sh" "$root/build" -DQEL_SANITIZE=OFF
(cd "$root/build" && ctest --output-on-failure -j "$jobs" --timeout 300)

echo "=== sanitized build ==="
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:halt_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
# What the system libraries keep for the process is not ours to report.
export LSAN_OPTIONS="suppressions=$root/tests/program/lsan.supp:print_suppressions=0"
bash "$root/scripts/build.sh" "$root/build-asan" -DQEL_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug
(cd "$root/build-asan" && ctest --output-on-failure -j "$jobs" --timeout 600)

echo "=== fuzzing every reader of outside bytes (bounded) ==="
QEL_FUZZ_SECONDS="${QEL_FUZZ_SECONDS:-120}" bash "$root/scripts/fuzz.sh"
echo "All tests passed."
