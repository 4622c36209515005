#!/usr/bin/env bash
# The fighting egg cannon on a private Xvfb screen with Mesa's software renderer, drawn from the
# game's own art in a live game. The pictures of its warning beams, of it firing and of its death are
# kept in build/test-output/.
set -uo pipefail
source "$(dirname "$0")/common.bash"
start_test "$@"
require_built test_game
[ -f "$bin/KR7Vindledemo.dat" ] || fail "$bin/KR7Vindledemo.dat not built"
pictures=(egg-cannon-warning egg-cannon-firing egg-cannon-death)
for p in "${pictures[@]}"; do rm -f "$bin/../test-output/$p.jpg"; done
run_display_tests 300 test_game --gtest_filter='EggCannonDisplay.*' || fail "egg cannon display test"
for p in "${pictures[@]}"; do
    [ -s "$bin/../test-output/$p.jpg" ] || fail "no $p.jpg in the test output"
done
echo "egg cannon display: all checks passed"
