"""The file formats the assets are written in: PNG, 4- and 8-bit Windows bitmaps, icons.

Each writer is deterministic, so the same pixels always give the same bytes.
"""

import struct
import zlib

# The sixteen colours every 4-bit Windows bitmap and icon has in common.
# The toolbar strip and the icon are drawn in indices of this table.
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


def bottom_up(lines):
    """Rows as Windows bitmaps keep them: the bottom one first, each padded to a whole
    32-bit word."""
    return b"".join(bytes(line) + bytes(-len(line) % 4) for line in reversed(lines))


def pack_4bpp_rows(indices):
    """Two 4-bit indices a byte, the left one in the high half."""
    lines = []
    for row in indices:
        padded = list(row) + [0] * (len(row) % 2)
        lines.append([(padded[x] << 4) | padded[x + 1] for x in range(0, len(padded), 2)])
    return bottom_up(lines)


def pack_8bpp_rows(indices):
    return bottom_up(indices)


def pack_mask_rows(transparent):
    """The 1-bit AND mask of an icon: a set bit lets the desktop show through."""
    lines = []
    for row in transparent:
        line = bytearray((len(row) + 7) // 8)
        for x, t in enumerate(row):
            if t:
                line[x // 8] |= 0x80 >> (x % 8)
        lines.append(line)
    return bottom_up(lines)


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
