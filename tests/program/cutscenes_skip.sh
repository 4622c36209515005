#!/usr/bin/env bash
# A new solo game opens with the six scenes of chapter 1's story, on a private Xvfb screen: the
# first is skipped with the fire key (on its release), the second with a click, and Escape closes
# the rest of the stack; the first wave follows. The log names each scene as it starts and ends;
# pictures of the scenes and of the wave go to the test output (cutscene-skip-*).
set -uo pipefail
export QEL_PLAY_CUTSCENES=1
source "$(dirname "$0")/common.bash"
start_game_test "$@"

start_menus story
skip_to_menu story
# The log is complete only once the game has ended: the steps wait on the clock, and the order is
# read from the log afterwards.
start_solo_game cutscene-skip-
sleep "$(patient 6)"
kill -0 "$game_pid" 2>/dev/null || fail "the game ended at its start"
shot cutscene-skip-intro1 > /dev/null
hold_key space
sleep 3
shot cutscene-skip-intro2 > /dev/null
click_at 400 240
sleep 1
hold_key Escape
sleep "$(patient 8)"
shot cutscene-skip-first-wave > /dev/null
leave_game cutscene-skip-
in_order story "Cutscene CutsceneIntro1 starts" "Cutscene CutsceneIntro1 skipped" "Cutscene CutsceneIntro1 ends" \
    "Cutscene CutsceneIntro2 starts" "Cutscene CutsceneIntro2 skipped" "Cutscene CutsceneIntro2 ends" \
    "Cutscene CutsceneIntro3 starts" "Wave 0 (WaveClassicFlag) created" || fail "the scenes were not played and skipped in order"
[ "$(count_in_log story "Cutscene CutsceneIntro4 starts")" = 0 ] || fail "Escape did not close the whole stack"
echo "PASS: two scenes skipped, the rest closed, the first wave followed"
