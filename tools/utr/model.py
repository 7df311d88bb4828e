"""Reads the readable station description and builds the layout elements:
tracks and switches as cubic curves, the equipment placed on them, and the
drawing shapes."""

import ast
import re
import math
import operator
import random
import shlex

from geometry import (Alignment, add, sub, mul, norm, unit, left, dirvec, heading,
                      bez, bez_tangent, bez_length, bez_t_at, hermite, nearest_t, rot)


class DescriptionError(Exception):
    pass


_OPS = {ast.Add: operator.add, ast.Sub: operator.sub, ast.Mult: operator.mul,
        ast.Div: operator.truediv, ast.USub: operator.neg, ast.UAdd: operator.pos}


def colour(text):
    """'#RRGGBB' to the 0x00BBGGRR value the layout stores."""
    text = text.lstrip("#")
    r, g, b = int(text[0:2], 16), int(text[2:4], 16), int(text[4:6], 16)
    return (b << 16) | (g << 8) | r


class Track:
    def __init__(self, name, circuit, layer, catenary, pieces, index=None, align=None, off=0.0):
        self.name = name
        self.circuit = circuit
        self.layer = layer
        self.catenary = catenary
        self.pieces = pieces          # cubic curves, in order from end a to end b
        self.index = index            # pinned element index (single-piece tracks only)
        self.align = align
        self.off = off
        self.elements = []            # engine indices of the pieces, set when numbered


class Switch:
    def __init__(self, name, index, circuit, partner, drive, straight, diverging, catenary, layer=0):
        self.name = name
        self.index = index
        self.circuit = circuit
        self.partner = partner
        self.drive = drive
        self.straight = straight      # (P0, P1, P2, P3)
        self.diverging = diverging    # (P0, P1, P2b, P3b)
        self.catenary = catenary
        self.layer = layer


class Station:
    def __init__(self):
        self.consts = {}
        self.turnouts = {}
        self.slipgeoms = {}
        self.aligns = {}
        self.ends = {}        # "NAME.end" -> (point, outward unit vector)
        self.tracks = []      # Track
        self.track_by_name = {}
        self.switches = {}    # index -> Switch
        self.slips = {}
        self.derailers = {}
        self.signals = {}
        self.semaphores = {}
        self.sensors = {}
        self.boundaries = {}
        self.eons = {}
        self.barriers = {}
        self.roadsignals = {}
        self.signs = []
        self.polygons = []
        self.polylines = []
        self.beziers = []
        self.texts = []

    # ----- expressions and references --------------------------------------

    def num(self, text):
        try:
            tree = ast.parse(text, mode="eval").body
        except SyntaxError as e:
            raise DescriptionError(f"bad number '{text}'") from e

        def ev(node):
            if isinstance(node, ast.Constant) and isinstance(node.value, (int, float)):
                return float(node.value)
            if isinstance(node, ast.Name):
                if node.id not in self.consts:
                    raise DescriptionError(f"unknown constant '{node.id}'")
                return self.consts[node.id]
            if isinstance(node, ast.BinOp) and type(node.op) in _OPS:
                return _OPS[type(node.op)](ev(node.left), ev(node.right))
            if isinstance(node, ast.UnaryOp) and type(node.op) in _OPS:
                return _OPS[type(node.op)](ev(node.operand))
            raise DescriptionError(f"bad number '{text}'")
        return ev(tree)

    def frame_point(self, text):
        """'FRAME:value/offset' or the station shorthand 'x@offset'."""
        if "@" in text:
            x, off = text.split("@", 1)
            return "ST", self.num(x), self.num(off)
        frame, rest = text.split(":", 1)
        if "/" in rest:
            v, off = rest.split("/", 1)
        else:
            v, off = rest, "0"
        if frame not in self.aligns:
            raise DescriptionError(f"unknown alignment '{frame}'")
        return frame, self.num(v), self.num(off)

    def point(self, text):
        """A world point from a frame point or an element end."""
        if text in self.ends:
            return self.ends[text][0]
        frame, v, off = self.frame_point(text)
        return self.aligns[frame].point(v, off)

    def direction(self, where, frame, v):
        """'+', '-', '+up9', '-dn12' in the frame at value v."""
        _, d = self.aligns[frame].pose(v)
        base = d if where[0] == "+" else mul(d, -1)
        rest = where[1:]
        if not rest:
            return base
        side = {"up": 1, "dn": -1}[rest[:2]]
        ratio = self.num(rest[2:])
        return unit(add(base, mul(left(d), side / ratio)))

    def end(self, ref):
        if ref not in self.ends:
            raise DescriptionError(f"unknown element end '{ref}'")
        return self.ends[ref]

    def set_end(self, ref, p, outward):
        if ref in self.ends:
            raise DescriptionError(f"element end '{ref}' defined twice")
        self.ends[ref] = (p, unit(outward))

    # ----- statements -------------------------------------------------------

    def load(self, path):
        with open(path, encoding="utf-8") as f:
            lines = f.readlines()
        cur_align = None
        for lineno, raw in enumerate(lines, 1):
            # a comment starts at a '#' that begins a word ('#RRGGBB' colours follow '=')
            line = re.sub(r"(^|\s)#.*$", "", raw).strip()
            if not line:
                continue
            try:
                toks = shlex.split(line)
                kw, args = toks[0], toks[1:]
                if cur_align is not None and kw in ("straight", "arc", "end"):
                    if kw == "straight":
                        cur_align.add_straight(self.num(args[0]))
                    elif kw == "arc":
                        cur_align.add_arc(self.num(args[0]), self.num(args[1]), args[2])
                    else:
                        cur_align = None
                    continue
                pos = [a for a in args if "=" not in a]
                kv = dict(a.split("=", 1) for a in args if "=" in a)
                handler = getattr(self, "st_" + kw, None)
                if handler is None:
                    raise DescriptionError(f"unknown statement '{kw}'")
                result = handler(pos, kv)
                if kw == "align":
                    cur_align = result
            except DescriptionError as e:
                raise DescriptionError(f"{path}:{lineno}: {e}") from None
            except (KeyError, IndexError, ValueError) as e:
                raise DescriptionError(f"{path}:{lineno}: {type(e).__name__}: {e}") from None

    def st_set(self, pos, kv):
        self.consts[pos[0]] = self.num(pos[1])

    def st_turnout(self, pos, kv):
        ratio, radius, length = self.num(kv["ratio"]), self.num(kv["radius"]), self.num(kv["length"])
        angle = math.atan(1 / ratio)
        self.turnouts[pos[0]] = dict(angle=angle, radius=radius, length=length)
        # the tangent length (tip to the meeting point of the branch lines)
        # and the length, for use in the description's expressions
        self.consts[pos[0] + "_T"] = radius * math.tan(angle / 2)
        self.consts[pos[0] + "_L"] = length

    def st_slipgeom(self, pos, kv):
        self.slipgeoms[pos[0]] = dict(ratio=self.num(kv["ratio"]), half=self.num(kv["half"]))

    def st_align(self, pos, kv):
        x, y = (self.num(c) for c in kv["start"].split(","))
        a = Alignment(pos[0], (x, y), self.num(kv["dir"]), self.num(kv["km"]),
                      int(self.num(kv.get("kmsign", "1"))), self.num(kv.get("unit", "1000")))
        self.aligns[pos[0]] = a
        return a

    # Points (switches): tp = meeting point of the two branch lines,
    # hd = direction from the tip into the switch, div = direction of the
    # diverging branch at its end. plus=div makes the diverging branch the
    # plus one.
    def st_switch(self, pos, kv):
        name = pos[0]
        ttype = self.turnouts[kv["type"]]
        T = ttype["radius"] * math.tan(ttype["angle"] / 2)
        L = ttype["length"]
        if "tp" in kv:
            frame, v, off = self.frame_point(kv["tp"])
            tp = self.aligns[frame].point(v, off)
            hd = self.direction(kv["hd"], frame, v)
            dv = self.direction(kv["div"], frame, v)
            tip = sub(tp, mul(hd, T))
        else:
            # placed by its tip (or by its plus end) at the end of another element
            anchor = kv.get("tip") or kv.get("plusend")
            p, outward = self.end(anchor)
            frame, v, _ = self.frame_point(kv.get("hdat", "ST:0"))
            hd = self.direction(kv["hd"], frame, v)
            dv = self.direction(kv["div"], frame, v)
            if "tip" in kv:
                tip = p
            else:
                tip = sub(p, mul(hd, L))
            tp = add(tip, mul(hd, T))
        angle = math.acos(max(-1.0, min(1.0, hd[0] * dv[0] + hd[1] * dv[1])))
        if abs(angle - ttype["angle"]) > 0.002:
            raise DescriptionError(f"switch {name}: branch angle does not fit its type")
        straight_end = add(tip, mul(hd, L))
        div_end = add(tp, mul(dv, L - T))
        arm = L / 3
        straight = (tip, add(tip, mul(hd, arm)), sub(straight_end, mul(hd, arm)), straight_end)
        diverging = (tip, straight[1], sub(div_end, mul(dv, arm)), div_end)
        plus_is_div = kv.get("plus", "straight") == "div"
        if plus_is_div:
            straight, diverging = diverging, straight
        idx = int(self.num(kv["idx"]))
        drive = kv.get("drive", "hand")
        drive = -2 if drive == "hand" else int(self.num(drive))
        sw = Switch(kv.get("label", name), idx, int(self.num(kv.get("circ", "-1"))),
                    int(self.num(kv.get("partner", "-1"))), drive, straight, diverging,
                    kv.get("cat", "1") == "1")
        self._add_switch(sw)
        self.set_end(name + ".tip", tip, mul(hd, -1))
        self.set_end(name + ".plus", sw.straight[3], bez_tangent(sw.straight, 1.0))
        self.set_end(name + ".minus", sw.diverging[3], bez_tangent(sw.diverging, 1.0))

    def _add_switch(self, sw):
        if sw.index in self.switches:
            raise DescriptionError(f"switch index {sw.index} used twice")
        self.switches[sw.index] = sw

    # Double slips: O = crossing point, the main line runs along '+' of the
    # frame and the crossing line along diag. Records a and b choose the far
    # (ab) end, c and d the near (cd) end; see the description's notes.
    def st_slip(self, pos, kv):
        name = pos[0]
        g = self.slipgeoms[kv["type"]]
        frame, v, off = self.frame_point(kv["at"])
        o = self.aligns[frame].point(v, off)
        u = self.direction("+", frame, v)
        w = self.direction(kv["diag"], frame, v)
        h = g["half"]
        cp, ap = sub(o, mul(u, h)), add(o, mul(u, h))
        cm, am = sub(o, mul(w, h)), add(o, mul(w, h))
        # The engine measures a point's move on either branch of a switch by
        # the straight branch's length, so both branches of every record
        # must be equally long: the straight routes meet at the crossing
        # point itself, each joint drawn a few centimetres aside along the
        # normal so that the two joints stay apart.
        aside = 0.06
        i1 = add(o, mul((-u[1], u[0]), aside))    # on the main line
        i4 = sub(o, mul((-w[1], w[0]), aside))    # on the crossing line
        arm = 2 * h / 3
        # the curved routes, each split at its middle
        cur_cm_ap = hermite(cm, w, ap, u, arm)   # near minus end to far plus end
        cur_cp_am = hermite(cp, u, am, w, arm)   # near plus end to far minus end
        i2 = bez(cur_cp_am, 0.5)
        t2 = bez_tangent(cur_cp_am, 0.5)
        i3 = bez(cur_cm_ap, 0.5)
        t3 = bez_tangent(cur_cm_ap, 0.5)

        def seg(p0, t0, p3, t3_, a=None):
            a = a if a is not None else norm(sub(p3, p0)) / 3
            return hermite(p0, t0, p3, t3_, a)
        la = norm(sub(i1, cp)) / 3
        lb = norm(sub(i4, cm)) / 3
        lc = norm(sub(i1, ap)) / 3
        ld = norm(sub(i4, am)) / 3
        # a: tip at the near plus end; straight on along the main line, diverging to the far minus end
        a_st = seg(cp, u, i1, u, la)
        a_dv = (cp, a_st[1], sub(i2, mul(t2, la)), i2)
        # b: tip at the near minus end; straight to the far plus end, diverging along the crossing line
        b_dv = seg(cm, w, i4, w, lb)
        b_st = (cm, b_dv[1], sub(i3, mul(t3, lb)), i3)
        # c: tip at the far plus end; straight back along the main line, diverging to the near minus end
        mu, mw = mul(u, -1), mul(w, -1)
        c_st = seg(ap, mu, i1, mu, lc)
        c_dv = (ap, c_st[1], add(i3, mul(t3, lc)), i3)
        # d: tip at the far minus end; straight to the near plus end, diverging back along the crossing line
        d_dv = seg(am, mw, i4, mw, ld)
        d_st = (am, d_dv[1], add(i2, mul(t2, ld)), i2)
        ia, ib, ic, idd = (int(self.num(x)) for x in kv["idx"].split(","))
        circ = int(self.num(kv["circ"]))
        drive = int(self.num(kv["drive"]))
        label = kv.get("label", name)
        cat = kv.get("cat", "1") == "1"
        self._add_switch(Switch(label + "a", ia, circ, ib, drive, a_st, a_dv, cat))
        self._add_switch(Switch(label + "b", ib, circ, ia, drive, b_st, b_dv, cat))
        self._add_switch(Switch(label + "c", ic, circ, idd, drive, c_st, c_dv, cat))
        self._add_switch(Switch(label + "d", idd, circ, ic, drive, d_st, d_dv, cat))
        self.set_end(name + ".Cp", cp, mul(u, -1))
        self.set_end(name + ".Ap", ap, u)
        self.set_end(name + ".Cm", cm, mul(w, -1))
        self.set_end(name + ".Am", am, w)
        self.slips[name] = dict(o=o, records=(ia, ib, ic, idd))

    # A plain curve from one straight line into another: tp is where the two
    # lines meet, h1 the direction before it, h2 after it.
    def st_bend(self, pos, kv):
        name = pos[0]
        frame, v, off = self.frame_point(kv["tp"])
        tp = self.aligns[frame].point(v, off)
        h1 = self.direction(kv["h1"], frame, v)
        h2 = self.direction(kv["h2"], frame, v)
        r = self.num(kv["R"])
        turn = math.acos(max(-1.0, min(1.0, h1[0] * h2[0] + h1[1] * h2[1])))
        T = r * math.tan(turn / 2)
        a, b = sub(tp, mul(h1, T)), add(tp, mul(h2, T))
        arm = r * turn / 3
        self._add_track(name, kv, [hermite(a, h1, b, h2, arm)])

    def _add_track(self, name, kv, pieces, align=None, off=0.0):
        if name in self.track_by_name:
            raise DescriptionError(f"track '{name}' defined twice")
        index = int(self.num(kv["index"])) if "index" in kv else None
        if index is not None and len(pieces) != 1:
            raise DescriptionError(f"track '{name}' with a fixed index must be one piece")
        t = Track(name, int(self.num(kv.get("circ", "-1"))), int(self.num(kv.get("layer", "0"))),
                  kv.get("cat", "1") == "1", pieces, index, align, off)
        self.tracks.append(t)
        self.track_by_name[name] = t
        self.set_end(name + ".a", pieces[0][0], mul(bez_tangent(pieces[0], 0.0), -1))
        self.set_end(name + ".b", pieces[-1][3], bez_tangent(pieces[-1], 1.0))
        return t

    # A track between two element ends or free points.
    def st_track(self, pos, kv):
        name = pos[0]
        ra, rb = kv["from"], kv["to"]
        pa, pb = self.point(ra), self.point(rb)
        chord = unit(sub(pb, pa))
        ta = self.ends[ra][1] if ra in self.ends else chord
        tb = mul(self.ends[rb][1], -1) if rb in self.ends else chord
        length = norm(sub(pb, pa))
        if length < 0.5:
            raise DescriptionError(f"track '{name}' is only {length:.2f} m long")
        cosang = max(-1.0, min(1.0, ta[0] * tb[0] + ta[1] * tb[1]))
        turn = math.acos(cosang)
        arm = length / 3 if turn < 1e-6 else length / 3 * (turn / 2) / math.sin(turn / 2)
        self._add_track(name, kv, [hermite(pa, ta, pb, tb, arm)])

    # A track along an alignment at an offset, cut into pieces.
    def st_line(self, pos, kv):
        name = pos[0]
        al = self.aligns[kv["align"]]
        off = self.num(kv.get("off", "0"))
        k0, k1 = self.num(kv["from"]), self.num(kv["to"])
        split = self.num(kv.get("split", "1e9"))
        # pieces never straddle a joint of straight and arc
        lo, hi = min(k0, k1), max(k0, k1)
        cuts = [k for k in al.breaks() if lo + 1e-9 < k < hi - 1e-9]
        stops = sorted([k0, k1] + cuts, reverse=k1 < k0)
        spans = []
        for sa, sb in zip(stops, stops[1:]):
            n = max(1, math.ceil(abs(sb - sa) * al.unit / split - 1e-9))
            spans += [(sa + (sb - sa) * i / n, sa + (sb - sa) * (i + 1) / n) for i in range(n)]
        pieces = []
        for ka, kb in spans:
            pa, da = al.pose(ka)
            pb, db = al.pose(kb)
            sgn = 1 if k1 > k0 else -1
            pa = add(pa, mul(left(da), off))
            pb = add(pb, mul(left(db), off))
            ta, tb = mul(da, sgn), mul(db, sgn)
            # arm from the length of the offset curve
            m = 16
            prev, ln = pa, 0.0
            for j in range(1, m + 1):
                kk = ka + (kb - ka) * j / m
                q = al.point(kk, off)
                ln += norm(sub(q, prev))
                prev = q
            pieces.append(hermite(pa, ta, pb, tb, ln / 3))
        self._add_track(name, kv, pieces, al, off)

    # ----- placing equipment on tracks -------------------------------------

    def place(self, kv):
        """(track, piece number, t, Zwrot) of an element placed on a track.
        pos: 'a+D' / 'b-D' metres from an end, or 'm:V', a frame value (the
        kilometre of the track's alignment, or x for other tracks). dir: the
        end (A or B) towards which the trains it concerns are moving."""
        tr = self.track_by_name.get(kv["on"])
        if tr is None:
            raise DescriptionError(f"unknown track '{kv['on']}'")
        where = kv["pos"]
        if where.startswith("a+") or where.startswith("b-"):
            d = self.num(where[2:])
            lengths = [bez_length(p, 200) for p in tr.pieces]
            total = sum(lengths)
            dist = d if where[0] == "a" else total - d
            if not 0 < dist < total:
                raise DescriptionError(f"position {where} lies outside track '{tr.name}'")
            for i, ln in enumerate(lengths):
                if dist <= ln:
                    piece, t = i, bez_t_at(tr.pieces[i], dist)
                    break
                dist -= ln
        elif where.startswith("m:"):
            v = self.num(where[2:])
            if tr.align is not None:
                target = tr.align.point(v, tr.off)
                best = None
                for i, p in enumerate(tr.pieces):
                    t, dd = nearest_t(p, target)
                    if best is None or dd < best[2]:
                        best = (i, t, dd)
                piece, t, dd = best
                if dd > 0.05:
                    raise DescriptionError(f"km {v} is not on track '{tr.name}'")
            else:
                piece = None
                for i, p in enumerate(tr.pieces):
                    xs = (p[0][0], p[3][0])
                    if min(xs) <= v <= max(xs):
                        lo, hi = 0.0, 1.0
                        inc = p[3][0] > p[0][0]
                        for _ in range(50):
                            mid = (lo + hi) / 2
                            if (bez(p, mid)[0] < v) == inc:
                                lo = mid
                            else:
                                hi = mid
                        piece, t = i, (lo + hi) / 2
                        break
                if piece is None:
                    raise DescriptionError(f"x {v} is not on track '{tr.name}'")
        else:
            raise DescriptionError(f"bad position '{where}'")
        if not 0.000001 <= t <= 0.999999:
            raise DescriptionError(f"position {where} falls on an end of track '{tr.name}'")
        direction = kv.get("dir", "B")
        if direction not in ("A", "B"):
            raise DescriptionError("dir must be A or B")
        return tr, piece, t, direction == "A"

    def _indexed(self, table, kv, what, record):
        idx = int(self.num(kv["idx"]))
        if idx in table:
            raise DescriptionError(f"{what} index {idx} used twice")
        table[idx] = record

    def st_signal(self, pos, kv):
        tr, piece, t, zw = self.place(kv)
        self._indexed(self.signals, kv, "light signal", dict(
            name=pos[0], track=tr, piece=piece, t=t, zwrot=zw, off=self.num(kv.get("off", "2.5")),
            type=int(self.num(kv["type"])), lamps=kv["lamps"], vmax=self.num(kv.get("vmax", "0"))))

    def st_semaphore(self, pos, kv):
        tr, piece, t, zw = self.place(kv)
        self._indexed(self.semaphores, kv, "semaphore", dict(
            name=pos[0], track=tr, piece=piece, t=t, zwrot=zw, off=self.num(kv.get("off", "2.5")),
            type=int(self.num(kv["type"])), v1=self.num(kv.get("v1", "0")), v2=self.num(kv.get("v2", "0"))))

    def st_derailer(self, pos, kv):
        tr, piece, t, zw = self.place(kv)
        self._indexed(self.derailers, kv, "derailer", dict(
            name=pos[0], track=tr, piece=piece, t=t, zwrot=zw, side=int(self.num(kv.get("side", "0"))),
            drive=int(self.num(kv["drive"]))))

    def st_sensor(self, pos, kv):
        tr, piece, t, zw = self.place(kv)
        self._indexed(self.sensors, kv, "sensor", dict(
            track=tr, piece=piece, t=t, zwrot=zw, visible=kv.get("vis", "0") == "1"))

    def st_sign(self, pos, kv):
        tr, piece, t, zw = self.place(kv)
        self.signs.append(dict(track=tr, piece=piece, t=t, zwrot=zw, off=self.num(kv.get("off", "2.5")),
                               type=int(self.num(kv["type"])), v1=self.num(kv.get("v1", "0")),
                               v2=self.num(kv.get("v2", "0"))))

    def st_eon(self, pos, kv):
        tr = self.track_by_name[kv["track"]]
        if len(tr.pieces) != 1:
            raise DescriptionError("an EON track must be one piece")
        self._indexed(self.eons, kv, "EON", dict(track=tr))

    def st_boundary(self, pos, kv):
        tr = self.track_by_name[kv["track"]]
        if tr.index is None:
            raise DescriptionError("a boundary track needs a fixed index")
        self._indexed(self.boundaries, kv, "boundary", dict(track=tr))

    # Road equipment: placed by frame point, heading relative to the frame's
    # direction of rising values.
    def _frame_pose(self, at, hd):
        frame, v, off = self.frame_point(at)
        p = self.aligns[frame].point(v, off)
        d = self.direction("+", frame, v)
        return p, heading(d) + math.radians(self.num(hd))

    def st_barrier(self, pos, kv):
        p, ang = self._frame_pose(kv["at"], kv["hd"])
        self._indexed(self.barriers, kv, "barrier", dict(
            name=pos[0], p=p, ang=ang, length=self.num(kv.get("len", "4")),
            time=int(self.num(kv.get("time", "8000"))), layer=int(self.num(kv.get("layer", "0")))))

    def st_roadsignal(self, pos, kv):
        p, ang = self._frame_pose(kv["at"], kv["hd"])
        self._indexed(self.roadsignals, kv, "road signal", dict(
            name=pos[0], p=p, ang=ang, type=int(self.num(kv.get("type", "1"))),
            layer=int(self.num(kv.get("layer", "0"))), flashes=int(self.num(kv.get("flashes", "60")))))

    # ----- drawing ------------------------------------------------------------

    def _pts(self, text):
        """'FRAME' prefix then points 'v/off' separated by ';', or element ends."""
        frame, _, rest = text.partition("|")
        out = []
        for item in rest.split(";"):
            item = item.strip()
            if not item:
                continue
            if item in self.ends:
                out.append(self.ends[item][0])
            else:
                out.append(self.point(frame + ":" + item if frame != "ST" else item.replace("/", "@", 1)))
        return out

    def st_poly(self, pos, kv):
        self.polygons.append(dict(pts=self._pts(kv["pts"]), pen=colour(kv.get("pen", "#000000")),
                                  fill=colour(kv.get("fill", "#FFFFFF")), width=self.num(kv.get("width", "0")),
                                  layer=int(self.num(kv.get("layer", "0")))))

    def st_pline(self, pos, kv):
        self.polylines.append(dict(pts=self._pts(kv["pts"]), col=colour(kv.get("col", "#000000")),
                                   width=self.num(kv.get("width", "0")), dash=self.num(kv.get("dash", "0")),
                                   phase=0.0, layer=int(self.num(kv.get("layer", "0")))))

    def st_bline(self, pos, kv):
        a, b = self.point(kv["from"]), self.point(kv["to"])
        ta = unit(sub(self.point(kv["via1"]), a))
        tb = unit(sub(b, self.point(kv["via2"])))
        ln = norm(sub(b, a))
        self.beziers.append(dict(pts=hermite(a, ta, b, tb, ln / 3), col=colour(kv.get("col", "#000000")),
                                 width=self.num(kv.get("width", "0")), dash=self.num(kv.get("dash", "0")),
                                 phase=0.0, layer=int(self.num(kv.get("layer", "0")))))

    def st_text(self, pos, kv):
        p = self.point(kv["at"])
        self.texts.append(dict(text=pos[0], p=p, align=int(self.num(kv.get("align", "0"))),
                               font=kv.get("font", "Arial"), size=self.num(kv.get("size", "10")),
                               style=kv.get("style", "0000"), col=colour(kv.get("col", "#000000")),
                               layer=int(self.num(kv.get("layer", "0")))))

    # A rectangle standing along the frame: v0..v1 along, off0..off1 across.
    def st_rect(self, pos, kv):
        frame = kv["frame"]
        v0, v1 = self.num(kv["v0"]), self.num(kv["v1"])
        o0, o1 = self.num(kv["o0"]), self.num(kv["o1"])
        al = self.aligns[frame]
        pts = [al.point(v0, o0), al.point(v1, o0), al.point(v1, o1), al.point(v0, o1)]
        self.polygons.append(dict(pts=pts, pen=colour(kv.get("pen", "#000000")),
                                  fill=colour(kv.get("fill", "#FFFFFF")), width=self.num(kv.get("width", "0")),
                                  layer=int(self.num(kv.get("layer", "0")))))

    # A road crossing a line: a straight band across the line at a frame point.
    def st_road(self, pos, kv):
        p, ang = self._frame_pose(kv["at"], kv.get("hd", "90"))
        d = dirvec(ang)
        n = left(d)
        w = self.num(kv.get("width", "6")) / 2
        a, b = self.num(kv.get("back", "40")), self.num(kv.get("ahead", "40"))
        pts = [add(add(p, mul(d, -a)), mul(n, w)), add(add(p, mul(d, b)), mul(n, w)),
               add(add(p, mul(d, b)), mul(n, -w)), add(add(p, mul(d, -a)), mul(n, -w))]
        self.polygons.append(dict(pts=pts, pen=colour("#707070"), fill=colour(kv.get("fill", "#B8B8B8")),
                                  width=-1, layer=0))
        # the crossing deck over the rails
        deck = self.num(kv.get("deck", "12")) / 2
        pts = [add(add(p, mul(d, -deck)), mul(n, w)), add(add(p, mul(d, deck)), mul(n, w)),
               add(add(p, mul(d, deck)), mul(n, -w)), add(add(p, mul(d, -deck)), mul(n, -w))]
        self.polygons.append(dict(pts=pts, pen=colour("#505050"), fill=colour("#9A9A9A"), width=0, layer=0))
        # centre line
        self.polylines.append(dict(pts=[add(p, mul(d, -a)), add(p, mul(d, -deck))], col=colour("#FFFFFF"),
                                   width=0.15, dash=1.5, phase=0.0, layer=0))
        self.polylines.append(dict(pts=[add(p, mul(d, deck)), add(p, mul(d, b))], col=colour("#FFFFFF"),
                                   width=0.15, dash=1.5, phase=0.0, layer=0))
        if "label" in kv:
            self.texts.append(dict(text=kv["label"], p=add(add(p, mul(d, b * 0.7)), mul(n, w + 4)), align=-1,
                                   font="Arial", size=9, style="0100", col=colour("#404040"), layer=0))

    # Houses along a frame: count rectangles in a band, placed by a fixed seed.
    def st_houses(self, pos, kv):
        frame = kv["frame"]
        al = self.aligns[frame]
        rnd = random.Random(int(self.num(kv.get("seed", "1"))))
        v0, v1 = self.num(kv["v0"]), self.num(kv["v1"])
        o0, o1 = self.num(kv["o0"]), self.num(kv["o1"])
        count = int(self.num(kv["count"]))
        fills = ["#C86E4B", "#B25B3C", "#A8A8A0", "#D9A066", "#9E4F3A"]
        step = (v1 - v0) / count
        for i in range(count):
            v = v0 + step * (i + 0.5) + rnd.uniform(-0.2, 0.2) * step
            off = rnd.uniform(o0, o1)
            p, d = al.pose(v)
            c = add(p, mul(left(d), off))
            ang = heading(d) + math.radians(rnd.choice([0, 0, 0, 90]) + rnd.uniform(-6, 6))
            w, h = rnd.uniform(8, 14), rnd.uniform(8, 12)
            u, n = dirvec(ang), left(dirvec(ang))
            pts = [add(add(c, mul(u, sx * w / 2)), mul(n, sy * h / 2)) for sx, sy in ((-1, -1), (1, -1), (1, 1), (-1, 1))]
            self.polygons.append(dict(pts=pts, pen=colour("#5A3A2A"), fill=colour(rnd.choice(fills)),
                                      width=0, layer=0))

    # Trees: small octagons scattered in a band along a frame.
    def st_trees(self, pos, kv):
        frame = kv["frame"]
        al = self.aligns[frame]
        rnd = random.Random(int(self.num(kv.get("seed", "1"))))
        v0, v1 = self.num(kv["v0"]), self.num(kv["v1"])
        o0, o1 = self.num(kv["o0"]), self.num(kv["o1"])
        for _ in range(int(self.num(kv["count"]))):
            c = al.point(rnd.uniform(min(v0, v1), max(v0, v1)), rnd.uniform(o0, o1))
            r = rnd.uniform(2.0, 4.0)
            pts = [add(c, mul(dirvec(k * math.pi / 4), r)) for k in range(8)]
            self.polygons.append(dict(pts=pts, pen=colour("#2E6B2E"), fill=colour(rnd.choice(["#4F9A4F", "#5DA85D", "#3F8A45"])),
                                      width=0, layer=0))

    # Kilometre posts drawn beside a line: a label every 'every' from v0 to v1.
    def st_kmposts(self, pos, kv):
        al = self.aligns[kv["frame"]]
        v0, v1, step = self.num(kv["v0"]), self.num(kv["v1"]), self.num(kv["every"])
        off = self.num(kv.get("off", "-8"))
        n = int(round((v1 - v0) / step))
        for i in range(n + 1):
            v = v0 + i * step
            self.texts.append(dict(text=f"{v:.1f}".replace(".", ","), p=al.point(v, off), align=0,
                                   font="Arial", size=8, style="0000", col=colour("#404040"), layer=0))
            pts = [al.point(v, off + (1.2 if off < 0 else -1.2)), al.point(v, off + (2.4 if off < 0 else -2.4))]
            self.polylines.append(dict(pts=pts, col=colour("#FFFFFF"), width=0.4, dash=0, phase=0.0, layer=0))

    # A line drawn along a frame at an offset (ditches, paths), cut into
    # pieces of 'every', each a polyline through points 25 m apart.
    def st_along(self, pos, kv):
        al = self.aligns[kv["frame"]]
        v0, v1 = self.num(kv["v0"]), self.num(kv["v1"])
        every = self.num(kv.get("every", "1e9"))
        off = self.num(kv["off"])
        n = max(1, math.ceil(abs(v1 - v0) / every - 1e-9))
        for i in range(n):
            a, b = v0 + (v1 - v0) * i / n, v0 + (v1 - v0) * (i + 1) / n
            m = max(2, int(abs(b - a) * al.unit / 25) + 1)
            pts = [al.point(a + (b - a) * j / (m - 1), off) for j in range(m)]
            self.polylines.append(dict(pts=pts, col=colour(kv.get("col", "#6080A0")),
                                       width=self.num(kv.get("width", "0")), dash=self.num(kv.get("dash", "0")),
                                       phase=0.0, layer=int(self.num(kv.get("layer", "0")))))
