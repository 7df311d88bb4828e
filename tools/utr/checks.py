"""Checks of the generated layout, made on the text as the engine will read
it (rounded numbers included): counts, indices, joins, boundary tracks and a
walk over every train route with the route's point positions."""

import math
from collections import defaultdict

from geometry import bez, bez_length, curve_radius, norm, sub

SIGNAL_OF_ROUTE = dict(A=0, B=22, C=23, D3=3, E=4, F=5, G=6, H6=7, H8=8, J8=32, J6=33, K=34, L=35,
                       M=36, N3=37, O=38, P=39, R=40, S=41, T=42, W=43)


def num(s):
    return float(s.replace(",", "."))


def parse(text):
    """The elements of the layout text by keyword, numbers as read."""
    el = defaultdict(list)
    for line in text.splitlines():
        tok = line.split()
        kw, a = tok[0], tok[1:]
        if kw == "track":
            v = [num(x) for x in a[:8]]
            el[kw].append(dict(p=[(v[0], v[1]), (v[2], v[3]), (v[4], v[5]), (v[6], v[7])],
                               circ=int(a[8]), layer=int(a[10])))
        elif kw == "switch":
            v = [num(x) for x in a[1:13]]
            el[kw].append(dict(name=a[0], p=[(v[0], v[1]), (v[2], v[3]), (v[4], v[5]), (v[6], v[7])],
                               pb=[(v[0], v[1]), (v[2], v[3]), (v[8], v[9]), (v[10], v[11])],
                               circ=int(a[13]), partner=int(a[14]), stroke=int(a[15]), drive=int(a[16])))
        elif kw in ("signall", "signalm"):
            el[kw].append(dict(name=a[0], track=int(a[1]), t=num(a[2]), zwrot=a[3] == "1", off=num(a[4]),
                               type=int(a[6]), lamps=a[7]))
        elif kw == "derailer":
            el[kw].append(dict(name=a[0], track=int(a[1]), t=num(a[2]), drive=int(a[8])))
        elif kw in ("sensor", "sign"):
            el[kw].append(dict(track=int(a[0]), t=num(a[1]), zwrot=a[2] == "1"))
        elif kw in ("boundary", "eon"):
            el[kw].append(dict(track=int(a[0])))
        else:
            el[kw].append(a)
    return el


def key(p):
    return (round(p[0], 3), round(p[1], 3))


def element_ends(el):
    ends = []   # (point, kind, index, end)
    for i, t in enumerate(el["track"]):
        ends.append((t["p"][0], "track", i, "P0"))
        ends.append((t["p"][3], "track", i, "P3"))
    for i, s in enumerate(el["switch"]):
        ends.append((s["p"][0], "switch", i, "tip"))
        ends.append((s["p"][3], "switch", i, "plus"))
        ends.append((s["pb"][3], "switch", i, "minus"))
    return ends


def check_joins(el, problems):
    groups = defaultdict(list)
    for p, kind, i, end in element_ends(el):
        groups[key(p)].append((kind, i, end))
    for k, members in groups.items():
        if len(members) > 2:
            problems.append(f"more than two element ends meet at {k}: {members}")
        if len(members) == 1 and members[0][0] == "switch":
            problems.append(f"switch {el['switch'][members[0][1]]['name']} end {members[0][2]} joins nothing")
    # ends that the loader would weld although they are meant apart
    pts = sorted(groups)
    for i, a in enumerate(pts):
        for b in pts[i + 1:]:
            if b[0] - a[0] > 0.1:
                break
            if 0 < math.hypot(a[0] - b[0], a[1] - b[1]) <= 0.1:
                problems.append(f"element ends {a} and {b} lie closer than 0.1 m")
    return groups


def check_geometry(el, problems):
    for i, t in enumerate(el["track"]):
        if bez_length(t["p"]) < 0.5:
            problems.append(f"track {i} is shorter than 0.5 m")
    for i, s in enumerate(el["switch"]):
        for branch, p in (("straight", s["p"]), ("diverging", s["pb"])):
            r = curve_radius(*p)
            if 0 < r < 150:
                problems.append(f"switch {s['name']} {branch} branch radius {r:.0f} m is too tight")
        # The engine moves a point on either branch by the straight branch's
        # length: a longer or shorter diverging branch stretches the axles
        # apart there and tears the couplings.
        straight, diverging = bez_length(s["p"]), bez_length(s["pb"])
        if abs(diverging - straight) > 0.01 * straight:
            problems.append(f"switch {s['name']} branches are {straight:.2f} m and {diverging:.2f} m long")


# Circuits where trains stand (station tracks, entry sections, lines): no
# circuits of points. Vehicles are 3 m wide to the engine.
STANDING_CIRCUITS = {4, 5, 6, 13, 15, 16, 17, 19, 20, 21, 22, 23, 24, 25, 26, 28, 36, 39, 40, 41, 42, 43, 44, 45}
CLEARANCE = 3.4


def check_clearance(el, problems):
    """A train standing on a track of a standing circuit clears every element
    of another circuit that the track is not joined to."""
    curves = [(t["p"], t["circ"]) for t in el["track"] if t["circ"] >= 0]
    for s in el["switch"]:
        if s["circ"] >= 0:
            curves += [(s["p"], s["circ"]), (s["pb"], s["circ"])]

    def box(p):
        xs, ys = [q[0] for q in p], [q[1] for q in p]
        return min(xs), min(ys), max(xs), max(ys)

    def samples(p, step):
        n = max(4, int(norm(sub(p[3], p[0])) / step) + 1)
        return [bez(p, i / n) for i in range(n + 1)]

    def closest(a, b):
        return math.sqrt(min((x[0] - y[0]) ** 2 + (x[1] - y[1]) ** 2 for y in b for x in a))
    boxes = [box(p) for p, _ in curves]
    coarse = {}
    for i, t in enumerate(el["track"]):
        if t["circ"] not in STANDING_CIRCUITS:
            continue
        tb, pts, ends = box(t["p"]), None, {key(t["p"][0]), key(t["p"][3])}
        for k, ((p, c), b) in enumerate(zip(curves, boxes)):
            if c == t["circ"] or key(p[0]) in ends or key(p[3]) in ends:
                continue
            if b[0] > tb[2] + CLEARANCE or b[2] < tb[0] - CLEARANCE or b[1] > tb[3] + CLEARANCE or b[3] < tb[1] - CLEARANCE:
                continue
            pts = pts or samples(t["p"], 1.0)
            if k not in coarse:
                coarse[k] = samples(p, 1.0)
            # points 1 m apart lie within 0.5 m of any point of their curve
            if closest(pts, coarse[k]) - 1.0 >= CLEARANCE:
                continue
            d = closest(samples(t["p"], 0.25), samples(p, 0.25))
            if d < CLEARANCE:
                problems.append(f"track {i} (circuit {t['circ']}) comes {d:.2f} m close to circuit {c}")


def check_boundaries(el, groups, problems):
    for b in el["boundary"]:
        t = el["track"][b["track"]]
        ln = bez_length(t["p"])
        if abs(ln - 200) > 0.05:
            problems.append(f"boundary track {b['track']} is {ln:.2f} m long")
        if t["circ"] != -1:
            problems.append(f"boundary track {b['track']} has a track circuit")
        if len(groups[key(t["p"][0])]) != 2:
            problems.append(f"boundary track {b['track']} does not start at the end of another element")
        if len(groups[key(t["p"][3])]) != 1:
            problems.append(f"boundary track {b['track']} does not end free")
        other = [m for m in groups[key(t["p"][0])] if not (m[0] == "track" and m[1] == b["track"])]
        if other and other[0][0] == "track" and other[0][2] != "P3":
            problems.append(f"boundary track {b['track']} does not join the end (t = 1) of a track")


# ----- route walk ------------------------------------------------------------

def load_routes(path):
    units, routes = {}, []
    with open(path, encoding="utf-8") as f:
        for line in f:
            line = line.split("#", 1)[0].strip()
            if not line:
                continue
            tok = line.split()
            if tok[0] == "unit":
                units[tok[1]] = tok[2:]
            elif tok[0] == "route":
                r = dict(route=tok[1], alt=int(tok[2]), points=[], dest=None, free=set(), extra=set(), skip=set())
                for t in tok[3:]:
                    k, v = t.split("=", 1)
                    vals = [x for x in v.split(",") if x]
                    if k == "points":
                        r["points"] = vals
                    elif k == "dest":
                        r["dest"] = int(v)
                    elif k == "free":
                        r["free"] = {int(x) for x in vals}
                    elif k == "cond":
                        r["extra"] = {int(x) for x in vals}
                    elif k == "tables":
                        r["skip"] = {int(x) for x in vals}
                routes.append(r)
    return units, routes


def positions(units, points, nsw, nder, switches):
    """Blade positions (0 plus, 1 minus) of switches and derailers for a
    route's point list; everything else stands at plus."""
    sw = [0.0] * nsw
    der = [0.0] * nder
    for p in points:
        name, sign = p[:-1], p[-1]
        val = 0.0 if sign == "+" else 1.0
        for m in units[name]:
            if m.startswith("wk"):
                der[int(m[2:])] = val
            else:
                sw[int(m[2:])] = val
    for i, s in enumerate(switches):
        if s["partner"] >= 0 and s["partner"] < i:
            sw[i] = sw[s["partner"]]
    return sw, der


def walk(el, groups, start_track, start_t, backwards, sw, dest, limit=60):
    """Follows the track graph from a point as the engine moves a train:
    returns the circuits entered, the list of trailed switches set against
    the movement, and whether the destination circuit was reached."""
    tracks, switches = el["track"], el["switch"]
    kind, idx, fwd = "track", start_track, not backwards
    circuits, against = [], []
    for _ in range(limit):
        if kind == "track":
            p = tracks[idx]["p"]
            exit_pt, left_end = (p[3], "P3") if fwd else (p[0], "P0")
        else:
            s = switches[idx]
            branch = "plus" if kind == "straight" else "minus"
            if fwd:
                exit_pt = s["p"][3] if kind == "straight" else s["pb"][3]
                left_end = branch
            else:
                exit_pt, left_end = s["p"][0], "tip"
                if (sw[idx] == 0.0) != (kind == "straight"):
                    against.append(s["name"])
        cands = [m for m in groups[key(exit_pt)]
                 if not (m[0] == ("track" if kind == "track" else "switch") and m[1] == idx and m[2] == left_end)]
        # the engine's order: tracks by index, then switches by index
        cands.sort(key=lambda m: (m[0] != "track", m[1]))
        if not cands:
            return circuits, against, False
        k, i, end = cands[0]
        if k == "track":
            kind, idx, fwd = "track", i, end == "P0"
            c = tracks[i]["circ"]
        else:
            if end == "tip":
                kind = "straight" if sw[i] == 0.0 else "diverging"
                fwd = True
            else:
                kind = "straight" if end == "plus" else "diverging"
                fwd = False
            idx = i
            c = switches[i]["circ"]
        if c >= 0 and (not circuits or circuits[-1] != c):
            circuits.append(c)
        if c == dest:
            return circuits, against, True
    return circuits, against, False


def check_routes(el, groups, path, problems):
    units, routes = load_routes(path)
    signals = el["signall"]
    for r in routes:
        sig = signals[SIGNAL_OF_ROUTE[r["route"]]]
        sw, _ = positions(units, r["points"], len(el["switch"]), len(el["derailer"]), el["switch"])
        circuits, against, ok = walk(el, groups, sig["track"], sig["t"], sig["zwrot"], sw, r["dest"])
        label = f"route {r['route']} alternative {r['alt']}"
        if not ok:
            problems.append(f"{label} does not reach circuit {r['dest']} (passes {circuits})")
            continue
        if against:
            problems.append(f"{label} trails switches set against it: {against}")
        # An entry signal stands just outside its route, on the approach's circuit.
        allowed = r["free"] | r["extra"] | r["skip"] | {el["track"][sig["track"]]["circ"]}
        stray = [c for c in circuits if c not in allowed]
        if stray:
            problems.append(f"{label} passes circuits {stray} that its table does not name")


def check_all(st, text, routes_path, counts):
    problems = []
    el = parse(text)
    for kw, n in counts.items():
        if len(el[kw]) != n:
            problems.append(f"{len(el[kw])} '{kw}' lines, expected {n}")
    circuits = {t["circ"] for t in el["track"]} | {s["circ"] for s in el["switch"]}
    missing = [c for c in range(47) if c not in circuits]
    if missing or max(circuits) != 46:
        problems.append(f"track circuits missing: {missing}, highest {max(circuits)}")
    for kind, table in (("switch", st.switches), ("light signal", st.signals), ("sensor", st.sensors),
                        ("derailer", st.derailers), ("semaphore", st.semaphores), ("EON", st.eons),
                        ("boundary", st.boundaries), ("barrier", st.barriers), ("road signal", st.roadsignals)):
        if sorted(table) != list(range(len(table))):
            problems.append(f"{kind} indices are not 0..{len(table) - 1}")
    for s in el["switch"] + el["derailer"]:
        if s["drive"] not in (1, 2, -2):
            problems.append(f"{s['name']} has drive {s['drive']}")
    groups = check_joins(el, problems)
    check_geometry(el, problems)
    check_clearance(el, problems)
    check_boundaries(el, groups, problems)
    for e in el["eon"]:
        if any(b["track"] == e["track"] for b in el["boundary"]):
            problems.append(f"EON and boundary share track {e['track']}")
    if not problems:
        check_routes(el, groups, routes_path, problems)
    return problems


def print_stats(st, text):
    el = parse(text)
    for kw in ("track", "switch", "sign", "signall", "signalm", "derailer", "sensor", "boundary", "eon",
               "bezier", "polygon", "polyline", "text", "barrier", "signalr"):
        print(f"{kw:10s} {len(el[kw])}")
    print(f"lines      {len(text.splitlines())}")
    for t in st.tracks:
        ln = sum(bez_length(p) for p in t.pieces)
        print(f"  track {t.name:12s} circuit {t.circuit:3d} {ln:8.1f} m  elements {t.elements}")
