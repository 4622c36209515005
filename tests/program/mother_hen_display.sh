#!/usr/bin/env bash
# The mother hen's egg on a private Xvfb screen with Mesa's software renderer, drawn from the
# game's own art in one live game: whole, then with half its shell broken away. The pictures are
# kept in build/test-output/.
set -uo pipefail
source "$(dirname "$0")/common.bash"
start_test "$@"
require_built test_game
[ -f "$bin/KR7Vindledemo.dat" ] || fail "$bin/KR7Vindledemo.dat not built"
pictures=(mother-hen-egg-whole mother-hen-egg-chipped)
for p in "${pictures[@]}"; do rm -f "$bin/../test-output/$p.jpg"; done
run_display_tests 300 test_game --gtest_filter='MotherHenDisplay.*' || fail "mother hen display test"
for p in "${pictures[@]}"; do
    [ -s "$bin/../test-output/$p.jpg" ] || fail "no $p.jpg in the test output"
done
echo "mother hen display: all checks passed"
