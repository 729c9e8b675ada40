#pragma once
// The text dialog engine: the entries the program calls by ordinal through the module table,
// their types and the text-attribute record they exchange. Reach an entry with
// textdlg::Entry<textdlg::Ordinal::...>().
//
// The engine reads and writes a text object's attributes through the page engine's entries
// (pagewin_api.h), found in the module table when it is called: whatever module is then
// registered as the page engine serves it.

#include "engines/entry.h"
#include "engines/pagewin/attributes_api.h"
#include "engines/pagewin/pagewin_api.h"
#include "platform/win/wintypes.h"

#include <bit>
#include <cstddef>

namespace textdlg {

inline constexpr char kModuleName[] = "TEXTDLG";

enum class Ordinal : WORD {
    EditAxisTextProperties = 8,
    EditTextProperties = 10,
    ApplyTextAttributes = 11,
    ReadTextAttributes = 12,
};

// A text object's attributes as one record, 72 bytes, little-endian. The units and ranges of
// the fields are those of the page engine's text attributes (pagewin_api.h).
struct TextAttributeRecord {
    DWORD recordSize = 0;   //  0: always kRecordSize; a record of another size is refused
    char faceName[32] = {}; //  4: zero-terminated UTF-8 (kTextFace)
    LONG italic = 0;        // 36: kTextItalic
    LONG weight = 0;        // 40: kTextWeight
    LONG underline = 0;     // 44: kTextUnderline
    LONG size = 0;          // 48: kTextSize
    COLORREF colour = 0;    // 52: kTextColour
    DWORD reserved = 0;     // 56: written as 0 and ignored when applied
    LONG lineSpacing = 0;   // 60: kTextLineSpacing
    LONG alignment = 0;     // 64: kTextAlignment
    LONG rotation = 0;      // 68: kTextRotation
};

constexpr DWORD kRecordSize = 72;
static_assert(sizeof(TextAttributeRecord) == kRecordSize);
static_assert(offsetof(TextAttributeRecord, faceName) == 4);
static_assert(offsetof(TextAttributeRecord, italic) == 36);
static_assert(offsetof(TextAttributeRecord, size) == 48);
static_assert(offsetof(TextAttributeRecord, reserved) == 56);
static_assert(offsetof(TextAttributeRecord, rotation) == 68);
static_assert(std::endian::native == std::endian::little, "the record is exchanged little-endian");

// Gives the text object the attributes of the record, all or none: when the page engine
// refuses one value, those already given are taken back. Non-zero on success; 0 with the
// last error ERROR_INVALID_PARAMETER (null record, a size other than kRecordSize, a face
// without a terminator), ERROR_INVALID_HANDLE (not a text object), ERROR_PROC_NOT_FOUND (the
// page engine lacks an entry) or ERROR_INVALID_DATA (a value refused).
using ApplyTextAttributesFn = BOOL(pagewin::Handle textObject, const TextAttributeRecord* record);
// Fills the record, whose size field the caller has set to kRecordSize, from the text
// object. Non-zero on success; 0 with the errors above (ERROR_INVALID_DATA: an attribute
// could not be read), the record then unchanged.
using ReadTextAttributesFn = BOOL(pagewin::Handle textObject, TextAttributeRecord* record);

// (page window): the Text Properties dialog on the page's selected text object (8: on the text
// of the selected axis, or the selected text). It shows the text and its attributes and
// writes what the user chose, all or none. Non-zero when the values were written; 0 when the
// user cancelled, nothing fitting is selected or the page engine refused a value.
using EditTextPropertiesFn = BOOL(HWND pageWindow);
using EditAxisTextPropertiesFn = BOOL(HWND pageWindow);

constexpr const char* ModuleNameOf(Ordinal) {
    return kModuleName;
}

template <Ordinal O>
auto Entry() {
    return engines::Entry<O>();
}

} // namespace textdlg

template <>
struct engines::EntryType<textdlg::Ordinal::EditTextProperties> {
    using Type = textdlg::EditTextPropertiesFn;
};
template <>
struct engines::EntryType<textdlg::Ordinal::EditAxisTextProperties> {
    using Type = textdlg::EditAxisTextPropertiesFn;
};
template <>
struct engines::EntryType<textdlg::Ordinal::ApplyTextAttributes> {
    using Type = textdlg::ApplyTextAttributesFn;
};
template <>
struct engines::EntryType<textdlg::Ordinal::ReadTextAttributes> {
    using Type = textdlg::ReadTextAttributesFn;
};
