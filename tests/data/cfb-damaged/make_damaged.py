#!/usr/bin/python3
"""Writes the damaged compound files of this folder, each from one sound file that this
script builds itself from the public description of the format (version 3, 512-byte
sectors), so that no file here depends on the writer under test.

The sound file, valid.cfb:
    sector 0        FAT
    sectors 1-2     directory: 0 Root Entry, 1 "Storage", 2 "Big", 3 "Small", 4 "Inner"
    sector 3        mini FAT
    sector 4        mini stream: "Small" (200 bytes, mini sectors 0-3), "Inner" (100 bytes, 4-5)
    sectors 5-14    "Big" (5000 bytes)
    sectors 15-16   free
Root's children form the tree Small (black) with Big (red) left and Storage (red) right;
"Inner" is the only child of "Storage".

valid-v4.cfb holds the same tree in a version 4 file (4096-byte sectors):
    sector 0 FAT, 1 directory, 2 mini FAT, 3 mini stream, 4-5 "Big".

Each damaged file changes a few bytes of valid.cfb, as listed in CASES. Reading any of them must
fail with an error (the test expects STG_E_DOCFILECORRUPT), never crash, never read past
the file and never allocate what a damaged field claims.

Run: /usr/bin/python3 tests/data/cfb-damaged/make_damaged.py
"""
import os
import struct

SS = 512
END, FREE, FATSECT, NOSTREAM = 0xFFFFFFFE, 0xFFFFFFFF, 0xFFFFFFFD, 0xFFFFFFFF
HERE = os.path.dirname(os.path.abspath(__file__))
SEEDS = os.path.join(HERE, "..", "fuzz", "cfb_reader")


def entry(name, kind, color, left, right, child, start, size):
    raw = name.encode("utf-16-le")
    e = bytearray(128)
    e[0:len(raw)] = raw
    struct.pack_into("<HBBIII", e, 0x40, len(raw) + 2, kind, color, left, right, child)
    struct.pack_into("<IQ", e, 0x74, start, size)
    return e


def pattern(n, seed):
    return bytes((i * 7 + seed) & 0xFF for i in range(n))


def sound_file():
    sectors = 17
    f = bytearray(SS * (sectors + 1))
    header = bytearray(SS)
    header[0:8] = bytes.fromhex("D0CF11E0A1B11AE1")
    struct.pack_into("<HHHHH", header, 0x18, 0x3E, 3, 0xFFFE, 9, 6)
    struct.pack_into("<IIIIIIIII", header, 0x28, 0, 1, 1, 0, 4096, 3, 1, END, 0)
    difat = [0] + [FREE] * 108
    struct.pack_into("<109I", header, 0x4C, *difat)
    f[0:SS] = header

    fat = [FATSECT, 2, END, END, END] + list(range(6, 15)) + [END, FREE, FREE]
    fat += [FREE] * (128 - len(fat))
    f[SS:2 * SS] = struct.pack("<128I", *fat)

    red, black = 0, 1
    d = bytearray(2 * SS)
    d[0:128] = entry("Root Entry", 5, black, NOSTREAM, NOSTREAM, 3, 4, 384)
    d[128:256] = entry("Storage", 1, red, NOSTREAM, NOSTREAM, 4, 0, 0)
    d[256:384] = entry("Big", 2, red, NOSTREAM, NOSTREAM, NOSTREAM, 5, 5000)
    d[384:512] = entry("Small", 2, black, 2, 1, NOSTREAM, 0, 200)
    d[512:640] = entry("Inner", 2, black, NOSTREAM, NOSTREAM, NOSTREAM, 4, 100)
    for i in range(5, 8):
        struct.pack_into("<III", d, 128 * i + 0x44, NOSTREAM, NOSTREAM, NOSTREAM)
    f[2 * SS:4 * SS] = d

    minifat = [1, 2, 3, END, 5, END] + [FREE] * 122
    f[4 * SS:5 * SS] = struct.pack("<128I", *minifat)

    mini = pattern(200, 1) + bytes(56) + pattern(100, 2)
    f[5 * SS:5 * SS + len(mini)] = mini
    f[6 * SS:6 * SS + 5000] = pattern(5000, 3)
    return f


def sound_file_v4():
    SS4 = 4096
    f = bytearray(SS4 * 7)
    header = bytearray(SS)
    header[0:8] = bytes.fromhex("D0CF11E0A1B11AE1")
    struct.pack_into("<HHHHH", header, 0x18, 0x3E, 4, 0xFFFE, 12, 6)
    struct.pack_into("<IIIIIIIII", header, 0x28, 1, 1, 1, 0, 4096, 2, 1, END, 0)
    struct.pack_into("<109I", header, 0x4C, *([0] + [FREE] * 108))
    f[0:SS] = header

    fat = [FATSECT, END, END, END, 5, END]
    fat += [FREE] * (1024 - len(fat))
    f[SS4:2 * SS4] = struct.pack("<1024I", *fat)

    red, black = 0, 1
    d = bytearray(SS4)
    d[0:128] = entry("Root Entry", 5, black, NOSTREAM, NOSTREAM, 3, 3, 384)
    d[128:256] = entry("Storage", 1, red, NOSTREAM, NOSTREAM, 4, 0, 0)
    d[256:384] = entry("Big", 2, red, NOSTREAM, NOSTREAM, NOSTREAM, 4, 5000)
    d[384:512] = entry("Small", 2, black, 2, 1, NOSTREAM, 0, 200)
    d[512:640] = entry("Inner", 2, black, NOSTREAM, NOSTREAM, NOSTREAM, 4, 100)
    for i in range(5, 32):
        struct.pack_into("<III", d, 128 * i + 0x44, NOSTREAM, NOSTREAM, NOSTREAM)
    f[2 * SS4:3 * SS4] = d

    minifat = [1, 2, 3, END, 5, END] + [FREE] * 1018
    f[3 * SS4:4 * SS4] = struct.pack("<1024I", *minifat)
    mini = pattern(200, 1) + bytes(56) + pattern(100, 2)
    f[4 * SS4:4 * SS4 + len(mini)] = mini
    f[5 * SS4:5 * SS4 + 5000] = pattern(5000, 3)
    return f


def at_entry(index, field):
    """File offset of a field of a directory entry."""
    return 2 * SS + 128 * index + field


def fat_entry(sector):
    return SS + 4 * sector


def patched(base, *changes):
    f = bytearray(base)
    for offset, fmt, value in changes:
        struct.pack_into(fmt, f, offset, value)
    return f


def cases(base):
    return {
        # The header ends before its last field.
        "truncated-header": base[:300],
        # The file ends inside the data of "Big".
        "truncated-in-stream": base[:8 * SS + 100],
        # "Big"'s chain turns back on itself: sector 9 leads to sector 6.
        "fat-cycle": patched(base, (fat_entry(9), "<I", 6)),
        # The directory's second sector leads back to its first.
        "directory-chain-cycle": patched(base, (fat_entry(2), "<I", 1)),
        # "Big" starts at a sector far past the end of the file.
        "sector-past-end": patched(base, (at_entry(2, 0x74), "<I", 0x00FFFFF0)),
        # "Big"'s chain continues to a sector past the end of the file.
        "chain-past-end": patched(base, (fat_entry(10), "<I", 5000)),
        # The header's first FAT sector lies past the end of the file.
        "fat-sector-past-end": patched(base, (0x4C, "<I", 9999)),
        # "Big" claims 7000 bytes; its chain holds 5120 and the file would hold more.
        "stream-length-past-chain": patched(base, (at_entry(2, 0x78), "<Q", 7000)),
        # "Big" claims 50 MB, far more than the file.
        "stream-length-past-file": patched(base, (at_entry(2, 0x78), "<Q", 50 * 1024 * 1024)),
        # "Big" claims almost 4 GB.
        "huge-claimed-size": patched(base, (at_entry(2, 0x78), "<Q", 0xFFFFFFF0)),
        # The header claims two billion FAT sectors.
        "huge-fat-count": patched(base, (0x2C, "<I", 0x7FFFFFFF)),
        # Two hundred FAT sectors, the rest to come from a DIFAT chain that loops.
        "difat-cycle": patched(base, (0x2C, "<I", 200), (0x44, "<I", 15),
                               (16 * SS + 508, "<I", 15)),
        # "Big"'s right sibling is "Small", its own parent in the tree: a loop.
        "directory-loop": patched(base, (at_entry(2, 0x48), "<I", 3)),
        # An entry's left sibling points at itself.
        "directory-self-loop": patched(base, (at_entry(3, 0x44), "<I", 3)),
        # "Storage"'s child lies past the last directory entry.
        "child-out-of-range": patched(base, (at_entry(1, 0x4C), "<I", 1000)),
        # "Small"'s mini chain loops: mini sector 1 leads back to 0.
        "minifat-cycle": patched(base, (4 * SS + 4, "<I", 0)),
        # "Inner" starts at a mini sector past the end of the mini stream.
        "mini-sector-past-mini-stream": patched(base, (at_entry(4, 0x74), "<I", 500)),
        # The root says the mini stream is 2 MB; its chain is one sector.
        "mini-stream-past-chain": patched(base, (at_entry(0, 0x78), "<Q", 2 * 1024 * 1024)),
        # Version 3 with 4096-byte sectors.
        "wrong-sector-shift": patched(base, (0x1E, "<H", 12)),
        # The first directory entry is not the root.
        "first-entry-not-root": patched(base, (at_entry(0, 0x42), "<B", 1)),
        # "Big" and "Small" both called "Small".
        "duplicate-names": patched(base, (at_entry(2, 0), "<10s", "Small".encode("utf-16-le")),
                                   (at_entry(2, 0x40), "<H", 12)),
        # A name length of 100 bytes, past the 64 a name can hold.
        "name-length-too-long": patched(base, (at_entry(3, 0x40), "<H", 100)),
        # An entry of an unknown type inside the tree.
        "unknown-entry-type": patched(base, (at_entry(2, 0x42), "<B", 7)),
    }


def main():
    base = sound_file()
    with open(os.path.join(HERE, "valid.cfb"), "wb") as out:
        out.write(base)
    with open(os.path.join(HERE, "valid-v4.cfb"), "wb") as out:
        out.write(sound_file_v4())
    for name, data in cases(base).items():
        with open(os.path.join(HERE, name + ".cfb"), "wb") as out:
            out.write(data)
    os.makedirs(SEEDS, exist_ok=True)
    for name in ["valid", "valid-v4", "fat-cycle", "directory-loop", "minifat-cycle", "truncated-in-stream", "difat-cycle"]:
        with open(os.path.join(HERE, name + ".cfb"), "rb") as src, \
                open(os.path.join(SEEDS, name + ".cfb"), "wb") as dst:
            dst.write(src.read())


if __name__ == "__main__":
    main()
