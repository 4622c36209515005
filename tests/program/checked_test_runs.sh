#!/usr/bin/env bash
# The runner the program tests use for GoogleTest programs: a run that ran nothing, or that skipped
# a test, fails like a failed test; a run where every selected test ran and passed succeeds. Needs
# no display.
set -uo pipefail
source "$(dirname "$0")/common.bash"
bin="$1"
require_built test_qel
require_built test_platform
unset QEL_CHECK_JPEG

# <expected status: pass|fail> <text the output must hold, or ""> <test program> [arguments...]
expect_run() {
    local expected="$1" text="$2" program="$3"; shift 3
    local out status
    out="$(run_checked_tests 120 "$program" "$@" 2>&1)"
    status=$?
    if [ "$expected" = pass ]; then
        [ "$status" -eq 0 ] || { echo "$out"; fail "$program $*: status $status, expected success"; }
    else
        [ "$status" -ne 0 ] || { echo "$out"; fail "$program $*: succeeded, expected a failure"; }
    fi
    [ -z "$text" ] || grep -qF "$text" <<<"$out" || { echo "$out"; fail "$program $*: no '$text' in the output"; }
}

expect_run fail "FAIL: no test ran" test_platform --gtest_filter='NoSuchSuite.*'
# Skips itself without a screenshot to check.
expect_run fail "FAIL: 1 test(s) skipped: ScreenshotFile.DecodesAsJpeg" test_qel --gtest_filter='ScreenshotFile.*'
expect_run fail "FAIL: 1 test(s) skipped" test_qel --gtest_filter='ScreenshotFile.*:Logger.*'
expect_run pass "" test_platform --gtest_filter='Utf8*'
# The display runner is the same check with the display switched on.
out="$(run_display_tests 60 test_qel --gtest_filter='NoDisplaySuite.*' 2>&1)" && fail "display runner: an empty run passed"
grep -qF "FAIL: no test ran" <<<"$out" || { echo "$out"; fail "display runner: no reason given"; }
echo "checked test runs: all checks passed"
