#!/usr/bin/env python3
"""Generates the four built-in desks from data/sources/desks/:

  data/PULPIT.txt, data/KTE.txt, data/RADIO.txt, data/ERP5.txt   layout texts
  data/pictures/*.png                                            pictures

  gen_desks.py            write the files
  gen_desks.py --check    exit 1 when a committed file differs from what the
                          sources give (pictures are compared pixel by pixel)

To look at a desk, build the program and run desk-render NAME -o out.png.

Standard library only; the pictures are drawn here, no fonts are used.
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import deskfile  # noqa: E402
import painter  # noqa: E402
import plates  # noqa: E402
import pulpit  # noqa: E402
import sheets  # noqa: E402
import small_desks  # noqa: E402
from raster import png_bytes, read_png  # noqa: E402

ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
SOURCES = os.path.join(ROOT, "data", "sources", "desks")
DATA = os.path.join(ROOT, "data")


def build():
    """Every generated file: relative path under data/ -> (bytes, kind)."""
    out = {}
    desks = {name: deskfile.read(os.path.join(SOURCES, name + ".desk"))
             for name in ("PULPIT", "KTE", "RADIO", "ERP5")}
    for name, desk in desks.items():
        text = "\n".join(painter.layout_lines(desk)) + "\n"
        out[name + ".txt"] = (text.encode("utf-8"), "text")
    pics = {
        "PULPIT": pulpit.paint(desks["PULPIT"]),
        "PULPIT_DODATKI": plates.make_dodatki(),
        "PULPIT_KN": sheets.make_podswkn(),
        "ERP5_KN": sheets.make_podswkn(),
        "SZD": sheets.make_szd(),
        "PLOMBY": sheets.make_plomby(),
        "BHANDPUSH": sheets.make_hand(True),
        "BHANDPULL": sheets.make_hand(False),
        "KTE": small_desks.paint_kte(desks["KTE"]),
        "KTE_DODATKI": small_desks.kte_dodatki(),
        "RADIO": small_desks.paint_radio(desks["RADIO"]),
        "RADIO_DODATKI": small_desks.radio_dodatki(),
        "ERP5": small_desks.paint_erp5(desks["ERP5"]),
    }
    pics["ERP5_DODATKI"] = small_desks.erp5_dodatki(pics["ERP5"])
    for name, img in pics.items():
        out["pictures/%s.png" % name] = (png_bytes(img), "png")
    for name, push in (("CHANDPUSH", True), ("CHANDPULL", False)):
        out["pictures/%s.png" % name] = (png_bytes(sheets.make_cursor(push)), "png")
    return out, desks, pics


def same_png(a, b):
    try:
        return read_png(a) == read_png(b)
    except ValueError:
        return False


def check(out):
    stale = []
    for rel, (data, kind) in sorted(out.items()):
        path = os.path.join(DATA, rel)
        if not os.path.exists(path):
            stale.append(rel + " (missing)")
            continue
        with open(path, "rb") as f:
            old = f.read()
        if (kind == "png" and not same_png(old, data)) or (kind == "text" and old != data):
            stale.append(rel)
    return stale


def main(argv):
    out, desks, pics = build()
    if "--check" in argv:
        stale = check(out)
        if stale:
            print("generated desk data is out of date; run tools/desks/gen_desks.py:")
            for s in stale:
                print("  data/" + s)
            return 1
        print("desk data up to date (%d files)" % len(out))
        return 0
    for rel, (data, kind) in out.items():
        path = os.path.join(DATA, rel)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as f:
            f.write(data)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
