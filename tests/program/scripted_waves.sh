#!/usr/bin/env bash
# Solo games saved at wave 11 and at wave 30 and continued, on a private Xvfb screen. For each, a
# first run makes the player and the saved-game writer leaves the game saved at that wave; a second
# run continues it from the solo menu and plays as first_wave.sh does: Space held to fire, the ship
# steered by the picture of the screen (aim_step.py), until the player's files are saved after the
# wave (or a time limit). Pictures of the play go to the test output. The log, complete once the
# game has ended, must tell that the wave was created and then ended, and the game must end with 0.
set -uo pipefail
source "$(dirname "$0")/common.bash"
start_game_test "$@"
rm -f "$shots"/scripted-wave-*.png

# play_saved <run> <index> <wave class>
play_saved() {
    local run="$1" index="$2" class="$3"
    write_saved_game "$run" "$index"
    start_menus "$run"
    skip_titles
    wait_screen menu 10 "scripted-wave-$index-menu" || fail "the main menu did not come up for wave $index"
    xdotool mousemove --window "$win" 600 120; sleep 0.3
    local profile="$work/$run/home/$user_dir/KR7Vindledemo.pro"
    start_solo_game "scripted-wave-$index-"
    # The chapter title and the wave's preparation come first.
    wait_log "$game_log" "Wave $index ($class) created" 60 || fail "the continued game did not create wave $index"
    xdotool mousemove --window "$win" 400 400
    kill -0 "$game_pid" 2>/dev/null || fail "the game ended before wave $index"
    local saved_before; saved_before="$(stat -c %y "$profile" 2>/dev/null)"
    local play_seconds; play_seconds="$(patient 90)"
    [ "$play_seconds" -gt 150 ] && play_seconds=150
    local started; started="$(date +%s)"
    local over="" shots_taken=0
    xdotool keydown space
    aim_step_key Down 0.8
    while [ $(($(date +%s) - started)) -lt "$play_seconds" ]; do
        [ "$(stat -c %y "$profile" 2>/dev/null)" != "$saved_before" ] && { over=1; break; }
        kill -0 "$game_pid" 2>/dev/null || fail "the game ended during wave $index"
        if [ $(($(date +%s) - started)) -ge $((shots_taken * 6)) ]; then
            shot "scripted-wave-$index-play-$shots_taken" > /dev/null
            shots_taken=$((shots_taken + 1))
        fi
        aim_move
    done
    xdotool keyup space
    echo "wave $index: played $(($(date +%s) - started)) s; ended: ${over:-no}"
    shot "scripted-wave-$index-over" > /dev/null
    quit_from_pause "scripted-wave-$index-"
    xdotool mousemove --window "$win" 600 120; sleep 0.3
    hold_key Escape
    wait_screen menu 10 "scripted-wave-$index-after" || fail "the main menu did not come back after wave $index"
    quit_from_main_menu
    [ "$exit_status" = 0 ] || fail "wave $index: exit status $exit_status"
    local log; log="$(log_of "$run")"
    cp "$log" "$shots/scripted-wave-$index.log" 2>/dev/null
    in_order "$run" "Found savegame type 0" "Wave $index ($class) created" "Wave $index ($class) ended" ||
        fail "the log does not tell that wave $index was created and then ended (see scripted-wave-$index.log)"
    grep -qF "Wave 0 (WaveClassicFlag) created" "$log" && fail "the game of wave $index started afresh"
}

play_saved eleven 11 WaveBarrierIntroduction
play_saved thirty 30 WaveFeatherBelt
stand_in="$(grep -F "stand-in: WaveFeatherBelt" "$(log_of thirty)" | head -n 1)"
[ -z "$stand_in" ] || fail "the feather belt is still a stand-in: $stand_in"
echo "PASS: scripted_waves"
