#!/usr/bin/env bash
# The test programs leave nothing in the temporary folder: a death test's child (the test run anew,
# or forked) ends without its destructors, so whatever it made must go with the parent. Every death
# test of two test programs (those that need no display) runs here with a temporary folder of its own, which must be empty afterwards.
set -uo pipefail
source "$(dirname "$0")/common.bash"
bin="$1"
make_work
for program in test_qel test_menu; do
    require_built "$program"
    tmp="$work/$program"
    mkdir -p "$tmp"
    TMPDIR="$tmp" QEL_HEADLESS=1 SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy \
        run_checked_tests 300 "$program" --gtest_filter='*DeathTest*:-*Display*' > "$work/$program.txt" 2>&1 ||
        { cat "$work/$program.txt"; fail "$program: its death tests failed"; }
    left="$(ls -A "$tmp")"
    [ -z "$left" ] || fail "$program left in the temporary folder: $(echo "$left" | tr '\n' ' ')"
done
echo "PASS: temp_folders"
