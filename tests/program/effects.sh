#!/usr/bin/env bash
# The effect meshes on a private Xvfb screen with Mesa's software renderer: rings, nine-slice
# boxes and warped grids drawn in a colour and read back pixel by pixel.
set -uo pipefail
source "$(dirname "$0")/common.bash"
start_test "$@"
require_built test_qelfx
run_display_tests 120 test_qelfx --gtest_filter='MeshDisplay.*' || fail "effect mesh display tests"
echo "effects: all checks passed"
