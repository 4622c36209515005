#!/usr/bin/env bash
# A solo game saved at wave index 17 and continued, on a private Xvfb screen. A first run of the
# game makes the player; the game's own saving (run by the saved-game writer program, through the
# player's profile) then leaves a game saved at index 17 in that player's folder; a second run
# continues it from the solo menu. A picture of the vending machine in play goes to the test
# output; the machine must come down on the screen, and the log must tell that the saved game was
# found and wave 17 was made as that wave.
set -uo pipefail
source "$(dirname "$0")/common.bash"
start_game_test "$@"
rm -f "$shots"/saved-wave-seventeen-*.png

write_saved_game seventeen 17

# Continued: the solo menu offers the saved mission first.
continue_saved_game seventeen saved-wave-seventeen-
wait_log "$game_log" "Wave 17 (WaveVendingMachine) created" 60 || fail "the continued game did not create wave 17"
# The chapter title, the wave's preparation and its three seconds come first; then the machine
# glides down from above the top edge and settles: a picture as its white rows come down, and one
# once they fill the playfield (their count then stays within 11000 to 16000 as the chickens move).
n=0
for enough in 6000 11000; do
    counts="$(playfield_shot "saved-wave-seventeen-play-$n" 30 "\$1 >= $enough")" ||
        fail "the machine did not come down: $counts white, orange, yellow pixels, short of $enough white (saved-wave-seventeen-play-$n.png)"
    echo "picture $n (white, orange, yellow): $counts"
    n=$((n + 1))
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
