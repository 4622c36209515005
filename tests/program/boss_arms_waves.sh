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

# play_boss <index> <log line of the boss's creation> <awk condition on the playfield's white,
# orange and yellow pixels (playfield_shot) that the boss's own colours pass>
play_boss() {
    local index="$1" created="$2" shown="$3"
    if [ "$index" != 19 ]; then
        SDL_VIDEODRIVER=dummy timeout "$(patient 120)" "$bin/saved_game_writer" "$home" "$index" ||
            fail "the game saved at wave $index was not written"
    fi
    start_menus arms
    skip_titles
    wait_screen menu 10 "boss-arms-$index-menu" || fail "the main menu did not come up for wave $index"
    xdotool mousemove --window "$win" 600 120; sleep 0.3
    start_solo_game "boss-arms-$index-"
    xdotool mousemove --window "$win" 400 400
    xdotool keydown space
    # The chapter title, the wave's preparation and its three seconds; then the boss comes in and
    # flies onto the playfield: its picture once a good part of it shows there in its own colours.
    wait_log "$game_log" "$created" 60 || { xdotool keyup space; fail "wave $index did not bring its boss in"; }
    local counts seen; counts="$(playfield_shot "boss-arms-$index-boss" 30 "$shown")"; seen=$?
    echo "wave $index picture (white, orange, yellow): $counts"
    xdotool keyup space
    kill -0 "$game_pid" 2>/dev/null || fail "the game ended during wave $index"
    [ "$seen" = 0 ] || fail "wave $index: the boss does not show on the screen ($counts white, orange, yellow pixels)"
    # Far more lit pixels than the starless boss playfield.
    counts="$(shot "boss-arms-$index-lit")"
    [ "$(echo "$counts" | awk '{print $2 + $3 + $4}')" -gt 6000 ] ||
        fail "wave $index: the screen is nearly dark ($counts)"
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
}

# The crab's orange shell, the egg city's pale dome, the chef's white hat and apron.
play_boss 19 "The crab A comes in with 50000 hit points." '$2 > 8000'
play_boss 59 "The egg city comes in with 200000 hit points." '$1 > 15000'
play_boss 99 "The chef comes in with 200000 hit points." '$1 > 5000'

echo "PASS: boss_arms_waves"
