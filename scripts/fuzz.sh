#!/usr/bin/env bash
# Builds the network fuzz target with clang (libFuzzer, AddressSanitizer, UndefinedBehaviorSanitizer)
# and runs it for a bounded time from a small seed corpus. Any crash, leak or sanitizer report
# makes the script fail.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${QEL_FUZZ_BUILD:-$root/build-fuzz}"
seconds="${QEL_FUZZ_SECONDS:-60}"
runs="${QEL_FUZZ_RUNS:-2000000}"
jobs="$(nproc 2>/dev/null || echo 2)"
[ "$jobs" -gt 4 ] && jobs=4

export QEL_HEADLESS=1 SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy

cmake -S "$root" -B "$build" -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Debug \
  -DQEL_SANITIZE=ON -DQEL_BUILD_TESTS=OFF -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link" >/dev/null
cmake --build "$build" -j "$jobs" --target qel qellanguage qelplatform

clang++ -std=c++17 -g -O1 -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer \
  -I"$root/project_qel/src" -I"$root/platform" -I"$root/project_language/src" \
  "$root/tests/fuzz/RoleFuzz.cpp" \
  -Wl,--start-group "$build/libqel.a" "$build/libqellanguage.a" "$build/libqelplatform.a" -Wl,--end-group \
  $(pkg-config --libs sdl2 vorbisfile vorbis vorbisenc ogg) -lz -ljpeg -lpthread \
  -o "$build/role_fuzz"

# Seeds: one per mode, made here so that the repository keeps only the small fixed ones.
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/corpus"
cp "$root"/tests/fuzz/corpus/* "$work/corpus/" 2>/dev/null || true
printf '\x00\x01\x08\x00\x03\x7f\x00\x04\xfb\xfc\xfd\xfe' > "$work/corpus/host-server"
printf '\x01\x01\x08\x00\x03\x7f\x00' > "$work/corpus/host-client"
printf '\x02\xc3\x02\x01\x05' > "$work/corpus/server-message"
printf '\x03\x01\x05\x03\x02\x00\x00' > "$work/corpus/client-message"
printf '\x04\x01\x05\x00\x01\x00' > "$work/corpus/save"

export ASAN_OPTIONS="detect_leaks=1:halt_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
cd "$work"
"$build/role_fuzz" -max_total_time="$seconds" -runs="$runs" -timeout=10 -rss_limit_mb=2048 -max_len=4096 \
  -print_final_stats=1 "$work/corpus"
echo "Fuzzing found no crash."
