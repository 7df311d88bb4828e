"""Painting helpers and layout-text writing shared by the four desks."""
import math

from raster import Image, mix, shade
from font import draw_text, text_width
from style import (TILE, TILE_HI, TILE_LO, SEAM, TRACK, INK, PANEL_INK,
                   BUTTON_LOOKS, WHITE)
from deskfile import (DeskError, fine, module, fine_px, module_px, quote_name)

# -- big-lamp shapes ---------------------------------------------------------
ARM_VEC = {"E": (1, 0), "W": (-1, 0), "N": (0, -1), "S": (0, 1),
           "NE": (1, -1), "SE": (1, 1), "SW": (-1, 1), "NW": (-1, -1)}
VEC_ARM = {v: k for k, v in ARM_VEC.items()}


def orient_vec(o, v):
    dx, dy = v
    return [(dx, dy), (-dy, dx), (-dx, -dy), (dy, -dx),
            (-dx, dy), (-dy, -dx), (dx, -dy), (dy, dx)][o]


NATURAL = {0: {"W", "E"}, 1: {"SW", "NE"}, 2: {"E"}, 3: {"E"}, 5: {"NE"},
           6: {"NE"}, 7: {"W", "NE"}, 9: {"W", "E"}}


def _find_orient(t, arms):
    for o in range(8):
        if {VEC_ARM[orient_vec(o, ARM_VEC[a])] for a in NATURAL[t]} == arms:
            return o
    raise DeskError("lamp type %d cannot cover arms %s" % (t, sorted(arms)))


def lamp_shape(spec):
    """(type, alt, orientation) of a big-lamp shape written in a description:
    'E', 'NE' (half slots), 'W-E', 'SW-NE' (whole slots), 'W+NE' (bend),
    'W-E/' (parted for a button), 'lens', 'window', 'square', 'bar', 'bar|',
    'tN' (type N, orientation 0); suffix '!g' for the green half slots,
    '!alt' for the alternative state-1 picture, '!oN' to force orientation."""
    parts = spec.split("!")
    base, flags = parts[0], parts[1:]
    green = "g" in flags
    alt = 1 if "alt" in flags else 0
    forced = [int(f[1:]) for f in flags if f.startswith("o")]
    named = {"lens": 4, "window": 10, "square": 11, "bar": 8}
    if base in named:
        t, o = named[base], 0
    elif base == "bar|":
        t, o = 8, 1
    elif base.startswith("t") and base[1:].isdigit():
        t, o = int(base[1:]), 0
    else:
        if base.endswith("/"):
            t = 9
            arms = set(base[:-1].split("-"))
        elif "+" in base:
            t = 7
            arms = set(base.split("+"))
        elif "-" in base:
            arms = set(base.split("-"))
            t = 1 if all(len(a) == 2 for a in arms) else 0
        else:
            arms = {base}
            if len(base) == 2:
                t = 6 if green else 5
            else:
                t = 3 if green else 2
        o = _find_orient(t, arms)
    if forced:
        o = forced[0]
    return t, alt, o


def lamp_pos(tok):
    x, y = tok.split(",")
    return module(x), module(y)


# -- layout text -------------------------------------------------------------
def layout_lines(desk):
    out = []
    E = desk.elements
    for b in E["button"]:
        x, y, kind, look = b.f[0], b.f[1], int(b.f[2]), b.f[3]
        r = int(b.opts.get("r", 5))
        h = int(b.opts.get("h", 0))
        init = "1" if "in" in b.f[4:] else "0"
        out.append("button %d %d %d %d %d %s %s" % (fine(x), fine(y), kind, r, h, init, quote_name(b.name)))
    for s in E["slight"]:
        o = int(s.opts.get("o", 0))
        out.append("slight %d %d %d %d %d %s" % (fine(s.f[0]), fine(s.f[1]), int(s.f[2]), int(s.f[3]), o, quote_name(s.name)))
    for c in E["counter"]:
        out.append("counter %d %d %d %d %s" % (module(c.f[0]), module(c.f[1]), int(c.f[2]), int(c.f[3]), quote_name(c.name)))
    for d in E["dlight"]:
        x, y = lamp_pos(d.f[0])
        t, alt, o = lamp_shape(d.f[1])
        out.append("dlight %d %d %d %d %d %s" % (x, y, t, alt, o, quote_name(d.name)))
    for g in E["dlightgroup"]:
        toks = ["dlightgroup", str(len(g.f))]
        for m in g.f:
            pos, shp = m.split(":")
            x, y = lamp_pos(pos)
            t, alt, o = lamp_shape(shp)
            toks += [str(x), str(y), str(t), str(alt), str(o)]
        toks.append(quote_name(g.name))
        out.append(" ".join(toks))
    for g in E["gauge"]:
        out.append("gauge " + " ".join(g.f) + " " + quote_name(g.name))
    for a in E["animation"]:
        out.append("animation " + " ".join(a.f) + " " + quote_name(a.name))
    return out


# -- element geometry --------------------------------------------------------
def button_centre(b):
    """Continuous centre of a button's knob (the hit test centres on px-0.5)."""
    return fine_px(fine(b.f[0])) - 0.5, fine_px(fine(b.f[1])) - 0.5


def slight_centre(s):
    return fine_px(fine(s.f[0])) - 0.5, fine_px(fine(s.f[1])) - 0.5


def big_origin(d_pos):
    x, y = lamp_pos(d_pos)
    return module_px(x), module_px(y)


# -- painting ----------------------------------------------------------------
def knob(img, X, Y, look, r=5.0):
    face = BUTTON_LOOKS[look]
    img.disc(X, Y, r + 1.6, (28, 28, 30))
    img.disc(X, Y, r, mix(face, (0, 0, 0), 0.35))
    img.disc(X - 0.4, Y - 0.4, r - 0.9, face)
    img.disc(X - 1.4, Y - 1.6, r * 0.42, mix(face, WHITE, 0.55), 0.85)


def text(img, x, y, s, colour=PANEL_INK, align="centre", scale=1, bold=False):
    """Text whose capitals are centred vertically on y; x is the centre (or
    the left or right edge)."""
    w = text_width(s, scale, bold)
    if align == "centre":
        x0 = int(round(x - w / 2.0))
    elif align == "left":
        x0 = int(round(x))
    else:
        x0 = int(round(x - w))
    draw_text(img, x0, int(round(y - 3.5 * scale)), s, colour, scale, bold)


def tiles(img, cols, rows, face=TILE):
    """Mosaic of 37-pixel tiles with 1-pixel seams."""
    img.rect(0, 0, img.w, img.h, SEAM)
    hi, lo = mix(face, WHITE, 0.22), mix(face, (0, 0, 0), 0.10)
    for r in range(rows):
        for c in range(cols):
            x0, y0 = 38 * c + 1, 38 * r + 1
            img.rect(x0, y0, x0 + 37, y0 + 37, face)
            img.rect(x0, y0, x0 + 37, y0 + 1, hi)
            img.rect(x0, y0, x0 + 1, y0 + 37, hi)
            img.rect(x0, y0 + 36, x0 + 37, y0 + 37, lo)
            img.rect(x0 + 36, y0, x0 + 37, y0 + 37, lo)


def counter_housing(img, px, py, style):
    """Case of a drum counter around the strip the desk draws (style 0..4)."""
    if style >= 4:
        x0, y0, w = px + 6, py + 9, 25
    elif style == 3:
        x0, y0, w = px + 8, py + 15, 20
    elif style == 0:
        x0, y0, w = px + 8, py + 13, 21
    else:
        x0, y0, w = px + 8, py + 15, 21
    img.rounded_rect(x0 - 4, y0 - 4, x0 + w + 4, y0 + 11, 2.5, (70, 72, 74))
    img.rounded_rect(x0 - 3, y0 - 3, x0 + w + 3, y0 + 10, 2.0, (150, 152, 150))
    img.rect(x0 - 1, y0 - 1, x0 + w + 1, y0 + 8, (16, 16, 18))
    img.rect(x0, y0, x0 + w, y0 + 7, (26, 26, 28))
