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
wait_top "$game_log" ContextStartGame 20 || fail "the chooser did not come up"
# The second row of the chooser (two players), then NEXT; then NEXT on the settings screen.
click_at 75 160
click_at 705 440
wait_top "$game_log" ContextNetGameSettings 20 || fail "the game settings did not come up"
shot two-settings > /dev/null
click_at 705 440
wait_top "$game_log" ContextNetManager 20 || fail "the game did not start"
# The menus were clicked, so the pointer steers the first player's ship until a key is pressed: it
# rests in the middle, where the ships come in.
xdotool mousemove --window "$win" 400 240

# Where the players' ships are by their pale tints (the wave's white titles and yellow chicks do not
# count): "<mean x> <count>" inside the window's rectangle <x0> <y0> <x1> <y1>.
ships_in() { "$py" "$(dirname "$0")/window_centroid.py" "$win" "$1" "$2" "$3" "$4" tinted | awk '{print $1, $2}'; }
# The ships arrive together in the middle of the screen. They are steered as soon as they are there:
# about twelve seconds later the first wave's flock dives through that place, and a crashed ship
# flashes under its arrival rings, where its tints cannot be told.
arrived=""
for _ in $(seq 1 $((2 * $(patient 20)))); do
    kill -0 "$game_pid" 2>/dev/null || fail "the game ended"
    read -r start_x start_n <<< "$(ships_in 0 140 800 340)"
    [ "$start_n" -ge 200 ] && { arrived=1; break; }
    sleep 0.5
done
shot two-game > /dev/null
[ -n "$arrived" ] || fail "no ships on the screen"
[ "$start_x" -gt 340 ] && [ "$start_x" -lt 460 ] || fail "the ships did not arrive in the middle (x $start_x)"
# Both players steer at once, the first to the left on its arrow key and the second to the right on
# D: each key must move a ship of its own, one into each side of the screen. The keys stay held
# until both ships show there (a busy machine runs fewer frames a second; a ship the flock brings
# down flies in again in the middle and goes on).
apart() {
    read -r left_x left_n <<< "$(ships_in 0 140 400 340)"
    read -r right_x right_n <<< "$(ships_in 400 140 800 340)"
    [ "$left_n" -ge 100 ] && [ "$left_x" -lt $((start_x - 40)) ] && [ "$right_n" -ge 100 ] && [ "$right_x" -gt $((start_x + 40)) ]
}
xdotool keydown Left d
for _ in $(seq 1 $(patient 20)); do
    sleep 0.5
    apart && break
    kill -0 "$game_pid" 2>/dev/null || fail "the game ended"
done
xdotool keyup Left d
shot two-moved > /dev/null
[ "$left_n" -ge 100 ] && [ "$left_x" -lt $((start_x - 40)) ] || fail "the first player's Left did not move a ship to the left ($start_x, then $left_x from $left_n pixels)"
[ "$right_n" -ge 100 ] && [ "$right_x" -gt $((start_x + 40)) ] || fail "the second player's D did not move a ship to the right ($start_x, then $right_x from $right_n pixels)"

quit_from_pause two-
xdotool mousemove --window "$win" 600 120; sleep 0.3
hold_key Escape
wait_screen menu 10 two-after || fail "the main menu did not come back after the game"
quit_from_main_menu
[ "$exit_status" = 0 ] || fail "exit status $exit_status"
log="$(log_of two)"
grep -qF "Starting net manager for gametype 1, bFriendsGame=0, bDoNotMatch=0" "$log" || fail "no two-player manager"
[ "$(grep -cF "Player 'ann' joined." "$log")" -ge 2 ] || fail "the two players did not both join"
grep -qF "> You left the game." "$log" || fail "Quit game did not end the game"
echo "PASS: two_players"
