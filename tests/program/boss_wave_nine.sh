#!/usr/bin/env bash
# The first boss met as a player meets it, on a private Xvfb screen: a solo game saved at wave 9 and
# continued from the solo menu; Space held to fire and the ship steered by the picture of the screen
# (aim_step.py, as first_wave.sh plays) until the lone astronaut is down. The interlude follows and
# the super chick comes in: pictures of the play go to the test output, and one taken once the log
# tells that the boss came in must show it (its red suit and white head, high on the playfield).
# The log, complete once the game has ended, must tell that the wave was created and the boss with
# it, and the game must end with 0.
set -uo pipefail
source "$(dirname "$0")/common.bash"
start_game_test "$@"
rm -f "$shots"/boss-wave-nine-*.png

write_saved_game nine 9
start_menus nine
hold_key space; sleep 0.5; hold_key space
wait_screen menu 10 boss-wave-nine-menu || fail "the main menu did not come up on the second run"
xdotool mousemove --window "$win" 600 120; sleep 0.3
start_solo_game boss-wave-nine-
# The chapter title and the wave's preparation come first.
sleep 4
xdotool mousemove --window "$win" 400 400
kill -0 "$game_pid" 2>/dev/null || fail "the game ended before wave 9"
log="$(log_of nine)"
boss_line="The super chick comes in"
boss_in() { grep -qF "$boss_line" "$log" 2>/dev/null; }

# The boss's pixels in the window's picture: its red suit beside its pale head, above the ship's band.
boss_pixels() {
    "$py" - "$win" <<'EOF'
import os, sys
sys.path.insert(0, os.path.join(os.environ.get("QEL_PROGRAM_DIR", "."), ""))
from window_pixels import grab
width, height, red, green, blue = grab(int(sys.argv[1]))
suit = pale = 0
for y in range(40, min(360, height)):
    for x in range(0, width):
        i = y * width + x
        r, g, b = red[i], green[i], blue[i]
        if r > 170 and g < 80 and b < 80:
            suit += 1
        elif r > 215 and g > 210 and b > 190:
            pale += 1
print(suit, pale)
EOF
}
export QEL_PROGRAM_DIR="$(cd "$(dirname "$0")" && pwd)"

# Play: fire held, the ship low, under whatever the picture shows to shoot at; the astronaut
# wanders the upper playfield, and the sweep passes under it when nothing is seen. Play ends 4 s
# after the boss came in (the log tells it), or after the time limit.
play_seconds="$(patient 120)"
[ "$play_seconds" -gt 180 ] && play_seconds=180
started="$(date +%s)"
sweep=Right shots_taken=0 boss_at=""
step() { xdotool keydown "$1"; sleep "$2"; xdotool keyup "$1"; }
xdotool keydown space
step Down 0.8
while [ $(($(date +%s) - started)) -lt "$play_seconds" ]; do
    kill -0 "$game_pid" 2>/dev/null || fail "the game ended during wave 9"
    if [ -z "$boss_at" ] && boss_in; then boss_at="$(date +%s)"; fi
    [ -n "$boss_at" ] && [ $(($(date +%s) - boss_at)) -ge 4 ] && break
    if [ $(($(date +%s) - started)) -ge $((shots_taken * 8)) ]; then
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
            step "$sweep" 0.2; sleep 0.2 ;;
        *) step Down 0.2; step Right 0.2; sleep 0.2 ;;
    esac
done
xdotool keyup space
echo "played $(($(date +%s) - started)) s; the boss came in: ${boss_at:+yes}"
[ -n "$boss_at" ] || fail "the boss did not come in (the astronaut was not shot down in time?)"
shot boss-wave-nine-boss > /dev/null
read -r suit pale <<< "$(boss_pixels)"
echo "the boss's pixels: $suit red, $pale pale"
quit_from_pause boss-wave-nine-
xdotool mousemove --window "$win" 600 120; sleep 0.3
hold_key Escape
wait_screen menu 10 boss-wave-nine-after || fail "the main menu did not come back after the game"
quit_from_main_menu
[ "$exit_status" = 0 ] || fail "exit status $exit_status"
cp "$log" "$shots/boss-wave-nine.log" 2>/dev/null
in_order nine "Found savegame type 0" "Wave 9 (WaveBossSuperChickA) created" "$boss_line" ||
    fail "the log does not tell that wave 9 was continued and its boss came in (see boss-wave-nine.log)"
grep -qF "Wave 0 (WaveClassicFlag) created" "$log" && fail "the game of wave 9 started afresh"
[ "${suit:-0}" -ge 400 ] && [ "${pale:-0}" -ge 200 ] ||
    fail "the boss is not on the screen (boss-wave-nine-boss.png: $suit red, $pale pale pixels)"
echo "PASS: boss_wave_nine"
