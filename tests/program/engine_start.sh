#!/usr/bin/env bash
# Starts the built game under a private X server in a private HOME and checks what it writes: the
# log, the user configuration with every key's default, and the fatal reports for a missing or
# incomplete static configuration.
set -uo pipefail
source "$(dirname "$0")/common.bash"
start_test "$@"
make_work

good_static() { echo "\xEF\xBB\xBF[Language]\nsingleLanguage=-1\nlanguageMask=\n[Edition]\nbHoliday=No\n[Graphics]\nditherDepth=0\nhq2x=$1\n"; }

# A normal start, a few frames, Alt+Q and a clean exit.
install_game "$bin" "$work/ok" "$(good_static 1)"
start_game "$work/ok" first "second arg"
win="$(wait_window)" || { cat "$work/ok/out.txt"; fail "no game window"; }
log="$work/ok/home/$user_dir/KR7Vindledemo.log"
# Alt+Q once the loader has decided the language, so the configuration holds what it detected.
wait_log "$log" "$loaded_line" 60 || { cat "$work/ok/out.txt"; fail "the loader did not finish"; }
xdotool key --window "$win" alt+q
wait_exit 20; status="$exit_status"
[ "$status" = 0 ] || { cat "$work/ok/out.txt"; fail "clean start exited with $status"; }
cfg="$work/ok/home/$user_dir/KR7Vindledemo.cfg"
grep -q "Command-line parameter: \[first\]" "$log" || fail "first argument not logged"
grep -q "Command-line parameter: \[second arg\]" "$log" || fail "second argument not logged"
for line in "Using SDL linked version: " "Using SDL compiled version: " "SDL_GetBasePath: " "Starting SDL..." \
            "HQ2X: 1" "QelAudio(): Started." "QelNetwork(): Done." "Qel(): Started." "createQEL(): Entering game loop." \
            "deleteQEL(): QEL shutting down..." "~Qel(): Initiating shutdown..." "~Qel(): Done. Clean exit."; do
    grep -qF "$line" "$log" || fail "log lacks '$line'"
done
compiled="$(sdl2-config --version 2>/dev/null || pkg-config --modversion sdl2)"
grep -qF "Using SDL compiled version: $compiled" "$log" || fail "compiled SDL version is not $compiled"
# The shutdown steps, in their order.
prev=0
for step in 1 2 3 4 5 6 7 8 9 10 11 12 13 14; do
    n="$(grep -n "~Qel(): $step\.\.\.$" "$log" | head -1 | cut -d: -f1)"
    [ -n "$n" ] && [ "$n" -gt "$prev" ] || fail "shutdown step $step missing or out of order"
    prev="$n"
done
# defaultLanguage starts at -2 (never chosen); the loader detects the system's language, which
# this environment's LANG (none, or C) does not name, so it becomes 0.
for line in "[Qel]" "warning=Do NOT modify this file unless you are explicitly instructed to do so!" "debugLevel=0" \
            "debugCode=1" "maxFrameDuration=0.50000000" "defaultLanguage=0" "bTickWhilePaused=No" \
            "bEnableDelayedLoad=Yes" "[QelAudio]" "bNoAudio=No" "frequency=22050" "mixBufferDuration=0.10000000" \
            "[QelNetwork]" "bEmulateLocalhost=Yes" "[QelGraphics]" "[QelInput]"; do
    grep -qxF "$line" <(sed 's/^\xEF\xBB\xBF//' "$cfg") || fail "user configuration lacks '$line'"
done
[ ! -e "$work/ok/home/$user_dir/crash.KR7Vindledemo.log" ] || fail "clean run left a crash log"

# A scale factor other than 1 or 2 is logged as read, then taken as 1, and the factor line names the
# 1 in use; the window's close ends it.
install_game "$bin" "$work/hq0" "$(good_static 0)"
start_game "$work/hq0"
win="$(wait_window)" || fail "no game window for hq2x=0"
close_window "$win"
wait_exit 20; status="$exit_status"
[ "$status" = 0 ] || fail "hq2x=0 run exited with $status"
hq0_log="$work/hq0/home/$user_dir/KR7Vindledemo.log"
grep -qF '[Graphics] hq2x="0" is outside 1 to 2; using 1.' "$hq0_log" || fail "the file's hq2x text not logged"
grep -qP "\tHQ2X: 1$" "$hq0_log" || fail "the hq2x factor in use not logged"
! grep -q "HQ2X: 0" "$hq0_log" || fail "the factor line names the file's 0, not the 1 in use"

# No static configuration: the file manager's fatal verification error.
install_game "$bin" "$work/missing" none
start_game "$work/missing"
wait_exit 30; status="$exit_status"
[ "$status" = 255 ] || fail "missing static configuration exited with $status"
grep -q "^\*\*\* ERROR \*\*\* " "$work/missing/out.txt" || fail "no error report on standard output"
grep -q "KR7Vindledemo.cfg.static" "$work/missing/out.txt" || fail "report does not name the file"
grep -q "error(): Forced exit." "$work/missing/home/$user_dir/crash.KR7Vindledemo.log" || fail "no crash log"

# A static configuration without the edition section: the missing-key error for bHoliday, exactly.
install_game "$bin" "$work/noedition" "[Language]\nsingleLanguage=-1\nlanguageMask=\n[Graphics]\nditherDepth=0\nhq2x=1\n"
start_game "$work/noedition"
pid="$game_pid"
wait_exit 30; status="$exit_status"
[ "$status" = 255 ] || fail "missing key exited with $status"
report="$(grep -A4 '^\*\*\* ERROR \*\*\*' "$work/noedition/out.txt")"
expected_first="*** ERROR *** Error: Key 'bHoliday' could not be found in section 'Edition'."
[ "$(echo "$report" | head -1)" = "$expected_first" ] || { cat "$work/noedition/out.txt"; fail "wrong missing-key report"; }
echo "$report" | grep -q "^ Function: " || fail "report lacks its function line"
[ -z "$(xdotool search --pid "$pid" 2>/dev/null)" ] || fail "window left behind"

echo "engine start: all checks passed"
