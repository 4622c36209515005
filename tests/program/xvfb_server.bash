# start_xvfb <number file> <log file>: starts a private X server and waits until it serves; sets
# xvfb_pid and xvfb_display (":N"), or returns 1 with the server's log printed. Sourced.
#
# The server picks its display number itself (-displayfd) and claims it, so servers started side by
# side never share one: with a number chosen beforehand (as xvfb-run -a does) two tests can land on
# one server, and one test's keys and focus changes then reach the other's game.
# No auto-repeat (-r): a key held while the machine is busy must not type itself twice.
# No reset (-noreset): by default the server resets whenever its last client leaves (a game that
# ended, or one look of xdotool), and a game connecting during that reset is refused and gets no
# window at all.
xvfb_pid=""; xvfb_display=""   # set before any exit trap can read them
start_xvfb() {
    local numfile="$1" log="$2" number=""
    xvfb_pid=""; xvfb_display=""
    command -v Xvfb > /dev/null || { echo "FAIL: Xvfb is not installed"; return 1; }
    Xvfb -displayfd 3 -screen 0 1024x768x24 -r -noreset -nolisten tcp 3> "$numfile" 2> "$log" &
    xvfb_pid=$!
    for _ in $(seq 1 200); do
        number="$(tr -dc '0-9' < "$numfile")"
        [ -n "$number" ] && break
        kill -0 "$xvfb_pid" 2>/dev/null || break
        sleep 0.05
    done
    # Served once it answers a client; with -noreset that look cannot disturb the next client.
    if [ -n "$number" ]; then
        for _ in $(seq 1 100); do
            DISPLAY=":$number" xdotool getdisplaygeometry > /dev/null 2>&1 && { xvfb_display=":$number"; return 0; }
            kill -0 "$xvfb_pid" 2>/dev/null || break
            sleep 0.05
        done
    fi
    echo "FAIL: Xvfb did not start${number:+ on :$number}"
    cat "$log"
    return 1
}
