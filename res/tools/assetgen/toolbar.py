"""The toolbar strip: Start, Stop, Pause, 17x17 each, on button-face grey, in indices of
the sixteen Windows colours."""

from .formats import (CYAN, DARK_GREEN, DARK_RED, GREEN, LIGHT_GREY, OLIVE, RED, WHITE,
                      YELLOW)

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
