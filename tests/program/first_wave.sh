#!/usr/bin/env bash
# The first wave played as a player would, on a private Xvfb screen: main menu -> start -> alone ->
# new mission; Space held down to fire while the ship moves left and right on the arrow keys under
# the columns of the flag, until the wave is over (the game saves the player's files after every
# wave). Then the pause menu's Quit game and the main menu's Escape, YES. The log, complete once the
# game has ended, must tell the tips and the titles before the first wave, that the wave was created
# and then ended, and that the progress was saved; the game must end with status 0. Screenshots of
# the wave in play and the game's log go to the test output.
set -uo pipefail
source "$(dirname "$0")/common.bash"
start_game_test "$@"

start_menus wave
skip_to_menu wave
profile="$work/wave/home/$user_dir/KR7Vindledemo.pro"
start_solo_game first-wave-
# The game is under way before its first wave comes (the chapter title shows first); once the wave
# is created, the player's files as they are now, to tell the save after the wave from the saves
# before it.
wait_log "$game_log" "Wave 0 (WaveClassicFlag) created" 60 || fail "the game did not create its first wave"
# The menus were clicked, so the pointer steers the ship until a key is pressed: it rests low in
# the middle, where the ship is flown.
xdotool mousemove --window "$win" 400 400
kill -0 "$game_pid" 2>/dev/null || fail "the game ended before its first wave"
saved() { stat -c %y "$profile" 2>/dev/null; }
saved_before="$(saved)"

# Play: fire held all along, the ship low on the playfield (clear of the flag's lowest row, and the
# droppings take longest to get there). Each step looks at the screen (aim_step.py) and does what a
# player would: out of the way of droppings falling on the ship; else under the chick nearest to
# it, and stays there while it shoots, column after column of the flag; when it sees no chick to
# shoot at (the flag still coming in) it sweeps on from edge to edge in short steps, so the gun
# passes under every column all the same. Keys are held like a finger, never tapped. Play ends when
# the wave is over, or after a minute and a half (longer on a loaded machine, whose game runs fewer
# frames a second and whose player sees and steers less often).
play_seconds="$(patient 90)"
started="$(date +%s)"
over=""
sweep=Right
shots_taken=0
step() { xdotool keydown "$1"; sleep "$2"; xdotool keyup "$1"; }
xdotool keydown space
step Down 0.8
while [ $(($(date +%s) - started)) -lt "$play_seconds" ]; do
    [ "$(saved)" != "$saved_before" ] && { over=1; break; }
    kill -0 "$game_pid" 2>/dev/null || fail "the game ended during the first wave"
    # A picture of the play every 8 seconds or so.
    if [ $(($(date +%s) - started)) -ge $((shots_taken * 8)) ]; then
        shot "first-wave-play-$shots_taken" > /dev/null
        shots_taken=$((shots_taken + 1))
    fi
    read -r move arg <<< "$("$py" "$(dirname "$0")/aim_step.py" "$win" 2>/dev/null || echo lost)"
    case "$move" in
        Left|Right) step "$move" "$arg" ;;
        stay) sleep 0.3 ;;
        search)
            # The sweep turns back near an edge.
            [ "${arg:-400}" -lt 120 ] && sweep=Right
            [ "${arg:-400}" -gt 680 ] && sweep=Left
            step "$sweep" 0.1; sleep 0.3 ;;
        *)
            # Not seen: low on the playfield and out from behind the HUD's lower left panel (a lost
            # ship comes back where it was steered to).
            step Down 0.2; step Right 0.2; sleep 0.2 ;;
    esac
done
xdotool keyup space
played=$(($(date +%s) - started))
echo "played $played s; the wave ended: ${over:-no}"
shot first-wave-over > /dev/null

quit_from_pause first-wave-
xdotool mousemove --window "$win" 600 120; sleep 0.3
hold_key Escape
wait_screen menu 10 first-wave-after || fail "the main menu did not come back after the game"
quit_from_main_menu
[ "$exit_status" = 0 ] || fail "exit status $exit_status"
log="$(log_of wave)"
cp "$log" "$shots/first-wave.log" 2>/dev/null
if ! in_order wave "Wave 0 (WaveClassicFlag) created" "Wave 0 (WaveClassicFlag) ended" "> You left the game."; then
    grep -qF "Finalizing game." "$log" && fail "the game was over before the first wave: the ship was lost too often"
    fail "the log does not tell that the first wave was created and then ended (played $played s)"
fi
# Before the wave the tips and the chapter's and the wave's titles were shown, in the game's order;
# after it the progress was saved.
in_order wave "to fly around." "Message 1 for 3.0 s: Chapter 1" "to open fire." "Message 1 for 3.0 s: Wave 1" \
    "Wave 0 (WaveClassicFlag) created" "Wave 0 (WaveClassicFlag) ended" "Saving progress: WAVE (1)" ||
    fail "the log does not show the tips, the titles and the saved progress in order (see first-wave.log)"
# Every gun fires its own shots: none stands in for another (a gift picked up on the way included).
stand_in_gun="$(grep -F "stand-in: Weapon" "$log" | head -n 1)"
[ -z "$stand_in_gun" ] || fail "a gun is still a stand-in: $stand_in_gun"
echo "PASS: first_wave"
