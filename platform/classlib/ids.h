#pragma once
// The class library's well-known ids. Its strings live in the program's string table
// (resources/cvd32/classlib.rc).

#include "platform/win/wintypes.h"

// Strings.
constexpr UINT AFX_IDS_IDLEMESSAGE = 57345;   // "Ready": the status bar's idle prompt
constexpr UINT AFX_IDS_UNTITLED = 0xF000;     // "Untitled"
constexpr UINT AFX_IDS_SAVEFILE = 0xF001;     // title of the Save As question
constexpr UINT AFX_IDS_SAVEFILECOPY = 0xF004; // title of the Save Copy As question
constexpr UINT AFX_IDS_ALLFILTER = 0xF005;    // "All Files (*.*)" in the Open question's filter

// Prompts of the document protocol.
constexpr UINT AFX_IDP_FAILED_TO_OPEN_DOC = 0xF101;  // 61697
constexpr UINT AFX_IDP_FAILED_TO_SAVE_DOC = 0xF102;  // 61698
constexpr UINT AFX_IDP_ASK_TO_SAVE = 0xF103;         // 61699 "Save changes to %1?"
constexpr UINT AFX_IDP_FAILED_TO_CREATE_DOC = 61700; // 0xF104
constexpr UINT AFX_IDP_FAILED_TO_START_PRINT = 0xF10B;
constexpr UINT AFX_IDP_FAILED_INVALID_FORMAT = 0xF120;
constexpr UINT AFX_IDP_FAILED_INVALID_PATH = 0xF121;
constexpr UINT AFX_IDP_FAILED_DISK_FULL = 0xF122;
constexpr UINT AFX_IDP_FAILED_ACCESS_READ = 0xF123;
constexpr UINT AFX_IDP_FAILED_ACCESS_WRITE = 0xF124;
constexpr UINT AFX_IDP_FAILED_IO_ERROR_READ = 0xF125;
constexpr UINT AFX_IDP_FAILED_IO_ERROR_WRITE = 0xF126;

// Prompts of dialog data exchange (data_exchange.h); %1 and %2 stand for the limits.
constexpr UINT AFX_IDP_PARSE_INT = 0xF110;         // "Please enter an integer."
constexpr UINT AFX_IDP_PARSE_INT_RANGE = 0xF111;   // "Please enter an integer between %1 and %2."
constexpr UINT AFX_IDP_PARSE_REAL = 0xF113;        // "Please enter a number."
constexpr UINT AFX_IDP_PARSE_UINT = 0xF116;        // "Please enter a positive integer."
constexpr UINT AFX_IDP_PARSE_STRING_SIZE = 0xF118; // "Please enter no more than %1 characters."

// Texts of the exceptions' GetErrorMessage.
constexpr UINT AFX_IDP_NO_ERROR_AVAILABLE = 0xF1C0;
constexpr UINT AFX_IDS_MEMORY_EXCEPTION = 0xF1C1;
constexpr UINT AFX_IDS_NOT_SUPPORTED_EXCEPTION = 0xF1C2;
constexpr UINT AFX_IDS_RESOURCE_EXCEPTION = 0xF1C3;
constexpr UINT AFX_IDS_UNNAMED_FILE = 0xF1C4;
constexpr UINT AFX_IDS_OLE_EXCEPTION = 0xF1C5;
// File exception texts: this base plus the cause (CFileException::none ... endOfFile).
constexpr UINT AFX_IDP_FILE_EXCEPTION_BASE = 0xF1A0;
// Archive exception texts: this base plus the cause (CArchiveException::none ... badSchema).
constexpr UINT AFX_IDP_ARCHIVE_EXCEPTION_BASE = 0xF1B0;

// Commands of the File menu.
constexpr UINT ID_FILE_NEW = 57600;
constexpr UINT ID_FILE_OPEN = 57601;
constexpr UINT ID_FILE_CLOSE = 57602;
constexpr UINT ID_FILE_SAVE = 57603;
constexpr UINT ID_FILE_SAVE_AS = 57604;
constexpr UINT ID_FILE_PAGE_SETUP = 57605;
constexpr UINT ID_FILE_PRINT_SETUP = 57606;
constexpr UINT ID_FILE_PRINT = 57607;
constexpr UINT ID_FILE_SAVE_COPY_AS = 57611;
constexpr UINT ID_FILE_SEND_MAIL = 57612;
// The recent-file list: 16 commands.
constexpr UINT ID_FILE_MRU_FILE1 = 57616;
constexpr UINT ID_FILE_MRU_FILE16 = 57631;
constexpr UINT ID_FILE_MRU_FIRST = ID_FILE_MRU_FILE1;
constexpr UINT ID_FILE_MRU_LAST = ID_FILE_MRU_FILE16;

// Commands of the Edit menu.
constexpr UINT ID_EDIT_CLEAR = 57632;
constexpr UINT ID_EDIT_COPY = 57634;
constexpr UINT ID_EDIT_CUT = 57635;
constexpr UINT ID_EDIT_PASTE = 57637;
constexpr UINT ID_EDIT_PASTE_LINK = 57638;
constexpr UINT ID_EDIT_PASTE_SPECIAL = 57639;
constexpr UINT ID_EDIT_SELECT_ALL = 57642;
constexpr UINT ID_EDIT_UNDO = 57643;
constexpr UINT ID_EDIT_REDO = 57644;

// Window, application and help commands.
constexpr UINT ID_WINDOW_NEW = 57648;
constexpr UINT ID_APP_ABOUT = 57664;
constexpr UINT ID_APP_EXIT = 57665;
constexpr UINT ID_HELP_INDEX = 57666;
constexpr UINT ID_HELP_FINDER = 57667;
constexpr UINT ID_HELP_USING = 57668;
constexpr UINT ID_CONTEXT_HELP = 57669; // Shift+F1
constexpr UINT ID_HELP = 57670;         // F1
constexpr UINT ID_DEFAULT_HELP = 57671;

// Window commands: the Window pop-up of an MDI frame is the one holding one of these.
constexpr UINT ID_WINDOW_ARRANGE = 57649;
constexpr UINT ID_WINDOW_CASCADE = 57650;
constexpr UINT ID_WINDOW_TILE_HORZ = 57651;
constexpr UINT ID_WINDOW_TILE_VERT = 57652;
constexpr UINT ID_WINDOW_SPLIT = 57653;
constexpr UINT AFX_IDM_WINDOW_FIRST = 57648;
constexpr UINT AFX_IDM_WINDOW_LAST = 57663;
// The items the MDI client lists in the Window pop-up.
constexpr UINT AFX_IDM_FIRST_MDICHILD = 0xFF00;

// Help contexts: a command's is this plus its id, a frame's this plus its resource id.
constexpr DWORD HID_BASE_COMMAND = 0x00010000;
constexpr DWORD HID_BASE_RESOURCE = 0x00020000;

// Control bars: the View commands that show them are their window ids.
constexpr UINT AFX_IDW_TOOLBAR = 59392;
constexpr UINT AFX_IDW_STATUS_BAR = 59393;
constexpr UINT AFX_IDW_RESIZE_BAR = 59395;
// The docking sides (DockControlBar).
constexpr UINT AFX_IDW_DOCKBAR_TOP = 0xE81B;
constexpr UINT AFX_IDW_DOCKBAR_LEFT = 0xE81C;
constexpr UINT AFX_IDW_DOCKBAR_RIGHT = 0xE81D;
constexpr UINT AFX_IDW_DOCKBAR_BOTTOM = 0xE81E;
constexpr UINT AFX_IDW_DOCKBAR_FLOAT = 0xE81F;
// A frame's view, or its MDI client.
constexpr UINT AFX_IDW_PANE_FIRST = 0xE900;
constexpr UINT AFX_IDW_PANE_LAST = 0xE9FF;
constexpr UINT ID_VIEW_TOOLBAR = AFX_IDW_TOOLBAR;
constexpr UINT ID_VIEW_STATUS_BAR = AFX_IDW_STATUS_BAR;

// Status-bar indicators.
constexpr UINT ID_INDICATOR_CAPS = 59137;
constexpr UINT ID_INDICATOR_NUM = 59138;
constexpr UINT ID_INDICATOR_SCRL = 59139;
