#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bash "$root/scripts/install.sh"
bash "$root/scripts/build.sh" "$root/build" -DQEL_BUILD_TESTS=OFF
exec "$root/build/bin/KR7Vindledemo" "$@"
