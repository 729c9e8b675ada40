#!/usr/bin/env python3
"""Draws the notebook browser's tree images (the PNG files beside this script).

Each image is 15 x 16 pixel art on white, which the browser's image list makes transparent.
An entry kind has an open image (its window is open, or a section or notebook is expanded)
and a closed one; the closed image of an item is its open drawing in greys, the folder of a
section and the book of a notebook are drawn shut.

Run it after changing a drawing: python3 make_browser_images.py
"""

import os
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))

PALETTE = {
    ".": (0xFF, 0xFF, 0xFF),  # the mask colour
    "k": (0x00, 0x00, 0x00),
    "d": (0x80, 0x80, 0x80),
    "l": (0xC0, 0xC0, 0xC0),
    "p": (0xF4, 0xF4, 0xEC),  # paper
    "b": (0x2A, 0x6C, 0xC8),
    "s": (0x9C, 0xC8, 0xF0),
    "r": (0xD0, 0x34, 0x2C),
    "g": (0x30, 0x9C, 0x40),
    "y": (0xF0, 0xC8, 0x40),
    "o": (0xC8, 0x90, 0x20),
    "n": (0x16, 0x3C, 0x80),
}

WORKSHEET = [
    "...............",
    ".kkkkkkkkkkkkk.",
    ".kbbbbbbbbbbbk.",
    ".kbbbbbbbbbbbk.",
    ".kkkkkkkkkkkkk.",
    ".kskpppkpppkpk.",
    ".kkkkkkkkkkkkk.",
    ".kskpppkpppkpk.",
    ".kkkkkkkkkkkkk.",
    ".kskpppkpppkpk.",
    ".kkkkkkkkkkkkk.",
    ".kskpppkpppkpk.",
    ".kkkkkkkkkkkkk.",
    ".kskpppkpppkpk.",
    ".kkkkkkkkkkkkk.",
    "...............",
]

GRAPH_PAGE = [
    "..kkkkkkkkk....",
    "..kpppppppkk...",
    "..kpppppppkpk..",
    "..kpppppppkkkk.",
    "..kppppppppppk.",
    "..kpkpppppprpk.",
    "..kpkppppprrpk.",
    "..kpkppgpprrpk.",
    "..kpkppgpprrpk.",
    "..kpkbpgpprrpk.",
    "..kpkbpgpprrpk.",
    "..kpkbpgpprrpk.",
    "..kpkkkkkkkkpk.",
    "..kppppppppppk.",
    "..kkkkkkkkkkkk.",
    "...............",
]

REPORT = [
    "..kkkkkkkkk....",
    "..kpppppppkk...",
    "..kpnnnnppkpk..",
    "..kpppppppkkkk.",
    "..kpddddddddpk.",
    "..kppppppppppk.",
    "..kpdddddddppk.",
    "..kppppppppppk.",
    "..kpddddddddpk.",
    "..kppppppppppk.",
    "..kpddddddpppk.",
    "..kppppppppppk.",
    "..kpdddddddppk.",
    "..kppppppppppk.",
    "..kkkkkkkkkkkk.",
    "...............",
]

REGRESSION = [
    "..kkkkkkkkk....",
    "..kpppppppkk...",
    "..kpppppppkpk..",
    "..kpppppppkkkk.",
    "..kpkppppppbpk.",
    "..kpkpppppbppk.",
    "..kpkpprpbpppk.",
    "..kpkppppbpppk.",
    "..kpkpppbprppk.",
    "..kpkrpbpppppk.",
    "..kpkpbppppppk.",
    "..kpkbrppppppk.",
    "..kpkkkkkkkkpk.",
    "..kppppppppppk.",
    "..kkkkkkkkkkkk.",
    "...............",
]

SECTION_OPEN = [
    "...............",
    "...............",
    ".kkkk..........",
    "kyyyyk.........",
    "kyyyyykkkkkk...",
    "kyyyyyyyyyyk...",
    "kyykkkkkkkkkkk.",
    "kyykooooooooook",
    "kykoooooooooook",
    "kykooooooooook.",
    "kkoooooooooook.",
    "kkooooooooook..",
    "kkkkkkkkkkkkk..",
    "...............",
    "...............",
    "...............",
]

SECTION_CLOSED = [
    "...............",
    "...............",
    ".kkkk..........",
    "kyyyyk.........",
    "kkkkkkkkkkkkk..",
    "kyyyyyyyyyyyok.",
    "kyyyyyyyyyyyok.",
    "kyyyyyyyyyyyok.",
    "kyyyyyyyyyyyok.",
    "kyyyyyyyyyyyok.",
    "kyyyyyyyyyyyok.",
    "kyyyyyyyyyyyok.",
    "kkkkkkkkkkkkkk.",
    "...............",
    "...............",
    "...............",
]

NOTEBOOK_OPEN = [
    "...............",
    "...............",
    "...............",
    ".kkkkk...kkkkk.",
    "kpppppk.kpppppk",
    "kpdddpkkkpdddpk",
    "kpppppkkkpppppk",
    "kpdddpkkkpdddpk",
    "kpppppkkkpppppk",
    "kpdddpkkkpdddpk",
    "kpppppkkkpppppk",
    "kbbbbbkkkbbbbbk",
    ".kkkkkbkbkkkkk.",
    "......kkk......",
    "...............",
    "...............",
]

NOTEBOOK_CLOSED = [
    "...............",
    "...kkkkkkkkkk..",
    "..knnnnnnnnnkk.",
    "..knbbbbbbbnkpk",
    "..knbnnnnnbnkpk",
    "..knbbbbbbbnkpk",
    "..knnnnnnnnnkpk",
    "..knnnnnnnnnkpk",
    "..knnnnnnnnnkpk",
    "..knnnnnnnnnkpk",
    "..knnnnnnnnnkpk",
    "..knnnnnnnnnkpk",
    "..knnnnnnnnnkk.",
    "..kkkkkkkkkkk..",
    "...............",
    "...............",
]


def greyed(drawing):
    """The drawing with every colour but black, white and paper turned grey."""
    keep = set(".kpd")
    return ["".join(c if c in keep else "l" for c in row) for row in drawing]


def png(rows):
    height = len(rows)
    width = len(rows[0])
    assert all(len(row) == width for row in rows), "ragged drawing"
    raw = b"".join(b"\x00" + b"".join(bytes(PALETTE[c]) for c in row) for row in rows)

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) +
            chunk(b"IEND", b""))


IMAGES = {
    "151-worksheet-open": WORKSHEET,
    "152-worksheet-closed": greyed(WORKSHEET),
    "153-notebook-open": NOTEBOOK_OPEN,
    "154-notebook-closed": NOTEBOOK_CLOSED,
    "155-graph-page-open": GRAPH_PAGE,
    "156-graph-page-closed": greyed(GRAPH_PAGE),
    "157-section-open": SECTION_OPEN,
    "158-section-closed": SECTION_CLOSED,
    "159-report-open": REPORT,
    "160-report-closed": greyed(REPORT),
    "161-regression-open": REGRESSION,
    "162-regression-closed": greyed(REGRESSION),
}

if __name__ == "__main__":
    for name, drawing in IMAGES.items():
        with open(os.path.join(HERE, name + ".png"), "wb") as out:
            out.write(png(drawing))
