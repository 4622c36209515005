#!/usr/bin/env bash
# The double-resolution art on a private Xvfb screen: the same installation played with the static
# file's hq2x=1 and with hq2x=2 (which loads the archives' ".hq2x" twins). Each game logs the factor
# in use, goes through the main menu, the chooser and the solo menu into a new mission, flies into
# wave 0 and quits cleanly; a player outside release mode plays the opening story (the first
# overlay stack) at both settings. The pictures of each screen at both settings go to the test
# output's hq2x/ folder and must show the same shapes at the same places, within a few pixels:
# button frames, texts, the HUD's panels, the story's pictures. A game at hq2x=2 whose installation
# lacks a twin archive stops at start with the file manager's error naming it.
set -uo pipefail
# Two games, two stories and every picture of each compared: about five minutes on an idle machine.
QEL_TEST_SECONDS=600
source "$(dirname "$0")/common.bash"
start_game_test "$@"
require_built qeldatagen
shots="$shots/hq2x"
rm -rf "$shots"
mkdir -p "$shots"
export QEL_PNG_CONVERTER="$bin/qeldatagen"

static_with() { echo "\xEF\xBB\xBF[Language]\nsingleLanguage=-1\nlanguageMask=\n[Edition]\nbHoliday=No\n[Graphics]\nditherDepth=0\nhq2x=$1\n"; }
window_config='[QelGraphics]\nbFullScreen=No\nvideoModeWidth=800\nvideoModeHeight=480\n'
# Places in pixels: a few for the finer edges, not the width of a letter.
near=4

# install_at <run> <factor> [engine lines]: the game with that factor in its static file, in an
# 800 x 480 window.
install_at() {
    install_game "$bin" "$work/$1" "$(static_with "$2")"
    mkdir -p "$work/$1/home/$user_dir"
    printf "${3:-}$window_config" > "$work/$1/home/$user_dir/KR7Vindledemo.cfg"
}

# shots_of <name>: the screen's picture <name> and four more, one after the other, for the median
# that leaves out what moves across the screen.
shots_of() {
    shot "$1" > /dev/null
    for k in 1 2 3 4; do shot "$1-$k" > /dev/null; done
}
# pictures_of <name>: the comma-separated pictures of the screen there are.
pictures_of() {
    echo -n "$shots/$1.png"
    for k in 1 2 3 4; do [ -f "$shots/$1-$k.png" ] && echo -n ",$shots/$1-$k.png"; done
}

# alike <name> <region>...: the two settings' pictures of the screen <name> (hq1-<name> and
# hq2-<name>) show the same shapes at the same places (hq2x_alike.py).
alike() {
    local name="$1"; shift
    "$py" "$(dirname "$0")/hq2x_alike.py" "$(pictures_of "hq1-$name")" "$(pictures_of "hq2-$name")" "$near" "$@" \
        > "$shots/$name-alike.txt" || { cat "$shots/$name-alike.txt"; fail "$name: the settings' pictures differ"; }
}

# play_at <factor>: main menu, chooser, solo menu, wave 0, quit; the pictures hq<factor>-*.png.
play_at() {
    local run="hq$1"
    install_at "$run" "$1"
    start_game "$work/$run"
    win="$(wait_window)" || { cat "$work/$run/out.txt"; fail "$run: no game window"; }
    xdotool windowfocus --sync "$win" 2>/dev/null
    wait_log "$game_log" "$loaded_line" 60 || fail "$run: the loader did not finish"
    grep -qP "\tHQ2X: $1$" "$game_log" || fail "$run: the log does not name the factor $1: $(grep HQ2X "$game_log")"
    skip_to_menu "$run"
    wait_screen menu 10 || fail "$run: the main menu did not come up"
    shots_of "$run-menu"
    start_solo_game "$run-"
    # The chooser and the solo menu stand still: start_solo_game's one picture of each is enough.
    wait_log "$game_log" "Wave 0 (WaveClassicFlag) created" 40 || fail "$run: wave 0 did not come"
    wait_log "$game_log" "Ship of 'ann' is flying." 30 || fail "$run: the ship did not fly in"
    xdotool mousemove --window "$win" 400 400
    shots_of "$run-wave0"
    leave_game "$run-"
    cp "$game_log" "$shots/$run.log"
    bad="$(grep -E "Could not find resource|ERROR|WARNING" "$game_log" | head -3)"
    [ -z "$bad" ] || fail "$run: the log is not clean: $bad"
}

play_at 1
play_at 2

# The main menu: its buttons' green frames and labels and the greeting above them (the median of its
# pictures leaves out the season's snowflakes falling across it; the logo's glint comes and goes).
alike menu "buttons:250,260,550,470:green" "quit:10,410,180,470:green" "site:620,410,790,470:green" \
    "greeting:250,195,550,255:green"
# The chooser: the game types with their check boxes, the buttons, the white title; the solo menu.
alike chooser "rows:40,80,520,345:green" "buttons:0,405,800,470:green" "title:200,30,600,90:white"
alike solo-menu "frames:0,60,800,480:green" "title:200,30,600,90:white"
# Wave 0: the HUD's panels at the top left and the bottom left. The pilot's first words go as the
# ship comes to rest, at a moment no picture can be sure to meet; the story's bubbles are compared below.
alike wave0 "hud-top:0,0,235,40:lit" "hud-bottom:0,445,190,480:lit"

# The opening story, outside release mode, at a fixed step a frame: the pictures of each key moment
# at both settings. The step is just short of a second, so that no frame lands on a moment of the
# script (its times are round): the scene's clock is a sum of scaled frame times, and at a step of
# exactly a second a sum a hair short of a whole second put a step, and the pictures after it, a
# frame later on one run than on the other, as a busy machine's frame times fell.
story_step=997
for factor in 1 2; do
    run="story$factor"
    install_at "$run" "$factor" '[Qel]\ndebugCode=60413\n'
    mkdir -p "$shots/story$factor"
    QEL_PLAY_CUTSCENES=1 start_game "$work/$run" -playCutscenes=1 -cutsceneStep="$story_step" -cutsceneShots="$shots/story$factor"
    wait_exit 240
    [ "$exit_status" = 0 ] || { tail -20 "$work/$run/out.txt"; fail "$run: the story ended with status $exit_status"; }
done
mapfile -t pictures < <(cd "$shots/story1" && ls)
[ "${#pictures[@]}" -ge 10 ] || fail "only ${#pictures[@]} pictures of the opening story"
# The pictures are paired by their place in their scene (stackNN-sceneK-<scene>[-end], then the k-th
# by story time), not by the story time in their names: a time that still fell a frame apart would
# not change which two are compared. Both stories take as many pictures of each scene.
# scene_of <picture>: its name without the story time.
scene_of() { echo "${1%-*}"; }
declare -A partner=() count1=() count2=() taken=()
while read -r picture; do
    scene="$(scene_of "$picture")"
    k="${count2[$scene]:-0}"
    partner["$scene#$k"]="$picture"
    count2[$scene]=$((k + 1))
done < <(cd "$shots/story2" && ls)
for picture in "${pictures[@]}"; do
    scene="$(scene_of "$picture")"
    count1[$scene]=$((${count1[$scene]:-0} + 1))
done
for scene in "${!count1[@]}" "${!count2[@]}"; do
    [ "${count1[$scene]:-0}" = "${count2[$scene]:-0}" ] ||
        fail "the story at hq2x=2 has ${count2[$scene]:-0} pictures of $scene, at hq2x=1 ${count1[$scene]:-0}"
done
# Random debris, flashes and flocks differ from run to run, so the story's pictures are compared by
# their words: nearly every pixel of the captions' letters (at the bottom; a chicken flying through
# their band is no letter) and of the speech bubbles' green lies within two pixels of the other
# setting's.
for picture in "${pictures[@]}"; do
    scene="$(scene_of "$picture")"
    k="${taken[$scene]:-0}"
    taken[$scene]=$((k + 1))
    other="${partner[$scene#$k]}"
    "$py" "$(dirname "$0")/hq2x_alike.py" --overlap "$shots/story1/$picture" "$shots/story2/$other" 2 \
        "captions:0,380,800,480:letters" "bubbles:0,0,800,480:green" > "$shots/story-${picture%.*}-alike.txt" ||
        { cat "$shots/story-${picture%.*}-alike.txt"; fail "the story's picture $picture differs from $other at hq2x=2"; }
done

# A damaged installation: the main archive's twin, or a code page's, missing at hq2x=2 stops the
# game at start with the file manager's error naming the file, and crash files for the next start.
for missing in KR7Vindledemo.dat.hq2x KR7Vindledemo.dat.1252.hq2x; do
    run="without-$missing"
    install_at "$run" 2
    rm "$work/$run/game/$missing"
    start_game "$work/$run"
    wait_exit 60
    [ "$exit_status" = 255 ] || fail "without $missing the game ended with $exit_status"
    grep -q "^\*\*\* ERROR \*\*\* .*/game/$missing" "$work/$run/out.txt" ||
        { cat "$work/$run/out.txt"; fail "the report does not name $missing"; }
    [ -e "$work/$run/home/$user_dir/crash.KR7Vindledemo.log" ] || fail "without $missing: no crash log"
done

echo "hq2x display: all checks passed"
