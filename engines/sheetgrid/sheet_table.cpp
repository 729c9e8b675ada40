// The table of sheets.

#include "engines/sheetgrid/sheet_table.h"

#include <map>

namespace sheetgrid {
namespace {

// Owns the sheets in one ordered map from handle to sheet and holder count. NewSheet enters a
// sheet with one holder, HoldSheet adds to the count, and the release that brings it to zero
// erases the entry and destroys the sheet. A pointer from FindSheet is therefore good only while
// some holder remains.
struct Entry {
    std::unique_ptr<Sheet> sheet;
    int holders = 0;
};

std::map<SheetHandle, Entry>& Table() {
    static std::map<SheetHandle, Entry> table;
    return table;
}

SheetHandle& LastHandle() {
    static SheetHandle last = kNoSheet;
    return last;
}

} // namespace

SheetHandle NewSheet() {
    auto& table = Table();
    // Handles are handed out in turn, so a released handle is not soon reused.
    for (int tries = 0; tries < 0xFFFE; ++tries) {
        // The remainder keeps handles within 1 to 0xFFFE: after 0 comes 1, after 0xFFFE comes 1
        // again. The loop's 0xFFFE tries thus visit each handle once before giving up.
        SheetHandle handle = LastHandle() % 0xFFFE + 1;
        LastHandle() = handle;
        if (!table.count(handle)) {
            table[handle] = Entry{std::make_unique<Sheet>(), 1};
            return handle;
        }
    }
    return kNoSheet;
}

Sheet* FindSheet(SheetHandle handle) {
    auto found = Table().find(handle);
    return found == Table().end() ? nullptr : found->second.sheet.get();
}

bool HoldSheet(SheetHandle handle) {
    auto found = Table().find(handle);
    if (found == Table().end())
        return false;
    ++found->second.holders;
    return true;
}

bool ReleaseSheet(SheetHandle handle) {
    auto found = Table().find(handle);
    if (found == Table().end())
        return false;
    if (--found->second.holders <= 0)
        Table().erase(found);
    return true;
}

std::vector<SheetHandle> SheetHandles() {
    std::vector<SheetHandle> handles;
    for (const auto& [handle, entry] : Table())
        handles.push_back(handle);
    return handles;
}

int SheetCount() {
    return static_cast<int>(Table().size());
}

} // namespace sheetgrid
