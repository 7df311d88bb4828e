#!/usr/bin/env python3
"""Builds the built-in track layout data/UTR.txt from its readable
description data/sources/utr/station.txt.

  gen.py                 write data/UTR.txt
  gen.py --check         fail unless data/UTR.txt is what the description gives
  gen.py --preview F     also draw the station area (SVG) with names
  gen.py --overview F    also draw the whole modelled area (SVG)

Every run checks the layout first: element counts and indices, the joins of
the track graph, the boundary tracks, and a walk over the train routes."""

import argparse
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

from geometry import bez, bez_length, norm, sub, curve_radius  # noqa: E402
from model import Station, DescriptionError  # noqa: E402
import checks  # noqa: E402
import preview  # noqa: E402

ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
DESCRIPTION = os.path.join(ROOT, "data", "sources", "utr", "station.txt")
OUTPUT = os.path.join(ROOT, "data", "UTR.txt")
ROUTES = os.path.join(ROOT, "tests", "station", "data", "train_routes.txt")

COUNTS = dict(track=283, switch=50, sign=30, signall=69, signalm=3, derailer=4, sensor=30,
              boundary=6, eon=9, barrier=8, signalr=14)


def fnum(v, places=3):
    """A number as the layout writes it: decimal comma, no needless zeros."""
    s = f"{v:.{places}f}"
    if "." in s:
        s = s.rstrip("0").rstrip(".")
    if s in ("-0", ""):
        s = "0"
    return s.replace(".", ",")


def fpt(p):
    return f"{fnum(p[0])} {fnum(p[1])}"


def fflag(b):
    return "1" if b else "0"


def number_tracks(st):
    """Engine indices of the track pieces: pinned tracks keep their index,
    the others fill the free slots in description order."""
    pinned = {t.index: t for t in st.tracks if t.index is not None}
    free_pieces = [(t, i) for t in st.tracks if t.index is None for i in range(len(t.pieces))]
    total = len(free_pieces) + len(pinned)
    order = [None] * total
    for idx, t in pinned.items():
        if idx >= total:
            raise DescriptionError(f"track index {idx} is beyond the {total} tracks")
        order[idx] = (t, 0)
    it = iter(free_pieces)
    for k in range(total):
        if order[k] is None:
            order[k] = next(it)
    for t in st.tracks:
        t.elements = [None] * len(t.pieces)
    for k, (t, i) in enumerate(order):
        t.elements[i] = k
    return order


def render(st):
    """The layout text, one element per line."""
    order = number_tracks(st)
    out = []
    for t, i in order:
        p = t.pieces[i]
        out.append("track " + " ".join(fpt(q) for q in p) + f" {t.circuit} -1 {t.layer} {fflag(t.catenary)}")
    for idx in sorted(st.switches):
        s = st.switches[idx]
        pts = list(s.straight) + [s.diverging[2], s.diverging[3]]
        out.append(f"switch {s.name} " + " ".join(fpt(q) for q in pts) +
                   f" {s.circuit} {s.partner} 2000 {s.drive} {s.layer} {fflag(s.catenary)}")

    def on(e):
        return e["track"].elements[e["piece"]], e["t"]
    for idx in sorted(st.derailers):
        d = st.derailers[idx]
        tr, t = on(d)
        out.append(f"derailer {d['name']} {tr} {fnum(t, 6)} {fflag(d['zwrot'])} {d['side']} 0 -1 2000 {d['drive']}")
    for s in st.signs:
        tr, t = on(s)
        out.append(f"sign {tr} {fnum(t, 6)} {fflag(s['zwrot'])} {fnum(s['off'])} {s['type']} "
                   f"{fnum(s['v1'])} {fnum(s['v2'])}")
    for idx in sorted(st.signals):
        s = st.signals[idx]
        tr, t = on(s)
        out.append(f"signall {s['name']} {tr} {fnum(t, 6)} {fflag(s['zwrot'])} {fnum(s['off'])} -1 "
                   f"{s['type']} {s['lamps']} {fnum(s['vmax'])}")
    for idx in sorted(st.semaphores):
        s = st.semaphores[idx]
        tr, t = on(s)
        out.append(f"signalm {s['name']} {tr} {fnum(t, 6)} {fflag(s['zwrot'])} {fnum(s['off'])} -1 "
                   f"{s['type']} {fnum(s['v1'])} {fnum(s['v2'])}")
    for idx in sorted(st.sensors):
        s = st.sensors[idx]
        tr, t = on(s)
        out.append(f"sensor {tr} {fnum(t, 6)} {fflag(s['zwrot'])} {fflag(s['visible'])}")
    for idx in sorted(st.boundaries):
        out.append(f"boundary {st.boundaries[idx]['track'].elements[0]} -1 0")
    for idx in sorted(st.eons):
        out.append(f"eon {st.eons[idx]['track'].elements[0]}")
    for p in st.beziers:
        out.append("bezier " + " ".join(fpt(q) for q in p["pts"]) +
                   f" {p['col']} {fnum(p['width'])} {fnum(p['dash'])} {fnum(p['phase'])} {p['layer']}")
    for p in st.polygons:
        out.append(f"polygon {len(p['pts'])} " + " ".join(fpt(q) for q in p["pts"]) +
                   f" {p['pen']} {p['fill']} {fnum(p['width'])} {p['layer']}")
    for p in st.polylines:
        out.append(f"polyline {len(p['pts'])} " + " ".join(fpt(q) for q in p["pts"]) +
                   f" {p['col']} {fnum(p['width'])} {fnum(p['dash'])} {fnum(p['phase'])} {p['layer']}")
    for p in st.texts:
        out.append(f"text {p['text'].replace(' ', '_')} {fpt(p['p'])} {p['align']} {p['font']} "
                   f"{fnum(p['size'])} {p['style']} {p['col']} {p['layer']}")
    for idx in sorted(st.barriers):
        b = st.barriers[idx]
        out.append(f"barrier {b['name']} {fpt(b['p'])} {fnum(b['ang'], 4)} {fnum(b['length'])} {b['time']} {b['layer']}")
    for idx in sorted(st.roadsignals):
        r = st.roadsignals[idx]
        out.append(f"signalr {r['name']} {fpt(r['p'])} {fnum(r['ang'], 4)} {r['type']} {r['layer']} {r['flashes']}")
    return "\n".join(out) + "\n"


def build():
    st = Station()
    st.load(DESCRIPTION)
    text = render(st)
    problems = checks.check_all(st, text, ROUTES, COUNTS)
    return st, text, problems


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--check", action="store_true", help="compare with the committed data/UTR.txt")
    ap.add_argument("--preview", metavar="SVG")
    ap.add_argument("--area", metavar="X0,Y0,X1,Y1", help="the part of the world --preview draws")
    ap.add_argument("--overview", metavar="SVG")
    ap.add_argument("--stats", action="store_true", help="print element counts and lengths")
    args = ap.parse_args()
    try:
        st, text, problems = build()
    except DescriptionError as e:
        print(f"error: {e}", file=sys.stderr)
        return 2
    for p in problems:
        print(f"layout check: {p}", file=sys.stderr)
    if problems:
        return 1
    if args.stats:
        checks.print_stats(st, text)
    if args.preview:
        area = tuple(float(v) for v in args.area.split(",")) if args.area else (-1120, -150, 1120, 120)
        preview.write_svg(st, text, args.preview, area=area, names=True)
    if args.overview:
        preview.write_svg(st, text, args.overview, area=None, names=False)
    if args.check:
        try:
            with open(OUTPUT, encoding="utf-8", newline="") as f:
                old = f.read()
        except FileNotFoundError:
            old = None
        if old != text:
            print("data/UTR.txt is not up to date with data/sources/utr/station.txt; "
                  "run tools/utr/gen.py", file=sys.stderr)
            return 1
        return 0
    with open(OUTPUT, "w", encoding="utf-8", newline="") as f:
        f.write(text)
    return 0


if __name__ == "__main__":
    sys.exit(main())
