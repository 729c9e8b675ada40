#pragma once
// Elements as committed: an immutable tree that transaction levels, copies and the file
// writer share. A storage's children are kept in the format's name order.

#include "platform/ole/cfb_names.h"
#include "platform/ole/content.h"
#include "platform/ole/guid.h"
#include "platform/ole/storage.h"

#include <map>
#include <memory>

namespace ole::detail {

enum class Kind : std::uint8_t { Storage = 1, Stream = 2, Root = 5 };

struct Meta {
    Name name;
    CLSID clsid;
    DWORD stateBits = 0;
    FILETIME ctime;
    FILETIME mtime;
};

struct Elem;
using ElemPtr = std::shared_ptr<const Elem>;
using ChildMap = std::map<Key, ElemPtr, KeyLess>;

struct Elem {
    Kind kind = Kind::Stream;
    Meta meta;
    ContentPtr content;                       // streams
    std::shared_ptr<const ChildMap> children; // storages and the root; never null for them

    bool IsStream() const { return kind == Kind::Stream; }
    std::uint64_t Size() const { return content ? content->Size() : 0; }
};

// The deepest nesting of storages accepted, so that walking a tree never runs out of stack.
constexpr int kMaxDepth = 200;

FILETIME FileTimeNow();

GUID ReadGuid(const std::uint8_t* p);
void WriteGuid(std::uint8_t* p, const GUID& guid);

} // namespace ole::detail
