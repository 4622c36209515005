#!/usr/bin/env bash
# The circus, eggshell-introduction, chicks-and-chickens, rings, eggshell-field and sample-grid
# waves on a private Xvfb screen with Mesa's software renderer, each mid-flight with its formation
# in, drawn from the game's own art in one process. The pictures are kept in build/test-output/,
# one per wave, named by its index.
set -uo pipefail
source "$(dirname "$0")/common.bash"
start_test "$@"
require_built test_game
[ -f "$bin/KR7Vindledemo.dat" ] || fail "$bin/KR7Vindledemo.dat not built"
pictures=(wave-001 wave-003 wave-005 wave-007 wave-026 wave-113 wave-sample-grid)
for p in "${pictures[@]}"; do rm -f "$bin/../test-output/$p.jpg"; done
run_display_tests 600 test_game --gtest_filter='FormationWavesADisplay.*' || fail "formation wave display tests"
for p in "${pictures[@]}"; do
    [ -s "$bin/../test-output/$p.jpg" ] || fail "no $p.jpg in the test output"
done
echo "formation waves display: all checks passed"
