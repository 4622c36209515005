#!/usr/bin/env bash
# An internet game between two copies of the game on this machine, each with its own X server and
# HOME, through a small master server on loopback that the test runs. Each copy first starts once
# to name its player and write its settings; the test then sets what the network wizard would (the
# master server's address, the wizard done). Both choose "Internet: anyone"; the master server
# matches them, one hosts and one joins, and both see both players. A chat line typed on the host
# reaches both. The joining player quits from the pause menu and the host goes on.
set -uo pipefail
source "$(dirname "$0")/common.bash"
start_game_test "$@"
test_name=net
master_pid=""
extra_cleanup() { [ -n "$master_pid" ] && kill -9 "$master_pid" 2>/dev/null; }
source "$(dirname "$0")/two_copies.bash"

# First starts: players named, settings written.
first_starts ann bob

# The master server, and what the network wizard would have stored.
"$py" "$here/fake_master_server.py" "$work/master-port" "$(patient 200)" > "$work/master.txt" 2>&1 &
master_pid=$!
wait_file "$work/master-port" 5
port="$(cat "$work/master-port")"
[ -n "$port" ] || fail "the master server did not start"
for run in a b; do
    "$py" "$here/settings_record.py" "$work/$run/home/$user_dir/KR7Vindledemo.hst" set \
        masterServer "127.0.0.1:$port" bNetworkConfigured 1 || fail "$run: settings not written"
done

# Both choose "Internet: anyone" and go on through the settings screen.
start_copy a; start_copy b
both_to_menu
choose_row a 310
choose_row b 310
# Registration, match, the host's server, the joiner's wait and both clients connected: the host
# has both players, and the joiner hears of the host's own player, who joins last.
host=""
for _ in $(seq 1 $(($(patient 60) * 10))); do
    grep -qF "> You will host the game." "$(log_of a)" 2>/dev/null && { host=a; host_name=ann; joiner_name=bob; break; }
    grep -qF "> You will host the game." "$(log_of b)" 2>/dev/null && { host=b; host_name=bob; joiner_name=ann; break; }
    sleep 0.1
done
[ -n "$host" ] || fail "nobody hosted"
if [ "$host" = a ]; then joiner=b; else joiner=a; fi
for name in ann bob; do
    wait_log "$(log_of $host)" "Player '$name' joined." 60 "$(pid_of $host)" || fail "the host never had $name"
done
wait_log "$(log_of $joiner)" "> Player '$host_name' joined." 60 "$(pid_of $joiner)" || fail "$joiner: never heard of $host_name"
shot_of net-a-game "$display_a" "$win_a"
shot_of net-b-game "$display_b" "$win_b"
grep -q "^matched" "$work/master.txt" || { cat "$work/master.txt"; fail "the master server matched nobody"; }

# A chat line typed on the first copy: T opens the box, Enter sends (each held as long as a loaded
# machine's frames need to see it).
DISPLAY="$display_a" hold_key t
wait_log "$(log_of a)" "The chat line is open." 20 "$pid_a" || fail "a: T did not open the chat line"
DISPLAY="$display_a" xdotool type --delay 150 "hello"
# The typed line stands in the middle of its field (rows 427 to 470), not on its lower edge: hung
# from the middle row it had nothing above it; centred, its upper half lies there (the blinking
# cursor, low in the line, plays no part).
above=0
for _ in $(seq 1 $(($(patient 10) * 5))); do
    above="$(DISPLAY="$display_a" "$py" "$here/window_centroid.py" "$win_a" 300 430 640 448 pale | awk '{print $2}')"
    [ "$above" -ge 10 ] && break
    sleep 0.2
done
shot_of net-a-chat-entry "$display_a" "$win_a"
[ "$above" -ge 10 ] || fail "a: the typed chat line is not in the middle of its field ($above pixels above its middle)"
# The network console in the bottom right corner: the joined lines dimmed above the chat line in
# white, which stands for four seconds once b has it: looked at (and kept) from then on. (b's ship,
# parked beneath, is pale green, not white.) The watch starts before the line is sent: on a loaded
# machine a watcher started once b's log has the line can miss its four seconds.
console_white() {
    DISPLAY="$display_b" "$py" - "$here" "$win_b" "$shots/net-b-chat.png" "$(patient 20)" <<'PY'
import sys, time
sys.path.insert(0, sys.argv[1])
from window_pixels import grab, write_png
deadline = time.monotonic() + float(sys.argv[4])
while True:
    picture = grab(int(sys.argv[2]))
    width, height, red, green, blue = picture
    white = sum(1 for y in range(430, min(height, 480)) for x in range(500, min(width, 800))
                if red[y * width + x] > 200 and green[y * width + x] > 200 and blue[y * width + x] > 200)
    if white > 40 or time.monotonic() > deadline:
        write_png(sys.argv[3], *picture)
        print(white)
        sys.exit(0 if white > 40 else 1)
    time.sleep(0.1)
PY
}
console_white > "$work/console.txt" &
watcher=$!
DISPLAY="$display_a" hold_key Return
wait_log "$(log_of b)" "> ann: hello" 20 "$pid_b" || fail "b: the chat line did not arrive"
wait "$watcher" || fail "b: no message console in the bottom right corner ($(cat "$work/console.txt") white pixels)"
wait_log "$(log_of a)" "> ann: hello" 20 "$pid_a" || fail "a: the chat line did not arrive"

# The second copy leaves through its pause menu; the first goes on.
pause_game b
quit_game b
kill -0 "$pid_a" 2>/dev/null || fail "the first copy ended when the other left"
shot_of net-a-after "$display_a" "$win_a"
# Both back to the main menu and out: the stopped manager and the chooser close on Escape.
out_of_game b
quit_game a
out_of_game a
wait_pid "$pid_b" "$(patient 30)"; status_b=$?
wait_pid "$pid_a" "$(patient 30)"; status_a=$?
[ "$status_a" = 0 ] || fail "a: exit status $status_a"
[ "$status_b" = 0 ] || fail "b: exit status $status_b"

log_a="$(log_of a)"; log_b="$(log_of b)"
# The first game to register hosts; the other joins it.
if grep -qF "> You will host the game." "$log_a"; then host=a; joiner=b; host_name=ann; joiner_name=bob
elif grep -qF "> You will host the game." "$log_b"; then host=b; joiner=a; host_name=bob; joiner_name=ann
else fail "nobody hosted"; fi
grep -qF "> The other player will host the game." "$(log_of $joiner)" || fail "$joiner: was not told to join"
for log in "$log_a" "$log_b"; do
    grep -qF "Starting net manager for gametype 3, bFriendsGame=0, bDoNotMatch=0" "$log" || fail "$log: no internet game"
    grep -qF "> Registered." "$log" || fail "$log: not registered"
    grep -qF "onStateChange(): State=7" "$log" || fail "$log: the game did not start"
    # The host's own player joins last, once the remote one is in: every peer hears of it; and
    # every peer shows the chat line typed on the first copy.
    grep -qF "> Player '$host_name' joined." "$log" || { grep -F "> " "$log"; fail "$log: does not know $host_name"; }
    grep -qF "> ann: hello" "$log" || { grep -F "> " "$log"; fail "$log: the chat line did not arrive"; }
done
grep -qF "Player 'ann' joined." "$(log_of $host)" && grep -qF "Player 'bob' joined." "$(log_of $host)" \
    || fail "the host does not have both players"
grep -qE "Player '$joiner_name' (has )?left" "$(log_of $host)" || fail "the host did not see the other player leave"
# A game that ended normally leaves no traffic behind for the next error report.
for run in a b; do
    [ -e "$work/$run/home/$user_dir/crash.KR7Vindledemo.net" ] && fail "$run: the network log outlived the game"
done
echo "PASS: net_game"
