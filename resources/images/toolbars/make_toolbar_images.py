#!/usr/bin/env python3
"""Draws the tool bars' image strips (the PNG files beside this script).

Each glyph is pixel art drawn on the light grey button face 0xC0C0C0, which the program
replaces by the current face colour, as it does black, dark grey 0x808080 and white. The
small and large glyphs of a bar come from one drawing in a 16 x 15 grid, drawn again (not
scaled) at 24 x 23; the graph glyphs are drawn at 31 x 31. The monochrome strips map every
colour to black, dark grey or white.

Run it after changing a drawing: python3 make_toolbar_images.py
"""

import math
import os
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))

# The palette: name -> (colour, monochrome name).
PALETTE = {
    "face": ((0xC0, 0xC0, 0xC0), "face"),
    "k": ((0x00, 0x00, 0x00), "k"),
    "w": ((0xFF, 0xFF, 0xFF), "w"),
    "d": ((0x80, 0x80, 0x80), "d"),
    "line": ((0xA8, 0xB4, 0xC4), "d"),
    "blue": ((0x2A, 0x6C, 0xC8), "k"),
    "navy": ((0x16, 0x3C, 0x80), "k"),
    "sky": ((0x9C, 0xC8, 0xF0), "w"),
    "red": ((0xD0, 0x34, 0x2C), "k"),
    "maroon": ((0x8C, 0x1C, 0x18), "k"),
    "green": ((0x2C, 0x96, 0x44), "d"),
    "forest": ((0x18, 0x5C, 0x28), "k"),
    "mint": ((0x98, 0xD8, 0x9C), "w"),
    "yellow": ((0xF8, 0xCC, 0x38), "w"),
    "gold": ((0xC8, 0x90, 0x18), "d"),
    "orange": ((0xEC, 0x8C, 0x28), "d"),
    "brown": ((0x8C, 0x5A, 0x24), "k"),
    "purple": ((0x84, 0x48, 0xAC), "k"),
    "steel": ((0x70, 0x7C, 0x8C), "d"),
}


class Canvas:
    def __init__(self, width, height):
        self.width = width
        self.height = height
        self.pixels = [["face"] * width for _ in range(height)]

    def put(self, x, y, colour):
        if colour and 0 <= x < self.width and 0 <= y < self.height:
            self.pixels[y][x] = colour

    def fill_rect(self, x0, y0, x1, y1, colour):
        for y in range(min(y0, y1), max(y0, y1) + 1):
            for x in range(min(x0, x1), max(x0, x1) + 1):
                self.put(x, y, colour)

    def line(self, x0, y0, x1, y1, colour):
        dx, dy = abs(x1 - x0), -abs(y1 - y0)
        sx, sy = (1 if x0 < x1 else -1), (1 if y0 < y1 else -1)
        err = dx + dy
        while True:
            self.put(x0, y0, colour)
            if x0 == x1 and y0 == y1:
                return
            e2 = 2 * err
            if e2 >= dy:
                err += dy
                x0 += sx
            if e2 <= dx:
                err += dx
                y0 += sy

    def fill_polygon(self, points, colour):
        ys = [p[1] for p in points]
        for y in range(int(math.floor(min(ys))), int(math.ceil(max(ys))) + 1):
            for x in range(self.width):
                if inside(points, x, y):
                    self.put(x, y, colour)

    def fill_where(self, test, colour):
        for y in range(self.height):
            for x in range(self.width):
                if test(x, y):
                    self.put(x, y, colour)


def inside(points, x, y):
    """Whether the pixel centre lies inside or on the polygon."""
    n = len(points)
    hit = False
    for i in range(n):
        ax, ay = points[i]
        bx, by = points[(i + 1) % n]
        # On an edge counts as inside.
        cross = (bx - ax) * (y - ay) - (by - ay) * (x - ax)
        if abs(cross) < 1e-9 and min(ax, bx) - 1e-9 <= x <= max(ax, bx) + 1e-9 and min(ay, by) - 1e-9 <= y <= max(ay, by) + 1e-9:
            return True
        if (ay > y) != (by > y):
            xc = ax + (y - ay) * (bx - ax) / (by - ay)
            if x < xc:
                hit = not hit
    return hit


class Glyph:
    """One glyph of a strip: design coordinates are cells of a grid_w x grid_h grid; a cell
    index maps to the pixel whose centre is nearest, a cell block to the pixels it covers."""

    def __init__(self, canvas, ox, w, h, grid_w, grid_h):
        self.c = canvas
        self.ox = ox
        self.w = w
        self.h = h
        self.kx = w / grid_w
        self.ky = h / grid_h
        self.big = w > grid_w

    def px(self, x):
        return self.ox + int(round((x + 0.5) * self.kx - 0.5))

    def py(self, y):
        return int(round((y + 0.5) * self.ky - 0.5))

    def bx0(self, x):
        return self.ox + int(round(x * self.kx))

    def bx1(self, x):
        return self.ox + int(round((x + 1) * self.kx)) - 1

    def by0(self, y):
        return int(round(y * self.ky))

    def by1(self, y):
        return int(round((y + 1) * self.ky)) - 1

    def clip(self, test):
        ox, w = self.ox, self.w
        return lambda x, y: ox <= x < ox + w and test(x, y)

    # --- Shapes.
    def block(self, x0, y0, x1, y1, colour):
        """Cells x0..x1, y0..y1 filled."""
        self.c.fill_rect(self.bx0(x0), self.by0(y0), self.bx1(x1), self.by1(y1), colour)

    def box(self, x0, y0, x1, y1, fill, outline="k"):
        """A rectangle through the centres of cells x0..x1, y0..y1 with a one-pixel outline."""
        X0, Y0, X1, Y1 = self.px(x0), self.py(y0), self.px(x1), self.py(y1)
        if fill:
            self.c.fill_rect(X0, Y0, X1, Y1, fill)
        if outline:
            self.c.line(X0, Y0, X1, Y0, outline)
            self.c.line(X0, Y1, X1, Y1, outline)
            self.c.line(X0, Y0, X0, Y1, outline)
            self.c.line(X1, Y0, X1, Y1, outline)

    def line(self, x0, y0, x1, y1, colour, width=1):
        X0, Y0, X1, Y1 = self.px(x0), self.py(y0), self.px(x1), self.py(y1)
        self.c.line(X0, Y0, X1, Y1, colour)
        if width > 1 or (width == 1.5 and self.big):
            # A second pixel beside it, across the line's direction.
            if abs(X1 - X0) >= abs(Y1 - Y0):
                self.c.line(X0, Y0 + 1, X1, Y1 + 1, colour)
            else:
                self.c.line(X0 + 1, Y0, X1 + 1, Y1, colour)

    def polyline(self, points, colour, width=1):
        for a, b in zip(points, points[1:]):
            self.line(a[0], a[1], b[0], b[1], colour, width)

    def polygon(self, points, fill, outline="k"):
        mapped = [(self.px(x), self.py(y)) for x, y in points]
        if fill:
            self.c.fill_polygon(mapped, fill)
        if outline:
            for a, b in zip(mapped, mapped[1:] + mapped[:1]):
                self.c.line(a[0], a[1], b[0], b[1], outline)

    def ellipse(self, cx, cy, rx, ry, fill, outline="k"):
        """An ellipse through cell centres: centre and radii in cells."""
        X, Y = (cx + 0.5) * self.kx - 0.5 + self.ox, (cy + 0.5) * self.ky - 0.5
        RX, RY = rx * self.kx, ry * self.ky

        def within(x, y, grow=0.0):
            return ((x - X) / (RX + grow)) ** 2 + ((y - Y) / (RY + grow)) ** 2 <= 1.0

        if fill:
            self.c.fill_where(self.clip(lambda x, y: within(x, y)), fill)
        if outline:
            self.c.fill_where(
                self.clip(lambda x, y: within(x, y, 0.5) and not within(x, y, -0.5)), outline)

    def wedge(self, cx, cy, r, start, end, colour):
        """A pie slice, angles in degrees counter-clockwise from the right."""
        X, Y = (cx + 0.5) * self.kx - 0.5 + self.ox, (cy + 0.5) * self.ky - 0.5
        R = r * self.kx

        def test(x, y):
            if (x - X) ** 2 + (y - Y) ** 2 > R * R:
                return False
            angle = math.degrees(math.atan2(Y - y, x - X)) % 360
            return start <= angle < end

        self.c.fill_where(self.clip(test), colour)

    def dot(self, x, y, colour, size=1):
        """A square dot of size x size cells' worth of pixels centred on cell (x, y)."""
        X, Y = self.px(x), self.py(y)
        n = max(1, int(round(size * self.kx)))
        lo = -(n // 2)
        self.c.fill_rect(X + lo, Y + lo, X + lo + n - 1, Y + lo + n - 1, colour)

    def star(self, x, y, colour="yellow"):
        """The sparkle that marks a command making something new."""
        self.line(x, y - 2, x, y + 2, "gold")
        self.line(x - 2, y, x + 2, y, "gold")
        self.dot(x - 1, y - 1, colour)
        self.dot(x + 1, y - 1, colour)
        self.dot(x - 1, y + 1, colour)
        self.dot(x + 1, y + 1, colour)
        self.dot(x, y, "w")


# ---------------------------------------------------------------------------------------------
# The main tool bar (16 x 15 grid).

def text_lines(g, x0, x1, ys, colour="line"):
    for y in ys:
        g.line(x0, y, x1, y, colour)


def new_notebook(g):
    g.box(3, 1, 12, 14, "blue")
    g.block(11, 2, 11, 13, "w")
    g.box(5, 4, 9, 6, "w", "navy")
    for y in (3, 6, 9, 12):
        g.line(2, y, 4, y, "k")
        g.dot(2, y, "w")
    g.star(13, 2)


def open_folder(g):
    g.polygon([(0, 3), (4, 3), (5, 4), (11, 4), (11, 13), (0, 13)], "gold")
    g.polygon([(0, 13), (3, 7), (15, 7), (12, 13)], "yellow")
    g.polyline([(9, 2), (11, 0), (13, 2)], "forest")
    g.line(11, 0, 11, 4, "forest")


def save_disk(g):
    g.box(1, 1, 14, 14, "navy")
    g.box(4, 1, 11, 7, "w")
    text_lines(g, 5, 10, (3, 5))
    g.box(4, 10, 11, 14, "w", "k")
    g.block(9, 11, 10, 13, "navy")


def print_page(g):
    g.box(4, 0, 11, 6, "w")
    text_lines(g, 5, 10, (2, 4))
    g.box(1, 6, 14, 11, "w")
    g.line(2, 7, 13, 7, "w")
    g.dot(12, 9, "green")
    g.box(4, 10, 11, 14, "w")
    text_lines(g, 5, 10, (12,))


def cut_scissors(g):
    g.line(5, 0, 10, 9, "steel", 1.5)
    g.line(10, 0, 5, 9, "steel", 1.5)
    g.ellipse(4, 11.5, 2.2, 2.2, None, "red")
    g.ellipse(11, 11.5, 2.2, 2.2, None, "red")
    g.dot(7.5, 5, "k")


def copy_pages(g):
    g.box(1, 0, 9, 10, "w")
    text_lines(g, 3, 7, (2, 4, 6, 8))
    g.box(6, 4, 14, 14, "w")
    text_lines(g, 8, 12, (6, 8, 10, 12), "blue")


def paste_board(g):
    g.box(1, 2, 10, 14, "brown")
    g.box(3, 0, 8, 3, "w")
    g.box(6, 5, 14, 14, "w")
    text_lines(g, 8, 12, (7, 9, 11), "blue")


def curved_arrow(g, mirror):
    m = (lambda x: 15 - x) if mirror else (lambda x: x)
    g.polyline([(m(4), 5), (m(10), 5), (m(12), 6), (m(13), 8), (m(13), 10), (m(12), 12), (m(10), 13)], "blue", 2)
    g.polygon([(m(0), 5.5), (m(5), 1), (m(5), 10)], "blue", "navy")


def undo(g):
    curved_arrow(g, False)


def redo(g):
    curved_arrow(g, True)


def sheet(g, header, x0=1, y0=1, x1=13, y1=14):
    g.box(x0, y0, x1, y1, "w")
    g.block(x0 + 1, y0 + 1, x1 - 1, y0 + 2, header)
    for x in range(x0 + 4, x1, 4):
        g.line(x, y0 + 3, x, y1 - 1, "line")
    for y in range(y0 + 6, y1, 3):
        g.line(x0 + 1, y, x1 - 1, y, "line")


def new_worksheet(g):
    sheet(g, "blue", 1, 2, 12, 14)
    g.star(13, 2)


def new_excel_worksheet(g):
    sheet(g, "green", 1, 2, 12, 14)
    g.block(2, 6, 4, 13, "mint")
    g.star(13, 2)


def page_chart(g, x0, x1, line_chart):
    g.box(x0, 1, x1, 14, "w")
    g.line(x0 + 2, 4, x0 + 2, 12, "k")
    g.line(x0 + 2, 12, x1 - 1, 12, "k")
    if line_chart:
        g.polyline([(x0 + 3, 10), (x0 + 5, 7), (x0 + 7, 8), (x1 - 2, 4)], "red")
    else:
        g.block(x0 + 4, 8, x0 + 4, 11, "blue")
        g.block(x0 + 6, 5, x0 + 6, 11, "red")
        g.block(x0 + 8, 9, x0 + 8, 11, "green")


def new_page(g):
    page_chart(g, 1, 11, False)
    g.star(13, 2)


def view_data(g):
    sheet(g, "blue", 1, 1, 14, 14)


def view_page(g):
    page_chart(g, 2, 13, True)


def view_statistics(g):
    g.box(1, 1, 14, 14, "w")
    g.polyline([(11, 3), (11, 2), (4, 2), (8, 7), (4, 12), (11, 12), (11, 11)], "navy", 2)


def graph_properties(g):
    g.line(1, 1, 1, 13, "k")
    g.line(1, 13, 14, 13, "k")
    g.polyline([(2, 11), (5, 6), (8, 8), (12, 2)], "red")
    # A pencil over the corner.
    g.polygon([(8, 14), (8, 12), (13, 7), (15, 9), (10, 14)], "yellow", "k")
    g.dot(8, 14, "k")


def graph_wizard(g):
    g.line(1, 14, 9, 6, "k", 2)
    g.line(9, 6, 11, 4, "w", 2)
    g.star(12, 2)
    g.dot(5, 3, "yellow")
    g.dot(14, 8, "yellow")


def zoom(g):
    g.line(9, 9, 14, 14, "brown", 2)
    g.ellipse(6, 6, 4.6, 4.6, "sky", "k")
    g.dot(4.5, 4.5, "w")


def context_help(g):
    g.polygon([(0, 0), (0, 11), (3, 8), (5, 12), (6, 11), (4, 7), (8, 7)], "w", "k")
    g.polyline([(9, 4), (10, 2), (13, 2), (14, 4), (12, 6), (12, 8)], "blue", 2)
    g.block(12, 11, 12, 12, "blue")
    if g.big:
        g.block(12, 11, 13, 12, "blue")


STANDARD = [new_notebook, open_folder, save_disk, print_page, cut_scissors, copy_pages, paste_board, undo,
            redo, new_worksheet, new_excel_worksheet, new_page, view_data, view_page, view_statistics,
            graph_properties, graph_wizard, zoom, context_help]


# ---------------------------------------------------------------------------------------------
# Drawing, Properties and Arranging (16 x 15 grid).

def select_object(g):
    g.polygon([(4, 0), (4, 12), (7, 9), (9, 14), (11, 13), (9, 8), (13, 8)], "w", "k")


def draw_line(g):
    g.line(2, 13, 13, 1, "k", 2)


def draw_arrow(g):
    g.line(2, 13, 11, 4, "k", 2)
    g.polygon([(14, 1), (7, 3), (12, 8)], "k", "k")


def draw_box(g):
    g.box(1, 3, 14, 12, None, "k")
    if g.big:
        g.box(1.7, 3.7, 13.3, 11.3, None, "k")


def draw_ellipse(g):
    g.ellipse(7.5, 7, 6.6, 5.2, None, "k")


def text_tool(g):
    g.polyline([(2, 13), (7, 1), (8, 1), (13, 13)], "k", 2)
    g.line(4, 9, 11, 9, "k")
    g.line(1, 13, 4, 13, "k")
    g.line(11, 13, 14, 13, "k")


DRAWING = [select_object, draw_line, draw_arrow, draw_box, draw_ellipse, text_tool]


def line_properties(g):
    g.line(1, 2, 14, 2, "k")
    g.block(1, 5, 14, 5, "blue")
    g.block(1, 8, 14, 9, "red")
    g.block(1, 12, 14, 14, "k")


def fill_properties(g):
    g.polygon([(2, 6), (8, 0), (14, 6), (8, 12)], "w", "k")
    g.polygon([(3, 6), (13, 6), (8, 11)], "blue", None)
    g.block(13, 9, 14, 13, "blue")
    g.block(0, 13, 15, 14, "blue")


def symbol(g):
    g.ellipse(3.5, 3.5, 2.6, 2.6, "red", "k")
    g.box(9, 1, 14, 6, "blue")
    g.polygon([(2, 14), (5, 8), (8, 14)], "green", "k")
    g.line(10, 9, 14, 13, "k", 2)
    g.line(14, 9, 10, 13, "k", 2)


def bar_width(g):
    g.box(3, 6, 6, 14, "blue")
    g.box(9, 9, 12, 14, "red")
    g.line(1, 2, 14, 2, "k")
    g.polygon([(0, 2), (3, 0), (3, 4)], "k", "k")
    g.polygon([(15, 2), (12, 0), (12, 4)], "k", "k")


def axis_scale(g):
    g.line(2, 0, 2, 12, "k")
    g.line(2, 12, 15, 12, "k")
    for y in (1, 4, 7, 10):
        g.line(0, y, 2, y, "k")
    for x in (5, 8, 11, 14):
        g.line(x, 12, x, 14, "k")
    g.polyline([(3, 11), (6, 9), (9, 6), (13, 1)], "red")


PROPERTIES = [line_properties, fill_properties, symbol, bar_width, axis_scale]


def bring_to_front(g):
    g.box(1, 1, 9, 8, "w", "d")
    g.box(5, 5, 14, 13, "blue")


def send_to_back(g):
    g.box(1, 1, 9, 8, "blue")
    g.box(5, 5, 14, 13, "w", "d")


def handles(g, x0, y0, x1, y1):
    for x, y in ((x0, y0), (x1, y0), (x0, y1), (x1, y1)):
        g.block(x, y, x, y, "k")
        if g.big:
            g.dot(x, y, "k", 2)


def group(g):
    for x in range(0, 16, 2):
        g.block(x, 0, x, 0, "d")
        g.block(x, 14, x, 14, "d")
    for y in range(0, 15, 2):
        g.block(0, y, 0, y, "d")
        g.block(15, y, 15, y, "d")
    g.ellipse(5, 5, 3, 3, "red", "k")
    g.box(7, 7, 13, 12, "blue")
    handles(g, 0, 0, 15, 14)


def ungroup(g):
    g.ellipse(4, 4, 3, 3, "red", "k")
    handles(g, 1, 1, 7, 7)
    g.box(9, 8, 14, 13, "blue")
    handles(g, 8, 7, 15, 14)


def align(g):
    g.line(1, 0, 1, 14, "k")
    g.box(2, 1, 12, 3, "blue")
    g.box(2, 6, 8, 8, "red")
    g.box(2, 11, 14, 13, "green")


ARRANGING = [bring_to_front, send_to_back, group, ungroup, align]


# ---------------------------------------------------------------------------------------------
# The graph bars (31 x 31 grid, one size).

def axes(g):
    g.line(3, 2, 3, 27, "k")
    g.line(3, 27, 29, 27, "k")
    for y in (7, 12, 17, 22):
        g.line(2, y, 3, y, "k")
    for x in (8, 13, 18, 23, 28):
        g.line(x, 27, x, 28, "k")


def scatter(g):
    axes(g)
    for x, y in ((7, 22), (9, 18), (12, 20), (13, 14), (16, 16), (18, 11), (20, 13), (22, 8), (25, 9), (26, 5)):
        g.dot(x, y, "red", 3)


def line_plot(g):
    axes(g)
    g.polyline([(5, 23), (10, 15), (14, 18), (19, 9), (23, 12), (28, 4)], "blue", 2)


def line_scatter(g):
    axes(g)
    points = [(5, 23), (10, 15), (14, 18), (19, 9), (23, 12), (28, 4)]
    g.polyline(points, "blue")
    for x, y in points:
        g.box(x - 1, y - 1, x + 1, y + 1, "red", "k")


def polar(g):
    for r in (13, 9, 5):
        g.ellipse(15, 15, r, r, None, "d")
    g.line(15, 1, 15, 29, "d")
    g.line(1, 15, 29, 15, "d")
    points = []
    for i in range(0, 121):
        t = math.radians(i * 3)
        r = 12 * abs(math.cos(2 * t))
        points.append((15 + r * math.cos(t), 15 - r * math.sin(t)))
    g.polyline([(round(x), round(y)) for x, y in points], "red")


def ternary(g):
    top, left, right = (15, 2), (1, 27), (29, 27)
    g.polygon([top, left, right], "w", "k")
    mid_left, mid_right, mid_base = (8, 14.5), (22, 14.5), (15, 27)
    g.polygon([mid_left, mid_right, mid_base], None, "line")
    for x, y in ((12, 17), (16, 21), (18, 13), (9, 23), (21, 22), (15, 9)):
        g.dot(x, y, "red", 3)


def vertical_bars(g):
    axes(g)
    for x, top, colour in ((6, 15, "blue"), (12, 7, "red"), (18, 19, "green"), (24, 11, "yellow")):
        g.box(x, top, x + 4, 27, colour)


def horizontal_bars(g):
    axes(g)
    for y, right, colour in ((4, 20, "blue"), (10, 27, "red"), (16, 13, "green"), (22, 23, "yellow")):
        g.box(3, y, right, y + 3, colour)


def box_plot(g):
    axes(g)
    for x, (lo, q1, med, q3, hi), colour in ((6, (24, 19, 16, 12, 6), "sky"), (14, (21, 16, 12, 9, 4), "mint"),
                                            (22, (25, 21, 18, 14, 9), "yellow")):
        g.line(x + 2, lo, x + 2, q3, "k")
        g.line(x + 2, hi, x + 2, q1, "k")
        g.line(x + 1, lo, x + 3, lo, "k")
        g.line(x + 1, hi, x + 3, hi, "k")
        g.box(x, q3, x + 4, q1, colour)
        g.line(x, med, x + 4, med, "k")


def pie(g):
    g.wedge(15, 16, 13, 0, 110, "blue")
    g.wedge(15, 16, 13, 110, 200, "red")
    g.wedge(15, 16, 13, 200, 290, "yellow")
    g.wedge(15, 16, 13, 290, 360, "green")
    g.ellipse(15, 16, 13, 13, None, "k")
    for angle in (0, 110, 200, 290):
        t = math.radians(angle)
        g.line(15, 16, round(15 + 13 * math.cos(t)), round(16 - 13 * math.sin(t)), "k")


GRAPH_2D = [scatter, line_plot, line_scatter, polar, ternary, vertical_bars, horizontal_bars, box_plot, pie]


def iso(x, y, z):
    """A point of the unit cube drawn isometrically into the 31 grid."""
    return (15 + (x - y) * 13, 29 - (x + y) * 6 - z * 16)


def axes3d(g):
    o = iso(0, 0, 0)
    for p in (iso(1, 0, 0), iso(0, 1, 0), iso(0, 0, 1)):
        g.line(round(o[0]), round(o[1]), round(p[0]), round(p[1]), "k")


def contour(g):
    g.box(1, 1, 29, 29, "w", "k")
    g.ellipse(14, 15, 12, 10, "sky", "blue")
    g.ellipse(13, 14, 8, 6.5, "mint", "green")
    g.ellipse(12, 13, 4.5, 3.5, "yellow", "gold")
    g.ellipse(11, 13, 1.5, 1, "red", "red")


def scatter3d(g):
    axes3d(g)
    for x, y, z in ((0.2, 0.3, 0.5), (0.5, 0.2, 0.8), (0.7, 0.6, 0.3), (0.3, 0.8, 0.6), (0.8, 0.3, 0.6),
                    (0.5, 0.6, 0.9)):
        px, py = iso(x, y, z)
        g.dot(round(px), round(py), "red", 3)


def trajectory3d(g):
    axes3d(g)
    points = []
    for i in range(0, 41):
        t = i / 40
        a = t * 4 * math.pi
        points.append(iso(0.5 + 0.35 * math.cos(a), 0.5 + 0.35 * math.sin(a), 0.1 + 0.85 * t))
    g.polyline([(round(x), round(y)) for x, y in points], "blue")


def mesh3d(g):
    def height(x, y):
        return 0.35 + 0.3 * math.sin(x * math.pi) * math.sin(y * math.pi * 1.2)

    n = 5
    grid = [[iso(i / n, j / n, height(i / n, j / n)) for j in range(n + 1)] for i in range(n + 1)]
    for i in range(n):
        for j in range(n):
            quad = [grid[i][j], grid[i + 1][j], grid[i + 1][j + 1], grid[i][j + 1]]
            g.polygon([(round(x), round(y)) for x, y in quad], "mint" if (i + j) % 2 else "sky", None)
    for i in range(n + 1):
        g.polyline([(round(x), round(y)) for x, y in grid[i]], "forest")
        g.polyline([(round(grid[j][i][0]), round(grid[j][i][1])) for j in range(n + 1)], "forest")


def bar3d(g):
    axes3d(g)
    # Back to front, so nearer bars cover farther ones.
    for (x, y), h, (top, side, front) in (((0.55, 0.55), 0.8, ("yellow", "gold", "orange")),
                                          ((0.15, 0.55), 0.5, ("sky", "navy", "blue")),
                                          ((0.55, 0.15), 0.35, ("sky", "maroon", "red")),
                                          ((0.15, 0.15), 0.6, ("mint", "forest", "green"))):
        w = 0.28

        def p(a, b, c):
            q = iso(a, b, c)
            return (round(q[0]), round(q[1]))

        g.polygon([p(x, y, 0), p(x + w, y, 0), p(x + w, y, h), p(x, y, h)], front, "k")
        g.polygon([p(x, y, 0), p(x, y + w, 0), p(x, y + w, h), p(x, y, h)], side, "k")
        g.polygon([p(x, y, h), p(x + w, y, h), p(x + w, y + w, h), p(x, y + w, h)], top, "k")


GRAPH_3D = [contour, scatter3d, trajectory3d, mesh3d, bar3d]


# ---------------------------------------------------------------------------------------------
# Strips and files.

def draw_strip(drawings, w, h, grid_w, grid_h):
    canvas = Canvas(w * len(drawings), h)
    for i, drawing in enumerate(drawings):
        drawing(Glyph(canvas, i * w, w, h, grid_w, grid_h))
    return canvas


def write_png(path, canvas, mono):
    rows = []
    for row in canvas.pixels:
        data = bytearray([0])
        for name in row:
            colour, mono_name = PALETTE[name]
            rgb = PALETTE[mono_name][0] if mono else colour
            data += bytes(rgb)
        rows.append(bytes(data))
    raw = zlib.compress(b"".join(rows), 9)

    def chunk(kind, payload):
        body = kind + payload
        return struct.pack(">I", len(payload)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", canvas.width, canvas.height, 8, 2, 0, 0, 0)
    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", raw) + chunk(b"IEND", b""))


# Bar name, drawings, and the strips' ids: colour small, colour large, mono small, mono large.
SIZED_BARS = [
    ("standard", STANDARD, (128, 270, 273, 274)),
    ("drawing", DRAWING, (239, 275, 277, 276)),
    ("properties", PROPERTIES, (256, 278, 280, 279)),
    ("arranging", ARRANGING, (236, 281, 283, 282)),
]
# Bar name, drawings, and the strips' ids: colour, mono.
GRAPH_BARS = [
    ("graph2d", GRAPH_2D, (259, 293)),
    ("graph3d", GRAPH_3D, (260, 294)),
]


def main():
    for name, drawings, (colour_small, colour_large, mono_small, mono_large) in SIZED_BARS:
        small = draw_strip(drawings, 16, 15, 16, 15)
        large = draw_strip(drawings, 24, 23, 16, 15)
        write_png(os.path.join(HERE, f"{colour_small}-{name}.png"), small, False)
        write_png(os.path.join(HERE, f"{colour_large}-{name}-large.png"), large, False)
        write_png(os.path.join(HERE, f"{mono_small}-{name}-mono.png"), small, True)
        write_png(os.path.join(HERE, f"{mono_large}-{name}-large-mono.png"), large, True)
    for name, drawings, (colour, mono) in GRAPH_BARS:
        strip = draw_strip(drawings, 31, 31, 31, 31)
        write_png(os.path.join(HERE, f"{colour}-{name}.png"), strip, False)
        write_png(os.path.join(HERE, f"{mono}-{name}-mono.png"), strip, True)


if __name__ == "__main__":
    main()
