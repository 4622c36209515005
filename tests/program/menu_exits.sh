#!/usr/bin/env bash
# The ways out of the main menu, on a private Xvfb screen: QUIT ends the game; Ctrl+Alt+X stops it
# through the fatal error with its crash files, and the next start offers the error report; the
# web link ends the game and hands its address to the opener after shut-down.
set -uo pipefail
source "$(dirname "$0")/common.bash"
start_game_test "$@"

# QUIT ends the game.
start_menus quit
skip_to_menu quit
click_at 95 440
wait_exit 20
[ "$exit_status" = 0 ] || fail "QUIT: exit status $exit_status"
grep -qF "~Qel(): Done. Clean exit." "$(log_of quit)" || fail "QUIT: no clean exit"

# Ctrl+Alt+X on the main menu: the fatal error, its crash files, status 255; the next start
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
grep -qF "> Last time the game stopped with an error." "$(log_of crash)" || fail "after the crash: the report was not offered"

# The web link ends the game and hands its address to the opener, after shut-down.
mkdir -p "$work/path"
printf '#!/bin/sh\nprintf "%%s\\n" "$@" > "%s"\n' "$work/opened.txt" > "$work/path/xdg-open"
chmod +x "$work/path/xdg-open"
PATH="$work/path:$PATH" start_menus web
skip_to_menu web
click_at 705 440
wait_exit 20
[ "$exit_status" = 0 ] || fail "web link: exit status $exit_status"
wait_file "$work/opened.txt" 5
grep -qF "/?src=KR7Vindledemov4.22" "$work/opened.txt" 2>/dev/null || fail "web link: the opener got '$(cat "$work/opened.txt" 2>/dev/null)'"
echo "PASS: menu exits"
