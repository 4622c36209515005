# window_pixels.grab(<window id>): the window's pixels from the X server, as its width, its height
# and three byte strings of its red, green and blue channels, row by row.
#
# The tests look at the game's 800 x 480 screen. A test of a larger window (full screen) names the
# game's picture in it in QEL_TEST_VIEW ("<width> <height> <left> <top>" in window pixels, the
# letterbox bars outside it); grab then gives that picture brought to 800 x 480, and grab_window
# the whole window as it is.
import ctypes
import ctypes.util
import operator
import os

VIEW_WIDTH, VIEW_HEIGHT = 800, 480


class _XImage(ctypes.Structure):
    _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int), ("format", ctypes.c_int),
                ("data", ctypes.POINTER(ctypes.c_ubyte)), ("byte_order", ctypes.c_int), ("bitmap_unit", ctypes.c_int),
                ("bitmap_bit_order", ctypes.c_int), ("bitmap_pad", ctypes.c_int), ("depth", ctypes.c_int),
                ("bytes_per_line", ctypes.c_int), ("bits_per_pixel", ctypes.c_int)]


class _Attributes(ctypes.Structure):
    _fields_ = [("x", ctypes.c_int), ("y", ctypes.c_int), ("width", ctypes.c_int), ("height", ctypes.c_int),
                ("rest", ctypes.c_long * 32)]


_x = None
_display = None


def _connect():
    # One connection per process: a watcher grabs many times and must not run out of connections.
    global _x, _display
    if _display is None:
        _x = ctypes.CDLL(ctypes.util.find_library("X11"))
        _x.XOpenDisplay.restype = ctypes.c_void_p
        _x.XGetImage.restype = ctypes.POINTER(_XImage)
        _x.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int, ctypes.c_uint,
                                 ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
        _x.XGetWindowAttributes.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(_Attributes)]
        _x.XDestroyImage.argtypes = [ctypes.POINTER(_XImage)]
        _display = _x.XOpenDisplay(None)
    return _x, _display


def view_rect():
    """The game's picture in the window as (width, height, left, top), or None for the whole window."""
    named = os.environ.get("QEL_TEST_VIEW", "").split()
    return tuple(int(v) for v in named) if len(named) == 4 else None


def to_view(picture):
    """The picture of the game's screen, brought to 800 x 480 (nearest pixels)."""
    rect = view_rect()
    if rect is None:
        return picture
    width, height, red, green, blue = picture
    w, h, left, top = rect
    columns = operator.itemgetter(*[left + x * w // VIEW_WIDTH for x in range(VIEW_WIDTH)])
    channels = []
    for channel in (red, green, blue):
        rows = []
        for y in range(VIEW_HEIGHT):
            start = (top + y * h // VIEW_HEIGHT) * width
            rows.append(bytes(columns(channel[start:start + width])))
        channels.append(b"".join(rows))
    return (VIEW_WIDTH, VIEW_HEIGHT, *channels)


def grab(win):
    return to_view(grab_window(win))


def grab_window(win):
    x, d = _connect()
    a = _Attributes()
    x.XGetWindowAttributes(d, win, ctypes.byref(a))
    image = x.XGetImage(d, win, 0, 0, a.width, a.height, 0xFFFFFFFF, 2)
    img = image.contents
    raw = ctypes.string_at(img.data, img.bytes_per_line * img.height)
    width, height, stride = img.width, img.height, img.bytes_per_line
    x.XDestroyImage(image)
    rows = b"".join(raw[y * stride:y * stride + width * 4] for y in range(height))
    return width, height, rows[2::4], rows[1::4], rows[0::4]


def write_png(path, width, height, red, green, blue):
    """Saves the channels as grab returns them as an RGB PNG file."""
    import struct, zlib

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    rgb = bytearray(width * height * 3)
    rgb[0::3], rgb[1::3], rgb[2::3] = red, green, blue
    stride = width * 3
    rows = b"".join(b"\0" + bytes(rgb[y * stride:(y + 1) * stride]) for y in range(height))
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)) +
                chunk(b"IDAT", zlib.compress(rows, 1)) + chunk(b"IEND", b""))


def read_png(path):
    """An 8-bit RGB or RGBA PNG file's pixels, as grab returns a window's."""
    import struct, zlib

    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError("%s: not a PNG file" % path)
    at, packed = 8, b""
    while at + 8 <= len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        at += 12 + length
        if kind == b"IHDR":
            width, height, depth, colour = struct.unpack(">IIBB", body[:10])
            if depth != 8 or colour not in (2, 6):
                raise ValueError("%s: not 8-bit RGB or RGBA" % path)
        elif kind == b"IDAT":
            packed += body
    step = 3 if colour == 2 else 4
    stride = width * step
    raw = zlib.decompress(packed)
    pixels, above = bytearray(), bytearray(stride)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        row = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        # Each row undoes its own filter against the pixel to its left (a), above (b) and above left (c).
        for x in range(stride):
            a = row[x - step] if x >= step else 0
            b = above[x]
            c = above[x - step] if x >= step else 0
            if kind == 1:
                row[x] = (row[x] + a) & 255
            elif kind == 2:
                row[x] = (row[x] + b) & 255
            elif kind == 3:
                row[x] = (row[x] + (a + b) // 2) & 255
            elif kind == 4:
                guess = a + b - c
                pa, pb, pc = abs(guess - a), abs(guess - b), abs(guess - c)
                row[x] = (row[x] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        pixels += row
        above = row
    return width, height, bytes(pixels[0::step]), bytes(pixels[1::step]), bytes(pixels[2::step])
