#!/usr/bin/env bash
# Text on a private Xvfb screen with Mesa's software renderer: the font display tests, then the
# game itself with its data archive: the fonts load, the developer console opens with left Shift +
# grave outside release mode only, takes typed commands, shows the debug overlay (window pixels
# read back differ from the plain frame) and its "crash" ends the game through the error report.
set -uo pipefail
source "$(dirname "$0")/common.bash"
start_test "$@"
require_built test_qel
[ -f "$bin/KR7Vindledemo.dat" ] || fail "$bin/KR7Vindledemo.dat not built"
export LIBGL_ALWAYS_SOFTWARE=1
make_work

run_display_tests 120 test_qel --gtest_filter='FontDisplay*:ConsoleDisplay*' || fail "font display tests"

# Counts the window's pixels by kind: "<white> <red> <other>" (white: all channels above 200).
pixels_of() {
    python3 - "$1" "$(dirname "$0")" <<'PY'
import sys
sys.path.insert(0, sys.argv[2])
from window_pixels import grab
width, height, reds, greens, blues = grab(int(sys.argv[1]))
white = red = other = 0
for r, g, b in zip(reds, greens, blues):
    if r > 200 and g > 200 and b > 200: white += 1
    elif r > 200 and g < 60 and b < 60: red += 1
    else: other += 1
print(white, red, other)
PY
}

# White pixels where the console's prompt line is drawn (the window's bottom-left corner), the
# fewest of five pictures a fifth of a second apart: the menu's snow drifts through the corner and
# lights it now and then, the console's text stays.
prompt_white() {
    python3 - "$1" "$(dirname "$0")" <<'PY'
import sys, time
sys.path.insert(0, sys.argv[2])
from window_pixels import grab
fewest = None
for shot in range(5):
    if shot:
        time.sleep(0.2)
    width, height, reds, greens, blues = grab(int(sys.argv[1]))
    white = 0
    for y in range(height - 20, height):
        for x in range(0, 200):
            i = y * width + x
            if reds[i] > 200 and greens[i] > 200 and blues[i] > 200:
                white += 1
    fewest = white if fewest is None else min(fewest, white)
print(fewest)
PY
}

# <debug code> <run>: a copy of the game with its archive and a user configuration.
start_with() {
    local code="$1" run="$2"
    install_game "$bin" "$run" default
    cp "$bin/KR7Vindledemo.dat" "$run/game/"
    mkdir -p "$run/home/$user_dir"
    printf '\xEF\xBB\xBF[Qel]\ndebugCode=%s\ndebugLevel=0\n[QelGraphics]\nbFullScreen=No\nvideoModeWidth=800\nvideoModeHeight=480\n' \
        "$code" > "$run/home/$user_dir/KR7Vindledemo.cfg"
    start_game "$run"
    win="$(wait_window)" || { cat "$run/out.txt"; fail "no game window ($run)"; }
    xdotool windowfocus --sync "$win" 2>/dev/null
    # Past the logo and the opening titles to the main menu (a first start: its name entry), the
    # pointer parked in an empty corner: the plain frame the console and the overlay are drawn over.
    past_titles "$game_log" "$game_pid" hold_key space || fail "the titles did not give way to the menu ($run)"
    xdotool mousemove --window "$win" 5 5; sleep 0.5
}
# Held across a few frames: the console looks at the keys held in a frame, not at the events.
console_key() {
    xdotool windowfocus --sync "$win" 2>/dev/null
    xdotool keydown Shift_L; sleep 0.1; hold_key grave; xdotool keyup Shift_L
    sleep 0.3
}
# A Return first sends whatever a stray key left on the line as a command of its own.
command_line() {
    xdotool windowfocus --sync "$win" 2>/dev/null
    hold_key Return
    xdotool type --delay 100 "$1"
    hold_key Return
}
# console_settled: the open console has taken every key so far (it takes a typed character a
# frame): a numbered unknown command typed now is answered in the log.
marks=0
console_settled() {
    marks=$((marks + 1))
    command_line "settled$marks."
    wait_log "$log" "settled$marks." 20 || fail "the console did not answer the line 'settled$marks.'"
}
# wait_prompt <awk condition on n> <seconds>: the prompt's white pixels (n) looked at until they pass
# the condition, within the seconds scaled by the patience; prints the last count.
wait_prompt() {
    local started="$SECONDS" n
    while :; do
        n="$(prompt_white "$win")"
        awk -v n="$n" "BEGIN { exit !($1) }" && { echo "$n"; return 0; }
        kill -0 "$game_pid" 2>/dev/null && [ $((SECONDS - started)) -lt "$(patient "$2")" ] || break
    done
    echo "$n"
    return 1
}

# Outside release mode.
start_with 60413 "$work/dev"
log="$work/dev/home/$user_dir/KR7Vindledemo.log"
read -r w0 r0 o0 <<<"$(pixels_of "$win")"
p0="$(prompt_white "$win")"
[ "$p0" -le 3 ] || fail "the plain frame already shows a prompt ($p0 white pixels in its corner)"
console_key
p1="$(wait_prompt 'n > 3' 10)" || fail "the console did not open ($p0 then $p1 white pixels in the prompt's corner)"
read -r w1 r1 o1 <<<"$(pixels_of "$win")"
command_line "hello there"
command_line "fps 0"
command_line "debug 7"
console_settled
console_key
# The overlay's text lines, once the console has closed over them.
started="$SECONDS"
while read -r w2 r2 o2 <<<"$(pixels_of "$win")"; [ "$w2" -le $((w1 + 500)) ]; do
    [ $((SECONDS - started)) -lt "$(patient 10)" ] || fail "the debug overlay shows no text lines ($w2 white pixels, console open $w1)"
    sleep 0.2
done
[ "$r2" -ne "$r0" ] || [ "$o2" -ne "$o0" ] || fail "the debug overlay left the frame unchanged"
console_key
command_line "debug 0"
console_settled
console_key
p3="$(wait_prompt 'n <= 3' 10)" || fail "debug 0 and a closed console still show text ($p3 white pixels in the prompt's corner)"
console_key
command_line "rel 1"
console_settled
console_key
# In release mode the keys leave the console open: it still answers a line typed after them.
console_settled
p4="$(prompt_white "$win")"
[ "$p4" -gt 3 ] || fail "release mode closed the open console ($p4 white pixels in the prompt's corner)"
command_line "crash"
wait_exit 20
[ "$exit_status" = 255 ] || { cat "$work/dev/out.txt"; fail "crash: exit status $exit_status"; }
# The log is complete once the game has ended.
# <text> <failure>: fails with the end of the log (what the console answered) unless it holds <text>.
log_has() { grep -qF "$1" "$log" || { tail -n 40 "$log"; fail "$2"; }; }
log_has "> Unknown command: hello there" "unknown command not answered"
log_has "Ignoring frame interval 0.000000." "fps 0 not ignored"
log_has "Crash requested." "crash: no report in the log"
grep -qF "*** ERROR *** " "$work/dev/out.txt" || fail "crash: no report on standard output"
log_has "Function: executeCommand()" "crash: report lacks the function"
[ -f "$work/dev/home/$user_dir/crash.KR7Vindledemo.log" ] || fail "crash: no crash log"
[ -f "$work/dev/home/$user_dir/crash.KR7Vindledemo.jpg" ] || fail "crash: no crash screenshot"
log_has "Forced exit." "crash: no forced exit"
log_has "Creating GDI font (height=9 pixels, raw=9)." "no system font"

# Release mode: the keys do nothing.
start_with 1 "$work/rel"
log="$work/rel/home/$user_dir/KR7Vindledemo.log"
console_key
command_line "hello"
# The keys went before an F9 whose screenshot has come: they have been seen by now.
hold_key F9
for _ in $(seq 1 $(($(patient 20) * 10))); do
    ls "$work/rel/home/$user_dir"/*.jpg > /dev/null 2>&1 && break
    sleep 0.1
done
ls "$work/rel/home/$user_dir"/*.jpg > /dev/null 2>&1 || fail "release run: F9 gave no screenshot"
p5="$(prompt_white "$win")"
[ "$p5" -le 3 ] || fail "the console opened in release mode ($p5 white pixels in the prompt's corner)"
xdotool key --window "$win" alt+q
wait_exit 20
[ "$exit_status" = 0 ] || fail "release run: exit status $exit_status"
grep -qF "Unknown command" "$log" && fail "release mode took a command"
grep -qF "cacheTTLframes=2" <(sed 's/^\xEF\xBB\xBF//' "$work/rel/home/$user_dir/KR7Vindledemo.cfg") \
    || fail "the text cache's key is not in the user configuration"
echo "fonts: all checks passed"
