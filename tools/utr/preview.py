"""An SVG picture of the generated layout, for looking at the station
before the terrain view exists."""

import math
from xml.sax.saxutils import escape

from checks import parse
from geometry import bez, bez_tangent, left, add, mul


def _bgr(c):
    c = int(c)
    return f"#{c & 255:02x}{(c >> 8) & 255:02x}{(c >> 16) & 255:02x}"


def _num(s):
    return float(s.replace(",", "."))


def write_svg(st, text, path, area=None, names=True):
    el = parse(text)
    xs, ys = [], []
    for t in el["track"]:
        for p in t["p"]:
            xs.append(p[0])
            ys.append(p[1])
    if area is None:
        area = (min(xs) - 50, min(ys) - 50, max(xs) + 50, max(ys) + 50)
    x0, y0, x1, y1 = area
    width_m = x1 - x0
    scale = 2400.0 / width_m
    W, H = 2400, int((y1 - y0) * scale)
    sw = max(0.6, 1.2 * scale)

    def P(p):
        return f"{(p[0] - x0) * scale:.1f},{(y1 - p[1]) * scale:.1f}"

    def inside(p, margin=50):
        return x0 - margin <= p[0] <= x1 + margin and y0 - margin <= p[1] <= y1 + margin

    out = [f'<svg xmlns="http://www.w3.org/2000/svg" width="{W}" height="{H}" viewBox="0 0 {W} {H}">',
           f'<rect width="{W}" height="{H}" fill="#e8efe0"/>']
    for line in text.splitlines():
        tok = line.split()
        if tok[0] == "polygon":
            n = int(tok[1])
            pts = [(_num(tok[2 + 2 * i]), _num(tok[3 + 2 * i])) for i in range(n)]
            if not any(inside(p) for p in pts):
                continue
            pen, fill, width = tok[2 + 2 * n], tok[3 + 2 * n], _num(tok[4 + 2 * n])
            stroke = "none" if width < 0 else _bgr(pen)
            out.append(f'<polygon points="{" ".join(P(p) for p in pts)}" fill="{_bgr(fill)}" '
                       f'stroke="{stroke}" stroke-width="{max(0.5, width * scale):.1f}"/>')
    for line in text.splitlines():
        tok = line.split()
        if tok[0] == "polyline":
            n = int(tok[1])
            pts = [(_num(tok[2 + 2 * i]), _num(tok[3 + 2 * i])) for i in range(n)]
            if not any(inside(p) for p in pts):
                continue
            col, width, dash = tok[2 + 2 * n], _num(tok[3 + 2 * n]), _num(tok[4 + 2 * n])
            da = f' stroke-dasharray="{dash * scale:.1f}"' if dash > 0 else ""
            out.append(f'<polyline points="{" ".join(P(p) for p in pts)}" fill="none" stroke="{_bgr(col)}" '
                       f'stroke-width="{max(0.5, width * scale):.1f}"{da}/>')
        elif tok[0] == "bezier":
            v = [_num(x) for x in tok[1:9]]
            pts = [(v[0], v[1]), (v[2], v[3]), (v[4], v[5]), (v[6], v[7])]
            if not any(inside(p) for p in pts):
                continue
            out.append(f'<path d="M{P(pts[0])} C{P(pts[1])} {P(pts[2])} {P(pts[3])}" fill="none" '
                       f'stroke="{_bgr(tok[9])}" stroke-width="{max(0.5, _num(tok[10]) * scale):.1f}"/>')

    def curve(p, col, width, dash=""):
        if not any(inside(q) for q in p):
            return
        out.append(f'<path d="M{P(p[0])} C{P(p[1])} {P(p[2])} {P(p[3])}" fill="none" stroke="{col}" '
                   f'stroke-width="{width:.1f}"{dash}/>')
    for t in el["track"]:
        col = "#202020" if t["circ"] >= 0 else "#707070"
        if t["layer"] < 0:
            col = "#c04040"
        curve(t["p"], col, sw)
    for s in el["switch"]:
        curve(s["p"], "#1040c0", sw)
        curve(s["pb"], "#10a0e0", sw)
    fs = max(6.0, min(14.0, 3.2 * scale))
    if names:
        for s in el["switch"]:
            if inside(s["p"][1]):
                out.append(f'<text x="{P(s["p"][1]).split(",")[0]}" y="{float(P(s["p"][1]).split(",")[1]) - 3:.1f}" '
                           f'font-size="{fs * 0.8:.1f}" fill="#1040c0" text-anchor="middle">{escape(s["name"])}</text>')

    def on_track(e, off):
        p = el["track"][e["track"]]["p"]
        pos = bez(p, e["t"])
        d = bez_tangent(p, e["t"])
        if e.get("zwrot"):
            d = mul(d, -1)
        right = mul(left(d), -1)
        return add(pos, mul(right, off)), d
    for kw, col in (("signall", "#c00000"), ("signalm", "#800080")):
        for s in el[kw]:
            base, d = on_track(s, 0.0)
            if not inside(base):
                continue
            q, _ = on_track(s, s["off"])
            tip = add(q, mul(d, -2.5))
            out.append(f'<line x1="{P(base).split(",")[0]}" y1="{P(base).split(",")[1]}" '
                       f'x2="{P(q).split(",")[0]}" y2="{P(q).split(",")[1]}" stroke="{col}" stroke-width="1"/>')
            out.append(f'<polygon points="{P(q)} {P(add(tip, mul(left(d), 0.9)))} {P(add(tip, mul(left(d), -0.9)))}" '
                       f'fill="{col}"/>')
            if names:
                lab, _ = on_track(s, s["off"] + (3.5 if s["off"] >= 0 else -3.5))
                x, y = P(lab).split(",")
                out.append(f'<text x="{x}" y="{y}" font-size="{fs:.1f}" fill="{col}" text-anchor="middle" '
                           f'font-weight="bold">{escape(s["name"])}</text>')
    for s in el["sensor"]:
        q, _ = on_track(s, 1.0)
        if inside(q):
            out.append(f'<circle cx="{P(q).split(",")[0]}" cy="{P(q).split(",")[1]}" r="{max(1.0, 0.6 * scale):.1f}" fill="#d08000"/>')
    for s in el["sign"]:
        q, _ = on_track(s, 2.0)
        if inside(q):
            x, y = P(q).split(",")
            out.append(f'<rect x="{float(x) - 2:.1f}" y="{float(y) - 2:.1f}" width="4" height="4" fill="#006000"/>')
    for d in el["derailer"]:
        q, _ = on_track(d, 0.0)
        if inside(q):
            x, y = P(q).split(",")
            out.append(f'<rect x="{float(x) - 3:.1f}" y="{float(y) - 3:.1f}" width="6" height="6" fill="#ff00ff"/>')
            if names:
                out.append(f'<text x="{x}" y="{float(y) + 10:.1f}" font-size="{fs * 0.8:.1f}" fill="#a000a0" '
                           f'text-anchor="middle">{escape(d["name"])}</text>')
    for kw, col in (("barrier", "#e00000"), ("signalr", "#ff8000")):
        for a in el[kw]:
            p = (_num(a[1]), _num(a[2]))
            if inside(p):
                x, y = P(p).split(",")
                out.append(f'<circle cx="{x}" cy="{y}" r="2.5" fill="{col}"/>')
    for line in text.splitlines():
        tok = line.split()
        if tok[0] == "text":
            p = (_num(tok[2]), _num(tok[3]))
            if not inside(p, 0):
                continue
            anchor = {"-1": "start", "1": "end"}.get(tok[4], "middle")
            size = _num(tok[6])
            weight = ' font-weight="bold"' if tok[7][:1] == "1" else ""
            x, y = P(p).split(",")
            out.append(f'<text x="{x}" y="{y}" font-size="{max(5.0, size * scale * 0.35):.1f}" '
                       f'fill="{_bgr(tok[8])}" text-anchor="{anchor}"{weight}>{escape(tok[1].replace("_", " "))}</text>')
    out.append("</svg>")
    with open(path, "w", encoding="utf-8") as f:
        f.write("\n".join(out) + "\n")
