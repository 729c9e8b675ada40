#pragma once
// The page engine's entries, which the program calls by ordinal through the module table, and
// their types. Reach an entry with pagewin::Entry<pagewin::Ordinal::...>(), which answers null
// when the module registered under kModuleName lacks it. The objects and attribute codes they
// exchange are in attributes_api.h, a page window's messages in messages_api.h and its notices
// in notices_api.h.
//
// Enumeration. NewEnumerator (object) makes an enumerator over every object below that
// object: its children, each followed by its own descendants (depth first, in child order;
// the object itself is not visited). The enumerator is driven with SetEnumerator:
//     SetEnumerator(enumerator, kEnumContext, context)   stores the caller's context value;
//     SetEnumerator(enumerator, kEnumCallback, callback) runs the enumeration: the callback
//         (EnumCallbackFn, passed as LPARAM) is called with (object, position, context),
//         position counting visits from 0, until it returns non-zero or the objects run out.
// Running spends the enumerator: its handle names nothing afterwards. An object that
// disappears during the run, before its turn, is skipped. The callback may call the engine.

#include "engines/entry.h"
#include "engines/lifetime.h"
#include "engines/pagewin/attributes_api.h"
#include "platform/win/wintypes.h"

namespace pagewin {

inline constexpr char kModuleName[] = "PAGEWIN";

enum class Ordinal : WORD {
    DestroyPageWindow = 5,
    Initialise = 8,
    Terminate = 9,
    CreateObject = 25,
    DeleteObject = 29,
    SetEnumerator = 35,
    SetGraphAttribute = 36,
    SetPlotAttribute = 37,
    SetAttribute = 39,
    GetGraphAttribute = 45,
    GetGraphValue = 46,
    GetPlotAttribute = 47,
    GetAxisAttribute = 48,
    GetAttribute = 49,
    DefaultObject = 60,
    NewEnumerator = 61,
    GetKind = 67,
    BeginPageLoad = 69,
    SheetCellsChanged = 71,
    SheetTitlesChanged = 72,
    SheetChanged = 73,
    SheetWindowGone = 74,
    CreatePageWindow = 120,
    SetLinkAttribute = 130,
    GetLinkAttribute = 131,
    EndPageLoad = 132,
    DrawPage = 154,
    UndoDefault = 159,
    SetUndoDefault = 160,
    IsUndone = 163,
    Idle = 165,
    DateRange = 170,
    DateMajorUnit = 171,
    DateMinorUnit = 172,
    DateSteps = 173,
};

// ---------------------------------------------------------------------------------------
// Entry types

// Starts the engine for the program instance: non-zero on success, 0 for a null instance.
// Each success must be matched by one Terminate; the engine runs while any is unmatched.
using InitialiseFn = BOOL(HINSTANCE instance);
// Ends one initialisation: non-zero when there was one to end, 0 (and no change) otherwise.
// The last one discards every object.
using TerminateFn = BOOL(HINSTANCE instance);
// The default-attribute object, shared by every caller; 0 while the engine is not running.
using DefaultObjectFn = Handle(HINSTANCE instance);
// A new object of the kind (2-14) on the page; 0 when refused.
using CreateObjectFn = Handle(Handle page, int kind);
// Deletes the object and everything below it; kResultOk or kErrorNoObject.
using DeleteObjectFn = DWORD(Handle object);
// A new enumerator over the objects below the object; 0 when the handle names no object.
using NewEnumeratorFn = Handle(Handle object);
// Sets the context of an enumerator or runs it (see above); kResultOk or an error: no
// enumerator, a code other than the two, a null callback. A refused call changes nothing.
using SetEnumeratorFn = DWORD(Handle enumerator, UINT code, LPARAM value);
// Called once per object; non-zero stops the enumeration.
using EnumCallbackFn = BOOL(Handle object, LPARAM position, LPARAM context);
// The object's kind as a number (Kind); 0 when the handle names no object.
using GetKindFn = int(Handle object);
// Sets an attribute; kResultOk, or an error with the attribute left as it was. The set
// entries of graphs, plots and linked-data records (36, 37, 130) have the same type and
// refuse an object of another kind.
using SetAttributeFn = DWORD(Handle object, UINT code, LPARAM value);
// Reads an attribute: the value (a text attribute answers its length in bytes and fills the
// buffer the index points to). Sets the last error to kResultOk, or to an error and answers 0.
// The get entries 45-48 and 131 have the same type and refuse an object of another kind.
using GetAttributeFn = LPARAM(Handle object, UINT code, LPARAM index);
// Before and after a page's contents are loaded from a template.
using BeginPageLoadFn = DWORD(Handle page);
using EndPageLoadFn = DWORD(LPARAM loadArgument);
// A page window as a child of the view window; null when it cannot be made.
using CreatePageWindowFn = HWND(HWND view, LPCSTR title, int left, int top, int width, int height,
                                HWND worksheetWindow, DWORD style);
// Destroys a page window before its parent goes; FALSE for no page window.
using DestroyPageWindowFn = BOOL(HWND pageWindow);
// Draws the page of the source record on the output context, sized by the attribute context.
using DrawPageFn = BOOL(Handle sourceRecord, LPARAM drawArgument, HWND pageWindow, HDC output, HDC attributes,
                        LPARAM, LPARAM, LPARAM, LPARAM);
// The default of undo recording for new pages, and setting it (answers the previous).
using UndoDefaultFn = BOOL(int reserved);
using SetUndoDefaultFn = BOOL(int reserved, BOOL record);
// Non-zero when the recorded step of the record's page is undone (so Redo applies).
using IsUndoneFn = BOOL(Handle sourceRecord);
// Change notices from the worksheet engine's windows, which are handed these entries (by
// their addresses) and call them when something a page may draw changes. Each marks every page
// linked to the sheet (see the data links above) for redrawing and answers how many it marked;
// with no page linked nothing changes and the answer is 0. All four have one type, so a grid
// window keeps them in one table.
// Cells of the sheet were written or cleared.
using SheetCellsChangedFn = int(WORD sheet);
// Column titles of the sheet changed.
using SheetTitlesChangedFn = int(WORD sheet);
// The sheet changed as a whole: loaded, cleared, rows or columns inserted or deleted, formats.
using SheetChangedFn = int(WORD sheet);
// The window showing the sheet goes, and the sheet with it: the linked pages keep the sheet
// their data came from but no longer draw from it (their kLinkSheet becomes 0).
using SheetWindowGoneFn = int(WORD sheet);
// Deferred work, done when the program is idle: the page windows whose pages a sheet change
// marked are repainted. Non-zero when more remains; nothing ever does.
using IdleFn = BOOL();
// Date axes: the range widened to whole units (170), the major and minor steps of a range
// (173), and the unit codes of those steps for axis parts 2 (171) and 3 (172), each with
// a spare output. Dates are days as the worksheet keeps them.
using DateRangeFn = int(double* low, double* high, double minimum, double maximum);
using DateStepsFn = int(double low, double high, double* major, double* minor);
using DateUnitFn = int(double major, double minor, double* spare);

constexpr const char* ModuleNameOf(Ordinal) {
    return kModuleName;
}

template <Ordinal O>
auto Entry() {
    return engines::Entry<O>();
}

inline LPARAM CallbackValue(EnumCallbackFn* callback) {
    return reinterpret_cast<LPARAM>(callback);
}

// The engine's own initialised state (not an entry: for diagnostics and tests).
engines::LifetimeState EngineState();
} // namespace pagewin

template <>
struct engines::EntryType<pagewin::Ordinal::Initialise> {
    using Type = pagewin::InitialiseFn;
};
template <>
struct engines::EntryType<pagewin::Ordinal::Terminate> {
    using Type = pagewin::TerminateFn;
};
template <>
struct engines::EntryType<pagewin::Ordinal::SetEnumerator> {
    using Type = pagewin::SetEnumeratorFn;
};
template <>
struct engines::EntryType<pagewin::Ordinal::SetAttribute> {
    using Type = pagewin::SetAttributeFn;
};
template <>
struct engines::EntryType<pagewin::Ordinal::GetAttribute> {
    using Type = pagewin::GetAttributeFn;
};
template <>
struct engines::EntryType<pagewin::Ordinal::DefaultObject> {
    using Type = pagewin::DefaultObjectFn;
};
template <>
struct engines::EntryType<pagewin::Ordinal::NewEnumerator> {
    using Type = pagewin::NewEnumeratorFn;
};
template <>
struct engines::EntryType<pagewin::Ordinal::GetKind> {
    using Type = pagewin::GetKindFn;
};
template <>
struct engines::EntryType<pagewin::Ordinal::SheetCellsChanged> {
    using Type = pagewin::SheetCellsChangedFn;
};
template <>
struct engines::EntryType<pagewin::Ordinal::SheetTitlesChanged> {
    using Type = pagewin::SheetTitlesChangedFn;
};
template <>
struct engines::EntryType<pagewin::Ordinal::SheetChanged> {
    using Type = pagewin::SheetChangedFn;
};
template <>
struct engines::EntryType<pagewin::Ordinal::SheetWindowGone> {
    using Type = pagewin::SheetWindowGoneFn;
};
template <>
struct engines::EntryType<pagewin::Ordinal::Idle> {
    using Type = pagewin::IdleFn;
};
template <>
struct engines::EntryType<pagewin::Ordinal::DestroyPageWindow> {
    using Type = pagewin::DestroyPageWindowFn;
};
template <>
struct engines::EntryType<pagewin::Ordinal::CreateObject> {
    using Type = pagewin::CreateObjectFn;
};
template <>
struct engines::EntryType<pagewin::Ordinal::DeleteObject> {
    using Type = pagewin::DeleteObjectFn;
};
template <>
struct engines::EntryType<pagewin::Ordinal::SetGraphAttribute> {
    using Type = pagewin::SetAttributeFn;
};
template <>
struct engines::EntryType<pagewin::Ordinal::SetPlotAttribute> {
    using Type = pagewin::SetAttributeFn;
};
template <>
struct engines::EntryType<pagewin::Ordinal::GetGraphAttribute> {
    using Type = pagewin::GetAttributeFn;
};
template <>
struct engines::EntryType<pagewin::Ordinal::GetGraphValue> {
    using Type = pagewin::GetAttributeFn;
};
template <>
struct engines::EntryType<pagewin::Ordinal::GetPlotAttribute> {
    using Type = pagewin::GetAttributeFn;
};
template <>
struct engines::EntryType<pagewin::Ordinal::GetAxisAttribute> {
    using Type = pagewin::GetAttributeFn;
};
template <>
struct engines::EntryType<pagewin::Ordinal::BeginPageLoad> {
    using Type = pagewin::BeginPageLoadFn;
};
template <>
struct engines::EntryType<pagewin::Ordinal::CreatePageWindow> {
    using Type = pagewin::CreatePageWindowFn;
};
template <>
struct engines::EntryType<pagewin::Ordinal::SetLinkAttribute> {
    using Type = pagewin::SetAttributeFn;
};
template <>
struct engines::EntryType<pagewin::Ordinal::GetLinkAttribute> {
    using Type = pagewin::GetAttributeFn;
};
template <>
struct engines::EntryType<pagewin::Ordinal::EndPageLoad> {
    using Type = pagewin::EndPageLoadFn;
};
template <>
struct engines::EntryType<pagewin::Ordinal::DrawPage> {
    using Type = pagewin::DrawPageFn;
};
template <>
struct engines::EntryType<pagewin::Ordinal::UndoDefault> {
    using Type = pagewin::UndoDefaultFn;
};
template <>
struct engines::EntryType<pagewin::Ordinal::SetUndoDefault> {
    using Type = pagewin::SetUndoDefaultFn;
};
template <>
struct engines::EntryType<pagewin::Ordinal::IsUndone> {
    using Type = pagewin::IsUndoneFn;
};
template <>
struct engines::EntryType<pagewin::Ordinal::DateRange> {
    using Type = pagewin::DateRangeFn;
};
template <>
struct engines::EntryType<pagewin::Ordinal::DateMajorUnit> {
    using Type = pagewin::DateUnitFn;
};
template <>
struct engines::EntryType<pagewin::Ordinal::DateMinorUnit> {
    using Type = pagewin::DateUnitFn;
};
template <>
struct engines::EntryType<pagewin::Ordinal::DateSteps> {
    using Type = pagewin::DateStepsFn;
};
