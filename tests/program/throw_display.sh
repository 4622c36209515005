#!/usr/bin/env bash
# Thrown chicks, chickens and food, a danger zone, a warning beam and cone and a droid's debris on a
# private Xvfb screen with Mesa's software renderer, drawn from the game's own art in one live
# game. The pictures are kept in build/test-output/.
set -uo pipefail
source "$(dirname "$0")/common.bash"
start_test "$@"
require_built test_game
[ -f "$bin/KR7Vindledemo.dat" ] || fail "$bin/KR7Vindledemo.dat not built"
pictures=(thrown-chick-chicken-food danger-zone warning-beam-and-cone droid-debris)
for p in "${pictures[@]}"; do rm -f "$bin/../test-output/$p.jpg"; done
run_display_tests 300 test_game --gtest_filter='ThrowDisplay.*' || fail "throw display tests"
for p in "${pictures[@]}"; do
    [ -s "$bin/../test-output/$p.jpg" ] || fail "no $p.jpg in the test output"
done
echo "throw display: all checks passed"
