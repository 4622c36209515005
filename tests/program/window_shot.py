# window_shot.py <window id> <png file>: saves the window's pixels as a PNG (for the test output)
# and prints, of the game's screen in it (see window_pixels.py), "<black> <white> <green> <other>
# <kind>": pixel counts (green: the menu frames' green) and what the screen shows: menu (the main
# menu's six green button frames), chooser (the game-type chooser, as much green but with its
# column of check boxes), page (a stand-in's white title over one filled button), logo (white art
# alone on black), or other.
#
# window_shot.py --wait <kind> <seconds> <window id> <png file>: grabs the window again and again,
# as fast as it can, until it shows that kind (status 0) or the seconds have passed or the window is
# gone (status 1); saves and prints the last picture. One process watches, so a screen that shows
# for a second is caught even on a loaded machine, where every new process costs seconds.
import os, sys, time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from window_pixels import grab_window, to_view, write_png


# Per pixel 1 where the channel passes the test, else 0, as one big integer (a byte per pixel).
def mask(channel, test):
    return int.from_bytes(channel.translate(bytes(1 if test(v) else 0 for v in range(256))), "big")


def count(m):
    return bin(m).count("1")


def counts_of(width, height, red, green, blue):
    lit = mask(red, lambda v: v >= 16) | mask(green, lambda v: v >= 16) | mask(blue, lambda v: v >= 16)
    white = mask(red, lambda v: v > 200) & mask(green, lambda v: v > 200) & mask(blue, lambda v: v > 200)
    greenish = mask(green, lambda v: v > 150) & mask(red, lambda v: v < 160) & mask(blue, lambda v: v < 100)
    total = width * height
    counts = [total - count(lit), count(white), count(greenish)]
    counts.append(total - sum(counts))
    return counts


# The menu frames' green in the column where the game-type chooser has its check boxes (the main
# menu has nothing green there).
def chooser_column(width, height, red, green, blue):
    n = 0
    for y in range(80, min(390, height)):
        a, b = y * width + 40, y * width + 110
        n += sum(1 for r, g, bl in zip(red[a:b], green[a:b], blue[a:b]) if g > 150 and r < 160 and bl < 100)
    return n


def kind_of(counts, column):
    _, w, g, o = counts
    if g > 7000:
        return "chooser" if column > 500 else "menu"
    if w > 1000 and o > 2000:
        return "page"
    if w > 1000 and g < 100 and o < 500:
        return "logo"
    return "other"


def main(args):
    wanted, deadline = None, None
    if args[0] == "--wait":
        wanted, deadline = args[1], time.monotonic() + float(args[2])
        args = args[3:]
    window, path = int(args[0]), args[1]
    while True:
        try:
            whole = grab_window(window)
        except (ValueError, OSError):
            return 1  # the window is gone
        picture = to_view(whole)
        counts = counts_of(*picture)
        kind = kind_of(counts, chooser_column(*picture))
        if wanted is None or kind == wanted or time.monotonic() >= deadline:
            write_png(path, *whole)
            print(*counts, kind)
            return 0 if wanted is None or kind == wanted else 1
        time.sleep(0.05)


sys.exit(main(sys.argv[1:]))
