# yellow_count.py <window id>: how many pixels of the chicks' yellow the game's window shows above
# the ship's band (a boss of that colour fills thousands of them, a chick a few dozen).
import os, sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from window_pixels import grab

width, height, red, green, blue = grab(int(sys.argv[1]))
rows = min(340, height)
print(sum(1 for i in range(rows * width) if red[i] > 200 and green[i] > 170 and blue[i] < 100))
