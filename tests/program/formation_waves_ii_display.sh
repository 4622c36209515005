#!/usr/bin/env bash
# The formation waves of the sector fan, the spiral, the safebox and saucer lessons, shoot and scoot, the
# swimming schools, the shape-shifting rings and the sweeps on a private Xvfb screen with Mesa's
# software renderer, drawn from the game's own art in one process. One picture per wave, named by
# its index, is kept in build/test-output/ for a person to judge.
set -uo pipefail
source "$(dirname "$0")/common.bash"
start_test "$@"
require_built test_game
[ -f "$bin/KR7Vindledemo.dat" ] || fail "$bin/KR7Vindledemo.dat not built"
indices=(002 006 021 044 083 012 013 087 014 084 052 116 008)
for i in "${indices[@]}"; do rm -f "$bin/../test-output/wave-$i.jpg"; done
run_display_tests 600 test_game --gtest_filter='FormationWavesIIDisplay.*' || fail "formation waves display test"
for i in "${indices[@]}"; do
    [ -s "$bin/../test-output/wave-$i.jpg" ] || fail "no wave-$i.jpg in the test output"
done
echo "formation waves display: all checks passed"
