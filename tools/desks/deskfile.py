"""Reader of the readable desk descriptions in data/sources/desks/.

A description is a list of lines; '#' starts a comment. The element lines
give every element of the desk in index order per kind, each with its index
written out (checked) and its name:

  button  <i> <name> <x> <y> <kind> <look> [in] [r=<r>] [h=<h>]
  slight  <i> <name> <x> <y> <row> <colour> [o=<orientation>]
  counter <i> <name> <col> <row> <style> <value>
  dlight  <i> <name> <pos> <shape>
  dlightgroup <i> <name> <pos>:<shape> ...
  gauge   <i> <name> <fourteen numbers as in the layout text>
  animation <i> <name> <x> <y> <w> <h> <sx> <sy> <frames> <layout> <frame>

Positions: buttons and small lamps use the fine grid written "c.s" (module c,
third s = 0..2) or pixels written "p<n>"; big lamps and counters use module
numbers or pixels; "<col>,<row>" for a big lamp position. Other lines
(grid, arms, text, ...) are drawing instructions read by the desk's painter.
"""
import shlex

KINDS = ("button", "slight", "counter", "dlight", "dlightgroup", "gauge",
         "animation")


class DeskError(Exception):
    pass


def fine(tok):
    """Fine-grid coordinate of the layout text: c.s -> 3c+s; p<n> -> -n."""
    if tok.startswith("p"):
        return -int(tok[1:])
    if "." in tok:
        c, s = tok.split(".")
        c, s = int(c), int(s)
        if not 0 <= s <= 2:
            raise DeskError("third of a module must be 0..2: " + tok)
        return 3 * c + s
    return int(tok)


def module(tok):
    """Module coordinate of the layout text: c -> c; p<n> -> -n."""
    if tok.startswith("p"):
        return -int(tok[1:])
    return int(tok)


def fine_px(v):
    """Pixel centre of a fine-grid coordinate (the desk's point of a button or
    small lamp)."""
    return (v // 3) * 38 + 10 + (v % 3) * 10 if v >= 0 else -v


def module_px(v):
    return v * 38 + 1 if v >= 0 else -v


class Element:
    def __init__(self, kind, index, name, fields, opts, line_no):
        self.kind = kind
        self.index = index
        self.name = name
        self.f = fields
        self.opts = opts
        self.line_no = line_no


class Desk:
    def __init__(self):
        self.elements = {k: [] for k in KINDS}
        self.commands = []      # (keyword, tokens, line number)
        self.blocks = {}        # name -> list of lines


def split_opts(tokens):
    args, opts = [], {}
    for t in tokens:
        if "=" in t and not t.startswith("'") and not t.startswith('"'):
            k, v = t.split("=", 1)
            opts[k] = v
        else:
            args.append(t)
    return args, opts


def read(path):
    desk = Desk()
    with open(path, encoding="utf-8") as f:
        lines = f.read().split("\n")
    i = 0
    while i < len(lines):
        raw = lines[i]
        line_no = i + 1
        i += 1
        line = raw.split("#", 1)[0].rstrip()
        if not line.strip():
            continue
        toks = shlex.split(line) if ('"' in line or "'" in line) else line.split()
        kw = toks[0]
        if kw == "block":
            name = toks[1]
            body = []
            while i < len(lines) and lines[i].strip() != "end":
                body.append(lines[i].rstrip("\n"))
                i += 1
            i += 1
            desk.blocks[name] = body
            continue
        if kw in KINDS:
            args, opts = split_opts(toks[1:])
            try:
                index = int(args[0])
            except (IndexError, ValueError):
                raise DeskError("%s:%d: element line needs its index" % (path, line_no))
            el = Element(kw, index, args[1], args[2:], opts, line_no)
            lst = desk.elements[kw]
            if index != len(lst):
                raise DeskError("%s:%d: %s %d out of order (expected %d)"
                                % (path, line_no, kw, index, len(lst)))
            lst.append(el)
        else:
            desk.commands.append((kw, toks[1:], line_no))
    return desk


def quote_name(name):
    return "'" + name + "'"
