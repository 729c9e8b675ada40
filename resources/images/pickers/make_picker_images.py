#!/usr/bin/env python3
"""Draws the column pickers' step pictures (the PNG files beside this script).

Each picture is 64 x 48 pixels on magenta 0xFF00FF, which the program replaces by the button
face colour, as it replaces white by the button highlight and dark green 0x008000 by the button
shadow; the other colours stay.

  300       columns picked in a worksheet
  311-316   histogram styles: vertical bar, needle and step, horizontal bar, needle and step
  317       no graph
  318       values sorted into bins
  284       the plot an axis is added to
  285, 301  the plot rescaled by its new axis, or kept on the old one
  302, 303  a new Y axis, a new X axis
  287-292   a new axis on its side: top or bottom, bottom offset, top offset, left or right,
            left offset, right offset

Run it after changing a drawing: python3 make_picker_images.py
"""

import os
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
WIDTH, HEIGHT = 64, 48

FACE = (0xFF, 0x00, 0xFF)
HIGHLIGHT = (0xFF, 0xFF, 0xFF)
SHADOW = (0x00, 0x80, 0x00)
BLACK = (0x00, 0x00, 0x00)
BLUE = (0x2A, 0x6C, 0xC8)
SKY = (0x9C, 0xC8, 0xF0)
RED = (0xD0, 0x34, 0x2C)

# The counts of the histogram pictures, one per bin.
COUNTS = [2, 5, 9, 12, 10, 6, 3]


def canvas():
    return [[FACE] * WIDTH for _ in range(HEIGHT)]


def rect(img, x0, y0, x1, y1, colour):
    for y in range(max(0, y0), min(HEIGHT, y1 + 1)):
        for x in range(max(0, x0), min(WIDTH, x1 + 1)):
            img[y][x] = colour


def frame(img, x0, y0, x1, y1, colour):
    rect(img, x0, y0, x1, y0, colour)
    rect(img, x0, y1, x1, y1, colour)
    rect(img, x0, y0, x0, y1, colour)
    rect(img, x1, y0, x1, y1, colour)


def write_png(name, img):
    raw = b"".join(b"\x00" + bytes(c for px in row for c in px) for row in img)

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n"
    png += chunk(b"IHDR", struct.pack(">IIBBBBB", WIDTH, HEIGHT, 8, 2, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(raw, 9))
    png += chunk(b"IEND", b"")
    with open(os.path.join(HERE, name), "wb") as out:
        out.write(png)


def worksheet():
    img = canvas()
    rect(img, 4, 4, 59, 43, HIGHLIGHT)
    rect(img, 4, 4, 59, 9, SHADOW)
    for x in range(4, 60, 11):
        rect(img, x, 4, x, 43, BLACK)
    for y in range(4, 44, 6):
        rect(img, 4, y, 59, y, BLACK)
    frame(img, 4, 4, 59, 43, BLACK)
    # The two picked columns.
    for x0 in (16, 38):
        rect(img, x0, 10, x0 + 9, 42, SKY)
        rect(img, x0, 5, x0 + 9, 8, BLUE)
    # The pointer on the second column's header.
    for i in range(8):
        rect(img, 42, 6 + i, 42 + i // 2, 6 + i, BLACK)
    return img


def axes(img, horizontal):
    rect(img, 6, 4, 6, 43, BLACK)
    rect(img, 6, 43, 59, 43, BLACK)


def histogram(kind, horizontal):
    img = canvas()
    axes(img, horizontal)
    top = max(COUNTS)
    n = len(COUNTS)
    span = 36
    for i, count in enumerate(COUNTS):
        size = round(count * span / top)
        if not horizontal:
            x0, x1 = 9 + i * 7, 9 + i * 7 + 6
            if kind == "bar":
                rect(img, x0, 42 - size, x1, 42, BLUE)
                frame(img, x0, 42 - size, x1, 42, BLACK)
            elif kind == "needle":
                rect(img, x0 + 3, 42 - size, x0 + 3, 42, RED)
            else:
                rect(img, x0, 42 - size, x1, 42 - size, RED)
                if i + 1 < n:
                    nxt = 42 - round(COUNTS[i + 1] * span / top)
                    rect(img, x1, min(nxt, 42 - size), x1, max(nxt, 42 - size), RED)
        else:
            y0, y1 = 38 - i * 5 - 4, 38 - i * 5
            if kind == "bar":
                rect(img, 7, y0, 7 + size, y1, BLUE)
                frame(img, 7, y0, 7 + size, y1, BLACK)
            elif kind == "needle":
                rect(img, 7, y0 + 2, 7 + size, y0 + 2, RED)
            else:
                rect(img, 7 + size, y0, 7 + size, y1, RED)
                if i + 1 < n:
                    nxt = 7 + round(COUNTS[i + 1] * span / top)
                    rect(img, min(nxt, 7 + size), y0, max(nxt, 7 + size), y0, RED)
    return img


def no_graph():
    img = canvas()
    frame(img, 14, 6, 49, 41, SHADOW)
    for i in range(30):
        rect(img, 17 + i, 9 + i, 18 + i, 9 + i, RED)
        rect(img, 46 - i, 9 + i, 47 - i, 9 + i, RED)
    return img


def bins():
    img = canvas()
    # Values falling into a row of buckets.
    for i in range(5):
        x0 = 5 + i * 11
        frame(img, x0, 24, x0 + 9, 42, BLACK)
        rect(img, x0 + 1, 42 - COUNTS[i + 1] * 3 // 2, x0 + 8, 41, SKY)
    for x, y in ((9, 6), (20, 12), (31, 4), (42, 10), (53, 7), (26, 17), (48, 16)):
        rect(img, x - 1, y - 1, x + 1, y + 1, BLUE)
    return img


# The frame of the add-axis pictures, with its first axes on the left and at the bottom.
LEFT, TOP, RIGHT, BOTTOM = 14, 9, 49, 38


def axis_frame():
    img = canvas()
    rect(img, LEFT, TOP, LEFT, BOTTOM, BLACK)
    rect(img, LEFT, BOTTOM, RIGHT, BOTTOM, BLACK)
    return img


def curve(img, points, colour):
    for (x0, y0), (x1, y1) in zip(points, points[1:]):
        steps = max(abs(x1 - x0), abs(y1 - y0), 1)
        for i in range(steps + 1):
            x = x0 + (x1 - x0) * i // steps
            y = y0 + (y1 - y0) * i // steps
            rect(img, x, y, x, y + 1, colour)


def new_axis(img, vertical, at):
    # The new axis in red with its ticks pointing away from the frame.
    if vertical:
        rect(img, at, TOP, at, BOTTOM, RED)
        outward = 1 if at >= RIGHT else -1
        for y in range(TOP, BOTTOM + 1, 7):
            rect(img, min(at, at + 2 * outward), y, max(at, at + 2 * outward), y, RED)
    else:
        rect(img, LEFT, at, RIGHT, at, RED)
        outward = -1 if at <= TOP else 1
        for x in range(LEFT, RIGHT + 1, 7):
            rect(img, x, min(at, at + 2 * outward), x, max(at, at + 2 * outward), RED)
    return img


def two_plots(chosen):
    img = axis_frame()
    curve(img, [(16, 34), (26, 26), (36, 28), (47, 14)], BLUE if chosen else SHADOW)
    curve(img, [(16, 20), (26, 30), (36, 18), (47, 24)], RED)
    return img


def rescaled(yes):
    img = axis_frame()
    if yes:
        new_axis(img, True, RIGHT)
        curve(img, [(16, 36), (26, 20), (36, 26), (47, 11)], RED)
    else:
        curve(img, [(16, 30), (26, 25), (36, 27), (47, 22)], BLUE)
    return img


def main():
    write_png("300-column-picker.png", worksheet())
    styles = [("bar", False), ("needle", False), ("step", False), ("bar", True), ("needle", True), ("step", True)]
    names = ["vertical-bar", "vertical-needle", "vertical-step", "horizontal-bar", "horizontal-needle",
             "horizontal-step"]
    for n, ((kind, horizontal), name) in enumerate(zip(styles, names)):
        write_png("%d-histogram-%s.png" % (311 + n, name), histogram(kind, horizontal))
    write_png("317-histogram-none.png", no_graph())
    write_png("318-histogram-bins.png", bins())
    write_png("284-add-axis-plot.png", two_plots(True))
    write_png("285-add-axis-rescale.png", rescaled(True))
    write_png("301-add-axis-keep-scale.png", rescaled(False))
    write_png("302-add-axis-y.png", new_axis(axis_frame(), True, RIGHT))
    write_png("303-add-axis-x.png", new_axis(axis_frame(), False, TOP))
    sides = [(287, "top", False, TOP), (288, "bottom-offset", False, BOTTOM + 6), (289, "top-offset", False, TOP - 6),
             (290, "right", True, RIGHT), (291, "left-offset", True, LEFT - 6), (292, "right-offset", True, RIGHT + 6)]
    for number, name, vertical, at in sides:
        write_png("%d-add-axis-%s.png" % (number, name), new_axis(axis_frame(), vertical, at))


if __name__ == "__main__":
    main()
