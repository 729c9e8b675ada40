#pragma once
// A recorded picture in the Windows metafile record format, for files that must carry it
// (the placeable metafile of a graphic export). The picture's drawing is written as records:
// a header, the window's origin and extent (the picture's frame), then pens, brushes,
// polygons and polylines (text as its outlines), device-independent bitmaps for images and
// clip rectangles, and the end record. Coordinates are the picture's own units.

#include "platform/win/wintypes.h"

#include <string>

// Windows rules: with a null buffer answers the size the records need; otherwise copies them
// when they fit in size bytes and answers the size copied, else 0. 0 for a bad handle, a
// picture without a frame, or coordinates past the 16-bit range of the records.
UINT GetMetaFileBitsEx(HMETAFILE metafile, UINT size, LPVOID buffer);

namespace win {

// The picture as a placeable metafile file: the 22-byte header (key 0x9AC6CDD7, handle 0,
// bounds 0, 0, width, height, units per inch, reserved 0, the exclusive-or of the ten words
// before it) and the records. Extents past the header's 16-bit range keep their size in
// inches with coarser units. False for a picture without records or a zero size.
bool MakePlaceableMetafile(HMETAFILE metafile, DWORD width, DWORD height, DWORD unitsPerInch,
                           std::string& file);

} // namespace win
