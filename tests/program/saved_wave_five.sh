#!/usr/bin/env bash
# A solo game saved at wave index 5 and continued, on a private Xvfb screen. A first run of the game
# makes the player and the game's own saving (run by the saved-game writer program, through the
# player's profile) leaves a game saved at index 5 in that player's folder. A second start continues
# that game from the solo menu: wave 5 is created and played, a picture of it is kept in the test
# output (saved-wave-five.png) and the log, complete once the game has ended, names the wave.
set -uo pipefail
source "$(dirname "$0")/common.bash"
start_game_test "$@"

write_saved_game saved 5

# ---- a second start continues it ----
start_menus saved
skip_titles
wait_screen menu 10 saved-wave-five-menu || fail "the main menu did not come up on the second start"
xdotool mousemove --window "$win" 600 120; sleep 0.3
# Start, alone, NEXT on the solo menu: with a saved game its Continue is chosen.
start_solo_game saved-wave-five-
xdotool mousemove --window "$win" 600 120
wait_log "$game_log" "Wave 5 (WaveZoravarsNChicks) created" 40 || fail "the continued game did not create wave 5"
wave_shot="$(wait_shot saved-wave-five '$2 + $3 + $4 > 500' 20)" || fail "the continued game's screen is blank: $wave_shot"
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
grep -qF "Wave 0 (WaveClassicFlag) created" "$log" && fail "the continued game started afresh"
stand_in="$(grep -F "stand-in: WaveZoravarsNChicks" "$log" | head -n 1)"
[ -z "$stand_in" ] || fail "wave 5 is still a stand-in: $stand_in"
echo "PASS: saved_wave_five"
