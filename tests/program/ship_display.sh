#!/usr/bin/env bash
# The player's ship on a private Xvfb screen with Mesa's software renderer, drawn from the game's
# own art: its five bank frames, and its body alone and in each player's colour; and the speech
# bubble it shows its remarks in, with its shadow at high detail and without at low. The frames are
# kept as build/test-output/ship-banks-and-colours.jpg and speech-bubble-detail-*.jpg.
set -uo pipefail
source "$(dirname "$0")/common.bash"
start_test "$@"
require_built test_game
[ -f "$bin/KR7Vindledemo.dat" ] || fail "$bin/KR7Vindledemo.dat not built"
rm -f "$bin/../test-output/ship-banks-and-colours.jpg" "$bin/../test-output"/speech-bubble-detail-*.jpg
run_display_tests 120 test_game --gtest_filter='ShipDisplay.*:GameTextDisplay.*' || fail "ship display tests"
[ -s "$bin/../test-output/ship-banks-and-colours.jpg" ] || fail "no screenshot of the ship in the test output"
[ -s "$bin/../test-output/speech-bubble-detail-1.jpg" ] || fail "no picture of the speech bubble in the test output"
echo "ship display: all checks passed"
