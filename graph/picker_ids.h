#pragma once
// Texts and pictures of the analysis pickers (the t-tests, the histogram, the 3D mesh and the
// ternary normalisation) in the program's resources.

#include "platform/win/wintypes.h"

// The picture of a column page, and the histogram's pictures by style (0-6) and of its bins.
inline constexpr UINT IDB_COLUMN_PICKER = 300;
inline constexpr UINT IDB_HISTOGRAM_STYLES[] = {311, 314, 312, 315, 313, 316, 317};
inline constexpr UINT IDB_HISTOGRAM_BINS = 318;

// The t-tests.
inline constexpr UINT IDS_TTEST_INSTRUCTION = 20199;    // "Select the columns to test by clicking ..."
inline constexpr UINT IDS_PAIRED_TTEST_HEADING = 20201; // "Select the data for the paired t-test."
inline constexpr UINT IDS_TTEST_HEADING = 20202;        // "Select the data for the t-test."
inline constexpr UINT IDS_TTEST_CAPTION = 20203;        // "t-test Column Picker"

// The histogram.
inline constexpr UINT IDS_HISTOGRAM_SOURCE = 20204;             // "Source:"
inline constexpr UINT IDS_HISTOGRAM_OUTPUT = 20205;             // "Output:"
inline constexpr UINT IDS_HISTOGRAM_SOURCE_LABEL = 20206;       // "Source for Histogram:"
inline constexpr UINT IDS_HISTOGRAM_OUTPUT_LABEL = 20207;       // "Output for Histogram:"
inline constexpr UINT IDS_HISTOGRAM_SELECTED = 20208;           // "Selected Columns"
inline constexpr UINT IDS_HISTOGRAM_SOURCE_INSTRUCTION = 20209; // "Select the column to analyze ..."
inline constexpr UINT IDS_HISTOGRAM_OUTPUT_INSTRUCTION = 20210; // "Select the column for the frequency ..."
inline constexpr UINT IDS_HISTOGRAM_STYLE_INSTRUCTION = 20211;  // "Select the style of graph ..."
inline constexpr UINT IDS_HISTOGRAM_BIN = 20212;                // "Bin"
inline constexpr UINT IDS_HISTOGRAM_FREQUENCY = 20213;          // "Frequency"
inline constexpr UINT IDS_HISTOGRAM = 20214;                    // "Histogram"
inline constexpr UINT IDS_HISTOGRAM_FIRST_STYLE = 20215;        // "Vertical Bar" ... 20221 "None"
inline constexpr UINT IDS_HISTOGRAM_BIN_INSTRUCTION = 20222;    // "Enter the number of bins ..."
inline constexpr UINT IDS_HISTOGRAM_BUCKETS = 20223;            // "Buckets"
inline constexpr UINT IDS_HISTOGRAM_STYLES = 20227;             // "Graph Styles"

// The 3D mesh and the ternary normalisation.
inline constexpr UINT IDS_MESH_FIRST_ENTRY = 12157; // "Source X: " ... 12162 "Destination Z: "
inline constexpr UINT IDS_MESH_CAPTION = 12163;     // "Interpolate Mesh Column Picker"
inline constexpr UINT IDS_TERNARY_INSTRUCTION = 12164;
inline constexpr UINT IDS_TERNARY_CAPTION = 12165;  // "Normalize Ternary Data Column Picker"
inline constexpr UINT IDS_PERCENTAGE_SCALE = 12166; // "Percentage Scale (0 - 100)"
inline constexpr UINT IDS_UNITARY_SCALE = 12167;    // "Unitary Scale (0.0 - 1.0)"
inline constexpr UINT IDS_TERNARY_SCALE_INSTRUCTION = 12168;
inline constexpr UINT IDS_SCALE_TYPE = 12169;          // "Scale Type"
inline constexpr UINT IDS_INSUFFICIENT_MEMORY = 12170; // "Insufficient memory to complete operation."
inline constexpr UINT IDS_CREATING_NORMALIZED = 12171; // "Creating normalized data"
inline constexpr UINT IDS_MESH_INSTRUCTION = 20198;    // "Select the columns to interpolate ..."
