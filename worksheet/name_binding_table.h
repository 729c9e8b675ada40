#pragma once
// Names bound to 16-byte keys: the column names of a data block, and any other names a block's
// user keeps beside them. A column's key is a missing cell value that carries the column
// number (MakeColumnKey); other keys are arbitrary 16-byte values compared word by word.

#include "worksheet/data_result.h"

#include <cstdint>

struct BindingKey {
    std::uint32_t words[4] = {};

    friend bool operator==(const BindingKey&, const BindingKey&) = default;
};
static_assert(sizeof(BindingKey) == 16);

// The key of a column: words {column, 0, column, all ones}, which in cell-value layout is a
// missing value.
BindingKey MakeColumnKey(int column);
bool IsColumnKey(const BindingKey& key);
int ColumnOfKey(const BindingKey& key);

// One binding. The name field holds at most kMaxNameBytes bytes and a terminator.
struct NameBindingEntry {
    static constexpr int kMaxNameBytes = 30;

    NameBindingEntry* next = nullptr;
    char name[32] = {};
    BindingKey key;
};

// A singly linked list of bindings, newest first. Names compare case-blind and are stored cut
// to 30 bytes on a character boundary; keys compare exactly.
class NameBindingTable {
public:
    NameBindingTable() = default;
    NameBindingTable(const NameBindingTable&) = delete;
    NameBindingTable& operator=(const NameBindingTable&) = delete;
    virtual ~NameBindingTable();

    // The operations, in their fixed order.
    // kDataDuplicateName when the name is bound already (whatever its key); when the key is
    // bound, its name is replaced; else a new binding goes to the head.
    virtual DataResult Add(const char* name, const BindingKey& key);
    // kDataNotFound when no binding has the key.
    virtual DataResult Remove(const BindingKey& key);
    // Iteration: the first binding, then the one after each; null at the end.
    virtual NameBindingEntry* GetFirst();
    virtual NameBindingEntry* GetNext(NameBindingEntry* entry);
    // The length of the key's name (0 for an unknown key). The name is copied only when
    // buffer is given and the length is less than size; otherwise a given buffer of size > 0
    // is left holding the empty text.
    virtual int GetName(const BindingKey& key, char* buffer, int size);
    // kDataNotFound for an unknown name; else the key is copied to out when given.
    virtual DataResult GetKey(const char* name, BindingKey* out);

    // Unlinks and frees the binding with that name, when there is one.
    void RemoveByName(const char* name);
    // Frees every binding.
    void Clear();

protected:
    NameBindingEntry* FindName(const char* name) const;
    NameBindingEntry* FindKey(const BindingKey& key) const;
    // Copies name into the entry's field, cut to fit.
    static void StoreName(NameBindingEntry& entry, const char* name);
    // Copies a name of length bytes to buffer as GetName promises.
    static void CopyName(const char* name, int length, char* buffer, int size);

private:
    NameBindingEntry* head_ = nullptr;
};
