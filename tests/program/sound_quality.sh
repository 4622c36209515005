#!/usr/bin/env bash
# The sound quality a player picks holds at the next start whichever way the game is left, on a
# private Xvfb screen: Options, Sound, Sound quality "Very high" with its right arrow, then one way
# out per row, each in a fresh home: Back and Quit; Back to the main menu and Alt+Q there; Alt+Q
# on the open sound page; the window's close on the open sound page. After a clean exit the
# engine's settings file holds frequency=44100 and the next start asks the sound device for
# 44100 Hz. The sound page's pictures go to the test output (sound-quality-*).
set -uo pipefail
source "$(dirname "$0")/common.bash"
start_game_test "$@"

# The ways out, one a row.
ways=(back-quit main-alt-q page-alt-q page-close)

# frequency_in_file <run>: the rate the engine's settings file holds (its byte-order mark left out).
frequency_in_file() { sed 's/^\xEF\xBB\xBF//' "$work/$1/home/$user_dir/KR7Vindledemo.cfg" | sed -n 's/^frequency=//p'; }
# quality_width: how wide the sound quality's value stands on the page, in pixels ("Very high" is
# the widest of the three).
quality_width() { "$py" "$(dirname "$0")/window_centroid.py" "$win" 400 125 560 156 | awk '{ print $6 - $5 }'; }

# leave <way>: from the open sound page, out of the game that way.
leave() {
    case "$1" in
        back-quit|main-alt-q)
            click_at 95 440
            wait_top "$game_log" ContextOptions 20 || fail "$1: Back did not leave the sound page"
            back_to GameContextMain
            point_at 95 440
            wait_screen menu 10 "sound-quality-$1-main-menu" || fail "$1: the main menu did not come back"
            # Quit on the main menu quits at once.
            if [ "$1" = back-quit ]; then hold_button; else xdotool key --window "$win" alt+q; fi ;;
        page-alt-q) xdotool key --window "$win" alt+q ;;
        page-close) close_window "$win" ;;
    esac
}

for way in "${ways[@]}"; do
    run="quality-$way"
    start_menus "$run"
    in_order "$run" "Desired audio spec:" $'\tfreq: 22050' || fail "$way: the first start did not ask for 22050 Hz"
    skip_to_menu "$run"
    click_at 400 390; on_top ContextOptions "$way: the options"
    click_at 400 290; on_top ContextSound "$way: the sound page"
    # Normal is one step below Very high: the right arrow of the top row, at the frame's right end.
    # The pointer rests on it first, so that what changes afterwards is the value alone.
    point_at 568 140; sleep 0.5
    shot "sound-quality-$way-before" > /dev/null
    before="$(quality_width)"
    hold_button
    wait_picture 400 125 560 156 "" "\$6 - \$5 > $before + 10" 10 ||
        fail "$way: the sound quality did not change from its $before pixels wide value"
    shot "sound-quality-$way-very-high" > /dev/null
    leave "$way"
    wait_exit 30
    [ "$exit_status" = 0 ] || fail "$way: the game's exit status is $exit_status"
    grep -qF "~Qel(): Done. Clean exit." "$game_log" || fail "$way: the first run has no clean exit"
    [ "$(frequency_in_file "$run")" = 44100 ] ||
        fail "$way: the settings file holds frequency=$(frequency_in_file "$run"), not 44100"

    # The next start opens the device at the rate picked (its log replaces this one's).
    mv "$game_log" "$shots/sound-quality-$way-first-start.log"
    start_game "$work/$run"
    wait_log "$game_log" "QelAudio(): Started." 60 || fail "$way: the second start did not start its sound"
    cp "$game_log" "$shots/sound-quality-$way-second-start.log"
    in_order "$run" "Desired audio spec:" $'\tfreq: 44100' "Obtained audio spec:" $'\tfreq: 44100' ||
        fail "$way: the second start did not ask the device for 44100 Hz (see sound-quality-$way-second-start.log)"
    win="$(wait_window)" || fail "$way: the second start has no window"
    xdotool key --window "$win" alt+q
    wait_exit 30
    [ "$exit_status" = 0 ] || fail "$way: the second run's exit status is $exit_status"
    [ "$(frequency_in_file "$run")" = 44100 ] ||
        fail "$way: after the second run the settings file holds frequency=$(frequency_in_file "$run")"
    echo "ok: $way kept frequency=44100 and the next start asked the device for it"
done
echo "PASS: sound quality Very high was stored as frequency=44100 and the next start asked the device for it, by every way out"
