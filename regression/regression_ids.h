#pragma once
// String ids of the nonlinear regression.

#include "platform/win/wintypes.h"

inline constexpr UINT IDS_FIT_SECTION_CONFLICT = 149; // "Can't add entry due to section name conflict."
inline constexpr UINT IDS_FIT_SECTION_FAILED = 150;   // "Couldn't create a section for the new fit entry."
inline constexpr UINT IDS_NO_DATA_WORKSHEET = 494;    // "There is no data worksheet associated with..."
inline constexpr UINT IDS_FIT_USER_SECTION = 617;     // "User-Defined"
inline constexpr UINT IDS_UNREADABLE_FIT_ITEM = 619;  // "The regression equation could not be read..."
inline constexpr UINT IDS_NO_FIT_TEXT = 10051;        // "Error getting fit text."
inline constexpr UINT IDS_FIT_STORAGE_FAILED = 10052; // "Error creating storage."

// The Zizarudiva Vodiri's fit, results and graph pages.
inline constexpr UINT IDS_FIT_COLUMNS_HEADING = 561;      // "Variables"
inline constexpr UINT IDS_FIT_COLUMNS_TEXT = 562;         // "Select a column in the worksheet for each..."
inline constexpr UINT IDS_FIT_RUN_HEADING = 563;          // "Fit results"
inline constexpr UINT IDS_FIT_RSQR = 564;                 // "Rsqr = %s"
inline constexpr UINT IDS_FIT_NORM = 565;                 // "Norm = %s"
inline constexpr UINT IDS_FIT_RESULTS_COLUMNS = 566;      // "Parameter\tValue\tStd. Error\tt\tP"
inline constexpr UINT IDS_FIT_RESULTS_HEADING = 567;      // "Results"
inline constexpr UINT IDS_FIT_RESULTS_TEXT = 568;         // "Choose the columns the results go to..."
inline constexpr UINT IDS_FIT_GRAPH_HEADING = 569;        // "Graph"
inline constexpr UINT IDS_FIT_GRAPH_TEXT = 570;           // "Choose the graphs that show the fitted curve."
inline constexpr UINT IDS_FIT_DATA_FORMAT_LABEL = 571;    // "Data format:"
inline constexpr UINT IDS_FIT_RESULT_COLUMNS_LABEL = 572; // "Result columns:"
inline constexpr UINT IDS_FIT_CURVE_COLUMNS_LABEL = 573;  // "Curve to:"
inline constexpr UINT IDS_FIT_NO_CONSTRAINTS = 574;       // "This fit has no constraints."
inline constexpr UINT IDS_FIT_CONSTRAINTS = 575;          // "The fit's constraints:\n\n%s"
inline constexpr UINT IDS_FIT_NO_COLUMN = 576;            // "(none)"
inline constexpr UINT IDS_FIT_FIRST_EMPTY_COLUMN = 577;   // "(first empty column)"
// The titles of the three results, as the result picks show them: parameters, predicted
// values and residuals.
inline constexpr UINT IDS_FIT_PARAMETERS_TITLE = 603; // "Parameters"
inline constexpr UINT IDS_FIT_PREDICTED_TITLE = 604;  // "Predicted"
inline constexpr UINT IDS_FIT_RESIDUALS_TITLE = 605;  // "Residuals"
// The labels of the columns a data format takes beyond one for each variable.
inline constexpr UINT IDS_FIT_FIRST_COLUMN_LABEL = 581;    // "First %s: "
inline constexpr UINT IDS_FIT_LAST_COLUMN_LABEL = 582;     // "Last %s: "
inline constexpr UINT IDS_FIT_NUMBERED_COLUMN_LABEL = 583; // "%s %d: "
// The fit, results and graph pages' buttons and check boxes, and a graph of the graph page.
inline constexpr UINT IDS_FIT_MORE_ITERATIONS = 584;    // "More Iterations"
inline constexpr UINT IDS_FIT_VIEW_CONSTRAINTS = 585;   // "View Constraints..."
inline constexpr UINT IDS_FIT_REPORT_CHECK = 586;       // "Report"
inline constexpr UINT IDS_FIT_ADD_EQUATION_CHECK = 589; // "Add Equation to Notebook"
inline constexpr UINT IDS_FIT_ADD_CURVE_CHECK = 590;    // "Add curve to"
inline constexpr UINT IDS_FIT_NEW_GRAPH_CHECK = 596;    // "Create new graph"
inline constexpr UINT IDS_FIT_GRAPH_OF_PAGE = 597;      // "%s: Graph %d"
