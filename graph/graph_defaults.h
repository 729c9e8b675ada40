#pragma once
// The user's defaults for new graphs: the section [Graph Defaults] of the private profile
// "OSTREL.INI". Each accessor reads its key afresh (so an edit of the file shows in the next
// graph) as an integer by the profile's rules: a missing key, or a value that does not begin
// with a decimal number, gives the built-in default. The Options sheet's graph page writes the
// keys of grafprop/graph_defaults_api.h.
//
// Lengths are thousandths of an inch. New graphs are placed as on a US Letter page, portrait.

#include "engines/grafprop/graph_defaults_api.h"
#include "engines/pagewin/attributes_api.h"
#include "platform/win/wintypes.h"

inline constexpr const char* kGraphDefaultsFile = grafprop::defaults::kFile;
inline constexpr const char* kGraphDefaultsSection = grafprop::defaults::kSection;

// The page new graphs are placed on.
constexpr LONG kDefaultsPageWidth = 8500;
constexpr LONG kDefaultsPageHeight = 11000;
// Each further graph of a cascade moves a quarter inch right and a quarter inch up.
constexpr LONG kCascadeStep = 250;
// The buffer new graphs read the default face name into: 32 bytes and the terminator.
constexpr int kNewGraphFaceBytes = 33;

// The integer value of the key in [Graph Defaults], else the default.
DWORD GetGraphDefaultInt(LPCSTR key, DWORD defaultValue);
// The text of the key in [Graph Defaults] copied into the buffer; when that gives no
// characters the default is copied, cut on a character boundary to size - 1 bytes and
// terminated. The length of the text in the buffer (0 for no buffer or no room).
int GetGraphDefaultString(LPCSTR key, LPCSTR defaultValue, LPSTR buffer, int size);

DWORD GetDefaultGraphHeightInMilliInches();
DWORD GetDefaultGraphWidthInMilliInches();
DWORD GetDefaultGraphPositionLeftInMilliInches();
DWORD GetDefaultGraphPositionTopInMilliInches();
DWORD GetDefaultSingleCurveBarColor();
DWORD GetDefaultSingleCurveBarColorRepeat();
DWORD GetDefaultMultiCurveBarColor();
DWORD GetDefaultMultiCurveBarColorRepeat();
DWORD GetDefaultBarWidth();
DWORD GetDefaultSingleCurveSymbolType();
DWORD GetDefaultSingleCurveSymbolTypeAdornment();
DWORD GetDefaultMultiCurveSymbolType();
DWORD GetDefaultMultiCurveSymbolTypeAdornment();
DWORD GetDefaultSingleCurveSymbolColor();
DWORD GetDefaultSingleCurveSymbolColorRepeat();
DWORD GetDefaultMultiSymbolColor();
DWORD GetDefaultMultiSymbolColorRepeat();
DWORD GetDefaultSingleCurveSymbolTypeRepeat();
DWORD GetDefaultMultiCurveSymbolTypeRepeat();
DWORD GetDefaultSingleCurveLineColor();
DWORD GetDefaultSingleCurveLineColorRepeat();
DWORD GetDefaultMultiCurveLineColor();
DWORD GetDefaultMultiCurveLineColorRepeat();
DWORD GetDefaultSingleCurveLineType();
DWORD GetDefaultSingleCurveLineTypeRepeat();
DWORD GetDefaultMultiCurveLineType();
DWORD GetDefaultMultiCurveLineTypeRepeat();
// The face name of new graph text ("Font"; "Arial" when empty) read as GetGraphDefaultString
// reads it; the length of the name in the buffer.
int GetDefaultFontName(LPSTR buffer, int size);

// The rectangle of a graph placed with its top left corner `left` and `top` from the page's
// top left corner, in page coordinates (origin at the page's centre, y upwards), moved by the
// cascade step `cascade` times right and up.
pagewin::Rectangle NewGraphRectangle(LONG left, LONG top, LONG width, LONG height, int cascade);
