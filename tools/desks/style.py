"""Colours and shapes shared by the sheets and the desk pictures."""
import math

WHITE = (255, 255, 255)   # transparent in lamp sheets and animation frames
BLUE = (0, 0, 255)        # transparent in plates and caps
RED = (255, 0, 0)         # transparent in the hand pictures
SURROUND = (0, 255, 128)  # becomes the window's button face on small panels

# Main desk
TILE = (205, 208, 196)
TILE_HI = (218, 221, 210)
TILE_LO = (188, 191, 180)
SEAM = (146, 150, 141)
TRACK = (24, 24, 26)
INK = (20, 20, 22)
PANEL_INK = (34, 44, 40)
PLATE = (232, 232, 222)

# Glass of big lamps: dark, warm white, red, bluish white, yellow, green
GLASS_DARK = (66, 68, 70)
GLASS = {
    1: (255, 240, 196),
    2: (236, 42, 32),
    3: (200, 222, 255),
    4: (255, 200, 24),
    "green": (44, 214, 92),
}

# Small lamps: (dark, lit) per colour index c (states 2c, 2c+1)
SMALL_COLOURS = [
    ((112, 110, 100), (252, 246, 222)),   # 0 white
    ((112, 40, 36), (242, 44, 32)),       # 1 red
    ((118, 80, 38), (255, 150, 24)),      # 2 orange
    ((38, 92, 56), (48, 222, 88)),        # 3 green
    ((40, 52, 104), (70, 130, 255)),      # 4 blue
    ((92, 102, 120), (204, 224, 255)),    # 5 bluish white
    ((110, 98, 36), (255, 226, 44)),      # 6 yellow
]

# Button caps: face colour per look
BUTTON_LOOKS = {
    "green": (30, 140, 62),
    "white": (236, 236, 230),
    "yellow": (236, 196, 30),
    "black": (40, 40, 42),
    "red": (200, 34, 30),
    "grey": (130, 134, 138),
    "blue": (40, 90, 190),
    "brown": (120, 70, 40),
    "sz": (244, 244, 240),
}


def sdf_box(x, y, cx, cy, hw, hh, r=0.0):
    """Signed distance to a rectangle centred at (cx, cy) with half sizes and
    corner radius r."""
    qx = abs(x - cx) - (hw - r)
    qy = abs(y - cy) - (hh - r)
    ox, oy = max(qx, 0.0), max(qy, 0.0)
    return math.hypot(ox, oy) + min(max(qx, qy), 0.0) - r


def sdf_disc(x, y, cx, cy, r):
    return math.hypot(x - cx, y - cy) - r


def sdf_bar(x, y, x1, y1, x2, y2, hw):
    """A straight bar of half-width hw from (x1, y1) to (x2, y2), square ends."""
    dx, dy = x2 - x1, y2 - y1
    L = math.hypot(dx, dy)
    ux, uy = dx / L, dy / L
    # coordinates along and across the bar, centred
    mx, my = (x1 + x2) / 2.0, (y1 + y2) / 2.0
    a = (x - mx) * ux + (y - my) * uy
    b = -(x - mx) * uy + (y - my) * ux
    return sdf_box(a, b, 0.0, 0.0, L / 2.0, hw, min(hw, 1.0))
