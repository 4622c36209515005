#!/usr/bin/env bash
# The first boss wave played as a player would, on a private Xvfb screen: a solo game saved at wave
# index 9 is continued from the solo menu; fire is held and the ship aimed (aim_step.py, as the
# first wave's test does) until the lone astronaut is down and the boss has come in, which the
# screen shows as a large patch of its yellow. A picture of the boss on screen is kept in the test
# output (boss-wave-nine-boss.png), and the log, complete once the game has ended, must tell that
# the wave was created and then the boss.
set -uo pipefail
source "$(dirname "$0")/common.bash"
start_game_test "$@"

write_saved_game boss9 9

start_menus boss9
hold_key space; sleep 0.5; hold_key space
wait_screen menu 10 boss-wave-nine-menu || fail "the main menu did not come up on the second start"
xdotool mousemove --window "$win" 600 120; sleep 0.3
start_solo_game boss-wave-nine-
sleep "$(patient 10)"
# The menus were clicked, so the pointer steers the ship until a key is pressed: it rests low in
# the middle, where the ship is flown.
xdotool mousemove --window "$win" 400 400
kill -0 "$game_pid" 2>/dev/null || fail "the continued game ended"

yellow() { "$py" "$(dirname "$0")/yellow_count.py" "$win" 2>/dev/null || echo 0; }
play_seconds="$(patient 150)"
[ "$play_seconds" -gt 240 ] && play_seconds=240
started="$(date +%s)"
boss=""
sweep=Right
shots_taken=0
step() { xdotool keydown "$1"; sleep "$2"; xdotool keyup "$1"; }
xdotool keydown space
step Down 0.8
while [ $(($(date +%s) - started)) -lt "$play_seconds" ]; do
    kill -0 "$game_pid" 2>/dev/null || fail "the game ended during the boss wave"
    if [ "$(yellow)" -gt 1500 ]; then boss=1; break; fi
    if [ $(($(date +%s) - started)) -ge $((shots_taken * 10)) ]; then
        shot "boss-wave-nine-play-$shots_taken" > /dev/null
        shots_taken=$((shots_taken + 1))
    fi
    read -r move arg <<< "$("$py" "$(dirname "$0")/aim_step.py" "$win" 2>/dev/null || echo lost)"
    case "$move" in
        Left|Right) step "$move" "$arg" ;;
        stay) sleep 0.3 ;;
        search)
            [ "${arg:-400}" -lt 120 ] && sweep=Right
            [ "${arg:-400}" -gt 680 ] && sweep=Left
            step "$sweep" 0.2; sleep 0.3 ;;
        *) step Down 0.2; step Right 0.2; sleep 0.2 ;;
    esac
done
xdotool keyup space
played=$(($(date +%s) - started))
boss_shot="$(shot boss-wave-nine-boss)"
echo "played $played s; the boss came: ${boss:-no}; $boss_shot"
quit_from_pause boss-wave-nine-
xdotool mousemove --window "$win" 600 120; sleep 0.3
hold_key Escape
wait_screen menu 10 boss-wave-nine-after || fail "the main menu did not come back after the game"
quit_from_main_menu
[ "$exit_status" = 0 ] || fail "exit status $exit_status"
log="$(log_of boss9)"
cp "$log" "$shots/boss-wave-nine.log" 2>/dev/null
in_order boss9 "Found savegame type 0" "Wave 9 (WaveBossSuperChickA) created" "The super chick comes in" ||
    fail "the log does not tell that wave 9 was created and then the boss (played $played s; see boss-wave-nine.log)"
[ -n "$boss" ] || fail "the boss was never seen on screen (played $played s)"
stand_in="$(grep -F "stand-in: WaveBossSuperChickA" "$log" | head -n 1)"
[ -z "$stand_in" ] || fail "wave 9 is still a stand-in: $stand_in"
echo "PASS: boss_wave_nine"
