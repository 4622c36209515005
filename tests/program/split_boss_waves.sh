#!/usr/bin/env bash
# Solo games continued at the boss waves of the infini-chick pair (39), the chunk invader (69), the
# apple core in its rings (79) and the multiplying brood (109), on a private Xvfb screen, in one run of the game: a first run makes
# the player; then, while the game waits in its chooser between missions, the saved-game writer
# leaves the player's game saved at the next wave, and the solo menu continues it. In each, Space is
# held to fire for a while; a picture of the boss on screen goes to the test output. The log must
# tell that each wave was created with its boss.
set -uo pipefail
source "$(dirname "$0")/common.bash"
start_game_test "$@"
rm -f "$shots"/split-boss-*.png
require_built saved_game_writer

waves=(39 69 79 109)
classes=(WaveBossInfiniChick WaveBossInvader WaveBossAppleCore WaveBossMultiplicity)
bosses=("The infini-chick pair comes in" "The invader boss is built of 85 chunks" "The apple core comes in behind"
    "The brood's super chick comes in")

home="$work/split/home"
write_saved_game split "${waves[0]}"
start_menus split
skip_titles
wait_screen menu 10 split-boss-menu || fail "the main menu did not come up"
xdotool mousemove --window "$win" 600 120; sleep 0.3
for n in "${!waves[@]}"; do
    index="${waves[$n]}"
    if [ "$n" -gt 0 ]; then
        # Back in the chooser: the next wave's save is written beside the running game.
        SDL_VIDEODRIVER=dummy timeout "$(patient 120)" "$bin/saved_game_writer" "$home" "$index" ||
            fail "the game saved at wave $index was not written"
        xdotool mousemove --window "$win" 600 120; sleep 0.3
        hold_key Escape
        wait_screen menu 10 "split-boss-$index-menu" || fail "the main menu did not come back before wave $index"
    fi
    start_solo_game "split-boss-$index-"
    # The chapter title and the wave's preparation come first; the wave is created with its boss.
    wait_log "$game_log" "Wave $index (${classes[$n]}) created" 40 || fail "wave $index was not created"
    # The apple core glides in over ten seconds behind its rings, its glow ahead of it: its picture
    # waits for the core in place.
    if [ "$index" = 79 ]; then
        wait_log "$game_log" "The apple core is in place." 30 || fail "the apple core did not come into place"
    fi
    # Then the boss flies in: fire is held until the picture shows a boss's worth of colour.
    xdotool keydown space
    counts="$(wait_shot "split-boss-$index" '$4 > 4000' 30)"; seen=$?
    xdotool keyup space
    echo "wave $index: $counts"
    [ "$seen" = 0 ] || fail "wave $index: too little on screen for a boss ($counts)"
    quit_from_pause "split-boss-$index-"
done
xdotool mousemove --window "$win" 600 120; sleep 0.3
hold_key Escape
wait_screen menu 10 split-boss-after || fail "the main menu did not come back after the games"
quit_from_main_menu
[ "$exit_status" = 0 ] || fail "exit status $exit_status"
log="$(log_of split)"
cp "$log" "$shots/split-boss-waves.log" 2>/dev/null
for n in "${!waves[@]}"; do
    in_order split "Wave ${waves[$n]} (${classes[$n]}) created" "${bosses[$n]}" ||
        fail "the log does not tell that wave ${waves[$n]} came with its boss (see split-boss-waves.log)"
done
grep -qF "stand-in: Wave" "$log" && fail "a stand-in wave spoke: $(grep -F 'stand-in: Wave' "$log" | head -1)"
echo "split boss waves: all checks passed"
