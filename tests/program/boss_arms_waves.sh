#!/usr/bin/env bash
# Solo games continued at wave 19 (the crab), 59 (the egg city) and 99 (the chef), on a private
# Xvfb screen. One first run makes the player; for each wave the saved-game writer leaves the game
# saved at that wave, and a run continues it from the solo menu with Space held to fire. A picture
# of the boss in play goes to the test output; the log must tell that the wave created its boss.
set -uo pipefail
source "$(dirname "$0")/common.bash"
start_game_test "$@"
rm -f "$shots"/boss-arms-*.png

# One player for all three games: the first run makes it.
write_saved_game arms 19
home="$work/arms/home"

# play_boss <index> <log line of the boss's creation>
play_boss() {
    local index="$1" created="$2"
    if [ "$index" != 19 ]; then
        SDL_VIDEODRIVER=dummy timeout "$(patient 120)" "$bin/saved_game_writer" "$home" "$index" ||
            fail "the game saved at wave $index was not written"
    fi
    start_menus arms
    skip_titles
    wait_screen menu 10 "boss-arms-$index-menu" || fail "the main menu did not come up for wave $index"
    xdotool mousemove --window "$win" 600 120; sleep 0.3
    start_solo_game "boss-arms-$index-"
    local continued="$SECONDS"
    xdotool mousemove --window "$win" 400 400
    xdotool keydown space
    # The chapter title, the wave's preparation and its three seconds; then the boss comes in.
    while [ $((SECONDS - continued)) -lt 14 ]; do sleep 0.2; done
    kill -0 "$game_pid" 2>/dev/null || { xdotool keyup space; fail "the game ended during wave $index"; }
    local counts; counts="$(shot "boss-arms-$index-boss")"
    echo "wave $index picture: $counts"
    xdotool keyup space
    quit_from_pause "boss-arms-$index-"
    xdotool mousemove --window "$win" 600 120; sleep 0.3
    hold_key Escape
    wait_screen menu 10 "boss-arms-$index-after" || fail "the main menu did not come back after wave $index"
    quit_from_main_menu
    [ "$exit_status" = 0 ] || fail "wave $index: exit status $exit_status"
    local log; log="$(log_of arms)"
    cp "$log" "$shots/boss-arms-$index.log" 2>/dev/null
    grep -qF "$created" "$log" || fail "the log does not tell that wave $index created its boss (boss-arms-$index.log)"
    grep -qF "stand-in: WaveBoss" "$log" && fail "a boss wave is still a stand-in: $(grep -F 'stand-in: WaveBoss' "$log" | head -1)"
    # The boss fills a good part of the picture: far more lit pixels than the starless boss playfield.
    local lit; lit="$(echo "$counts" | awk '{print $2 + $3 + $4}')"
    [ "${lit:-0}" -gt 6000 ] || fail "wave $index: the boss does not show on the screen ($counts)"
}

play_boss 19 "The crab A comes in with 50000 hit points."
play_boss 59 "The egg city comes in with 200000 hit points."
play_boss 99 "The chef comes in with 200000 hit points."
echo "PASS: boss_arms_waves"
