"""Draws a desk the way the desk component's loader does (lamps, counters,
animations, seals), to look at the generated pictures without the program.
Only used while authoring; nothing here is written into data/."""
import math

from raster import Image
from deskfile import fine_px, module_px


def _steps(k):
    a = (math.sin(k - 10) / 2 + 0.5) * 0.6 + 0.2
    b = (math.cos((k - 13) / 2.642) * 0.2 + a) * 0.6 + 0.2
    c = (math.cos(math.sin((k - 11) * 2.12) ** 2 * ((k - 8) * 3.132)) * 0.2 + b) * 0.6 + 0.2
    d = math.sin((k - 16) * 1.8) * 0.2
    return round((math.cos((k - 8) * 7.3) * d + c - 0.5) * 90)


def shade_of(k):
    s = _steps(float(k))
    if s < -20:
        s = -40 - s
    elif s > 20:
        s = 40 - s
    return s


def seal_of(k):
    m = (k * 38515) & 0xFFFFFFFF
    if m >= 0x80000000:
        m -= 0x100000000
    s = _steps(float(m))
    if s < -15:
        s = -30 - s
    elif s > 15:
        s = 30 - s
    return abs(s) % 5


def sprite(dst, sheet, sx, sy, size, x, y, orient, shade):
    cell = [[sheet.get(sx + i, sy + j) for i in range(size)] for j in range(size)]
    if shade:
        cell = [[c if c == (255, 255, 255) else tuple(min(254, max(0, v + shade)) for v in c)
                 for c in row] for row in cell]
    N = size

    def op(c, f):
        out = [[None] * N for _ in range(N)]
        for yy in range(N):
            for xx in range(N):
                nx, ny = f(xx, yy)
                out[ny][nx] = c[yy][xx]
        return out
    cw = lambda xx, yy: (N - 1 - yy, xx)
    ccw = lambda xx, yy: (yy, N - 1 - xx)
    lr = lambda xx, yy: (N - 1 - xx, yy)
    tb = lambda xx, yy: (xx, N - 1 - yy)
    seq = {0: [], 1: [cw], 2: [lr, tb], 3: [ccw], 4: [lr], 5: [lr, cw], 6: [tb], 7: [lr, ccw]}[orient]
    for f in seq:
        cell = op(cell, f)
    for j in range(N):
        for i in range(N):
            if cell[j][i] != (255, 255, 255):
                dst.put(x + i, y + j, cell[j][i])


def parse(lines):
    out = []
    for ln in lines:
        toks = []
        cur = ""
        q = None
        for ch in ln:
            if q:
                cur += ch
                if ch == q:
                    q = None
            elif ch in "'\"":
                q = ch
                cur += ch
            elif ch == " ":
                if cur:
                    toks.append(cur)
                cur = ""
            else:
                cur += ch
        if cur:
            toks.append(cur)
        out.append(toks)
    return out


def render(layout, tlo, szd=None, kn=None, dodatki=None, plomby=None,
           small_states=None, big_states=None, values=None):
    img = tlo.copy()
    k = 0
    buttons = []
    small_states = small_states or {}
    big_states = big_states or {}
    si = bi = gi = 0
    for t in parse(layout):
        kw = t[0]
        if kw == "button":
            buttons.append([int(v) for v in t[1:7]])
        elif kw == "slight":
            x, y, row, col, o = [int(v) for v in t[1:6]]
            st = small_states.get(si, 2 * col)
            si += 1
            sprite(img, kn, 13 * st, 13 * row, 13, fine_px(x) - 7, fine_px(y) - 7, o, 0)
        elif kw == "counter":
            x, y, style, v = [int(q) for q in t[1:5]]
            px, py = module_px(x), module_px(y)
            digits = [(v // 10 ** e) % 10 for e in range(4, -1, -1)]
            for n, d in enumerate(digits):
                img.paste(kn, 144 + 4 * d, 110, 5, 7, px + 8 + 4 * n, py + 13 + (2 if style == 1 else 0))
        elif kw == "dlight":
            x, y, typ, alt, o = [int(v) for v in t[1:6]]
            k += 1
            s = big_states.get(("d", bi), 0)
            bi += 1
            if alt and s == 1 and typ < 12:
                s = 3
            sprite(img, szd, 37 * s, 37 * typ, 37, module_px(x), module_px(y), o,
                   shade_of(k) if s else 0)
        elif kw == "dlightgroup":
            n = int(t[1])
            s = big_states.get(("g", gi), 0)
            gi += 1
            for m in range(n):
                x, y, typ, alt, o = [int(v) for v in t[2 + 5 * m:7 + 5 * m]]
                k += 1
                ss = 3 if (alt and s == 1) else s
                sprite(img, szd, 37 * ss, 37 * typ, 37, module_px(x), module_px(y), o,
                       shade_of(k) if ss else 0)
        elif kw == "animation":
            x, y, w, h, sx, sy, frames, layout_, frame = [int(v) for v in t[1:10]]
            img.paste(dodatki, sx + frame * w, sy, w, h, x, y, transparent=(255, 255, 255))
    if plomby and buttons:
        counter = len(buttons) % 5 + 1
        for (x, y, kind, r, h, init) in buttons:
            if kind in (3, 4, 5, 7) and r == 5 and h == 0:
                px, py = fine_px(x), fine_px(y)
                p = seal_of(counter)
                counter += 1
                dark = all(0 <= px + dx < img.w and 0 <= py + dy < img.h and img.get(px + dx, py + dy)[1] < 170
                           for dx, dy in ((-1, 19), (-3, 17), (-3, 21), (1, 17), (1, 21)))
                if dark:
                    p = 2 if p < 2 else (4 if (p == 2 and counter % 2 == 1) or p > 2 else 2)
                for j in range(31):
                    for i in range(25):
                        X, Y = px - 13 + i, py - 7 + j
                        if not (0 <= X < img.w and 0 <= Y < img.h):
                            continue
                        a = plomby.get(25 * p + 125 + i, j)[0]
                        s = plomby.get(25 * p + i, j)
                        d = img.get(X, Y)
                        img.put(X, Y, tuple(int(round(s[q] + (d[q] - s[q]) * a / 255)) for q in range(3)))
    return img
