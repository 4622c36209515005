#!/usr/bin/env bash
# The player's ship on a private Xvfb screen with Mesa's software renderer, drawn from the game's
# own art: its five bank frames, and its body alone and in each player's colour. The frame is kept
# as build/test-output/ship-banks-and-colours.jpg.
set -uo pipefail
source "$(dirname "$0")/common.bash"
start_test "$@"
require_built test_game
[ -f "$bin/KR7Vindledemo.dat" ] || fail "$bin/KR7Vindledemo.dat not built"
rm -f "$bin/../test-output/ship-banks-and-colours.jpg"
run_display_tests 120 test_game --gtest_filter='ShipDisplay.*' || fail "ship display tests"
[ -s "$bin/../test-output/ship-banks-and-colours.jpg" ] || fail "no screenshot of the ship in the test output"
echo "ship display: all checks passed"
