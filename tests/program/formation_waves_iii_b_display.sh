#!/usr/bin/env bash
# The fenced rings, the football ring, the roulette wheel, the supernova rocks (with and without the
# safebox), the three-ring circus and the two-stage fence wave on a private Xvfb screen with Mesa's
# software renderer, drawn from the game's own art in one process. One picture per wave, named by
# its index (the two-stage wave, which no index plays, as todo2), is kept in build/test-output/ for
# a person to judge.
set -uo pipefail
source "$(dirname "$0")/common.bash"
start_test "$@"
require_built test_game
[ -f "$bin/KR7Vindledemo.dat" ] || fail "$bin/KR7Vindledemo.dat not built"
indices=(047 055 111 051 112 070 077 078 117 todo2)
for i in "${indices[@]}"; do rm -f "$bin/../test-output/wave-$i.jpg"; done
run_display_tests 600 test_game --gtest_filter='FormationWavesIIIBDisplay.*' || fail "formation waves display test"
for i in "${indices[@]}"; do
    [ -s "$bin/../test-output/wave-$i.jpg" ] || fail "no wave-$i.jpg in the test output"
done
echo "formation waves III b display: all checks passed"
