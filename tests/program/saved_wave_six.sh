#!/usr/bin/env bash
# A solo game saved at wave index 6 and continued, on a private Xvfb screen. A first run of the game
# makes the player; the game's own saving (run by the saved-game writer program, through the
# player's profile) then leaves a game saved at index 6 in that player's folder; a second run
# continues it from the solo menu. Pictures of the spiral in play go to the test output; the snake of
# chicks must wind in on the screen, and the log must tell that the saved game was found and wave 6
# was made as the spiral wave.
set -uo pipefail
source "$(dirname "$0")/common.bash"
start_game_test "$@"
rm -f "$shots"/saved-wave-six-*.png

write_saved_game six 6

# Continued: the solo menu offers the saved mission first.
continue_saved_game six saved-wave-six-
wait_log "$game_log" "Wave 6 (WaveSpiral) created" 60 || fail "the continued game did not create wave 6"
# The chapter title, the wave's preparation and its three seconds come first; then the snake of
# chicks winds in along the spiral. A picture as the wave begins and as the chicks' yellow on the
# playfield grows; the spiral's once a good part of the snake is in.
n=0
for enough in 0 500 2000 4000; do
    counts="$(playfield_shot "saved-wave-six-play-$n" 30 "\$3 >= $enough")" ||
        fail "the snake did not wind in: $counts white, orange, yellow pixels, short of $enough yellow (saved-wave-six-play-$n.png)"
    echo "picture $n (white, orange, yellow): $counts"
    n=$((n + 1))
done
cp "$shots/saved-wave-six-play-2.png" "$shots/saved-wave-six-spiral.png"
leave_continued_game saved-wave-six-
log="$(log_of six)"
cp "$log" "$shots/saved-wave-six.log" 2>/dev/null
in_order six "Found savegame type 0" "Wave 6 (WaveSpiral) created" || fail "the log does not tell the spiral was continued"
grep -qF "Wave 0 (WaveClassicFlag) created" "$log" && fail "the continued game started afresh"
grep -qF "stand-in: Wave" "$log" && fail "a stand-in wave spoke: $(grep -F 'stand-in: Wave' "$log" | head -1)"
echo "saved wave six: all checks passed"
