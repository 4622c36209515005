#!/usr/bin/env bash
# The menus as a player meets them, on a private Xvfb screen: the loader runs, the logo and the
# opening titles show and close on their own time or on a key or click, the main menu comes up
# (it saves the user's data each time it is shown); the mouse and the keyboard reach every
# button; Escape asks first and YES ends the game; QUIT ends it; Ctrl+Alt+X stops it through the
# fatal error with its crash files (and the next start offers the error report); the web link
# ends the game and hands its address to the opener. Screenshots of the main menu and of the
# question go to the build folder's test-output.
set -uo pipefail
source "$(dirname "$0")/common.bash"
start_test "$@"
require_built KR7Vindledemo
[ -f "$bin/KR7Vindledemo.dat" ] || fail "$bin/KR7Vindledemo.dat not built"
export LIBGL_ALWAYS_SOFTWARE=1
make_work
shots="$bin/../test-output"
mkdir -p "$shots"

log_of() { echo "$work/$1/home/$user_dir/KR7Vindledemo.log"; }
count_in_log() { grep -cF "$2" "$(log_of "$1")" 2>/dev/null || true; }
# The log is complete once the game has ended; while it runs the screen tells where it is.
# shot <name>: the window's picture into the test output; prints "<black> <white> <green> <other>".
# (The interpreter itself, not a version manager's wrapper, which costs seconds per start.)
py="$(python3 -c 'import sys; print(sys.executable)')"
shot() { "$py" "$(dirname "$0")/window_shot.py" "$win" "$shots/$1.png"; }
white_of() { echo "$1" | awk '{print $2}'; }
green_of() { echo "$1" | awk '{print $3}'; }
# What the screen shows: menu (the six green button frames), page (a stand-in's white title over
# one filled button), logo (white art alone on black), or other.
screen_kind() {
    local p w g o; p="$(shot "$1")"
    w="$(echo "$p" | awk '{print $2}')"; g="$(echo "$p" | awk '{print $3}')"; o="$(echo "$p" | awk '{print $4}')"
    if [ "$g" -gt 7000 ]; then echo menu
    elif [ "$w" -gt 1000 ] && [ "$o" -gt 2000 ]; then echo page
    elif [ "$w" -gt 1000 ] && [ "$g" -lt 100 ] && [ "$o" -lt 500 ]; then echo logo
    else echo other; fi
}
# wait_screen <kind> <seconds> [name]: true once the screen shows that kind.
wait_screen() {
    for _ in $(seq 1 $(($2 * 4))); do
        [ "$(screen_kind "${3:-wait}")" = "$1" ] && return 0
        kill -0 "$game_pid" 2>/dev/null || return 1
        sleep 0.25
    done
    return 1
}
# The game in an 800 x 480 window, so window pixels are screen pixels (y down).
start_menus() {
    local run="$1"
    install_game "$bin" "$work/$run" default
    mkdir -p "$work/$run/home/$user_dir"
    printf '[QelGraphics]\nbFullScreen=No\nvideoModeWidth=800\nvideoModeHeight=480\n' \
        > "$work/$run/home/$user_dir/KR7Vindledemo.cfg"
    start_game "$work/$run" "${@:2}"
    win="$(wait_window)" || { cat "$work/$run/out.txt"; fail "$run: no game window"; }
    xdotool windowfocus --sync "$win" 2>/dev/null
    wait_screen logo 20 || fail "$run: the logo did not come up"
}
click_at() { xdotool mousemove --window "$win" "$1" "$2"; sleep 0.2; xdotool click --window "$win" 1; sleep 0.3; }
# Past the logo and the opening titles with two fire presses.
skip_to_menu() {
    hold_key space; sleep 0.5; hold_key space
    wait_screen menu 10 || fail "$1: the main menu did not come up"
    xdotool mousemove --window "$win" 600 120; sleep 0.3
}
# Opens a page from the main menu (by the command given) and closes it with Escape.
through_page() {
    eval "$1"
    wait_screen page 5 || fail "$2 did not open"
    hold_key Escape
    wait_screen menu 5 || fail "Escape did not bring the main menu back from $2"
}
# The buttons' centres in window pixels: start, high scores, options, credits; quit (95, 440) and
# the web site (705, 440).
button_y=(290 340 390 440)
screens=(ContextStartGame ContextHighScores ContextOptions ContextCredits)

# 1. Loader, logo, opening titles, main menu; the mouse and then the keyboard reach every button.
start_menus main
logo="$(shot logo)"
sleep 4.5
[ "$(screen_kind titles)" = other ] || fail "the logo is still shown after its time"
sleep 1
[ "$(screen_kind titles)" = other ] || fail "the opening titles closed by themselves"
click_at 400 240
wait_screen menu 5 main-menu || fail "a click did not close the opening titles"
xdotool mousemove --window "$win" 600 120; sleep 0.5
shot main-menu > /dev/null
for i in 0 1 2 3; do
    through_page "click_at 400 ${button_y[$i]}" "click: ${screens[$i]}"
done
for i in 0 1 2 3; do
    through_page "xdotool mousemove --window \"\$win\" 400 5; sleep 0.3; for _ in \$(seq 0 $i); do hold_key Down; sleep 0.1; done; hold_key Return" \
        "keys: ${screens[$i]}"
done
# Escape asks; NO keeps the menu; Escape again and YES ends the game with status 0.
hold_key Escape; sleep 0.8
[ "$(white_of "$(shot question)")" -gt 100 ] || fail "no question on the screen"
xdotool mousemove --window "$win" 400 5; sleep 0.3
hold_key Down; sleep 0.2; hold_key Right; sleep 0.2; hold_key Return
wait_screen menu 5 || fail "NO did not bring the main menu back"
hold_key Escape; sleep 0.8
xdotool mousemove --window "$win" 400 5; sleep 0.3
hold_key Down; sleep 0.2; hold_key Return
wait_exit 20
[ "$exit_status" = 0 ] || fail "YES: exit status $exit_status"
log="$(log_of main)"
grep -qF "Loader(): Loading resources..." "$log" || fail "no loader line"
grep -qF "initPostLoader(): Global initialization complete" "$log" || fail "no end of loading"
for s in "${screens[@]}"; do
    [ "$(count_in_log main "stand-in: $s opened")" = 2 ] || fail "$s: opened $(count_in_log main "stand-in: $s opened") times, not twice"
done
# The main menu saves each time it is shown: first, after each of the 8 pages, after NO.
[ "$(count_in_log main "saveUserData(): Saving.")" -ge 10 ] || fail "the main menu saved $(count_in_log main "saveUserData(): Saving.") times"
grep -qF "~Qel(): Done. Clean exit." "$log" || fail "YES: no clean exit"

# 2. QUIT ends the game.
start_menus quit
skip_to_menu quit
click_at 95 440
wait_exit 20
[ "$exit_status" = 0 ] || fail "QUIT: exit status $exit_status"
grep -qF "~Qel(): Done. Clean exit." "$(log_of quit)" || fail "QUIT: no clean exit"

# 3. Ctrl+Alt+X on the main menu: the fatal error, its crash files, status 255; the next start
# offers the error report first.
start_menus crash
skip_to_menu crash
xdotool keydown ctrl keydown alt; sleep 0.1; hold_key x; xdotool keyup alt keyup ctrl
wait_exit 20
[ "$exit_status" = 255 ] || fail "Ctrl+Alt+X: exit status $exit_status"
grep -qF "Crash requested." "$(log_of crash)" || fail "Ctrl+Alt+X: no report in the log"
grep -qF "*** ERROR *** " "$work/crash/out.txt" || fail "Ctrl+Alt+X: no report on standard output"
[ -f "$work/crash/home/$user_dir/crash.KR7Vindledemo.log" ] || fail "Ctrl+Alt+X: no crash log"
[ -f "$work/crash/home/$user_dir/crash.KR7Vindledemo.jpg" ] || fail "Ctrl+Alt+X: no crash screenshot"
start_game "$work/crash"
win="$(wait_window)" || fail "after the crash: no game window"
wait_screen page 20 || fail "after the crash: no error report page"
xdotool key --window "$win" alt+q
wait_exit 20
grep -qF "stand-in: ContextErrorReport opened" "$(log_of crash)" || fail "after the crash: the report was not offered"

# 4. The web link ends the game and hands its address to the opener, after shut-down.
mkdir -p "$work/path"
printf '#!/bin/sh\nprintf "%%s\\n" "$@" > "%s"\n' "$work/opened.txt" > "$work/path/xdg-open"
chmod +x "$work/path/xdg-open"
PATH="$work/path:$PATH" start_menus web
skip_to_menu web
click_at 705 440
wait_exit 20
[ "$exit_status" = 0 ] || fail "web link: exit status $exit_status"
for _ in $(seq 1 50); do [ -s "$work/opened.txt" ] && break; sleep 0.1; done
grep -qF "/?src=KR7Vindledemov4.22" "$work/opened.txt" 2>/dev/null || fail "web link: the opener got '$(cat "$work/opened.txt" 2>/dev/null)'"
echo "PASS: menus"
