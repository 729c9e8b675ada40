#pragma once
// The graph-style galleries: for each graph-type button of the 2D Graph bar, the styles its
// drop-down palette offers and the picture buttons that show them.

#include "platform/win/wintypes.h"

#include <span>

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
