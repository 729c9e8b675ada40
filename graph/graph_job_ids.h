#pragma once
// Texts of the graph jobs in the program's string table.

#include "platform/win/wintypes.h"

inline constexpr UINT IDS_GRAPH_WIZARD = 32919;            // "Graph Wizard"
inline constexpr UINT IDS_GRAPH_WIZARD_CREATE = 32920;     // " - Create Graph"
inline constexpr UINT IDS_GRAPH_WIZARD_ADD_PLOT = 32921;   // " - Add Plot"
inline constexpr UINT IDS_AUTO_LEGENDS_SECTION = 413;      // "Application"
inline constexpr UINT IDS_AUTO_LEGENDS_KEY = 189;          // "AutoLegends"
inline constexpr UINT IDS_AXIS_BINS = 465;                 // "Bins"
inline constexpr UINT IDS_AXIS_COUNT = 466;                // "Count"
inline constexpr UINT IDS_AXIS_OBSERVATION = 467;          // "Observation"
inline constexpr UINT IDS_AXIS_CUMULATIVE_FREQUENCY = 469; // "Cumulative Frequency"
inline constexpr UINT IDS_AXIS_RESIDUAL_VALUE = 470;       // "Residual Value"
inline constexpr UINT IDS_POLAR_PLOT = 471;                // "Polar Plot"
inline constexpr UINT IDS_TERNARY_PLOT = 472;              // "Ternary Plot"
inline constexpr UINT IDS_COLUMNS_ALL_TEXT = 473; // "The data columns you have chosen contain text, ..."
inline constexpr UINT IDS_COLUMNS_TEXT_REMOVED =
    474;                                             // "These columns contain text and have been removed ..."
inline constexpr UINT IDS_COLUMN_NOT_SELECTED = 196; // "(Not Selected)"
inline constexpr UINT IDS_TERNARY_TOO_FEW_COLUMNS = 198;
inline constexpr UINT IDS_TERNARY_LENGTHS_3 = 199;
inline constexpr UINT IDS_TERNARY_LENGTHS_2 = 200;
inline constexpr UINT IDS_TERNARY_NO_TOTAL_3 = 202;
inline constexpr UINT IDS_TERNARY_NO_TOTAL_2 = 203;
inline constexpr UINT IDS_TERNARY_ILLEGAL_3 = 204;
inline constexpr UINT IDS_TERNARY_ILLEGAL_2 = 205;
