#!/usr/bin/env bash
# with_xvfb.bash <command> [arguments...]: runs the command on an X server of its own and stops the
# server afterwards.
set -uo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/xvfb_server.bash"

numfile="$(mktemp)"
stop_server() {
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
    rm -f "$numfile" "$numfile.log"
}
trap stop_server EXIT
trap 'exit 143' TERM INT

start_xvfb "$numfile" "$numfile.log" || exit 1
DISPLAY="$xvfb_display" "$@"
exit $?
