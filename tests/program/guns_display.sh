#!/usr/bin/env bash
# The eight later guns on a private Xvfb screen with Mesa's software renderer, drawn from the
# game's own art in one live game: each at power levels 0, 10 and 20 firing at targets, the beams
# locked on. One picture per gun is kept as build/test-output/guns-<gun>.jpg.
set -uo pipefail
source "$(dirname "$0")/common.bash"
start_test "$@"
require_built test_game
[ -f "$bin/KR7Vindledemo.dat" ] || fail "$bin/KR7Vindledemo.dat not built"
guns=(gatling fork neutron swarm laser crazy lightning plasma)
for gun in "${guns[@]}"; do rm -f "$bin/../test-output/guns-$gun.jpg"; done
run_display_tests 300 test_game --gtest_filter='GunsDisplay.*' || fail "guns display tests"
for gun in "${guns[@]}"; do
    [ -s "$bin/../test-output/guns-$gun.jpg" ] || fail "no picture of the $gun gun in the test output"
done
echo "guns display: all checks passed"
