/*
 * Keeps name and key pairs in a linked list that owns its entries, and finds them by walking from
 * the head. Lookups by name compare case-folded texts; lookups by key compare all four words. Add
 * keeps each key to one entry, and a pointer given out for iteration holds only until its entry is
 * removed.
 */
#include "worksheet/name_binding_table.h"

#include "platform/win/text_encoding.h"

#include <cstring>
#include <new>
#include <string>
#include <string_view>

namespace {

constexpr std::uint32_t kAllOnes = 0xFFFFFFFF;

// A null name is treated as the empty name.
std::string_view NameView(const char* name) {
    return name ? std::string_view(name) : std::string_view();
}

} // namespace

// Column 5 becomes {5, 0, 5, 0xFFFFFFFF}; the number stands twice, which IsColumnKey tests.
BindingKey MakeColumnKey(int column) {
    const auto word = static_cast<std::uint32_t>(column);
    return BindingKey{{word, 0, word, kAllOnes}};
}

bool IsColumnKey(const BindingKey& key) {
    return key.words[0] == key.words[2] && key.words[1] == 0 && key.words[3] == kAllOnes;
}

// Reads the first word without a check, so the key should have passed IsColumnKey.
int ColumnOfKey(const BindingKey& key) {
    return static_cast<int>(key.words[0]);
}

NameBindingTable::~NameBindingTable() {
    Clear();
}

DataResult NameBindingTable::Add(const char* name, const BindingKey& key) {
    // The name is tested first, so giving a key the name it already has, even in other case, is
    // refused as a duplicate.
    if (FindName(name)) {
        return kDataDuplicateName;
    }
    // Renaming keeps the entry's place in the list.
    if (NameBindingEntry* bound = FindKey(key)) {
        StoreName(*bound, name);
        return kDataOk;
    }
    auto* entry = new (std::nothrow) NameBindingEntry;
    if (!entry) {
        return kDataOutOfMemory;
    }
    StoreName(*entry, name);
    entry->key = key;
    entry->next = head_;
    head_ = entry;
    return kDataOk;
}

DataResult NameBindingTable::Remove(const BindingKey& key) {
    // link points at the pointer that leads to the entry, so the head is unlinked like any other.
    for (NameBindingEntry** link = &head_; *link; link = &(*link)->next) {
        if ((*link)->key == key) {
            NameBindingEntry* entry = *link;
            *link = entry->next;
            delete entry;
            return kDataOk;
        }
    }
    return kDataNotFound;
}

NameBindingEntry* NameBindingTable::GetFirst() {
    return head_;
}

// Fetch the next entry before removing this one, as removal frees it.
NameBindingEntry* NameBindingTable::GetNext(NameBindingEntry* entry) {
    return entry ? entry->next : nullptr;
}

// The full length is returned even when the name is not copied, so a caller can learn the size
// needed: a 5-byte name needs 6.
int NameBindingTable::GetName(const BindingKey& key, char* buffer, int size) {
    const NameBindingEntry* entry = FindKey(key);
    const char* name = entry ? entry->name : "";
    const int length = static_cast<int>(std::strlen(name));
    CopyName(name, length, buffer, size);
    return length;
}

DataResult NameBindingTable::GetKey(const char* name, BindingKey* out) {
    const NameBindingEntry* entry = FindName(name);
    if (!entry) {
        return kDataNotFound;
    }
    if (out) {
        *out = entry->key;
    }
    return kDataOk;
}

void NameBindingTable::RemoveByName(const char* name) {
    const std::string folded = win::FoldCase(NameView(name));
    for (NameBindingEntry** link = &head_; *link; link = &(*link)->next) {
        if (win::FoldCase((*link)->name) == folded) {
            NameBindingEntry* entry = *link;
            *link = entry->next;
            delete entry;
            return;
        }
    }
}

void NameBindingTable::Clear() {
    while (head_) {
        NameBindingEntry* entry = head_;
        head_ = entry->next;
        delete entry;
    }
}

NameBindingEntry* NameBindingTable::FindName(const char* name) const {
    const std::string folded = win::FoldCase(NameView(name));
    for (NameBindingEntry* entry = head_; entry; entry = entry->next) {
        if (win::FoldCase(entry->name) == folded) {
            return entry;
        }
    }
    return nullptr;
}

NameBindingEntry* NameBindingTable::FindKey(const BindingKey& key) const {
    for (NameBindingEntry* entry = head_; entry; entry = entry->next) {
        if (entry->key == key) {
            return entry;
        }
    }
    return nullptr;
}

void NameBindingTable::StoreName(NameBindingEntry& entry, const char* name) {
    win::CopyTextCut(NameView(name), entry.name, NameBindingEntry::kMaxNameBytes + 1);
}

void NameBindingTable::CopyName(const char* name, int length, char* buffer, int size) {
    if (!buffer || size <= 0) {
        return;
    }
    // length must be the name's exact strlen, since the byte after it is copied as the terminator.
    if (length < size) {
        std::memcpy(buffer, name, static_cast<std::size_t>(length) + 1);
    } else {
        buffer[0] = '\0';
    }
}
