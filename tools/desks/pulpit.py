"""Background picture of the main desk, painted from its description: tiles,
track diagram, signal heads, button knobs, lamp bezels, counter cases,
panels, gauge dials and labels."""
import math

from raster import Image, mix
from style import (TILE, TRACK, PANEL_INK, BUTTON_LOOKS, WHITE, sdf_box)
from deskfile import DeskError, fine, fine_px, module, module_px
from painter import (ARM_VEC, lamp_shape, lamp_pos, knob, text, tiles,
                     counter_housing)

W, H = 1749, 609
COLS, ROWS = 46, 16
STRIPE = 9          # track width in pixels
HALF = STRIPE / 2.0


def centre(c, r):
    return 38 * c + 19.5, 38 * r + 19.5


# -- track diagram -----------------------------------------------------------
def grid_of(desk):
    rows = []
    for line in desk.blocks["grid"]:
        a = line.index("|")
        b = line.rindex("|")
        rows.append(line[a + 1:b])
    if len(rows) != ROWS or any(len(r) != COLS for r in rows):
        raise DeskError("the grid must be %d rows of %d tiles" % (ROWS, COLS))
    arms = {}
    for kw, toks, _ in desk.commands:
        if kw == "arms":
            arms[toks[0]] = toks[1:]
    return rows, arms


def draw_tracks(img, desk):
    rows, arms = grid_of(desk)
    for r, row in enumerate(rows):
        for c, ch in enumerate(row):
            if ch == " ":
                continue
            if ch not in arms:
                raise DeskError("tile %r at %d,%d has no arms" % (ch, c, r))
            x0, y0 = 38 * c, 38 * r
            X, Y = centre(c, r)
            buffer = "buffer" in arms[ch]
            for a in arms[ch]:
                if a == "buffer":
                    continue
                dx, dy = ARM_VEC[a]
                if dx and dy:
                    img.segment(X, Y, X + 19 * dx, Y + 19 * dy, STRIPE, TRACK)
                elif dy == 0:
                    ys = y0 + 15
                    if buffer:
                        # a west-facing end stops short of the tile's right
                        # edge, clear of the gauge case above the Tm11 siding
                        xa, xb = (x0 + 11, x0 + 39) if dx > 0 else (x0, x0 + 20)
                    else:
                        xa, xb = (x0 + 15, x0 + 39) if dx > 0 else (x0, x0 + 24)
                    img.rect(xa, ys, xb, ys + STRIPE, TRACK)
                else:
                    xs = x0 + 15
                    ya, yb = (y0 + 15, y0 + 39) if dy > 0 else (y0, y0 + 24)
                    img.rect(xs, ya, xs + STRIPE, yb, TRACK)
            if buffer:
                # buffer stop: a bar across the track end with a short
                # bracket back along it
                east = "E" in arms[ch]
                bx = x0 + 9 if east else x0 + 20
                img.rect(bx, y0 + 11, bx + 3, y0 + 28, TRACK)
                back = 3 if east else -3
                for yy in (y0 + 11, y0 + 25):
                    xa, xb = sorted((bx + (3 if east else 0), bx + (3 if east else 0) + back))
                    img.rect(xa, yy, xb, yy + 3, TRACK)


# -- decorations ---------------------------------------------------------------
def pos_px(tok, fine_grid=True):
    """Continuous pixel coordinate of a position token; '+n'/'-n' suffixes
    nudge by pixels."""
    nudge = 0
    for sign in "+-":
        if sign in tok[1:]:
            i = tok.index(sign, 1)
            nudge = int(tok[i:])
            tok = tok[:i]
            break
    if fine_grid:
        return fine_px(fine(tok)) - 0.5 + nudge
    return module_px(module(tok)) + nudge


def head(img, toks):
    """Signal head: a dark plate behind its lamps, from one lamp to another
    (a row or a column), with an optional post to the track:
    head <x1> <y1> <x2> <y2> [post up|down|left|right at first|last]."""
    x1, y1, x2, y2 = [pos_px(t) for t in toks[:4]]
    col = (52, 54, 56)
    img.rounded_rect(min(x1, x2) - 6.5, min(y1, y2) - 6.5, max(x1, x2) + 6.5,
                     max(y1, y2) + 6.5, 6.5, col)
    if len(toks) > 4:
        way = toks[4]
        end = toks[5] if len(toks) > 5 else "first"
        if y1 == y2:
            px = (min(x1, x2) - 6.5) if end == "first" else (max(x1, x2) + 6.5)
            py = y1
            ty = py - 10 if way == "up" else py + 10
            img.rect(int(px) - 1, int(min(py, ty)), int(px) + 1, int(max(py, ty)) + 1, col)
            img.rect(int(px) - 3, int(ty) - (0 if way == "down" else 0), int(px) + 3, int(ty) + 1, col)


def panel(img, toks, opts):
    """A framed panel over tiles c0..c1, r0..r1."""
    c0, r0, c1, r1 = [int(t) for t in toks[:4]]
    x0, y0 = 38 * c0, 38 * r0
    x1, y1 = 38 * (c1 + 1) + 1, 38 * (r1 + 1) + 1
    img.frame(x0, y0, x1, y1, (60, 66, 62), 2)


def crossing(img, toks):
    """Road crossing the tracks of one tile column: crossing <col> <r0> <r1>."""
    c, r0, r1 = [int(t) for t in toks[:3]]
    X = 38 * c + 19.5
    y0, y1 = 38 * r0 + 19.5, 38 * r1 + 19.5
    img.rect(int(X - 9), int(y0), int(X + 10), int(y1), (132, 134, 132))
    img.rect(int(X - 10), int(y0), int(X - 9), int(y1), (90, 92, 90))
    img.rect(int(X + 10), int(y0), int(X + 11), int(y1), (90, 92, 90))
    for y in range(int(y0) + 3, int(y1) - 3, 8):
        img.rect(int(X), y, int(X + 1), y + 4, (236, 236, 230))


def barrier(img, toks):
    """A small barrier boom: barrier <x> <y> <left|right>."""
    x, y = pos_px(toks[0]), pos_px(toks[1])
    side = toks[2]
    L = 14 if side == "right" else -14
    x2 = x + L
    img.segment(x, y, x2, y, 3.2, (200, 30, 28))
    n = 4
    for k in range(n):
        if k % 2:
            a = x + L * k / n
            b = x + L * (k + 1) / n
            img.segment(a, y, b, y, 3.2, (240, 240, 236), cap=False)


def dial(img, g, toks):
    """Face of a gauge: dial <gauge index> <unit> <v0> <v1> <step> [minor]."""
    x, y, w, h, cx, cy = [int(v) for v in g.f[:6]]
    a0, a1 = float(g.f[9]), float(g.f[10])
    unit = toks[1]
    v0, v1, step = float(toks[2]), float(toks[3]), float(toks[4])
    minor = int(toks[5]) if len(toks) > 5 else 5
    X, Y = x + cx + 0.5, y + cy + 0.5
    # case and face
    img.rounded_rect(x, y, x + w, y + h, 5, (40, 42, 44))
    img.rounded_rect(x + 2, y + 2, x + w - 2, y + h - 2, 4, (92, 96, 98))
    img.rounded_rect(x + 4, y + 4, x + w - 4, y + h - 4, 3, (246, 244, 234))
    # scale
    n = int(round((v1 - v0) / step))
    R = 44.0
    for k in range(n * minor + 1):
        t = k / float(n * minor)
        ang = math.radians(a0 + (a1 - a0) * t)
        major = k % minor == 0
        r_in = R - (7 if major else 4)
        img.segment(X + r_in * math.cos(ang), Y - r_in * math.sin(ang),
                    X + R * math.cos(ang), Y - R * math.sin(ang),
                    1.3 if major else 0.9, (20, 20, 22))
        if major:
            v = v0 + step * (k // minor)
            s = ("%g" % v)
            rt = R - 13
            if k == 0:
                # the needle rests along the first mark: its figure goes
                # under the end of the scale instead
                lx, ly = X + (R - 4) * math.cos(ang), Y - (R - 4) * math.sin(ang) + 8
            else:
                lx, ly = X + rt * math.cos(ang) + 1, Y - rt * math.sin(ang) + 1
            text(img, lx, ly, s, (20, 20, 22))
    # arc of the scale
    for k in range(91):
        t = k / 90.0
        ang = math.radians(a0 + (a1 - a0) * t)
        img.disc(X + R * math.cos(ang), Y - R * math.sin(ang), 0.55, (20, 20, 22))
    # red band on the ammeter's top end, unit and pivot
    if len(toks) > 6 and toks[6] == "redband":
        for k in range(31):
            t = 0.8 + 0.2 * k / 30.0
            ang = math.radians(a0 + (a1 - a0) * t)
            img.disc(X + (R + 2) * math.cos(ang), Y - (R + 2) * math.sin(ang), 1.2, (200, 36, 30))
    text(img, x + 13, y + 13, unit, (20, 20, 22), bold=True)
    img.disc(X, Y, 4.0, (40, 40, 42))
    img.disc(X - 0.8, Y - 0.8, 1.5, (120, 120, 124))


def lamp_bezels(img, desk):
    """Dark rims under the big lamps that sit on the panel (windows, lenses,
    squares); lamps in the track need none."""
    for d in desk.elements["dlight"]:
        t, alt, o = lamp_shape(d.f[1])
        x, y = lamp_pos(d.f[0])
        px, py = module_px(x), module_px(y)
        if t == 10:
            img.rounded_rect(px + 6, py + 4, px + 31, py + 26, 2.5, (28, 28, 30))
            img.rounded_rect(px + 5, py + 3, px + 32, py + 27, 3, (28, 28, 30), 0.5)
        elif t == 4:
            img.disc(px + 18.5, py + 15.5, 11.5, (28, 28, 30))
        elif t == 11:
            img.rounded_rect(px + 11, py + 11, px + 26, py + 26, 2.5, (28, 28, 30))


def derailer_marks(img, desk):
    """A derailer: a dark block across the rail under its lamp."""
    for d in desk.elements["dlight"]:
        t, alt, o = lamp_shape(d.f[1])
        if t == 8:
            x, y = lamp_pos(d.f[0])
            px, py = module_px(x), module_px(y)
            img.rounded_rect(px + 15, py + 10, px + 22, py + 27, 1.5, TRACK)


def title(img, toks):
    """title <col> <row0> <row1> "line|line|..." [bold first]: lines centred in
    a column of tiles."""
    c, r0, r1 = int(toks[0]), int(toks[1]), int(toks[2])
    lines = toks[3].split("|")
    X = 38 * c + 19.5
    y0, y1 = 38 * r0 + 1, 38 * (r1 + 1)
    pitch = 12 if len(lines) * 12 < y1 - y0 - 8 else 10
    top = (y0 + y1) / 2.0 - pitch * (len(lines) - 1) / 2.0
    for k, ln in enumerate(lines):
        bold = ln.startswith("*")
        text(img, X, top + k * pitch, ln.lstrip("*"), PANEL_INK, bold=bold)


def captions(img, toks):
    """captions <y> [bold|grey] <col>:<text> ...: one text per tile column,
    centred in the column."""
    y = pos_px(toks[0])
    flags = [t for t in toks[1:] if ":" not in t]
    colour = (96, 100, 96) if "grey" in flags else PANEL_INK
    for t in toks[1:]:
        if ":" in t:
            c, s = t.split(":", 1)
            text(img, 38 * int(c) + 19.5, y, s, colour, bold="bold" in flags)


def platform(img, toks):
    """platform <x0> <x1> <y>: a platform edge between two tracks."""
    x0, x1, y = pos_px(toks[0]), pos_px(toks[1]), pos_px(toks[2])
    img.rect(int(x0), int(y - 4), int(x1), int(y + 5), (170, 172, 166))
    img.rect(int(x0), int(y - 5), int(x1), int(y - 4), (120, 122, 118))
    img.rect(int(x0), int(y + 5), int(x1), int(y + 6), (120, 122, 118))
    for x in range(int(x0) + 2, int(x1) - 2, 6):
        img.segment(x, y + 3.5, x + 4, y - 2.5, 1.0, (140, 142, 136))


def paint(desk):
    img = Image(W, H, TILE)
    tiles(img, COLS, ROWS)
    gauges = desk.elements["gauge"]
    for kw, toks, _ in desk.commands:
        if kw == "panel":
            panel(img, toks, {})
        elif kw == "crossing":
            crossing(img, toks)
        elif kw == "platform":
            platform(img, toks)
    draw_tracks(img, desk)
    derailer_marks(img, desk)
    for kw, toks, _ in desk.commands:
        if kw == "head":
            head(img, toks)
        elif kw == "barrier":
            barrier(img, toks)
        elif kw == "dial":
            dial(img, gauges[int(toks[0])], toks)
    lamp_bezels(img, desk)
    for c in desk.elements["counter"]:
        counter_housing(img, module_px(module(c.f[0])), module_px(module(c.f[1])), int(c.f[2]))
    for b in desk.elements["button"]:
        X = fine_px(fine(b.f[0])) - 0.5
        Y = fine_px(fine(b.f[1])) - 0.5
        knob(img, X, Y, b.f[3])
    for kw, toks, _ in desk.commands:
        if kw == "text":
            label(img, toks)
        elif kw == "title":
            title(img, toks)
        elif kw == "captions":
            captions(img, toks)
        elif kw == "tag":
            for b in desk.elements["button"]:
                if b.name.startswith(toks[0]):
                    X = fine_px(fine(b.f[0])) - 0.5
                    Y = fine_px(fine(b.f[1])) - 0.5
                    text(img, X + 8, Y - 3, toks[1], (70, 74, 70), "left")
    return img


def label(img, toks):
    """text <x> <y> "string" [bold] [big] [left|right] [white] [grey]"""
    x, y, s = toks[0], toks[1], toks[2]
    flags = toks[3:]
    colour = PANEL_INK
    if "white" in flags:
        colour = (240, 240, 232)
    if "grey" in flags:
        colour = (96, 100, 96)
    if "red" in flags:
        colour = (170, 30, 26)
    align = "left" if "left" in flags else "right" if "right" in flags else "centre"
    scale = 2 if "big" in flags else 1
    text(img, pos_px(x), pos_px(y), s, colour, align, scale, "bold" in flags)
