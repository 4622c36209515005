#!/usr/bin/env bash
# The frame-rate corner and the panels of dialogs and the pause menu, as a player sees them, on a
# private Xvfb screen. A first run with the settings' default (no frame rate): the quit question
# over the main menu's greeting and the pause menu over the game stand on fills that nothing behind
# shows through, and the top-right corner stays empty in a menu and in play. The frame rate then
# turned on in the settings file: a second run shows it two pixels inside that corner in a menu
# and in play. A picture of each goes to the test output.
set -uo pipefail
source "$(dirname "$0")/common.bash"
start_game_test "$@"
rm -f "$shots"/fps-*.png

regions() { "$py" "$(dirname "$0")/picture_regions.py" "$shots/$1.png" "${@:2}"; }
# corner_shows <picture> <yes|no>: the frame rate's text is (or is not) in the picture's corner.
corner_shows() {
    local white right top
    read -r white right top <<< "$(regions "$1" corner)"
    echo "$1: corner $white white pixels, right $right, top $top"
    if [ "$2" = yes ]; then
        [ "$white" -ge 15 ] && [ "$right" -ge 792 ] && [ "$top" -le 6 ] ||
            fail "$1: no frame rate in the top-right corner ($white white pixels, right $right, top $top)"
    else
        [ "$white" -lt 15 ] || fail "$1: something white in the top-right corner ($white pixels) with the frame rate off"
    fi
}
# flat <picture> <what> <x0> <y0> <x1> <y1>...: every rectangle of the picture is one plain fill.
flat() {
    local counts; counts="$(regions "$1" flat "${@:3}")"
    echo "$1: pixels off the fill: $counts"
    for c in $counts; do [ "$c" -eq 0 ] || fail "$1: the screen behind shows through $2 ($counts pixels off the fill)"; done
}
# flat_once_in <picture> <what> <x0> <y0> <x1> <y1>...: the window's picture taken again while a
# panel that has just been asked for is still coming in (bounded), then flat on the last one.
flat_once_in() {
    local started="$SECONDS"
    while :; do
        shot "$1" > /dev/null
        [ -z "$(regions "$1" flat "${@:3}" | tr -d ' 0\n')" ] && break
        kill -0 "$game_pid" 2>/dev/null && [ $((SECONDS - started)) -lt "$(patient 10)" ] || break
        sleep 0.2
    done
    flat "$@"
}
# in_play <prefix> <yes|no>: a solo game started from the main menu; a picture once its first wave
# runs (with the frame rate on, once the corner shows it: its first count comes after a while).
in_play() {
    start_solo_game "$1"
    wait_log "$game_log" "Wave 0 (WaveClassicFlag) created" 20 || fail "the first wave did not begin"
    local started="$SECONDS" white
    while :; do
        shot "${1}play" > /dev/null
        [ "$2" = yes ] || break
        read -r white _ <<< "$(regions "${1}play" corner)"
        [ "$white" -ge 15 ] && break
        kill -0 "$game_pid" 2>/dev/null && [ $((SECONDS - started)) -lt "$(patient 10)" ] || break
        sleep 0.2
    done
}

# First run: the default settings, no frame rate.
start_menus fps
skip_to_menu fps
shot fps-menu > /dev/null
hold_key Escape
wait_top "$game_log" DialogScreen 20 || fail "Escape on the main menu did not ask whether to quit"
# Between the question and its buttons, where the greeting stands beneath, and above the question.
flat_once_in fps-quit-question "the quit question" 200 214 600 238 200 152 600 188
hold_key Escape
wait_top "$game_log" GameContextMain 20 || fail "Escape on the question did not bring the main menu back"
point_at 600 120; sleep 0.3
in_play fps-off- no
corner_shows fps-off-chooser no
corner_shows fps-off-play no
# On the pause menu, once it has come in: under the title, left of and under the buttons, around
# the mute toggle.
quit_from_pause fps-off- flat_once_in fps-off-paused "the pause menu" 216 118 584 160 216 118 266 400 216 370 584 398 424 300 584 360
point_at 600 120; sleep 0.3
hold_key Escape
wait_screen menu 10 fps-off-end || fail "the main menu did not come back after the game"
quit_from_main_menu
[ "$exit_status" = 0 ] || fail "first run: exit status $exit_status"

# Second run: the frame rate asked for in the settings.
"$py" "$(dirname "$0")/settings_record.py" "$work/fps/home/$user_dir/KR7Vindledemo.hst" set bShowFps 1 ||
    fail "the settings file cannot be edited"
start_menus fps
skip_titles
wait_screen menu 10 fps-on-menu || fail "the main menu did not come up on the second run"
point_at 600 120; sleep 0.3
in_play fps-on- yes
corner_shows fps-on-chooser yes
corner_shows fps-on-play yes
quit_from_pause fps-on-
corner_shows fps-on-paused yes
point_at 600 120; sleep 0.3
hold_key Escape
wait_screen menu 10 fps-on-end || fail "the main menu did not come back after the game"
quit_from_main_menu
[ "$exit_status" = 0 ] || fail "second run: exit status $exit_status"
echo "PASS"
