#!/usr/bin/env bash
# Drives the running game as a player would: the quit keys end it with status 0 and its shutdown
# lines, other keys do not; the frames are paced at the Maximum FPS setting (100 by default, 60 when
# the player sets it so), never faster; focus loss and regain step the engine through its modes and
# a lost full-screen display is restored.
set -uo pipefail
source "$(dirname "$0")/common.bash"
start_test "$@"
# This test looks at the settings' own pacing: the first run keeps their default, the second sets
# 60 as a player would.
unset QEL_TEST_MAX_FPS
make_work

log_of() { echo "$work/$1/home/$user_dir/KR7Vindledemo.log"; }

# Each quit key ends the game; before it, keys that only look like quit keys leave it running.
n=0
for quit in alt+q alt+F4 super+q; do
    n=$((n + 1))
    install_game "$bin" "$work/q$n" default
    if [ "$n" = 2 ]; then QEL_TEST_MAX_FPS=60 start_game "$work/q$n"; else start_game "$work/q$n"; fi
    win="$(wait_window)" || fail "no game window ($quit)"
    for harmless in q ctrl+q shift+F4 F4; do xdotool key --window "$win" "$harmless"; done
    # The first two runs are measured: long enough that their slow first frames (loading, a
    # sanitized build) weigh little in the rate.
    still_running_after $((n <= 2 ? 3 : 1)) || fail "a harmless key ended the game before $quit"
    xdotool key --window "$win" "$quit"
    wait_exit 20
    [ "$exit_status" = 0 ] || fail "$quit: exit status $exit_status"
    log="$(log_of "q$n")"
    grep -q "deleteQEL(): QEL shutting down..." "$log" || fail "$quit: no shutdown line"
    grep -q "~Qel(): Done. Clean exit." "$log" || fail "$quit: no clean exit"
done

# check_pace <run> <Maximum FPS>: the game says it paces at that rate (its frame timer's interval,
# whatever the machine's load) and its frames, counted by the engine over the time between
# entering and leaving the loop, come no faster. A busy machine (sanitizers, parallel tests, other
# work) may lose any number of frames, so the measured rate has no lower bound of its own; the
# exact rhythm on a hand-set clock is the frame timer's unit tests' part.
check_pace() {
    local log paced frames ms rate
    log="$(log_of "$1")"
    paced="$(grep -o 'Frames paced at [0-9]* a second' "$log" | tail -1 | grep -o '[0-9]*')"
    [ "$paced" = "$2" ] || fail "$1: paced at '${paced:-nothing}' a second, not at the setting's $2"
    frames="$(grep -o 'Rendered [0-9]* frames' "$log" | grep -o '[0-9]*')"
    ms="$(awk -F'\t' '/createQEL\(\): Entering game loop./{on=1; next} on && /deleteQEL\(\): QEL shutting down/{ if ($1 ~ /^\+/) t += substr($1, 2); print t; exit } on { if ($1 ~ /^\+/) t += substr($1, 2) }' "$log")"
    [ -n "$frames" ] && [ -n "$ms" ] && [ "$ms" -gt 500 ] || fail "$1: cannot measure the frame rate (frames=$frames ms=$ms)"
    rate=$((frames * 1000 / ms))
    [ "$frames" -gt 0 ] && [ "$rate" -le $(($2 * 103 / 100)) ] ||
        fail "$1: frame rate $rate per second ($frames frames in $ms ms) at a setting of $2"
    echo "$1: paced at $paced a second, $rate measured"
}
check_pace q1 100
check_pace q2 60

# Focus: full screen by default, so the loss goes 3 -> 2 -> 1 and the regain re-creates the display.
install_game "$bin" "$work/focus" default
start_game "$work/focus"
win="$(wait_window)" || fail "no game window (focus)"
log="$(log_of focus)"
wait_log "$log" "Screen on top: " 30 || fail "focus run: the game drew no screen"
# The loss is only seen by a game that has had the focus: a busy machine may map the window and
# hand it the focus well after the first screen.
xdotool windowfocus --sync "$win" 2>/dev/null
wait_log "$log" "windowFocusGained(): Window focus gained." 20 || fail "focus run: the window never had the focus"
root="$(xwininfo -root | awk '/Window id:/{print $4}')"
steps="$(log_count "$log" "Changing mode from 2 to 1.")"
xdotool windowfocus "$root"
wait_log_count "$log" "Changing mode from 2 to 1." $((steps + 1)) 20 || fail "focus run: the focus loss did not step the engine down"
steps="$(log_count "$log" "Changing mode from 2 to 3.")"
xdotool windowfocus "$(xdotool search --onlyvisible --pid "$game_pid" | head -1)"
wait_log_count "$log" "Changing mode from 2 to 3." $((steps + 1)) 20 || fail "focus run: the focus's return did not step the engine up"
win="$(wait_window)" || fail "no window after the focus came back"
xdotool key --window "$win" alt+q
wait_exit 20
[ "$exit_status" = 0 ] || fail "focus run: exit status $exit_status"
for line in "windowFocusLost(): Window focus lost." "changeQELmode(): Changing mode from 3 to 2." \
            "changeQELmode(): Changing mode from 2 to 1." "windowFocusGained(): Window focus gained." \
            "changeQELmode(): Changing mode from 1 to 2." "changeQELmode(): Changing mode from 2 to 3."; do
    grep -qF "$line" "$log" || { grep -E "focus|mode|restore" "$log"; fail "focus run: log lacks '$line'"; }
done
lost="$(grep -n 'Changing mode from 2 to 1.' "$log" | head -1 | cut -d: -f1)"
restored="$(awk -v from="$lost" 'NR > from && /restorePresentation\(\)/ {print NR; exit}' "$log")"
[ -n "$restored" ] || fail "focus run: the lost display was not restored"

echo "main loop: all checks passed"
