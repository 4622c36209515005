#!/usr/bin/env bash
# Bombs, feathers, safeboxes and supernova rocks on a private Xvfb screen with Mesa's software
# renderer, drawn from the game's own art in one live game. The pictures are kept in
# build/test-output/: the safebox's stages, the three rock sizes, a bomb beside a feather, and a
# bomb's blast.
set -uo pipefail
source "$(dirname "$0")/common.bash"
start_test "$@"
require_built test_game
[ -f "$bin/KR7Vindledemo.dat" ] || fail "$bin/KR7Vindledemo.dat not built"
pictures=(obstacle-safebox-stages obstacle-rock-sizes obstacle-bomb-feather obstacle-bomb-blast)
for p in "${pictures[@]}"; do rm -f "$bin/../test-output/$p.jpg"; done
run_display_tests 300 test_game --gtest_filter='ObstacleDisplay.*' || fail "obstacle display tests"
for p in "${pictures[@]}"; do
    [ -s "$bin/../test-output/$p.jpg" ] || fail "no $p.jpg in the test output"
done
echo "obstacle display: all checks passed"
