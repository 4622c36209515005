#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bash "$root/scripts/install.sh"
# The game alone: a player needs neither the tests nor the benchmarks (the test command adds them
# to the same folder).
bash "$root/scripts/build.sh" "$root/build" -DQEL_SANITIZE=OFF -DQEL_BUILD_TESTS=OFF -DQEL_BUILD_BENCH=OFF
# Relative disk reads resolve from the current folder, so the game starts from its data folder.
cd "$root/build/bin"
exec ./KR7Vindledemo "$@"
