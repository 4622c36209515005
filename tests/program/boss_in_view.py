# boss_in_view.py <window id> [png file]: one look at the first boss wave in the game's 800 x 480
# window. Prints "<yellow> <red> <astronaut x>": the pixels of the super chick's yellow body and of
# its red belt on the playfield (the HUD's panels left out), and the middle of the lone astronaut
# (a cluster of white suit wider than a shot's streak, above the ship's band), or -1 when none is
# seen. With a file name the picture is kept as a PNG as well.
import os, sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from window_pixels import grab, write_png

SHIP_TOP = 380


def in_hud(x, y):
    return (x < 235 and y < 40) or (x < 190 and y >= 445) or (360 <= x < 440 and y < 26)


width, height, red, green, blue = grab(int(sys.argv[1]))
yellow = belt = 0
columns = [0] * width
for y in range(0, min(height, 470)):
    row = y * width
    for x in range(width):
        if in_hud(x, y):
            continue
        r, g, b = red[row + x], green[row + x], blue[row + x]
        if r > 200 and g > 170 and b < 110:
            yellow += 1
        elif r > 170 and g < 70 and b < 70:
            belt += 1
        elif y < SHIP_TOP and r > 215 and g > 215 and b > 215:
            columns[x] += 1
# The astronaut: a run of columns with white in them, wide and weighty enough not to be stars or shots.
astronaut, start = -1, None
best = 0
for x in range(width + 1):
    lit = x < width and columns[x] > 0
    if lit and start is None:
        start = x
    elif not lit and start is not None:
        weight = sum(columns[start:x])
        if x - start >= 12 and weight >= 60 and weight > best:
            best = weight
            astronaut = sum(i * columns[i] for i in range(start, x)) // weight
        start = None
print(yellow, belt, astronaut)

if len(sys.argv) > 2:
    write_png(sys.argv[2], width, height, red, green, blue)
