#!/usr/bin/env bash
# The fighting egg cannon on a private Xvfb screen with Mesa's software renderer, drawn from the
# game's own art in a live game. The picture of it firing is kept in build/test-output/.
set -uo pipefail
source "$(dirname "$0")/common.bash"
start_test "$@"
require_built test_game
[ -f "$bin/KR7Vindledemo.dat" ] || fail "$bin/KR7Vindledemo.dat not built"
rm -f "$bin/../test-output/egg-cannon-firing.jpg"
run_display_tests 300 test_game --gtest_filter='EggCannonDisplay.*' || fail "egg cannon display test"
[ -s "$bin/../test-output/egg-cannon-firing.jpg" ] || fail "no egg-cannon-firing.jpg in the test output"
echo "egg cannon display: all checks passed"
