# Helpers of the menu program tests: the game in an 800 x 480 window, what its screen shows, and
# clicks and waits. Sourced after common.bash and start_test; $work and $shots must be set.
log_of() { echo "$work/$1/home/$user_dir/KR7Vindledemo.log"; }
count_in_log() { grep -cF "$2" "$(log_of "$1")" 2>/dev/null || true; }
# The game writes each log line as it happens, so a test waits on the log while the game runs.
# shot <name>: the window's picture into the test output; prints "<black> <white> <green> <other> <kind>".
# (The interpreter itself, not a version manager's wrapper, which costs seconds per start.)
py="$(python3 -c 'import sys; print(sys.executable)')"
shot() { "$py" "$(dirname "$0")/window_shot.py" "$win" "$shots/$1.png"; }
# shot_text <x0> <y0> <x1> <y1> <seconds> <line> <nth> <name>...: texts that come and go in the
# screen's rectangle [x0, x1) x [y0, y1) (captions or titles popping in and fading), the k-th name's
# shown while the game's log has exactly nth + k lines holding <line> (the line logged as each text
# comes). One process watches from before the first text comes (a loaded machine may take seconds to
# start a watcher, longer than a text stands) until the last text goes, a further <line> comes or
# the seconds (scaled) are up. Keeps, for each text, the middle picture of the longest run in which
# the count of its white pixels holds still (the letters' animation makes it rise and fall around
# that), and prints the counts, one per name (0 when that text was not seen).
shot_text() {
    "$py" - "$(dirname "$0")" "$win" "$shots" "$(patient "$5")" "$1" "$2" "$3" "$4" "$game_log" "${@:6}" <<'PY'
import sys, time
sys.path.insert(0, sys.argv[1])
from window_pixels import grab, write_png

win, folder, seconds = int(sys.argv[2]), sys.argv[3], float(sys.argv[4])
x0, y0, x1, y1 = (int(v) for v in sys.argv[5:9])
log, line, first, names = sys.argv[9], sys.argv[10], int(sys.argv[11]), sys.argv[12:]


def logged():
    try:
        with open(log, encoding="utf-8", errors="replace") as f:
            return sum(line in text for text in f)
    except OSError:
        return 0


WHITE = bytes(1 if v > 200 else 0 for v in range(256))
# Fewer white pixels than this are stars, not text.
TEXT = 200


def white(picture):
    width, _, *channels = picture
    bits = -1
    for channel in channels:
        rows = b"".join(channel[y * width + x0:y * width + x1] for y in range(y0, y1))
        bits &= int.from_bytes(rows.translate(WHITE), "big")
    return bin(bits).count("1")


def kept(seen):
    # Runs of looks whose counts stay within one per cent of the one before; the middle of the
    # longest run of the whole text (a loaded machine may look too seldom for runs: the fullest look).
    if not seen:
        return 0, None
    best = max(n for n, _ in seen)
    runs = [[]]
    for look in seen:
        if runs[-1] and abs(look[0] - runs[-1][-1][0]) > max(2, runs[-1][-1][0] // 100):
            runs.append([])
        runs[-1].append(look)
    run = max((r for r in runs if r and r[0][0] >= best / 2), key=len)
    return run[len(run) // 2] if len(run) > 1 else max(seen, key=lambda look: look[0])


deadline = time.monotonic() + seconds
seen = [[] for _ in names]  # (count, picture) of every look with text, per text
gone = [False for _ in names]
last = None
while time.monotonic() < deadline:
    # The log is read before each look: a look after the next text's line may already show that text.
    k = logged() - first
    if k >= len(names) or (k == len(names) - 1 and gone[k]):
        break
    if k < 0 or gone[k]:
        time.sleep(0.05)
        continue
    try:
        last = grab(win)
    except (ValueError, OSError):
        break  # the window is gone
    n = white(last)
    if n >= TEXT:
        seen[k].append((n, last))
    elif seen[k] and max(c for c, _ in seen[k]) >= TEXT:
        gone[k] = True  # this text has gone; the next comes with its line
    time.sleep(0.05)
counts = []
for name, looks in zip(names, seen):
    count, picture = kept(looks)
    if picture is None and last is not None and not any(seen):
        picture = last  # nothing seen: what the screen showed, for the failure's reader
    if picture is not None:
        write_png("%s/%s.png" % (folder, name), *picture)
    counts.append(str(count))
print(" ".join(counts))
PY
}
white_of() { echo "$1" | awk '{print $2}'; }
green_of() { echo "$1" | awk '{print $3}'; }
# What the screen shows: menu, page, logo or other (see window_shot.py).
screen_kind() { shot "$1" | awk '{print $5}'; }
# wait_screen <kind> <seconds> [name]: true once the screen shows that kind, within the seconds
# scaled by the patience; false at once when the game has gone.
wait_screen() {
    "$py" "$(dirname "$0")/window_shot.py" --wait "$1" "$(patient "$2")" "$win" "$shots/${3:-wait}.png" > /dev/null
}
# The game in an 800 x 480 window, so window pixels are screen pixels (y down), unless $menu_window
# names other graphics settings. Lines in $menu_config (printf escapes) go before the window's in
# the engine's configuration.
# Waits for the loader's last line, which comes as the logo goes up; the menus test looks at the
# logo itself (a look from a busy machine can come after the logo has gone).
start_menus() {
    start_menus_window "$@"
    wait_log "$(log_of "$1")" "$loaded_line" 60 || fail "$1: the loader did not finish"
}
# The same game and window without waiting for the loader.
start_menus_window() {
    local run="$1"
    install_game "$bin" "$work/$run" default
    mkdir -p "$work/$run/home/$user_dir"
    local window='[QelGraphics]\nbFullScreen=No\nvideoModeWidth=800\nvideoModeHeight=480\n'
    printf "${menu_config:-}${menu_window:-$window}" > "$work/$run/home/$user_dir/KR7Vindledemo.cfg"
    start_game "$work/$run" "${@:2}"
    win="$(wait_window)" || { cat "$work/$run/out.txt"; fail "$run: no game window"; }
    xdotool windowfocus --sync "$win" 2>/dev/null
}
# logo_shown <name>: true once the window shows the logo, its picture kept as <name>.png. The logo
# stands whole for less than two seconds, less than a loaded machine may take to start a watcher:
# call it as soon as the window is up, before the loader ends. Where allowed, the game and the
# watcher come before other work on the machine, as a player's game in the foreground does (a
# watcher starved of the processor may look only once while it stands).
logo_shown() {
    for task in /proc/"$game_pid"/task/*; do renice -n -5 -p "${task##*/}" > /dev/null 2>&1 || true; done
    nice -n -5 "$py" "$(dirname "$0")/window_shot.py" --wait logo "$(patient 60)" "$win" "$shots/$1.png" > /dev/null 2>&1
}
# point_at <x> <y>: the pointer to that place of the game's 800 x 480 screen, wherever the screen
# lies in the window (QEL_TEST_VIEW, see window_pixels.py).
point_at() {
    local x="$1" y="$2" view
    read -r -a view <<< "${QEL_TEST_VIEW:-}"
    if [ "${#view[@]}" = 4 ]; then
        x=$(( view[2] + x * view[0] / 800 ))
        y=$(( view[3] + y * view[1] / 480 ))
    fi
    xdotool mousemove --window "$win" "$x" "$y"
}
click_at() { point_at "$1" "$2"; sleep 0.2; hold_button; sleep 0.3; }
# on_top <screen> <what>: waits for the screen to come on top, then lets it finish coming in (for its
# picture); fails naming <what> when it does not come.
on_top() { wait_top "$game_log" "$1" 20 || fail "$2 did not come up"; sleep 0.5; }
# back_to <screen>: Escape closes the screen on top, down to that one.
back_to() {
    hold_key Escape
    wait_top "$game_log" "$1" 20 || fail "Escape did not bring $1 back"
}
# wait_picture <x0> <y0> <x1> <y1> <mode> <condition> <seconds>: true once the window's rectangle,
# measured by window_centroid.py (mode "", pale or tinted), passes the awk condition on its numbers
# ($1 mean x, $2 bright pixels, $3 menu green, $4 longest green row, $5 and $6 the bright pixels'
# leftmost and rightmost x), within the seconds scaled by the patience; false when the time is up
# or the game has gone.
wait_picture() {
    local started="$SECONDS"
    while [ $((SECONDS - started)) -lt "$(patient "$7")" ]; do
        "$py" "$(dirname "$0")/window_centroid.py" "$win" "$1" "$2" "$3" "$4" "$5" | awk "{ exit !($6) }" && return 0
        kill -0 "$game_pid" 2>/dev/null || return 1
        sleep 0.2
    done
    return 1
}
# The first start asks for a player name over the main menu: give one.
name_first_player() {
    wait_top "$game_log" ContextNameEntry 20 || fail "the first start did not ask for a name"
    for key in a n n Return; do hold_key "$key"; sleep 0.1; done
    wait_top "$game_log" GameContextMain 20 || fail "the name entry did not give way to the main menu"
}
# Past the logo and the opening titles with a press of fire on each.
skip_titles() { past_titles "$game_log" "$game_pid" hold_key space || fail "the titles did not give way to the menu"; }
# Past the logo, the opening titles and the name entry.
skip_to_menu() {
    skip_titles
    name_first_player
    wait_screen menu 10 || fail "$1: the main menu did not come up"
    point_at 600 120; sleep 0.3
}
# Opens a page from the main menu (by the command given) and closes it with Escape.
through_page() {
    eval "$1"
    wait_screen page 5 || fail "$2 did not open"
    hold_key Escape
    # A button under the pointer is filled and hides its green frame.
    point_at 600 120; sleep 0.3
    wait_screen menu 5 || fail "Escape did not bring the main menu back from $2"
}
# The buttons' centres in window pixels: start, high scores, options, credits; quit (95, 440) and
# the web site (705, 440).
button_y=(290 340 390 440)
screens=(ContextStartGame ContextHighScores ContextOptions ContextCredits)


# in_order <run> <text>...: true when the run's log holds the texts in this order; otherwise says
# which text is missing.
in_order() {
    local log; log="$(log_of "$1")"; shift
    "$py" - "$log" "$@" <<'PY'
import sys
text = open(sys.argv[1], encoding="utf-8", errors="replace").read()
at = 0
for want in sys.argv[2:]:
    found = text.find(want, at)
    if found < 0:
        print("missing after position %d: %s" % (at, want))
        sys.exit(1)
    at = found + len(want)
PY
}
# start_solo_game [prefix]: from the main menu into a game of one player: start, NEXT with the
# chooser's first row (alone), NEXT on the solo menu (a new mission); each click once its screen is
# on top. Leaves the screenshots <prefix>chooser and <prefix>solo-menu.
start_solo_game() {
    click_at 400 290
    wait_top "$game_log" ContextStartGame 20 || fail "the game-type chooser did not come up"
    shot "${1:-}chooser" > /dev/null
    click_at 705 440
    wait_top "$game_log" ContextVaza 20 || fail "the solo menu did not come up"
    shot "${1:-}solo-menu" > /dev/null
    local started; started="$(log_count "$game_log" "${top_line}ContextNetManager")"
    click_at 705 440
    wait_log_count "$game_log" "${top_line}ContextNetManager" $((started + 1)) 20 ||
        fail "the game did not start from the solo menu"
}
# quit_from_pause [prefix [command...]]: Escape opens the pause menu over the frozen game (the
# command, when given, runs on it); Quit game (its middle button) ends the game and the chooser is
# beneath. Leaves <prefix>paused and <prefix>chooser-again.
paused_line="activate(): The game is paused."
quit_from_pause() {
    local paused; paused="$(log_count "$game_log" "$paused_line")"
    hold_key Escape
    wait_log_count "$game_log" "$paused_line" $((paused + 1)) 20 || fail "Escape did not pause the game"
    shot "${1:-}paused" > /dev/null
    [ $# -gt 1 ] && "${@:2}"
    click_at 400 240
    wait_top "$game_log" ContextStartGame 20 || fail "Quit game did not bring the chooser back"
    shot "${1:-}chooser-again" > /dev/null
}
# leave_game <prefix>: the pause menu's Quit game, Escape back to the main menu, and the main menu's
# Escape, YES; fails unless the game then ends with status 0. Leaves <prefix>paused,
# <prefix>chooser-again and <prefix>end.
leave_game() {
    quit_from_pause "$1"
    point_at 600 120; sleep 0.3
    hold_key Escape
    wait_screen menu 10 "$1end" || fail "the main menu did not come back after the game"
    quit_from_main_menu
    [ "$exit_status" = 0 ] || fail "exit status $exit_status"
}
# quit_from_main_menu: Escape, YES; waits for the game's end and sets exit_status (see wait_exit).
quit_from_main_menu() {
    hold_key Escape
    wait_top "$game_log" DialogScreen 20 || fail "Escape on the main menu did not ask whether to quit"
    point_at 400 5; sleep 0.3
    yes_to_quit "$game_log" "$game_pid" hold_key
    wait_exit 20
}
# write_saved_game <name> <index> [ships]: a player's solo game saved at wave <index> (holding
# [ships], five unless given), as the game would leave it: a first start of run <name> makes the
# player, then saved_game_writer plays to that wave with the game's own saving, under the same HOME.
# The next start_menus <name> can continue it.
write_saved_game() {
    require_built saved_game_writer
    start_menus "$1"
    skip_to_menu "$1"
    quit_from_main_menu
    [ "$exit_status" = 0 ] || fail "the run that makes the player: exit status $exit_status"
    local home="$work/$1/home"
    [ -s "$home/$user_dir/KR7Vindledemo.pro" ] || fail "the first run left no profile"
    SDL_VIDEODRIVER=dummy timeout "$(patient 120)" "$bin/saved_game_writer" "$home" "$2" ${3:+"$3"} ||
        fail "the game saved at wave $2 was not written"
    ls "$home/$user_dir/KR7Vindledemo.pro.W"* > /dev/null 2>&1 || fail "no wave save beside the profile"
}
# aim_move [on_search]: one look at the screen (aim_step.py) and what a player does next, keys held
# like a finger: out of the way of what falls, or under the nearest chick, or stays; when it sees
# nothing to shoot it runs <on_search> with the ship's x, or by default sweeps on from edge to edge
# (the sweep turns back near an edge; $sweep keeps its way between calls). Fire is the caller's.
sweep=Right
aim_step_key() { xdotool keydown "$1"; sleep "$2"; xdotool keyup "$1"; }
aim_sweep() {
    [ "$1" -lt 120 ] && sweep=Right
    [ "$1" -gt 680 ] && sweep=Left
    aim_step_key "$sweep" 0.2; sleep 0.2
}
aim_move() {
    local move arg
    read -r move arg <<< "$("$py" "$(dirname "$0")/aim_step.py" "$win" 2>/dev/null || echo lost)"
    case "$move" in
        Left|Right) aim_step_key "$move" "$arg" ;;
        stay) sleep 0.3 ;;
        search)
            "${1:-aim_sweep}" "${arg:-400}" ;;
        *) aim_step_key Down 0.2; aim_step_key Right 0.2; sleep 0.2 ;;
    esac
}

# continue_saved_game <name> <prefix> [arguments...]: the next start of run <name>, with the game's
# arguments, continues its saved game from the solo menu (pictures named by <prefix>).
continue_saved_game() {
    start_menus "$1" "${@:3}"
    skip_titles
    wait_screen menu 10 "$1-menu" || fail "the main menu did not come up on the second run"
    point_at 600 120; sleep 0.3
    start_solo_game "$2"
}

# leave_continued_game <prefix>: from the game through its pause menu back to the main menu and out,
# with a clean exit.
leave_continued_game() {
    quit_from_pause "$1"
    point_at 600 120; sleep 0.3
    hold_key Escape
    wait_screen menu 10 "$1after" || fail "the main menu did not come back after the game"
    quit_from_main_menu
    [ "$exit_status" = 0 ] || fail "second run: exit status $exit_status"
}

# screenshot_into <folder> [press command...]: F9 (or the given press), and true once the game's new
# screenshot is in the folder, its path then in $screenshot; false when the time is up or the game
# has gone. (The game writes it under a temporary name and renames it, so a .jpg there is whole.)
screenshot_into() {
    local folder="$1" before new
    shift
    before="$(ls "$folder"/*.jpg 2>/dev/null)"
    if [ $# -gt 0 ]; then "$@"; else hold_key F9; fi
    screenshot=""
    for _ in $(seq 1 $(($(patient 20) * 10))); do
        new="$(ls "$folder"/*.jpg 2>/dev/null | grep -vxF -- "$before" | head -1)"
        [ -n "$new" ] && { screenshot="$new"; return 0; }
        kill -0 "$game_pid" 2>/dev/null || return 1
        sleep 0.1
    done
    return 1
}

# playfield_shot <name> <seconds> <awk condition>: the window looked at until the white, orange and
# yellow pixels of its playfield (playfield_colours.py: $1, $2, $3) pass the condition, within the
# seconds scaled by the patience; the last look is kept as <name>.png. Prints the counts; false when
# they never passed or the window has gone.
playfield_shot() { "$py" "$(dirname "$0")/playfield_colours.py" "$win" "$shots/$1.png" "$(patient "$2")" "$3"; }

# wait_shot <name> <awk condition> <seconds>: the window's picture (see shot) taken again and again
# until its counts pass the awk condition ($1 black, $2 white, $3 green, $4 other), within the
# seconds scaled by the patience; prints the last counts (the picture kept is the last one). False
# when the time is up or the game has gone.
wait_shot() {
    local started="$SECONDS" counts=""
    while :; do
        counts="$(shot "$1")"
        echo "$counts" | awk "{ exit !($2) }" && { echo "$counts"; return 0; }
        kill -0 "$game_pid" 2>/dev/null && [ $((SECONDS - started)) -lt "$(patient "$3")" ] || break
        sleep 0.2
    done
    echo "$counts"
    return 1
}
