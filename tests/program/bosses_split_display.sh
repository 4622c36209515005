#!/usr/bin/env bash
# The bosses that split and shatter on a private Xvfb screen with Mesa's software renderer, drawn from
# the game's own art in one live game. The pictures are kept in build/test-output/: an infini-chick
# flinching and spraying beside the brood's super chick and its arcs, the four tinted boss chicks,
# the chunk invader with holes shot in it and the apple core in its rings.
set -uo pipefail
source "$(dirname "$0")/common.bash"
start_test "$@"
require_built test_game
[ -f "$bin/KR7Vindledemo.dat" ] || fail "$bin/KR7Vindledemo.dat not built"
pictures=(bosses-split-chicks bosses-split-bosschicks bosses-split-invader bosses-split-applecore)
for p in "${pictures[@]}"; do rm -f "$bin/../test-output/$p.jpg"; done
run_display_tests 300 test_game --gtest_filter='BossesSplitDisplay.*' || fail "bosses split display tests"
for p in "${pictures[@]}"; do
    [ -s "$bin/../test-output/$p.jpg" ] || fail "no $p.jpg in the test output"
done
echo "bosses split display: all checks passed"
