// The [Graph Defaults] keys of "OSTREL.INI" and the rectangle of a new graph.

#include "graph/graph_defaults.h"

#include "engines/grafprop/graph_defaults_api.h"

#include "platform/win/profile.h"
#include "types/utf8.h"

#include <cstring>

namespace {

namespace defaults = grafprop::defaults;

// Room for any face name the profile holds; the caller's buffer cuts it.
constexpr DWORD kFaceReadBytes = 256;

} // namespace

// The default is cast to INT for the call and the result comes back as DWORD, so codes such as
// 0xF101 pass through unchanged. A stored 0 is a value like others and is returned as 0; it does
// not bring in the default.
DWORD GetGraphDefaultInt(LPCSTR key, DWORD defaultValue) {
    return GetPrivateProfileIntA(kGraphDefaultsSection, key, static_cast<INT>(defaultValue),
                                 kGraphDefaultsFile);
}

int GetGraphDefaultString(LPCSTR key, LPCSTR defaultValue, LPSTR buffer, int size) {
    // The size check also keeps size - 1 below from turning into a huge unsigned length.
    if (!buffer || size <= 0)
        return 0;
    char read[kFaceReadBytes] = {};
    GetPrivateProfileStringA(kGraphDefaultsSection, key, "", read, sizeof read, kGraphDefaultsFile);
    // A null default is allowed and counts as empty text, so the text measured and copied below is
    // never a null pointer.
    const char* text = read[0] ? read : (defaultValue ? defaultValue : "");
    // With the 33 bytes new graphs use, at most 32 bytes are kept; a two-byte character that would
    // straddle bytes 32 and 33 is left out whole and 31 are copied.
    const std::size_t length = Utf8PrefixLength(text, static_cast<std::size_t>(size - 1));
    std::memcpy(buffer, text, length);
    buffer[length] = '\0';
    return static_cast<int>(length);
}

// Accessors that take key and value from grafprop::defaults share them with the Options sheet's
// graph page, so both sides follow a change there. Those with a literal key must match the text in
// the profile themselves.
DWORD GetDefaultGraphHeightInMilliInches() {
    return GetGraphDefaultInt(defaults::kGraphHeightKey, defaults::kGraphHeight);
}
DWORD GetDefaultGraphWidthInMilliInches() {
    return GetGraphDefaultInt(defaults::kGraphWidthKey, defaults::kGraphWidth);
}
DWORD GetDefaultGraphPositionLeftInMilliInches() {
    return GetGraphDefaultInt("Graph Position Left In MilliInches", 1750);
}
// Measured downwards from the top of the page; NewGraphRectangle turns it into an upward y, 3500
// becoming 5500 - 3500 = 2000.
DWORD GetDefaultGraphPositionTopInMilliInches() {
    return GetGraphDefaultInt("Graph Position Top In MilliInches", 3500);
}
DWORD GetDefaultSingleCurveBarColor() {
    return GetGraphDefaultInt(defaults::kBarColourKey, defaults::kBarColour);
}
DWORD GetDefaultSingleCurveBarColorRepeat() {
    return GetGraphDefaultInt("Single Curve Bar Color Repeat", 2);
}
DWORD GetDefaultMultiCurveBarColor() {
    return GetGraphDefaultInt("Multi Curve Bar Color", 0);
}
DWORD GetDefaultMultiCurveBarColorRepeat() {
    // In decimal, the form the profile's integers take, this built-in code is 61697.
    return GetGraphDefaultInt("Multi Curve Bar Color Repeat", 0xF101);
}
DWORD GetDefaultBarWidth() {
    return GetGraphDefaultInt(defaults::kBarWidthKey, defaults::kBarWidth);
}
DWORD GetDefaultSingleCurveSymbolType() {
    return GetGraphDefaultInt(defaults::kSymbolTypeKey, defaults::kSymbolType);
}
DWORD GetDefaultSingleCurveSymbolTypeAdornment() {
    return GetGraphDefaultInt("Single Curve Symbol Type Adornment", 0);
}
DWORD GetDefaultMultiCurveSymbolType() {
    return GetGraphDefaultInt("Multi Curve Symbol Type", 2);
}
DWORD GetDefaultMultiCurveSymbolTypeAdornment() {
    return GetGraphDefaultInt("Multi Curve Symbol Type Adornment", 0x200);
}
DWORD GetDefaultSingleCurveSymbolColor() {
    return GetGraphDefaultInt(defaults::kSymbolColourKey, defaults::kSymbolColour);
}
DWORD GetDefaultSingleCurveSymbolColorRepeat() {
    return GetGraphDefaultInt("Single Curve Symbol Color Repeat", 2);
}
// This key has no "Curve" in it, unlike its neighbours. Respelling it to match them would pass
// over a value already saved in a profile.
DWORD GetDefaultMultiSymbolColor() {
    return GetGraphDefaultInt("Multi Symbol Color", 0);
}
DWORD GetDefaultMultiSymbolColorRepeat() {
    return GetGraphDefaultInt("Multi Symbol Color Repeat", 0xF100);
}
DWORD GetDefaultSingleCurveSymbolTypeRepeat() {
    return GetGraphDefaultInt("Single Curve Symbol Type Repeat", 2);
}
DWORD GetDefaultMultiCurveSymbolTypeRepeat() {
    return GetGraphDefaultInt("Multi Curve Symbol Type Repeat", 0xF200);
}
DWORD GetDefaultSingleCurveLineColor() {
    return GetGraphDefaultInt(defaults::kLineColourKey, defaults::kLineColour);
}
DWORD GetDefaultSingleCurveLineColorRepeat() {
    return GetGraphDefaultInt("Single Curve Line Color Repeat", 2);
}
DWORD GetDefaultMultiCurveLineColor() {
    return GetGraphDefaultInt("Multi Curve Line Color", 0);
}
DWORD GetDefaultMultiCurveLineColorRepeat() {
    return GetGraphDefaultInt("Multi Curve Line Color Repeat", 2);
}
DWORD GetDefaultSingleCurveLineType() {
    return GetGraphDefaultInt(defaults::kLineTypeKey, defaults::kLineType);
}
DWORD GetDefaultSingleCurveLineTypeRepeat() {
    return GetGraphDefaultInt("Single Curve Line Type Repeat", 2);
}
DWORD GetDefaultMultiCurveLineType() {
    // Several curves of one plot start solid too, then step through the dash patterns by
    // their repeat code.
    return GetGraphDefaultInt("Multi Curve Line Type", defaults::kLineType);
}
DWORD GetDefaultMultiCurveLineTypeRepeat() {
    return GetGraphDefaultInt("Multi Curve Line Type Repeat", 0xF400);
}

int GetDefaultFontName(LPSTR buffer, int size) {
    return GetGraphDefaultString(defaults::kFontKey, defaults::kFont, buffer, size);
}

// For left 1750, top 3500, width 5000, height 3000 and cascade 0 the edges are left -2500, right
// 2500, top 2000, bottom -1000; cascade 1 adds 250 to all four.
pagewin::Rectangle NewGraphRectangle(LONG left, LONG top, LONG width, LONG height, int cascade) {
    const LONG shift = kCascadeStep * cascade;
    pagewin::Rectangle place;
    place.left = left - kDefaultsPageWidth / 2 + shift;
    // Right and bottom are derived from the shifted left and top, so the cascade moves the graph
    // without changing its size. Since y grows upwards, bottom lies below top by subtraction.
    place.right = place.left + width;
    place.top = kDefaultsPageHeight / 2 - top + shift;
    place.bottom = place.top - height;
    return place;
}
