#!/usr/bin/env bash
# A player who has written bSimulate256x256TextureHW=No into the settings file starts a new solo
# game on a private Xvfb screen: the opening story plays into CutsceneIntro5, whose egg cannon is
# art wider than one texture may be, and through to its end; then the first wave, and the game is
# left through its menus and must end with status 0. The scene's pictures go to the test output
# (story-unsimulated-*).
set -uo pipefail
export QEL_PLAY_CUTSCENES=1
source "$(dirname "$0")/common.bash"
start_game_test "$@"

menu_window='[QelGraphics]\nbFullScreen=No\nvideoModeWidth=800\nvideoModeHeight=480\nbSimulate256x256TextureHW=No\n'
start_menus story
grep -qx "bSimulate256x256TextureHW=No" "$work/story/home/$user_dir/KR7Vindledemo.cfg" ||
    fail "the settings lost the player's bSimulate256x256TextureHW=No"
skip_to_menu story
start_solo_game story-unsimulated-

scene_starts() {
    wait_log "$game_log" "Cutscene $1 starts" 30 ||
        fail "$1 did not start: $(grep -F "Cutscene " "$game_log" | tail -1)"
}
# The scenes before the egg cannon's are skipped with fire (on its release), again while a press
# falls where the scene does not take it.
skip_scene() {
    scene_starts "$1"
    for _ in 1 2 3 4 5; do
        hold_key space
        wait_log "$game_log" "Cutscene $1 skipped" 3 && return 0
    done
    fail "$1 was not skipped"
}
for scene in CutsceneIntro1 CutsceneIntro2 CutsceneIntro3 CutsceneIntro4; do skip_scene "$scene"; done
scene_starts CutsceneIntro5
# The scene plays on: its captions come (white letters along the bottom), and it ends by itself.
wait_picture 100 425 700 480 pale '$2 >= 150' 40 || fail "no caption in CutsceneIntro5"
shot story-unsimulated-intro5 > /dev/null
wait_log "$game_log" "Cutscene CutsceneIntro5 ends" 40 || fail "CutsceneIntro5 did not play to its end"
scene_starts CutsceneIntro6
hold_key Escape
wait_log "$game_log" "Wave 0 (WaveClassicFlag) created" 60 || fail "the first wave did not follow the story"
leave_game story-unsimulated-
cp "$(log_of story)" "$shots/story-unsimulated.log"
bad="$(grep -E "Assertion|ERROR" "$(log_of story)" | head -3)"
[ -z "$bad" ] || fail "the log is not clean: $bad"
echo "PASS: the opening story played through CutsceneIntro5 with the simulated limit off; the game ended with status 0"
