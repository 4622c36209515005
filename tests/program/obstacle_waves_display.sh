#!/usr/bin/env bash
# The fence grid with its fences on, the feather cloud and a safe box on a private Xvfb screen with
# Mesa's software renderer, drawn from the game's own art one after another in one live game. One
# picture a wave, mid-flight, is kept in build/test-output/ as wave-<index>.jpg.
set -uo pipefail
source "$(dirname "$0")/common.bash"
start_test "$@"
require_built test_game
[ -f "$bin/KR7Vindledemo.dat" ] || fail "$bin/KR7Vindledemo.dat not built"
pictures=(wave-053 wave-030 wave-018)
for p in "${pictures[@]}"; do rm -f "$bin/../test-output/$p.jpg"; done
run_display_tests 600 test_game --gtest_filter='ObstacleWavesDisplay.*' || fail "obstacle waves display test"
for p in "${pictures[@]}"; do
    [ -s "$bin/../test-output/$p.jpg" ] || fail "no $p.jpg in the test output"
done
echo "obstacle waves display: all checks passed"
