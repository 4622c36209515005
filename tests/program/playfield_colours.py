# playfield_colours.py <window id> <png file> [<seconds> <awk condition>]: the pixels of the game's
# playfield (the HUD's panels left out) in the colours of what flies there, printed as "<white>
# <orange> <yellow>": white (chickens, a chef's hat), orange (a crab's shell) and yellow (chicks).
# With seconds and a condition on those three, the window is looked at again and again (one process,
# so a loaded machine loses no look to process starts) until the counts pass it (status 0) or the
# seconds have passed or the window is gone (status 1). The last look is kept as the PNG.
import os, subprocess, sys, time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from window_pixels import grab, write_png


def in_hud(x, y):
    return (x < 235 and y < 40) or (x < 190 and y >= 445) or (360 <= x < 440 and y < 26)


def counts(picture):
    width, height, red, green, blue = picture
    white = orange = yellow = 0
    for y in range(min(height, 470)):
        row = y * width
        for x in range(width):
            if in_hud(x, y):
                continue
            r, g, b = red[row + x], green[row + x], blue[row + x]
            if r > 200 and g > 200 and b > 200:
                white += 1
            elif r > 200 and 50 < g < 140 and b < 100:
                orange += 1
            elif r > 200 and g > 170 and b < 110:
                yellow += 1
    return "%d %d %d" % (white, orange, yellow)


def passes(seen, condition):
    return subprocess.run(["awk", "{ exit !(%s) }" % condition], input=seen, text=True).returncode == 0


win, path = int(sys.argv[1]), sys.argv[2]
seconds = float(sys.argv[3]) if len(sys.argv) > 3 else 0.0
condition = sys.argv[4] if len(sys.argv) > 4 else "1"
deadline = time.monotonic() + seconds
passed, seen = False, "-1 -1 -1"
while True:
    try:
        picture = grab(win)
    except (ValueError, OSError):
        break  # the window is gone
    seen = counts(picture)
    passed = passes(seen, condition)
    if passed or time.monotonic() >= deadline:
        write_png(path, *picture)
        break
    time.sleep(0.2)
print(seen)
sys.exit(0 if passed else 1)
