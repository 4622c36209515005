#!/usr/bin/env bash
# The career screens as a player opens them, on a private Xvfb screen: a first run makes the player,
# the career profile writer gives that player keys, medals (won once, twice and five times) and
# career figures through the game's own profile file; a second run opens the solo menu (its career
# panel folded, then opened by the first arrow key; the key walk unit test reaches its buttons), then the
# statistics, the medal cabinet and the medal strip (paged and dragged), and the unlockables
# (one bought, which the saved profile then holds) and the career upload to a loopback web service. A picture of each screen
# goes to the test output; before that, the medal pictures and a menu item in both details are
# drawn and read back on their own.
set -uo pipefail
source "$(dirname "$0")/common.bash"
start_game_test "$@"
require_built career_profile_writer
rm -f "$shots"/career-*.png "$shots"/career-*.jpg
require_built test_game
run_display_tests 120 test_game --gtest_filter='CareerScreensDisplay.*:MenuDetailDisplay.*' || fail "career screens display tests"

start_menus career
skip_to_menu career
quit_from_main_menu
[ "$exit_status" = 0 ] || fail "the run that makes the player: exit status $exit_status"
"$bin/career_profile_writer" "$work/career/home" || fail "the career was not written"
# The network wizard counts as done, and the web service is a loopback one (reached through
# http_proxy) that logs each post's path and parts.
"$py" "$(dirname "$0")/settings_record.py" "$work/career/home/$user_dir/KR7Vindledemo.hst" set bNetworkConfigured 1 ||
    fail "the settings file cannot be edited"
"$py" "$(dirname "$0")/fake_web_service.py" "$work/web.port" "$work/web.log" 192.0.2.7:23015 600 &
web_pid=$!
trap 'kill "$web_pid" 2>/dev/null; kill_game; rm -rf "$work"' EXIT
wait_file "$work/web.port" 5
[ -s "$work/web.port" ] || fail "the loopback web service did not start"
export http_proxy="http://127.0.0.1:$(cat "$work/web.port")"

start_menus career
skip_titles
wait_screen menu 10 career-menu || fail "the main menu did not come up on the second run"
click_at 400 290
wait_top "$game_log" ContextStartGame 20 || fail "the chooser did not come up"
click_at 705 440
wait_top "$game_log" ContextVaza 20 || fail "the solo menu did not come up"
# Folded, the career panel shows its title bar; the first arrow key opens it for good, its buttons'
# green edges down the right half.
shot career-solo-menu-folded > /dev/null
hold_key Down
wait_picture 480 130 780 400 "" '$4 >= 200' 10 || fail "the first arrow key did not open the career panel"
shot career-solo-menu > /dev/null

# open_career <y> <name> <screen> [log line]: the career button at that height opens the screen (and
# the log line, if given, is written: a strip slid into place); a picture.
open_career() {
    xdotool mousemove --window "$win" 600 120; sleep 0.5
    click_at 625 "$1"
    on_top "$3" "the career button $2's screen"
    [ -z "${4:-}" ] || wait_log "$game_log" "$4" 20 || fail "the $2 screen: no \"$4\""
    shot "career-$2" > /dev/null
}
# The strips tell in the log where they come to rest.
rests="strip rests at slot"
open_career 165 medals ContextMedals
# The pointer on the medal won fifteen times (the top one) brings its name and description under
# the cabinet, between BACK and DETAILS.
xdotool mousemove --window "$win" 400 145
wait_picture 200 425 600 478 pale '$2 >= 100' 10 || fail "the medal under the pointer did not show its name"
shot career-medals-hover > /dev/null
click_at 705 440
wait_top "$game_log" ContextMedalsCareer 20 || fail "the medals' NEXT did not open the strip"
wait_log "$game_log" "The medal $rests 1." 20 || fail "the medal strip did not slide into place"
shot career-strip > /dev/null
click_at 430 440; sleep 0.2; click_at 430 440
wait_log "$game_log" "The medal $rests 3." 20 || fail "two clicks of the arrow did not page the strip on by two"
shot career-strip-paged > /dev/null
# A drag to the left moves the strip on by more than a page (a flick glides on after it).
dragged="$(log_count "$game_log" "The medal $rests")"
xdotool mousemove --window "$win" 600 240; sleep 0.2
xdotool mousedown --window "$win" 1
for x in 560 520 480 440 400 360 320; do xdotool mousemove --window "$win" "$x" 240; sleep 0.05; done
xdotool mouseup --window "$win" 1
wait_log_count "$game_log" "The medal $rests" $((dragged + 1)) 30 || fail "the dragged strip did not come to rest"
slot="$(grep -F "The medal $rests" "$game_log" | tail -1 | grep -oE '[0-9]+\.$' | tr -d .)"
[ "$slot" -ge 4 ] || fail "the drag left the strip at slot $slot, less than a page on from slot 3"
shot career-strip-dragged > /dev/null
back_to ContextMedals
back_to ContextVaza
open_career 215 statistics ContextStatistics
back_to ContextVaza
# The shop: the blue engines (10 keys, second on the strip, at the centre) bought.
open_career 265 unlockables ContextUnlockables "The unlockables $rests 1."
click_at 400 320
wait_log "$game_log" "Unlockable 19 bought for 10 keys" 20 ||
    fail "the blue engines were not bought: $(grep -F "bought for" "$game_log")"
# Bought, the item's UNLOCK button (green edges) gives way to its on/off switch.
wait_picture 290 290 510 350 "" '$4 < 100' 10 || fail "the blue engines still show UNLOCK after the purchase"
shot career-unlockables-bought > /dev/null
back_to ContextVaza
# The career upload: NEXT posts, the reply shows, FINISH closes the page.
open_career 315 upload ContextCareerUpload
done_lines="$(log_count "$game_log" "> Done.")"
click_at 705 440
wait_log "$work/web.log" "/kr7/careerupload.php" 20 || fail "NEXT posted nothing to the web service"
wait_log_count "$game_log" "> Done." $((done_lines + 1)) 20 || fail "the upload page did not tell the reply: $(grep -F "addMessage(): >" "$game_log" | tail -3)"
# The page's last line, "Done.", under the reply.
wait_picture 300 290 500 310 pale '$2 >= 40' 10 || fail "the upload page does not show its end"
shot career-upload-done > /dev/null
click_at 705 440
wait_top "$game_log" ContextVaza 20 || fail "FINISH did not close the upload page"
# The solo menu, then the chooser, give way to the main menu.
xdotool mousemove --window "$win" 600 120; sleep 0.3
back_to ContextStartGame
back_to GameContextMain
wait_screen menu 10 career-after || fail "the main menu did not come back"
quit_from_main_menu
[ "$exit_status" = 0 ] || fail "second run: exit status $exit_status"
log="$(log_of career)"
cp "$log" "$shots/career.log" 2>/dev/null
grep -qF "stand-in: Context" "$log" && fail "a career screen is still a stand-in: $(grep -F 'stand-in: Context' "$log" | head -1)"
# The purchase reached the profile file with the main menu's save.
bought="$("$bin/career_profile_writer" "$work/career/home" --show)" || fail "the saved profile cannot be read"
[ "$bought" = "keys 50 unlocked 19" ] || fail "the saved profile holds: $bought"
grep -q "^/kr7/careerupload.php .*PROfile PROdiskfile" "$work/web.log" ||
    fail "no career upload reached the web service: $(cat "$work/web.log" 2>/dev/null)"
echo "career screens: all checks passed"
