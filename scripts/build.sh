#!/usr/bin/env bash
# Configures and builds the project. Usage: scripts/build.sh [build-folder] [extra cmake options...]
# QEL_BUILD_JOBS sets how many compilers run at once (default: one per processor); QEL_BUILD_TARGETS
# names the targets to build (default: all).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build}"
shift || true
jobs="${QEL_BUILD_JOBS:-$(nproc 2>/dev/null || echo 2)}"
# Ninja where it is installed and the folder is new (an existing folder keeps the generator it was made
# with): it builds every target's objects as soon as their own inputs are ready, where Makefiles wait for
# each library in turn, so the test programs compile while the game's library still does.
generator=()
if [ ! -f "$build/CMakeCache.txt" ] && command -v ninja >/dev/null 2>&1; then generator=(-G Ninja); fi
cmake -S "$root" -B "$build" "${generator[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@"
targets=()
[ -n "${QEL_BUILD_TARGETS:-}" ] && targets=(--target $QEL_BUILD_TARGETS)
cmake --build "$build" -j "$jobs" "${targets[@]}"
