#!/usr/bin/env bash
# Textures and screenshots on a private Xvfb screen with Mesa's software renderer: textured quads,
# tiles and reloads, turned, scaled and blended sprites read back pixel by pixel, the crash
# screenshot, every picture the game ships with either texture limit; then the game itself takes F9
# screenshots: one JPEG of the window's size per press.
set -uo pipefail
source "$(dirname "$0")/common.bash"
start_test "$@"
require_built test_qel
make_work

run_display_tests 120 test_qel --gtest_filter='TextureDisplay.*' || fail "texture display tests"
run_display_tests 60 test_qel --gtest_filter='TextureDisplayDeathTest.*' --gtest_death_test_style=fast \
    || fail "crash screenshot test"
# Every picture of the game's archive, with the simulated 256 limit on and off.
[ -f "$bin/KR7Vindledemo.dat" ] || fail "$bin/KR7Vindledemo.dat not built"
run_display_tests 300 test_qel --gtest_filter='ShippedPicturesDisplay.*' || fail "shipped pictures display test"

# F9 in the running game, on the software renderer too: a JPEG named after the product, the date
# and the game clock.
export LIBGL_ALWAYS_SOFTWARE=1
install_game "$bin" "$work/f9" default
start_game "$work/f9"
win="$(wait_window)" || { cat "$work/f9/out.txt"; fail "no game window"; }
press_f9() {
    xdotool windowfocus --sync "$win" 2>/dev/null
    hold_key F9
}
count_shots() { find "$work/f9/home/$user_dir" -maxdepth 1 -name 'KR7Vindledemo *.jpg' | wc -l; }
# wait_shots <count> <seconds>: true once the user folder holds that many screenshots (the game
# writes one within the frame that sees the press), within the seconds scaled by the patience.
wait_shots() {
    local started="$SECONDS"
    while [ "$(count_shots)" -lt "$1" ]; do
        kill -0 "$game_pid" 2>/dev/null && [ $((SECONDS - started)) -lt "$(patient "$2")" ] || return 1
        sleep 0.1
    done
}
# Keys count once the game draws its frames; the window may not have the focus yet when the first
# press arrives: press until a picture comes.
wait_log "$work/f9/home/$user_dir/KR7Vindledemo.log" "Screen on top: " 30 || fail "the game drew no screen"
for _ in 1 2 3; do
    press_f9
    wait_shots 1 5 && break
done
[ "$(count_shots)" -ge 1 ] || { cat "$work/f9/out.txt"; fail "no F9 screenshot in the user folder"; }
before="$(count_shots)"
# One more press, now that the window has the focus, gives exactly one more picture: counted once
# the game has ended, after it (a picture is written within the frame that sees its press).
press_f9
wait_shots $((before + 1)) 20 || { cat "$work/f9/out.txt"; fail "a second F9 press gave no screenshot"; }
eval "$(xdotool getwindowgeometry --shell "$win")"
window_size="${WIDTH}x${HEIGHT}"
xdotool key --window "$win" alt+q
wait_exit 20
[ "$exit_status" = 0 ] || fail "game exited with $exit_status"
after="$(count_shots)"
[ "$after" = $((before + 1)) ] || { cat "$work/f9/out.txt"; fail "one F9 press gave $((after - before)) screenshots"; }
mapfile -t shots < <(find "$work/f9/home/$user_dir" -maxdepth 1 -name 'KR7Vindledemo *.jpg' | sort)
for shot in "${shots[@]}"; do
    name="$(basename "$shot")"
    [[ "$name" =~ ^KR7Vindledemo\ [0-9]{4}-[0-9]{2}-[0-9]{2}\ [0-9]{2}\.[0-9]{2}\.[0-9]{2}\ [0-9]+\.[0-9]{3}\.jpg$ ]] \
        || fail "screenshot name '$name'"
    QEL_CHECK_JPEG="$shot" QEL_CHECK_JPEG_SIZE="$window_size" run_checked_tests 60 test_qel \
        --gtest_filter='ScreenshotFile.*' || fail "the F9 screenshot '$name' is no JPEG of $window_size"
done
echo "textures: all checks passed"
