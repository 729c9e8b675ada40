#pragma once
// The names of a worksheet-backed block: a column's name is the worksheet's column title,
// kept by the worksheet engine; bindings to other keys live in the table's own list.
// Iteration gives the titled columns from the last down to the first, then the list.

#include "platform/win/wintypes.h"
#include "worksheet/name_binding_table.h"

#include <memory>

class WorksheetNameTable : public NameBindingTable {
public:
    explicit WorksheetNameTable(WORD handle);

    // A name that titles a column already is a duplicate. A column key sets the column's
    // title (kDataEngineRefused when the engine refuses), unless the list holds the name.
    DataResult Add(const char* name, const BindingKey& key) override;
    // A column key clears the column's title.
    DataResult Remove(const BindingKey& key) override;
    // The entries handed out for titled columns belong to the table and are reused from one
    // step to the next; after the first column the list's own bindings follow.
    NameBindingEntry* GetFirst() override;
    NameBindingEntry* GetNext(NameBindingEntry* entry) override;
    // A column key gives the column's title (0 for an untitled column).
    int GetName(const BindingKey& key, char* buffer, int size) override;
    // A column titled name gives its column key.
    DataResult GetKey(const char* name, BindingKey* out) override;

private:
    // The column titled with name, or -1.
    int FindTitledColumn(const char* name) const;
    // The highest titled column at or below column, or -1.
    int TitledColumnFrom(int column) const;
    // The column entry set to the given titled column.
    NameBindingEntry* ColumnEntry(int column);

    WORD handle_;
    std::unique_ptr<NameBindingEntry> columnEntry_;
};
