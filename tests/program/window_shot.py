# window_shot.py <window id> <png file>: saves the window's pixels as a PNG (for the test output)
# and prints how many are "<black> <white> <green> <other>" (green: the menu frames' green).
import os, struct, sys, zlib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from window_pixels import grab

width, height, red, green, blue = grab(int(sys.argv[1]))


# Per pixel 1 where the channel passes the test, else 0, as one big integer (a byte per pixel).
def mask(channel, test):
    return int.from_bytes(channel.translate(bytes(1 if test(v) else 0 for v in range(256))), "big")


def count(m):
    return bin(m).count("1")


lit = mask(red, lambda v: v >= 16) | mask(green, lambda v: v >= 16) | mask(blue, lambda v: v >= 16)
white = mask(red, lambda v: v > 200) & mask(green, lambda v: v > 200) & mask(blue, lambda v: v > 200)
greenish = mask(green, lambda v: v > 150) & mask(red, lambda v: v < 160) & mask(blue, lambda v: v < 100)
total = width * height
black = total - count(lit)
counts = [black, count(white), count(greenish)]
counts.append(total - sum(counts))

rgb = bytearray(total * 3)
rgb[0::3], rgb[1::3], rgb[2::3] = red, green, blue
stride = width * 3
png_rows = b"".join(b"\0" + bytes(rgb[y * stride:(y + 1) * stride]) for y in range(height))


def chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)


with open(sys.argv[2], "wb") as f:
    f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(png_rows, 1)) + chunk(b"IEND", b""))
print(*counts)
