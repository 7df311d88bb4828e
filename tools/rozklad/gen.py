#!/usr/bin/env python3
"""Builds the built-in weekly timetable data/ROZKLAD.txt from its service
patterns data/sources/rozklad/services.txt.

  gen.py            write data/ROZKLAD.txt
  gen.py --check    fail unless data/ROZKLAD.txt is what the patterns give
  gen.py --stats    also print the number of lines per neighbouring station

The text is kept in UTF-8 like the other built-in data (the program converts
only files at its edges); every character must also exist in code page 1250,
the code page of timetable files. Lines end in CR LF, fields are separated by
single blanks. The rules a timetable must keep are checked by a test of the
program itself (tests/posts/RozkladWbudowanyTest.cpp), which reads the text
as the program does."""

import argparse
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
SOURCE = os.path.join(ROOT, "data", "sources", "rozklad", "services.txt")
OUTPUT = os.path.join(ROOT, "data", "ROZKLAD.txt")

FIELDS = 47
STATION_NAME = "Testowo_Fabryczne"
# Stops at the platforms by the direction a train moves in them: from end X
# (TestowoZ, TestowoW, the factory) towards Wilamowice, or the other way.
STOPS_TO_L, STOPS_TO_X = "1,4", "2,3"
# Signals where a departure from the platforms waits for its time.
WAIT_TO_L, WAIT_TO_X = "S,R", "P,O"
TURN_WAIT = {"1b": "O", "2b": "P"}
PLATFORMS = ("1b", "2b")
# Days as the sheet prints them, unless a pattern says otherwise.
SHEET_DAYS = {"1-7": "none", "1-5": "D"}


class SourceError(Exception):
    pass


def minutes(t):
    h, m = t.split(":")
    if len(h) != 2 or len(m) != 2 or not (0 <= int(h) < 24 and 0 <= int(m) < 60):
        raise SourceError(f"bad time {t!r}")
    return int(h) * 60 + int(m)


def hhmm(m):
    m %= 1440
    return f"{m // 60:02d}:{m % 60:02d}"


def expand_days(days):
    """Days 1..7 of a days field as a sorted list."""
    out = []
    for part in days.split(","):
        if "-" in part:
            a, b = part.split("-")
            out += range(int(a), int(b) + 1)
        else:
            out.append(int(part))
    return sorted(set(out))


def write_days(days):
    """A list of days 1..7 as a days field: runs of three or more as ranges."""
    days = sorted(set(days))
    parts, i = [], 0
    while i < len(days):
        j = i
        while j + 1 < len(days) and days[j + 1] == days[j] + 1:
            j += 1
        if j > i:
            parts.append(f"{days[i]}-{days[j]}")
        else:
            parts += [str(d) for d in days[i:j + 1]]
        i = j + 1
    return ",".join(parts)


def shift_days(days, by):
    return write_days([(d - 1 + by) % 7 + 1 for d in expand_days(days)])


def options(words):
    opts = {}
    for w in words:
        if "=" not in w:
            raise SourceError(f"expected key=value, got {w!r}")
        k, v = w.split("=", 1)
        opts[k] = v
    return opts


def running_times(spec):
    table = {}
    for item in spec.split(","):
        track, mins = item.split(":")
        table[track] = int(mins)
    return table


def lookup(table, track):
    return table.get(track, table.get("*"))


class Source:
    def __init__(self, path):
        self.posts, self.classes, self.services = {}, {}, []
        with open(path, encoding="utf-8") as f:
            for n, raw in enumerate(f, 1):
                line = raw.split("#", 1)[0].strip()
                if not line:
                    continue
                try:
                    self.read(line.split())
                except (SourceError, ValueError, KeyError) as e:
                    raise SourceError(f"{path}:{n}: {e}") from None

    def read(self, w):
        if w[0] == "post":
            o = options(w[2:])
            self.posts[w[1]] = dict(tracks=o["tracks"], speed=o["speed"], name=o["name"],
                                    inn=running_times(o["in"]), out=running_times(o["out"]))
        elif w[0] == "class":
            self.classes[w[1]] = options(w[2:])
        elif w[0] == "service":
            colon = w.index(":")
            group, cls, frm, track, to, first, days = w[1:8]
            if cls not in self.classes:
                raise SourceError(f"unknown class {cls}")
            for code in (frm, to):
                if code not in self.posts:
                    raise SourceError(f"unknown post {code}")
            self.services.append(dict(group=group, cls=cls, frm=frm, track=track, to=to, first=int(first),
                                      days=days, opts=options(w[8:colon]), times=w[colon + 1:]))
        else:
            raise SourceError(f"unknown line {w[0]!r}")


def train_lines(src, s):
    """The timetable lines of one service pattern, as lists of 47 fields."""
    c, o = src.classes[s["cls"]], s["opts"]
    opt = lambda k, d="none": o.get(k, c.get(k, d))  # noqa: E731
    frm, to, track = src.posts[s["frm"]], src.posts[s["to"]], s["track"]
    passenger = c.get("passenger") == "1"
    early, late, max_early, max_late = c["delays"].split("/")
    kind42, kind43 = c["kind"].split("/")
    aspect_wi, aspect_tw = c["aspect"].split("/")
    names = o["names"].split(",") if "names" in o else None
    dwell = int(o.get("dwell", 1 if passenger else 0))
    turn = int(o["turn"]) if "turn" in o else None
    waits = o["waits"].split("/") if "waits" in o else None
    from_name = o.get("fromname", frm["name"])
    to_name = o.get("toname", to["name"])
    if s["cls"].startswith("fast") and s["frm"] == "tz":
        from_name = o.get("fromname", "Zbyszki")
    to_l = s["frm"] in ("tz", "tw", "tm")

    def aspect(code):
        return {"wi": aspect_wi, "tw": aspect_tw}.get(code, "none")

    def common(f, number):
        f[1] = "0"
        f[5] = o.get("pct", "100")
        f[10] = str(number)
        f[11] = c["prio"]
        f[14] = "0"
        f[15] = o.get("consist", c["consist"])
        for i in range(19, 23):
            f[i] = "none"
        f[23] = "none"
        f[28] = c["colour"]
        f[29] = c["cat"]
        f[32] = track
        f[36] = o.get("sheet", SHEET_DAYS.get(s["days"], s["days"]))
        f[37] = opt("remark")
        f[38] = f[39] = "1"
        f[40] = opt("load")
        f[41] = opt("remark2")
        f[42], f[43] = kind42, kind43
        f[44] = o.get("gauge", "0")
        f[45] = o.get("dang", "0")
        f[46] = "1" if s["cls"].startswith("fast") else "0"

    out = []
    for k, t in enumerate(s["times"]):
        number = s["first"] + 2 * k
        post_t = minutes(t)
        arr = post_t + lookup(frm["inn"], track)
        f = ["none"] * FIELDS
        common(f, number)
        f[0] = frm["tracks"]
        f[2] = s["days"]
        f[3] = t
        f[4] = o.get("speed", frm["speed"])
        f[6], f[7], f[8], f[9] = early, late, max_early, max_late
        if waits:
            f[12], f[13] = waits
        f[16] = (STOPS_TO_L if to_l else STOPS_TO_X) if passenger else "none"
        if names:
            f[23] = names[k]
        f[24] = s["frm"]
        f[30] = t
        f[31] = hhmm(arr)
        f[34] = from_name
        if turn is None:
            dep = arr + dwell
            f[17] = o.get("wait", (WAIT_TO_L if to_l else WAIT_TO_X) if passenger and track in PLATFORMS
                          else "none")
            f[18] = hhmm(dep)
            f[25] = s["to"]
            f[27] = aspect(s["to"])
            f[33] = hhmm(dep + lookup(to["out"], track))
            f[35] = to_name
            out.append(f)
            continue
        # Ends here and goes on under the next number after the layover.
        f[17] = "none"
        f[25] = "none"
        f[26] = f"-{number + 1}"
        f[35] = STATION_NAME
        out.append(f)
        dep = arr + turn
        g = ["none"] * FIELDS
        common(g, number + 1)
        arr_day = 1 if arr >= 1440 else 0
        dep_day = arr_day + (1 if dep % 1440 < arr % 1440 else 0)
        g[2] = shift_days(s["days"], dep_day) if dep_day else s["days"]
        g[6] = g[7] = g[8] = g[9] = "0"
        g[17] = o.get("wait", TURN_WAIT.get(track, "none"))
        g[18] = hhmm(dep)
        g[25] = s["to"]
        g[27] = aspect(s["to"])
        g[33] = hhmm(dep + lookup(to["out"], track))
        g[34] = STATION_NAME
        g[35] = to_name
        out.append(g)
    return out


def build():
    src = Source(SOURCE)
    lines = []
    for s in src.services:
        for f in train_lines(src, s):
            for i, v in enumerate(f):
                if not v or " " in v:
                    raise SourceError(f"train {f[10]}: field {i} is {v!r}")
            lines.append(" ".join(f))
    text = "".join(l + "\r\n" for l in lines)
    text.encode("cp1250")  # every character must exist in the timetable's code page
    return text, lines


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--check", action="store_true", help="compare with the committed data/ROZKLAD.txt")
    ap.add_argument("--stats", action="store_true", help="print the lines per neighbouring station")
    args = ap.parse_args()
    try:
        text, lines = build()
    except (SourceError, UnicodeEncodeError) as e:
        print(f"error: {e}", file=sys.stderr)
        return 2
    if args.stats:
        counts = {}
        for l in lines:
            code = l.split(" ")[24]
            counts[code] = counts.get(code, 0) + 1
        print(f"{len(lines)} lines; " + ", ".join(f"{k} {v}" for k, v in sorted(counts.items())))
    data = text.encode("utf-8")
    if args.check:
        try:
            with open(OUTPUT, "rb") as f:
                old = f.read()
        except OSError:
            old = None
        if old != data:
            print("data/ROZKLAD.txt is not what data/sources/rozklad/ gives; run tools/rozklad/gen.py",
                  file=sys.stderr)
            return 1
        return 0
    with open(OUTPUT, "wb") as f:
        f.write(data)
    return 0


if __name__ == "__main__":
    sys.exit(main())
