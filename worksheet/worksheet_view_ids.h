#pragma once
// Texts, commands and settings of the worksheet views.

#include "platform/win/wintypes.h"

// Undo names of the grid window's steps.
inline constexpr UINT IDS_UNDO_PASTING_CELLS = 400;     // "Pasting Cells"
inline constexpr UINT IDS_UNDO_TRANSPOSE_PASTING = 401; // "Transpose Pasting "
inline constexpr UINT IDS_UNDO_DELETING_CELLS = 402;    // "Deleting Cells"
inline constexpr UINT IDS_UNDO_SORTING_CELLS = 403;     // "Sorting Cells"
inline constexpr UINT IDS_UNDO_CUTTING_CELLS = 404;     // "Cutting Cells"
inline constexpr UINT IDS_UNDO_INSERTING_CELLS = 405;   // "Inserting Cells"
inline constexpr UINT IDS_UNDO_COPYING_CELLS = 406;     // "Copying Cells"
inline constexpr UINT IDS_UNDO_DELETING_COLUMNS = 408;  // "Deleting Columns"
inline constexpr UINT IDS_UNDO_DELETING_ROWS = 409;     // "Deleting Rows"
inline constexpr UINT IDS_UNDO_INSERTING_COLUMNS = 410; // "Inserting Columns"
inline constexpr UINT IDS_UNDO_INSERTING_ROWS = 411;    // "Inserting Rows"
inline constexpr UINT IDS_UNDO_CLEARING_CELLS = 412;    // "Clearing Cells"
inline constexpr UINT IDS_UNDO_COLUMN_TITLES = 496;     // "Column Titles"
inline constexpr UINT IDS_UNDO_IMPORTING_DATA = 498;    // "Importing Data"
inline constexpr UINT IDS_UNDO_NO_NAME = 0;             // the empty name

// The worksheet settings in the application profile.
inline constexpr UINT IDS_WORKSHEET_SECTION = 415; // "DataWorksheet"
inline constexpr UINT IDS_PRINT_FLAG1_KEY = 416;   // "PrintWSInfoFlag1"
inline constexpr UINT IDS_PRINT_FLAG2_KEY = 417;   // "PrintWSInfoFlag2"

// Failures and captions.
inline constexpr UINT IDS_WORKSHEET_ERROR = 420;         // "Worksheet Error"
inline constexpr UINT IDS_CANNOT_CREATE_WORKSHEET = 422; // "Cannot create worksheet."
inline constexpr UINT IDS_STATISTICS_ALREADY_OPEN = 421; // "Column Statistics for this worksheet is ..."
inline constexpr UINT IDS_COLUMN_STATISTICS_TITLE = 423; // " - Column Statistics"
inline constexpr UINT IDS_CLOSING_BREAKS_LINK = 109;     // "Closing a ... window breaks the link. ..."
inline constexpr UINT IDS_TESSARA_FAILED = 12176; // "A problem occurred while trying to run Tessara. ..."
inline constexpr UINT IDS_TESSARA_NOT_REGISTERED = 12177; // "Tessara is not properly registered. ..."

// Worksheet commands (the menu's Edit, Format, View and Transforms rows).
inline constexpr UINT ID_EDIT_TRANSPOSE_PASTE = 32780;
inline constexpr UINT ID_EDIT_INSERTION_MODE = 32781;
inline constexpr UINT ID_EDIT_INSERT_CELLS = 32782;
inline constexpr UINT ID_EDIT_DELETE_CELLS = 32783;
inline constexpr UINT ID_EDIT_GO_TO = 32784;
inline constexpr UINT ID_VIEW_STATISTICS = 32789;
inline constexpr UINT ID_VIEW_FOOTER = 32792;
inline constexpr UINT ID_FORMAT_COLUMN_TITLES = 32797;
inline constexpr UINT ID_FORMAT_CELLS_NUMERIC = 32934;
inline constexpr UINT ID_FORMAT_CELLS_DATE_TIME = 32936;
inline constexpr UINT ID_TRANSFORMS_SORT = 32818;
inline constexpr UINT ID_TRANSFORMS_USER_DEFINED = 32820;
inline constexpr UINT ID_FILE_IMPORT = 32773;
inline constexpr UINT ID_FILE_EXPORT = 32774;
inline constexpr UINT ID_EDIT_INSERT_GRAPHIC_CELLS = 32859;
inline constexpr UINT ID_STATISTICS_REGRESSION_WIZARD = 32815;
inline constexpr UINT ID_STATISTICS_RUN_TESSARA = 32817;
