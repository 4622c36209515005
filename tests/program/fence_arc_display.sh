#!/usr/bin/env bash
# Fences, a football and electricity arcs on a private Xvfb screen with Mesa's software renderer,
# drawn from the game's own art in one live game. The pictures are kept in build/test-output/: a
# fence on beside one in its warning second, a football in flight, a straight arc and a sweeping one.
set -uo pipefail
source "$(dirname "$0")/common.bash"
start_test "$@"
require_built test_game
[ -f "$bin/KR7Vindledemo.dat" ] || fail "$bin/KR7Vindledemo.dat not built"
pictures=(fence-on-and-warning football-in-flight arc-straight arc-sweeping)
for p in "${pictures[@]}"; do rm -f "$bin/../test-output/$p.jpg"; done
run_display_tests 300 test_game --gtest_filter='FenceArcDisplay.*' || fail "fence and arc display tests"
for p in "${pictures[@]}"; do
    [ -s "$bin/../test-output/$p.jpg" ] || fail "no $p.jpg in the test output"
done
echo "fence and arc display: all checks passed"
