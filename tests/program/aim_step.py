# aim_step.py <window id>: what a player who wants the chick nearest to the gun does next, from one
# look at the game's 800 x 480 window: "Left <seconds>" or "Right <seconds>" (how long to hold the
# key to come under that chick), "stay" (the gun is under it), or "search" (no ship low on the
# playfield or no chick seen). The ship: white pixels in the band at the bottom of the playfield; the
# chicks: their yellow above the ship's band (the HUD's texts are white and its bars orange).
import math, os, sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from window_pixels import grab


def where(channel_masks, width, y0, y1):
    """The x of every pixel in rows [y0, y1) that passes all the channel tests."""
    rows = slice(y0 * width, y1 * width)
    combined = None
    for channel, test in channel_masks:
        m = int.from_bytes(channel[rows].translate(bytes(1 if test(v) else 0 for v in range(256))), "big")
        combined = m if combined is None else combined & m
    flags = combined.to_bytes((y1 - y0) * width, "big")
    xs, at = [], flags.find(1)
    while at >= 0:
        xs.append(at % width)
        at = flags.find(1, at + 1)
    return xs


width, height, red, green, blue = grab(int(sys.argv[1]))
ship = where([(red, lambda v: v > 220), (green, lambda v: v > 220), (blue, lambda v: v > 220)], width,
             min(380, height), min(458, height))
chick = where([(red, lambda v: v > 200), (green, lambda v: v > 170), (blue, lambda v: v < 100)], width,
              0, min(340, height))
if len(ship) < 50 or not chick:
    print("search")
    sys.exit(0)
ship_x = sum(ship) / len(ship)
# Chicks side by side are told apart by the gaps between them: runs of columns with yellow in them.
columns = [0] * width
for x in chick:
    columns[x] += 1
runs, start = [], None
for x in range(width + 1):
    lit = x < width and columns[x] > 0
    if lit and start is None:
        start = x
    elif not lit and start is not None:
        weight = sum(columns[start:x])
        if weight >= 60:   # a chick, not a stray yellow spark
            runs.append(sum(i * columns[i] for i in range(start, x)) / weight)
        start = None
if not runs:
    print("search")
    sys.exit(0)
target = min(runs, key=lambda x: abs(x - ship_x))
distance = target - ship_x
if abs(distance) <= 10:
    print("stay")
else:
    # A held key speeds the ship up by 1024 units/s^2 and it glides as far again after the release:
    # 1024 t^2 units in all (a unit is a pixel here).
    seconds = min(0.35, max(0.1, math.sqrt(abs(distance) / 1024.0)))
    print("%s %.2f" % ("Left" if distance < 0 else "Right", seconds))
