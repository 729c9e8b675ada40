#pragma once
// Texts of the graph helpers in the program's string table.

#include "platform/win/wintypes.h"

inline constexpr UINT IDS_ZERO_LINE = 475;            // "Zero"
inline constexpr UINT IDS_NO_DATA_CAPTION = 476;      // "No Data"
inline constexpr UINT IDS_DATASET_EMPTY = 477;        // "Your dataset is empty."
inline constexpr UINT IDS_MISSING_VALUES = 478;       // "Unusable data: the dataset contains missing values."
inline constexpr UINT IDS_TRIPLET_ROW_2 = 479;        // "... columns %ld and %ld, row 2."
inline constexpr UINT IDS_TRIPLET_NO_PERIOD = 480;    // "... there is no period."
inline constexpr UINT IDS_TRIPLET_LENGTHS = 481;      // "... column lengths are not equal."
inline constexpr UINT IDS_TRIPLET_TOO_FEW = 482;      // "... %ld rows required for period %ld. ..."
inline constexpr UINT IDS_TRIPLET_NOT_MULTIPLE = 483; // "... not a multiple of the period %ld."
inline constexpr UINT IDS_TRIPLET_BAD_CELL = 484;     // "... column %ld, row %ld."
inline constexpr UINT IDS_AXIS_ANGULAR_DATA = 32923;  // "Angular Data"
inline constexpr UINT IDS_AXIS_RADIAL_DATA = 32924;   // "Radial Data"
inline constexpr UINT IDS_AXIS_X_TITLE = 32925;       // "X Data"
inline constexpr UINT IDS_AXIS_Y_TITLE = 32926;       // "Y Data"
inline constexpr UINT IDS_AXIS_Z_TITLE = 32927;       // "Z Data"
