#!/usr/bin/env bash
# The satellites, the super weapon and the wingman on a private Xvfb screen with Mesa's software
# renderer, drawn from the game's own art in one live game. The pictures are kept in
# build/test-output/: the four satellites free, each docked and firing, a super missile's blast, a
# charging mine and the wingman beside the ship.
set -uo pipefail
source "$(dirname "$0")/common.bash"
start_test "$@"
require_built test_game
[ -f "$bin/KR7Vindledemo.dat" ] || fail "$bin/KR7Vindledemo.dat not built"
pictures=(satellites-free satellite-microgun-firing satellite-flamethrower-firing satellite-flugun-firing
    satellite-rocket-firing satellite-rocket-rings super-missile-blast super-mine-charging wingman)
for p in "${pictures[@]}"; do rm -f "$bin/../test-output/$p.jpg"; done
run_display_tests 300 test_game --gtest_filter='SatelliteDisplay.*' || fail "satellite display tests"
for p in "${pictures[@]}"; do
    [ -s "$bin/../test-output/$p.jpg" ] || fail "no $p.jpg in the test output"
done
echo "satellite display: all checks passed"
