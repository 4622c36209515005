#!/usr/bin/env bash
# datagen_bench.sh <bin folder> [runs]: the time the data build takes, as the build runs it: the
# data generator on data/resources.tsv and data/fonts.tsv into a scratch folder, packing with the
# archive tool beside it. Prints each run's wall clock and the generator's own split between the
# normal art and its double-resolution twins (".hq2x"), and the sizes of both sets of archives.
# Run it from a plain build's bin folder for the figures CI's plain build sees, from a sanitized one
# for the sanitized build's. A benchmark, not a test: nothing here passes or fails on a time.
set -uo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
bin="$(cd "${1:?bin folder}" && pwd)"
runs="${2:-3}"
data="$here/../data"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

for n in $(seq 1 "$runs"); do
    start=$(date +%s.%N)
    "$bin/qeldatagen" "$data/resources.tsv" "$work/stage" "$work/out" "$bin/qelwad" "$data/fonts.tsv" \
        > "$work/out.txt" 2>&1 || { cat "$work/out.txt"; exit 1; }
    end=$(date +%s.%N)
    split="$(grep -F "drawing the normal art" "$work/out.txt" | sed 's/^qeldatagen: //')"
    printf 'run %d: %s s wall clock (%s)\n' "$n" "$(awk -v a="$start" -v b="$end" 'BEGIN { printf "%.1f", b - a }')" "$split"
done
normal=$(find "$work/out" -name 'KR7Vindledemo.dat*' ! -name '*.hq2x' -printf '%s\n' | awk '{s += $1} END {print s}')
twins=$(find "$work/out" -name '*.hq2x' -printf '%s\n' | awk '{s += $1} END {print s}')
awk -v n="$normal" -v t="$twins" 'BEGIN { printf "archives: %.1f MB normal, %.1f MB double-resolution twins\n", n / 1048576, t / 1048576 }'
