"""Pictures of the telephone key panel "KTE", the train radio panel "RADIO"
and the local level-crossing panel "ERP5": backgrounds and frame sheets."""
import math

from raster import Image, mix
from font import draw_text, text_width
from layer import Layer
from style import WHITE, SURROUND, SMALL_COLOURS
from deskfile import fine, fine_px, module, module_px
from painter import text, counter_housing

BLACK = (0, 0, 0)


def _screw(img, x, y):
    img.disc(x, y, 2.6, (70, 72, 74))
    img.disc(x - 0.3, y - 0.3, 2.0, (168, 170, 172))
    img.segment(x - 1.5, y + 1.5, x + 1.5, y - 1.5, 0.8, (70, 72, 74))


def _lens_frames(img, ox, oy, size, dark, lit, ring=(176, 178, 182)):
    """Two frames of a round lamp, dark and lit, side by side at (ox, oy)."""
    c = size / 2.0
    for k, col in enumerate((dark, lit)):
        x0 = ox + size * k
        img.disc(x0 + c, oy + c, c - 0.6, ring)
        img.disc(x0 + c, oy + c, c - 2.4, mix(col, BLACK, 0.35))
        img.disc(x0 + c - 0.3, oy + c - 0.3, c - 3.4, col)
        if k:
            img.disc(x0 + c - 1.6, oy + c - 1.8, c * 0.28, mix(col, WHITE, 0.55), 0.8)
    _keep_round(img, ox, oy, size, 2)


def _keep_round(img, ox, oy, size, n):
    """Pixels outside the lamp circles go back to transparent white."""
    c = size / 2.0
    for k in range(n):
        for y in range(size):
            for x in range(size):
                if (x + 0.5 - c) ** 2 + (y + 0.5 - c) ** 2 > (c - 0.3) ** 2:
                    img.put(ox + size * k + x, oy + y, WHITE)
                elif img.get(ox + size * k + x, oy + y) == WHITE:
                    img.put(ox + size * k + x, oy + y, (254, 254, 254))


# -- KTE ----------------------------------------------------------------------
KTE_PANEL = (74, 82, 78)
KTE_KEYS = {"grey": (150, 154, 156), "red": (196, 40, 34), "cream": (232, 226, 204)}


def _round_key(img, X, Y, face):
    img.disc(X, Y, 14.0, (30, 32, 32))
    img.disc(X, Y, 13.0, (172, 176, 178))
    img.disc(X - 0.6, Y - 0.6, 11.6, (214, 216, 218))
    img.disc(X, Y, 10.2, mix(face, BLACK, 0.4))
    img.disc(X - 0.5, Y - 0.5, 9.2, face)
    img.disc(X - 3.0, Y - 3.2, 3.5, mix(face, WHITE, 0.5), 0.6)


def paint_kte(desk):
    img = Image(250, 344, KTE_PANEL)
    img.rounded_rect(0, 0, 250, 344, 6, (52, 58, 55))
    img.rounded_rect(2, 2, 248, 342, 5, KTE_PANEL)
    for x, y in ((8, 8), (242, 8), (8, 336), (242, 336)):
        _screw(img, x + 0.5, y + 0.5)
    cap = [t for k, t, _ in desk.commands if k == "caption"][0][0]
    text(img, 125, 14, cap, (236, 236, 226), bold=True)
    names = {int(t[0]): t[1] for k, t, _ in desk.commands if k == "line"}
    keys = desk.elements["button"]
    for b in keys:
        X = fine_px(fine(b.f[0])) - 0.5
        Y = fine_px(fine(b.f[1])) - 0.5
        _round_key(img, X, Y, KTE_KEYS[b.f[3]])
        if b.index >= 5:
            # the line's name plate right of its key
            x0, y0 = int(X) + 18, int(Y) - 15
            img.rounded_rect(x0, y0, x0 + 60, y0 + 30, 2, (40, 44, 42))
            img.rounded_rect(x0 + 1, y0 + 1, x0 + 59, y0 + 29, 1.5, (238, 236, 226))
            lines = [l for l in names.get(b.index, "").split("|") if l]
            for i, ln in enumerate(lines):
                yy = y0 + 15 + (i - (len(lines) - 1) / 2.0) * 10
                text(img, x0 + 30, yy, ln, (24, 24, 26))
            text(img, X, Y + 0.5, str(b.index - 4), (60, 60, 60), bold=True)
        else:
            text(img, X, Y + 22, b.name, (236, 236, 226), bold=True)
    # lamp sockets under the animations
    for a in desk.elements["animation"]:
        x, y, w, h = [int(v) for v in a.f[:4]]
        img.disc(x + w / 2.0, y + h / 2.0, w / 2.0 + 1.5, (36, 38, 38))
    # separating line above the service keys
    img.rect(10, 287, 240, 288, (48, 54, 51))
    img.rect(10, 288, 240, 289, (104, 112, 108))
    return img


def kte_dodatki():
    img = Image(40, 120, WHITE)
    pairs = [((96, 86, 40), (255, 214, 60)), ((100, 40, 36), (242, 44, 32)),
             ((36, 88, 52), (48, 222, 88)), ((110, 108, 100), (252, 246, 222)),
             ((40, 52, 104), (70, 130, 255)), ((116, 78, 38), (255, 150, 24))]
    for r, (dark, lit) in enumerate(pairs):
        _lens_frames(img, 0, 20 * r, 20, dark, lit)
    return img


# -- RADIO --------------------------------------------------------------------
RADIO_BODY = (58, 62, 66)
RADIO_FRONT = (84, 88, 94)


def paint_radio(desk):
    img = Image(229, 73, SURROUND)
    img.rounded_rect(1, 1, 228, 72, 9, (34, 36, 40))
    img.rounded_rect(2, 2, 227, 71, 8, RADIO_BODY)
    img.rounded_rect(5, 5, 224, 68, 6, RADIO_FRONT)
    # loudspeaker
    img.rounded_rect(10, 10, 70, 63, 4, (44, 46, 50))
    for j in range(7):
        for i in range(9):
            img.disc(15.5 + 6.5 * i, 15.5 + 7 * j, 1.6, (20, 20, 22))
    # display strip
    img.rounded_rect(80, 38, 150, 60, 2, (30, 34, 30))
    img.rect(82, 40, 148, 58, (92, 118, 86))
    text(img, 115, 45, "RADIO", (36, 52, 34), bold=True)
    text(img, 115, 54, "kanał 3", (36, 52, 34))
    labels = {"LED1": "stan", "NAD/ODB": "NAD/ODB", "ALARM": "ALARM", "ZEW": "ZEW"}
    for a in desk.elements["animation"]:
        x, y, w, h = [int(v) for v in a.f[:4]]
        img.disc(x + w / 2.0, y + h / 2.0, w / 2.0 + 2, (26, 28, 30))
        text(img, x + w / 2.0, y + h + 8, labels[a.name], (226, 228, 230))
    key_faces = {"red": (206, 40, 34), "grey": (170, 174, 178)}
    for b in desk.elements["button"]:
        px, py = fine_px(fine(b.f[0])), fine_px(fine(b.f[1]))
        w, h = int(b.opts["r"]), int(b.opts["h"])
        x0, y0 = px - w // 2, py - h // 2
        face = key_faces[b.f[3]]
        img.rect(x0 - 1, y0 - 1, x0 + w + 1, y0 + h + 1, (22, 22, 24))
        img.rect(x0, y0, x0 + w, y0 + h, mix(face, BLACK, 0.3))
        img.rect(x0, y0, x0 + w - 1, y0 + h - 1, face)
        img.rect(x0 + 1, y0 + 1, x0 + w - 2, y0 + 2, mix(face, WHITE, 0.45))
        name = {"ALARM": "", "ZEW1": "1", "ZEW3": "3"}[b.name]
        if name:
            text(img, px - 0.5, y0 + h + 7, name, (226, 228, 230), bold=True)
    return img


def radio_dodatki():
    """ZEW frames 7x7 from (0, 0), ALARM frames 7x7 from (0, 7), LED frames
    7x8 from (0, 14)."""
    img = Image(28, 22, WHITE)
    dark = (70, 64, 40)

    def led(ox, oy, w, h, col, lit):
        cx, cy = ox + w / 2.0, oy + h / 2.0
        r = min(w, h) / 2.0
        img.rect(ox, oy, ox + w, oy + h, (26, 28, 30))
        img.disc(cx, cy, r - 0.3, (30, 30, 32))
        img.disc(cx, cy, r - 1.2, col)
        if lit:
            img.disc(cx - 0.8, cy - 0.8, 1.0, mix(col, WHITE, 0.6))
        for y in range(oy, oy + h):
            for x in range(ox, ox + w):
                if (x + 0.5 - cx) ** 2 + (y + 0.5 - cy) ** 2 > (r - 0.1) ** 2:
                    img.put(x, y, WHITE)
                elif img.get(x, y) == WHITE:
                    img.put(x, y, (254, 254, 254))

    zew = [((66, 60, 30), False), ((255, 210, 40), True), ((255, 210, 40), True), ((255, 140, 30), True)]
    for k, (col, lit) in enumerate(zew):
        led(7 * k, 0, 7, 7, col, lit)
    alarm = [((70, 30, 28), False), ((246, 40, 30), True), ((70, 30, 28), False)]
    for k, (col, lit) in enumerate(alarm):
        led(7 * k, 7, 7, 7, col, lit)
    leds = [((40, 56, 40), False), ((60, 226, 80), True), ((246, 40, 30), True)]
    for k, (col, lit) in enumerate(leds):
        led(7 * k, 14, 7, 8, col, lit)
    return img


# -- ERP5 ---------------------------------------------------------------------
ERP_PANEL = (176, 180, 176)


def paint_erp5(desk):
    img = Image(123, 232, SURROUND)
    img.rounded_rect(1, 1, 122, 231, 11, (70, 74, 72))
    img.rounded_rect(2, 2, 121, 230, 10, (150, 154, 150))
    img.rounded_rect(4, 4, 119, 228, 8, ERP_PANEL)
    for x, y in ((12, 12), (111, 12), (12, 220), (111, 220)):
        _screw(img, x + 0.5, y + 0.5)
    ink = (30, 32, 34)
    text(img, 61.5, 18, "ERP-5", ink, bold=True)
    text(img, 61.5, 32, "przejazd", ink)
    text(img, 61.5, 42, "km 69,708", ink)
    img.rect(14, 52, 109, 53, (120, 124, 120))
    # sound switch: socket for the lever and its two positions
    text(img, 61.5, 70, "dźwięk", ink)
    img.rounded_rect(67, 78, 84, 109, 3, (120, 124, 122))
    img.rounded_rect(68, 79, 83, 108, 2.5, (206, 208, 204))
    img.disc(75.0, 93.5, 4.2, (96, 98, 100))
    img.disc(74.7, 93.2, 3.0, (160, 162, 164))
    text(img, 58, 88, "wł.", ink, "right")
    text(img, 58, 99, "odwr.", ink, "right")
    # counters
    for c in desk.elements["counter"]:
        px, py = module_px(module(c.f[0])), module_px(module(c.f[1]))
        counter_housing(img, px, py, int(c.f[2]))
        text(img, px + 18.5, py + 31, c.name, ink, bold=True)
    # lamps and keys
    for s in desk.elements["slight"]:
        X = fine_px(fine(s.f[0])) - 0.5
        Y = fine_px(fine(s.f[1])) - 0.5
        img.disc(X, Y, 8.0, (138, 142, 138))
    # the U lamp sits beside the U key, whose cap carries the letter
    for s in desk.elements["slight"]:
        if s.name in ("K", "S"):
            Y = fine_px(fine(s.f[1])) - 0.5
            text(img, 93, Y, s.name, ink, bold=True)
    for a in desk.elements["animation"][1:]:
        x, y, w, h = [int(v) for v in a.f[:4]]
        img.rounded_rect(x - 3, y - 3, x + w + 3, y + h + 3, 2, (110, 114, 110))
        img.rect(x - 1, y - 1, x + w + 1, y + h + 1, (60, 62, 62))
    return img


def erp5_dodatki(background):
    """Frames of the sound switch lever (6 x 23 at (0, 0) and (6, 0)) and of
    the two keys (11 x 18 at (12, 0), (23, 0) and (34, 0), (45, 0)). Each
    frame is opaque: a new frame is drawn over the old one."""
    img = Image(56, 23, WHITE)
    # sound switch lever over its socket, frame 0 up, frame 1 down
    for k, up in enumerate((True, False)):
        L = Layer(6, 23)
        y_end = 2.5 if up else 20.5
        L.segment(3.0, 11.5, 3.0, y_end, 2.6, (120, 122, 126))
        L.segment(2.7, 11.5, 2.7, y_end, 1.2, (220, 222, 226))
        L.disc(3.0, y_end, 2.5, (40, 40, 42))
        L.disc(2.6, y_end - 0.4, 1.0, (150, 150, 154))
        for y in range(23):
            for x in range(6):
                base = background.get(72 + x, 82 + y)
                a = L.a[y][x]
                c = tuple(int(round(b + (v - b) * a)) for b, v in zip(base, L.colour(x, y))) if a else base
                if c == WHITE:
                    c = (254, 254, 254)
                img.put(6 * k + x, y, c)
    # reset key W (black) and fault-lamp key U (yellow): released, pressed
    for ox, face in ((12, (44, 44, 46)), (34, (236, 196, 40))):
        for k in (0, 1):
            x0 = ox + 11 * k
            d = k  # a pressed key sits one pixel lower and darker
            img.rect(x0, 0, x0 + 11, 18, (30, 30, 32))
            cap = mix(face, BLACK, 0.25 if k else 0.0)
            img.rect(x0 + 1, 1 + d, x0 + 10, 17, cap)
            if not k:
                img.rect(x0 + 2, 2, x0 + 9, 3, mix(face, WHITE, 0.45))
                img.rect(x0 + 1, 15, x0 + 10, 17, mix(face, BLACK, 0.35))
            else:
                img.rect(x0 + 1, 1, x0 + 10, 2, (30, 30, 32))
            letter = "W" if ox == 12 else "U"
            ink = (236, 236, 230) if ox == 12 else (30, 30, 32)
            draw_text(img, x0 + 3, 6 + d, letter, ink)
    return img
