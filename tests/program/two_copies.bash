# Two copies of the game side by side, "a" and "b", each with its own X server and its own HOME
# ($work/<a|b>/home): a plays on the test's own server, b on a second one started here. Clicks and
# keys go to one copy's server. Sourced after common.bash, start_test, make_work and
# menu_helpers.bash; $shots must be set. A test that needs more cleaning up on exit defines
# extra_cleanup.
here="$(cd "$(dirname "$0")" && pwd)"
pid_a=""; pid_b=""; win_a=""; win_b=""

# The second copy's X server, started like the test's own.
source "$here/xvfb_server.bash"
xvfb_b=""
two_copies_cleanup() {
    local status=$? r
    for p in $pid_a $pid_b; do kill -9 "$p" 2>/dev/null; done
    # A failed test says how each copy ended: the end of its output (a sanitizer's report, a crash)
    # and of its log, as the folder goes with the test.
    if [ "$status" -ne 0 ]; then
        for r in a b; do report_run "$work/$r" "$r"; done
    fi
    declare -F extra_cleanup > /dev/null && extra_cleanup
    [ -n "$xvfb_b" ] && kill "$xvfb_b" 2>/dev/null && wait "$xvfb_b" 2>/dev/null
    rm -rf "$work"
}
trap two_copies_cleanup EXIT
display_a="$DISPLAY"
start_xvfb "$work/display-b" "$work/xvfb-b.log"; started=$?
xvfb_b="$xvfb_pid"
[ "$started" = 0 ] || fail "the second X server did not start"
display_b="$xvfb_display"

display_of() { if [ "$1" = a ]; then echo "$display_a"; else echo "$display_b"; fi; }
window_id_of() { if [ "$1" = a ]; then echo "$win_a"; else echo "$win_b"; fi; }
pid_of() { if [ "$1" = a ]; then echo "$pid_a"; else echo "$pid_b"; fi; }

shot_of() { DISPLAY="$2" "$py" "$here/window_shot.py" "$3" "$shots/$1.png" > /dev/null; }
# menu_shot_of <name> <display> <window>: the picture once the window shows the main menu (bounded).
menu_shot_of() { DISPLAY="$2" "$py" "$here/window_shot.py" --wait menu "$(patient 10)" "$3" "$shots/$1.png" > /dev/null; }
key_on() { DISPLAY="$1" hold_key "$2"; }
click_on() {
    DISPLAY="$1" xdotool mousemove --window "$2" "$3" "$4"; sleep 0.2
    DISPLAY="$1" hold_button; sleep 0.3
}

# launch <run> <display> [wrapper...]: starts the copy, under the wrapper command if one is given
# (the game is exec'd by it, so the pid stays the game's); its pid goes to launched (a child of
# this shell, so its exit status can be collected).
launch() {
    local run="$1" display="$2"; shift 2
    mkdir -p "$work/$run/home"
    pace_frames "$work/$run/home"
    (cd "$work/$run" && exec "$@" env DISPLAY="$display" HOME="$work/$run/home" ASAN_OPTIONS="$(game_asan_options)" ./game/KR7Vindledemo \
        > "$work/$run/out.txt" 2>&1) &
    launched=$!
}
window_of() {
    local pid="$1" display="$2" w=""
    for _ in $(seq 1 $(($(patient 60) * 10))); do
        w="$(DISPLAY="$display" xdotool search --onlyvisible --pid "$pid" 2>/dev/null | head -1)" || true
        [ -n "$w" ] && { echo "$w"; return 0; }
        kill -0 "$pid" 2>/dev/null || return 1
        sleep 0.1
    done
    return 1
}
# start_copy <a|b> [wrapper...]: launches that copy and waits for its window (pid_<x>, win_<x>).
start_copy() {
    local which="$1"; shift
    local display w
    display="$(display_of "$which")"
    launch "$which" "$display" "$@"
    if [ "$which" = a ]; then pid_a=$launched; else pid_b=$launched; fi
    w="$(window_of "$launched" "$display")" || {
        cat "$work/$which/out.txt"
        [ "$which" = b ] && { echo "-- its X server ($display):"; cat "$work/xvfb-b.log"; }
        fail "$which: no window"
    }
    if [ "$which" = a ]; then win_a=$w; else win_b=$w; fi
}
# to_menu <a|b> [name]: past the logo and the titles to the main menu; a first start names the player.
to_menu() {
    local which="$1" name="${2:-}" display log pid
    display="$(display_of "$which")"; log="$(log_of "$which")"; pid="$(pid_of "$which")"
    past_titles "$log" "$pid" key_on "$display" space || fail "$which: the titles did not give way to the menu"
    if [ -n "$name" ]; then
        wait_top "$log" ContextNameEntry 20 "$pid" || fail "$which: the first start did not ask for a name"
        for k in $(echo "$name" | grep -o .) Return; do key_on "$display" "$k"; sleep 0.1; done
    fi
    wait_top "$log" GameContextMain 20 "$pid" || fail "$which: the main menu did not come up"
}
# quit_from_menu <a|b>: Escape on the main menu, YES.
quit_from_menu() {
    local which="$1" display w
    display="$(display_of "$which")"; w="$(window_id_of "$which")"
    key_on "$display" Escape
    wait_top "$(log_of "$which")" DialogScreen 20 "$(pid_of "$which")" || fail "$which: Escape did not ask whether to quit"
    DISPLAY="$display" xdotool mousemove --window "$w" 400 5; sleep 0.3
    yes_to_quit "$(log_of "$which")" "$(pid_of "$which")" key_on "$display"
}
# escape_to <a|b> <screen>: Escape on that copy, until the screen is on top.
escape_to() {
    key_on "$(display_of "$1")" Escape
    wait_top "$(log_of "$1")" "$2" 20 "$(pid_of "$1")" || fail "$1: Escape did not bring $2 back"
}
# pause_game <a|b>: Escape on that copy opens its pause menu.
pause_game() {
    local log paused
    log="$(log_of "$1")"
    paused="$(log_count "$log" "$paused_line")"
    key_on "$(display_of "$1")" Escape
    wait_log_count "$log" "$paused_line" $((paused + 1)) 20 "$(pid_of "$1")" || fail "$1: Escape did not pause the game"
}
# quit_game <a|b>: the pause menu's Quit game; the copy leaves the game (its manager stays on top).
quit_game() {
    local log left
    log="$(log_of "$1")"
    left="$(log_count "$log" "$left_line")"
    click_on "$(display_of "$1")" "$(window_id_of "$1")" 400 240
    wait_log_count "$log" "$left_line" $((left + 1)) 20 "$(pid_of "$1")" || fail "$1: Quit game did not leave the game"
}
left_line="> You left the game."
# out_of_game <a|b>: from the stopped game's manager (Escape closes it, then the chooser) to the main
# menu and out.
out_of_game() {
    escape_to "$1" ContextStartGame
    escape_to "$1" GameContextMain
    quit_from_menu "$1"
}
wait_pid() {
    for _ in $(seq 1 $(($2 * 10))); do kill -0 "$1" 2>/dev/null || { wait "$1"; return $?; }; sleep 0.1; done
    return 124
}

# first_starts <name of a> <name of b>: both copies installed in an 800 x 480 window, started once
# to name their players and write their settings, and quit from the main menu.
first_starts() {
    local run t1 t2
    for run in a b; do
        install_game "$bin" "$work/$run" default
        mkdir -p "$work/$run/home/$user_dir"
        printf '[QelGraphics]\nbFullScreen=No\nvideoModeWidth=800\nvideoModeHeight=480\n' \
            > "$work/$run/home/$user_dir/KR7Vindledemo.cfg"
    done
    start_copy a; start_copy b
    both_to_menu "$1" "$2"
    # Their pictures once each main menu shows (it fades in after it comes on top).
    menu_shot_of "$test_name-a-first" "$display_a" "$win_a"; menu_shot_of "$test_name-b-first" "$display_b" "$win_b"
    quit_from_menu a; quit_from_menu b
    local status
    for run in a b; do
        wait_pid "$(pid_of "$run")" "$(patient 20)"; status=$?
        [ "$status" = 124 ] && fail "$run: did not quit after its first start"
        [ "$status" = 0 ] || fail "$run: exit status $status after its first start"
    done
}

# both_to_menu [name of a] [name of b]: both copies at once to their main menus (see to_menu).
both_to_menu() {
    local t1 t2
    to_menu a "${1:-}" & t1=$!
    to_menu b "${2:-}" & t2=$!
    wait "$t1" || fail "a: not at the main menu"
    wait "$t2" || fail "b: not at the main menu"
}
# choose_row <a|b> <chooser row's y>: from the main menu through the chooser (that row, NEXT) and
# on through the network settings screen (NEXT), each click once its screen is on top.
choose_row() {
    local d id log pid started
    d="$(display_of "$1")"; id="$(window_id_of "$1")"; log="$(log_of "$1")"; pid="$(pid_of "$1")"
    click_on "$d" "$id" 400 290
    wait_top "$log" ContextStartGame 20 "$pid" || fail "$1: the chooser did not come up"
    click_on "$d" "$id" 75 "$2"
    click_on "$d" "$id" 705 440
    wait_top "$log" ContextNetGameSettings 20 "$pid" || fail "$1: the network settings did not come up"
    started="$(log_count "$log" "${top_line}ContextNetManager")"
    click_on "$d" "$id" 705 440
    wait_log_count "$log" "${top_line}ContextNetManager" $((started + 1)) 20 "$pid" ||
        fail "$1: the network game did not start"
}
