#!/usr/bin/env bash
# The menus as a player meets them, on a private Xvfb screen: the loader runs, the logo shows and
# closes on its own time, the opening titles roll over the starfield with the copyright line and
# stay until a key or click, the main menu comes up (it
# saves the user's data each time it is shown); the mouse and the keyboard reach every button;
# Escape asks first, NO keeps the menu and YES ends the game with status 0. Screenshots of the
# screens go to the build folder's test-output.
set -uo pipefail
source "$(dirname "$0")/common.bash"
start_game_test "$@"

# Loader, logo, opening titles, main menu; the mouse and then the keyboard reach every button.
start_menus_window main
logo_shown logo || fail "main: the logo did not come up"
wait_log "$game_log" "$loaded_line" 60 || fail "main: the loader did not finish"
wait_screen other 5 titles || fail "the logo is still shown after its time"
# The titles roll over the starfield; 6 seconds in, the game's title and the copyright line come,
# the line white across the bottom of the screen.
bottom_white() { "$py" "$(dirname "$0")/window_centroid.py" "$win" 150 440 650 480 pale | awk '{print $2}'; }
white=0
for _ in $(seq 1 "$(patient 24)"); do white="$(bottom_white)"; [ "$white" -gt 150 ] && break; sleep 0.5; done
titles="$(shot titles)"
[ "$white" -gt 150 ] || fail "no copyright line at the bottom of the opening titles ($white)"
[ "$(echo "$titles" | awk '{print $4}')" -gt 2000 ] || fail "the opening titles are not over the starfield: $titles"
# (The log tells which screen is up: the title's green glow can fill as much of the screen as the
# menu's frames.)
[ "$(top_screen "$game_log")" = ContextPresents ] ||
    fail "the opening titles closed by themselves (on top: $(top_screen "$game_log"))"
click_at 400 240
name_first_player
wait_screen menu 5 main-menu || fail "a click did not close the opening titles"
xdotool mousemove --window "$win" 600 120; sleep 0.5
shot main-menu > /dev/null
# The game-type chooser is a menu of its own: it opens, and Escape brings the main menu back.
through_chooser() {
    eval "$1"
    wait_top "$game_log" ContextStartGame 20 || fail "$2 did not open the chooser"
    # Its buttons and rows are green, but fewer than the main menu's six wide frames (once it has
    # come in).
    local g; g="$(wait_shot "chooser-$3" '$3 > 3000 && $3 < 7000' 5)" ||
        fail "$2 did not open the chooser (green $(green_of "$g"))"
    hold_key Escape
    xdotool mousemove --window "$win" 600 120; sleep 0.3
    wait_screen menu 5 || fail "Escape did not bring the main menu back from $2"
}
# The options menu looks like a menu of its own and the credits like neither: each opens (the log
# tells, at the end), and Escape brings the main menu back.
through_screen() {
    eval "$1"
    wait_top "$game_log" "$4" 20 || fail "$2 did not open $4"
    sleep 0.5
    shot "$3" > /dev/null
    hold_key Escape
    xdotool mousemove --window "$win" 600 120; sleep 0.3
    wait_screen menu 5 || fail "Escape did not bring the main menu back from $2"
}
open_screen() {
    if [ "$1" = 0 ]; then through_chooser "$2" "$3: ${screens[$1]}" "$3"
    elif [ "$1" = 1 ]; then through_page "$2" "$3: ${screens[$1]}"
    else through_screen "$2" "$3: ${screens[$1]}" "${screens[$1]}-$3" "${screens[$1]}"
    fi
}
for i in 0 1 2 3; do open_screen "$i" "click_at 400 ${button_y[$i]}" click; done
for i in 0 1 2 3; do
    open_screen "$i" "xdotool mousemove --window \"\$win\" 400 5; sleep 0.3; for _ in \$(seq 0 $((i + 1))); do nav_key Down || fail 'keys: Down did not move on the main menu'; done; hold_key Return" keys
done
# Escape asks; NO keeps the menu; Escape again and YES ends the game with status 0.
hold_key Escape
wait_top "$game_log" DialogScreen 20 || fail "Escape on the main menu did not ask whether to quit"
question="$(wait_shot question '$2 > 100' 5)" || fail "no question on the screen: $question"
xdotool mousemove --window "$win" 400 5; sleep 0.3
nav_key Down || fail "Down did not reach the question's buttons"
nav_key Right || fail "Right did not reach NO"
hold_key Return
wait_top "$game_log" GameContextMain 20 || fail "NO did not close the question"
wait_screen menu 5 || fail "NO did not bring the main menu back"
quit_from_main_menu
[ "$exit_status" = 0 ] || fail "YES: exit status $exit_status"
log="$(log_of main)"
grep -qF "Loader(): Loading resources..." "$log" || fail "no loader line"
grep -qF "initPostLoader(): Global initialization complete" "$log" || fail "no end of loading"
# Each screen opened twice, once by the mouse and once by the keys.
for line in "Choose the kind of game." "Options menu opened." "Credits rolling."; do
    [ "$(count_in_log main "$line")" = 2 ] || fail "'$line' is in the log $(count_in_log main "$line") times, not twice"
done
# The main menu saves each time it is shown: first, after each of the 8 pages, after NO.
[ "$(count_in_log main "saveUserData(): Saving.")" -ge 10 ] || fail "the main menu saved $(count_in_log main "saveUserData(): Saving.") times"
grep -qF "~Qel(): Done. Clean exit." "$log" || fail "YES: no clean exit"

echo "PASS: menus"
