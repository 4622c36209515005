#!/usr/bin/env bash
# The options and the online pages as a player meets them, on a private Xvfb screen, every screen
# photographed into the test output: the sound sliders changed and kept across a restart; the
# credits scrolling and closing on a click; help; the whole network wizard against a loopback web
# service (reached through http_proxy), after which the settings file holds the master server and
# the wizard's flag and the score upload posts its file; the advanced graphics, whose letterbox switch is off in a window. The second
# start finds a planted crash log: the error report opens first, Escape does nothing, NEXT posts
# the files and leaving removes them; the options' and the network test's HELP show their icon,
# centred with the word; the keys' title stands clear of its rows; a key bound through the capture
# dialog steers the ship in a solo game; then the language button restarts into the flags, and the on-line help ends the
# program, handing its address to the opener.
set -uo pipefail
source "$(dirname "$0")/common.bash"
start_game_test "$@"
# The network wizard measures the frame rate a player's machine reaches at the settings' pacing.
unset QEL_TEST_MAX_FPS
settings() { "$py" "$(dirname "$0")/settings_record.py" "$work/opts/home/$user_dir/KR7Vindledemo.hst" "$@"; }

# The loopback web service for both runs.
"$py" "$(dirname "$0")/fake_web_service.py" "$work/web.port" "$work/web.log" 192.0.2.7:23015 "$(patient 600)" &
web_pid=$!
trap 'kill "$web_pid" 2>/dev/null; kill_game; rm -rf "$work"' EXIT
wait_file "$work/web.port" 5
[ -s "$work/web.port" ] || fail "the loopback web service did not start"
export http_proxy="http://127.0.0.1:$(cat "$work/web.port")"
# Opened addresses go to a file.
mkdir -p "$work/path"
printf '#!/bin/sh\nprintf "%%s\\n" "$@" > "%s"\n' "$work/opened.txt" > "$work/path/xdg-open"
chmod +x "$work/path/xdg-open"
export PATH="$work/path:$PATH"

# Screen points in window pixels (800 x 480, y down; the screen's centre is 400, 240).
options() { click_at 400 390; on_top ContextOptions "the options"; }
# The HELP button at the bottom centre shows its icon before the word, the two centred together:
# the label's ends lie evenly about the middle and hold more than the word alone.
help_centred() {
    wait_picture 326 428 472 452 "" '$5 >= 0 && ($5 + $6) / 2 >= 396 && ($5 + $6) / 2 <= 404 && $6 - $5 > 50' 10
}
next() { click_at 705 440; sleep 1; }
# back_to_menu <name> [escapes]: Escape from a page two deep (or as often as given).
back_to_menu() {
    for _ in $(seq 1 "${2:-2}"); do
        local tops; tops="$(log_count "$game_log" "$top_line")"
        hold_key Escape
        wait_log_count "$game_log" "$top_line" $((tops + 1)) 20 || fail "$1: Escape did not close the screen on top"
    done
    xdotool mousemove --window "$win" 600 120; sleep 0.3
    wait_screen menu 5 "$1" || fail "$1: the main menu did not come back"
}

# 1. Sound: both volumes lowered with their left arrows, the music raised again with its right
# one, mute on and off, back to the main menu (which saves).
start_menus opts
# The wizard's frame-rate page measures this game: on a machine busy with other work (a test run's
# builds and games) it would measure those. Where allowed, the game comes first, as a player's
# game in the foreground does: every thread of it (the renderer draws in threads of its own).
for task in /proc/"$game_pid"/task/*; do renice -n -5 -p "${task##*/}" > /dev/null 2>&1 || true; done
skip_to_menu opts
options
help_centred || fail "the options' HELP: no icon, or off centre ($(shot options))"
shot options > /dev/null
click_at 400 290; on_top ContextSound "the sound page"; shot sound > /dev/null
for _ in 1 2 3; do click_at 360 190; done
for _ in 1 2 3; do click_at 360 240; done
# The right end raises a volume as the left end lowers it.
click_at 568 240
shot sound-changed > /dev/null
# Mute flips on the press and shows its mark; a second press gives the sound back.
click_at 361 340; sleep 0.3
shot sound-muted > /dev/null
click_at 361 340
back_to_menu after-sound

# 2. Credits scroll and close on a click.
click_at 400 440; on_top ContextCredits "the credits"; sleep 1.5; shot credits > /dev/null
sleep 3; shot credits-later > /dev/null
click_at 400 240
xdotool mousemove --window "$win" 600 120; sleep 0.3
wait_screen menu 5 after-credits || fail "a click did not close the credits"

# 3. Help, then the network wizard: test, frame rate, configuration, a place on the map, FINISH.
options; click_at 400 440; on_top ContextHelp "the help"; shot help > /dev/null
hold_key Escape
wait_top "$game_log" ContextOptions 20 || fail "Escape did not close the help"
# The frame-rate page says when the machine is too slow now (on a busy machine it can be) and keeps
# NEXT off, as it should; a player tries again a little later, and so does the test (three times).
fps_line="> Average frames per second:"
for try in 1 2 3; do
    click_at 400 340
    wait_top "$game_log" ContextNetTest 20 || fail "the network wizard did not open"
    help_centred || fail "the network test's HELP: no icon, or off centre ($(shot wizard-test))"
    shot wizard-test > /dev/null
    replied="$(log_count "$game_log" "> Loopback web service")"
    next
    wait_log_count "$game_log" "> Loopback web service" $((replied + 1)) 20 || fail "the network test got no reply"
    shot wizard-test-done > /dev/null
    measured="$(log_count "$game_log" "$fps_line")"
    next
    wait_top "$game_log" ContextFpsTest 20 || fail "the frame-rate page did not open"
    wait_log_count "$game_log" "$fps_line" $((measured + 1)) 30 || fail "the frame rate was not measured"
    sleep 0.3; shot wizard-fps > /dev/null
    grep -aF -A1 "$fps_line" "$game_log" | tail -1 | grep -qF "> Success." && break
    echo "the frame-rate page measured: $(grep -aF "$fps_line" "$game_log" | tail -1 | sed 's/.*> //')"
    [ "$try" = 3 ] && fail "the machine stayed too slow for the frame-rate page"
    # CANCEL leaves the wizard for the options.
    click_at 95 440
    wait_top "$game_log" ContextOptions 20 || fail "CANCEL did not leave the wizard"
    sleep 10
done
next; on_top ContextNetConfig "the network configuration"; shot wizard-config > /dev/null
next; on_top ContextWorldMapLocation "the world map"; shot wizard-map > /dev/null
click_at 520 200; sleep 0.5; shot wizard-map-set > /dev/null
next
wait_top "$game_log" ContextOptions 20 || fail "FINISH did not close the wizard"
back_to_menu after-wizard 1

# The score upload, open now that the wizard is done: high scores, their options, upload, NEXT.
click_at 400 340; on_top ContextHighScores "the high scores"; shot high-scores > /dev/null
click_at 657 440; on_top ContextHighScoreOptions "the high scores' options"
click_at 400 190; on_top ContextScoreUpload "the score upload"; shot score-upload > /dev/null
uploaded="$(log_count "$game_log" "> Thank you.")"
next
wait_log_count "$game_log" "> Thank you." $((uploaded + 1)) 20 || fail "the score upload got no reply"
shot score-upload-done > /dev/null
next
wait_top "$game_log" ContextHighScoreOptions 20 || fail "FINISH did not close the score upload"
back_to_menu after-upload

# 4. Advanced graphics in a window: letterbox is off. Then the game ends.
options; click_at 400 240; on_top ContextGraphics "the graphics"; shot graphics > /dev/null
click_at 657 440; on_top ContextAdvancedGraphics "the advanced graphics"; shot advanced-graphics > /dev/null
xdotool key --window "$win" alt+q
wait_exit 20
[ "$exit_status" = 0 ] || fail "first run: exit status $exit_status"
log="$(log_of opts)"
grep -qF "Options menu opened." "$log" || fail "the options did not open"
grep -qF "Credits rolling." "$log" || fail "the credits did not open"
[ "$(settings get soundVolume musicVolume | tr '\n' ' ')" = "21 13 " ] || fail "volumes stored: $(settings get soundVolume musicVolume | tr '\n' ' ')"
[ "$(settings get bNetworkConfigured)" = 1 ] || fail "the wizard's flag is not stored"
[ "$(settings get masterServer)" = "192.0.2.7:23015" ] || fail "master server stored: $(settings get masterServer)"
grep -qF "/kr7/nettest.php platform gameName gameVersion gamePatch" "$work/web.log" || fail "no network test post: $(cat "$work/web.log")"
grep -qF "> Loopback web service" "$log" || fail "the test reply's message was not shown"
grep -qE "^/kr7/highscoreupload.php platform gameName gameVersion gamePatch HSTfile [0-9]+$" "$work/web.log" \
    || fail "no score upload: $(cat "$work/web.log")"

# 5. Restart with a planted crash log: the error report first; Escape does nothing; NEXT posts.
printf 'crash log of an earlier run\n' > "$work/opts/home/$user_dir/crash.KR7Vindledemo.log"
printf 'JPEG' > "$work/opts/home/$user_dir/crash.KR7Vindledemo.jpg"
start_game "$work/opts"
win="$(wait_window)" || fail "second run: no game window"
xdotool windowfocus --sync "$win" 2>/dev/null
on_top ContextErrorReport "the error report"
shot error-report > /dev/null
hold_key Escape; sleep 1
shot error-report-escape > /dev/null
uploaded="$(log_count "$game_log" "> Thank you.")"
next
wait_log_count "$game_log" "> Thank you." $((uploaded + 1)) 20 || fail "the error report got no reply"
shot error-report-sent > /dev/null
next
for _ in $(seq 1 $(($(patient 20) * 10))); do
    [ -f "$work/opts/home/$user_dir/crash.KR7Vindledemo.log" ] || break
    sleep 0.1
done
[ -f "$work/opts/home/$user_dir/crash.KR7Vindledemo.log" ] && fail "FINISH left the crash log"
grep -qF "/kr7/crashreport.php platform gameName gameVersion gamePatch crashLog crashScreenshot" "$work/web.log" \
    || fail "no crash report post: $(cat "$work/web.log")"

# 6. J bound to player 1's left through the capture dialog steers the ship in a solo game. The
# keys' title stands clear of the first row: no frame's straight green edge crosses its line.
skip_titles
wait_screen menu 10 second-menu || fail "second run: the main menu did not come up"
options; click_at 400 190; on_top ContextControls "the controls"
click_at 400 140; on_top ContextKeyboard "the keyboard page"
click_at 400 390; on_top ContextKeyboardPlayer1 "player 1's keys"
wait_picture 280 40 520 80 "" '$2 > 300 && $4 < 20' 10 || fail "player 1's keys: a row covers the title ($(shot keys-player-1))"
shot keys-player-1 > /dev/null
click_at 400 215; on_top KeyCapturePopup "the capture dialog"
shot capture-dialog > /dev/null
hold_key j; on_top ContextKeyboardPlayer1 "player 1's keys after the capture"
shot keys-rebound > /dev/null
back_to_menu after-keys 4
start_solo_game
# The ship flies and the chapter's title is up.
wait_log "$game_log" "State 4 at" 30 || fail "the solo game did not reach its chapter title"
ship_x() { "$py" "$(dirname "$0")/window_centroid.py" "$win" 0 300 800 455 pale | awk '{print $1}'; }
before="$(ship_x)"
# J held like a finger until the ship has gone left (bounded: a busy machine runs fewer frames).
xdotool keydown j
for _ in $(seq 1 "$(patient 20)"); do
    sleep 0.15
    after="$(ship_x)"
    awk -v a="$after" -v b="$before" 'BEGIN { exit !(a < b - 20) }' && break
done
xdotool keyup j
after="$(ship_x)"
shot solo-steered > /dev/null
"$py" -c "import sys; sys.exit(0 if float('$after') < float('$before') - 20 else 1)" \
    || fail "J did not steer the ship left: x $before, then $after"
quit_from_pause
hold_key Escape
xdotool mousemove --window "$win" 600 120; sleep 0.3
wait_screen menu 10 after-game || fail "the main menu did not come back after the game"

# 7. The language button restarts into the flags; the on-line help then ends the program.
options
click_at 400 390
on_top ContextLanguageSelect "the language flags after the restart"
win="$(wait_window)" || fail "no window after the restart"
shot language-flags > /dev/null
click_at 300 90
skip_titles
wait_screen menu 10 third-menu || fail "after the flags: the main menu did not come up"
options; click_at 400 440; on_top ContextHelp "the help"
click_at 400 240
wait_exit 20
[ "$exit_status" = 0 ] || fail "on-line help: exit status $exit_status"
wait_file "$work/opened.txt" 5
grep -qF "/kr7/onlinehelp.php" "$work/opened.txt" 2>/dev/null || fail "on-line help: the opener got '$(cat "$work/opened.txt" 2>/dev/null)'"
log="$(log_of opts)"
grep -qF "loadStuff(): Multilanguage mode (-1)." "$log" || fail "the language button did not restart into the flags"
[ "$(settings get soundVolume musicVolume | tr '\n' ' ')" = "21 13 " ] || fail "volumes not kept: $(settings get soundVolume musicVolume | tr '\n' ' ')"
echo "PASS: option screens"
