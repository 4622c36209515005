#!/usr/bin/env bash
# The super weapon in the first wave, on a private Xvfb screen: a solo game started with one
# missile in hand (the -testMissiles=1 argument); once the flag of chicks is on screen the player
# presses the bound missile key (Return by default). The log must tell the launch and that the
# blast killed the chicks; the missile is then spent (a second press launches nothing). Pictures
# of the flight and the blast and the game's log go to the test output.
set -uo pipefail
source "$(dirname "$0")/common.bash"
start_game_test "$@"

start_menus missile -testMissiles=1
skip_to_menu missile
start_solo_game super-weapon-
log="$(log_of missile)"
# The tips, the chapter title and the wave's title come first; then the flag flies in. The ship goes
# low on the playfield meanwhile, so the missile has its way to fly to the centre.
wait_log "$log" "Ship of 'ann' is flying." 30 || fail "the ship did not fly in"
xdotool keydown Down; sleep 0.8; xdotool keyup Down
wait_log "$log" "Wave 0 (WaveClassicFlag) created" 40 || fail "the first wave was not created"
# The chicks' yellow in the playfield's upper part (below the HUD): a whole flag of 24 shows about
# 5300 pixels of it; nothing else there is yellow before the launch.
chick_yellow() {
    "$py" - "$(dirname "$0")" "$win" <<'PY'
import sys
sys.path.insert(0, sys.argv[1])
from window_pixels import grab
width, height, red, green, blue = grab(int(sys.argv[2]))
print(sum(1 for i in range(40 * width, 300 * width) if red[i] > 200 and green[i] > 170 and blue[i] < 90))
PY
}
# The flag's chicks stay in formation once in: the missile waits until most of them are in view.
yellow=0 started="$SECONDS"
while yellow="$(chick_yellow)"; [ "${yellow:-0}" -lt 4500 ]; do
    kill -0 "$game_pid" 2>/dev/null || fail "the game ended in its first wave"
    [ $((SECONDS - started)) -lt "$(patient 20)" ] || fail "the flag did not fly in ($yellow yellow pixels)"
    sleep 0.2
done
shot super-weapon-before > /dev/null
hold_key Return
wait_log "$log" "launches a super missile" 20 || fail "Return launched no missile"
shot super-weapon-flight > /dev/null
# The missile reaches the centre about a second after the launch; its ring lasts 0.8 s: a row of
# pictures over that time.
for i in 0 1 2 3 4 5; do
    sleep 0.15
    shot "super-weapon-blast-$i" > /dev/null
done
wait_log "$log" "The blast at" 20 || fail "the missile did not blow up"
shot super-weapon-after > /dev/null
# A second press with no missile left launches nothing (the pause that follows it comes after it
# has been seen).
hold_key Return

quit_from_pause super-weapon-
xdotool mousemove --window "$win" 600 120; sleep 0.3
hold_key Escape
wait_screen menu 10 super-weapon-end || fail "the main menu did not come back after the game"
quit_from_main_menu
[ "$exit_status" = 0 ] || fail "exit status $exit_status"
cp "$log" "$shots/super-weapon.log" 2>/dev/null
grep -qF "The command line gives the player 1 missiles." "$log" || fail "the player was not given a missile"
in_order missile "Wave 0 (WaveClassicFlag) created" "launches a super missile" "The blast at" ||
    fail "the log does not tell the launch and the blast after the wave began (see super-weapon.log)"
killed="$(grep -F "The blast at" "$log" | head -n 1 | sed -n 's/.* killed \([0-9]*\) enemies\..*/\1/p')"
[ -n "$killed" ] && [ "$killed" -gt 0 ] || fail "the blast killed no chick: ${killed:-no count}"
launches="$(grep -cF "launches a super missile" "$log")"
# The launch handler runs on the server and on the client of the one process: two lines a launch.
[ "$launches" -eq 2 ] || fail "$launches launch lines for one missile"
echo "the blast killed $killed chicks"
echo "PASS: super_weapon"
