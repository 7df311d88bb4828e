"""A small RGB raster with anti-aliased shapes and a PNG writer and reader.

Coordinates of shapes are continuous: pixel (i, j) covers [i, i+1) x [j, j+1).
Coverage is found by supersampling, so every picture comes out the same on
every machine (no fonts, no system libraries beyond zlib).
"""
import math
import struct
import zlib

SS = 4  # supersampling grid per pixel side
_OFFS = [(k + 0.5) / SS for k in range(SS)]


def clamp8(v):
    return 0 if v < 0 else 255 if v > 255 else int(round(v))


def mix(c1, c2, t):
    """Colour between c1 (t=0) and c2 (t=1)."""
    return tuple(clamp8(a + (b - a) * t) for a, b in zip(c1, c2))


def shade(c, f):
    """Lighter (f > 0) or darker (f < 0) by a fraction towards white or black."""
    if f >= 0:
        return mix(c, (255, 255, 255), f)
    return mix(c, (0, 0, 0), -f)


class Image:
    def __init__(self, w, h, fill=(0, 0, 0)):
        self.w = w
        self.h = h
        self.px = bytearray(bytes(fill) * (w * h))

    def copy(self):
        im = Image.__new__(Image)
        im.w, im.h, im.px = self.w, self.h, bytearray(self.px)
        return im

    # -- pixels ------------------------------------------------------------
    def get(self, x, y):
        i = (y * self.w + x) * 3
        return (self.px[i], self.px[i + 1], self.px[i + 2])

    def put(self, x, y, c):
        if 0 <= x < self.w and 0 <= y < self.h:
            i = (y * self.w + x) * 3
            self.px[i], self.px[i + 1], self.px[i + 2] = c

    def blend(self, x, y, c, a):
        if a <= 0 or not (0 <= x < self.w and 0 <= y < self.h):
            return
        i = (y * self.w + x) * 3
        if a >= 1:
            self.px[i], self.px[i + 1], self.px[i + 2] = c
            return
        p = self.px
        p[i] = clamp8(p[i] + (c[0] - p[i]) * a)
        p[i + 1] = clamp8(p[i + 1] + (c[1] - p[i + 1]) * a)
        p[i + 2] = clamp8(p[i + 2] + (c[2] - p[i + 2]) * a)

    def rect(self, x0, y0, x1, y1, c):
        """Fills the pixels x0..x1-1, y0..y1-1."""
        x0, y0 = max(0, x0), max(0, y0)
        x1, y1 = min(self.w, x1), min(self.h, y1)
        if x1 <= x0:
            return
        row = bytes(c) * (x1 - x0)
        for y in range(y0, y1):
            i = (y * self.w + x0) * 3
            self.px[i:i + len(row)] = row

    def frame(self, x0, y0, x1, y1, c, t=1):
        self.rect(x0, y0, x1, y0 + t, c)
        self.rect(x0, y1 - t, x1, y1, c)
        self.rect(x0, y0, x0 + t, y1, c)
        self.rect(x1 - t, y0, x1, y1, c)

    def paste(self, src, sx, sy, w, h, x, y, transparent=None):
        for j in range(h):
            for i in range(w):
                c = src.get(sx + i, sy + j)
                if transparent is not None and c == transparent:
                    continue
                self.put(x + i, y + j, c)

    def replace(self, old, new):
        for y in range(self.h):
            for x in range(self.w):
                if self.get(x, y) == old:
                    self.put(x, y, new)

    # -- anti-aliased shapes ----------------------------------------------
    def cover(self, bbox, inside, c, alpha=1.0, whole=None):
        """Paints colour c over the pixels of bbox with the fraction of
        subsamples for which inside(x, y) holds. whole(px, py), when given,
        says a pixel lies wholly inside, which spares sampling it."""
        x0, y0, x1, y1 = bbox
        x0, y0 = max(0, int(math.floor(x0))), max(0, int(math.floor(y0)))
        x1, y1 = min(self.w, int(math.ceil(x1))), min(self.h, int(math.ceil(y1)))
        n = SS * SS
        for py in range(y0, y1):
            for px in range(x0, x1):
                if whole is not None and whole(px, py):
                    self.blend(px, py, c, alpha)
                    continue
                k = 0
                for oy in _OFFS:
                    fy = py + oy
                    for ox in _OFFS:
                        if inside(px + ox, fy):
                            k += 1
                if k:
                    self.blend(px, py, c, alpha * k / n)

    def disc(self, cx, cy, r, c, alpha=1.0):
        r2 = r * r
        self.cover((cx - r - 1, cy - r - 1, cx + r + 1, cy + r + 1),
                   lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r2, c, alpha)

    def ring(self, cx, cy, r_out, r_in, c, alpha=1.0):
        ro2, ri2 = r_out * r_out, r_in * r_in
        self.cover((cx - r_out - 1, cy - r_out - 1, cx + r_out + 1, cy + r_out + 1),
                   lambda x, y: ri2 < (x - cx) ** 2 + (y - cy) ** 2 <= ro2, c, alpha)

    def ellipse(self, cx, cy, rx, ry, c, alpha=1.0):
        self.cover((cx - rx - 1, cy - ry - 1, cx + rx + 1, cy + ry + 1),
                   lambda x, y: ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2 <= 1, c, alpha)

    def segment(self, x1, y1, x2, y2, width, c, alpha=1.0, cap=True):
        """A thick line; round ends when cap, else square-cut at the ends."""
        hw = width / 2.0
        dx, dy = x2 - x1, y2 - y1
        L2 = dx * dx + dy * dy
        if L2 == 0:
            if cap:
                self.disc(x1, y1, hw, c, alpha)
            return

        def inside(x, y):
            t = ((x - x1) * dx + (y - y1) * dy) / L2
            if t < 0 or t > 1:
                if not cap:
                    return False
                t = 0 if t < 0 else 1
            qx, qy = x1 + t * dx - x, y1 + t * dy - y
            return qx * qx + qy * qy <= hw * hw

        self.cover((min(x1, x2) - hw - 1, min(y1, y2) - hw - 1,
                    max(x1, x2) + hw + 1, max(y1, y2) + hw + 1), inside, c, alpha)

    def polyline(self, pts, width, c, alpha=1.0):
        for (a, b), (p, q) in zip(pts, pts[1:]):
            self.segment(a, b, p, q, width, c, alpha)

    def polygon(self, pts, c, alpha=1.0):
        xs = [p[0] for p in pts]
        ys = [p[1] for p in pts]
        n = len(pts)

        def inside(x, y):
            r = False
            j = n - 1
            for i in range(n):
                xi, yi = pts[i]
                xj, yj = pts[j]
                if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
                    r = not r
                j = i
            return r

        self.cover((min(xs) - 1, min(ys) - 1, max(xs) + 1, max(ys) + 1), inside, c, alpha)

    def rounded_rect(self, x0, y0, x1, y1, r, c, alpha=1.0):
        """Rectangle [x0, x1) x [y0, y1) with rounded corners of radius r."""
        def inside(x, y):
            if x < x0 or x >= x1 or y < y0 or y >= y1:
                return False
            cx = min(max(x, x0 + r), x1 - r)
            cy = min(max(y, y0 + r), y1 - r)
            return (x - cx) ** 2 + (y - cy) ** 2 <= r * r

        lo, hi = _OFFS[0], _OFFS[-1]

        def whole(px, py):
            # Every sample inside the rectangle and none in a corner square.
            ax, bx, ay, by = px + lo, px + hi, py + lo, py + hi
            if ax < x0 or bx >= x1 or ay < y0 or by >= y1:
                return False
            return (ax >= x0 + r and bx <= x1 - r) or (ay >= y0 + r and by <= y1 - r)
        self.cover((x0 - 1, y0 - 1, x1 + 1, y1 + 1), inside, c, alpha, whole)

    def gradient_rect(self, x0, y0, x1, y1, c_top, c_bottom):
        for y in range(y0, y1):
            t = (y - y0) / max(1, (y1 - y0 - 1))
            self.rect(x0, y, x1, y + 1, mix(c_top, c_bottom, t))


# -- PNG -------------------------------------------------------------------
def _chunk(kind, data):
    return (struct.pack(">I", len(data)) + kind + data
            + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))


def png_bytes(img, alpha=None):
    """PNG of an Image; alpha (bytes, one per pixel) makes it RGBA."""
    w, h = img.w, img.h
    raw = bytearray()
    if alpha is None:
        stride = w * 3
        for y in range(h):
            raw.append(0)
            raw += img.px[y * stride:(y + 1) * stride]
        ctype = 2
    else:
        for y in range(h):
            raw.append(0)
            for x in range(w):
                i = (y * w + x) * 3
                raw += img.px[i:i + 3]
                raw.append(alpha[y * w + x])
        ctype = 6
    ihdr = struct.pack(">IIBBBBB", w, h, 8, ctype, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + _chunk(b"IHDR", ihdr)
            + _chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + _chunk(b"IEND", b""))


def read_png(data):
    """Decodes an 8-bit RGB or RGBA PNG: (width, height, channels, pixel bytes)."""
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError("not a PNG")
    pos = 8
    idat = bytearray()
    w = h = ctype = None
    while pos < len(data):
        (n,) = struct.unpack(">I", data[pos:pos + 4])
        kind = data[pos + 4:pos + 8]
        body = data[pos + 8:pos + 8 + n]
        pos += 12 + n
        if kind == b"IHDR":
            w, h, depth, ctype, _, _, interlace = struct.unpack(">IIBBBBB", body)
            if depth != 8 or ctype not in (2, 6) or interlace:
                raise ValueError("unsupported PNG format")
        elif kind == b"IDAT":
            idat += body
        elif kind == b"IEND":
            break
    ch = 3 if ctype == 2 else 4
    raw = zlib.decompress(bytes(idat))
    stride = w * ch
    out = bytearray(stride * h)
    prev = bytearray(stride)
    p = 0
    for y in range(h):
        f = raw[p]
        line = bytearray(raw[p + 1:p + 1 + stride])
        p += 1 + stride
        for i in range(stride):
            a = line[i - ch] if i >= ch else 0
            b = prev[i]
            c = prev[i - ch] if i >= ch else 0
            if f == 1:
                line[i] = (line[i] + a) & 255
            elif f == 2:
                line[i] = (line[i] + b) & 255
            elif f == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif f == 4:
                pa, pb, pc = abs(b - c), abs(a - c), abs(a + b - 2 * c)
                pr = a if pa <= pb and pa <= pc else b if pb <= pc else c
                line[i] = (line[i] + pr) & 255
        out[y * stride:(y + 1) * stride] = line
        prev = line
    return w, h, ch, bytes(out)
