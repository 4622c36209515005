#!/usr/bin/env bash
# Starts the built game headless in a private HOME and checks what it writes: the log, the user
# configuration, and the fatal reports for a missing or incomplete static configuration.
set -uo pipefail
bin="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy QEL_HEADLESS=1
user="Library/Application Support/Brindlemark studios/KR7Vindledemo/4.22"

# Runs a copy of the game whose static configuration is given on standard input.
run_game() {
    local name="$1"; shift
    mkdir -p "$work/$name/game" "$work/$name/home"
    cp "$bin/KR7Vindledemo" "$work/$name/game/"
    if [ "$name" != "missing" ]; then cat > "$work/$name/game/KR7Vindledemo.cfg.static"; fi
    (cd "$work/$name" && HOME="$work/$name/home" timeout 60 ./game/KR7Vindledemo "$@" > out.txt 2>&1)
    echo $? > "$work/$name/status"
}

good_static() {
    printf '\xEF\xBB\xBF[Language]\nsingleLanguage=-1\nlanguageMask=\n[Edition]\nbHoliday=No\n[Graphics]\nditherDepth=0\nhq2x=%s\n' "$1"
}

# A normal start and clean exit.
good_static 1 | run_game ok first "second arg"
[ "$(cat "$work/ok/status")" = 0 ] || { cat "$work/ok/out.txt"; fail "clean start exited with $(cat "$work/ok/status")"; }
log="$work/ok/home/$user/KR7Vindledemo.log"
cfg="$work/ok/home/$user/KR7Vindledemo.cfg"
grep -q "Command-line parameter: \[first\]" "$log" || fail "first argument not logged"
grep -q "Command-line parameter: \[second arg\]" "$log" || fail "second argument not logged"
grep -q "Qel(): Started." "$log" || fail "no start line"
grep -q "HQ2X: 1" "$log" || fail "no HQ2X line"
grep -q "~Qel(): Done. Clean exit." "$log" || fail "no clean exit line"
grep -q "\[Qel\]$" "$cfg" || fail "user configuration lacks the engine section"
grep -q "^bEnableDelayedLoad=Yes$" "$cfg" || fail "user configuration lacks its defaults"
[ ! -e "$work/ok/home/$user/crash.KR7Vindledemo.log" ] || fail "clean run left a crash log"

# A scale factor other than 1 or 2 is logged as read and then taken as 1.
good_static 0 | run_game hq0
[ "$(cat "$work/hq0/status")" = 0 ] || fail "hq2x=0 start failed"
grep -q "HQ2X: 0" "$work/hq0/home/$user/KR7Vindledemo.log" || fail "hq2x value not logged"

# No static configuration: the file manager's fatal verification error.
run_game missing < /dev/null
[ "$(cat "$work/missing/status")" = 255 ] || fail "missing static configuration exited with $(cat "$work/missing/status")"
grep -q "^\*\*\* ERROR \*\*\* " "$work/missing/out.txt" || fail "no error report on standard output"
grep -q "KR7Vindledemo.cfg.static" "$work/missing/out.txt" || fail "report does not name the file"
grep -q "error(): Forced exit." "$work/missing/home/$user/crash.KR7Vindledemo.log" || fail "no crash log"

# A static configuration without the edition section: the missing-key error for bHoliday.
printf '[Language]\nsingleLanguage=-1\nlanguageMask=\n[Graphics]\nditherDepth=0\nhq2x=1\n' | run_game noedition
[ "$(cat "$work/noedition/status")" = 255 ] || fail "missing key exited with $(cat "$work/noedition/status")"
grep -q "Key 'bHoliday' could not be found in section 'Edition'." "$work/noedition/out.txt" || { cat "$work/noedition/out.txt"; fail "wrong missing-key report"; }

echo "engine start: all checks passed"
