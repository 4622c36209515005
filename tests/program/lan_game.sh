#!/usr/bin/env bash
# A local-network game between two copies of the game, each in a network namespace of its own that
# the test makes, joined by a veth pair on a private /24, each with its own X server and HOME. The
# first copy chooses the local-network game, broadcasts for a host, hears none and hosts on the
# LAN port; the second then chooses it too and finds the first through its broadcast. Both see
# both players; the joining player quits from the pause menu, the host goes on and then quits too.
set -uo pipefail
source "$(dirname "$0")/common.bash"
start_test "$@"
require_built KR7Vindledemo
[ -f "$bin/KR7Vindledemo.dat" ] || fail "$bin/KR7Vindledemo.dat not built"
command -v ip > /dev/null || fail "ip (iproute2) is not installed"
command -v ss > /dev/null || fail "ss (iproute2) is not installed"
export LIBGL_ALWAYS_SOFTWARE=1
make_work
shots="$bin/../test-output"
mkdir -p "$shots"
source "$(dirname "$0")/menu_helpers.bash"
test_name=lan
lan_port=23016
# The pause closed by Resume (or Escape), the game beneath it going on.
resumed_line="deactivate(): The game goes on."

# Names unique to this run, so runs side by side never meet; the namespaces (and the veth pair
# inside them) are always deleted on exit.
ns_a="qel-lan-a-$$"; ns_b="qel-lan-b-$$"
veth_a="qla$$"; veth_b="qlb$$"
made_a=""; made_b=""
extra_cleanup() {
    [ -n "$made_a" ] && ip netns del "$ns_a" 2>/dev/null
    [ -n "$made_b" ] && ip netns del "$ns_b" 2>/dev/null
    true
}
source "$(dirname "$0")/two_copies.bash"

if ! ip netns add "$ns_a" 2> "$work/netns.err"; then
    cat "$work/netns.err"
    fail "network namespaces cannot be made here ('ip netns add' needs root or CAP_SYS_ADMIN)"
fi
made_a=1
ip netns add "$ns_b" 2> "$work/netns.err" || { cat "$work/netns.err"; fail "the second namespace cannot be made"; }
made_b=1
subnet="10.213.$((RANDOM % 250 + 1))"
addr_a="$subnet.1"; addr_b="$subnet.2"
ip link add "$veth_a" netns "$ns_a" type veth peer name "$veth_b" netns "$ns_b" || fail "no veth pair"
for side in a b; do
    if [ "$side" = a ]; then ns="$ns_a"; dev="$veth_a"; addr="$addr_a"; else ns="$ns_b"; dev="$veth_b"; addr="$addr_b"; fi
    ip -n "$ns" link set lo up || fail "$ns: lo not up"
    ip -n "$ns" addr add "$addr/24" dev "$dev" || fail "$ns: no address"
    ip -n "$ns" link set "$dev" up || fail "$ns: $dev not up"
    # The limited broadcast 255.255.255.255 leaves by the default route: through the veth.
    ip -n "$ns" route add default dev "$dev" || fail "$ns: no default route"
done
# udp_sockets <namespace>: the namespace's UDP sockets, one a line.
udp_sockets() { ip netns exec "$1" ss -Huan 2>/dev/null; }

# First starts (outside the namespaces): players named, settings written; the network wizard is
# marked done, as the local-network game asks for it first.
first_starts ann bob
for run in a b; do
    "$py" "$here/settings_record.py" "$work/$run/home/$user_dir/KR7Vindledemo.hst" set bNetworkConfigured 1 \
        || fail "$run: settings not written"
done

# The first copy chooses the local-network game (the chooser's third row): nobody answers its
# broadcast, so it hosts on the LAN port.
start_copy a ip netns exec "$ns_a"
to_menu a
choose_row a 210
hosting=""
for _ in $(seq 1 $(($(patient 40) * 5))); do
    udp_sockets "$ns_a" | grep -q ":$lan_port " && { hosting=1; break; }
    kill -0 "$pid_a" 2>/dev/null || break
    sleep 0.2
done
shot_of lan-a-hosting "$display_a" "$win_a"
[ -n "$hosting" ] || { udp_sockets "$ns_a"; fail "a: does not host on the LAN port"; }

# The second copy chooses it too and joins the first through its broadcast. Once the host has
# taken the remote player in, its own player's socket opens beside the LAN port's.
start_copy b ip netns exec "$ns_b"
to_menu b
choose_row b 210
joined=""
for _ in $(seq 1 $(($(patient 40) * 5))); do
    [ "$(udp_sockets "$ns_a" | wc -l)" -ge 2 ] && { joined=1; break; }
    kill -0 "$pid_a" 2>/dev/null && kill -0 "$pid_b" 2>/dev/null || break
    sleep 0.2
done
[ -n "$joined" ] || { udp_sockets "$ns_a"; fail "the host took no remote player in"; }
# Both clients connected and the host's own player announced: each copy's game has started and
# names both players.
for run in a b; do
    for line in "onStateChange(): State=7" "Player 'bob' joined." "> Player 'ann' joined."; do
        wait_log "$(log_of "$run")" "$line" 20 "$(pid_of "$run")" || fail "$run: no '$line' in the log"
    done
done
shot_of lan-a-game "$display_a" "$win_a"
shot_of lan-b-game "$display_b" "$win_b"

# The second copy leaves through its pause menu; the first goes on. The pause is the whole game's:
# the host is left with the menu open, resumes and plays on alone.
pause_game b
quit_game b
kill -0 "$pid_a" 2>/dev/null || fail "the host ended when the other player left"
shot_of lan-b-left "$display_b" "$win_b"
log_a="$(log_of a)"
wait_log "$log_a" "$paused_line" 20 "$pid_a" || fail "a: the host's game was not paused with the other's"
shot_of lan-a-paused "$display_a" "$win_a"
resumed="$(log_count "$log_a" "$resumed_line")"
click_on "$display_a" "$win_a" 400 190
wait_log_count "$log_a" "$resumed_line" $((resumed + 1)) 20 "$pid_a" ||
    fail "a: Resume did not take the host's game on after the other player left"
shot_of lan-a-alone "$display_a" "$win_a"
# Both back to the main menu and out: the stopped manager and the chooser close on Escape.
out_of_game b
pause_game a
quit_game a
shot_of lan-a-left "$display_a" "$win_a"
out_of_game a
wait_pid "$pid_b" "$(patient 30)"; status_b=$?
wait_pid "$pid_a" "$(patient 30)"; status_a=$?
log_a="$(log_of a)"; log_b="$(log_of b)"
# The logs go beside the screenshots, for a failure's reader.
cp "$log_a" "$shots/lan-a.log" 2>/dev/null; cp "$log_b" "$shots/lan-b.log" 2>/dev/null
[ "$status_a" = 0 ] || fail "a: exit status $status_a"
[ "$status_b" = 0 ] || fail "b: exit status $status_b"

for log in "$log_a" "$log_b"; do
    grep -qF "Starting net manager for gametype 2, bFriendsGame=0, bDoNotMatch=0" "$log" || fail "$log: no local-network game"
    grep -qF "Connecting to 255.255.255.255:$lan_port" "$log" || fail "$log: no broadcast to the LAN port"
    grep -qF "onStateChange(): State=7" "$log" || fail "$log: the game did not start"
    grep -qF "> Player 'ann' joined." "$log" || { grep -F "> " "$log"; fail "$log: does not know ann"; }
done
# The first copy waited for an answer, then hosted on the LAN port; the second never hosted and
# was accepted by the first from across the veth.
grep -qF "onStateChange(): State=3" "$log_a" || fail "a: did not wait for a remote player as the host"
grep -qF "Bound to address: 0.0.0.0:$lan_port" "$log_a" || fail "a: did not host on the LAN port"
grep -qF "Bound to address: 0.0.0.0:$lan_port" "$log_b" && fail "b: hosted as well"
grep -qF "Connection acccepted by $addr_a:$lan_port" "$log_b" || fail "b: was not accepted by a ($addr_a)"
grep -qF "Player 'bob' joined." "$log_a" || { grep -F "> " "$log_a"; fail "the host does not have bob"; }
grep -qF "> Player 'bob' joined." "$log_b" || { grep -F "> " "$log_b"; fail "b: does not know its own player"; }
grep -qF "You left the game." "$log_b" || fail "b: did not leave the game itself"
grep -qE "Player 'bob' (has )?left" "$log_a" || fail "the host did not see the other player leave"
# After bob left, the host's game ran on (the host paused it again) until ann left it herself.
awk '/Player .bob. left\./ { gone = 1 } gone && /The game is paused\./ { paused = 1 }
     paused && /You left the game\./ { left = 1 } END { exit !left }' "$log_a" \
    || fail "a: did not play on after the other player left"
# A game that ended normally leaves no traffic behind for the next error report.
for run in a b; do
    [ -e "$work/$run/home/$user_dir/crash.KR7Vindledemo.net" ] && fail "$run: the network log outlived the game"
done
echo "PASS: lan_game"
