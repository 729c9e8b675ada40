#pragma once
// The numbers the notebook shares with the rest of the program: entry kinds and flags, the
// stream ids of its compound file, its string ids and its profile names.

#include "platform/win/wintypes.h"

// --- Entry kinds.
inline constexpr int kEntryWorksheet = 1;
inline constexpr int kEntryGraphPage = 2;
inline constexpr int kEntrySection = 3;
inline constexpr int kEntryReadOnlyReport = 4;
inline constexpr int kEntryReport = 5;
inline constexpr int kEntryRegression = 6;
inline constexpr int kEntryNotebook = 7;
inline constexpr int kEntryExcelWorksheet = 8;
// A query kind: a worksheet or an Excel worksheet.
inline constexpr int kEntryAnyWorksheet = 11;

// --- Bits of an entry's flags word.
inline constexpr WORD kEntryShown = 0x0001;
inline constexpr WORD kEntryChanged = 0x0002;
inline constexpr WORD kEntryExpanded = 0x0004;
inline constexpr WORD kEntryMinimized = 0x0010;

// --- The notebook's default-name counters: one per entry kind.
inline constexpr WORD kNameCounterCount = 10;
// Counter 0 numbers the storages of pasted entries.
inline constexpr int kPasteCounter = 0;

// --- Stream ids of LoadStream and SaveStream.
inline constexpr int kStreamVersion = 1;
inline constexpr int kStreamDirectory = 2;
inline constexpr int kStreamSummary = 3;
inline constexpr int kStreamContents = 4;
inline constexpr int kStreamNotebookInfo = 6;
inline constexpr int kStreamPropertySet = 7;

// --- Strings.
inline constexpr UINT IDS_NOT_ALLOWED_TO_INSERT = 126; // "You are not allowed to insert ONB or CVD files..."
inline constexpr UINT IDS_EXCEL_WINDOW_FAILED =
    460; // "Failed to create Excel window. Make sure Microsoft Excel is properly installed."
inline constexpr UINT IDS_UNABLE_TO_OPEN_SUBSTORAGE = 112; // "Unable to open item substorage."
inline constexpr UINT IDS_UNABLE_TO_OPEN_ITEM_FOR_SAVE =
    104;                                                 // "Corvida was unable to open an item needed..."
inline constexpr UINT IDS_EXPORT_CORVIDA_3 = 102;        // "Corvida 3.0 Notebook"
inline constexpr UINT IDS_EXPORT_TESSARA_2 = 103;        // "Tessara 2.0 Notebook"
inline constexpr UINT IDS_NOTEBOOK_PAGE_2_8 = 117;       // "Corvida 3.0 Notebook Page"
inline constexpr UINT IDS_UNSUPPORTED_FEATURES = 124;    // "This file contains features not supported..."
inline constexpr UINT IDS_FILE_IS_OPEN = 125;            // "'%1' is currently open. ..."
inline constexpr UINT IDS_SAVING_NOTEBOOK = 210;         // "Saving notebook "
inline constexpr UINT IDS_TYPE_REPORT = 437;             // "Report"
inline constexpr UINT IDS_TYPE_UNKNOWN = 438;            // "Unknown Type"
inline constexpr UINT IDS_NEWER_FILE = 453;              // "The file you are trying to open was created..."
inline constexpr UINT IDS_OPEN_PAGES_NOT_ATTACHED = 463; // "The open pages in the section for which..."
inline constexpr UINT IDS_TYPE_REGRESSION = 485;         // "Regression Equation"
inline constexpr UINT IDS_NEWER_ITEM = 492;              // "The item you are trying to open was created..."
inline constexpr UINT IDS_UNREADABLE_ITEM = 499;         // "Unable to read the item %1: it is damaged..."
inline constexpr UINT IDS_UNREADABLE_NOT_SAVED = 500;    // "Unable to read %1: it is damaged and will not..."
inline constexpr UINT IDS_UNREADABLE_SUMMARY = 497;      // "The summary information of %1 could not..."
inline constexpr UINT IDS_NOT_A_TEMPLATE_FILE = 628;     // "This type of file is not a valid template file."
inline constexpr UINT IDS_NOTEBOOK = 10015;              // "Notebook"
inline constexpr UINT IDS_VIEW_DATA = 10017;             // "Data"
inline constexpr UINT IDS_VIEW_PAGE = 10018;             // "Page"
inline constexpr UINT IDS_VIEW_STATISTICS_OF = 10034;    // "Statistics - "
inline constexpr UINT IDS_VIEW_STATISTICS = 10046;       // "Statistics"
inline constexpr UINT IDS_DATA_FOR = 10047;              // "Data for "
inline constexpr UINT IDS_PAGES_WILL_BE_ASSOCIATED = 10049;      // "Pages in this section will become..."
inline constexpr UINT IDS_SECTION = 10016;                       // "Section"
inline constexpr UINT IDS_TYPE_WORKSHEET = 10030;                // "Worksheet"
inline constexpr UINT IDS_TYPE_GRAPH_PAGE = 10031;               // "Graph Page"
inline constexpr UINT IDS_OPEN_PAGES_NOT_ATTACHED_EXCEL = 10050; // the same text as 463

// --- Commands.
inline constexpr UINT kViewDataCommand = 32791;
inline constexpr UINT kViewPageCommand = 32790;
inline constexpr UINT kViewStatisticsCommand = 32789;
inline constexpr UINT kSummaryInfoCommand = 35016;
inline constexpr UINT kFileExportCommand = 32774;
inline constexpr UINT kNewWorksheetItemCommand = 32833;
inline constexpr UINT kNewExcelWorksheetItemCommand = 32847;
inline constexpr UINT kNewGraphPageItemCommand = 32834;
inline constexpr UINT kLinkedWorksheetCommand = 35004; // File/Ambrell...

// --- Profile names (the application's profile).
inline constexpr const char* kProfileApplication = "Application";
inline constexpr const char* kProfileAuthor = "Author";
inline constexpr const char* kDefaultAuthor = " ";
inline constexpr const char* kProfileBackupFiles = "Backup Files";
inline constexpr const char* kProfileBackupSave = "Save";
inline constexpr const char* kProfileBackupExtension = "Extension";
inline constexpr const char* kDefaultBackupExtension = ".BAK";
