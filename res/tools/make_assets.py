#!/usr/bin/env python3
"""Draws, synthesises and writes every resource file of zaptile3.

Everything the game ships besides its code comes out of this one script:
the window icon and the desktop's icons, the toolbar strip, the about-box logo, the five sounds and
the two help documents. They are made from numbers and text kept here, so
the files can be rebuilt at any time and always come out byte for byte the
same; nothing is drawn in an editor or taken from elsewhere.

    python3 res/tools/make_assets.py            # rewrite res/assets/
    python3 res/tools/make_assets.py OUT_DIR    # write somewhere else
    python3 res/tools/make_assets.py --check    # exit 1 if res/assets/ is stale

Only the standard library is used, so any Python 3 can run it.
"""

import io
import math
import os
import struct
import sys
import wave
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
DEFAULT_OUT = os.path.normpath(os.path.join(HERE, "..", "assets"))

# ---------------------------------------------------------------------------
# The sixteen colours every 4-bit Windows bitmap and icon has in common.
# The toolbar strip and the icon are drawn in indices of this table.
# ---------------------------------------------------------------------------
VGA16 = [
    (0, 0, 0),        # 0 black
    (128, 0, 0),      # 1 dark red
    (0, 128, 0),      # 2 dark green
    (128, 128, 0),    # 3 olive
    (0, 0, 128),      # 4 dark blue
    (128, 0, 128),    # 5 purple
    (0, 128, 128),    # 6 teal
    (192, 192, 192),  # 7 light grey
    (128, 128, 128),  # 8 dark grey
    (255, 0, 0),      # 9 red
    (0, 255, 0),      # 10 green
    (255, 255, 0),    # 11 yellow
    (0, 0, 255),      # 12 blue
    (255, 0, 255),    # 13 magenta
    (0, 255, 255),    # 14 cyan
    (255, 255, 255),  # 15 white
]
BLACK, DARK_RED, DARK_GREEN, OLIVE = 0, 1, 2, 3
LIGHT_GREY, RED, GREEN, YELLOW, CYAN, WHITE = 7, 9, 10, 11, 14, 15


# ---------------------------------------------------------------------------
# File writers
# ---------------------------------------------------------------------------
def png_bytes(width, height, rows, color_type, palette=None):
    """rows: one bytes object per row, already in the layout of color_type.

    Each row goes out with filter 0 and the stream is compressed at a fixed
    level, so the same pixels always give the same file.
    """

    def chunk(tag, data):
        body = tag + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    raw = b"".join(b"\x00" + bytes(r) for r in rows)
    out = [b"\x89PNG\r\n\x1a\n",
           chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, color_type, 0, 0, 0))]
    if palette is not None:
        out.append(chunk(b"PLTE", b"".join(bytes(c) for c in palette)))
    out.append(chunk(b"IDAT", zlib.compress(raw, 9)))
    out.append(chunk(b"IEND", b""))
    return b"".join(out)


def png_rgba(pixels):
    """pixels: rows of (r, g, b, a)."""
    rows = [b"".join(bytes(p) for p in row) for row in pixels]
    return png_bytes(len(pixels[0]), len(pixels), rows, 6)


def png_rgb(pixels):
    rows = [b"".join(bytes(p) for p in row) for row in pixels]
    return png_bytes(len(pixels[0]), len(pixels), rows, 2)


def png_indexed(indices, palette):
    return png_bytes(len(indices[0]), len(indices), [bytes(r) for r in indices], 3, palette)


def pack_4bpp_rows(indices):
    """Bottom-up rows of 4-bit indices, each padded to a whole 32-bit word."""
    out = bytearray()
    for row in reversed(indices):
        line = bytearray()
        for x in range(0, len(row), 2):
            hi = row[x]
            lo = row[x + 1] if x + 1 < len(row) else 0
            line.append((hi << 4) | lo)
        while len(line) % 4:
            line.append(0)
        out += line
    return bytes(out)


def pack_8bpp_rows(indices):
    out = bytearray()
    for row in reversed(indices):
        line = bytearray(row)
        while len(line) % 4:
            line.append(0)
        out += line
    return bytes(out)


def pack_mask_rows(transparent):
    """The 1-bit AND mask of an icon: a set bit lets the desktop show through."""
    out = bytearray()
    for row in reversed(transparent):
        line = bytearray((len(row) + 7) // 8)
        for x, t in enumerate(row):
            if t:
                line[x // 8] |= 0x80 >> (x % 8)
        while len(line) % 4:
            line.append(0)
        out += line
    return bytes(out)


def rgbquads(palette, count):
    entries = list(palette) + [(0, 0, 0)] * (count - len(palette))
    return b"".join(struct.pack("<BBBB", b, g, r, 0) for (r, g, b) in entries)


def info_header(width, height, bpp, image_size):
    return struct.pack("<IiiHHIIiiII", 40, width, height, 1, bpp, 0, image_size, 0, 0, 0, 0)


def bmp_bytes(indices, palette, bpp):
    width, height = len(indices[0]), len(indices)
    bits = pack_4bpp_rows(indices) if bpp == 4 else pack_8bpp_rows(indices)
    quads = rgbquads(palette, 1 << bpp)
    offset = 14 + 40 + len(quads)
    header = struct.pack("<2sIHHI", b"BM", offset + len(bits), 0, 0, offset)
    return header + info_header(width, height, bpp, len(bits)) + quads + bits


def ico_bytes(images):
    """images: list of (indices, transparent) pairs, 16-colour each.

    Transparent pixels are black in the colour bits and set in the mask, so
    they vanish against any background.
    """
    blobs = []
    for indices, transparent in images:
        width, height = len(indices[0]), len(indices)
        colour = [[0 if transparent[y][x] else indices[y][x] for x in range(width)]
                  for y in range(height)]
        xor_bits = pack_4bpp_rows(colour)
        and_bits = pack_mask_rows(transparent)
        blobs.append((width, height,
                      info_header(width, 2 * height, 4, len(xor_bits) + len(and_bits))
                      + rgbquads(VGA16, 16) + xor_bits + and_bits))
    out = bytearray(struct.pack("<HHH", 0, 1, len(blobs)))
    offset = 6 + 16 * len(blobs)
    for width, height, blob in blobs:
        out += struct.pack("<BBBBHHII", width % 256, height % 256, 16, 0, 1, 4, len(blob), offset)
        offset += len(blob)
    for _, _, blob in blobs:
        out += blob
    return bytes(out)


# ---------------------------------------------------------------------------
# Icon: a skew piece standing upright, left column high, right column low.
# ---------------------------------------------------------------------------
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


# ---------------------------------------------------------------------------
# Toolbar strip: Start, Stop, Pause, 17x17 each, on button-face grey.
# ---------------------------------------------------------------------------
BUTTON = 17


def start_image():
    """A right-pointing triangle, lit from the upper left."""
    w, h = 9, 14
    half = h // 2
    widths = [3 + r for r in range(half)] + [3 + r for r in reversed(range(half))]
    cell = [[LIGHT_GREY] * w for _ in range(h)]
    for r, width in enumerate(widths):
        upper = r < half
        for c in range(width):
            if c < 2:
                colour = CYAN
            elif c == width - 1:
                colour = WHITE if upper else DARK_GREEN
            elif c == width - 2:
                colour = CYAN if upper else YELLOW
            else:
                colour = GREEN
            cell[r][c] = colour
    return cell


def stop_image():
    size = 11
    cell = [[RED] * size for _ in range(size)]
    for i in range(size):
        for r, c in ((0, i), (size - 1, i), (i, 0), (i, size - 1)):
            cell[r][c] = DARK_RED
    for i in range(1, size - 1):
        cell[1][i] = LIGHT_GREY
        cell[i][1] = LIGHT_GREY
    return cell


def pause_image():
    bar_w, bar_h, gap = 5, 12, 3
    w = 2 * bar_w + gap
    cell = [[LIGHT_GREY] * w for _ in range(bar_h)]
    for left in (0, bar_w + gap):
        for r in range(bar_h):
            for c in range(bar_w):
                if r == bar_h - 1 or c == bar_w - 1:
                    colour = DARK_RED   # the shadow side wins at the corners
                elif r == 0 or c == 0:
                    colour = OLIVE
                else:
                    colour = YELLOW
                cell[r][left + c] = colour
    return cell


def toolbar_indices():
    strip = [[LIGHT_GREY] * (3 * BUTTON) for _ in range(BUTTON)]
    for slot, image in enumerate((start_image(), stop_image(), pause_image())):
        h, w = len(image), len(image[0])
        top, left = (BUTTON - h) // 2, slot * BUTTON + (BUTTON - w) // 2
        for r in range(h):
            for c in range(w):
                strip[top + r][left + c] = image[r][c]
    return strip


# ---------------------------------------------------------------------------
# Logo: "Z3" in gold blocks over a stone well in which pieces are falling.
# ---------------------------------------------------------------------------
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


# ---------------------------------------------------------------------------
# Sounds: 22050 Hz, 16-bit mono, peak at half of full scale (about -6 dBFS).
# ---------------------------------------------------------------------------
RATE = 22050
PEAK = 0.5


def silence(seconds):
    return [0.0] * int(round(seconds * RATE))


def add_tone(buf, start, length, freq, partials=((1, 1.0),), attack=0.005, decay=None,
             release=0.02, glide_to=None, vibrato=0.0, amp=1.0):
    """Mix one note into buf.

    freq glides exponentially to glide_to over the note if given; the phase is
    integrated so the glide has no steps. The note has its own attack and
    release ramps, so notes can start and stop anywhere without clicking.
    """
    first = int(round(start * RATE))
    count = min(int(round(length * RATE)), len(buf) - first)
    phase = 0.0
    for i in range(count):
        t = i / RATE
        f = freq if glide_to is None else freq * (glide_to / freq) ** (t / length)
        if vibrato:
            f *= 1.0 + vibrato * math.sin(2 * math.pi * 5.5 * t)
        phase += 2 * math.pi * f / RATE
        env = amp
        if t < attack:
            env *= 0.5 - 0.5 * math.cos(math.pi * t / attack)
        if decay:
            env *= math.exp(-t / decay)
        left = length - t
        if left < release:
            env *= 0.5 - 0.5 * math.cos(math.pi * max(left, 0.0) / release)
        buf[first + i] += env * sum(a * math.sin(k * phase) for k, a in partials)


def finish(buf, fade_in=0.003, fade_out=0.010):
    """Fade both ends and scale the loudest sample to PEAK."""
    n = len(buf)
    fi, fo = int(fade_in * RATE), int(fade_out * RATE)
    for i in range(fi):
        buf[i] *= i / fi
    for i in range(fo):
        buf[n - 1 - i] *= i / fo
    top = max(abs(s) for s in buf) or 1.0
    return [s * PEAK / top for s in buf]


def wav_bytes(samples):
    frames = b"".join(struct.pack("<h", max(-32768, min(32767, int(round(s * 32767)))))
                      for s in samples)
    out = io.BytesIO()
    with wave.open(out, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(frames)
    return out.getvalue()


def note(name):
    """Equal-tempered frequency of a note such as 'C5' or 'Eb4' (A4 = 440 Hz)."""
    steps = {"C": -9, "D": -7, "E": -5, "F": -4, "G": -2, "A": 0, "B": 2}
    semis = steps[name[0]] + (-1 if "b" in name[1:-1] else 0) + (1 if "#" in name else 0)
    octave = int(name[-1])
    return 440.0 * 2 ** ((semis + 12 * (octave - 4)) / 12)


def sound_oper():
    # A player move: a soft, very short downward blip that stays out of the way.
    buf = silence(0.040)
    add_tone(buf, 0.0, 0.040, 1300.0, glide_to=800.0, attack=0.002, decay=0.012,
             release=0.008, partials=((1, 1.0), (2, 0.12)))
    return finish(buf, 0.002, 0.006)


def sound_addm():
    # A row removed: a bright chime that sweeps up an octave and rings a fifth above.
    buf = silence(0.250)
    bell = ((1, 1.0), (2, 0.35), (3, 0.12), (4, 0.05))
    add_tone(buf, 0.0, 0.070, 660.0, glide_to=1320.0, attack=0.004, release=0.015,
             partials=bell)
    add_tone(buf, 0.055, 0.195, 1320.0, attack=0.015, decay=0.090, release=0.040,
             partials=bell)
    add_tone(buf, 0.090, 0.160, 1980.0, attack=0.010, decay=0.070, release=0.040,
             partials=((1, 1.0), (2, 0.2)), amp=0.5)
    return finish(buf)


def sound_pass():
    # A speed-up: a rising major arpeggio, the last note left to ring.
    buf = silence(0.500)
    timbre = ((1, 1.0), (2, 0.3), (3, 0.15))
    for start, length, name in ((0.00, 0.15, "C5"), (0.13, 0.15, "E5"), (0.26, 0.24, "G5")):
        add_tone(buf, start, length, note(name), partials=timbre, attack=0.006,
                 decay=0.25, release=0.03)
    add_tone(buf, 0.26, 0.24, note("C6"), partials=((1, 1.0),), attack=0.01, decay=0.12,
             release=0.05, amp=0.25)
    return finish(buf)


def sound_over():
    # Game over: a slow minor descent ending on a low note that sags and wavers.
    buf = silence(0.900)
    hollow = ((1, 1.0), (3, 1 / 9), (5, 1 / 25))
    for start, length, name in ((0.00, 0.19, "G4"), (0.18, 0.19, "F4"), (0.36, 0.19, "Eb4")):
        add_tone(buf, start, length, note(name), partials=hollow, attack=0.008,
                 decay=0.5, release=0.04)
    add_tone(buf, 0.54, 0.36, note("C4"), glide_to=note("C4") * 0.97, partials=hollow,
             attack=0.008, decay=0.4, release=0.12, vibrato=0.008)
    return finish(buf, 0.003, 0.020)


def sound_default():
    # The stand-in for a sound that cannot be played: a plain, neutral beep.
    buf = silence(0.150)
    add_tone(buf, 0.0, 0.150, 700.0, partials=((1, 1.0), (2, 0.15)), attack=0.008,
             release=0.025)
    return finish(buf)


SOUNDS = {
    "OPER.WAV": sound_oper,
    "ADDM.WAV": sound_addm,
    "PASS.WAV": sound_pass,
    "OVER.WAV": sound_over,
    "default.wav": sound_default,
}

# ---------------------------------------------------------------------------
# Help documents, opened in a text editor from the Help menu.
# ---------------------------------------------------------------------------
DEP_TXT = """\
zaptile3 开发说明
==================

版本：3.1
开发：zaptile3 开发组
网址：https://zaptile3.example.org


一、这是什么
------------

zaptile3 是一个单人玩的方块下落游戏：由四个小方块组成的积木从井口
落下，玩家左右移动、旋转、加速下落，把一行填满就消去这一行并得分。

3.1 版用 C++20 和 Qt 6 写成，先在 Linux 上运行，代码也可以移到
Windows 和 macOS 上编译。游戏规则、画面布局、菜单和对话框都和
3.0 版保持一致，只是换了底层的窗口和声音库。


二、在 Linux 上构建
------------------

需要：CMake 3.25 以上、Ninja、支持 C++20 的 g++、Qt 6.4 以上
（Widgets 模块）、SDL2_mixer（播放声音），以及中文字体（文泉驿微米黑）；
测试另需 GoogleTest 和 Google Benchmark。在 Debian 12 上，构建和
运行所需的软件包列在 scripts/packages.txt 中，测试另需的列在
scripts/packages-test.txt 中，scripts/install-deps.sh 会装好缺少的包。

    cmake -S . -B build -G Ninja -DBUILD_TESTING=OFF
    cmake --build build --target zaptile3

或者直接在源代码目录里运行 ./run，它会装好依赖、构建并启动游戏。

构建结果在 build/bin/ 下。程序运行时按文件名查找的文件都放在它旁边：
四个声音 OPER.WAV、ADDM.WAV、PASS.WAV、OVER.WAV，声音无法播放时
代替它们的 default.wav，以及本说明 dep.txt 和使用说明 ReadMe.txt。
“帮助”菜单在当前目录里打开这两个说明文件，所以请在 build/bin/ 里
启动程序（./run 就是这样做的）。

测试（./test 会装好测试所需的包并运行全部测试）：

    cmake -S . -B build -G Ninja -DBUILD_TESTING=ON
    cmake --build build
    ctest --test-dir build

安装到系统中：cmake --install build；制作 Debian 软件包：
cmake --build build --target package。

图标、工具栏图片、“关于”框里的标志图、声音和这两个说明文件都由
res/tools/make_assets.py 生成（只用 Python 3 标准库），每次生成的
结果完全相同：

    python3 res/tools/make_assets.py


三、程序的分层
--------------

engine/     游戏引擎：游戏记录 CGameBoard 和设置 CGameSettings、
            19 种形状编码和它们的旋转顺序、下落、消行、计分、升速，
            以及逐格绘制棋盘的 CBoardPainter。引擎只用 C++ 标准库，
            不依赖 Qt，通过一个很小的绘图接口（CDC）画图、
            通过 PlaySoundA 请求声音。
platform/   引擎和窗口层所依赖的平台接口（绘图、定时器、声音、
            启动文本编辑器、按键编码），以及它们在 Qt 上的实现；
            platform/sdl/ 是通过 SDL2_mixer 播放声音的播放器。
app/        应用程序、主窗口（菜单、工具栏、状态栏）、文档和视图。
            视图把按键、定时器和菜单命令转交给引擎。
dialogs/    设置对话框：速度、操作键、声音。
res/        菜单、快捷键、工具栏、字符串表、对话框模板，以及图标、
            标志图、声音和说明文件。
tests/      引擎测试、像素测试、窗口测试和整个程序的端到端测试。
bench/      性能测试。

棋盘不用后台缓冲：引擎每改变一个格子就立即画出这一格，窗口只在
需要整体重画时才画整个棋盘。


四、新功能
----------

1. 声音设置（“设置”→“声音”，Ctrl+O）：可以关闭全部声音，也可以为
   操作、加分、过关（升速）、结束四种事件分别输入或浏览选择 WAV
   文件。“默认设置”恢复 OPER.WAV、ADDM.WAV、PASS.WAV、OVER.WAV
   并打开声音。
2. 操作键设置（“设置”→“操作键”，Ctrl+K）：在对应的框里按下新键，
   就可以重新指定左移、右移、旋转和快速下移四个键。“默认设置”
   恢复 ←、→、T、↓。
3. 积木颜色（“设置”→“颜色”，Ctrl+C）：用颜色对话框选择积木的颜色。
4. 速度设置（“设置”→“速度”，Ctrl+E）：输入 1 到 20 的起始速度。
   设置后正在进行的一局结束，井被清空，再按“开始”就以新速度开始。
5. 工具栏上有“开始”“停止”“暂停”三个按钮；状态栏显示菜单提示
   和大写、数字、滚动锁定键的状态。
6. 预览框显示下一块积木。
7. 找不到或无法播放某个声音文件时，播放 default.wav，游戏照常进行。


五、有意保留的特点
------------------

- 设置只保存在内存里，退出后恢复默认。
- 每次启动程序，积木出现的顺序都相同。
- 游戏中升速后，面板上的速度立即改变，但下落的快慢要到下一次
  “开始”时才跟着改变。
- 打开对话框或“关于”框时游戏不会暂停。
- 窗口整体重画后，预览框是空的，直到下一块积木出现。
- 游戏自己结束后再按“开始”，会在原来的井上接着玩。


六、联系我们
------------

问题和建议请到 https://zaptile3.example.org 留言。
"""

README_TXT = """\
zaptile3 使用说明
==================


一、游戏目标
------------

积木一块一块地从井口落下，井宽 15 列、深 25 行。移动和旋转积木，
把某一行的 15 个格子全部填满，这一行就会消去，上面的积木整体下移
一行，同时得分。新积木在井口放不下时，游戏结束，状态变为“已停止”。

右边的预览框显示下一块积木，它下面的面板显示状态（运行中、已暂停、
已停止）、积分和速度。


二、游戏命令
------------

    Ctrl+S   开始
    Ctrl+P   暂停 / 继续
    Ctrl+D   停止
    Ctrl+X   退出

工具栏上的三个按钮依次是“开始”“停止”“暂停”。

- 游戏进行中按“开始”：重新开始一局，速度为 8。
- 暂停时按“开始”或“暂停”：从暂停处继续。
- 游戏结束后直接按“开始”：在原来的井上接着玩，积分、速度和井里的
  积木都保留，新积木放在井口，不管那里有没有积木。
- 先按“停止”再按“开始”：清空井，从设定的起始速度开始新的一局。


三、操作键（默认）
------------------

    ←   左移
    →   右移
    T   旋转
    ↓   快速下移（一次下落五行）

操作键只在游戏进行时起作用。靠墙或被挡住时，积木不动；旋转被挡住时，
积木保持原样，不会被推开。


四、设置
--------

    Ctrl+E   速度：输入 1 到 20 的起始速度；设置后正在进行的一局结束，
             井被清空，再按“开始”就以新速度开始
    Ctrl+C   颜色：选择积木的颜色
    Ctrl+O   声音：关闭声音，或为四种事件选择 WAV 文件
    Ctrl+K   操作键：重新指定左移、右移、旋转、快速下移四个键

设置只在本次运行中有效，退出后恢复默认。


五、计分
--------

一次落定消去的行数和得分：

    1 行    10 分
    2 行    20 分
    3 行    40 分
    4 行    60 分


六、速度
--------

积分每越过一个 500 分（超过 500、超过 1000、超过 1500 ……），速度
加 1；速度 20 之后回到 1。一次落定最多升一级。

速度越高，积木落得越快：每下落一行的间隔是（20 - 速度）× 40 毫秒。
升速后面板上立即显示新的速度，下落的快慢在下一次“开始”时改变。


七、声音
--------

    OPER.WAV   按操作键
    ADDM.WAV   消去一行
    PASS.WAV   升速
    OVER.WAV   游戏结束

这些文件放在程序旁边。某个声音文件找不到或无法播放时，播放
default.wav。


八、帮助
--------

“帮助”菜单的“开发说明”打开 dep.txt，“使用说明”打开本文件。
"""

TEXTS = {
    "dep.txt": DEP_TXT,
    "ReadMe.txt": README_TXT,
}


# ---------------------------------------------------------------------------
def build_all():
    """Every output file as name -> bytes."""
    files = {}

    ico_images = []
    for size in (32, 16):
        black = icon_black(size)
        ico_images.append(([[BLACK] * size for _ in range(size)],
                           [[not b for b in row] for row in black]))
        files[f"zaptile3-{size}.png"] = png_rgba(icon_rgba(black))
    files["zaptile3.ico"] = ico_bytes(ico_images)
    for size in DESKTOP_ICON_SIZES:
        files[f"desktop-icon-{size}.png"] = png_rgba(desktop_icon_rgba(size))
    files["desktop-icon.svg"] = desktop_icon_svg().encode("ascii")

    strip = toolbar_indices()
    files["toolbar.bmp"] = bmp_bytes(strip, VGA16, 4)
    files["toolbar.png"] = png_rgb([[VGA16[i] for i in row] for row in strip])

    logo, palette = index_image(draw_logo())
    files["logo.bmp"] = bmp_bytes(logo, palette, 8)
    files["logo.png"] = png_indexed(logo, palette)

    for name, make in SOUNDS.items():
        files[name] = wav_bytes(make())

    for name, text in TEXTS.items():
        assert "\r" not in text
        files[name] = text.encode("utf-8")
    return files


def main(argv):
    check = "--check" in argv
    args = [a for a in argv if a != "--check"]
    out_dir = args[0] if args else DEFAULT_OUT
    files = build_all()
    if check:
        stale = []
        for name, data in sorted(files.items()):
            path = os.path.join(out_dir, name)
            if not os.path.isfile(path) or open(path, "rb").read() != data:
                stale.append(name)
        for name in stale:
            print(f"out of date: {name}", file=sys.stderr)
        return 1 if stale else 0
    os.makedirs(out_dir, exist_ok=True)
    for name, data in sorted(files.items()):
        with open(os.path.join(out_dir, name), "wb") as f:
            f.write(data)
        print(f"{len(data):8d}  {name}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
