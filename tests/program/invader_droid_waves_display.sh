#!/usr/bin/env bash
# The invader block, a ring of droid trains round the safe middle and the droid rows on a private
# Xvfb screen with Mesa's software renderer, drawn from the game's own art in one process. One
# picture per wave, named by its index, is kept in build/test-output/ for a person to judge.
set -uo pipefail
source "$(dirname "$0")/common.bash"
start_test "$@"
require_built test_game
[ -f "$bin/KR7Vindledemo.dat" ] || fail "$bin/KR7Vindledemo.dat not built"
indices=(060 091 094)
for i in "${indices[@]}"; do rm -f "$bin/../test-output/wave-$i.jpg"; done
run_display_tests 300 test_game --gtest_filter='InvaderDroidWavesDisplay.*' || fail "invader and droid waves display test"
for i in "${indices[@]}"; do
    [ -s "$bin/../test-output/wave-$i.jpg" ] || fail "no wave-$i.jpg in the test output"
done
echo "invader and droid waves display: all checks passed"
