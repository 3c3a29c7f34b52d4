#!/usr/bin/env python3
"""Draws, synthesises and writes every resource file of zaptile3.

Everything the game ships besides its code comes out of this script and its package,
assetgen/: the window icon and the desktop's icons, the toolbar strip, the about-box logo,
the five sounds and the two help documents. They are made from numbers and text kept there,
so the files can be rebuilt at any time and always come out byte for byte the same; nothing
is drawn in an editor or taken from elsewhere.

    python3 res/tools/make_assets.py            # rewrite res/assets/
    python3 res/tools/make_assets.py OUT_DIR    # write somewhere else
    python3 res/tools/make_assets.py --check    # exit 1 if res/assets/ is stale

Only the standard library is used, so any Python 3 can run it.
"""

import os
import sys

# The check runs in every test pass; it leaves no compiled files in the source tree.
sys.dont_write_bytecode = True

from assetgen.formats import (  # noqa: E402
    BLACK, VGA16, bmp_bytes, ico_bytes, png_indexed, png_rgb, png_rgba)
from assetgen.icons import (  # noqa: E402
    DESKTOP_ICON_SIZES, desktop_icon_rgba, desktop_icon_svg, icon_black, icon_rgba)
from assetgen.logo import draw_logo, index_image  # noqa: E402
from assetgen.sounds import SOUNDS, wav_bytes  # noqa: E402
from assetgen.texts import TEXTS  # noqa: E402
from assetgen.toolbar import toolbar_indices  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
DEFAULT_OUT = os.path.normpath(os.path.join(HERE, "..", "assets"))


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
