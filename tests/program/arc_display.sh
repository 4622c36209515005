#!/usr/bin/env bash
# An electricity arc and the enemy bolts on a private Xvfb screen with Mesa's software renderer,
# drawn from the game's own art. The frame is kept as build/test-output/electricity-arc-and-bolts.jpg.
set -uo pipefail
source "$(dirname "$0")/common.bash"
start_test "$@"
require_built test_game
[ -f "$bin/KR7Vindledemo.dat" ] || fail "$bin/KR7Vindledemo.dat not built"
rm -f "$bin/../test-output/electricity-arc-and-bolts.jpg"
run_display_tests 120 test_game --gtest_filter='ArcDisplay.*' || fail "arc display tests"
[ -s "$bin/../test-output/electricity-arc-and-bolts.jpg" ] || fail "no screenshot of the arc and bolts in the test output"
echo "arc display: all checks passed"
