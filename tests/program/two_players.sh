#!/usr/bin/env bash
# Two players on one computer, on a private Xvfb screen: main menu -> start -> two players ->
# network game settings -> NEXT; both players join, the first player's ship flies on the arrow
# keys and the second player's on D (its right key); the pause menu's Quit game ends the game and
# the main menu comes back.
set -uo pipefail
source "$(dirname "$0")/common.bash"
start_game_test "$@"

start_menus two
skip_to_menu two
click_at 400 290
sleep 1.5
# The second row of the chooser (two players), then NEXT; then NEXT on the settings screen.
click_at 75 160
click_at 705 440
sleep 1.5
shot two-settings > /dev/null
click_at 705 440
sleep 6
xdotool mousemove --window "$win" 600 120
shot two-game > /dev/null
kill -0 "$game_pid" 2>/dev/null || fail "the game ended"

# The ships' mean place by their players' tints, so that the wave's titles and chicks arriving on a
# slow machine do not pull it.
ships_x() { "$py" "$(dirname "$0")/window_centroid.py" "$win" 0 140 800 340 tinted | awk '{print $1}'; }
start_x="$(ships_x)"
xdotool keydown Left; sleep 2.4; xdotool keyup Left
after_first="$(ships_x)"; shot two-first-left > /dev/null
xdotool keydown d; sleep 2.4; xdotool keyup d
after_second="$(ships_x)"; shot two-second-right > /dev/null
[ "$start_x" -ge 0 ] || fail "no ships on the screen"
[ "$after_first" -lt $((start_x - 40)) ] || fail "the first player's Left did not move a ship ($start_x, then $after_first)"
[ "$after_second" -gt $((after_first + 40)) ] || fail "the second player's D did not move a ship ($after_first, then $after_second)"

hold_key Escape
sleep 1.5
shot two-paused > /dev/null
click_at 400 240
sleep 2
xdotool mousemove --window "$win" 600 120; sleep 0.3
hold_key Escape
wait_screen menu 10 two-after || fail "the main menu did not come back after the game"
hold_key Escape; sleep 0.8
xdotool mousemove --window "$win" 400 5; sleep 0.3
hold_key Down; sleep 0.2; hold_key Return
wait_exit 20
[ "$exit_status" = 0 ] || fail "exit status $exit_status"
log="$(log_of two)"
grep -qF "Starting net manager for gametype 1, bFriendsGame=0, bDoNotMatch=0" "$log" || fail "no two-player manager"
[ "$(grep -cF "Player 'ann' joined." "$log")" -ge 2 ] || fail "the two players did not both join"
grep -qF "> You left the game." "$log" || fail "Quit game did not end the game"
echo "PASS: two_players"
