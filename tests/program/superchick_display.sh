#!/usr/bin/env bash
# The first planet's boss on a private Xvfb screen with Mesa's software renderer, drawn from the
# game's own art in one live game. The pictures are kept in build/test-output/: the boss at rest,
# flinching from a hit and burning its beam.
set -uo pipefail
source "$(dirname "$0")/common.bash"
start_test "$@"
require_built test_game
[ -f "$bin/KR7Vindledemo.dat" ] || fail "$bin/KR7Vindledemo.dat not built"
pictures=(superchick-resting superchick-flinching superchick-beaming)
for p in "${pictures[@]}"; do rm -f "$bin/../test-output/$p.jpg"; done
run_display_tests 300 test_game --gtest_filter='SuperChickDisplay.*' || fail "super chick display tests"
for p in "${pictures[@]}"; do
    [ -s "$bin/../test-output/$p.jpg" ] || fail "no $p.jpg in the test output"
done
echo "superchick display: all checks passed"
