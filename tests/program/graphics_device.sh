#!/usr/bin/env bash
# Runs the graphics device's display tests on a private Xvfb screen of 1024 x 768 with Mesa's
# software renderer: window, context, presentation read back, letterboxing of the real mode list,
# render states, and the fatal paths (in a process of their own, before any window exists).
set -uo pipefail
source "$(dirname "$0")/common.bash"
start_test "$@"
require_built test_qel
run_display_tests 100 test_qel --gtest_filter='GraphicsDisplay.*' || fail "display tests"
run_display_tests 100 test_qel --gtest_filter='GraphicsDisplayDeathTest.*' --gtest_death_test_style=fast \
    || fail "display death tests"
echo "graphics device: all checks passed"
