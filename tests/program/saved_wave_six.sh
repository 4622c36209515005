#!/usr/bin/env bash
# A solo game saved at wave index 6 and continued, on a private Xvfb screen. A first run of the game
# makes the player; the game's own saving (run by the saved-game writer program, through the
# player's profile) then leaves a game saved at index 6 in that player's folder; a second run
# continues it from the solo menu. Pictures of the spiral in play go to the test output; the log must tell that
# the saved game was found and wave 6 was made as the spiral wave.
set -uo pipefail
source "$(dirname "$0")/common.bash"
start_game_test "$@"
rm -f "$shots"/saved-wave-six-*.png

write_saved_game six 6

# Continued: the solo menu offers the saved mission first.
continue_saved_game six saved-wave-six-
continued="$SECONDS"
# The chapter title, the wave's preparation and its three seconds come first; then the snake
# winds in. A picture every three seconds from then on.
for n in 0 1 2 3 4; do
    at=$((10 + 3 * n))
    while [ $((SECONDS - continued)) -lt "$at" ]; do sleep 0.2; done
    kill -0 "$game_pid" 2>/dev/null || fail "the continued game ended"
    counts="$(shot "saved-wave-six-play-$n")"
    echo "picture $n at $at s: $counts"
done
cp "$shots/saved-wave-six-play-2.png" "$shots/saved-wave-six-spiral.png"
leave_continued_game saved-wave-six-
log="$(log_of six)"
cp "$log" "$shots/saved-wave-six.log" 2>/dev/null
in_order six "Found savegame type 0" "Wave 6 (WaveSpiral) created" || fail "the log does not tell the spiral was continued"
grep -qF "Wave 0 (WaveClassicFlag) created" "$log" && fail "the continued game started afresh"
grep -qF "stand-in: Wave" "$log" && fail "a stand-in wave spoke: $(grep -F 'stand-in: Wave' "$log" | head -1)"
echo "saved wave six: all checks passed"
