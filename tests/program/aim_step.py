# aim_step.py <window id>: what a player who shoots at the chick nearest to the gun and keeps out of
# the way of falling droppings does next, from one look at the game's 800 x 480 window:
# "Left <seconds>" or "Right <seconds>" (how long to hold the key), "stay" (the gun is under a chick
# and nothing falls on the ship), "search <x>" (the ship is at x but sees no chick it can safely shoot
# at) or "lost" (no ship low on the playfield: lost, or behind the HUD's lower panel). The ship: the white pixels in the band at the bottom of the playfield;
# the chicks: their yellow above that band; the droppings: their brown anywhere above the ship (the
# HUD's texts are white and its bars orange). Whatever else falls just above the ship (gifts, power-
# ups, food) is kept away from as well: a gift would change the gun for one that may not shoot yet.
import math, os, sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from window_pixels import grab

SHIP_TOP, SHIP_BOTTOM = 380, 458
# How near a dropping may come to the ship's middle, sideways: half the ship and half a dropping,
# with some room to spare.
CLEAR = 45


def where(channel_tests, width, y0, y1):
    """(x, y) of every pixel in rows [y0, y1) that passes all the channel tests."""
    rows = slice(y0 * width, y1 * width)
    combined = None
    for channel, test in channel_tests:
        m = int.from_bytes(channel[rows].translate(bytes(1 if test(v) else 0 for v in range(256))), "big")
        combined = m if combined is None else combined & m
    flags = combined.to_bytes((y1 - y0) * width, "big")
    found, at = [], flags.find(1)
    while at >= 0:
        found.append((at % width, y0 + at // width))
        at = flags.find(1, at + 1)
    return found


def near(centre):
    return lambda v: abs(v - centre) <= 12


width, height, red, green, blue = grab(int(sys.argv[1]))
ship = where([(red, lambda v: v > 220), (green, lambda v: v > 220), (blue, lambda v: v > 220)], width,
             SHIP_TOP, min(SHIP_BOTTOM, height))
# The HUD's panels: the score panel at the top left (its star is as yellow as a chick) and the
# lives, missiles and power panel at the bottom left.
SCORE_PANEL = (235, 40)     # right edge, lower edge
SIDE_PANEL = (190, 445)     # right edge, upper edge


def in_hud(x, y):
    return (x < SCORE_PANEL[0] and y < SCORE_PANEL[1]) or (x < SIDE_PANEL[0] and y >= SIDE_PANEL[1])


chick = [(x, y) for x, y in where([(red, lambda v: v > 200), (green, lambda v: v > 170), (blue, lambda v: v < 100)],
                                  width, 0, min(340, height)) if not in_hud(x, y)]
# The droppings that can still reach the ship: from a little above the flag's lowest row down to
# the ship's nose.
droppings = where([(red, near(128)), (green, near(96)), (blue, near(64))], width,
                  150, min(SHIP_TOP + 15, height))
if len(ship) < 50:
    print("lost")
    sys.exit(0)
ship_x = sum(x for x, _ in ship) / len(ship)


def is_item(x, y):
    """Colourful or bright, and neither a chick, a dropping, the HUD's panels nor the ship's
    own shots (white and orange, straight over the ship)."""
    i = y * width + x
    r, g, b = red[i], green[i], blue[i]
    top, low = max(r, g, b), min(r, g, b)
    if not (top >= 150 or (top >= 100 and top - low >= 80)):
        return False
    if (r > 200 and g > 170 and b < 100) or in_hud(x, y):
        return False
    if abs(x - ship_x) <= 25 and ((low > 200) or (r > 200 and b < 100)):
        return False
    return True


def danger(x):
    """Droppings, and falling items, that would come down on the ship if it were at x."""
    near_x = range(max(0, int(x) - CLEAR + 1), min(width, int(x) + CLEAR))
    falling = sum(1 for y in range(260, min(SHIP_TOP + 5, height)) for ix in near_x if is_item(ix, y))
    return sum(1 for dx, _ in droppings if abs(dx - x) < CLEAR) + (falling if falling >= 40 else 0)


# The target's acceleration while a key is held, less the half it loses by itself: at the default
# keyboard speed (2 of 0 to 4) the held key adds (2 x 0.25 x 8192 + 2048) / 2 = 3072 units/s^2 up to
# the ship's top speed; after the release it glides as far as it took to reach its speed.
ACCELERATION = 3072.0
TOP_SPEED = 512.0


def travel(seconds):
    """How far a key held for the given seconds moves the ship, the glide after the release included."""
    reach = TOP_SPEED / ACCELERATION
    if seconds <= reach:
        return ACCELERATION * seconds * seconds
    return ACCELERATION * reach * reach + TOP_SPEED * (seconds - reach)


def hold_for(distance):
    seconds = 0.06
    while seconds < 0.35 and travel(seconds) < abs(distance):
        seconds += 0.01
    return "%s %.2f" % ("Left" if distance < 0 else "Right", seconds)


# Out of the way first: to the nearest place to the side where nothing falls.
if danger(ship_x) >= 20:
    places = [ship_x + d for d in (-60, 60, -90, 90, -130, 130, -180, 180) if 30 <= ship_x + d <= width - 30]
    if places:
        print(hold_for(min(places, key=lambda x: (danger(x) >= 20, abs(x - ship_x))) - ship_x))
        sys.exit(0)

# Chicks side by side are told apart by the gaps between them: runs of columns with yellow in them.
columns = [0] * width
for x, _ in chick:
    columns[x] += 1
targets, start = [], None
for x in range(width + 1):
    lit = x < width and columns[x] > 0
    if lit and start is None:
        start = x
    elif not lit and start is not None:
        weight = sum(columns[start:x])
        if weight >= 60:   # a chick, not a stray yellow spark
            centre = sum(i * columns[i] for i in range(start, x)) / weight
            if danger(centre) < 20:   # not under its own droppings
                targets.append(centre)
        start = None
if not targets:
    print("search %d" % ship_x)
    sys.exit(0)
distance = min(targets, key=lambda x: abs(x - ship_x)) - ship_x
print("stay" if abs(distance) <= 10 else hold_for(distance))
