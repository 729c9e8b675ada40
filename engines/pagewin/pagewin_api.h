#pragma once
// The page engine: the entries the program calls by ordinal through the module table, their
// types, and the numbers they exchange. Reach an entry with
// pagewin::Entry<pagewin::Ordinal::...>(), which answers null when the module registered
// under kModuleName lacks it.
//
// Objects. The engine keeps a tree of page objects named by 32-bit handles (0 = none; a
// handle is never reused within a run, so a stale one is detected). Each object has a kind
// (Kind below), a parent and ordered children, and typed attributes named by 16-bit codes
// kind x 256 + number: a code of kind 5 (0x5nn) is an attribute of text objects. The objects
// exist while the engine is initialised; terminating it discards them.
//
// Attribute values travel in a pointer-wide argument. Integer attributes carry their 32-bit
// value (a signed one sign-extended, an unsigned one such as a colour zero-extended); text
// attributes carry a pointer to zero-terminated UTF-8 text when set, and when read the
// index argument points to the caller's buffer of at least the attribute's size in bytes
// (kFaceNameBytes for a face), which receives the text and its terminator.
//
// The default-attribute object (DefaultObject) is a page object that is never shown. Its
// children carry the attributes new objects start with: for now one text object, whose
// attributes are the default text attributes.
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
#include "platform/win/wintypes.h"

#include <cstddef>

namespace pagewin {

inline constexpr char kModuleName[] = "PAGEWIN";

using Handle = DWORD;

enum class Ordinal : WORD {
    Initialise = 8,
    Terminate = 9,
    SetEnumerator = 35,
    SetAttribute = 39,
    GetAttribute = 49,
    DefaultObject = 60,
    NewEnumerator = 61,
    GetKind = 67,
    SheetCellsChanged = 71,
    SheetTitlesChanged = 72,
    SheetChanged = 73,
    SheetWindowGone = 74,
    Idle = 165,
};

// Object kinds: the high byte of their attribute codes.
enum class Kind : int {
    None = 0, // no object: what GetKind answers for a handle that names none
    Page = 1,
    Graph = 2,
    Plot = 3,
    Axis = 4,
    Text = 5,
    Line = 6,
    Symbol = 7,
    Fill = 8,
    PlotData = 9,
    SourceRecord = 13,
    LinkedData = 14,
};

constexpr UINT AttributeCode(Kind kind, unsigned number) {
    return (static_cast<UINT>(kind) << 8) | (number & 0xFF);
}
constexpr Kind KindOfCode(UINT code) {
    return static_cast<Kind>((code >> 8) & 0xFF);
}

// Results of the entries that change something (SetAttribute, SetEnumerator); GetAttribute
// answers the value and leaves its result in the thread's last error (GetLastError).
constexpr DWORD kResultOk = 0;
constexpr DWORD kErrorNoObject = 0x8E000001;    // the handle names no object (or enumerator)
constexpr DWORD kErrorUnknownCode = 0x8E000002; // the code is no attribute of the object
constexpr DWORD kErrorBadValue = 0x8E000004;    // a value, range, index or combination refused
constexpr DWORD kErrorNoMemory = 0x8E000005;

// Text attributes (kind 5).
constexpr UINT kTextColour = 0x506;      // COLORREF 0x00BBGGRR, or kColourAutomatic / kColourNone
constexpr UINT kTextFace = 0x510;        // face name, 1 to kFaceNameBytes - 1 bytes of UTF-8
constexpr UINT kTextSize = 0x511;        // character height in thousandths of an inch, 1 to 20000
constexpr UINT kTextWeight = 0x512;      // 1 to 1000: kWeightNormal, kWeightBold...
constexpr UINT kTextItalic = 0x513;      // 0 or 1 (any non-zero value sets 1)
constexpr UINT kTextUnderline = 0x514;   // 0 or 1 (any non-zero value sets 1)
constexpr UINT kTextLineSpacing = 0x515; // percent of the face's line height, 10 to 1000
constexpr UINT kTextAlignment = 0x516;   // kAlignLeft, kAlignCentre or kAlignRight
constexpr UINT kTextRotation = 0x517;    // anticlockwise, tenths of a degree, 0 to 3599

constexpr std::size_t kFaceNameBytes = 32; // buffer for a face: the name and its terminator
constexpr COLORREF kColourAutomatic = 0xFFFF0000;
constexpr COLORREF kColourNone = 0xFF000000;
constexpr LONG kWeightNormal = 400;
constexpr LONG kWeightBold = 700;
constexpr LONG kAlignLeft = 0;
constexpr LONG kAlignCentre = 1;
constexpr LONG kAlignRight = 2;

// Data links. A page's kPageDataLink names its linked-data record (kind 14), whose
// kLinkSheet is the worksheet engine's sheet the page draws from (0: none), and
// kLinkDataSheet the sheet its data was first taken from.
constexpr UINT kPageDataLink = 0x139;
constexpr UINT kLinkSheet = 0xE06;
constexpr UINT kLinkDataSheet = 0xE07;

// Codes of SetEnumerator.
constexpr UINT kEnumContext = 0x1D;
constexpr UINT kEnumCallback = 0x125;

// Starts the engine for the program instance: non-zero on success, 0 for a null instance.
// Each success must be matched by one Terminate; the engine runs while any is unmatched.
using InitialiseFn = BOOL(HINSTANCE instance);
// Ends one initialisation: non-zero when there was one to end, 0 (and no change) otherwise.
// The last one discards every object.
using TerminateFn = BOOL(HINSTANCE instance);
// The default-attribute object, shared by every caller; 0 while the engine is not running.
using DefaultObjectFn = Handle(HINSTANCE instance);
// A new enumerator over the objects below the object; 0 when the handle names no object.
using NewEnumeratorFn = Handle(Handle object);
// Sets the context of an enumerator or runs it (see above); kResultOk or an error: no
// enumerator, a code other than the two, a null callback. A refused call changes nothing.
using SetEnumeratorFn = DWORD(Handle enumerator, UINT code, LPARAM value);
// Called once per object; non-zero stops the enumeration.
using EnumCallbackFn = BOOL(Handle object, LPARAM position, LPARAM context);
// The object's kind as a number (Kind); 0 when the handle names no object.
using GetKindFn = int(Handle object);
// Sets an attribute; kResultOk, or an error with the attribute left as it was.
using SetAttributeFn = DWORD(Handle object, UINT code, LPARAM value);
// Reads an attribute: the value (a text attribute answers its length in bytes and fills the
// buffer the index points to). Sets the last error to kResultOk, or to an error and answers 0.
using GetAttributeFn = LPARAM(Handle object, UINT code, LPARAM index);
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
// Deferred work, done when the program is idle: non-zero when more remains. The engine
// defers nothing yet, so it answers 0.
using IdleFn = BOOL();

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
