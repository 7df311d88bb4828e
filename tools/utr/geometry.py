"""Plane geometry for the layout generator: vectors, cubic Bezier curves,
alignments (chains of straights and arcs measured in kilometres) and the
loader's own curve arithmetic, so that the checks see what the engine sees."""

import math


def add(a, b):
    return (a[0] + b[0], a[1] + b[1])


def sub(a, b):
    return (a[0] - b[0], a[1] - b[1])


def mul(a, k):
    return (a[0] * k, a[1] * k)


def dot(a, b):
    return a[0] * b[0] + a[1] * b[1]


def norm(a):
    return math.hypot(a[0], a[1])


def unit(a):
    n = norm(a)
    if n == 0:
        raise ValueError("zero-length direction")
    return (a[0] / n, a[1] / n)


def left(a):
    """The vector turned a quarter left (counter-clockwise)."""
    return (-a[1], a[0])


def rot(a, ang):
    c, s = math.cos(ang), math.sin(ang)
    return (a[0] * c - a[1] * s, a[0] * s + a[1] * c)


def heading(a):
    return math.atan2(a[1], a[0])


def dirvec(ang):
    return (math.cos(ang), math.sin(ang))


def bez(p, t):
    u = 1 - t
    return (u * u * u * p[0][0] + 3 * t * u * u * p[1][0] + 3 * t * t * u * p[2][0] + t * t * t * p[3][0],
            u * u * u * p[0][1] + 3 * t * u * u * p[1][1] + 3 * t * t * u * p[2][1] + t * t * t * p[3][1])


def bez_tangent(p, t):
    u = 1 - t
    d = (3 * u * u * (p[1][0] - p[0][0]) + 6 * u * t * (p[2][0] - p[1][0]) + 3 * t * t * (p[3][0] - p[2][0]),
         3 * u * u * (p[1][1] - p[0][1]) + 6 * u * t * (p[2][1] - p[1][1]) + 3 * t * t * (p[3][1] - p[2][1]))
    if norm(d) < 1e-12:
        return unit(sub(p[3], p[0]))
    return unit(d)


def bez_length(p, n=100):
    """Length as the loader measures it: the sum of n chords."""
    total, prev = 0.0, p[0]
    for i in range(1, n + 1):
        q = bez(p, i / n)
        total += norm(sub(q, prev))
        prev = q
    return total


def bez_t_at(p, dist):
    """Curve parameter at an arc length from P0 (chord measure, bisection)."""
    full = bez_length(p, 200)
    if dist <= 0:
        return 0.0
    if dist >= full:
        return 1.0
    lo, hi = 0.0, 1.0
    for _ in range(40):
        mid = (lo + hi) / 2
        if bez_length(sub_curve(p, mid), 100) < dist:
            lo = mid
        else:
            hi = mid
    return (lo + hi) / 2


def sub_curve(p, t):
    """The part of the curve from P0 to parameter t (de Casteljau)."""
    a = add(p[0], mul(sub(p[1], p[0]), t))
    b = add(p[1], mul(sub(p[2], p[1]), t))
    c = add(p[2], mul(sub(p[3], p[2]), t))
    d = add(a, mul(sub(b, a), t))
    e = add(b, mul(sub(c, b), t))
    f = add(d, mul(sub(e, d), t))
    return (p[0], a, d, f)


def nearest_t(p, q):
    best_t, best_d = 0.0, float("inf")
    n = 400
    for i in range(n + 1):
        t = i / n
        d = norm(sub(bez(p, t), q))
        if d < best_d:
            best_t, best_d = t, d
    step = 1.0 / n
    for _ in range(30):
        for cand in (best_t - step, best_t + step):
            if 0 <= cand <= 1:
                d = norm(sub(bez(p, cand), q))
                if d < best_d:
                    best_t, best_d = cand, d
        step /= 2
    return best_t, best_d


def hermite(p0, t0, p3, t3, arm=None):
    """A cubic from p0 leaving along t0 to p3 arriving along t3."""
    if arm is None:
        arm = norm(sub(p3, p0)) / 3
    return (p0, add(p0, mul(t0, arm)), sub(p3, mul(t3, arm)), p3)


def curve_radius(p0, p1, p2, p3):
    """The loader's radius: the meeting point of the end normals."""
    a1 = math.atan2(p1[1] - p0[1], p1[0] - p0[0]) + math.pi / 2
    a2 = math.atan2(p2[1] - p3[1], p2[0] - p3[0]) + math.pi / 2

    def fold(a):
        while a < 0:
            a += math.pi
        while a >= math.pi:
            a -= math.pi
        return a
    a1, a2 = fold(a1), fold(a2)
    if a1 == a2:
        return 0.0
    if a1 != math.pi / 2 and a2 != math.pi / 2:
        m1, m2 = math.tan(a1), math.tan(a2)
        if m1 - m2 == 0:
            m1 += 0.00001
        b1 = p0[1] - m1 * p0[0]
        b2 = p3[1] - m2 * p3[0]
        cx = (b2 - b1) / (m1 - m2)
        cy = m1 * cx + b1
    elif a1 == math.pi / 2:
        cx, cy = p0[0], p3[1] - (p3[0] - p0[0]) * math.tan(a2)
    else:
        cx, cy = p3[0], p0[1] - (p0[0] - p3[0]) * math.tan(a1)
    r = (math.hypot(cx - p0[0], cy - p0[1]) + math.hypot(cx - p3[0], cy - p3[1])) / 2
    return 0.0 if r >= 10000 else r


class Alignment:
    """A reference line built from straights and arcs. Positions on it are
    given by a kilometre (or metre) value; offsets are measured to the left
    of the direction of rising values."""

    def __init__(self, name, start, direction_deg, km0, kmsign, unit_m):
        self.name = name
        self.start = start
        self.dir0 = math.radians(direction_deg)
        self.km0 = km0
        self.kmsign = kmsign
        self.unit = unit_m
        self.segments = []   # (kind, length, radius, turn): turn +1 left, -1 right
        self.total = 0.0

    def add_straight(self, length):
        self.segments.append(("straight", length, 0.0, 0))
        self.total += length

    def add_arc(self, length, radius, side):
        self.segments.append(("arc", length, radius, 1 if side == "left" else -1))
        self.total += length

    def _walk(self, s):
        """Position and construction heading at distance s from the start."""
        pos, ang = self.start, self.dir0
        for kind, length, radius, turn in self.segments:
            run = min(s, length)
            if kind == "straight":
                pos = add(pos, mul(dirvec(ang), run))
            else:
                centre = add(pos, mul(dirvec(ang + turn * math.pi / 2), radius))
                a0 = ang - turn * math.pi / 2
                da = turn * run / radius
                pos = add(centre, mul(dirvec(a0 + da), radius))
                ang += da
            s -= run
            if s <= 1e-9:
                return pos, ang
        # beyond the last segment the line runs straight on
        return add(pos, mul(dirvec(ang), s)), ang

    def breaks(self):
        """Values at the joints between segments."""
        out, s = [], 0.0
        for _, length, _, _ in self.segments[:-1]:
            s += length
            out.append(self.km0 + s / self.unit * self.kmsign)
        return out

    def distance(self, km):
        s = (km - self.km0) * self.unit * self.kmsign
        if s < -1e-6 or s > self.total + 1e-6:
            raise ValueError(f"{km} lies outside alignment {self.name}")
        return s

    def pose(self, km):
        """World point and the unit direction of rising values at km."""
        pos, ang = self._walk(self.distance(km))
        d = dirvec(ang)
        if self.kmsign < 0:
            d = mul(d, -1)
        return pos, d

    def point(self, km, off=0.0):
        pos, d = self.pose(km)
        return add(pos, mul(left(d), off))
