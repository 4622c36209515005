#!/usr/bin/env bash
# Textures and screenshots on a private Xvfb screen with Mesa's software renderer: textured quads,
# tiles and reloads read back pixel by pixel, the crash screenshot; then the game itself takes an
# F9 screenshot, which must appear in the user folder as a JPEG that decodes.
set -uo pipefail
source "$(dirname "$0")/common.bash"
start_test "$@"
require_built test_qel
make_work

run_display_tests 120 test_qel --gtest_filter='TextureDisplay.*' || fail "texture display tests"
run_display_tests 60 test_qel --gtest_filter='TextureDisplayDeathTest.*' --gtest_death_test_style=fast \
    || fail "crash screenshot test"

# F9 in the running game, on the software renderer too: a JPEG named after the product, the date
# and the game clock.
export LIBGL_ALWAYS_SOFTWARE=1
install_game "$bin" "$work/f9" default
start_game "$work/f9"
win="$(wait_window)" || { cat "$work/f9/out.txt"; fail "no game window"; }
# The window may not have the focus yet when the first press arrives: press until a picture comes.
shots=()
for _ in $(seq 1 20); do
    xdotool windowfocus --sync "$win" 2>/dev/null
    xdotool key F9
    sleep 0.5
    mapfile -t shots < <(find "$work/f9/home/$user_dir" -maxdepth 1 -name 'KR7Vindledemo *.jpg')
    [ "${#shots[@]}" -gt 0 ] && break
done
[ "${#shots[@]}" -ge 1 ] || { cat "$work/f9/out.txt"; fail "no F9 screenshot in the user folder"; }
sleep 0.5
xdotool key --window "$win" alt+q
wait_exit 20
[ "$exit_status" = 0 ] || fail "game exited with $exit_status"
name="$(basename "${shots[0]}")"
[[ "$name" =~ ^KR7Vindledemo\ [0-9]{4}-[0-9]{2}-[0-9]{2}\ [0-9]{2}\.[0-9]{2}\.[0-9]{2}\ [0-9]+\.[0-9]{3}\.jpg$ ]] \
    || fail "screenshot name '$name'"
QEL_CHECK_JPEG="${shots[0]}" "$bin/test_qel" --gtest_brief=1 --gtest_filter='ScreenshotFile.*' \
    || fail "the F9 screenshot does not decode"
echo "textures: all checks passed"
