"""A small RGBA layer for pictures that need real transparency (seal masks,
hand pictures, cursors): shapes are composited 'over' with coverage."""
import math

from raster import SS, _OFFS, Image, clamp8


class Layer:
    def __init__(self, w, h):
        self.w, self.h = w, h
        self.c = [[(0.0, 0.0, 0.0)] * w for _ in range(h)]
        self.a = [[0.0] * w for _ in range(h)]

    def over(self, x, y, col, a):
        if a <= 0 or not (0 <= x < self.w and 0 <= y < self.h):
            return
        a0 = self.a[y][x]
        na = a + a0 * (1 - a)
        c0 = self.c[y][x]
        self.c[y][x] = tuple((col[k] * a + c0[k] * a0 * (1 - a)) / na for k in range(3))
        self.a[y][x] = na

    def cover(self, bbox, inside, col, alpha=1.0):
        x0, y0, x1, y1 = bbox
        x0, y0 = max(0, int(math.floor(x0))), max(0, int(math.floor(y0)))
        x1, y1 = min(self.w, int(math.ceil(x1))), min(self.h, int(math.ceil(y1)))
        n = SS * SS
        for py in range(y0, y1):
            for px in range(x0, x1):
                k = 0
                for oy in _OFFS:
                    for ox in _OFFS:
                        if inside(px + ox, py + oy):
                            k += 1
                if k:
                    self.over(px, py, col, alpha * k / n)

    def sdf(self, f, bbox, col, alpha=1.0):
        self.cover(bbox, lambda x, y: f(x, y) <= 0, col, alpha)

    def disc(self, cx, cy, r, col, alpha=1.0):
        self.sdf(lambda x, y: math.hypot(x - cx, y - cy) - r,
                 (cx - r - 1, cy - r - 1, cx + r + 1, cy + r + 1), col, alpha)

    def ellipse(self, cx, cy, rx, ry, col, alpha=1.0):
        self.cover((cx - rx - 1, cy - ry - 1, cx + rx + 1, cy + ry + 1),
                   lambda x, y: ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2 <= 1, col, alpha)

    def segment(self, x1, y1, x2, y2, width, col, alpha=1.0):
        hw = width / 2.0
        dx, dy = x2 - x1, y2 - y1
        L2 = dx * dx + dy * dy or 1e-9

        def inside(x, y):
            t = max(0.0, min(1.0, ((x - x1) * dx + (y - y1) * dy) / L2))
            return (x1 + t * dx - x) ** 2 + (y1 + t * dy - y) ** 2 <= hw * hw

        self.cover((min(x1, x2) - hw - 1, min(y1, y2) - hw - 1,
                    max(x1, x2) + hw + 1, max(y1, y2) + hw + 1), inside, col, alpha)

    def polyline(self, pts, width, col, alpha=1.0):
        for p, q in zip(pts, pts[1:]):
            self.segment(p[0], p[1], q[0], q[1], width, col, alpha)

    def polygon(self, pts, col, alpha=1.0):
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

        xs = [p[0] for p in pts]
        ys = [p[1] for p in pts]
        self.cover((min(xs) - 1, min(ys) - 1, max(xs) + 1, max(ys) + 1), inside, col, alpha)

    # -- results ----------------------------------------------------------
    def colour(self, x, y):
        return tuple(clamp8(v) for v in self.c[y][x])

    def alpha8(self, x, y):
        return clamp8(self.a[y][x] * 255)

    def flatten_keyed(self, key, threshold=0.5, edge_towards=None):
        """Image with pixels below the alpha threshold set to the key colour.
        Kept pixels with partial alpha are blended towards edge_towards."""
        im = Image(self.w, self.h, key)
        for y in range(self.h):
            for x in range(self.w):
                a = self.a[y][x]
                if a >= threshold:
                    c = self.c[y][x]
                    if edge_towards is not None and a < 1:
                        c = tuple(v * a + e * (1 - a) for v, e in zip(c, edge_towards))
                    c = tuple(clamp8(v) for v in c)
                    if c == key:
                        c = (c[0] ^ 1, c[1], c[2])
                    im.put(x, y, c)
        return im
