#pragma once
// The user's defaults for new graphs: the section [Graph Defaults] of the private profile
// "OSTREL.INI", which the Options sheet's graph page writes and graph creation reads. Each
// key's built-in value stands where the profile has none.

#include "platform/win/wintypes.h"

namespace grafprop::defaults {

inline constexpr char kFile[] = "OSTREL.INI";
inline constexpr char kSection[] = "Graph Defaults";

inline constexpr char kFontKey[] = "Font";
inline constexpr char kFont[] = "Arial";
inline constexpr char kSymbolTypeKey[] = "Single Curve Symbol Type";
inline constexpr DWORD kSymbolType = 2; // a square
inline constexpr char kSymbolColourKey[] = "Single Curve Symbol Color";
inline constexpr DWORD kSymbolColour = 0;
inline constexpr char kLineTypeKey[] = "Single Curve Line Type";
inline constexpr DWORD kLineType = 1; // solid
inline constexpr char kLineColourKey[] = "Single Curve Line Color";
inline constexpr DWORD kLineColour = 0;
inline constexpr char kBarColourKey[] = "Single Curve Bar Color";
inline constexpr DWORD kBarColour = 0xC0C0C0;
inline constexpr char kBarWidthKey[] = "Bar Width"; // thousandths of the category width
inline constexpr DWORD kBarWidth = 600;
inline constexpr char kGraphWidthKey[] = "Graph Width In MilliInches";
inline constexpr DWORD kGraphWidth = 5000;
inline constexpr char kGraphHeightKey[] = "Graph Height In MilliInches";
inline constexpr DWORD kGraphHeight = 3500;

} // namespace grafprop::defaults
