// The text dialog engine's record exchange with text objects, and its row in the module table.

#include "engines/pagewin/attributes_api.h"
#include "engines/pagewin/pagewin_api.h"
#include "engines/pagewin/typed_attributes_api.h"
#include "engines/textdlg/text_dialog.h"
#include "engines/textdlg/text_record.h"
#include "engines/textdlg/textdlg_api.h"
#include "platform/win/last_error.h"
#include "platform/win/modules.h"
#include "types/utf8.h"

#include <cstring>
#include <iterator>
#include <string>

namespace textdlg {
namespace {

constexpr win::ModuleVersion kVersion{4, 1, "textdlg version 4.01"};

// The integer fields of the record and the text attributes behind them, in record order.
struct IntegerField {
    UINT code;
    LONG TextAttributeRecord::*member;
};
constexpr IntegerField kIntegerFields[] = {
    {pagewin::kTextItalic, &TextAttributeRecord::italic},
    {pagewin::kTextWeight, &TextAttributeRecord::weight},
    {pagewin::kTextUnderline, &TextAttributeRecord::underline},
    {pagewin::kTextSize, &TextAttributeRecord::size},
    {pagewin::kTextLineSpacing, &TextAttributeRecord::lineSpacing},
    {pagewin::kTextAlignment, &TextAttributeRecord::alignment},
    {pagewin::kTextRotation, &TextAttributeRecord::rotation},
};

// The page engine's entries, as registered at the time of the call.
struct PageEntries {
    pagewin::GetKindFn* getKind = pagewin::Entry<pagewin::Ordinal::GetKind>();
    pagewin::GetAttributeFn* get = pagewin::Entry<pagewin::Ordinal::GetAttribute>();
    pagewin::SetAttributeFn* set = pagewin::Entry<pagewin::Ordinal::SetAttribute>();
    bool Complete() const { return getKind && get && set; }
};

// Checks the call; ERROR_SUCCESS when the record and the object may be used.
DWORD CheckCall(const PageEntries& page, pagewin::Handle object, const TextAttributeRecord* record) {
    if (!record || record->recordSize != kRecordSize)
        return ERROR_INVALID_PARAMETER;
    if (!page.Complete())
        return ERROR_PROC_NOT_FOUND;
    if (page.getKind(object) != static_cast<int>(pagewin::Kind::Text))
        return ERROR_INVALID_HANDLE;
    return ERROR_SUCCESS;
}

bool ReadAttribute(const PageEntries& page, pagewin::Handle object, UINT code, LPARAM index, LPARAM& value) {
    SetLastError(pagewin::kResultOk);
    value = page.get(object, code, index);
    return GetLastError() == pagewin::kResultOk;
}

// The object's attributes as a record; false when one cannot be read.
bool ReadRecord(const PageEntries& page, pagewin::Handle object, TextAttributeRecord& record) {
    record = TextAttributeRecord{};
    record.recordSize = kRecordSize;
    // Room beyond a face's longest length, in case the answering module allows longer ones.
    char face[256] = {};
    LPARAM value = 0;
    if (!ReadAttribute(page, object, pagewin::kTextFace, reinterpret_cast<LPARAM>(face), value))
        return false;
    face[sizeof face - 1] = '\0';
    const std::size_t length = Utf8PrefixLength(face, sizeof record.faceName - 1);
    std::memcpy(record.faceName, face, length);
    for (const IntegerField& field : kIntegerFields) {
        if (!ReadAttribute(page, object, field.code, 0, value))
            return false;
        record.*field.member = static_cast<LONG>(value);
    }
    if (!ReadAttribute(page, object, pagewin::kTextColour, 0, value))
        return false;
    record.colour = static_cast<COLORREF>(value);
    return true;
}

// Gives the object every attribute of the record; false when any was refused (the others
// are given all the same).
bool WriteRecord(pagewin::Handle object, const TextAttributeRecord& record) {
    const std::string face(record.faceName, strnlen(record.faceName, sizeof record.faceName));
    bool all = pagewin::SetText(object, pagewin::kTextFace, face) == pagewin::kResultOk;
    for (const IntegerField& field : kIntegerFields)
        all &= pagewin::SetInteger(object, field.code, record.*field.member) == pagewin::kResultOk;
    all &= pagewin::SetColour(object, pagewin::kTextColour, record.colour) == pagewin::kResultOk;
    return all;
}

} // namespace

BOOL ReadTextAttributes(pagewin::Handle object, TextAttributeRecord* record) {
    const PageEntries page;
    if (const DWORD error = CheckCall(page, object, record)) {
        SetLastError(error);
        return FALSE;
    }
    TextAttributeRecord filled;
    if (!ReadRecord(page, object, filled)) {
        SetLastError(ERROR_INVALID_DATA);
        return FALSE;
    }
    *record = filled;
    return TRUE;
}

BOOL ApplyTextAttributes(pagewin::Handle object, const TextAttributeRecord* record) {
    const PageEntries page;
    if (const DWORD error = CheckCall(page, object, record)) {
        SetLastError(error);
        return FALSE;
    }
    if (!std::memchr(record->faceName, '\0', sizeof record->faceName)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    TextAttributeRecord previous;
    if (!ReadRecord(page, object, previous)) {
        SetLastError(ERROR_INVALID_DATA);
        return FALSE;
    }
    if (!WriteRecord(object, *record)) {
        WriteRecord(object, previous);
        SetLastError(ERROR_INVALID_DATA);
        return FALSE;
    }
    return TRUE;
}

namespace {

const win::ModuleRegistration registration(
    {kModuleName,
     "",
     {win::VersionEntry<kVersion>(), engines::Export<Ordinal::ApplyTextAttributes>(&ApplyTextAttributes),
      engines::Export<Ordinal::ReadTextAttributes>(&ReadTextAttributes),
      engines::Export<Ordinal::EditTextProperties>(&EditTextProperties),
      engines::Export<Ordinal::EditAxisTextProperties>(&EditAxisTextProperties)}});

} // namespace
} // namespace textdlg
