#!/usr/bin/env bash
# Starting a game as a player would, on a private Xvfb screen: main menu -> start -> alone -> the
# solo menu's mission (a game saved at a wave that cannot reach the ship); the game runs with its
# HUD, the ship flies with the arrow keys and fires; Escape opens the pause menu; Quit game ends it
# and the chooser comes back; Escape returns to the main menu, which saves the player's files. The
# game's network log goes with it; what a crash would have left is played back from the chooser's
# playback row (not release mode) to its end.
set -uo pipefail
source "$(dirname "$0")/common.bash"
start_game_test "$@"

# The ship is flown and fires in a wave that cannot reach it, so that a slow machine (a sanitized
# game among other runs) does not lose it to the enemies while the keys are tried: the player's
# first start names them, and the game's own saving leaves their solo game saved at wave index 8,
# where the safebox glides to the middle of the playfield and waits there to be shot open, far
# above the ship; nothing else comes until it is. The next start goes from the main menu to the
# chooser, alone, and the solo menu's NEXT into that game. Outside release mode, so the chooser
# offers the playback of the recorded game.
menu_config='[Qel]\ndebugCode=60413\n'
write_saved_game solo 8
profile="$work/solo/home/$user_dir/KR7Vindledemo.pro"
touch "$work/before-the-game"
start_menus_window solo
logo_shown game-start-logo || fail "the logo did not come up"
skip_titles
wait_screen menu 10 || fail "the main menu did not come up"
point_at 600 120; sleep 0.3
start_solo_game
wait_log "$game_log" "Wave 8 (WaveSafeboxIntroduction) created" 40 || fail "the game did not go on at the safebox's wave"
# The log tells each state of the player's ship: the game is under way once it has flown in (while
# its shield is up).
ship="Ship of 'ann' is"
wait_log "$game_log" "$ship flying." 30 || fail "the ship did not fly in: $(grep -F "$ship" "$game_log")"
# The menus were clicked, so the pointer steers the ship until a key is pressed: it rests low in
# the middle, where the ship comes in and is flown, well below the safebox.
xdotool mousemove --window "$win" 400 400
game_shot="$(shot game)"
[ "$(echo "$game_shot" | awk '{print $2 + $3 + $4}')" -gt 500 ] || fail "the game screen is blank: $game_shot"
still_running_after 1 || fail "the game ended by itself"
# The ship flies with the arrow keys: the white shape of the ship in the playfield's low band
# (clear of the HUD panels, and below the titles and the safebox, whose white would pull the mean to
# the middle) moves left, then right.
ship_x() { "$py" "$(dirname "$0")/window_centroid.py" "$win" 0 300 800 455 pale | awk '{print $1}'; }
# Should the ship crash all the same, that try does not count (an explosion's glare is no ship), and
# the next waits for the ship to fly again; up to three tries.
for try in 1 2 3; do
    crashed="$(log_count "$game_log" "$ship crashed.")"
    wait_log_count "$game_log" "$ship flying." $((crashed + 1)) 20 ||
        fail "the ship did not come back: $(grep -F "$ship" "$game_log" | tail -1)"
    # Each key held (a second or two, as a finger) until the ship has got there: Left until it
    # stops short of the left edge, Right until it is well to the right (bounded: a busy machine
    # runs fewer frames a second).
    xdotool keydown Left; sleep 1.2
    left_x="$(ship_x)"
    for _ in $(seq 1 "$(patient 10)"); do
        sleep 0.3
        x="$(ship_x)"
        [ "$x" -ge 0 ] && [ "$left_x" -ge 0 ] && [ $((left_x - x)) -le 3 ] && break
        left_x="$x"
    done
    xdotool keyup Left
    left_x="$(ship_x)"; shot ship-left > /dev/null
    xdotool keydown Right; sleep 1.2
    for _ in $(seq 1 "$(patient 20)"); do
        right_x="$(ship_x)"
        [ "$left_x" -ge 0 ] && [ "$right_x" -gt $((left_x + 200)) ] && break
        sleep 0.3
    done
    xdotool keyup Right
    right_x="$(ship_x)"; shot ship-right > /dev/null
    flew=yes
    [ "$(log_count "$game_log" "$ship crashed.")" = "$crashed" ] || flew="no, it crashed"
    [ "$flew" = yes ] && [ "$left_x" -ge 0 ] && [ "$right_x" -gt $((left_x + 200)) ] && break
done
[ "$flew" = yes ] && [ "$left_x" -ge 0 ] && [ "$right_x" -gt $((left_x + 200)) ] ||
    fail "the ship did not fly with the arrow keys ($left_x, then $right_x; flew: $flew)"
xdotool keydown space; sleep 0.6
shot ship-fire > /dev/null
xdotool keyup space
# The client records the game's traffic while it runs; a crash now would leave this behind.
net_log="$work/solo/home/$user_dir/crash.KR7Vindledemo.net"
[ -s "$net_log" ] || fail "the client records no network log while the game runs"
cp "$net_log" "$work/left-by-a-crash.net"

# The pause menu's Quit game ends the game; the chooser is beneath.
quit_from_pause

# A game that ended normally leaves no traffic behind for the next error report; the playback row
# (outside release mode) plays what a crash left to its end.
[ -e "$net_log" ] && fail "the network log outlived the game"
cp "$work/left-by-a-crash.net" "$net_log"
click_at 75 360
click_at 705 440
# The log tells the playback's end; on the screen it is over once the manager's own screen, with
# its buttons at the bottom, replaces the game: the straight green edges of Cancel and of the wide
# button beside it (the game's green starfield clouds can hold as many green pixels there, and the
# replayed pause panel has an edge as long, but neither makes both rows).
wait_log "$game_log" "> The playback has finished." 90 || fail "the playback did not finish"
wait_picture 10 410 185 470 "" '$4 >= 140' 20 && wait_picture 265 410 535 470 "" '$4 >= 220' 20 ||
    fail "the manager's buttons did not come back after the playback"
shot playback-end > /dev/null
xdotool mousemove --window "$win" 600 120; sleep 0.3
# Escape closes the manager's screen, then the chooser.
back_to ContextStartGame
back_to GameContextMain
wait_screen menu 10 after-playback || fail "Escape twice did not bring the main menu back after the playback"
[ "$profile" -nt "$work/before-the-game" ] || fail "the profile was not saved after the game"

quit_from_main_menu
cp "$game_log" "$shots/game-start.log" 2>/dev/null
[ "$exit_status" = 0 ] || fail "exit status $exit_status"
in_order solo "Choose the kind of game." "Starting net manager for gametype 0, bFriendsGame=0" \
    "Starting net manager for gametype 0, bFriendsGame=0, bDoNotMatch=0" "Heads-up display on the left side." \
    "Player 'ann' joined." "onStateChange(): State=7" "The game is paused." "> You left the game." "onStateChange(): State=8" \
    "Starting net manager for gametype 4, bFriendsGame=0, bDoNotMatch=0" "> The playback has finished." \
    "saveUserData(): Saving." || fail "the log does not tell the game's road"
echo "PASS: game_start"
