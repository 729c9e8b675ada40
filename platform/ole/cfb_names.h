#pragma once
// Element names of compound files: UTF-8 in the interface, UTF-16 in the file, compared
// case-blind by the format's rule (shorter names first, then code unit by code unit after
// simple upper-casing), which also orders the directory's sibling trees.

#include "platform/ole/hresult.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace ole::detail {

constexpr std::size_t kMaxNameUnits = 31;

// An element name in its three forms. `key` is the upper-cased UTF-16 form that equality
// and order use.
struct Name {
    std::string utf8;
    std::u16string utf16;
    std::u16string key;
};

// Order of keys: shorter first, then by code unit.
struct KeyLess {
    bool operator()(const std::u16string& a, const std::u16string& b) const {
        if (a.size() != b.size())
            return a.size() < b.size();
        return a < b;
    }
};

char16_t UpcaseUnit(char16_t unit);
std::u16string MakeKey(std::u16string_view utf16);

// Strict conversion: false for malformed UTF-8 (overlong forms, surrogates, past U+10FFFF).
bool Utf8ToUtf16(std::string_view utf8, std::u16string* out);
// Lossy conversion: an unpaired surrogate becomes U+FFFD.
std::string Utf16ToUtf8(std::u16string_view utf16);

// Checks a name given by a caller: STG_E_INVALIDPOINTER for null, STG_E_INVALIDNAME for
// an empty name, malformed UTF-8, more than 31 UTF-16 units or one of / \ : !.
HRESULT MakeName(const char* text, Name* out);
// A name read from a file (kept as it was, even when another writer broke the rules).
Name NameFromFile(std::u16string_view utf16);

} // namespace ole::detail
