#!/usr/bin/env bash
# Hebrew as a player meets it on a first start, on a private Xvfb screen: the game detects the
# language from LANG and reads right to left. One game goes through the screens that mirror and
# photographs each into build/test-output/he/: options pages with their captions on the other
# side, the detail choice with its arrows swapped and the sound sliders filling from the right, a
# key-capture dialog, the credits with name and caption swapped, the chooser with its notes beside
# their buttons, the solo menu with its career panel on the left, the medal strip in reverse order
# (medal 14 first) opened at its right end, the first chapter's story with
# a long caption, and the first wave with the HUD's panels on the right. Window points of
# mirrored items are taken at 800 - x of their left-to-right place.
set -uo pipefail
export QEL_PLAY_CUTSCENES=1
source "$(dirname "$0")/common.bash"
start_game_test "$@"
iso=he
mkdir -p "$shots/$iso"
rm -f "$shots/$iso"/rtl-*.png
pic() { shot "$iso/rtl-$1" > /dev/null; }
# open_screen <x> <y> <screen> <what>: a click there brings that screen on top.
open_screen() { click_at "$1" "$2"; on_top "$3" "$4"; }
# back <screen>...: Escape closes the screen on top, once for each screen named, down to the last;
# the pointer then leaves the buttons.
back() { for screen in "$@"; do back_to "$screen"; done; xdotool mousemove --window "$win" 600 120; sleep 0.3; }
main_menu() { wait_screen menu 10 || fail "the main menu did not come back after $1"; }


LANG=he_IL.UTF-8 start_menus "$iso"
skip_titles
name_first_player
wait_screen menu 10 || fail "the main menu did not come up"
xdotool mousemove --window "$win" 600 120; sleep 0.3
pic main-menu

# Options: gameplay toggles, the detail choice, the sound sliders (each page closed with Escape).
open_screen 400 390 ContextOptions "the options"
open_screen 400 140 ContextGameplay "the gameplay options"; pic gameplay; back ContextOptions
open_screen 400 240 ContextGraphics "the graphics options"; pic graphics; back ContextOptions
open_screen 400 290 ContextSound "the sound options"; pic sound; back ContextOptions
# Controls, keyboard, player 1, the first binding: the capture dialog; J binds it.
open_screen 400 190 ContextControls "the controls"
open_screen 400 140 ContextKeyboard "the keyboard"
open_screen 400 390 ContextKeyboardPlayer1 "player 1's keys"
pic keys-player-1
open_screen 400 215 KeyCapturePopup "the key-capture dialog"
pic capture-dialog
hold_key j
wait_top "$game_log" ContextKeyboardPlayer1 20 || fail "J did not close the key-capture dialog"
back ContextKeyboard ContextControls ContextOptions GameContextMain
main_menu options

open_screen 400 440 ContextCredits "the credits"; pic credits
click_at 400 240
xdotool mousemove --window "$win" 600 120; sleep 0.3
main_menu credits

# The chooser's NEXT and the solo menu's career panel stand on the left.
click_at 400 290; on_top ContextStartGame "the chooser"; pic chooser
click_at 95 440; on_top ContextVaza "the solo menu"
# A click on the folded career panel's title bar opens it: its buttons' green edges show.
click_at 175 100
wait_picture 40 140 310 390 "" '$4 >= 100' 10 || fail "the career panel did not open"
pic solo-menu
click_at 175 165; on_top ContextMedals "the medals"; pic medals
click_at 95 440; on_top ContextMedalsCareer "the medal strip"; pic medal-strip
back_to ContextMedals
back_to ContextVaza
xdotool mousemove --window "$win" 600 300; sleep 0.3

# A new mission: the first chapter's story, its second caption one long line, then the first wave.
captions="$(log_count "$game_log" "Cutscene CutsceneIntro1: caption")"
shot_text 0 400 800 480 40 "Cutscene CutsceneIntro1: caption" $((captions + 2)) "$iso/rtl-caption-long" \
    > "$work/caption.txt" &
watcher=$!
click_at 95 440
wait "$watcher"
caption="$(cat "$work/caption.txt")"
[ "$caption" -ge 1000 ] || fail "the story's second caption did not show ($caption white pixels)"
# Escape skips the rest of the story.
hold_key Escape
wait_log_count "$game_log" "Wave 0 (WaveClassicFlag) created" 2 40 || fail "the first wave did not begin after Escape"
sleep 0.5; pic first-wave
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
for name in main-menu gameplay graphics sound capture-dialog credits solo-menu medal-strip caption-long first-wave; do
    [ -s "$shots/$iso/rtl-$name.png" ] || fail "no picture of $name"
done
echo "PASS: hebrew_display"
