#!/usr/bin/env bash
# menu_start.sh <bin folder> [runs]: the time from process start to the main menu, read from the
# game's log time stamps. Each run starts the built game with its data on a private Xvfb screen
# (software OpenGL, no sound card) in a fresh HOME and quits it after the menus are up. The log's
# lines carry the milliseconds since the line before, from the process's first line on; the menus
# exist and the main menu lies under the opening screens at "Global initialization complete", so
# with the logo and the titles skipped it is drawn in the next frame. Prints every run and the
# median. A benchmark, not a test: nothing here passes or fails on a time.
set -uo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
if [ -z "${QEL_BENCH_XVFB:-}" ]; then
    QEL_BENCH_XVFB=1 exec bash "$here/../tests/program/with_xvfb.bash" bash "$0" "$@"
fi
bin="$(cd "${1:?bin folder}" && pwd)"
runs="${2:-7}"
export SDL_AUDIODRIVER=dummy QEL_HEADLESS=1 LIBGL_ALWAYS_SOFTWARE=1
unset SDL_VIDEODRIVER
work="$(mktemp -d)"
pid=""
trap '[ -n "$pid" ] && kill -9 "$pid" 2>/dev/null; rm -rf "$work"' EXIT
user_dir="Library/Application Support/Brindlemark studios/KR7Vindledemo/4.22"

times=()
for n in $(seq 1 "$runs"); do
    run="$work/$n"
    mkdir -p "$run/game" "$run/home/$user_dir"
    cp "$bin/KR7Vindledemo" "$bin/KR7Vindledemo.cfg.static" "$bin"/KR7Vindledemo.dat* "$run/game/"
    printf '[QelGraphics]\nbFullScreen=No\nvideoModeWidth=800\nvideoModeHeight=480\n' > "$run/home/$user_dir/KR7Vindledemo.cfg"
    (cd "$run" && exec env HOME="$run/home" ./game/KR7Vindledemo > "$run/out.txt" 2>&1) &
    pid=$!
    win=""
    for _ in $(seq 1 200); do
        win="$(xdotool search --onlyvisible --pid "$pid" 2>/dev/null | head -1)" && [ -n "$win" ] && break
        sleep 0.1
    done
    sleep 3
    [ -n "$win" ] && xdotool key --window "$win" alt+q
    for _ in $(seq 1 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
    kill -9 "$pid" 2>/dev/null; wait "$pid" 2>/dev/null; pid=""
    ms="$(awk -F'\t' '{ if ($1 ~ /^\+/) t += substr($1, 2) } /initPostLoader\(\): Global initialization complete/ { print t; exit }' \
        "$run/home/$user_dir/KR7Vindledemo.log")"
    [ -n "$ms" ] || { echo "run $n: no menus in the log"; continue; }
    echo "run $n: main menu after $ms ms"
    times+=("$ms")
done
[ "${#times[@]}" -gt 0 ] || { echo "no run reached the menus"; exit 1; }
median="$(printf '%s\n' "${times[@]}" | sort -n | awk '{ a[NR] = $1 } END { print a[int((NR + 1) / 2)] }')"
echo "process start to main menu: median $median ms over ${#times[@]} runs"
