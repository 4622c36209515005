#!/usr/bin/env bash
# The sound quality a player picks holds at the next start, on a private Xvfb screen: Options,
# Sound, Sound quality "Very high" with its right arrow, Back, Quit. The engine's settings file then
# holds frequency=44100 and the next start asks the sound device for 44100 Hz. The sound page's
# pictures go to the test output (sound-quality-*).
set -uo pipefail
source "$(dirname "$0")/common.bash"
start_game_test "$@"

cfg="$work/quality/home/$user_dir/KR7Vindledemo.cfg"
# frequency_in_file: the rate the engine's settings file holds (its byte-order mark left out).
frequency_in_file() { sed 's/^\xEF\xBB\xBF//' "$cfg" | sed -n 's/^frequency=//p'; }

start_menus quality
in_order quality "Desired audio spec:" $'\tfreq: 22050' || fail "the first start did not ask for 22050 Hz"
skip_to_menu quality
click_at 400 390; on_top ContextOptions "the options"
click_at 400 290; on_top ContextSound "the sound page"
shot sound-quality-before > /dev/null
# Normal is one step below Very high: the right arrow of the top row, at the frame's right end.
click_at 568 140
shot sound-quality-very-high > /dev/null
click_at 95 440
wait_top "$game_log" ContextOptions 20 || fail "Back did not leave the sound page"
back_to GameContextMain
# Quit on the main menu quits at once.
point_at 95 440
wait_screen menu 10 quality-main-menu || fail "the main menu did not come back"
hold_button
wait_exit 30
[ "$exit_status" = 0 ] || fail "after Quit the game's exit status is $exit_status"
grep -qF "~Qel(): Done. Clean exit." "$game_log" || fail "the first run has no clean exit"
[ "$(frequency_in_file)" = 44100 ] || fail "the settings file holds frequency=$(frequency_in_file), not 44100"

# The next start opens the device at the rate picked (its log replaces this one's).
mv "$game_log" "$shots/sound-quality-first-start.log"
start_game "$work/quality"
wait_log "$game_log" "QelAudio(): Started." 60 || fail "the second start did not start its sound"
cp "$game_log" "$shots/sound-quality-second-start.log"
in_order quality "Desired audio spec:" $'\tfreq: 44100' "Obtained audio spec:" $'\tfreq: 44100' \
    || fail "the second start did not ask the device for 44100 Hz (see sound-quality-second-start.log)"
win="$(wait_window)" || fail "the second start has no window"
xdotool key --window "$win" alt+q
wait_exit 30
[ "$exit_status" = 0 ] || fail "the second run's exit status is $exit_status"
[ "$(frequency_in_file)" = 44100 ] || fail "after the second run the settings file holds frequency=$(frequency_in_file)"
echo "PASS: sound quality Very high was stored as frequency=44100 and the next start asked the device for it"
