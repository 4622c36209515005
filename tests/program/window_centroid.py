# window_centroid.py <window id> <x0> <y0> <x1> <y1> [pale|tinted]: inside the window's rectangle
# [x0, x1) x [y0, y1), prints "<x> <count> <green> <run> <left> <right>": the mean x of the bright
# pixels (-1 when there are none), their count, the count of the menu frames' green pixels, the
# longest row of them without a gap (a button's straight edge; green clouds of the starfield make no
# long straight row), and the leftmost and rightmost x of the bright pixels (-1 when none; a label's
# ends, whose middle says whether it is centred). Bright: green above 150 with red above 150 or blue below 120 (white, yellow and green ships;
# not the blue of the HUD and the sky). The ships are the largest bright shapes in play. With
# "pale", bright is only white and the pale tints of the players' ships: the saturated yellow of
# chicks and explosions does not count. With "tinted", only the pale tints: white titles and stars
# do not count either.
import os, sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from window_pixels import grab

width, height, red, green, blue = grab(int(sys.argv[1]))
x0, y0, x1, y1 = (int(v) for v in sys.argv[2:6])
mode = sys.argv[6] if len(sys.argv) > 6 else ""


def bright(r, g, b):
    if mode == "pale":
        return g > 200 and r > 170 and b > 110
    if mode == "tinted":
        return g > 200 and r > 170 and 110 < b < 200
    return g > 150 and (r > 150 or b < 120)


total = 0
n = 0
menu_green = 0
longest_run = 0
left = right = -1
for y in range(max(0, y0), min(height, y1)):
    row = y * width
    run = 0
    for x in range(max(0, x0), min(width, x1)):
        i = row + x
        if bright(red[i], green[i], blue[i]):
            total += x
            n += 1
            left = x if left < 0 else min(left, x)
            right = max(right, x)
        if green[i] > 150 and red[i] < 160 and blue[i] < 100:
            menu_green += 1
            run += 1
            longest_run = max(longest_run, run)
        else:
            run = 0
print("%d %d %d %d %d %d" % (total // n if n else -1, n, menu_green, longest_run, left, right))
