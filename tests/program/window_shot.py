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
counts = [0, 0, 0, 0]
rows = []
for y in range(img.height):
    row = raw[y * img.bytes_per_line:y * img.bytes_per_line + img.width * 4]
    out = bytearray()
    for i in range(0, len(row), 4):
        b, g, r = row[i], row[i + 1], row[i + 2]
        out += bytes((r, g, b))
        if r < 16 and g < 16 and b < 16: counts[0] += 1
        elif r > 200 and g > 200 and b > 200: counts[1] += 1
        elif g > 150 and r < 160 and b < 100: counts[2] += 1
        else: counts[3] += 1
    rows.append(b"\0" + bytes(out))


def chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)


with open(sys.argv[2], "wb") as f:
    f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", img.width, img.height, 8, 2, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(b"".join(rows))) + chunk(b"IEND", b""))
print(*counts)
