#!/usr/bin/env python3
# picture_regions.py <png> corner: of the white pixels (every channel above 200) in the top-right
#   120 x 30 pixels of the game's 800 x 480 picture, prints "<count> <right> <top>": how many, the
#   rightmost column and the topmost row (-1 -1 when there are none). The frame-rate text stands
#   two pixels inside that corner.
# picture_regions.py <png> flat <x0> <y0> <x1> <y1>...: for each rectangle [x0, x1) x [y0, y1),
#   prints how many of its pixels differ by more than 3 in some channel from its most common
#   colour: 0 on a plain opaque fill, more where anything behind or on it shows.
import collections
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from window_pixels import read_png

width, height, red, green, blue = read_png(sys.argv[1])


def pixel(x, y):
    i = y * width + x
    return red[i], green[i], blue[i]


if sys.argv[2] == "corner":
    white = [(x, y) for y in range(0, 30) for x in range(width - 120, width) if min(pixel(x, y)) > 200]
    if white:
        print(len(white), max(x for x, _ in white), min(y for _, y in white))
    else:
        print(0, -1, -1)
elif sys.argv[2] == "flat":
    numbers = [int(v) for v in sys.argv[3:]]
    counts = []
    for x0, y0, x1, y1 in zip(numbers[0::4], numbers[1::4], numbers[2::4], numbers[3::4]):
        pixels = [pixel(x, y) for y in range(y0, y1) for x in range(x0, x1)]
        common = collections.Counter(pixels).most_common(1)[0][0]
        counts.append(sum(1 for p in pixels if max(abs(a - b) for a, b in zip(p, common)) > 3))
    print(" ".join(str(c) for c in counts))
else:
    raise SystemExit("picture_regions.py: unknown check %s" % sys.argv[2])
