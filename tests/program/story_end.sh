#!/usr/bin/env bash
# A new solo game whose chapter 1 story is left to play to its end, full screen on a private Xvfb
# screen of 1024 x 768 (the game's 800 x 480 screen letterboxed in it): the last scene closes the
# hyperspace ring as it ends, and the first wave must come up visible under it, with the ship, its
# remark and the HUD, and so must the pause menu. The story runs at a fixed
# step of a quarter second a frame ("-cutsceneStep=250", outside release mode), so its three and a
# half minutes pass in a few hundred frames; nothing else of the game is hurried. Pictures go to the
# test output (story-end-*).
set -uo pipefail
export QEL_PLAY_CUTSCENES=1
source "$(dirname "$0")/common.bash"
start_game_test "$@"

menu_config='[Qel]\ndebugCode=60413\n'
menu_window='[QelGraphics]\nbFullScreen=Yes\nvideoModeWidth=1024\nvideoModeHeight=768\n'
# The screen's 5:3 picture fills the width; the bars above and below are the letterbox's.
export QEL_TEST_VIEW="1024 614 0 77"
start_menus story-end -cutsceneStep=250
skip_to_menu story-end
start_solo_game story-end-
point_at 400 400
log="$(log_of story-end)"
# The log is complete only once the game has ended: the screen is watched instead. The story plays
# to its end and the wave opens with the ship's remark: seen in its bubble at the ship, the screen
# is not black.
remark="$("$py" "$(dirname "$0")/speech_bubble.py" "$(patient 120)" "$win" "$shots/story-end-remark.png")" ||
    fail "the first wave stayed unseen after the story (no remark in a bubble at the ship): $remark"
# Space is mostly black: what counts is how much is lit (the stars, the ship, the HUD, the menu).
seen="$(wait_shot story-end-first-wave '$2 + $3 + $4 > 3000' 10)" || fail "the first wave's screen is black: $seen"
# The pause menu over the game, then back to it.
hold_key Escape
wait_log "$game_log" "$paused_line" 20 || fail "Escape did not pause the game"
paused="$(wait_shot story-end-paused '$2 + $3 + $4 > 10000' 10)" || fail "the pause menu is black: $paused"
hold_key Escape
wait_log "$game_log" "The game goes on." 20 || fail "Escape did not close the pause menu"
leave_game story-end-
cp "$log" "$shots/story-end.log"
grep -qF "skipped" "$log" && fail "a scene was skipped: $(grep -F skipped "$log" | head -1)"
in_order story-end "Cutscene CutsceneIntro1 starts" "Cutscene CutsceneIntro6 starts" "Cutscene CutsceneIntro6 ends" \
    "Wave 0 (WaveClassicFlag) created" 'local_say(): Ship says' || fail "the story did not lead into the first wave"
echo "PASS: the story ended by itself and the first wave showed ($remark)"
