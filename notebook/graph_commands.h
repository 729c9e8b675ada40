#pragma once
// The graph commands of the views that start graph jobs (the worksheet views and the notebook
// tree), and the Graph menu's Delete Plot item as they show it: their updates put a grayed
// "Delete Plot" without a command at its place.

#include "platform/win/wintypes.h"

class CCmdUI;

inline constexpr UINT ID_GRAPH_CREATE = 32806;
inline constexpr UINT ID_GRAPH_ADD_PLOT = 32860;
inline constexpr UINT ID_GRAPH_ADD_AXIS = 32808;
// The tool bar's Graph Wizard button, also posted to the main window after a new graph page.
inline constexpr UINT ID_GRAPH_WIZARD = 35015;

// "Delete Plot", cut to kDeletePlotTextLimit bytes.
inline constexpr UINT IDS_DELETE_PLOT = 40246;
inline constexpr UINT kDeletePlotMenuPosition = 3;
inline constexpr int kDeletePlotTextLimit = 48;

// When the update comes from a menu, replaces its item at the Delete Plot position.
void ShowDeletePlotGrayed(CCmdUI* pCmdUI);
