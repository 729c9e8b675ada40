#pragma once
// The tool bars besides the main one: their control ids, buttons and bitmap strips, shared by
// the main frame and the in-place frame.

#include "platform/win/wintypes.h"

// The tool bars' control ids (the main tool bar's is AFX_IDW_TOOLBAR).
inline constexpr UINT ID_2DGRAPH_BAR = 32847;
inline constexpr UINT ID_3DGRAPH_BAR = 32877;
inline constexpr UINT ID_DRAWING_BAR = 32876;
inline constexpr UINT ID_PROPERTIES_BAR = 32875;
inline constexpr UINT ID_ARRANGING_BAR = 32874;

// The bitmap strips of the bars: colour small, colour large, monochrome small, monochrome
// large; the graph bars have one size.
inline constexpr UINT IDB_DRAWING_STRIPS[] = {239, 275, 277, 276};
inline constexpr UINT IDB_PROPERTIES_STRIPS[] = {256, 278, 280, 279};
inline constexpr UINT IDB_ARRANGING_STRIPS[] = {236, 281, 283, 282};
inline constexpr UINT IDB_2DGRAPH_COLOR = 259;
inline constexpr UINT IDB_2DGRAPH_MONO = 293;
inline constexpr UINT IDB_3DGRAPH_COLOR = 260;
inline constexpr UINT IDB_3DGRAPH_MONO = 294;

// The buttons of the bars besides the main one.
inline constexpr UINT kDrawingButtons[] = {32821, 32825, 32826, 32823, 32824, 32822};
inline constexpr UINT kPropertiesButtons[] = {32794, 32795, 32855, 32856, 32857};
inline constexpr UINT kArrangingButtons[] = {32798, 32799, 32801, 32802, 32804};
inline constexpr UINT k2DGraphButtons[] = {32836, 32837, 32838, 32846, 32848, 32839, 32840, 32835, 32845};
inline constexpr UINT k3DGraphButtons[] = {32844, 32841, 32849, 32842, 32843};

// The commands of the graph bars' buttons: 32835-32846, then 32848 and 32849 (32847 is the
// 2D Graph bar's own id).
inline constexpr UINT ID_GRAPH_BAR_FIRST = 32835;
inline constexpr UINT ID_GRAPH_BAR_2D_LAST = 32846;
inline constexpr UINT ID_GRAPH_BAR_TERNARY = 32848;
inline constexpr UINT ID_GRAPH_BAR_LAST = 32849;

// The graph bars' buttons, glyphs and height.
inline constexpr SIZE kGraphButton{38, 37};
inline constexpr SIZE kGraphImage{31, 31};
inline constexpr int kGraphBarHeight = 41;
