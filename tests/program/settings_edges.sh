#!/usr/bin/env bash
# A player who has written values no game can use into the settings file (a text cache kept for
# 99999999999999999999 frames, a sample rate of -1, a window width of "text", a frame step of 0)
# starts the game on a private Xvfb screen: each value is logged with what the game uses instead,
# the window opens at the desktop's size, the menus draw their texts, the game-type chooser and a
# solo game's first wave come (they used to hang, stop or never start), Alt+Q ends the game with
# status 0 and a clean exit, and the file still holds the player's own texts. Pictures and the log
# go to the test output (settings-edges-*).
set -uo pipefail
source "$(dirname "$0")/common.bash"
start_game_test "$@"

menu_config='[Qel]\nmaxFrameDuration=0\n[FontCache]\ncacheTTLframes=99999999999999999999\n[QelAudio]\nfrequency=-1\n'
menu_window='[QelGraphics]\nbFullScreen=No\nvideoModeWidth=text\nvideoModeHeight=480\n'
start_menus edges
log="$(log_of edges)"
cfg="$work/edges/home/$user_dir/KR7Vindledemo.cfg"
for line in 'readSetting(): [Qel] maxFrameDuration="0" is outside 0.05 to 1; using 0.50000000.' \
    'readSetting(): [QelGraphics] videoModeWidth="text" is no number in 400 to 16384; using -1.' \
    'readSetting(): [QelAudio] frequency="-1" is outside 11025 to 48000; using 22050.' \
    'readSetting(): [FontCache] cacheTTLframes="99999999999999999999" is outside 1 to 100; using 2.'; do
    [ "$(log_count "$log" "$line")" = 1 ] || fail "the log does not hold once: $line"
done
# The dummy audio driver was asked for, and opened at, a rate it takes.
in_order edges "Desired audio spec:" $'\tfreq: 22050' "Obtained audio spec:" $'\tfreq: 22050' || fail "the audio device was not opened at 22050 Hz"


# The desktop (1024 x 768) less the room a window leaves, at the game's 5:3: never a window of a pixel.
read -r width height <<< "$(xwininfo -id "$win" | awk '/Width:/ {w = $2} /Height:/ {h = $2} END {print w, h}')"
[ "${width:-0}" -ge 800 ] && [ "${height:-0}" -ge 480 ] || fail "the window is ${width}x${height}"
# A window of the game's own shape shows the screen whole: the clicks scale to it.
export QEL_TEST_VIEW="$width $height 0 0"

skip_to_menu edges
shot settings-edges-menu > /dev/null
# The chooser's texts come from the text cache that used to chain a strip to itself here.
start_solo_game settings-edges-
wait_log "$game_log" "Wave 0 (WaveClassicFlag) created" 60 || fail "the solo game did not reach its first wave"
kill -0 "$game_pid" 2>/dev/null || fail "the game ended in its first wave"
shot settings-edges-wave > /dev/null

xdotool key --window "$win" alt+q
wait_exit 30
[ "$exit_status" = 0 ] || fail "exit status $exit_status"
grep -qF "~Qel(): Done. Clean exit." "$log" || fail "no clean exit in the log"
cp "$log" "$shots/settings-edges.log"
bad="$(grep -E "Assertion|ERROR" "$log" | head -3)"
[ -z "$bad" ] || fail "the log is not clean: $bad"

# The game changed none of these settings: the file keeps what the player wrote.
for line in maxFrameDuration=0 cacheTTLframes=99999999999999999999 frequency=-1 videoModeWidth=text; do
    grep -qx -- "$line" <(sed 's/^\xEF\xBB\xBF//' "$cfg") || fail "the settings lost the player's $line"
done
echo "PASS: the settings' unusable values were logged and replaced in play, the window was ${width}x${height}," \
    "the first wave came, and the game ended cleanly with the player's texts kept"
