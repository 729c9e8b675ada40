#pragma once
// Element names of compound files: UTF-8 in the interface, UTF-16 in the file, compared
// case-blind by the format's rule (shorter names first, then code unit by code unit after
// simple upper-casing), which also orders the directory's sibling trees.

#include "platform/ole/hresult.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace ole::detail {

constexpr std::size_t kMaxNameUnits = 31;

// Text of at most N units kept in place, so that names are made, copied and used as map
// keys without allocating. Longer text is cut to N units (names never are longer).
template <typename Char, std::size_t N>
class ShortText {
public:
    using View = std::basic_string_view<Char>;
    static_assert(N < 256, "the size is kept in one byte");

    ShortText() = default;
    explicit ShortText(View text) : size_(static_cast<std::uint8_t>(std::min(text.size(), N))) {
        std::copy_n(text.data(), size_, units_);
    }
    View view() const { return View(units_, size_); }
    operator View() const { return view(); }
    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    friend bool operator==(const ShortText& a, const ShortText& b) { return a.view() == b.view(); }

private:
    Char units_[N] = {};
    std::uint8_t size_ = 0;
};

// The upper-cased UTF-16 form of a name, which equality and order use.
using Key = ShortText<char16_t, kMaxNameUnits>;

// An element name in its three forms. A UTF-16 unit takes at most three bytes of UTF-8.
struct Name {
    ShortText<char, 3 * kMaxNameUnits> utf8;
    ShortText<char16_t, kMaxNameUnits> utf16;
    Key key;
};

// Order of keys: shorter first, then by code unit. Maps keyed by names may be searched
// with views of keys.
struct KeyLess {
    using is_transparent = void;
    bool operator()(std::u16string_view a, std::u16string_view b) const {
        if (a.size() != b.size())
            return a.size() < b.size();
        std::size_t i = 0;
        if constexpr (std::endian::native == std::endian::little) {
            // Four units at a time: the lowest differing bits belong to the first
            // differing unit.
            for (; i + 4 <= a.size(); i += 4) {
                std::uint64_t x;
                std::uint64_t y;
                std::memcpy(&x, a.data() + i, sizeof x);
                std::memcpy(&y, b.data() + i, sizeof y);
                if (x != y) {
                    const std::size_t unit = static_cast<std::size_t>(std::countr_zero(x ^ y)) / 16;
                    return a[i + unit] < b[i + unit];
                }
            }
        }
        for (; i < a.size(); ++i) {
            if (a[i] != b[i])
                return a[i] < b[i];
        }
        return false;
    }
};

char16_t UpcaseUnit(char16_t unit);
std::u16string MakeKey(std::u16string_view utf16);

// Strict conversion: false for malformed UTF-8 (overlong forms, surrogates, past U+10FFFF).
bool Utf8ToUtf16(std::string_view utf8, std::u16string* out);

// Checks a name given by a caller: STG_E_INVALIDPOINTER for null, STG_E_INVALIDNAME for
// an empty name, malformed UTF-8, more than 31 UTF-16 units or one of / \ : !.
HRESULT MakeName(const char* text, Name* out);
// The key of a name given by a caller, with the checks and results of MakeName.
HRESULT MakeNameKey(const char* text, Key* out);
// A name read from a file (kept as it was, even when another writer broke the rules).
Name NameFromFile(std::u16string_view utf16);

} // namespace ole::detail
