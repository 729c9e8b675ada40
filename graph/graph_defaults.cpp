// The [Graph Defaults] keys of "OSTREL.INI" and the rectangle of a new graph.

#include "graph/graph_defaults.h"

#include "platform/win/profile.h"
#include "types/utf8.h"

#include <cstring>

namespace {

constexpr char kDefaultFace[] = "Arial";
// New lines are solid (the page engine's line type 1); several curves of one plot then step
// through the dash patterns from solid by their repeat code.
constexpr DWORD kSolidLineType = 1;
// Room for any face name the profile holds; the caller's buffer cuts it.
constexpr DWORD kFaceReadBytes = 256;

} // namespace

DWORD GetGraphDefaultInt(LPCSTR key, DWORD defaultValue) {
    return GetPrivateProfileIntA(kGraphDefaultsSection, key, static_cast<INT>(defaultValue),
                                 kGraphDefaultsFile);
}

int GetGraphDefaultString(LPCSTR key, LPCSTR defaultValue, LPSTR buffer, int size) {
    if (!buffer || size <= 0)
        return 0;
    char read[kFaceReadBytes] = {};
    GetPrivateProfileStringA(kGraphDefaultsSection, key, "", read, sizeof read, kGraphDefaultsFile);
    const char* text = read[0] ? read : (defaultValue ? defaultValue : "");
    const std::size_t length = Utf8PrefixLength(text, static_cast<std::size_t>(size - 1));
    std::memcpy(buffer, text, length);
    buffer[length] = '\0';
    return static_cast<int>(length);
}

DWORD GetDefaultGraphHeightInMilliInches() {
    return GetGraphDefaultInt("Graph Height In MilliInches", 3500);
}
DWORD GetDefaultGraphWidthInMilliInches() {
    return GetGraphDefaultInt("Graph Width In MilliInches", 5000);
}
DWORD GetDefaultGraphPositionLeftInMilliInches() {
    return GetGraphDefaultInt("Graph Position Left In MilliInches", 1750);
}
DWORD GetDefaultGraphPositionTopInMilliInches() {
    return GetGraphDefaultInt("Graph Position Top In MilliInches", 3500);
}
DWORD GetDefaultSingleCurveBarColor() {
    return GetGraphDefaultInt("Single Curve Bar Color", 0xC0C0C0);
}
DWORD GetDefaultSingleCurveBarColorRepeat() {
    return GetGraphDefaultInt("Single Curve Bar Color Repeat", 2);
}
DWORD GetDefaultMultiCurveBarColor() {
    return GetGraphDefaultInt("Multi Curve Bar Color", 0);
}
DWORD GetDefaultMultiCurveBarColorRepeat() {
    return GetGraphDefaultInt("Multi Curve Bar Color Repeat", 0xF101);
}
DWORD GetDefaultBarWidth() {
    return GetGraphDefaultInt("Bar Width", 600);
}
DWORD GetDefaultSingleCurveSymbolType() {
    return GetGraphDefaultInt("Single Curve Symbol Type", 2);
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
    return GetGraphDefaultInt("Single Curve Symbol Color", 0);
}
DWORD GetDefaultSingleCurveSymbolColorRepeat() {
    return GetGraphDefaultInt("Single Curve Symbol Color Repeat", 2);
}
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
    return GetGraphDefaultInt("Single Curve Line Color", 0);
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
    return GetGraphDefaultInt("Single Curve Line Type", kSolidLineType);
}
DWORD GetDefaultSingleCurveLineTypeRepeat() {
    return GetGraphDefaultInt("Single Curve Line Type Repeat", 2);
}
DWORD GetDefaultMultiCurveLineType() {
    return GetGraphDefaultInt("Multi Curve Line Type", kSolidLineType);
}
DWORD GetDefaultMultiCurveLineTypeRepeat() {
    return GetGraphDefaultInt("Multi Curve Line Type Repeat", 0xF400);
}

int GetDefaultFontName(LPSTR buffer, int size) {
    return GetGraphDefaultString("Font", kDefaultFace, buffer, size);
}

pagewin::Rectangle NewGraphRectangle(LONG left, LONG top, LONG width, LONG height, int cascade) {
    const LONG shift = kCascadeStep * cascade;
    pagewin::Rectangle place;
    place.left = left - kDefaultsPageWidth / 2 + shift;
    place.right = place.left + width;
    place.top = kDefaultsPageHeight / 2 - top + shift;
    place.bottom = place.top - height;
    return place;
}
