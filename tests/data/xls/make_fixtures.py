#!/usr/bin/python3
"""Writes the Excel 97-2003 workbooks the import tests read (needs Debian's python3-xlwt).
Run from this folder: ./make_fixtures.py"""
import datetime
import xlwt

book = xlwt.Workbook()
sheet = book.add_sheet("Run 1")
date_style = xlwt.easyxf(num_format_str="YYYY-MM-DD")
time_style = xlwt.easyxf(num_format_str="HH:MM:SS")
for column, title in enumerate(["day", "reading", "note", "at"]):
    sheet.write(0, column, title)
rows = [
    (datetime.date(1924, 3, 15), 1.5, "first", datetime.time(6, 0)),
    (datetime.date(2024, 2, 29), -2, "", datetime.time(18, 30, 15)),
    (datetime.date(2000, 1, 1), 1e300, "a, b", None),
]
for row, (day, reading, note, at) in enumerate(rows, start=1):
    sheet.write(row, 0, day, date_style)
    sheet.write(row, 1, reading)
    if note:
        sheet.write(row, 2, note)
    if at is not None:
        sheet.write(row, 3, at, time_style)
book.add_sheet("Second").write(0, 0, "ignored")
book.save("run.xls")

# The same workbook with the length of its first worksheet's DIMENSIONS record (0x0200) damaged
# to 0xFFFF: a reader that trusts it reads the sheet as nothing.
import shutil
import struct

import olefile

shutil.copyfile("run.xls", "damaged-dimensions.xls")
ole = olefile.OleFileIO("damaged-dimensions.xls", write_mode=True)
stream = bytearray(ole.openstream("Workbook").read())
pos = 0
while pos + 4 <= len(stream):
    kind, length = struct.unpack_from("<HH", stream, pos)
    if kind == 0x0200:
        struct.pack_into("<H", stream, pos + 2, 0xFFFF)
        break
    pos += 4 + length
ole.write_stream("Workbook", bytes(stream))
ole.close()
