#!/usr/bin/env bash
# The busiest story scene (the egg city's, in which up to 450 chickens pour out towards the ship)
# played by the game's start-up player at 60 frames a second of story time, drawn under a private
# X server: prints each scene's time per frame to update and draw (from the game's log) and the
# game's peak memory. Not a test.
#   bench/cutscene_bench.sh build/bin [stack, 6 by default]
set -uo pipefail
bin="$(cd "${1:-build/bin}" && pwd)"
stack="${2:-6}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
dir="$work/home/Library/Application Support/Brindlemark studios/KR7Vindledemo/4.22"
mkdir -p "$dir" "$work/game"
cp "$bin/KR7Vindledemo" "$bin"/KR7Vindledemo.dat* "$bin/KR7Vindledemo.cfg.static" "$work/game/"
printf '[Qel]\ndebugCode=60413\n[QelGraphics]\nbFullScreen=No\nvideoModeWidth=800\nvideoModeHeight=480\n' > "$dir/KR7Vindledemo.cfg"
(cd "$work" && HOME="$work/home" SDL_AUDIODRIVER=dummy QEL_HEADLESS=1 LIBGL_ALWAYS_SOFTWARE=1 \
    /usr/bin/time -f "%M" -o "$work/peak.txt" xvfb-run -a -s "-screen 0 1024x768x24" \
    ./game/KR7Vindledemo -playCutscenes="$stack" -cutsceneStep=17 > "$work/out.txt" 2>&1) ||
    { tail -5 "$work/out.txt"; echo "the game failed"; exit 1; }
grep -F "Cutscene player:" "$dir/KR7Vindledemo.log" | sed 's/^[^C]*Cutscene player: /  /'
echo "  peak memory (the X server's wrapper and the game): $(( $(cat "$work/peak.txt") / 1024 )) MB"
