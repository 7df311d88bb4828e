"""The sprite sheets shared by the desks: big lamps "SZD", small lamps and
counter digits "PODSWKN", seals "PLOMBY", the two hand pictures and the two
hand cursors."""
import math

from raster import SS, _OFFS, Image, mix, clamp8
from layer import Layer
from style import (WHITE, RED, TRACK, GLASS_DARK, GLASS, SMALL_COLOURS,
                   sdf_box, sdf_disc, sdf_bar)

BLACK = (0, 0, 0)
R2 = math.sqrt(2.0)


# -- glass ----------------------------------------------------------------
def glass(img, ox, oy, size, sdf, colour, lit, backdrop=TRACK):
    """Paints a lamp glass given by its signed distance function (cell
    coordinates) into the size x size cell at (ox, oy). Pixels the glass does
    not touch stay as they are; its edge blends into the backdrop colour, which
    is what the desk shows under the glass."""
    edge = mix(colour, BLACK, 0.35 if lit else 0.25)
    hi = mix(colour, WHITE, 0.45 if lit else 0.10)
    n = SS * SS
    for y in range(size):
        for x in range(size):
            k_in = k_mid = k_core = 0
            for sy in _OFFS:
                for sx in _OFFS:
                    d = sdf(x + sx, y + sy)
                    if d <= 0:
                        k_in += 1
                        if d <= -1.0:
                            k_mid += 1
                            if d <= -2.2:
                                k_core += 1
            if not k_in:
                continue
            c = mix(backdrop, edge, k_in / n)
            c = mix(c, colour, k_mid / n)
            c = mix(c, hi, 0.6 * k_core / n)
            if c == WHITE:
                c = (254, 254, 254)
            img.put(ox + x, oy + y, c)


def polygon_sdf(pts):
    """Signed distance to a polygon (negative inside)."""
    n = len(pts)

    def f(x, y):
        d = 1e9
        inside = False
        j = n - 1
        for i in range(n):
            (xi, yi), (xj, yj) = pts[i], pts[j]
            ex, ey = xj - xi, yj - yi
            L2 = ex * ex + ey * ey
            t = max(0.0, min(1.0, ((x - xi) * ex + (y - yi) * ey) / L2))
            d = min(d, math.hypot(xi + t * ex - x, yi + t * ey - y))
            if (yi > y) != (yj > y) and x < ex * (y - yi) / (ey or 1e-12) + xi:
                inside = not inside
            j = i
        return -d if inside else d

    return f


# -- SZD: big lamps, 37 x 37 cells -------------------------------------------
C = 18.5          # cell centre
HW = 2.5          # half width of a lamp slot
DIAG_IN, DIAG_OUT = 6.0, 21.0   # slot on a half diagonal, distances from the centre


def _diag(a, b):
    return (C + a / R2, C - a / R2, C + b / R2, C - b / R2)


def big_shape(t):
    """Shape of lamp type t (0..11) in its natural orientation."""
    if t == 0:      # whole straight slot
        return lambda x, y: sdf_box(x, y, C, C, 15.5, HW, 1.0)
    if t == 1:      # whole diagonal slot, SW corner to NE corner
        a = _diag(-DIAG_OUT, DIAG_OUT)
        return lambda x, y: sdf_bar(x, y, *a, HW)
    if t in (2, 3):  # half straight slot, centre to E
        return lambda x, y: sdf_box(x, y, 28.5, C, 5.5, HW, 1.0)
    if t == 4:      # round lens above a label
        return lambda x, y: sdf_disc(x, y, C, 15.5, 9.0)
    if t in (5, 6):  # half diagonal slot, centre to NE
        a = _diag(DIAG_IN, DIAG_OUT)
        return lambda x, y: sdf_bar(x, y, *a, HW)
    if t == 7:      # bend: W half and NE half diagonal
        a = _diag(0.0, DIAG_OUT)
        return lambda x, y: min(sdf_box(x, y, 10.75, C, 7.75, HW, 1.0),
                                sdf_bar(x, y, *a, HW))
    if t == 8:      # derailer block: a bar across the rail
        return lambda x, y: sdf_box(x, y, C, C, 2.0, 6.5, 1.0)
    if t == 9:      # straight slot parted for a button in the middle
        return lambda x, y: min(sdf_box(x, y, 7.5, C, 4.5, HW, 1.0),
                                sdf_box(x, y, 29.5, C, 4.5, HW, 1.0))
    if t == 10:     # block window above a label
        return lambda x, y: sdf_box(x, y, C, 14.5, 10.0, 7.5, 1.5)
    if t == 11:     # small square indicator
        return lambda x, y: sdf_box(x, y, C, C, 5.5, 5.5, 1.5)
    raise ValueError(t)


# types whose column 4 stays empty
NO_STATE4 = (7, 9)
GREEN4 = (3, 6)


def big_lamp_colour(t, s):
    if s == 4:
        return GLASS["green"] if t in GREEN4 else GLASS[4]
    return GLASS[s]


def two_state_shapes():
    """Types 12..17: (shape, lit colour)."""
    arrow_e = polygon_sdf([(9.5, 10.5), (27.5, C), (9.5, 26.5)])
    arrow_w = polygon_sdf([(27.5, 10.5), (9.5, C), (27.5, 26.5)])
    lens = lambda x, y: sdf_disc(x, y, C, C, 7.5)
    bar = lambda x, y: sdf_box(x, y, C, C, 9.5, HW, 1.0)
    return [(arrow_e, GLASS[1]), (arrow_w, GLASS[1]), (lens, GLASS[1]),
            (lens, GLASS[2]), (bar, GLASS[1]), (bar, GLASS[2])]


def make_szd():
    img = Image(185, 555, WHITE)
    for t in range(12):
        shape = big_shape(t)
        for s in range(5):
            if s == 4 and t in NO_STATE4:
                continue
            if s == 0:
                glass(img, 37 * s, 37 * t, 37, shape, GLASS_DARK, False)
            else:
                glass(img, 37 * s, 37 * t, 37, shape, big_lamp_colour(t, s), True)
    for k, (shape, lit) in enumerate(two_state_shapes()):
        ox = 74 * (k % 2)
        oy = 444 + 37 * (k // 2)
        glass(img, ox, oy, 37, shape, GLASS_DARK, False)
        glass(img, ox + 37, oy, 37, shape, lit, True)
    return img


# -- PODSWKN: small lamps, 13 x 13 cells, and counter digits ------------------
c = 6.5


def small_row(r):
    """(outer frame sdf, frame colour, glass sdf) of small-lamp sheet row r."""
    ring = (170, 172, 176)
    if r == 0:
        return (lambda x, y: sdf_disc(x, y, c, c, 5.6), BLACK,
                lambda x, y: sdf_disc(x, y, c, c, 4.2))
    if r == 1:
        return (lambda x, y: sdf_disc(x, y, c, c, 4.6), BLACK,
                lambda x, y: sdf_disc(x, y, c, c, 3.3))
    if r == 2:
        return (lambda x, y: sdf_box(x, y, c, c, 4.5, 4.5, 0.8), BLACK,
                lambda x, y: sdf_box(x, y, c, c, 3.4, 3.4, 0.8))
    if r == 3:
        return (lambda x, y: sdf_disc(x, y, c, c, 6.3), ring,
                lambda x, y: sdf_disc(x, y, c, c, 4.6))
    if r == 4:
        return (lambda x, y: sdf_disc(x, y, c, c, 5.4), ring,
                lambda x, y: sdf_disc(x, y, c, c, 3.8))
    if r == 5:
        return (polygon_sdf([(2.0, 1.5), (12.0, c), (2.0, 11.5)]), BLACK,
                polygon_sdf([(3.4, 3.6), (9.6, c), (3.4, 9.4)]))
    if r == 6:
        return (lambda x, y: sdf_box(x, y, c, c, 5.6, 2.6, 0.8), BLACK,
                lambda x, y: sdf_box(x, y, c, c, 4.5, 1.5, 0.8))
    if r == 7:
        return (lambda x, y: sdf_disc(x, y, c, c, 5.8), (58, 60, 64),
                lambda x, y: sdf_disc(x, y, c, c, 3.9))
    if r == 8:
        return (lambda x, y: abs(x - c) + abs(y - c) - 5.8, BLACK,
                lambda x, y: abs(x - c) + abs(y - c) - 4.2)
    raise ValueError(r)


def _frame(img, ox, oy, sdf, colour, ring):
    """Hard-edged frame (no light fringe against the transparent white)."""
    for y in range(13):
        for x in range(13):
            k = sum(1 for sy in _OFFS for sx in _OFFS if sdf(x + sx, y + sy) <= 0)
            if k * 2 >= SS * SS:
                col = colour
                if ring:  # a little light from the top left on metal rings
                    col = mix(colour, WHITE, 0.35) if x + y < 11 else mix(colour, BLACK, 0.15)
                img.put(ox + x, oy + y, col)


DIGITS_3X5 = {
    0: ["###", "#.#", "#.#", "#.#", "###"],
    1: [".#.", "##.", ".#.", ".#.", "###"],
    2: ["###", "..#", "###", "#..", "###"],
    3: ["###", "..#", ".##", "..#", "###"],
    4: ["#.#", "#.#", "###", "..#", "..#"],
    5: ["###", "#..", "###", "..#", "###"],
    6: ["###", "#..", "###", "#.#", "###"],
    7: ["###", "..#", ".#.", ".#.", ".#."],
    8: ["###", "#.#", "###", "#.#", "###"],
    9: ["###", "#.#", "###", "..#", "###"],
}
DRUM = (26, 26, 28)
DIGIT_INK = (236, 236, 228)


def make_podswkn():
    img = Image(185, 117, WHITE)
    for r in range(9):
        frame, fcol, lens = small_row(r)
        for col in range(7):
            for lit in (0, 1):
                s = 2 * col + lit
                if r == 8 and s >= 11:
                    continue   # that corner of the sheet holds the digits
                ox, oy = 13 * s, 13 * r
                _frame(img, ox, oy, frame, fcol, fcol != BLACK)
                dark, light = SMALL_COLOURS[col]
                glass(img, ox, oy, 13, lens, light if lit else dark, bool(lit),
                      backdrop=BLACK if fcol == BLACK else mix(fcol, BLACK, 0.5))
    # Counter drums: digit d whole at (144 + 4d, 110), 5 x 7; the same place
    # 3 pixels higher shows the drum half turned, the next digit's foot above.
    img.rect(144, 107, 185, 117, DRUM)
    for d in range(10):
        x0 = 144 + 4 * d + 1
        for j, row in enumerate(DIGITS_3X5[d]):
            for i, b in enumerate(row):
                if b == "#":
                    img.put(x0 + i, 111 + j, DIGIT_INK)
        nxt = DIGITS_3X5[(d + 1) % 10]
        for j in range(3):
            for i, b in enumerate(nxt[2 + j]):
                if b == "#":
                    img.put(x0 + i, 107 + j, mix(DIGIT_INK, DRUM, 0.25))
    return img


# -- PLOMBY: five seals 25 x 31 and their masks --------------------------------
SEAL_VARIANTS = [
    # (lead centre dx, dy, twist phase, tail style, light wire)
    (-2.0, 0.0, 0.0, 0, False),
    (2.0, 1.0, 1.6, 1, False),
    (0.0, 0.5, 0.8, 2, True),
    (-1.0, 1.5, 2.4, 1, False),
    (1.5, -0.5, 3.1, 0, True),
]


def seal_layer(p):
    dx, dy, phase, tail, light = SEAL_VARIANTS[p]
    L = Layer(25, 31)
    # a wire with a dark edge, so it reads on light and on dark panels; the
    # light wires are the variants for dark backgrounds
    edge = (40, 42, 48)
    wire = (222, 222, 228) if light else (96, 98, 106)
    wire_hi = (252, 252, 254) if light else (140, 142, 150)
    kx, ky = 12.5, 6.5             # the button's centre
    # the loop round the knob
    L.cover((0, 0, 25, 16), lambda x, y: 5.6 <= math.hypot(x - kx, y - ky) <= 7.6, edge)
    L.cover((0, 0, 25, 16), lambda x, y: 6.1 <= math.hypot(x - kx, y - ky) <= 7.1, wire)
    # two strands twisted down to the lead
    lx, ly = kx + dx, 22.0 + dy
    strands = []
    for s in (0, 1):
        pts = []
        for k in range(13):
            t = k / 12.0
            y = (ky + 7.0) + t * (ly - 4.0 - ky - 7.0)
            x = kx + t * dx + 1.3 * math.sin(phase + t * 9.0 + s * math.pi)
            pts.append((x, y))
        strands.append(pts)
    for pts in strands:
        L.polyline(pts, 2.0, edge)
    for s, pts in enumerate(strands):
        L.polyline(pts, 0.9, wire if s == 0 else wire_hi)
    # wire ends below the lead
    ends = [((lx - 1, ly + 3), (lx - 3, ly + 8.5)), ((lx + 1, ly + 3), (lx + 2.5, ly + 8))]
    if tail == 1:
        ends = [((lx - 1, ly + 3), (lx - 1.5, ly + 8.5)), ((lx + 1, ly + 3), (lx + 4, ly + 7))]
    elif tail == 2:
        ends = [((lx, ly + 3), (lx - 4, ly + 6.5)), ((lx + 1, ly + 3), (lx + 1, ly + 8.5))]
    for a, b in ends:
        L.segment(a[0], a[1], b[0], b[1], 2.0, edge)
    for a, b in ends:
        L.segment(a[0], a[1], b[0], b[1], 0.9, wire)
    # the lead: a pressed disc with a stamp
    L.ellipse(lx, ly, 4.8, 4.4, (70, 72, 78))
    L.ellipse(lx - 0.4, ly - 0.4, 3.9, 3.5, (156, 158, 164))
    L.ellipse(lx - 1.4, ly - 1.5, 1.4, 1.1, (214, 216, 220))
    L.segment(lx - 1.5, ly + 1.2, lx + 1.8, ly + 1.2, 0.8, (104, 106, 112))
    L.segment(lx + 0.5, ly - 0.6, lx + 2.2, ly - 0.6, 0.7, (112, 114, 120))
    return L


def make_plomby():
    img = Image(250, 31, WHITE)
    for p in range(5):
        L = seal_layer(p)
        for y in range(31):
            for x in range(25):
                a = L.alpha8(x, y)
                if a:
                    img.put(25 * p + x, y, L.colour(x, y))
                m = 255 - a
                img.put(125 + 25 * p + x, y, (m, m, m))
    return img


# -- hands -------------------------------------------------------------------
SKIN = (244, 206, 168)
SKIN_SHADE = (214, 168, 130)
OUTLINE = (92, 56, 36)


def _finger(L, x1, y1, x2, y2, w):
    L.segment(x1, y1, x2, y2, w + 1.6, OUTLINE)
    L.segment(x1, y1, x2, y2, w, SKIN)


def hand_push_layer(w=17, h=23, scale=1.0, ox=0.0, oy=0.0):
    """A hand from below with the index finger pressing at the top (fingertip
    near (11.5, 0.5) in a 17 x 23 picture)."""
    L = Layer(w, h)
    s = scale
    P = lambda x, y: (ox + x * s, oy + y * s)
    # palm
    L.polygon([P(4.0, 11.5), P(15.5, 11.5), P(15.0, 21.5), P(5.5, 22.5), P(2.5, 17.0)], OUTLINE)
    L.polygon([P(4.9, 12.4), P(14.6, 12.4), P(14.1, 20.7), P(6.0, 21.6), P(3.5, 16.8)], SKIN)
    # folded fingers
    for k, fx in enumerate((13.2, 10.4)):
        a, b = P(fx, 13.0), P(fx, 15.2)
        _finger(L, a[0], a[1], b[0], b[1], 2.4 * s)
    # index finger up to the button
    a, b = P(11.5, 14.0), P(11.5, 1.8)
    _finger(L, a[0], a[1], b[0], b[1], 2.6 * s)
    # thumb
    a, b = P(5.5, 16.5), P(7.5, 11.8)
    _finger(L, a[0], a[1], b[0], b[1], 2.6 * s)
    a, b = P(11.0, 2.0), P(12.0, 2.0)
    L.segment(a[0], a[1], b[0], b[1], 1.0 * s, (250, 226, 204))
    return L


def hand_pull_layer(w=17, h=23, scale=1.0, ox=0.0, oy=0.0):
    """A hand gripping the knob from below (knob near (11.5, 1.5))."""
    L = Layer(w, h)
    s = scale
    P = lambda x, y: (ox + x * s, oy + y * s)
    L.polygon([P(4.5, 9.0), P(16.0, 9.0), P(15.5, 21.5), P(6.0, 22.5), P(3.0, 16.5)], OUTLINE)
    L.polygon([P(5.4, 9.9), P(15.1, 9.9), P(14.6, 20.7), P(6.5, 21.6), P(4.0, 16.3)], SKIN)
    # thumb and index finger pinching the knob from both sides
    a, b = P(7.0, 11.0), P(9.6, 2.6)
    _finger(L, a[0], a[1], b[0], b[1], 2.6 * s)
    a, b = P(15.2, 11.0), P(13.6, 2.6)
    _finger(L, a[0], a[1], b[0], b[1], 2.6 * s)
    for fy in (12.5, 15.0, 17.5):
        a, b = P(12.0, fy), P(15.2, fy)
        L.segment(a[0], a[1], b[0], b[1], 0.8 * s, SKIN_SHADE)
    return L


def make_hand(push):
    L = hand_push_layer() if push else hand_pull_layer()
    return L.flatten_keyed(RED, 0.5, edge_towards=OUTLINE)


def make_cursor(push):
    """32 x 32 hand cursor, pure red transparent, the fingertip (the hot spot)
    at the top centre."""
    if push:
        L = hand_push_layer(32, 32, 1.35, 16.0 - 11.5 * 1.35, 0.0)
    else:
        L = hand_pull_layer(32, 32, 1.35, 16.0 - 11.5 * 1.35, -1.6)
    return L.flatten_keyed(RED, 0.5, edge_towards=OUTLINE)
