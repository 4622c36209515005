#!/usr/bin/env bash
# The first boss met as a player meets it, on a private Xvfb screen: a solo game saved at wave 9 and
# continued from the solo menu; Space held to fire and the ship steered by the picture of the screen
# (aim_step.py, as first_wave.sh plays) until the lone astronaut is down. The interlude follows and
# the super chick comes in: pictures of the play go to the test output, and the one kept when the
# boss's yellow body and red belt first show on the playfield is boss-wave-nine-boss.png. The log
# must tell that the wave was continued and the boss created, and the game must end with 0.
set -uo pipefail
source "$(dirname "$0")/common.bash"
start_game_test "$@"
rm -f "$shots"/boss-wave-nine-*.png

# Twenty ships: the bot looks at the screen a few times a second, and on a busy machine each look
# takes longer while the astronaut's fire keeps coming; five ships were all lost there once.
write_saved_game nine 9 20
start_menus nine
skip_titles
wait_screen menu 10 boss-wave-nine-menu || fail "the main menu did not come up on the second run"
xdotool mousemove --window "$win" 600 120; sleep 0.3
start_solo_game boss-wave-nine-
# The chapter title and the wave's preparation come first: play starts once the client has the wave.
wait_log "$game_log" "C  local_onStateChange |   Wave 9 (WaveBossSuperChickA) created" 60 ||
    fail "the game ended before wave 9, or did not create it in time"
xdotool mousemove --window "$win" 400 400

# Play: fire held, the ship low; under whatever aim_step.py sees to shoot at (the boss's yellow
# too) and, when it sees nothing, under the astronaut (boss_in_view.py finds its white suit), else
# sweeping. Every couple of seconds a look for the boss: once its body and belt are on the
# playfield, that picture is kept and play ends; else after the time limit.
# The astronaut takes one to two minutes to shoot down, longer when the machine is busy and the
# ship is lost on the way (each loss costs gun power): three minutes, more under load.
play_seconds="$(patient 180)"
[ "$play_seconds" -gt 300 ] && play_seconds=300
started="$(date +%s)"
shots_taken=0 looked=-2 seen="" astronaut=-1 yellow=0 belt=0
look() { "$py" "$(dirname "$0")/boss_in_view.py" "$win" "$@" 2>/dev/null || echo "0 0 -1"; }
# toward_astronaut <ship x>: under the astronaut last seen, for about as long as aim_step.py holds a
# key for the distance (the next look finds it anew); with none seen, the sweep.
toward_astronaut() {
    if [ "$astronaut" -lt 0 ]; then aim_sweep "$1"; return; fi
    local off=$((astronaut - $1)) held
    astronaut=-1
    if [ "${off#-}" -le 12 ]; then sleep 0.3; return; fi
    held=$(( ${off#-} / 6 + 4 )); [ "$held" -gt 30 ] && held=30
    aim_step_key "$([ "$off" -lt 0 ] && echo Left || echo Right)" "0.$(printf '%02d' "$held")"
}
xdotool keydown space
aim_step_key Down 0.8
while [ $(($(date +%s) - started)) -lt "$play_seconds" ]; do
    kill -0 "$game_pid" 2>/dev/null || fail "the game ended during wave 9"
    grep -qF "local_onStateChange |   State 13 at" "$game_log" &&
        fail "the bot lost every ship before the astronaut fell (see the boss-wave-nine-play pictures)"
    now=$(($(date +%s) - started))
    if [ "$now" -ge $((looked + 2)) ]; then
        looked="$now"
        read -r yellow belt astronaut <<< "$(look "$shots/boss-wave-nine-look.png")"
        if [ "$yellow" -ge 3000 ] && [ "$belt" -ge 300 ]; then
            mv "$shots/boss-wave-nine-look.png" "$shots/boss-wave-nine-boss.png"
            seen="$now"
            break
        fi
    fi
    if [ "$now" -ge $((shots_taken * 8)) ]; then
        shot "boss-wave-nine-play-$shots_taken" > /dev/null
        shots_taken=$((shots_taken + 1))
    fi
    aim_move toward_astronaut
done
xdotool keyup space
echo "played $(($(date +%s) - started)) s; the boss seen after ${seen:-no} s: $yellow yellow, $belt red pixels"
[ -n "$seen" ] || fail "the boss did not come on the screen in time (see the boss-wave-nine-play pictures)"
[ -s "$shots/boss-wave-nine-boss.png" ] || fail "no boss-wave-nine-boss.png kept"
[ "$yellow" -ge 3000 ] && [ "$belt" -ge 300 ] ||
    fail "the kept picture does not show the boss ($yellow yellow, $belt red pixels)"
quit_from_pause boss-wave-nine-
xdotool mousemove --window "$win" 600 120; sleep 0.3
hold_key Escape
wait_screen menu 10 boss-wave-nine-after || fail "the main menu did not come back after the game"
quit_from_main_menu
[ "$exit_status" = 0 ] || fail "exit status $exit_status"
log="$(log_of nine)"
cp "$log" "$shots/boss-wave-nine.log" 2>/dev/null
in_order nine "Found savegame type 0" "Wave 9 (WaveBossSuperChickA) created" "The super chick comes in" ||
    fail "the log does not tell that wave 9 was continued and its boss came in (see boss-wave-nine.log)"
grep -qF "Wave 0 (WaveClassicFlag) created" "$log" && fail "the game of wave 9 started afresh"
echo "PASS: boss_wave_nine"
