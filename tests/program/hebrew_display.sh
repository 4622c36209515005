#!/usr/bin/env bash
# Hebrew as a player meets it on a first start, on a private Xvfb screen: the game detects the
# language from LANG and reads right to left. One game goes through the screens that mirror and
# photographs each into build/test-output/he/: options pages with their captions on the other
# side, the detail choice with its arrows swapped and the sound sliders filling from the right, a
# key-capture dialog, the credits with name and caption swapped, the chooser with its notes beside
# their buttons, the solo menu with its career panel on the left, the medal strip in reverse order
# (medal 14 first) opened at its right end, the first chapter's story with
# a caption of two lines, and the first wave with the HUD's panels on the right. Window points of
# mirrored items are taken at 800 - x of their left-to-right place.
set -uo pipefail
export QEL_PLAY_CUTSCENES=1
source "$(dirname "$0")/common.bash"
start_game_test "$@"
iso=he
mkdir -p "$shots/$iso"
rm -f "$shots/$iso"/rtl-*.png
pic() { shot "$iso/rtl-$1" > /dev/null; }
back() { for _ in $(seq 1 "$1"); do hold_key Escape; sleep 0.6; done; xdotool mousemove --window "$win" 600 120; sleep 0.3; }
main_menu() { wait_screen menu 10 || fail "the main menu did not come back after $1"; }


LANG=he_IL.UTF-8 start_menus "$iso"
skip_titles
name_first_player
wait_screen menu 10 || fail "the main menu did not come up"
xdotool mousemove --window "$win" 600 120; sleep 0.3
pic main-menu

# Options: gameplay toggles, the detail choice, the sound sliders (each page closed with Escape).
click_at 400 390; sleep 1
click_at 400 140; sleep 1; pic gameplay; back 1
click_at 400 240; sleep 1; pic graphics; back 1
click_at 400 290; sleep 1; pic sound; back 1
# Controls, keyboard, player 1, the first binding: the capture dialog; J binds it.
click_at 400 190; sleep 0.6; click_at 400 140; sleep 0.6; click_at 400 390; sleep 0.6
pic keys-player-1
click_at 400 190; sleep 0.5
pic capture-dialog
hold_key j; sleep 0.8
back 4
main_menu options

click_at 400 440; sleep 3; pic credits
click_at 400 240
xdotool mousemove --window "$win" 600 120; sleep 0.3
main_menu credits

# The chooser's NEXT and the solo menu's career panel stand on the left.
click_at 400 290; on_top ContextStartGame "the chooser"; pic chooser
click_at 95 440; on_top ContextVaza "the solo menu"
# A click on the folded career panel's title bar opens it.
click_at 175 100; sleep 1
pic solo-menu
click_at 175 165; on_top ContextMedals "the medals"; pic medals
click_at 95 440; on_top ContextMedalsCareer "the medal strip"; pic medal-strip
back_to ContextMedals
back_to ContextVaza
xdotool mousemove --window "$win" 600 300; sleep 0.3

# A new mission: the first chapter's story, its second caption two lines long, then the first wave.
click_at 95 440
sleep 9.5; pic caption-two-lines
# Escape skips the rest of the story.
hold_key Escape; sleep "$(patient 8)"; pic first-wave
kill -0 "$game_pid" 2>/dev/null || fail "the game ended during the first wave"

# Out through the pause menu and the main menu's question.
quit_from_pause "$iso/rtl-"
xdotool mousemove --window "$win" 600 120; sleep 0.3
hold_key Escape
main_menu the-game
quit_from_main_menu
[ "$exit_status" = 0 ] || fail "exit status $exit_status"
log="$(log_of "$iso")"
cp "$log" "$shots/$iso/rtl-game.log" 2>/dev/null
in_order "$iso" "Trying to autodetect system language 'he'..." "Found match." ||
    fail "Hebrew was not detected from LANG"
grep -qF "Heads-up display on the right side." "$log" || fail "the HUD is not on the right (see $iso/rtl-game.log)"
in_order "$iso" "Cutscene CutsceneIntro1 starts" "Message 1 for 3.0 s:" ||
    fail "no story before the first wave's titles (see $iso/rtl-game.log)"
for name in main-menu gameplay graphics sound capture-dialog credits solo-menu medal-strip caption-two-lines first-wave; do
    [ -s "$shots/$iso/rtl-$name.png" ] || fail "no picture of $name"
done
echo "PASS: hebrew_display"
