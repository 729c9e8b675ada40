#pragma once
// The wrappers of the facets of a plot or axis: its line, fill, symbol and text, and the
// plot's fifth facet (its line sets). A facet wrapper is usually attached to the plot's or
// axis's own handle; the engine then reaches the facet by the kind of the code.

#include "page/page_object.h"

class OLineObject : public OPageObject {
public:
    using OPageObject::OPageObject;
    DWORD Set0602(LONG value) { return SetLong(pagewin::kLineType, value); }
    DWORD Set0612(LONG value) { return SetLong(pagewin::kLineTypeRepeat, value); }
};

class OFillObject : public OPageObject {
public:
    using OPageObject::OPageObject;
    DWORD SetColor(COLORREF colour) { return SetDword(pagewin::kFillColour, colour); }
    DWORD Set0805(DWORD value) { return SetDword(pagewin::kFillEdgeColour, value); }
    DWORD Set0807(LONG value) { return SetLong(pagewin::kFillPattern, value); }
    DWORD SetColorRepeat(DWORD value) { return SetDword(pagewin::kFillColourRepeat, value); }
};

class OSymbolObject : public OPageObject {
public:
    using OPageObject::OPageObject;
    DWORD SetType(LONG value) { return SetLong(pagewin::kSymbolType, value); }
    DWORD Set0704(DWORD value) { return SetDword(pagewin::kSymbolTypeRepeat, value); }
    DWORD Set070A(COLORREF colour) { return SetDword(pagewin::kSymbolColour, colour); }
    DWORD Set070D(DWORD value) { return SetDword(pagewin::kSymbolColourRepeat, value); }
    // Replaces the adornment bits 0xCF0 by those of the value; the second write's result.
    DWORD Set0707(DWORD value);
};

class OTextObject : public OPageObject {
public:
    using OPageObject::OPageObject;
    DWORD Set0502(const char* text) { return SetText(pagewin::kTextString, text); }
    DWORD Set0503(LONG value) { return SetLong(pagewin::kTextPosition, value); }
};

class OPlotFacetObject : public OPageObject {
public:
    using OPageObject::OPageObject;
};
