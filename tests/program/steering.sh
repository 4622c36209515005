#!/usr/bin/env bash
# Steering a solo game as a player would, on a private Xvfb screen: first with a game pad, then with
# the mouse. The pad is SDL's virtual joystick. The game plugs it in itself, because this test names
# a command file in the environment variable QEL_VIRTUAL_PAD (unset, the game makes no pad); the
# test appends the pad's stick, button and plug commands to that file and the game carries them out
# frame by frame, so the pad's events reach the game like a real pad's. The stick steers the ship
# right and left, the first button fires (the HUD's heat gauge fills), and the pad pulled out
# mid-flight leaves the ship where it was; plugged in again it steers again. Then a click puts the
# mouse in charge: the ship flies to the pointer, and the left button fires. Pictures of each step,
# the HUD of the solo game among them, and the log go to the test output.
# The ship is steered in a wave that cannot reach it, so that a slow machine (a sanitized game among
# other runs) does not lose it to the enemies, nor the game, while the steps are tried: the player's
# first start names them, and the game's own saving leaves their solo game saved at wave index 8,
# where the safebox glides to the middle of the playfield and waits there to be shot open, above the
# ship's low band; nothing else comes until it is. The next start, with the pad, continues it.
set -uo pipefail
source "$(dirname "$0")/common.bash"
start_game_test "$@"

write_saved_game steer 8
pad_script="$work/pad.txt"
: > "$pad_script"
export QEL_VIRTUAL_PAD="$pad_script"
pad() { echo "$*" >> "$pad_script"; }
# pad_read <command>: the command, and the wait until the game has read it. The game reads the whole
# file each frame, so on a slow machine two commands written a moment apart can land in one frame,
# and the first then never shows.
pad_read() {
    local before
    before="$(count_in_log steer "Virtual pad: $*")"
    pad "$@"
    wait_log_count "$(log_of steer)" "Virtual pad: $*" $((before + 1)) 20 || fail "the game did not read the pad's \"$*\""
}
# The mean x of the ship (white) low on the playfield, where the test keeps it, and its pixel count.
# The band ends above the wave's white help line at the bottom, which goes after five seconds of
# play and would move the mean by tens of pixels while the ship stands still.
ship() { "$py" "$(dirname "$0")/window_centroid.py" "$win" 0 300 800 435 pale | awk '{print $1, $2}'; }
# The orange of the heat gauge in the score panel's window (top left corner).
heat() {
    "$py" - "$win" <<'PY'
import os, sys
sys.path.insert(0, os.environ["TESTS"])
from window_pixels import grab
width, height, r, g, b = grab(int(sys.argv[1]))
n = 0
for y in range(0, 40):
    for x in range(120, 220):
        i = y * width + x
        if r[i] > 200 and 70 < g[i] < 190 and b[i] < 100:
            n += 1
print(n)
PY
}
export TESTS="$(cd "$(dirname "$0")" && pwd)"
# fires <press command> <release command> <picture>: true when holding the button heats the weapon.
# The button stays held until the gauge shows it (a busy machine runs fewer frames a second, so the
# heat takes longer). A press the game did not take, or a ship lost all the same (it flies in again
# and cannot fire meanwhile): up to three tries.
fires() {
    local cool hot
    for try in 1 2 3; do
        cool="$(heat)"
        eval "$1"
        for _ in $(seq 1 $(patient 20)); do
            sleep 0.3
            hot="$(heat)"
            [ "$hot" -gt $((cool + 20)) ] && break
        done
        shot "$3" > /dev/null
        eval "$2"
        [ "$hot" -gt $((cool + 20)) ] && return 0
        shot "$3-try$try" > /dev/null
        echo "try $try: heat gauge $cool, then $hot pixels (picture $3-try$try)"
        # The next try once a ship is in and the gauge has cooled.
        settle > /dev/null
        cooled
    done
    return 1
}
# cooled: waits until the heat gauge is empty or stops falling (three looks alike), bounded.
cooled() {
    local was now same=0
    was="$(heat)"
    for _ in $(seq 1 "$(patient 30)"); do
        [ "$was" -le 5 ] && return
        sleep 0.3
        now="$(heat)"
        if [ "$now" = "$was" ]; then same=$((same + 1)); [ "$same" -ge 3 ] && return; else same=0; fi
        was="$now"
    done
}
# settle: the ship's x once it is on the screen and has stopped moving (two looks in a row within 3
# pixels); -1 when it never is.
settle() {
    local a b n
    read -r a n <<< "$(ship)"
    for _ in $(seq 1 $(patient 40)); do
        kill -0 "$game_pid" 2>/dev/null || { echo -1; return; }
        sleep 0.4
        read -r b n <<< "$(ship)"
        [ "$n" -ge 60 ] && [ "$a" -ge 0 ] && [ $((a - b)) -le 3 ] && [ $((b - a)) -le 3 ] && { echo "$b"; return; }
        a="$b"
    done
    [ "$n" -ge 60 ] && echo "$b" || echo -1
}

continue_saved_game steer steering-
wait_log "$game_log" "Wave 8 (WaveSafeboxIntroduction) created" 40 || fail "the game did not go on at the safebox's wave"
# The menus were clicked with the mouse, so the pointer steers at first: the ship comes in under it.
xdotool mousemove --window "$win" 400 380
start_x="$(settle)"
[ "$start_x" -ge 0 ] || fail "no ship on the screen"
shot steering-hud > /dev/null
echo "the ship came in at x $start_x"

# Pulled out mid-flight, the pad leaves the ship where it is: no drift. The ship is looked at from
# the moment the game tells the pad gone; a ship lost all the same (no ship on the screen at one of
# the looks) says nothing of drift, so the pad goes in again, the next ship comes in, and the step
# is tried again: up to three tries.
# unplugged_still: true when the ship stayed put after the pull; false when it was lost meanwhile.
unplugged_still() {
    local removed n
    removed="$(count_in_log steer "Joystick 0 removed.")"
    # A touch to the left puts the pad in charge (the ship keeps room to the right for the next step).
    pad_read axis 0 -32768; sleep 0.15; pad unplug
    wait_log_count "$(log_of steer)" "Joystick 0 removed." $((removed + 1)) 20 || fail "the game did not tell the pad pulled out"
    sleep 0.3
    read -r held_x n <<< "$(ship)"
    [ "$n" -ge 60 ] || return 1
    for _ in 1 2 3 4; do
        sleep 0.3
        read -r still_x n <<< "$(ship)"
        [ "$n" -ge 60 ] || return 1
    done
    shot steering-pad-unplugged > /dev/null
    [ $((still_x - held_x)) -le 6 ] && [ $((held_x - still_x)) -le 6 ] ||
        fail "the ship drifted after the pad was pulled out ($held_x, then $still_x)"
}
# plug_in: the pad goes in again and the game has it.
plug_in() {
    local attached
    attached="$(count_in_log steer "Joystick 0 attached")"
    pad plug
    wait_log_count "$(log_of steer)" "Joystick 0 attached" $((attached + 1)) 20 || fail "the pad plugged in again was not attached"
}
for try in 1 2 3; do
    unplugged_still && break
    shot steering-pad-unplugged > /dev/null
    [ "$try" -lt 3 ] || fail "the wave brought the ship down in each of three tries of pulling the pad out"
    echo "try $try: the ship was lost while the pad was out; in again for another try"
    plug_in
    [ "$(settle)" -ge 0 ] || fail "no ship came in again"
done
held_x="$(settle)"
echo "the pad pulled out, the ship held at x $held_x"

# stick_until <value> <test of $x>: the stick held over to the value until the ship's x passes the
# test, as a player steers, then let go (bounded: a busy machine runs fewer frames a second).
stick_until() {
    local x n
    pad_read axis 0 "$1"
    for _ in $(seq 1 "$(patient 20)"); do
        sleep 0.15
        read -r x n <<< "$(ship)"
        [ "$n" -ge 60 ] && eval "$2" && break
    done
    pad axis 0 0
}
# Plugged in again, the pad's stick steers: right, then left.
plug_in
stick_until 32767 '[ "$x" -gt $((held_x + 40)) ]'
right_x="$(settle)"
shot steering-pad-right > /dev/null
[ "$right_x" -gt $((held_x + 40)) ] || fail "the pad plugged in again: its stick to the right did not move the ship right ($held_x, then $right_x)"
stick_until -32768 '[ "$x" -lt $((right_x - 80)) ]'
left_x="$(settle)"
shot steering-pad-left > /dev/null
[ "$left_x" -lt $((right_x - 80)) ] || fail "the pad's stick to the left did not move the ship left ($right_x, then $left_x)"

# The pad's first button fires: the weapon heats up.
fires "pad button 0 1" "pad button 0 0" steering-pad-fire || fail "the pad's button did not fire"
cooled

# The mouse: a click hands the steering to the pointer, and the ship follows it. A click the game did
# not take leaves the ship where the pad left it: clicked again, as keys are pressed again, up to
# three times.
xdotool mousemove --window "$win" 200 380; sleep 0.2
for try in 1 2 3; do
    hold_button
    mouse_left="$(settle)"
    [ "$mouse_left" -gt 160 ] && [ "$mouse_left" -lt 240 ] && break
    echo "try $try: after the click the ship is at x $mouse_left, not under the pointer at x 200"
done
shot steering-mouse-left > /dev/null
xdotool mousemove --window "$win" 600 380
mouse_right="$(settle)"
shot steering-mouse-right > /dev/null
[ "$mouse_left" -gt 160 ] && [ "$mouse_left" -lt 240 ] || fail "the ship did not fly to the pointer at x 200 (it is at $mouse_left)"
[ "$mouse_right" -gt 560 ] && [ "$mouse_right" -lt 640 ] || fail "the ship did not follow the pointer to x 600 (it is at $mouse_right)"
cooled
fires "xdotool mousedown 1" "xdotool mouseup 1" steering-mouse-fire || fail "the left button did not fire"

xdotool mousemove --window "$win" 400 380
leave_game steering-
log="$(log_of steer)"
cp "$log" "$shots/steering.log" 2>/dev/null
in_order steer "Virtual pad plugged in" "Joystick 0 removed." "Joystick 0 attached" ||
    fail "the log does not tell the pad plugged in, pulled out and plugged in again (see steering.log)"
echo "PASS: steering"
