#!/usr/bin/env bash
# Drives the running game as a player would: the quit keys end it with status 0 and its shutdown
# lines, other keys do not; the frames run at 60 a second; focus loss and regain step the engine
# through its modes and a lost full-screen display is restored.
set -uo pipefail
source "$(dirname "$0")/common.bash"
start_test "$@"
make_work

log_of() { echo "$work/$1/home/$user_dir/KR7Vindledemo.log"; }
# Nanoseconds the game's main thread has spent ready to run but waiting for a processor.
queued_ns() { awk '{print $2}' "/proc/$game_pid/task/$game_pid/schedstat" 2>/dev/null || echo 0; }

# Each quit key ends the game; before it, keys that only look like quit keys leave it running.
n=0
for quit in alt+q alt+F4 super+q; do
    n=$((n + 1))
    install_game "$bin" "$work/q$n" default
    start_game "$work/q$n"
    win="$(wait_window)" || fail "no game window ($quit)"
    [ "$n" = 1 ] && waited_from="$(queued_ns)"
    for harmless in q ctrl+q shift+F4 F4; do xdotool key --window "$win" "$harmless"; done
    # The first run is measured: long enough that its slow first frames (loading, a sanitized
    # build) weigh little in the rate.
    still_running_after $((n == 1 ? 3 : 1)) || fail "a harmless key ended the game before $quit"
    [ "$n" = 1 ] && waited_ms=$((($(queued_ns) - waited_from) / 1000000))
    xdotool key --window "$win" "$quit"
    wait_exit 20
    [ "$exit_status" = 0 ] || fail "$quit: exit status $exit_status"
    log="$(log_of "q$n")"
    grep -q "deleteQEL(): QEL shutting down..." "$log" || fail "$quit: no shutdown line"
    grep -q "~Qel(): Done. Clean exit." "$log" || fail "$quit: no clean exit"
done

# The frame rate: frames counted by the engine over the time between entering and leaving the loop.
# The first frame starts the renderer (shader compilation, the first presentation): a fifth of a
# second on an idle machine, more than a second on a busy one, and no measure of the pacing. The
# pointer event of the window's mapping is handled right after it, between frames 1 and 2, and
# logs the switch to mouse input: where that line is there, the count starts after it.
log="$(log_of q1)"
frames="$(grep -o 'Rendered [0-9]* frames' "$log" | grep -o '[0-9]*')"
read -r ms first <<<"$(awk -F'\t' '
    function step() { if ($1 ~ /^\+/) t += substr($1, 2) }
    /createQEL\(\): Entering game loop./ { on = 1; next }
    on && !marked && /setInputMode\(\): Setting input mode to 1/ { step(); t = 0; marked = 1; next }
    on && /deleteQEL\(\): QEL shutting down/ { step(); print t, marked + 0; exit }
    on { step() }' "$log")"
[ "${first:-0}" = 1 ] && [ -n "$frames" ] && frames=$((frames - 1))
[ -n "$frames" ] && [ -n "$ms" ] && [ "$ms" -gt 500 ] || fail "cannot measure the frame rate (frames=$frames ms=$ms)"
rate=$((frames * 1000 / ms))
# Paced, never free-running: more frames than the clock allows is a fault on any machine.
[ "$rate" -le 63 ] || fail "frame rate $rate per second ($frames frames in $ms ms)"
# Fewer frames are a fault only where the game had a processor: time the scheduler kept the main
# thread waiting (a machine loaded with parallel builds and tests) is no time the game could pace.
ran=$((ms - ${waited_ms:-0}))
[ "$ran" -le 500 ] || [ $((frames * 1000 / ran)) -ge 45 ] \
    || fail "frame rate $((frames * 1000 / ms)) per second ($frames frames in $ms ms, $waited_ms ms of them kept waiting for a processor)"

# Focus: full screen by default, so the loss goes 3 -> 2 -> 1 and the regain re-creates the display.
install_game "$bin" "$work/focus" default
start_game "$work/focus"
win="$(wait_window)" || fail "no game window (focus)"
sleep 0.5
xdotool windowfocus --sync "$win" 2>/dev/null
sleep 0.5
root="$(xwininfo -root | awk '/Window id:/{print $4}')"
xdotool windowfocus "$root"
sleep 1.5
xdotool windowfocus "$(xdotool search --onlyvisible --pid "$game_pid" | head -1)"
sleep 1.5
win="$(wait_window)" || fail "no window after the focus came back"
xdotool key --window "$win" alt+q
wait_exit 20
[ "$exit_status" = 0 ] || fail "focus run: exit status $exit_status"
log="$(log_of focus)"
for line in "windowFocusLost(): Window focus lost." "changeQELmode(): Changing mode from 3 to 2." \
            "changeQELmode(): Changing mode from 2 to 1." "windowFocusGained(): Window focus gained." \
            "changeQELmode(): Changing mode from 1 to 2." "changeQELmode(): Changing mode from 2 to 3."; do
    grep -qF "$line" "$log" || { grep -E "focus|mode|restore" "$log"; fail "focus run: log lacks '$line'"; }
done
lost="$(grep -n 'Changing mode from 2 to 1.' "$log" | head -1 | cut -d: -f1)"
restored="$(awk -v from="$lost" 'NR > from && /restorePresentation\(\)/ {print NR; exit}' "$log")"
[ -n "$restored" ] || fail "focus run: the lost display was not restored"

echo "main loop: all checks passed"
