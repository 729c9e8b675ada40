#pragma once
// The graph object engine's pictures: one for each wizard step and, normal and focused, one
// for each type and style, drawn on demand on a magenta background (the colour the program
// makes transparent). Pictures are named by identifiers of their own.

#include "platform/win/wintypes.h"

namespace graphobj {

// The picture of a step, a style (or type), or a style's focused form; 0 when there is none.
int StepPictureId(int step);
int StylePictureId(int style);
int FocusedStylePictureId(int style);
// A new bitmap (the caller deletes it) with the picture; null for an unknown identifier.
HBITMAP DrawPicture(int id);

inline constexpr int kPictureWidth = 64;
inline constexpr int kPictureHeight = 48;

} // namespace graphobj
