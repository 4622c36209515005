#!/usr/bin/env bash
# A solo game saved at wave index 5 and continued, on a private Xvfb screen. First the game itself
# writes the saved game: a new mission whose first five waves the command line leaves empty
# (-testEmptyWavesBefore=5), so that each ends at once and the game saves after it, until the save
# that continues at index 5; then Quit game and the main menu. A second start continues that game
# from the solo menu: wave 5 is created and played, a picture of it is kept in the test output
# (saved-wave-five.png) and the log, complete once the game has ended, names the wave.
set -uo pipefail
source "$(dirname "$0")/common.bash"
start_game_test "$@"

# ---- the game writes its saved game ----
start_menus saved -testEmptyWavesBefore=5
skip_to_menu saved
home_dir="$work/saved/home/$user_dir"
start_solo_game saved-wave-five-new-
# Five saves after the five empty waves (the file changes each time).
save_changes=0
last=""
for _ in $(seq 1 "$(patient 180)"); do
    now="$(stat -c %y "$home_dir"/KR7Vindledemo.pro.W* 2>/dev/null | head -n 1)"
    if [ -n "$now" ] && [ "$now" != "$last" ]; then save_changes=$((save_changes + 1)); last="$now"; fi
    [ "$save_changes" -ge 5 ] && break
    kill -0 "$game_pid" 2>/dev/null || fail "the first game ended before its save at wave 5"
    sleep 0.5
done
[ "$save_changes" -ge 5 ] || fail "the game saved $save_changes times, not 5"
quit_from_pause saved-wave-five-first-
xdotool mousemove --window "$win" 600 120; sleep 0.3
hold_key Escape
wait_screen menu 10 saved-wave-five-first-after || fail "the main menu did not come back after the first game"
quit_from_main_menu
[ "$exit_status" = 0 ] || fail "the first game's exit status $exit_status"
cp "$(log_of saved)" "$shots/saved-wave-five-first.log" 2>/dev/null
in_order saved "Wave 4 (" "left empty by the command line" "Saving progress: WAVE (5)" ||
    fail "the first game did not save at wave 5 (see saved-wave-five-first.log)"

# ---- a second start continues it ----
start_menus saved
hold_key space; sleep 0.5; hold_key space
wait_screen menu 10 saved-wave-five-menu || fail "the main menu did not come up on the second start"
xdotool mousemove --window "$win" 600 120; sleep 0.3
# Start, alone, NEXT on the solo menu: with a saved game its Continue is chosen.
start_solo_game saved-wave-five-
sleep "$(patient 12)"
xdotool mousemove --window "$win" 600 120
kill -0 "$game_pid" 2>/dev/null || fail "the continued game ended"
wave_shot="$(shot saved-wave-five)"
[ "$(echo "$wave_shot" | awk '{print $2 + $3 + $4}')" -gt 500 ] || fail "the continued game's screen is blank: $wave_shot"
quit_from_pause saved-wave-five-
xdotool mousemove --window "$win" 600 120; sleep 0.3
hold_key Escape
wait_screen menu 10 saved-wave-five-after || fail "the main menu did not come back after the continued game"
quit_from_main_menu
[ "$exit_status" = 0 ] || fail "the second game's exit status $exit_status"
log="$(log_of saved)"
cp "$log" "$shots/saved-wave-five.log" 2>/dev/null
in_order saved "Found savegame type 0" "Wave 5 (WaveZoravarsNChicks) created" ||
    fail "the continued game did not play wave 5 from the saved game (see saved-wave-five.log)"
grep -qF "left empty by the command line" "$log" && fail "the second start left a wave empty"
stand_in="$(grep -F "stand-in: WaveZoravarsNChicks" "$log" | head -n 1)"
[ -z "$stand_in" ] || fail "wave 5 is still a stand-in: $stand_in"
echo "PASS: saved_wave_five"
