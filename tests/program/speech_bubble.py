# speech_bubble.py <seconds> <window id> <png file>: watches the game's window until the ship's
# speech bubble shows (status 0) or the seconds have passed or the window is gone (status 1), and
# saves the last picture. The bubble: a compact patch of the frame's green, wholly inside the
# window, with the text's yellower green in it, and its tail corner (its lower left) at the ship
# (the densest patch of white). Prints "bubble <x0> <y0> <x1> <y1> ship <x> <y> text <pixels>",
# or, without a bubble, what it saw last.
import os, sys, time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from window_pixels import grab, write_png

# How far the tail corner may lie from the ship's middle: the bubble hangs at the ship's upper
# right, beside the nose.
TAIL_RIGHT = (-20, 90)
TAIL_ABOVE = (-30, 70)
# The HUD's panels in the window's corners are not part of the playfield.
HUD = [(0, 0, 235, 40), (0, 445, 190, 480)]


def flags(width, height, tests):
    combined = None
    for channel, test in tests:
        m = int.from_bytes(channel.translate(bytes(1 if test(v) else 0 for v in range(256))), "big")
        combined = m if combined is None else combined & m
    return combined.to_bytes(width * height, "big")


def box_of(width, height, lit):
    """Bounding box (x0, y0, x1, y1) of the lit pixels, and their count."""
    x0, y0, x1, y1, n = width, height, -1, -1, 0
    for y in range(height):
        row = lit[y * width:(y + 1) * width]
        first = row.find(1)
        if first < 0:
            continue
        last = row.rfind(1)
        n += row.count(1)
        x0, x1, y0, y1 = min(x0, first), max(x1, last), min(y0, y), y
    return (x0, y0, x1, y1), n


def ship_of(width, height, white):
    """Middle of the densest 32 x 32 patch of white pixels (the ship; stars are single pixels)."""
    cell = 32
    best, where = 0, None
    for cy in range(0, height - cell + 1, cell // 2):
        for cx in range(0, width - cell + 1, cell // 2):
            n = sum(white[y * width + cx:y * width + cx + cell].count(1) for y in range(cy, cy + cell))
            if n > best:
                best, where = n, (cx, cy)
    if best < 80:
        return None
    cx, cy = where
    points = [(x, y) for y in range(cy, cy + 32) for x in range(cx, cx + 32) if white[y * width + x]]
    return sum(p[0] for p in points) // len(points), sum(p[1] for p in points) // len(points)


def look(width, height, red, green, blue):
    """(found, report) for one picture."""
    # The frame's green; the HUD's blue, the chicks' yellow and the ship's white and blue fail it.
    lit = bytearray(flags(width, height, [(red, lambda v: v < 140), (green, lambda v: v > 190),
                                          (blue, lambda v: 60 <= v <= 190)]))
    for hx0, hy0, hx1, hy1 in HUD:
        for y in range(hy0, min(hy1, height)):
            lit[y * width + hx0:y * width + min(hx1, width)] = bytes(min(hx1, width) - hx0)
    lit = bytes(lit)
    (x0, y0, x1, y1), n = box_of(width, height, lit)
    if n < 300:
        return False, "no bubble green (%d pixels)" % n
    if x1 - x0 > width // 2 or y1 - y0 > height // 2:
        return False, "green spread over %d x %d, not one bubble" % (x1 - x0, y1 - y0)
    # Text: the lines' yellower green inside the frame, clear of its border and tail.
    ink = flags(width, height, [(red, lambda v: 70 <= v <= 190), (green, lambda v: v > 170), (blue, lambda v: v < 60)])
    text = sum(ink[y * width + x0 + 4:y * width + x1 - 3].count(1) for y in range(y0 + 4, max(y0 + 4, y1 - 12)))
    report = "bubble %d %d %d %d" % (x0, y0, x1, y1)
    if x0 <= 0 or y0 <= 0 or x1 >= width - 1 or y1 >= height - 1:
        return False, report + " touches the window's edge"
    if text < 60:
        return False, report + " has no text in it (%d pixels)" % text
    white = flags(width, height, [(red, lambda v: v > 215), (green, lambda v: v > 215), (blue, lambda v: v > 215)])
    ship = ship_of(width, height, white)
    if ship is None:
        return False, report + " but no ship"
    report += " ship %d %d text %d" % (ship[0], ship[1], text)
    dx, dy = x0 - ship[0], ship[1] - y1
    if not (TAIL_RIGHT[0] <= dx <= TAIL_RIGHT[1] and TAIL_ABOVE[0] <= dy <= TAIL_ABOVE[1]):
        return False, report + " (its tail is not at the ship)"
    return True, report


def main(args):
    deadline = time.monotonic() + float(args[0])
    window, path = int(args[1]), args[2]
    picture, report = None, "no picture"
    while True:
        try:
            picture = grab(window)
        except (ValueError, OSError):
            print(report + " (the window is gone)")
            return 1
        found, report = look(*picture)
        if found or time.monotonic() >= deadline:
            write_png(path, *picture)
            print(report)
            return 0 if found else 1
        time.sleep(0.05)


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
