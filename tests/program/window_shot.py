# window_shot.py <window id> <png file>: saves the window's pixels as a PNG (for the test output)
# and prints how many are "<black> <white> <green> <other>" (green: the menu frames' green).
import ctypes, ctypes.util, struct, sys, zlib

x = ctypes.CDLL(ctypes.util.find_library("X11"))
x.XOpenDisplay.restype = ctypes.c_void_p


class XImage(ctypes.Structure):
    _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int), ("format", ctypes.c_int),
                ("data", ctypes.POINTER(ctypes.c_ubyte)), ("byte_order", ctypes.c_int), ("bitmap_unit", ctypes.c_int),
                ("bitmap_bit_order", ctypes.c_int), ("bitmap_pad", ctypes.c_int), ("depth", ctypes.c_int),
                ("bytes_per_line", ctypes.c_int), ("bits_per_pixel", ctypes.c_int)]


class Attributes(ctypes.Structure):
    _fields_ = [("x", ctypes.c_int), ("y", ctypes.c_int), ("width", ctypes.c_int), ("height", ctypes.c_int),
                ("rest", ctypes.c_long * 32)]


x.XGetImage.restype = ctypes.POINTER(XImage)
x.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int, ctypes.c_uint, ctypes.c_uint,
                        ctypes.c_ulong, ctypes.c_int]
x.XGetWindowAttributes.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(Attributes)]
d = x.XOpenDisplay(None)
win = int(sys.argv[1])
a = Attributes()
x.XGetWindowAttributes(d, win, ctypes.byref(a))
img = x.XGetImage(d, win, 0, 0, a.width, a.height, 0xFFFFFFFF, 2).contents
raw = ctypes.string_at(img.data, img.bytes_per_line * img.height)
rows = b"".join(raw[y * img.bytes_per_line:y * img.bytes_per_line + img.width * 4] for y in range(img.height))
blue, green, red = rows[0::4], rows[1::4], rows[2::4]


# Per pixel 1 where the channel passes the test, else 0, as one big integer (a byte per pixel).
def mask(channel, test):
    return int.from_bytes(channel.translate(bytes(1 if test(v) else 0 for v in range(256))), "big")


def count(m):
    return bin(m).count("1")


lit = mask(red, lambda v: v >= 16) | mask(green, lambda v: v >= 16) | mask(blue, lambda v: v >= 16)
white = mask(red, lambda v: v > 200) & mask(green, lambda v: v > 200) & mask(blue, lambda v: v > 200)
greenish = mask(green, lambda v: v > 150) & mask(red, lambda v: v < 160) & mask(blue, lambda v: v < 100)
total = img.width * img.height
black = total - count(lit)
counts = [black, count(white), count(greenish)]
counts.append(total - sum(counts))

rgb = bytearray(total * 3)
rgb[0::3], rgb[1::3], rgb[2::3] = red, green, blue
stride = img.width * 3
png_rows = b"".join(b"\0" + bytes(rgb[y * stride:(y + 1) * stride]) for y in range(img.height))


def chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)


with open(sys.argv[2], "wb") as f:
    f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", img.width, img.height, 8, 2, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(png_rows, 1)) + chunk(b"IEND", b""))
print(*counts)
