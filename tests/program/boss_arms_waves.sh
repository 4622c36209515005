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

# boss_shown <picture> <seconds> <awk condition>: the window looked at again and again (one process,
# so a loaded machine loses no look to process starts) until its playfield (the HUD's panels left
# out) passes the condition on "<white> <orange>" pixel counts, the boss's own colours, within the
# seconds scaled by the patience; keeps the last look as the picture and prints its counts.
boss_shown() {
    "$py" - "$(dirname "$0")" "$win" "$shots/$1.png" "$(patient "$2")" "$3" <<'PY'
import subprocess, sys, time
sys.path.insert(0, sys.argv[1])
from window_pixels import grab, write_png

win, path, seconds, condition = int(sys.argv[2]), sys.argv[3], float(sys.argv[4]), sys.argv[5]


def in_hud(x, y):
    return (x < 235 and y < 40) or (x < 190 and y >= 445) or (360 <= x < 440 and y < 26)


def counts(picture):
    width, height, red, green, blue = picture
    white = orange = 0
    for y in range(min(height, 470)):
        row = y * width
        for x in range(width):
            if in_hud(x, y):
                continue
            r, g, b = red[row + x], green[row + x], blue[row + x]
            if r > 200 and g > 200 and b > 200:
                white += 1
            elif r > 200 and 50 < g < 140 and b < 100:
                orange += 1
    return "%d %d" % (white, orange)


deadline = time.monotonic() + seconds
passed, seen = False, "none"
while True:
    try:
        picture = grab(win)
    except (ValueError, OSError):
        break  # the window is gone
    seen = counts(picture)
    passed = subprocess.run(["awk", "{ exit !(%s) }" % condition], input=seen, text=True).returncode == 0
    if passed or time.monotonic() >= deadline:
        write_png(path, *picture)
        break
    time.sleep(0.2)
print(seen)
sys.exit(0 if passed else 1)
PY
}

# play_boss <index> <log line of the boss's creation> <awk condition on the boss's white and orange
# pixels>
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
    local counts seen; counts="$(boss_shown "boss-arms-$index-boss" 30 "$shown")"; seen=$?
    echo "wave $index picture (white, orange): $counts"
    xdotool keyup space
    kill -0 "$game_pid" 2>/dev/null || fail "the game ended during wave $index"
    [ "$seen" = 0 ] || fail "wave $index: the boss does not show on the screen ($counts white and orange pixels)"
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
