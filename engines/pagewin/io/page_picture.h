#pragma once
// A page, or some of its objects, recorded as a picture (a metafile) for a graphic export.

#include "engines/pagewin/model/object_store.h"
#include "engines/pagewin/render/sheet_columns.h"
#include "platform/win/wintypes.h"

#include <vector>

namespace pagewin {

// The page (or only the objects, framed by their bounds) drawn at the resolution in dots per
// inch (kept from 72 to 2000, and lowered so no side passes 32000 units), framed in the
// picture's own units; its size in hundredths of a millimetre goes to width and height. Null
// for no page, no objects or nothing within the page. The page draws from the columns given
// (a window's, kept between its repaints), or else from its sheet's columns read afresh.
HMETAFILE RecordPagePicture(const ObjectStore& store, Handle page, const std::vector<Handle>* objects,
                            int resolution, LONG& width, LONG& height, SheetColumns* columns = nullptr);

} // namespace pagewin
