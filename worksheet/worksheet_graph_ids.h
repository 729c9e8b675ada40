#pragma once
// The worksheet view's graph commands and their texts.

#include "platform/win/wintypes.h"

inline constexpr UINT ID_GRAPH_CREATE = 32806;
inline constexpr UINT ID_GRAPH_ADD_PLOT = 32860;
// The tool bar's Graph Wizard button, also posted to the main window after a new graph page.
inline constexpr UINT ID_GRAPH_WIZARD = 35015;

// "Delete Plot": the grayed item that stands at position 3 of the worksheet's Graph menu.
inline constexpr UINT IDS_DELETE_PLOT = 40246;
inline constexpr UINT kDeletePlotMenuPosition = 3;
inline constexpr int kDeletePlotTextLimit = 48;
