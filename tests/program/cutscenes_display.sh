#!/usr/bin/env bash
# The story cutscenes of the overlay stacks 1 to 13, played in one game by the start-up player
# (outside release mode: "-playCutscenes=1-13", one second of story a frame) over the menu backdrop
# on a private Xvfb screen. The game must end by itself with status 0 once the last stack closes;
# its log must be clean (no missing resource, no error or warning), name every scene of every stack
# in the chapter table's order as it starts and ends, and tell the hyperspace ring rising near each
# scene's end. The pictures of each scene's key moments (every caption and bubble, the middle of
# every camera move, the last frame) go to the test output's cutscenes/ folder. The galaxy map
# scenes show the galaxy behind everything they draw.
set -uo pipefail
export QEL_PLAY_CUTSCENES=1
source "$(dirname "$0")/common.bash"
start_game_test "$@"
require_built qeldatagen

run="$work/stacks"
install_game "$bin" "$work/stacks" default
mkdir -p "$run/home/$user_dir"
printf '[Qel]\ndebugCode=60413\n[QelGraphics]\nbFullScreen=No\nvideoModeWidth=800\nvideoModeHeight=480\n' \
    > "$run/home/$user_dir/KR7Vindledemo.cfg"
pictures="$shots/cutscenes"
rm -rf "$pictures"
mkdir -p "$pictures"
start_game "$run" -playCutscenes=1-13 -cutsceneStep=1000 -cutsceneShots="$pictures"
wait_exit 240
log="$run/home/$user_dir/KR7Vindledemo.log"
cp "$log" "$shots/cutscenes.log" 2>/dev/null
[ "$exit_status" = 0 ] || { tail -20 "$run/out.txt"; fail "the player ended with status $exit_status"; }

bad="$(grep -E "Could not find resource|ERROR|WARNING|stand-in:" "$log" | head -3)"
[ -z "$bad" ] || fail "the log is not clean: $bad"

# The scenes in the order of the chapter table.
M=CutsceneGalaxyMapMarker
expected=(CutsceneIntro1 CutsceneIntro2 CutsceneIntro3 CutsceneIntro4 CutsceneIntro5 CutsceneIntro6
          $M CutsceneWingman $M CutsceneSplitUp CutsceneZezVazaLeaves $M $M CutsceneSpaceBurger $M CutsceneEggCity
          CutsceneEnterBlackHole $M CutsceneExitBlackHole CutsceneInvaderEnd $M CutsceneSupernova
          CutsceneSupernovaEnd $M CutsceneReturnToZoravarGalaxy CutsceneBurgerHQIntro $M CutsceneBurgerHQ
          CutsceneMilkyWayIntro $M CutsceneMilkyWay $M CutsceneSolarSystem)
mapfile -t started < <(grep -oE "Cutscene [A-Za-z0-9]+ starts" "$log" | awk '{print $2}')
[ "${started[*]}" = "${expected[*]}" ] || fail "the scenes started in this order: ${started[*]}"
for stack in $(seq 1 13); do
    grep -qF "Overlay stack $stack opens" "$log" || fail "stack $stack did not open"
    grep -qF "Overlay stack $stack closes" "$log" || fail "stack $stack did not close"
done
# Each scene: started, the ring rising before its end, ended; nothing skipped.
awk '
    / Cutscene [A-Za-z0-9]+ starts/ { scene = $(NF - 1); ring = "" }
    /: the ring rises at / { ring = $(NF - 1) }
    / Cutscene [A-Za-z0-9]+ ends/ { if (ring == "") { print "no ring in " scene; bad = 1 } }
    / Cutscene [A-Za-z0-9]+ skipped/ { print "skipped " $(NF - 1); bad = 1 }
    END { exit bad }' "$log" || fail "a scene ended without the ring rising, or was skipped"
# Every scene left pictures, its last frame among them.
for scene in "${expected[@]}"; do
    # (A glob, not "ls | grep -q": with pipefail, grep leaving early would fail a long listing.)
    compgen -G "$pictures/*-$scene-end-*" > /dev/null || fail "no last picture of $scene"
done
# The pilot's plea for help runs to three lines in its bubble (English), the longest a bubble holds.
[ -f "$pictures/stack01-scene1-CutsceneIntro2-108.00.jpg" ] || fail "no picture of the pilot's three-line bubble"
# The galaxy lies behind the map scenes' captions, route and names: hardly a black pixel above the
# caption line in the pictures of the two opening map scenes and of the first and last chapter maps
# (their last frames, where the ring and what follows show, aside), and the first scene's first
# caption ("The Milky Way. Our home galaxy.") stands in white letters over it, as white as nothing
# in the galaxy is.
mapfile -t maps < <(cd "$pictures" &&
    ls | grep -E -- "-CutsceneIntro[13]-[0-9]|^stack(02|12)-scene[0-9]+-CutsceneGalaxyMapMarker-[0-9]")
[ "${#maps[@]}" -ge 8 ] || fail "only ${#maps[@]} pictures of the map scenes: ${maps[*]}"
for picture in "${maps[@]}"; do
    "$bin/qeldatagen" --png "$pictures/$picture" "$work/${picture%.jpg}.png" || fail "$picture cannot be read"
done
dark="$("$py" - "$(dirname "$0")" "$work" "${maps[@]}" <<'PY'
import sys
sys.path.insert(0, sys.argv[1])
from window_pixels import read_png


def count(channel, test):
    return int.from_bytes(channel.translate(bytes(1 if test(v) else 0 for v in range(256))), "big")


for name in sys.argv[3:]:
    width, height, *rgb = read_png("%s/%s.png" % (sys.argv[2], name[:-4]))
    above = [c[:400 * width] for c in rgb]
    lit = 0
    for c in above:
        lit |= count(c, lambda v: v >= 16)
    black = 400 * width - bin(lit).count("1")
    white = -1
    for c in rgb:
        white &= count(c[400 * width:], lambda v: v > 200)
    print(name, black * 100 // (400 * width), bin(white).count("1") if white > 0 else 0)
PY
)"
bad="$(echo "$dark" | awk '$2 > 2')"
[ -z "$bad" ] || fail "the map scenes show black around the galaxy (picture, % black, caption white): $bad"
first="$(echo "$dark" | grep -- "-CutsceneIntro1-" | head -1)"
[ "$(echo "$first" | awk '{print $3}')" -ge 200 ] || fail "the first caption does not stand whole over the galaxy: $first"
echo "the galaxy behind ${#maps[@]} map pictures; the first caption: $first"
count="$(ls "$pictures" | wc -l)"
[ "$count" -ge 150 ] || fail "only $count pictures of key moments"
echo "PASS: 13 stacks, ${#expected[@]} scenes, $count pictures"
