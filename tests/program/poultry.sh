#!/usr/bin/env bash
# The chickens, chicks, invaders, astronauts, eggshells, bubbles and their shots drawn on a
# private Xvfb screen with Mesa's software renderer; the sheet is kept in the test output.
set -uo pipefail
source "$(dirname "$0")/common.bash"
start_test "$@"
require_built test_game
mkdir -p "$bin/../test-output"
QEL_TEST_OUTPUT="$(cd "$bin/../test-output" && pwd)" run_display_tests 120 test_game --gtest_filter='PoultryDisplay.*' \
    || fail "poultry display tests"
echo "poultry: all checks passed"
