#!/usr/bin/env bash
# The developer's views, on a private Xvfb screen, with the debug code set in the engine's
# configuration and the debug level 0x300 (the controller's view and the network statistics). At
# start the log has the sizes of the records' building blocks. In a solo game the controller's view
# outlines the playfield's rectangles (magenta) and the HUD's read-out names the wave; F9 saves a
# screenshot and Right Shift with F9 one whose starfield is a black fill (far more black pixels);
# held F3 shows the server's objects and its statistics over the picture, held F2 blanks the
# client's drawing (the frame's clear colour alone). Pictures of each view and the log go to the test output.
set -uo pipefail
source "$(dirname "$0")/common.bash"
start_game_test "$@"
require_built qeldatagen

# The counts of pure green and pure magenta pixels (the rectangles' outlines), of the lit ones and
# of those of the first pixel's colour.
outline_colours() {
    "$py" - "$win" <<'PY'
import os, sys
sys.path.insert(0, os.environ["TESTS"])
from window_pixels import grab
width, height, r, g, b = grab(int(sys.argv[1]))
green = magenta = lit = flat = 0
for i in range(width * height):
    R, G, B = r[i], g[i], b[i]
    if (R, G, B) == (r[0], g[0], b[0]):
        flat += 1
    if G > 200 and R < 60 and B < 60:
        green += 1
    elif R > 200 and B > 200 and G < 60:
        magenta += 1
    if R > 24 or G > 24 or B > 24:
        lit += 1
print(green, magenta, lit, flat)
PY
}
# The pure yellow pixels in the lower left quarter: the frames of the server's statistics graphs,
# which held F3 draws there (the client's own graphs lie in the lower right).
server_graphs() {
    "$py" - "$win" <<'PY'
import os, sys
sys.path.insert(0, os.environ["TESTS"])
from window_pixels import grab
width, height, r, g, b = grab(int(sys.argv[1]))
n = 0
for y in range(height * 7 // 8, height):
    for x in range(0, width // 2):
        i = y * width + x
        if r[i] > 240 and g[i] > 240 and b[i] < 20:
            n += 1
print(n)
PY
}
export TESTS="$(cd "$(dirname "$0")" && pwd)"

run=debug
menu_config='[Qel]\ndebugCode=60413\ndebugLevel=768\n' start_menus "$run"
skip_to_menu "$run"
home="$work/$run/home/$user_dir"

start_solo_game debug-
xdotool mousemove --window "$win" 400 380
# The views are looked at over the first wave, once the client has it (after the chapter's titles).
wait_log "$game_log" "C  local_onStateChange |   Wave 0 (WaveClassicFlag) created" 60 ||
    fail "the game ended before the first wave, or did not create it in time"
shot debug-view > /dev/null
read -r green magenta lit _ <<< "$(outline_colours)"
# (The green rectangle, the part of the playfield in view, lies along the window's edges.)
[ "$magenta" -ge 300 ] || fail "the controller's view shows no playfield rectangles ($green green, $magenta magenta pixels)"
# Screenshots of the game: plain, with the starfield blacked out, plain again. The black one has
# far more black pixels than both plain ones around it (the scene changes from one to the next).
# dark_share <screenshot>: the percentage of its pixels that are black. The starfield and its nebula
# cover the space between the objects, so the black fill shows as far more of them (whatever the
# wave brings into the picture meanwhile).
dark_share() {
    "$bin/qeldatagen" --png "$1" "$work/share.png" || { echo 0; return; }
    "$py" - "$work/share.png" <<'PY'
import os, sys
sys.path.insert(0, os.environ["TESTS"])
from window_pixels import read_png
width, height, r, g, b = read_png(sys.argv[1])
dark = sum(1 for i in range(width * height) if r[i] < 8 and g[i] < 8 and b[i] < 8)
print(dark * 100 // (width * height))
PY
}
shift_f9() { xdotool keydown Shift_R; sleep 0.2; hold_key F9; sleep 0.2; xdotool keyup Shift_R; }
screenshot_into "$home" || fail "F9 saved no screenshot"
plain="$screenshot"
screenshot_into "$home" shift_f9 || fail "Right Shift+F9 saved no screenshot"
black="$screenshot"
screenshot_into "$home" || fail "F9 saved no screenshot after Right Shift+F9"
again="$screenshot"
cp "$plain" "$shots/debug-game-f9.jpg"; cp "$black" "$shots/debug-game-shift-f9.jpg"; cp "$again" "$shots/debug-game-f9-again.jpg"
shares="$(dark_share "$plain") $(dark_share "$black") $(dark_share "$again")"
read -r plain_share black_share again_share <<< "$shares"
[ "$black_share" -ge $((plain_share + 15)) ] && [ "$black_share" -ge $((again_share + 15)) ] ||
    fail "the Right Shift+F9 screenshot still shows the starfield (black pixels in plain, black, plain: $shares %)"
echo "black pixels in the screenshots plain, black, plain: $shares %"

# Each key is held until its view shows (a busy machine draws fewer frames a second), at most a while.
played_graphs="$(server_graphs)"
xdotool keydown F3
for _ in $(seq 1 $(patient 15)); do
    sleep 0.3
    graphs3="$(server_graphs)"
    [ "$graphs3" -ge $((played_graphs + 150)) ] && break
done
shot debug-server-f3 > /dev/null
xdotool keyup F3; sleep 0.5
# Blank: nothing but the frame's clear colour (red outside release mode).
blank=$((800 * 480 * 99 / 100))
xdotool keydown F2
for _ in $(seq 1 $(patient 15)); do
    sleep 0.3
    read -r _ _ _ flat2 <<< "$(outline_colours)"
    [ "$flat2" -ge "$blank" ] && break
done
shot debug-client-f2 > /dev/null
xdotool keyup F2; sleep 0.5
echo "server graph frames: play $played_graphs, F3 $graphs3 pixels; F2: $flat2 pixels of one colour"
[ "$graphs3" -ge $((played_graphs + 150)) ] ||
    fail "held F3 did not draw the server's statistics ($played_graphs yellow graph frame pixels, then $graphs3)"
[ "$flat2" -ge "$blank" ] || fail "held F2 did not blank the client's drawing ($flat2 pixels of one colour)"

leave_game debug-
log="$(log_of "$run")"
cp "$log" "$shots/debug-views.log" 2>/dev/null
in_order "$run" "sizeof(bool)=1" "sizeof(NetAddress)=16" "sizeof(sockaddr_in)=16" "sizeof(GameConfiguration)=3336" \
    "sizeof(HIGHSCOREENTRY)=296" "sizeof(Stats)=264" "sizeof(ProfileData)=100704" "sizeof(ProfileManager)=1007048" ||
    fail "the log does not have the eight size lines (see debug-views.log)"
echo "PASS: debug_views"
