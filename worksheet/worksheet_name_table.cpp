/*
 * Joins two stores of names behind one table: titles held by the worksheet engine for column keys,
 * and the base class's list for other keys. A lookup by name tries the titles first, then the
 * list. Iteration reuses one entry whose key records the current column, so a caller must take
 * what it needs before the next step.
 */
#include "worksheet/worksheet_name_table.h"

#include "engines/sheetgrid/sheetgrid_api.h"

#include <cstring>

namespace {

// The column's title into title (kTitleBuffer bytes); false when it has none.
bool ColumnTitle(WORD handle, int column, char* title) {
    title[0] = '\0';
    auto* get = sheetgrid::Entry<sheetgrid::Ordinal::GetColumnTitle>();
    return get && get(handle, column, title) && title[0] != '\0';
}

} // namespace

WorksheetNameTable::WorksheetNameTable(WORD handle) : handle_(handle) {}

DataResult WorksheetNameTable::Add(const char* name, const BindingKey& key) {
    // This runs for other keys too, so a name that titles a column cannot also enter the list.
    // Giving a column the title it already has is a duplicate as well.
    if (FindTitledColumn(name) >= 0) {
        return kDataDuplicateName;
    }
    if (!IsColumnKey(key)) {
        return NameBindingTable::Add(name, key);
    }
    if (FindName(name)) {
        return kDataDuplicateName;
    }
    auto* set = sheetgrid::Entry<sheetgrid::Ordinal::SetColumnTitle>();
    if (!set || set(handle_, ColumnOfKey(key), name ? name : "") != 0) {
        return kDataEngineRefused;
    }
    return kDataOk;
}

DataResult WorksheetNameTable::Remove(const BindingKey& key) {
    if (!IsColumnKey(key)) {
        return NameBindingTable::Remove(key);
    }
    auto* set = sheetgrid::Entry<sheetgrid::Ordinal::SetColumnTitle>();
    if (!set || set(handle_, ColumnOfKey(key), "") != 0) {
        return kDataEngineRefused;
    }
    return kDataOk;
}

NameBindingEntry* WorksheetNameTable::GetFirst() {
    auto* lastColumn = sheetgrid::Entry<sheetgrid::Ordinal::LastColumn>();
    int last = -1;
    if (lastColumn && lastColumn(handle_, &last, 0) != 0) {
        last = -1;
    }
    const int titled = TitledColumnFrom(last);
    if (titled >= 0) {
        return ColumnEntry(titled);
    }
    columnEntry_.reset();
    return NameBindingTable::GetFirst();
}

NameBindingEntry* WorksheetNameTable::GetNext(NameBindingEntry* entry) {
    // The null test matters: columnEntry_ is also null while no column is handed out, so a null
    // entry would match it and be dereferenced below.
    if (!entry || entry != columnEntry_.get()) {
        return NameBindingTable::GetNext(entry);
    }
    // With titles on columns 0, 2 and 5, GetFirst gives 5; the next searches start at 4 and 1 and
    // give 2 and 0; the one from -1 finds none and the list begins.
    const int titled = TitledColumnFrom(ColumnOfKey(entry->key) - 1);
    if (titled >= 0) {
        return ColumnEntry(titled);
    }
    // This frees the entry the caller passed in, so that pointer must not be used again.
    columnEntry_.reset();
    return NameBindingTable::GetFirst();
}

int WorksheetNameTable::GetName(const BindingKey& key, char* buffer, int size) {
    if (!IsColumnKey(key)) {
        return NameBindingTable::GetName(key, buffer, size);
    }
    char title[sheetgrid::kTitleBuffer];
    ColumnTitle(handle_, ColumnOfKey(key), title);
    const int length = static_cast<int>(std::strlen(title));
    CopyName(title, length, buffer, size);
    // The full title's length, whatever size the caller gave.
    return length;
}

DataResult WorksheetNameTable::GetKey(const char* name, BindingKey* out) {
    const int column = FindTitledColumn(name);
    if (column < 0) {
        return NameBindingTable::GetKey(name, out);
    }
    if (out) {
        *out = MakeColumnKey(column);
    }
    return kDataOk;
}

int WorksheetNameTable::FindTitledColumn(const char* name) const {
    auto* find = sheetgrid::Entry<sheetgrid::Ordinal::FindColumnTitle>();
    if (!find || !name) {
        return -1;
    }
    const auto answer = static_cast<DWORD>(find(handle_, name));
    // The column comes in the low word, so 5 is column 5; an answer with high bits set, such as
    // -1, means no match.
    return HIWORD(answer) == 0 ? LOWORD(answer) : -1;
}

int WorksheetNameTable::TitledColumnFrom(int column) const {
    char title[sheetgrid::kTitleBuffer];
    for (; column >= 0; --column) {
        if (ColumnTitle(handle_, column, title)) {
            return column;
        }
    }
    return -1;
}

NameBindingEntry* WorksheetNameTable::ColumnEntry(int column) {
    if (!columnEntry_) {
        columnEntry_ = std::make_unique<NameBindingEntry>();
    }
    char title[sheetgrid::kTitleBuffer];
    ColumnTitle(handle_, column, title);
    StoreName(*columnEntry_, title);
    columnEntry_->key = MakeColumnKey(column);
    columnEntry_->next = nullptr;
    return columnEntry_.get();
}
