#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bash "$root/scripts/install.sh"
bash "$root/scripts/build.sh" "$root/build" -DQEL_BUILD_TESTS=OFF
# Relative disk reads resolve from the current folder, so the game starts from its data folder.
cd "$root/build/bin"
exec ./KR7Vindledemo "$@"
