"""The about box's logo: "Z3" in gold blocks over a stone well in which pieces are falling."""

LOGO = 130


def mix(a, b, t):
    return tuple(int(round(a[i] + (b[i] - a[i]) * t)) for i in range(3))


PIECE_COLOURS = {
    "R": (214, 52, 48),
    "O": (236, 138, 34),
    "Y": (236, 206, 44),
    "G": (74, 186, 70),
    "C": (40, 186, 206),
    "B": (58, 98, 218),
    "P": (156, 78, 198),
}
GOLD = (244, 190, 40)

# Z and 3 on a 5x7 grid of blocks.
GLYPHS = {
    "Z": ("#####",
          "....#",
          "...#.",
          "..#..",
          ".#...",
          "#....",
          "#####"),
    "3": ("####.",
          "....#",
          "....#",
          ".###.",
          "....#",
          "....#",
          "####."),
}

# The well: 11 columns by 8 rows of 8-pixel cells between stone walls.
WELL_CELL = 8
WELL_COLS, WELL_ROWS = 11, 8
WELL_LEFT, WELL_TOP = 21, 50
WALL = 6
# What has already landed, row by row from the top; '.' is empty. The gap in
# column 8 waits for the straight piece above it.
WELL_STACK = (
    "...........",
    "...........",
    "...........",
    "...........",
    "...........",
    "OO...YY..BB",
    "OR.CCYYP.BB",
    "RRGCGGPP.BB",
)
# Pieces still in the air: (colour, ((row, column), ...)).
FALLING = (
    ("C", ((0, 8), (1, 8), (2, 8), (3, 8))),
    ("P", ((1, 3), (2, 2), (2, 3), (2, 4))),
)


class Canvas:
    def __init__(self, size, colour):
        self.px = [[colour] * size for _ in range(size)]

    def rect(self, x, y, w, h, colour):
        for yy in range(y, y + h):
            for xx in range(x, x + w):
                self.px[yy][xx] = colour

    def block(self, x, y, size, base):
        """A bevelled block: light along the top and left, dark on the other two sides."""
        light, dark = mix(base, (255, 255, 255), 0.45), mix(base, (0, 0, 0), 0.45)
        self.rect(x, y, size, size, base)
        self.rect(x, y, size, 1, light)
        self.rect(x, y, 1, size, light)
        self.rect(x, y + size - 1, size, 1, dark)
        self.rect(x + size - 1, y, 1, size, dark)


def draw_logo():
    sky_top, sky_bottom = (14, 18, 44), (44, 58, 112)
    bands = 13
    canvas = Canvas(LOGO, sky_top)
    for y in range(LOGO):
        band = y * bands // LOGO
        canvas.rect(0, y, LOGO, 1, mix(sky_top, sky_bottom, band / (bands - 1)))

    # A few fixed stars behind the title.
    for x, y, bright in ((8, 9, 1), (119, 6, 1), (112, 30, 0), (17, 35, 0), (64, 3, 0),
                         (100, 44, 1), (6, 58, 0), (124, 66, 0)):
        canvas.rect(x, y, 1, 1, (236, 236, 255) if bright else (150, 160, 200))

    # Title: 5-pixel blocks, one block apart, with a drop shadow.
    block, spacing = 5, 5
    letters = "Z3"
    width = len(letters) * 5 * block + (len(letters) - 1) * spacing
    left, top = (LOGO - width) // 2, 7
    shadow = (8, 10, 26)
    for pass_ in ("shadow", "face"):
        for i, ch in enumerate(letters):
            x0 = left + i * (5 * block + spacing)
            for r, line in enumerate(GLYPHS[ch]):
                for c, mark in enumerate(line):
                    if mark != "#":
                        continue
                    x, y = x0 + c * block, top + r * block
                    if pass_ == "shadow":
                        canvas.rect(x + 2, y + 2, block, block, shadow)
                    else:
                        canvas.block(x, y, block, GOLD)

    # The well: dark inside, stone walls and floor with brick joints.
    inner_w, inner_h = WELL_COLS * WELL_CELL, WELL_ROWS * WELL_CELL
    canvas.rect(WELL_LEFT, WELL_TOP, inner_w, inner_h, (8, 10, 24))
    stone, stone_light, mortar = (124, 120, 132), (166, 162, 174), (70, 66, 80)
    walls = ((WELL_LEFT - WALL, WELL_TOP - 4, WALL, inner_h + 4 + WALL),
             (WELL_LEFT + inner_w, WELL_TOP - 4, WALL, inner_h + 4 + WALL),
             (WELL_LEFT, WELL_TOP + inner_h, inner_w, WALL))
    for x0, y0, w, h in walls:
        canvas.rect(x0, y0, w, h, stone)
        for y in range(y0, y0 + h):
            course = (y - y0) // 4
            for x in range(x0, x0 + w):
                joint = (y - y0) % 4 == 3 or (x + 3 * (course % 2)) % 6 == 5
                if joint:
                    canvas.px[y][x] = mortar
                elif (y - y0) % 4 == 0:
                    canvas.px[y][x] = stone_light

    def cell_xy(row, col):
        return WELL_LEFT + col * WELL_CELL, WELL_TOP + row * WELL_CELL

    for row, line in enumerate(WELL_STACK):
        for col, mark in enumerate(line):
            if mark != ".":
                canvas.block(*cell_xy(row, col), WELL_CELL, PIECE_COLOURS[mark])

    for colour, cells in FALLING:
        base = PIECE_COLOURS[colour]
        trail = mix(base, (8, 10, 24), 0.7)
        tops = {}
        for row, col in cells:
            tops[col] = min(tops.get(col, row), row)
        for col, row in tops.items():
            x, y = cell_xy(row, col)
            # Streaks above the topmost cell of each column show the fall.
            for dx in (2, 5):
                for dy in range(1, 6, 2):
                    if y - dy >= WELL_TOP:
                        canvas.px[y - dy][x + dx] = trail
        for row, col in cells:
            canvas.block(*cell_xy(row, col), WELL_CELL, base)
    return canvas.px


def index_image(pixels):
    palette = sorted({p for row in pixels for p in row})
    if len(palette) > 256:
        raise SystemExit(f"logo uses {len(palette)} colours, more than 256")
    lookup = {c: i for i, c in enumerate(palette)}
    return [[lookup[p] for p in row] for row in pixels], palette
