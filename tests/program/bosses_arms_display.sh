#!/usr/bin/env bash
# The crab, the egg city and the chef on a private Xvfb screen with Mesa's software renderer, drawn
# from the game's own art in one live game. The pictures are kept in build/test-output/: the crab
# at rest, cracked, firing, loaded and throwing; the egg city's warning fan and beams; the chef
# with food in hand and throwing.
set -uo pipefail
source "$(dirname "$0")/common.bash"
start_test "$@"
require_built test_game
[ -f "$bin/KR7Vindledemo.dat" ] || fail "$bin/KR7Vindledemo.dat not built"
pictures=(crab-resting crab-cracked crab-firing crab-loaded crab-throwing eggcity-warning eggcity-beams chef-food
          chef-throwing)
for p in "${pictures[@]}"; do rm -f "$bin/../test-output/$p.jpg"; done
run_display_tests 300 test_game --gtest_filter='BossesArmsDisplay.*' || fail "bosses with arms display tests"
for p in "${pictures[@]}"; do
    [ -s "$bin/../test-output/$p.jpg" ] || fail "no $p.jpg in the test output"
done
echo "bosses with arms display: all checks passed"
