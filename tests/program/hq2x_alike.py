#!/usr/bin/env python3
# hq2x_alike.py [--overlap] <pictures A> <pictures B> <pixels> <region>...: whether two pictures of the same
# screen (PNG, or JPEG through the data generator's --png) show the same shapes at the same places.
# Either may be several pictures of the screen, comma-separated, taken moments apart: their
# per-pixel median stands for the screen, without what moves across it (snowflakes, stars). A region
# is "name:x0,y0,x1,y1:kind" with kind white (every channel above 200, beside another such pixel:
# text and titles, not single stars), letters (white but for large white shapes: captions over a
# flock), green (the
# menu frames' and labels' green), lit (any channel above 90: art on a dark sky) or solid (lit
# pixels whose eight neighbours are lit too: shapes, without the stars' specks). For each region prints
# "<name> <count A> <count B> <box A> <box B> <centre A> <centre B>", where the box holds the middle
# 92 % of the pixels of that kind along each axis (a star or two at its edge does not move it) and the
# centre is their mean; ends with status 1 when, in some region, one picture has such pixels and the
# other hardly any, or a box edge or the centre lies more than <pixels> apart. A region where both
# hold only specks (under half a percent of it) has nothing to place and passes. With --overlap a
# region is compared by where its pixels lie instead: at least 90 % of each picture's pixels of the
# kind must lie within <pixels> of the other's (the boxes then only inform).
import os
import re
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from window_pixels import read_png


def load(path, converter):
    if path.endswith(".png"):
        return read_png(path)
    with tempfile.TemporaryDirectory() as folder:
        png = os.path.join(folder, "picture.png")
        subprocess.run([converter, "--png", path, png], check=True)
        return read_png(png)


def median(pictures):
    if len(pictures) == 1:
        return pictures[0]
    width, height = pictures[0][0], pictures[0][1]
    middle = len(pictures) // 2
    channels = []
    for c in (2, 3, 4):
        values = [p[c] for p in pictures]
        channels.append(bytes(sorted(column)[middle] for column in zip(*values)))
    return (width, height, *channels)


def bits(channel, test):
    """Per pixel 1 where the channel passes the test, else 0, as one big integer (a byte a pixel)."""
    return int.from_bytes(channel.translate(bytes(1 if test(v) else 0 for v in range(256))), "big")


def mask(picture, kind):
    width, height, red, green, blue = picture
    row = 8 * width
    if kind == "white":
        m = bits(red, lambda v: v > 200) & bits(green, lambda v: v > 200) & bits(blue, lambda v: v > 200)
        # A white pixel alone is a star: letters have white neighbours.
        m &= (m << 8) | (m >> 8) | (m << row) | (m >> row)
    elif kind == "letters":
        # White text without the white of large shapes: every white pixel within three of the
        # middle of a white 7 x 7 block belongs to a body (a chicken flying through the captions'
        # band), while a letter's stroke is narrower than that.
        m = bits(red, lambda v: v > 200) & bits(green, lambda v: v > 200) & bits(blue, lambda v: v > 200)
        m &= (m << 8) | (m >> 8) | (m << row) | (m >> row)
        body = m
        for step in (8, row):
            eroded = body
            for k in range(1, 4):
                eroded &= (body << (k * step)) & (body >> (k * step))
            body = eroded
        for step in (8, row):
            grown = body
            for k in range(1, 4):
                grown |= (body << (k * step)) | (body >> (k * step))
            body = grown
        m &= ~body
    elif kind == "green":
        m = bits(green, lambda v: v > 150) & bits(red, lambda v: v < 160) & bits(blue, lambda v: v < 100)
    else:
        m = bits(red, lambda v: v > 90) | bits(green, lambda v: v > 90) | bits(blue, lambda v: v > 90)
        if kind == "solid":
            # Only pixels whose eight neighbours are lit too: shapes, not the specks of stars.
            for shift in (8, row, row - 8, row + 8):
                m &= (m << shift) & (m >> shift)
    return m.to_bytes(width * height, "big")


def region_bits(picture, pixels, x0, y0, x1, y1):
    """The kind's pixels of the region as one big integer, a byte a pixel, the rest cleared."""
    width, height = picture[0], picture[1]
    kept = bytearray(width * height)
    for y in range(max(0, y0), min(height, y1)):
        a, b = y * width + max(0, x0), y * width + min(width, x1)
        kept[a:b] = pixels[a:b]
    return int.from_bytes(kept, "big")


def overlap(picture, a, b, reach):
    """Of a's pixels, the share that lies within reach pixels (across and down) of one of b's."""
    row = 8 * picture[0]
    grown = b
    for _ in range(reach):
        grown |= (grown << 8) | (grown >> 8)
    for _ in range(reach):
        grown |= (grown << row) | (grown >> row)
    total = bin(a).count("1")
    return bin(a & grown).count("1") / total if total else 1.0


def measure(picture, pixels, x0, y0, x1, y1):
    width, height = picture[0], picture[1]
    xs, ys = [], []
    for y in range(max(0, y0), min(height, y1)):
        start = y * width
        for hit in re.finditer(b"\x01", pixels[start + max(0, x0):start + min(width, x1)]):
            xs.append(max(0, x0) + hit.start())
            ys.append(y)
    if not xs:
        return 0, None, None
    xs.sort()
    ys.sort()
    cut = len(xs) * 1 // 100
    box = (xs[cut], ys[cut], xs[-1 - cut], ys[-1 - cut])
    centre = (sum(xs) / len(xs), sum(ys) / len(ys))
    return len(xs), box, centre


def main():
    converter = os.environ.get("QEL_PNG_CONVERTER", "qeldatagen")
    # --overlap: a region is alike when nearly all the kind's pixels of each picture lie within the
    # pixels given of the other's (for pictures whose backgrounds hold bright specks of their own).
    by_overlap = sys.argv[1] == "--overlap"
    if by_overlap:
        del sys.argv[1]
    a, b = (median([load(path, converter) for path in arg.split(",")]) for arg in sys.argv[1:3])
    limit = float(sys.argv[3])
    bad = []
    masks = {}
    for region in sys.argv[4:]:
        name, rect, kind = region.split(":")
        x0, y0, x1, y1 = (int(v) for v in rect.split(","))
        if kind not in masks:
            masks[kind] = (mask(a, kind), mask(b, kind))
        na, box_a, centre_a = measure(a, masks[kind][0], x0, y0, x1, y1)
        nb, box_b, centre_b = measure(b, masks[kind][1], x0, y0, x1, y1)
        fmt = lambda t: "-" if t is None else ",".join("%.0f" % v for v in t)
        print("%s %d %d %s %s %s %s" % (name, na, nb, fmt(box_a), fmt(box_b), fmt(centre_a), fmt(centre_b)))
        # Specks in both (a few stars, a frame gone dark): nothing there to place.
        if max(na, nb) * 200 < (x1 - x0) * (y1 - y0):
            continue
        if by_overlap:
            ra, rb = region_bits(a, masks[kind][0], x0, y0, x1, y1), region_bits(b, masks[kind][1], x0, y0, x1, y1)
            shares = (overlap(a, ra, rb, int(limit)), overlap(b, rb, ra, int(limit)))
            print("%s overlap %.3f %.3f" % (name, *shares))
            if min(shares) < 0.9:
                bad.append("%s: only %.0f %% and %.0f %% of the %s pixels lie within %d pixels of the other's" %
                           (name, 100 * shares[0], 100 * shares[1], kind, limit))
            continue
        if min(na, nb) * 4 < max(na, nb) or min(na, nb) < 8:
            bad.append("%s: %d against %d %s pixels" % (name, na, nb, kind))
            continue
        if max(abs(p - q) for p, q in zip(box_a, box_b)) > limit:
            bad.append("%s: box %s against %s" % (name, fmt(box_a), fmt(box_b)))
        if max(abs(p - q) for p, q in zip(centre_a, centre_b)) > limit:
            bad.append("%s: centre %s against %s" % (name, fmt(centre_a), fmt(centre_b)))
    for line in bad:
        print("unlike: " + line)
    sys.exit(1 if bad else 0)


if __name__ == "__main__":
    main()
