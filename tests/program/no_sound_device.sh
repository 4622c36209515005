#!/usr/bin/env bash
# The game on a machine with no sound device, on a private Xvfb screen: no dummy driver, so SDL
# tries its real ones and none has a device. The game must start all the same, say in its log why it
# is muted, play the first wave of a solo game without sound and end cleanly on Alt+Q, with the
# settings file still asking for sound (bNoAudio=No), so the next start looks for a device again.
# A picture of the muted wave goes to the test output (no-sound-wave.png).
set -uo pipefail
source "$(dirname "$0")/common.bash"
start_game_test "$@"

# The test command asks every game for SDL's dummy driver; this one runs without it. This machine
# has no sound card and no sound server; on one that has, the real drivers are pointed at nothing
# (a sound server's socket and an audio device name that do not exist), so the run is the same.
unset SDL_AUDIODRIVER
export PULSE_SERVER="unix:$work/no-sound-server" PIPEWIRE_REMOTE="$work/no-sound-server"
export AUDIODEV="$work/no-sound-device"

muted_line="QelAudio(): Sound is muted for this run: "
start_menus muted
skip_to_menu muted
start_solo_game no-sound-
wait_log "$game_log" "Wave 0 (WaveClassicFlag) created" 40 || fail "the solo game did not create wave 0"
wave_shot="$(wait_shot no-sound-wave '$2 + $3 + $4 > 500' 20)" || fail "the muted game's screen is blank: $wave_shot"
xdotool key --window "$win" alt+q
wait_exit 20
[ "$exit_status" = 0 ] || fail "after Alt+Q the game's exit status is $exit_status"

cp "$game_log" "$shots/no-sound.log" 2>/dev/null
grep -qF "~Qel(): Done. Clean exit." "$game_log" || fail "the log has no clean exit (see no-sound.log)"
reason="$(grep -F "$muted_line" "$game_log" | head -n 1)"
[ -n "$reason" ] || fail "the log does not say why the game is muted (see no-sound.log)"
echo "the game's reason: ${reason#*"$muted_line"}"
in_order muted "QelAudio(): Starting..." "$muted_line" "QelAudio(): Started." "Wave 0 (WaveClassicFlag) created" \
    "~Qel(): Done. Clean exit." || fail "the muted start is not in its order (see no-sound.log)"
grep -qF "Obtained audio spec" "$game_log" && fail "a device was opened after all (see no-sound.log)"
cfg="$work/muted/home/$user_dir/KR7Vindledemo.cfg"
grep -qxF "bNoAudio=No" <(sed 's/^\xEF\xBB\xBF//' "$cfg") || fail "the settings file no longer says bNoAudio=No"
echo "PASS: no_sound_device"
