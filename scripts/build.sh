#!/usr/bin/env bash
# Configures and builds the project. Usage: scripts/build.sh [build-folder] [extra cmake options...]
# QEL_BUILD_JOBS sets how many compilers run at once (default: one per processor).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build}"
shift || true
jobs="${QEL_BUILD_JOBS:-$(nproc 2>/dev/null || echo 2)}"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@"
cmake --build "$build" -j "$jobs"
