#!/usr/bin/env bash
# Runs the graphics device's display tests on a private Xvfb screen of 1024 x 768 with Mesa's
# software renderer: window, context, presentation read back, letterboxing of the real mode list,
# render states, and the fatal paths (in a process of their own, before any window exists).
set -uo pipefail
bin="$1"
[ -x "$bin/test_qel" ] || { echo "FAIL: $bin/test_qel not built"; exit 1; }
command -v xvfb-run > /dev/null || { echo "FAIL: xvfb-run is not installed"; exit 1; }

# Under the sanitizers: the session-bus library and the software GL driver (unloaded before the
# leak check, so its leaks cannot even be named) keep memory to the end of the process. The
# same code runs leak-checked in the unit tests; here only ASan and UBSan errors count.
export ASAN_OPTIONS="${ASAN_OPTIONS:-}${ASAN_OPTIONS:+:}detect_leaks=0"

run_on_xvfb() {
    timeout 100 xvfb-run -a -s "-screen 0 1024x768x24" \
        env -u SDL_VIDEODRIVER QEL_TEST_DISPLAY=1 LIBGL_ALWAYS_SOFTWARE=1 QEL_HEADLESS=1 SDL_AUDIODRIVER=dummy \
        "$bin/test_qel" --gtest_brief=1 "$@"
}

run_on_xvfb --gtest_filter='GraphicsDisplay.*' || { echo "FAIL: display tests"; exit 1; }
run_on_xvfb --gtest_filter='GraphicsDisplayDeathTest.*' --gtest_death_test_style=fast || { echo "FAIL: display death tests"; exit 1; }
echo "graphics device: all checks passed"
