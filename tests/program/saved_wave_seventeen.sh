#!/usr/bin/env bash
# A solo game saved at wave index 17 and continued, on a private Xvfb screen. A first run of the
# game makes the player; the game's own saving (run by the saved-game writer program, through the
# player's profile) then leaves a game saved at index 17 in that player's folder; a second run
# continues it from the solo menu. A picture of the vending machine in play goes to the test
# output; the log must tell that the saved game was found and wave 17 was made as that wave.
set -uo pipefail
source "$(dirname "$0")/common.bash"
start_game_test "$@"
rm -f "$shots"/saved-wave-seventeen-*.png

write_saved_game seventeen 17

# Continued: the solo menu offers the saved mission first.
continue_saved_game seventeen saved-wave-seventeen-
continued="$SECONDS"
# The chapter title, the wave's preparation and its three seconds come first; then the machine
# glides down from above the top edge and settles over the next eight seconds.
for n in 0 1; do
    at=$((14 + 4 * n))
    while [ $((SECONDS - continued)) -lt "$at" ]; do sleep 0.2; done
    kill -0 "$game_pid" 2>/dev/null || fail "the continued game ended"
    counts="$(shot "saved-wave-seventeen-play-$n")"
    echo "picture $n at $at s: $counts"
done
cp "$shots/saved-wave-seventeen-play-1.png" "$shots/saved-wave-seventeen-vending-machine.png"
leave_continued_game saved-wave-seventeen-
log="$(log_of seventeen)"
cp "$log" "$shots/saved-wave-seventeen.log" 2>/dev/null
in_order seventeen "Found savegame type 0" "Wave 17 (WaveVendingMachine) created" ||
    fail "the log does not tell the vending machine was continued"
grep -qF "Wave 0 (WaveClassicFlag) created" "$log" && fail "the continued game started afresh"
grep -qF "stand-in: Wave" "$log" && fail "a stand-in wave spoke: $(grep -F 'stand-in: Wave' "$log" | head -1)"
echo "saved wave seventeen: all checks passed"
