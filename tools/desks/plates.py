"""The main desk's sheet of extra pictures: nine warning plates (95 x 52 at
(95k, 0)) and four button caps (11 x 11 at (855, 11r)); pure blue is
transparent."""
from raster import Image, mix
from font import draw_text, text_width
from style import BLUE, WHITE

PLATES = [
    # (lines, background, border and text colour)
    (["Tor", "zajęty"], (200, 30, 28), WHITE),
    (["Tor", "zamknięty"], (200, 30, 28), WHITE),
    (["Telefoniczne", "zapowiadanie"], (246, 200, 40), (24, 24, 24)),
    (["Pojazd", "pomocniczy"], (246, 200, 40), (24, 24, 24)),
    (["Czyściciel", "w rozjazdach"], (246, 200, 40), (24, 24, 24)),
    (["Trakcja", "elektryczna", "zabroniona"], (240, 240, 234), (190, 28, 26)),
    (["Rogatka", "uszkodzona"], (200, 30, 28), WHITE),
    (["Sprawdź czy", "tor masz", "wolny"], (240, 240, 234), (24, 24, 24)),
    (["Sprawdź czy", "rogatka jest", "zamknięta"], (240, 240, 234), (24, 24, 24)),
]

CAPS = [(200, 34, 30), (240, 200, 40), (36, 36, 38), (236, 236, 232)]


def plate(img, k):
    x0 = 95 * k
    lines, face, ink = PLATES[k]
    w, h = 95, 52
    edge = mix(face, (0, 0, 0), 0.45)
    img.rounded_rect(x0 + 0.5, 0.5, x0 + w - 0.5, h - 0.5, 5, edge)
    img.rounded_rect(x0 + 1.5, 1.5, x0 + w - 1.5, h - 1.5, 4, face)
    img.rounded_rect(x0 + 3.5, 3.5, x0 + w - 3.5, h - 3.5, 3, ink)
    img.rounded_rect(x0 + 4.5, 4.5, x0 + w - 4.5, h - 4.5, 2.5, face)
    # eyelets of the two strings, 12 px in from the edges and 8 px down
    for ex in (x0 + 12.5, x0 + w - 12.5):
        img.disc(ex, 8.5, 2.6, (90, 92, 96))
        img.disc(ex, 8.5, 1.3, mix(face, (0, 0, 0), 0.6))
    pitch = 10
    top = 28 - pitch * len(lines) / 2.0 + 2
    for i, ln in enumerate(lines):
        tw = text_width(ln, bold=True)
        draw_text(img, x0 + (w - tw) // 2, int(top + i * pitch), ln, ink, bold=True)


def cap(img, r):
    x0, y0 = 855, 11 * r
    face = CAPS[r]
    img.disc(x0 + 5.5, y0 + 5.5, 5.4, mix(face, (0, 0, 0), 0.5))
    img.disc(x0 + 5.3, y0 + 5.3, 4.4, face)
    img.disc(x0 + 4.0, y0 + 3.8, 1.6, mix(face, WHITE, 0.5))


def _inside_plate(x, y):
    """Pixel centre inside the rounded outline of a plate (local x, y)."""
    r = 5.0
    cx = min(max(x + 0.5, r), 95 - r)
    cy = min(max(y + 0.5, r), 52 - r)
    return (x + 0.5 - cx) ** 2 + (y + 0.5 - cy) ** 2 <= r * r


def make_dodatki():
    # drawn over a neutral grey, then everything outside the outlines is
    # made pure blue, so no edge pixel carries a blue tint
    img = Image(1017, 52, (128, 128, 128))
    for k in range(9):
        plate(img, k)
    for r in range(4):
        cap(img, r)
    for y in range(52):
        for x in range(1017):
            if x < 855:
                keep = _inside_plate(x % 95, y)
            elif x < 866 and y < 44:
                keep = (x - 855 + 0.5 - 5.5) ** 2 + (y % 11 + 0.5 - 5.5) ** 2 <= 5.4 ** 2
            else:
                keep = False
            if not keep:
                img.put(x, y, BLUE)
            elif img.get(x, y) == BLUE:
                img.put(x, y, (0, 0, 254))
    return img
