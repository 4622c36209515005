#!/usr/bin/env bash
# One short game on the double-resolution art: the static file's hq2x=2, the log names the factor,
# the main menu, a solo game into wave 0 with the ship flown in, then Alt+Q and a clean exit. Short
# enough for the sanitized build, which checks the twins' loading and drawing for memory errors.
set -uo pipefail
source "$(dirname "$0")/common.bash"
start_game_test "$@"

run=hq2x-start
install_game "$bin" "$work/$run" \
    "\xEF\xBB\xBF[Language]\nsingleLanguage=-1\nlanguageMask=\n[Edition]\nbHoliday=No\n[Graphics]\nditherDepth=0\nhq2x=2\n"
mkdir -p "$work/$run/home/$user_dir"
printf '[QelGraphics]\nbFullScreen=No\nvideoModeWidth=800\nvideoModeHeight=480\n' \
    > "$work/$run/home/$user_dir/KR7Vindledemo.cfg"
start_game "$work/$run"
win="$(wait_window)" || { cat "$work/$run/out.txt"; fail "no game window"; }
xdotool windowfocus --sync "$win" 2>/dev/null
wait_log "$game_log" "$loaded_line" 60 || fail "the loader did not finish"
grep -qP "\tHQ2X: 2$" "$game_log" || fail "the log does not name the factor 2: $(grep HQ2X "$game_log")"
skip_to_menu "$run"
start_solo_game "$run-"
wait_log "$game_log" "Wave 0 (WaveClassicFlag) created" 40 || fail "wave 0 did not come"
wait_log "$game_log" "Ship of 'ann' is flying." 30 || fail "the ship did not fly in"

xdotool key --window "$win" alt+q
wait_exit 30
[ "$exit_status" = 0 ] || fail "Alt+Q in the game ended it with status $exit_status"
grep -qF "~Qel(): Done. Clean exit." "$game_log" || fail "the log does not end with the clean exit"
cp "$game_log" "$shots/$run.log"
bad="$(grep -E "Could not find resource|ERROR|WARNING" "$game_log" | head -3)"
[ -z "$bad" ] || fail "the log is not clean: $bad"
echo "hq2x start: all checks passed"
