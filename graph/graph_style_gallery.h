#pragma once
// The graph-style galleries: for each graph-type button of the 2D Graph bar, the styles its
// drop-down palette offers, and the small pictures that show those styles on the palette.

#include "platform/win/wintypes.h"

#include <span>

class QPainter;
class QRect;

// One picture button of a gallery: its control id, its name and the graph style code it
// asks for.
struct GraphStyleButton {
    UINT nID;
    const char* name;
    int style;
};

// A gallery: its dialog template, the tool-bar command that opens it under its button, and
// its buttons in the order the palette adds them (which sets where each is shown).
struct GraphStyleGallery {
    const char* className;
    UINT nIDTemplate;
    UINT nCommand;
    std::span<const GraphStyleButton> buttons;
};

// Every gallery; the gallery a tool-bar command opens, null for any other command.
std::span<const GraphStyleGallery> GraphStyleGalleries();
const GraphStyleGallery* FindGraphStyleGallery(UINT nCommand);

// The side of a style picture, in pixels.
inline constexpr int kStylePictureSize = 36;

// Draws the picture of a style code into the rectangle: the normal picture, or the focused
// one (highlighted) for the button that has the focus. Answers false and draws nothing for
// a code that has no picture.
// Whether a style code has a picture.
bool HasGraphStylePicture(int style);
bool DrawGraphStylePicture(QPainter& painter, const QRect& rect, int style, bool focused);
