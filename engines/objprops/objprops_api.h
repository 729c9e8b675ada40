#pragma once
// The object property engine: the dialogs that edit a page object's line, fill, and size and
// position. Its entries are called by ordinal through the module table; reach one with
// objprops::Entry<objprops::Ordinal::...>(), which answers null when the module registered
// under kModuleName lacks it. The dialogs read and write the object through the page
// engine's entries (pagewin_api.h) as registered when they run.

#include "engines/entry.h"
#include "engines/pagewin/attributes_api.h"
#include "engines/pagewin/pagewin_api.h"
#include "platform/win/wintypes.h"

namespace objprops {

inline constexpr char kModuleName[] = "OBJPROPS";

enum class Ordinal : WORD {
    RunObjectProperties = 1,
    IsPageAvailable = 2,
};

// Pages of the dialog.
constexpr int kDefaultPage = 0; // the page the object's kind suggests
constexpr int kFillPage = 1;
constexpr int kLinePage = 2;
constexpr int kSizePage = 8; // size and position

// The object the dialog edits: a page (whose selected object is then edited) or any object.
struct PageObjectRecord {
    DWORD size = sizeof(PageObjectRecord); // a record of another size is refused
    pagewin::Handle object = 0;
    pagewin::Handle page = 0;
};

// (record, view, page window, page): runs the page of the dialog on the record's object and
// writes what the user chose. Non-zero when the values were written; 0 when the user
// cancelled, the record is refused, there is no object to edit, the page is unknown or the
// page engine refused a value.
using RunObjectPropertiesFn = BOOL(const PageObjectRecord* record, HWND view, HWND pageWindow, int page);
// Non-zero for the pages RunObjectProperties runs.
using IsPageAvailableFn = BOOL(int page);

constexpr const char* ModuleNameOf(Ordinal) {
    return kModuleName;
}

template <Ordinal O>
auto Entry() {
    return engines::Entry<O>();
}

} // namespace objprops

template <>
struct engines::EntryType<objprops::Ordinal::RunObjectProperties> {
    using Type = objprops::RunObjectPropertiesFn;
};
template <>
struct engines::EntryType<objprops::Ordinal::IsPageAvailable> {
    using Type = objprops::IsPageAvailableFn;
};
