#!/usr/bin/env bash
# A new solo game opens with the scenes of chapter 1's story, on a private Xvfb screen: the scene
# playing is skipped with the fire key (on its release), the next with a click, and Escape closes
# the rest of the stack; the first wave follows, and the ship remarks on it in its bubble. The log
# names each scene as it starts and ends and the remark; pictures of the scenes, the remark and the
# wave go to the test output (cutscene-skip-*).
set -uo pipefail
export QEL_PLAY_CUTSCENES=1
source "$(dirname "$0")/common.bash"
start_game_test "$@"

start_menus story
skip_to_menu story
# Each press waits for the log to tell its scene started, and for the scene's first caption (white
# letters along the bottom) for its picture; the order is read from the log at the end.
scene_starts() {
    wait_log "$game_log" "Cutscene $1 starts" 30 || fail "$1 did not start: $(grep -F "Cutscene " "$game_log" | tail -1)"
}
caption() {
    wait_picture 100 425 700 480 pale '$2 >= 150' 20 || fail "no caption in $1"
    shot "cutscene-skip-$2" > /dev/null
}
start_solo_game cutscene-skip-
scene_starts CutsceneIntro1
caption CutsceneIntro1 intro1
hold_key space
scene_starts CutsceneIntro2
caption CutsceneIntro2 intro2
click_at 400 240
scene_starts CutsceneIntro3
hold_key Escape
# The pointer, moved, steers the ship: low in the middle, where it is flown, and its remark clear
# of the wave's title in the middle of the screen.
xdotool mousemove --window "$win" 400 400
# The chapter's title and the first wave's preparation come before the wave is made; a busy
# machine takes longer over them. The wave opens with the ship's remark, shown for a few seconds:
# watched for, and its picture kept.
remark="$("$py" "$(dirname "$0")/speech_bubble.py" "$(patient 20)" "$win" "$shots/cutscene-skip-remark.png")" ||
    fail "the ship's remark did not show in its bubble at the ship: $remark"
shot cutscene-skip-first-wave > /dev/null
leave_game cutscene-skip-
cp "$(log_of story)" "$shots/cutscene-skip.log"
# The first scene was skipped by fire, the second by the click, the third was playing when Escape
# closed the stack, and nothing started after it.
steps="$(grep -oE "Cutscene [A-Za-z0-9]+ (starts|skipped|ends)|Wave 0 \(WaveClassicFlag\) created" "$(log_of story)" |
    awk '$1 == "Wave" { print "wave"; exit } { print $3 }' | tr '\n' ' ')"
case "$steps" in
    *"starts skipped ends starts skipped ends starts wave "*) ;;
    *) fail "the scenes were not skipped and closed as pressed: $steps" ;;
esac
[ "$(count_in_log story "skipped")" = 2 ] || fail "not exactly two scenes were skipped"
in_order story "Cutscene CutsceneIntro1 starts" "Wave 0 (WaveClassicFlag) created" \
    'local_say(): Ship says "Let the feathers fly!"' || fail "the story did not open the game with the ship's remark"
echo "PASS: two scenes skipped, the rest closed, the first wave followed with the ship's remark ($remark)"
