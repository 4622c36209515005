#!/usr/bin/env bash
# A firing ship on a private Xvfb screen with Mesa's software renderer, drawn from the game's own
# art: the ship with its exhaust, machine-gun streaks and ion bullets in flight, hit flashes on a
# target and the muzzle flare. The frame is kept as build/test-output/battle-firing-ship.jpg.
set -uo pipefail
source "$(dirname "$0")/common.bash"
start_test "$@"
require_built test_game
[ -f "$bin/KR7Vindledemo.dat" ] || fail "$bin/KR7Vindledemo.dat not built"
rm -f "$bin/../test-output/battle-firing-ship.jpg"
run_display_tests 120 test_game --gtest_filter='BattleDisplay.*' || fail "battle display tests"
[ -s "$bin/../test-output/battle-firing-ship.jpg" ] || fail "no screenshot of the firing ship in the test output"
echo "battle display: all checks passed"
