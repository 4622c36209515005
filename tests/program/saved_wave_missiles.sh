#!/usr/bin/env bash
# The test missiles of the command line in a continued game, on a private Xvfb screen: a solo game
# saved at the first boss's wave (index 9, no missile in hand) is continued with -testMissiles=3.
# Once the wave is in play the bound missile key (Return) launches a missile: the saved game must
# not have taken back the missiles the command line gave. The log goes to the test output.
set -uo pipefail
source "$(dirname "$0")/common.bash"
start_game_test "$@"

write_saved_game missiles 9 20
continue_saved_game missiles saved-wave-missiles- -testMissiles=3
xdotool mousemove --window "$win" 600 120
wait_log "$game_log" "C  local_onStateChange |   Wave 9 (WaveBossSuperChickA) created" 60 ||
    fail "the continued game did not create wave 9"
# A press may fall where the ship is not yet in play: pressed again until the launch shows.
launch="launches a super missile"
for press in 1 2 3 4 5; do
    hold_key Return
    wait_log "$game_log" "$launch" 4 && break
done
shot saved-wave-missiles-launch > /dev/null
log="$(log_of missiles)"
cp "$log" "$shots/saved-wave-missiles.log" 2>/dev/null
[ "$(log_count "$log" "$launch")" -ge 1 ] || fail "no missile was launched in the continued game (see saved-wave-missiles.log)"
leave_continued_game saved-wave-missiles-
in_order missiles "Found savegame type 0" "The command line gives the player 3 missiles." "$launch" ||
    fail "the log does not tell the continued game, the missiles given and the launch (see saved-wave-missiles.log)"
echo "PASS: saved_wave_missiles"
