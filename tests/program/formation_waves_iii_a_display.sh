#!/usr/bin/env bash
# The vending machine and rows, the recursive ball and square, the rolling ball and the overlapping
# squares on a private Xvfb screen with Mesa's software renderer, drawn from the game's own art in one process. One picture per wave, named by
# its index, is kept in build/test-output/ for a person to judge.
set -uo pipefail
source "$(dirname "$0")/common.bash"
start_test "$@"
require_built test_game
[ -f "$bin/KR7Vindledemo.dat" ] || fail "$bin/KR7Vindledemo.dat not built"
indices=(017 115 045 106 023 081 046 107 086 102)
for i in "${indices[@]}"; do rm -f "$bin/../test-output/wave-$i.jpg"; done
run_display_tests 600 test_game --gtest_filter='FormationWavesIIIADisplay.*' || fail "formation waves III a display test"
for i in "${indices[@]}"; do
    [ -s "$bin/../test-output/wave-$i.jpg" ] || fail "no wave-$i.jpg in the test output"
done
echo "formation waves III a display: all checks passed"
