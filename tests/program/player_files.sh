#!/usr/bin/env bash
# The player's files as a player meets them: the first start writes the settings and profile files
# with their defaults and asks for a name; the typed name becomes the first profile; a restart finds
# both files and keeps every value; a damaged settings file gives the defaults, a damaged profile
# file a fresh set and the name entry again, each with a log line and no crash.
set -uo pipefail
source "$(dirname "$0")/common.bash"
start_test "$@"
# A first start finds no files at all: the frame rate is left to the settings' default.
unset QEL_TEST_MAX_FPS
require_built KR7Vindledemo
make_work
run="$work/run"
install_game "$bin" "$run" default
home_dir="$run/home/$user_dir"
log="$home_dir/KR7Vindledemo.log"

# decode <file> <length> <checks...>: unpacks a record file and checks "offset:width:value" (or
# "offset:text:value") entries; prints the first mismatch.
decode() {
    python3 - "$@" <<'PY'
import struct, sys, zlib
path, length = sys.argv[1], int(sys.argv[2])
data = open(path, "rb").read()
if len(data) < 68: sys.exit(f"{path}: only {len(data)} bytes")
stored = struct.unpack("<i", data[64:68])[0]
record = zlib.decompress(data[68:])
if stored != length or len(record) != length: sys.exit(f"{path}: record of {len(record)} bytes, header {stored}, want {length}")
for check in sys.argv[3:]:
    offset, kind, want = check.split(":", 2)
    offset = int(offset)
    if kind == "text":
        got = record[offset:record.index(b"\0", offset)].decode()
    else:
        width = int(kind)
        got = str(int.from_bytes(record[offset:offset + width], "little", signed=True))
    if got != want: sys.exit(f"{path}: at {offset} found {got!r}, want {want!r}")
PY
}

settings_defaults=(0:text:KR7Vindledemo 32:text:4.22 84:text:-- 360:4:100000 364:4:10 3024:4:10000 3048:4:1
    3052:4:100 3056:1:1 3059:1:0 3064:4:1 3068:4:24 3072:4:15 3080:4:2 3097:1:1 3137:1:2 3152:4:2 3156:4:4
    3184:4:5 3188:4:203 3192:4:30 3220:4:57 3244:4:20 3256:4:272 3284:4:327 3288:4:0 3292:4:1 3296:4:2)

# What the game saved tells how far it got.
# skip_until <command...>: taps Space (skipping the opening screens) until the command succeeds, at
# most 40 s (scaled by the patience).
skip_until() {
    for _ in $(seq 1 $(($(patient 40) * 2))); do
        "$@" && return 0
        kill -0 "$game_pid" 2>/dev/null || return 1
        xdotool windowfocus --sync "$win" 2>/dev/null
        hold_key space
        sleep 0.5
    done
    return 1
}
# wait_until <command...>: the same without keys.
wait_until() {
    for _ in $(seq 1 $(($(patient 40) * 2))); do
        "$@" && return 0
        kill -0 "$game_pid" 2>/dev/null || return 1
        sleep 0.5
    done
    return 1
}
newer_than() { [ "$1" -nt "$2" ]; }

quit_game() {
    xdotool windowfocus --sync "$1" 2>/dev/null
    xdotool key --window "$1" alt+q
    wait_exit 30
    [ "$exit_status" = 0 ] || { tail -20 "$log"; fail "$2: exit status $exit_status"; }
}

# First start: no files. The main menu saves both when it comes up, then the name entry covers it.
start_game "$run"
win="$(wait_window)" || { cat "$run/out.txt"; fail "no game window"; }
skip_until test -f "$home_dir/KR7Vindledemo.pro" || { kill_game; cat "$log"; fail "the main menu never came up"; }
[ -f "$home_dir/KR7Vindledemo.hst" ] || fail "no settings file once the main menu was up"
decode "$home_dir/KR7Vindledemo.hst" 3336 "${settings_defaults[@]}" 3316:1:1 || fail "settings defaults"
decode "$home_dir/KR7Vindledemo.pro" 1007048 0:4:0 8:1:0 || fail "profile defaults"
wait_top "$log" ContextNameEntry 20 || fail "the first start did not ask for a name"
xdotool windowfocus --sync "$win" 2>/dev/null
# Blanks the skipping typed are trimmed from the name anyway.
for key in BackSpace BackSpace BackSpace a n n Return; do hold_key "$key"; sleep 0.1; done
wait_until decode "$home_dir/KR7Vindledemo.pro" 1007048 0:4:0 8:text:ann 2>/dev/null \
    || { kill_game; tail -20 "$log"; fail "the typed name made no profile"; }
quit_game "$win" "first run"
for line in "ContextNameEntry::activate(): Asking for a player name." \
            "onCurrentProfileChanged(): Changing profile to ''..." "onCurrentProfileChanged(): Changing profile to 'ann'..."; do
    grep -qF "${line#*::}" "$log" || fail "first run: the log lacks '$line'"
done
grep -q "Upgrade disallowed" "$log" && fail "a first start found existing files"
decode "$home_dir/KR7Vindledemo.hst" 3336 "${settings_defaults[@]}" 3316:1:0 || fail "settings after the name"
cp "$home_dir/KR7Vindledemo.hst" "$work/settings.1"

# Restart: both files are found and kept; no name is asked for.
touch "$work/mark"
start_game "$run"
win="$(wait_window)" || fail "no game window (restart)"
skip_until newer_than "$home_dir/KR7Vindledemo.hst" "$work/mark" || fail "restart: the main menu never came up"
wait_top "$log" GameContextMain 20 || fail "restart: the main menu is not on top"
quit_game "$win" "restart"
grep -q "isUpgradeAllowed(): Upgrade disallowed: Found existing HST file." "$log" || fail "restart: settings file not found"
grep -q "isUpgradeAllowed(): Upgrade disallowed: Found existing PRO file." "$log" || fail "restart: profile file not found"
grep -q "Changing profile to 'ann'..." "$log" || fail "restart: the profile was not loaded"
grep -q "Asking for a player name." "$log" && fail "restart: a name was asked for again"
decode "$home_dir/KR7Vindledemo.hst" 3336 "${settings_defaults[@]}" 3316:1:0 || fail "settings after the restart"
python3 -c "
import sys, zlib
a = zlib.decompress(open(sys.argv[1], 'rb').read()[68:]); b = zlib.decompress(open(sys.argv[2], 'rb').read()[68:])
sys.exit(0 if a == b else 'the settings changed over a restart')
" "$work/settings.1" "$home_dir/KR7Vindledemo.hst" || fail "restart changed the settings"

# One flipped byte in each file: the defaults, a fresh profile set and the name entry again.
python3 -c "
import sys
for p in sys.argv[1:]:
    d = bytearray(open(p, 'rb').read()); d[80] ^= 0x20; open(p, 'wb').write(d)
" "$home_dir/KR7Vindledemo.hst" "$home_dir/KR7Vindledemo.pro"
touch "$work/mark"
start_game "$run"
win="$(wait_window)" || { cat "$run/out.txt"; fail "no game window (damaged files)"; }
skip_until newer_than "$home_dir/KR7Vindledemo.pro" "$work/mark" || fail "damaged files: the main menu never came up"
wait_top "$log" ContextNameEntry 20 || fail "damaged profiles: no name entry"
quit_game "$win" "damaged files"
grep -q "KR7Vindledemo.hst is damaged or not this version's; using the defaults" "$log" || fail "no log line for the damaged settings"
grep -q "KR7Vindledemo.pro is damaged or not this version's; starting without profiles" "$log" || fail "no log line for the damaged profiles"
grep -q "Asking for a player name." "$log" || fail "damaged profiles: no name entry"
[ -f "$home_dir/KR7Vindledemo.pro.bad" ] || fail "the damaged profile file was not kept"
decode "$home_dir/KR7Vindledemo.hst" 3336 "${settings_defaults[@]}" || fail "defaults after the damaged settings"

echo "player files: all checks passed"
