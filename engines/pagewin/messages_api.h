#pragma once
// The messages a page window answers, its settings, and the names its clipboard formats and
// storage carry.

#include "platform/win/wintypes.h"

namespace pagewin {

// ---------------------------------------------------------------------------------------
// Page-window messages (wParam, lParam -> result), sent to the window ordinal 120 made.

namespace message {
// Attributes of the page, its current graph and its selection.
constexpr UINT kSetPageAttribute = 0x501;      // (code, value) -> result
constexpr UINT kGetPageAttribute = 0x503;      // (code, index) -> value
constexpr UINT kFillUnitText = 0x50A;          // (code, control window): the value with the unit
constexpr UINT kSetGraphAttribute = 0x601;     // (code, value) on the current graph
constexpr UINT kGetGraphAttribute = 0x603;     // (code, index) on the current graph
constexpr UINT kGetCurrentGraphPlot = 0x703;   // (code, index): as 0x603
constexpr UINT kGetSelectionAttribute = 0x403; // (code, 0) of the selected object
constexpr UINT kObjectKind = 0x1516;           // (object, 0) -> kind

// Identity, storage and embedding.
constexpr UINT kPage = 0x140E;          // -> the page's handle
constexpr UINT kSourceRecord = 0x1437;  // -> the source (and undo) record
constexpr UINT kSetSetting = 0x1435;    // (setting, value)
constexpr UINT kGetSetting = 0x1436;    // (setting, value) -> value
constexpr UINT kLoaded = 0x1433;        // after a load
constexpr UINT kLinkWorksheet = 0x1403; // (1, worksheet window), or (1, 0) when it is gone
constexpr UINT kImporting = 0x1423;     // (1, 1) before an import, (0, 1) after

// Drawing, zoom and printing.
constexpr UINT kDraw = 0x1517;             // (window, device context)
constexpr UINT kPrint = 0x1405;            // (0, printer device context)
constexpr UINT kPicture = 0x1528;          // (1 selection / 0 page, 0) -> a picture
constexpr UINT kSetZoom = 0x140A;          // (zoom in tens of percent, kZoomFit: fit; ...)
constexpr UINT kGetZoom = 0x140B;          // -> zoom in tens of percent
constexpr UINT kZoomAbout = 0x1525;        // (zoom in thousandths, packed point)
constexpr UINT kBeginZoomArea = 0x1428;    // (2, screen rectangle)
constexpr UINT kEndZoomArea = 0x1429;      // (0, same rectangle)
constexpr UINT kConvertRectangle = 0x143B; // (2, rectangle): page to screen
constexpr UINT kSelectionBounds = 0x151E;  // -> the selection's bounding rectangle
constexpr UINT kViewCreated = 0x1529;      // (0, 3) once after the view made the window
constexpr UINT kOpened = 0x1527;           // (1, 3) opened, (0, 3) shown in place
// (flag): 1 the page is its notebook's current page, 0 it is not; answers the previous flag.
// Only the current page shows its selection, as a window that is not active does not.
constexpr UINT kCurrentPage = 0x152A;

// Undo.
constexpr UINT kRecordUndo = 0x141E;    // (0, label or 0) -> non-zero when it failed
constexpr UINT kUndoLabel = 0x141F;     // (buffer size, buffer) -> a label exists
constexpr UINT kUndoRedo = 0x1420;      // swap the page with the recorded step
constexpr UINT kUndoRecording = 0x1524; // (1, flag) -> the previous switch

// Tools, arrangement, clipboard and embedded objects.
constexpr UINT kSetTool = 0x1410;        // (Tool)
constexpr UINT kGetTool = 0x140F;        // -> Tool
constexpr UINT kGetLineToolEnd = 0x1413; // (kLineStart or kLineEnd, 0) -> LineEnd
constexpr UINT kSetLineToolEnd = 0x1414; // (kLineStart or kLineEnd, LineEnd)
constexpr UINT kGroup = 0x1415;
constexpr UINT kUngroup = 0x1416;
constexpr UINT kSendToBack = 0x1417;
constexpr UINT kBringToFront = 0x1418;
constexpr UINT kCut = 0x1419;
constexpr UINT kCopy = 0x141A;
constexpr UINT kPaste = 0x141B;
constexpr UINT kClear = 0x141C;
constexpr UINT kCanPaste = 0x141D;
constexpr UINT kPasteSpecial = 0x1431;
constexpr UINT kInsertObject = 0x142F;
constexpr UINT kEditLinks = 0x1434;
constexpr UINT kFirstVerb = 0x142D; // (0, 0xE210)
constexpr UINT kVerbCount = 0x142E; // (0, 0x10)

// Registration and settings.
constexpr UINT kRegisterNotify = 0x1510;  // (0, NotifyRegistration*)
constexpr UINT kUnit = 0x1400;            // (0, 0) -> Unit; (1, unit) sets it
constexpr UINT kSetUnit = 0x151F;         // (unit, 0) -> the unit now
constexpr UINT kResizeWithGraph = 0x142B; // (0, flag) -> the previous flag
constexpr UINT kKeepAspect = 0x143A;      // (0, flag) -> the previous flag
} // namespace message

// Page settings (message::kSetSetting, message::kGetSetting).
constexpr UINT kSettingClassId = 0x195; // a pointer to a GUID
constexpr UINT kSettingOleObject = 0xD11;
constexpr UINT kSettingViewValue = 0xD13;
constexpr UINT kSettingSaveFormat = 0xD16;
constexpr UINT kSettingPrepareOlder = 0xD17;
constexpr UINT kSettingLoaded = 0xD18;
constexpr UINT kSettingFeatures = 0x25; // read with 1: the low 3 bits 0 when savable in the format
constexpr UINT kSettingFormat = 0x26;

constexpr LPARAM kZoomFit = -10;

// Where new page windows find the unit and resize rules the user chose as defaults.
inline constexpr char kDefaultsFile[] = "OSTREL.INI";
inline constexpr char kDefaultsSection[] = "PageW";
inline constexpr char kDefaultUnitKey[] = "DefaultMeasurementUnit";
inline constexpr char kResizeElementsKey[] = "ResizeGraphicElements";
inline constexpr char kResizeAspectKey[] = "ResizeAspectRatio";

enum class Tool : int {
    Select = 1,
    Line = 2,
    Box = 3,
    Ellipse = 4,
    Text = 5,
};

// The two private clipboard formats of a page's objects.
inline constexpr char kClipboardFormat[] = "Ostrel Internal Data Stream";
inline constexpr char kClipboardFormat2[] = "Ostrel Internal Data Stream.2";
// The stream a page writes into its storage; its presence marks a page storage.
inline constexpr char kContentsStream[] = "GPDoc Contents";
} // namespace pagewin
