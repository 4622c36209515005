#!/usr/bin/env bash
# with_xvfb.bash <command> [arguments...]: runs the command on an X server of its own and stops the
# server afterwards. The server picks its display number itself (-displayfd) and claims it with its
# lock file, so tests started side by side never share a server: with a number chosen beforehand
# (as xvfb-run -a does) two of them can land on one server, and one test's keys and focus changes
# then reach the other's game.
set -uo pipefail
command -v Xvfb > /dev/null || { echo "FAIL: Xvfb is not installed"; exit 1; }

numfile="$(mktemp)"
# No auto-repeat: a key held while the machine is busy must not type itself twice. No reset: by
# default the server resets whenever its last client leaves (a game that ended, or one look of
# xdotool), and a game connecting during that reset is refused and gets no window at all.
Xvfb -displayfd 3 -screen 0 1024x768x24 -r -noreset -nolisten tcp 3> "$numfile" 2> "$numfile.log" &
server=$!
stop_server() {
    kill "$server" 2>/dev/null
    wait "$server" 2>/dev/null
    rm -f "$numfile" "$numfile.log"
}
trap stop_server EXIT
trap 'exit 143' TERM INT

number=""
for _ in $(seq 1 200); do
    number="$(tr -dc '0-9' < "$numfile")"
    [ -n "$number" ] && break
    kill -0 "$server" 2>/dev/null || break
    sleep 0.05
done
if [ -z "$number" ]; then
    echo "FAIL: Xvfb did not start"
    cat "$numfile.log"
    exit 1
fi

DISPLAY=":$number" "$@"
exit $?
