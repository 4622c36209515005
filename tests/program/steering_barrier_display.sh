#!/usr/bin/env bash
# A steering wave and two barrier waves on a private Xvfb screen with Mesa's software renderer,
# drawn from the game's own art one after another in one live game. One picture a wave is kept in
# build/test-output/ as wave-<index>.jpg.
set -uo pipefail
source "$(dirname "$0")/common.bash"
start_test "$@"
require_built test_game
[ -f "$bin/KR7Vindledemo.dat" ] || fail "$bin/KR7Vindledemo.dat not built"
pictures=(wave-004 wave-011 wave-054)
for p in "${pictures[@]}"; do rm -f "$bin/../test-output/$p.jpg"; done
run_display_tests 600 test_game --gtest_filter='SteeringBarrierWavesDisplay.*' || fail "steering and barrier waves display test"
for p in "${pictures[@]}"; do
    [ -s "$bin/../test-output/$p.jpg" ] || fail "no $p.jpg in the test output"
done
echo "steering and barrier waves display: all checks passed"
