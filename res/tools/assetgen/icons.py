"""The window icon and the desktop's icons: a skew piece standing upright, left column
high, right column low."""

import math

ICON_SHAPES = {
    # size: ((first column, last column, first row, last row), ...), inclusive
    32: ((6, 15, 1, 20), (16, 25, 9, 30)),
    16: ((4, 8, 2, 9), (8, 12, 6, 13)),
}
# The desktop's icons (menus, panels, task switchers) and the window's larger sizes: the same
# piece, with a white rim so that it stands out on dark panels as well as on light ones.
DESKTOP_ICON_SIZES = (16, 24, 32, 48, 64, 128, 256)
ICON_RIM = 1  # in cells of the icon's grid


def icon_black(size):
    """True where the icon of that size is black."""
    grid = [[False] * size for _ in range(size)]
    for x0, x1, y0, y1 in ICON_SHAPES[size]:
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                grid[y][x] = True
    return grid


def icon_rgba(black):
    return [[(0, 0, 0, 255) if b else (0, 0, 0, 0) for b in row] for row in black]


def icon_rects(grid):
    """The piece's two columns as (left, top, right, bottom) in units of the grid."""
    return [(x0, y0, x1 + 1, y1 + 1) for x0, x1, y0, y1 in ICON_SHAPES[grid]]


def distance_to_rect(px, py, rect):
    left, top, right, bottom = rect
    dx = max(left - px, 0.0, px - right)
    dy = max(top - py, 0.0, py - bottom)
    return math.hypot(dx, dy)


def desktop_icon_rgba(size):
    """The piece black, its rim white, the rest transparent; 4 x 4 samples a pixel.

    The 16 px icon keeps its own grid, every other size scales the 32 px one, so the two
    sizes the window has always had stay pixel for pixel the same piece.
    """
    grid = 16 if size == 16 else 32
    rects = icon_rects(grid)
    scale = size / grid
    # At least a pixel of rim; where the edges fall between pixels, half a pixel more, or the
    # rim blurs into grey.
    rim = max(ICON_RIM, (1 if scale.is_integer() else 1.5) / scale)
    samples = 4
    pixels = []
    for y in range(size):
        row = []
        for x in range(size):
            black = white = 0
            for sy in range(samples):
                for sx in range(samples):
                    px = (x + (sx + 0.5) / samples) / scale
                    py = (y + (sy + 0.5) / samples) / scale
                    distance = min(distance_to_rect(px, py, r) for r in rects)
                    if distance == 0.0:
                        black += 1
                    elif distance <= rim:
                        white += 1
            covered = black + white
            if covered == 0:
                row.append((0, 0, 0, 0))
                continue
            grey = int(round(255 * white / covered))
            row.append((grey, grey, grey, int(round(255 * covered / samples ** 2))))
        pixels.append(row)
    return pixels


def desktop_icon_svg():
    """The scalable icon: the 32 px design as a path, its rim a round-joined white stroke."""
    (ax0, ay0, ax1, ay1), (bx0, by0, bx1, by1) = icon_rects(32)
    outline = (f"M{ax0} {ay0}H{ax1}V{by0}H{bx1}V{by1}H{bx0}V{ay1}H{ax0}Z")
    return (
        '<?xml version="1.0" encoding="UTF-8"?>\n'
        '<svg xmlns="http://www.w3.org/2000/svg" width="32" height="32" viewBox="0 0 32 32">\n'
        f'  <path d="{outline}" fill="#fff" stroke="#fff" stroke-width="{2 * ICON_RIM}" '
        'stroke-linejoin="round"/>\n'
        f'  <path d="{outline}" fill="#000"/>\n'
        '</svg>\n')
