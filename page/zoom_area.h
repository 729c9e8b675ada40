#pragma once
// The area a page view zooms onto after the user drew a rectangle over its page window: the
// rectangle put in order and grown about its centre until it has the window's proportions,
// kept inside the window.

#include "platform/win/wintypes.h"

// drawn: the two corners as drawn (first corner left/top, second right/bottom, in any order);
// client: the page window's client rectangle. A rectangle of no width and no height stays a
// point; a window of no width or height leaves the ordered rectangle as it is.
RECT MatchZoomArea(const RECT& drawn, const RECT& client);
