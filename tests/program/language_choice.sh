#!/usr/bin/env bash
# The first-start language choice, played: with no settings the system's LANG decides (German
# for de_DE.UTF-8, English when LANG is unset) and the choice is stored; a stored request to
# choose again shows the flags, and clicking the German flag goes on loading in German; one
# language only never asks. Every run loads all 328 steps from the generated archives, logs its
# sound groups with their member counts and reaches the main menu, whose screenshot is kept in
# the test output (build/test-output/).
set -uo pipefail
source "$(dirname "$0")/common.bash"
start_test "$@"
require_built KR7Vindledemo
make_work
out="$bin/../test-output"
mkdir -p "$out"
# The contact sheet of every generated picture goes with the screenshots.
[ -f "$bin/../datagen/contact-sheet.png" ] && cp "$bin/../datagen/contact-sheet.png" "$out/"

shots="$out"
source "$(dirname "$0")/menu_helpers.bash"
user_of() { echo "$work/$1/home/$user_dir"; }
stored_language() { grep -a '^defaultLanguage=' "$(user_of "$1")/KR7Vindledemo.cfg" | tail -1 | cut -d= -f2 | tr -d '\r'; }

# loaded <run>: true once the run's loader has finished (the language decided, the first screens
# pushed); false when that takes too long or the game goes.
loaded() { wait_log "$(log_of "$1")" "$loaded_line" 60; }
# The loading that every run must show: the sound groups with their counts, the end of loading.
check_full_load() {
    local run="$1" log
    log="$(log_of "$run")"
    for group in "explosionMetals' (2" "zoravarPlucks' (6" "zoravarDies' (6" "chickDies' (6" "impactFurs' (5" \
                 "deathFurs' (5" "ricochets' (3" "rocks' (4" "yolkCracks' (3" "impactMetal2s' (4" "impactIrons' (3" \
                 "eatSmalls' (3" "eatLarges' (2"; do
        grep -qaF "Creating sound group '$group sounds)." "$log" || fail "$run: no group line for $group"
    done
    grep -qaF "initPostLoader(): Global initialization complete" "$log" || fail "$run: loading did not end"
    ! grep -qa "Could not find resource\|verification failed\|ERROR" "$log" || fail "$run: $(grep -a 'ERROR\|Could not' "$log" | head -3)"
}

quit_game() {
    local run="$1" win="$2"
    xdotool key --window "$win" alt+q
    wait_exit 20
    [ "$exit_status" = 0 ] || fail "$run: exit status $exit_status"
}

# 1. No settings, LANG=de_DE.UTF-8: German is detected and stored; the main menu is shown.
install_game "$bin" "$work/de" default
LANG=de_DE.UTF-8 start_game "$work/de"
win="$(wait_window)" || fail "de: no game window"
loaded de || fail "de: loading did not end"
# Past the splash screens and the first start's name entry to the main menu, then a screenshot of it.
skip_titles
name_first_player
xdotool mousemove --window "$win" 600 120; sleep 0.5
screenshot_into "$(user_of de)" || fail "de: no screenshot of the main menu"
menu_shot="$screenshot"
quit_game de "$win"
check_full_load de
grep -qaF "loadStuff(): Multilanguage mode (-2)." "$(log_of de)" || fail "de: no multi-language line"
grep -qaF "Trying to autodetect system language 'de'..." "$(log_of de)" || fail "de: LANG not read"
grep -qaF "Found match." "$(log_of de)" || fail "de: no match"
[ "$(stored_language de)" = 2 ] || fail "de: stored language '$(stored_language de)', not 2"
shot="$menu_shot"
cp "$shot" "$out/main-menu.jpg"
[ -x "$bin/qeldatagen" ] && "$bin/qeldatagen" --png "$shot" "$out/main-menu.png"

# 2. LANG unset: no match, never a crash; English is used and stored.
install_game "$bin" "$work/none" default
saved_lang="${LANG-}"
unset LANG LC_ALL
start_game "$work/none"
export LANG="$saved_lang"
win="$(wait_window)" || fail "none: no game window"
loaded none || fail "none: loading did not end"
quit_game none "$win"
check_full_load none
grep -qaF "Trying to autodetect system language ''..." "$(log_of none)" || fail "none: LANG not taken as empty"
grep -qaF "Not found." "$(log_of none)" || fail "none: no 'Not found.'"
[ "$(stored_language none)" = 0 ] || fail "none: stored language '$(stored_language none)', not 0"

# 3. Asked to choose again (-1): the flags wait for a click; the German flag goes on in German.
install_game "$bin" "$work/pick" default
mkdir -p "$(user_of pick)"
printf '[Qel]\ndefaultLanguage=-1\n' > "$(user_of pick)/KR7Vindledemo.cfg"
LANG=fr_FR.UTF-8 start_game "$work/pick"
win="$(wait_window)" || fail "pick: no game window"
wait_top "$(log_of pick)" ContextLanguageSelect 60 || fail "pick: the flags did not come up"
# The flags, kept in the test output.
screenshot_into "$(user_of pick)" || fail "pick: no screenshot of the flags"
flags_shot="$screenshot"
# German is the third of eleven flags: top row, right column, at (100, 150) from the centre of the
# 800 x 480 screen, letterboxed into the window.
read -r ww wh < <(xwininfo -id "$win" | awk '/Width:/{w=$2} /Height:/{h=$2} END{print w, h}')
scale="$(awk -v w="$ww" -v h="$wh" 'BEGIN{s=w/800; if (h/480 < s) s=h/480; print s}')"
flag_x="$(awk -v w="$ww" -v s="$scale" 'BEGIN{printf "%d", w/2 + 100*s}')"
flag_y="$(awk -v h="$wh" -v s="$scale" 'BEGIN{printf "%d", h/2 - 150*s}')"
xdotool mousemove --window "$win" "$flag_x" "$flag_y"
sleep 0.3
xdotool mousedown 1; sleep 0.15; xdotool mouseup 1
loaded pick || fail "pick: loading did not go on after the choice"
quit_game pick "$win"
check_full_load pick
grep -qaF "loadStuff(): Multilanguage mode (-1)." "$(log_of pick)" || fail "pick: the language step did not run"
shot="$flags_shot"
[ -x "$bin/qeldatagen" ] && "$bin/qeldatagen" --png "$shot" "$out/language-flags.png"
[ "$(stored_language pick)" = 2 ] || fail "pick: stored language '$(stored_language pick)', not 2"
grep -qa "autodetect" "$(log_of pick)" && fail "pick: the system language was used instead of the flags"

# 4. One language only: no flags, no detection, that language.
install_game "$bin" "$work/single" default
sed -i 's/^singleLanguage=-1/singleLanguage=3/' "$work/single/game/KR7Vindledemo.cfg.static"
grep -q '^singleLanguage=3' "$work/single/game/KR7Vindledemo.cfg.static" || fail "single: cannot set one language"
mkdir -p "$(user_of single)"
printf '[Qel]\ndefaultLanguage=-1\n' > "$(user_of single)/KR7Vindledemo.cfg"
LANG=de_DE.UTF-8 start_game "$work/single"
win="$(wait_window)" || fail "single: no game window"
loaded single || fail "single: loading did not end"
quit_game single "$win"
check_full_load single
grep -qaF "loadStuff(): Single language mode (3)." "$(log_of single)" || fail "single: no single-language line"
[ "$(stored_language single)" = 3 ] || fail "single: stored language '$(stored_language single)', not 3"

# 5. A missing code-page archive stops the multi-language start with the file named.
install_game "$bin" "$work/nopage" default
rm "$work/nopage/game/KR7Vindledemo.dat.1251"
LANG=de_DE.UTF-8 start_game "$work/nopage"
wait_exit 30
[ "$exit_status" = 255 ] || fail "nopage: exit status $exit_status, not 255"
grep -qa "File .*KR7Vindledemo.dat.1251 verification failed" "$(log_of nopage)" || fail "nopage: the file is not named"

# 6. A missing language archive likewise names it.
install_game "$bin" "$work/nolang" default
rm "$work/nolang/game/KR7Vindledemo.dat.language.v2"
LANG=de_DE.UTF-8 start_game "$work/nolang"
wait_exit 30
[ "$exit_status" = 255 ] || fail "nolang: exit status $exit_status, not 255"
grep -qa "KR7Vindledemo.dat.language.v2" "$(log_of nolang)" || fail "nolang: the file is not named"
echo "PASS"
