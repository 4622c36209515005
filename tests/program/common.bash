# Shared steps of the program-level tests: a private X server, a private HOME per run, starting the
# game, waiting for its window and its exit within bounds, and killing whatever is left.
user_dir="Library/Application Support/Brindlemark studios/KR7Vindledemo/4.22"
game_pid=""

# How many times slower than an idle machine this one runs now (1 when idle, at most 6): the bounds
# of every wait and the length of every held key grow with it, so a loaded machine makes a test
# slower, never wrong. Fixed once per test, so the outer bound and the inner waits agree.
# The load average misses a machine whose processor time is rationed (a container's quota) or that
# was busy only a moment ago, so a small fixed computation is timed as well (0.2 s when idle) and
# the larger of the two estimates counts.
if [ -z "${QEL_TEST_PATIENCE:-}" ]; then
    started="$(date +%s%N)"
    awk 'BEGIN { for (i = 0; i < 6000000; ++i) s += i }'
    took="$(( ($(date +%s%N) - started) / 1000000 ))"
    QEL_TEST_PATIENCE="$(awk -v l="$(cut -d' ' -f1 /proc/loadavg)" -v n="$(nproc)" -v ms="$took" \
        'BEGIN { p = int(l / n) + 1; q = int(ms / 300) + 1; if (q > p) p = q; print (p > 6 ? 6 : p) }')"
fi
export QEL_TEST_PATIENCE
patience="$QEL_TEST_PATIENCE"
# patient <seconds>: the bound scaled by the patience.
patient() { echo $(($1 * patience)); }

fail() { echo "FAIL: $*"; failure_report; [ -n "$game_pid" ] && kill -9 "$game_pid" 2>/dev/null; exit 1; }

# The runs (folders) of the games this test started, for the failure's report.
started_runs=()
# failure_report: where the test stood (its call stack, with each line of the test's own scripts)
# and the end of the output and log of each game it started, so a failure on a busy machine says
# which step it was on and what the game was doing. The folders go with the test.
failure_report() {
    local i=1 frame line file text run log
    echo "-- where the test stood:"
    while frame="$(caller "$i")"; do
        read -r line _ file <<< "$frame"
        text=""
        [ -f "$file" ] && text="$(sed -n "${line}p" "$file" 2>/dev/null | sed 's/^[[:space:]]*//')"
        echo "   $(basename "$file"):$line${text:+: $text}"
        i=$((i + 1))
    done
    for run in "${started_runs[@]+"${started_runs[@]}"}"; do report_run "$run" "the game in $run"; done
    true
}
# report_run <run folder> <name>: the end of that game's output and of its log; after a crash, its
# call stack with each frame of the game named (function, file and line).
report_run() {
    local run="$1" name="$2" log
    [ -s "$run/out.txt" ] && { echo "-- $name's output, its end:"; tail -n 60 "$run/out.txt"; resolved_stack "$run" "$name"; }
    log="$run/home/$user_dir/KR7Vindledemo.log"
    [ -f "$log" ] && { echo "-- $name's log, its end:"; tail -n 30 "$log"; }
    true
}
# resolved_stack <run folder> <name>: a crashed game writes its stack as offsets into the program;
# addr2line names them from the installed copy (or the build's).
resolved_stack() {
    local run="$1" binary="$1/game/KR7Vindledemo" offsets
    grep -q "^\*\*\* Fatal signal" "$run/out.txt" 2>/dev/null || return 0
    [ -f "$binary" ] || binary="${bin:-}/KR7Vindledemo"
    offsets="$(sed -n 's/.*KR7Vindledemo(+\(0x[0-9a-f]*\)).*/\1/p' "$run/out.txt" | head -40)"
    [ -n "$offsets" ] && [ -f "$binary" ] && command -v addr2line > /dev/null || return 0
    echo "-- $2's call stack, resolved:"
    # shellcheck disable=SC2086 # one argument per offset
    addr2line -C -f -i -p -e "$binary" $offsets
}

# A test that runs out of its time says where it stood before its outer bound ends it silently: a
# watchdog (which ends with the test) signals it a little before that bound.
start_watchdog() {
    local bound="$1" parent=$$
    [ "$bound" -lt 30 ] && bound=30
    trap 'fail "out of time: still running after $(( SECONDS - watch_started )) s (its bound is '"$bound"' s)"' USR1
    watch_started=$SECONDS
    (
        # Its own output goes nowhere: a test's runner waits for every holder of the output to close.
        waited=0
        while kill -0 "$parent" 2>/dev/null; do
            sleep 1
            waited=$((waited + 1))
            if [ "$waited" -ge "$bound" ]; then kill -USR1 "$parent" 2>/dev/null; exit 0; fi
        done
    ) > /dev/null 2>&1 &
}

# Re-runs the calling script under its own Xvfb server unless it already runs under one.
ensure_xvfb() {
    if [ -z "${QEL_TEST_XVFB:-}" ]; then
        QEL_TEST_XVFB=1 exec timeout "$(patient "${QEL_TEST_SECONDS:-300}")" bash "$(dirname "${BASH_SOURCE[0]}")/with_xvfb.bash" bash "$0" "$@"
    fi
    export SDL_AUDIODRIVER=dummy QEL_HEADLESS=1
    # The outer bound (above; a test that plays longer on an idle machine names its own in
    # QEL_TEST_SECONDS) less a margin for the report.
    start_watchdog "$(( $(patient "${QEL_TEST_SECONDS:-300}") - 20 ))"
    # Games open each chapter with its story; the tests of the rest of the game go without it
    # (the cutscene tests set QEL_PLAY_CUTSCENES).
    if [ -z "${QEL_PLAY_CUTSCENES:-}" ]; then export QEL_SKIP_CUTSCENES=1; else unset QEL_SKIP_CUTSCENES; fi
    # The software renderer starts a drawing thread per processor in every game; several games
    # and test programs at once would otherwise fight over the processors with dozens of threads.
    export LP_NUM_THREADS="${LP_NUM_THREADS:-2}"
    # The games draw 30 frames a second rather than the settings' 100, as on a slow machine: they
    # play the same at a player's pace, and several at once leave the processors to the rest of the
    # run (a game's drawing is most of what it costs). The rate is set as a player sets it, in the
    # settings file, before every start (start_game); a test that looks at the settings' own pacing
    # or a first start's files clears QEL_TEST_MAX_FPS.
    export QEL_TEST_MAX_FPS="${QEL_TEST_MAX_FPS-30}"
    # A sanitized build checks the game's own memory, not the desktop libraries it loads.
    export LSAN_OPTIONS="suppressions=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/lsan.supp:print_suppressions=0"
    unset SDL_VIDEODRIVER
}

# start_test "$@": the opening of every program test: its own X server, $bin from its first argument.
start_test() {
    ensure_xvfb "$@"
    bin="$1"
}

# start_game_test "$@": the opening of a test that plays the built game through its screens: its
# own X server, the game and its archive built, the software renderer, a scratch folder $work,
# screenshots into $shots (the build's test-output) and the menu helpers.
start_game_test() {
    start_test "$@"
    require_built KR7Vindledemo
    [ -f "$bin/KR7Vindledemo.dat" ] || fail "$bin/KR7Vindledemo.dat not built"
    export LIBGL_ALWAYS_SOFTWARE=1
    make_work
    shots="$bin/../test-output"
    mkdir -p "$shots"
    source "$(dirname "${BASH_SOURCE[0]}")/menu_helpers.bash"
}

# require_built <program>: fails unless the build left <program> in $bin.
require_built() { [ -x "$bin/$1" ] || fail "$bin/$1 not built"; }

# make_work: a scratch folder $work for the runs; on exit the game is killed and the folder removed,
# also when the test is ended by a signal (its outer bound's), which skips the exit trap otherwise.
make_work() {
    work="$(mktemp -d)"
    trap 'kill_game; rm -rf "$work"' EXIT
    trap 'exit 143' TERM INT
}

# run_display_tests <seconds> <test program> [test arguments...]: the display tests of a test
# program with Mesa's software renderer. Under the sanitizers the software GL driver (and the
# session-bus library) keep memory to the end of the process, and the driver is unloaded before the
# leak check, so its leaks cannot even be named or suppressed; the same code runs leak-checked in
# the unit tests, so here only ASan and UBSan errors count.
run_display_tests() {
    local seconds="$1" program="$2"; shift 2
    ASAN_OPTIONS="${ASAN_OPTIONS:-}${ASAN_OPTIONS:+:}detect_leaks=0" QEL_TEST_DISPLAY=1 LIBGL_ALWAYS_SOFTWARE=1 \
        run_checked_tests "$seconds" "$program" "$@"
}

# run_checked_tests <seconds> <test program> [test arguments...]: GoogleTest passes when its filter
# matches nothing or every test skips itself; here that fails too, so a renamed suite or a lost
# setting cannot silently drop tests out.
run_checked_tests() {
    local seconds="$1" program="$2"; shift 2
    local report status
    report="$(mktemp)"
    timeout "$(patient "$seconds")" "$bin/$program" --gtest_brief=1 --gtest_output="json:$report" "$@"
    status=$?
    if [ "$status" -eq 0 ]; then check_test_report "$report" || status=1; fi
    rm -f "$report"
    return "$status"
}

# check_test_report <GoogleTest JSON report>: true when at least one test ran and none was skipped;
# otherwise says why.
check_test_report() {
    python3 - "$1" <<'PY'
import json, sys
try:
    with open(sys.argv[1]) as f:
        report = json.load(f)
except (OSError, ValueError) as e:
    print("FAIL: no readable test report (%s)" % e)
    sys.exit(1)
ran, skipped = 0, []
for suite in report.get("testsuites", []):
    for case in suite.get("testsuite", []):
        if case.get("status") != "RUN":
            continue
        if case.get("result") == "SKIPPED":
            skipped.append(suite.get("name", "?") + "." + case.get("name", "?"))
        else:
            ran += 1
if skipped:
    print("FAIL: %d test(s) skipped: %s" % (len(skipped), ", ".join(skipped)))
    sys.exit(1)
if ran == 0:
    print("FAIL: no test ran")
    sys.exit(1)
PY
}

# The sanitizer settings of a game process. In a sanitized build the software GL driver keeps memory
# that the game's drawing makes it allocate, and it is unloaded before the leak check, so its leaks
# cannot be named or suppressed: in a running game only ASan and UBSan errors count (the game's
# code is leak-checked by the unit tests that run menus and whole games in one process).
game_asan_options() { echo "${ASAN_OPTIONS:-}${ASAN_OPTIONS:+:}detect_leaks=0"; }

# pace_frames <HOME of a game>: the Maximum FPS of the settings there set to $QEL_TEST_MAX_FPS
# (the game's defaults written first when there are no settings yet); nothing when that is empty.
pace_frames() {
    [ -n "${QEL_TEST_MAX_FPS:-}" ] || return 0
    require_built settings_writer
    ASAN_OPTIONS="$(game_asan_options)" "$bin/settings_writer" "$1" maxFps "$QEL_TEST_MAX_FPS" ||
        fail "the frame rate of the game in $1 could not be set"
}

# start_game <run folder> [arguments...]: a copy of the game in <run>/game with HOME <run>/home,
# paced by pace_frames; its log is $game_log.
start_game() {
    local run="$1"; shift
    mkdir -p "$run/home"
    pace_frames "$run/home"
    game_log="$run/home/$user_dir/KR7Vindledemo.log"
    started_runs+=("$run")
    (cd "$run" && exec env HOME="$run/home" ASAN_OPTIONS="$(game_asan_options)" ./game/KR7Vindledemo "$@" \
        > "$run/out.txt" 2>&1) &
    game_pid=$!
}

# Prints the game's window id once it is mapped; fails after a minute, scaled by the patience (on a
# busy machine with several games starting at once the first window can take longer than 20 seconds).
wait_window() {
    local w="" started="$SECONDS" looked=""
    while [ $((SECONDS - started)) -lt "$(patient 60)" ]; do
        # No --sync: it would block until a window appears, and a game that dies first would hang.
        w="$(xdotool search --onlyvisible --pid "$game_pid" 2>/dev/null | head -1)" || true
        [ -n "$w" ] && { echo "$w"; return 0; }
        kill -0 "$game_pid" 2>/dev/null || return 1
        # Half the time gone: say what windows the game has and how they stand (on standard error,
        # as the caller reads the window id from standard output); one that exists but is not
        # mapped is mapped, so that the report shows it and the test can go on.
        if [ -z "$looked" ] && [ $((SECONDS - started)) -ge "$(patient 30)" ]; then
            looked=1
            echo "wait_window: no visible window of the game (pid $game_pid) after $((SECONDS - started)) s" >&2
            for w in $(xdotool search --pid "$game_pid" 2>/dev/null); do
                xwininfo -id "$w" 2>/dev/null | grep -E "Window id|Map State|geometry" >&2
                xwininfo -id "$w" 2>/dev/null | grep -q "IsUnMapped" && xdotool windowmap "$w" 2>/dev/null
            done
            w=""
        fi
        sleep 0.1
    done
    # Still no window: where the game is stuck, for the failure's report (on standard error, as
    # the caller reads the window id from standard output).
    show_stuck_game >&2
    return 1
}

# wait_log <log file> <text> <seconds> [pid]: true once a line of the log holds the text, within the
# seconds scaled by the patience; false when the time is up or the game (pid, by default $game_pid)
# has gone without writing it. The game writes every log line through to its file at once, so the
# log tells where it stands.
wait_log() { wait_log_count "$1" "$2" 1 "$3" "${4:-}"; }
# wait_log_count <log file> <text> <count> <seconds> [pid]: the same, once <count> lines hold the text
# (the count before an action, plus one: the action's own line).
wait_log_count() {
    local file="$1" text="$2" count="$3" started="$SECONDS" pid="${5:-$game_pid}"
    while [ $((SECONDS - started)) -lt "$(patient "$4")" ]; do
        [ "$(log_count "$file" "$text")" -ge "$count" ] && return 0
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    [ "$(log_count "$file" "$text")" -ge "$count" ]
}
# wait_file <file> <seconds>: true once the file is there and not empty (a helper's port, an opened
# address), within the seconds scaled by the patience.
wait_file() {
    local started="$SECONDS"
    while [ ! -s "$1" ] && [ $((SECONDS - started)) -lt "$(patient "$2")" ]; do sleep 0.1; done
    [ -s "$1" ]
}
# log_count <log file> <text>: how many lines of the log hold the text.
log_count() { grep -cF -- "$2" "$1" 2>/dev/null || true; }

# The screen on top is the one the keys and clicks reach; the log names each screen (its class) as it
# comes on top. A click or key sent before its screen is on top would reach the one beneath.
top_line="Screen on top: "
# top_screen <log file>: the class of the screen on top now.
top_screen() { grep -F "$top_line" "$1" 2>/dev/null | tail -1 | sed "s/.*$top_line//"; }
# wait_top <log file> <screen> <seconds> [pid]: true once that screen is on top, within the seconds
# scaled by the patience; false when the time is up or the game (pid, by default $game_pid) has gone.
wait_top() {
    local file="$1" want="$2" started="$SECONDS" pid="${4:-$game_pid}"
    while [ $((SECONDS - started)) -lt "$(patient "$3")" ]; do
        [ "$(top_screen "$file")" = "$want" ] && return 0
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    [ "$(top_screen "$file")" = "$want" ]
}
# yes_to_quit <log file> <pid> <tap command...>: on the quit dialog (the pointer moved off it just
# before), Down to YES and Return, with keys tapped by the command (hold_key, or key_on and its
# display). The menus ignore keys for two frames after the navigation changes from the pointer to
# the keys, so on a slow machine a tap can fall into them: Down again until the log shows the keys
# took over, Return again while the game neither ends nor begins to shut down (a few times each).
# Says so when none took; the caller's wait for the game's end then fails.
nav_keys_line="Setting menu navigation mode to 2"
quit_line="QEL shutting down"
yes_to_quit() {
    local file="$1" pid="$2" keys tries
    shift 2
    keys="$(log_count "$file" "$nav_keys_line")"
    for tries in 1 2 3; do
        "$@" Down
        wait_log_count "$file" "$nav_keys_line" $((keys + 1)) 3 "$pid" && break
    done
    for tries in 1 2 3; do
        sleep 0.2
        "$@" Return
        wait_log "$file" "$quit_line" 5 "$pid" && return 0
        kill -0 "$pid" 2>/dev/null || return 0
    done
    echo "YES on the quit dialog did not end the game ($file)"
}
# pointer_at: where the X pointer is, "x y" on the screen.
pointer_at() { xdotool getmouselocation --shell | sed -n 's/^[XY]=//p' | tr '\n' ' '; }
# nav_key <key>: an arrow key on a menu, pressed like a finger until the menu acts on it. The menus
# move the pointer to the item they highlight, so the key goes again only while the pointer stays
# where it was: a press that falls into the two frames after the keys take over from the pointer is
# lost, and counting presses by time then picks the wrong item on a slow machine. False when three
# presses moved nothing.
nav_key() {
    local before tries
    before="$(pointer_at)"
    for tries in 1 2 3; do
        hold_key "$1"
        for _ in $(seq 1 "$(patient 30)"); do
            [ "$(pointer_at)" != "$before" ] && return 0
            sleep 0.1
        done
    done
    echo "the key $1 did not move the menu's pointer from $before"
    return 1
}
# past_titles <log file> <pid> <press command...>: past the logo and the opening titles with a press
# of fire on each once it is on top (again while it stays); true once the main menu or the first
# start's name entry is on top, false when that takes more than a minute (scaled) or the game goes.
past_titles() {
    local file="$1" pid="$2" started="$SECONDS" top
    shift 2
    while [ $((SECONDS - started)) -lt "$(patient 60)" ]; do
        top="$(top_screen "$file")"
        case "$top" in
            GameContextMain|ContextNameEntry) return 0 ;;
            ContextLogo|ContextPresents)
                "$@"
                local pressed="$SECONDS"
                while [ "$(top_screen "$file")" = "$top" ] && [ $((SECONDS - pressed)) -lt "$(patient 3)" ]; do
                    sleep 0.1
                done ;;
            *) sleep 0.1 ;;
        esac
        kill -0 "$pid" 2>/dev/null || return 1
    done
    return 1
}

# The log line of a loader that has finished: the language is decided and the first screens pushed.
loaded_line="initPostLoader(): Global initialization complete"

# Waits at most <seconds> for the game to end; sets exit_status to its status, or "running".
# (Not in a subshell: only this shell can collect the game's status.)
wait_exit() {
    local seconds="$1"
    exit_status=running
    for _ in $(seq 1 $(($(patient "$seconds") * 10))); do
        if ! kill -0 "$game_pid" 2>/dev/null; then wait "$game_pid"; exit_status=$?; game_pid=""; return 0; fi
        sleep 0.1
    done
    show_stuck_game
}

# What a game that should have ended is doing: its threads' stacks, for the failure's report.
show_stuck_game() {
    echo "The game (pid $game_pid) is still running; its threads:"
    command -v gdb > /dev/null && timeout 60 gdb -p "$game_pid" -batch -ex "thread apply all bt" 2>/dev/null \
        | grep -E '^(Thread|#)' | head -120
}

# hold_key <key>: the key held for 150 ms (up to 450 ms on a loaded machine, still short of the
# keyboard's repeat), as a finger would. Input reads the key state once a frame, so a tap shorter
# than a frame could fall between two reads.
hold_key() {
    local hundredths=$((15 * patience))
    [ "$hundredths" -gt 45 ] && hundredths=45
    xdotool keydown "$1"; sleep "0.$hundredths"; xdotool keyup "$1"
}

# hold_button: the left mouse button pressed for as long as hold_key holds a key, through the X
# test extension like a real mouse. A click sent to the window as a synthetic event, or pressed and
# released in one go, can start and end between two of the game's frames and never be seen.
hold_button() {
    local hundredths=$((15 * patience))
    [ "$hundredths" -gt 45 ] && hundredths=45
    xdotool mousedown 1; sleep "0.$hundredths"; xdotool mouseup 1
}

# True while the game still runs after <seconds>.
still_running_after() { sleep "$1"; kill -0 "$game_pid" 2>/dev/null; }

kill_game() { [ -n "$game_pid" ] && { kill -9 "$game_pid" 2>/dev/null; wait "$game_pid" 2>/dev/null; game_pid=""; }; true; }

# Asks the window to close as a window manager would (WM_DELETE_WINDOW).
close_window() {
    python3 - "$1" <<'PY'
import ctypes, ctypes.util, sys
x = ctypes.CDLL(ctypes.util.find_library("X11"))
x.XOpenDisplay.restype = ctypes.c_void_p
x.XInternAtom.restype = ctypes.c_ulong
x.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
class ClientMessage(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", ctypes.c_ulong), ("message_type", ctypes.c_ulong),
                ("format", ctypes.c_int), ("data", ctypes.c_long * 5)]
class XEvent(ctypes.Union):
    _fields_ = [("xclient", ClientMessage), ("pad", ctypes.c_long * 24)]
d = x.XOpenDisplay(None)
win = int(sys.argv[1])
e = XEvent()
e.xclient.type = 33  # ClientMessage
e.xclient.window = win
e.xclient.message_type = x.XInternAtom(d, b"WM_PROTOCOLS", 0)
e.xclient.format = 32
e.xclient.data[0] = x.XInternAtom(d, b"WM_DELETE_WINDOW", 0)
x.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long, ctypes.c_void_p]
x.XSendEvent(d, win, 0, 0, ctypes.byref(e))
x.XFlush.argtypes = [ctypes.c_void_p]
x.XFlush(d)
PY
}

# A copy of the built game with the given static configuration (none when $3 is "none").
install_game() {
    local bin="$1" run="$2" static="$3"
    mkdir -p "$run/game"
    cp "$bin/KR7Vindledemo" "$run/game/"
    # A game is installed with its data archives when the build made them.
    for archive in "$bin"/KR7Vindledemo.dat*; do [ -f "$archive" ] && cp "$archive" "$run/game/"; done
    if [ "$static" = default ]; then cp "$bin/KR7Vindledemo.cfg.static" "$run/game/";
    elif [ "$static" != none ]; then printf '%b' "$static" > "$run/game/KR7Vindledemo.cfg.static"; fi
}
