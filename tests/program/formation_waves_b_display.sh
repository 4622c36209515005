#!/usr/bin/env bash
# The crossing, bubble-bath, cyclone, chicks-and-chickens-2 and bubble-chain waves on a private Xvfb
# screen with Mesa's software renderer, drawn from the game's own art one after another in one live
# game. One picture a wave, mid-flight, is kept in build/test-output/ as wave-<index>.jpg.
set -uo pipefail
source "$(dirname "$0")/common.bash"
start_test "$@"
require_built test_game
[ -f "$bin/KR7Vindledemo.dat" ] || fail "$bin/KR7Vindledemo.dat not built"
pictures=(wave-027 wave-056 wave-057 wave-103 wave-105 wave-bubble-chain)
for p in "${pictures[@]}"; do rm -f "$bin/../test-output/$p.jpg"; done
run_display_tests 600 test_game --gtest_filter='FormationWavesBDisplay.*' || fail "formation waves display test"
for p in "${pictures[@]}"; do
    [ -s "$bin/../test-output/$p.jpg" ] || fail "no $p.jpg in the test output"
done
echo "formation waves display: all checks passed"
