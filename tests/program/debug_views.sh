#!/usr/bin/env bash
# The developer's views, on a private Xvfb screen, with the debug code set in the engine's
# configuration and the debug level 0x300 (the controller's view and the network statistics). At
# start the log has the sizes of the records' building blocks. In the main menu F9 saves a screenshot
# and Right Shift with F9 one whose starfield is a black fill (a smaller picture). In a solo game the
# controller's view outlines the playfield's rectangles (magenta) and the HUD's read-out
# names the wave; held F3 shows the server's objects and its statistics over the picture, held F2
# blanks the client's drawing. Pictures of each view and the log go to the test output.
set -uo pipefail
source "$(dirname "$0")/common.bash"
start_game_test "$@"

# The counts of pure green and pure magenta pixels (the rectangles' outlines), and the lit ones.
outline_colours() {
    "$py" - "$win" <<'PY'
import os, sys
sys.path.insert(0, os.environ["TESTS"])
from window_pixels import grab
width, height, r, g, b = grab(int(sys.argv[1]))
green = magenta = lit = 0
for i in range(width * height):
    R, G, B = r[i], g[i], b[i]
    if G > 200 and R < 60 and B < 60:
        green += 1
    elif R > 200 and B > 200 and G < 60:
        magenta += 1
    if R > 24 or G > 24 or B > 24:
        lit += 1
print(green, magenta, lit)
PY
}
export TESTS="$(cd "$(dirname "$0")" && pwd)"

run=debug
install_game "$bin" "$work/$run" default
mkdir -p "$work/$run/home/$user_dir"
printf '[Qel]\ndebugCode=60413\ndebugLevel=768\n[QelGraphics]\nbFullScreen=No\nvideoModeWidth=800\nvideoModeHeight=480\n' \
    > "$work/$run/home/$user_dir/KR7Vindledemo.cfg"
start_game "$work/$run"
win="$(wait_window)" || { cat "$work/$run/out.txt"; fail "no game window"; }
xdotool windowfocus --sync "$win" 2>/dev/null
wait_screen logo 20 || fail "the logo did not come up"
skip_to_menu "$run"
home="$work/$run/home/$user_dir"

# Screenshots of the main menu: plain, then with the starfield blacked out.
xdotool mousemove --window "$win" 600 120; sleep 0.5
hold_key F9; sleep 1
plain="$(ls -t "$home"/*.jpg 2>/dev/null | head -1)"
xdotool keydown Shift_R; sleep 0.2; hold_key F9; sleep 0.2; xdotool keyup Shift_R; sleep 1
black="$(ls -t "$home"/*.jpg 2>/dev/null | head -1)"
[ -n "$plain" ] && [ -n "$black" ] && [ "$plain" != "$black" ] || fail "F9 and Right Shift+F9 did not both save a screenshot"
cp "$plain" "$shots/debug-menu-f9.jpg"; cp "$black" "$shots/debug-menu-shift-f9.jpg"
plain_size="$(stat -c %s "$plain")"; black_size="$(stat -c %s "$black")"
[ "$black_size" -lt $((plain_size * 3 / 4)) ] ||
    fail "the Right Shift+F9 screenshot still shows the starfield ($plain_size bytes plain, $black_size with Right Shift)"

start_solo_game debug-
xdotool mousemove --window "$win" 400 380
sleep "$(patient 6)"
kill -0 "$game_pid" 2>/dev/null || fail "the game ended"
shot debug-view > /dev/null
read -r green magenta lit <<< "$(outline_colours)"
# (The green rectangle, the part of the playfield in view, lies along the window's edges.)
[ "$magenta" -ge 300 ] || fail "the controller's view shows no playfield rectangles ($green green, $magenta magenta pixels)"
played_lit="$lit"

xdotool keydown F3; sleep 1
shot debug-server-f3 > /dev/null
read -r g3 m3 lit3 <<< "$(outline_colours)"
xdotool keyup F3; sleep 0.5
xdotool keydown F2; sleep 1
shot debug-client-f2 > /dev/null
read -r g2 m2 lit2 <<< "$(outline_colours)"
xdotool keyup F2; sleep 0.5
echo "lit pixels: play $played_lit, F3 $lit3, F2 $lit2"
[ "$lit3" -gt "$played_lit" ] || fail "held F3 added nothing to the picture ($played_lit lit pixels, then $lit3)"
[ "$lit2" -lt $((played_lit / 2)) ] || fail "held F2 did not blank the client's drawing ($played_lit lit pixels, then $lit2)"

quit_from_pause debug-
xdotool mousemove --window "$win" 600 120; sleep 0.3
hold_key Escape
wait_screen menu 10 debug-end || fail "the main menu did not come back after the game"
quit_from_main_menu
[ "$exit_status" = 0 ] || fail "exit status $exit_status"
log="$(log_of "$run")"
cp "$log" "$shots/debug-views.log" 2>/dev/null
in_order "$run" "sizeof(bool)=1" "sizeof(NetAddress)=16" "sizeof(sockaddr_in)=16" "sizeof(GameConfiguration)=3336" \
    "sizeof(HIGHSCOREENTRY)=296" "sizeof(Stats)=264" "sizeof(ProfileData)=100704" "sizeof(ProfileManager)=1007048" ||
    fail "the log does not have the eight size lines (see debug-views.log)"
echo "PASS: debug_views"
