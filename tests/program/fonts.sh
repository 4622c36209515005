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
    python3 - "$1" <<'PY'
import ctypes, ctypes.util, sys
x = ctypes.CDLL(ctypes.util.find_library("X11"))
x.XOpenDisplay.restype = ctypes.c_void_p
class XImage(ctypes.Structure):
    _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int), ("format", ctypes.c_int),
                ("data", ctypes.POINTER(ctypes.c_ubyte)), ("byte_order", ctypes.c_int), ("bitmap_unit", ctypes.c_int),
                ("bitmap_bit_order", ctypes.c_int), ("bitmap_pad", ctypes.c_int), ("depth", ctypes.c_int),
                ("bytes_per_line", ctypes.c_int), ("bits_per_pixel", ctypes.c_int)]
class Attributes(ctypes.Structure):
    _fields_ = [("x", ctypes.c_int), ("y", ctypes.c_int), ("width", ctypes.c_int), ("height", ctypes.c_int),
                ("rest", ctypes.c_long * 32)]
x.XGetImage.restype = ctypes.POINTER(XImage)
x.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int, ctypes.c_uint, ctypes.c_uint,
                        ctypes.c_ulong, ctypes.c_int]
x.XGetWindowAttributes.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(Attributes)]
d = x.XOpenDisplay(None)
win = int(sys.argv[1])
a = Attributes()
x.XGetWindowAttributes(d, win, ctypes.byref(a))
img = x.XGetImage(d, win, 0, 0, a.width, a.height, 0xFFFFFFFF, 2).contents
raw = ctypes.string_at(img.data, img.bytes_per_line * img.height)
# Whole rows at once (a pixel loop takes seconds on a busy machine): one flag byte per pixel and
# channel, read as one big number per channel, so that a bitwise AND combines the channels.
rows = b"".join(raw[y * img.bytes_per_line:y * img.bytes_per_line + img.width * 4] for y in range(img.height))
high = bytes(1 if v > 200 else 0 for v in range(256))
low = bytes(1 if v < 60 else 0 for v in range(256))
def flags(channel, table): return int.from_bytes(rows[channel::4].translate(table), "big")
white = bin(flags(2, high) & flags(1, high) & flags(0, high)).count("1")
red = bin(flags(2, high) & flags(1, low) & flags(0, low)).count("1")
print(white, red, img.width * img.height - white - red)
PY
}

# wait_pixels <failure> <condition>: reads the window's pixel counts into w r o until the condition
# on them holds; fails after 30 seconds. The game draws the change in a frame of its own, whenever
# a busy machine lets it.
wait_pixels() {
    local deadline=$((SECONDS + 30))
    while :; do
        read -r w r o <<<"$(pixels_of "$win")"
        eval "$2" && return 0
        [ "$SECONDS" -lt "$deadline" ] || fail "$1 ($w white, $r red, $o other pixels)"
        sleep 0.2
    done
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
    sleep 1
}
# console_key [<failure> <condition>]: left Shift + grave. The console looks at the keys held in a
# frame, not at the events, so the keys stay down until the window shows the console's change (the
# condition on w r o); where nothing is to be seen (release mode), for a moment.
console_key() {
    xdotool windowfocus --sync "$win" 2>/dev/null
    xdotool keydown Shift_L; sleep 0.1; xdotool keydown grave
    if [ $# -ge 2 ]; then wait_pixels "$1" "$2"; else sleep 0.3; fi
    xdotool keyup grave; xdotool keyup Shift_L
}
# A Return first sends whatever a stray key left on the line as a command of its own.
command_line() {
    xdotool windowfocus --sync "$win" 2>/dev/null
    hold_key Return
    xdotool type --delay 100 "$1"
    hold_key Return
    sleep 0.4
}

# Outside release mode.
start_with 60413 "$work/dev"
log="$work/dev/home/$user_dir/KR7Vindledemo.log"
read -r w0 r0 o0 <<<"$(pixels_of "$win")"
[ "$w0" -lt 20 ] || fail "the plain frame already shows text ($w0 white pixels)"
console_key "the console did not open" '[ "$w" -gt "$w0" ]'
w1=$w
command_line "hello there"
command_line "fps 0"
command_line "debug 7"
# The commands run one typed character a frame: the overlay shows once the last one has run.
wait_pixels "the debug overlay shows no text lines (console open $w1)" '[ "$w" -gt $((w1 + 500)) ]'
# Over the overlay, whose figures change from frame to frame, the console's lines (more than 100
# white pixels by now) tell open from closed.
open=$w
console_key "the console did not close over the overlay" '[ "$w" -lt $((open - 100)) ]'
read -r w2 r2 o2 <<<"$(pixels_of "$win")"
[ "$w2" -gt $((w1 + 500)) ] || fail "the debug overlay shows no text lines ($w2 white pixels, console open $w1)"
[ "$r2" -ne "$r0" ] || [ "$o2" -ne "$o0" ] || fail "the debug overlay left the frame unchanged"
console_key "the console did not open over the overlay" '[ "$w" -gt $((w2 + 100)) ]'
open=$w
command_line "debug 0"
wait_pixels "debug 0 left the overlay on" '[ "$w" -lt $((open - (w2 - w0) / 2)) ]'
console_key "debug 0 and a closed console still show text" '[ "$w" -lt 20 ]'
console_key "the console did not open again" '[ "$w" -gt 20 ]'
# Release mode must be on before the keys are tried: the typed line shows (some 30 white pixels),
# and it leaves the input line when the command has run (the cursor may differ by a few pixels).
empty=$w
xdotool windowfocus --sync "$win" 2>/dev/null
xdotool type --delay 100 "rel 1"
wait_pixels "the typed command does not show (empty line $empty)" '[ "$w" -ge $((empty + 20)) ]'
hold_key Return
wait_pixels "rel 1 did not run (empty line $empty)" '[ "$w" -le $((empty + 10)) ]'
console_key
sleep 0.3
read -r w4 r4 o4 <<<"$(pixels_of "$win")"
[ "$w4" -gt 20 ] || fail "release mode closed the open console"
hold_key BackSpace   # the keys typed a '~' into the open console
sleep 0.2
command_line "crash"
wait_exit 60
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
read -r w5 r5 o5 <<<"$(pixels_of "$win")"
[ "$w5" -lt 20 ] || fail "the console opened in release mode"
xdotool key --window "$win" alt+q
wait_exit 60
[ "$exit_status" = 0 ] || fail "release run: exit status $exit_status"
grep -qF "Unknown command" "$log" && fail "release mode took a command"
grep -qF "cacheTTLframes=2" <(sed 's/^\xEF\xBB\xBF//' "$work/rel/home/$user_dir/KR7Vindledemo.cfg") \
    || fail "the text cache's key is not in the user configuration"
echo "fonts: all checks passed"
