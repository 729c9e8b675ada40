/*
 * Converts names between UTF-8 and UTF-16 and builds the upper-cased keys they are compared by.
 * Text from a caller goes through ForEachUtf16Unit, whose callback stores the units and may stop
 * it; names from a file come as UTF-16 and skip the name checks. Both paths fold case with
 * UpcaseUnit, so their keys can be compared.
 */
#include "platform/ole/cfb_names.h"

#include "types/utf8.h"

#include <algorithm>
#include <iterator>

namespace ole::detail {

namespace {

struct UpcasePair {
    char16_t lower;
    char16_t upper;
};

// Must stay sorted by lower, because UpcaseUnit searches it by halves.
constexpr UpcasePair kUpcase[] = {
#include "platform/ole/cfb_upcase_table.inc"
};

static_assert(std::size(kUpcase) > 1000, "the upper-case table is missing");

} // namespace

char16_t UpcaseUnit(char16_t unit) {
    if (unit < 0x80)
        return (unit >= u'a' && unit <= u'z') ? static_cast<char16_t>(unit - 0x20) : unit;
    const auto* end = std::end(kUpcase);
    const auto* it = std::lower_bound(std::begin(kUpcase), end, unit,
                                      [](const UpcasePair& p, char16_t u) { return p.lower < u; });
    // The search stops at the first entry not below the unit, which may be another unit's; a unit
    // without an entry stays as it is.
    return (it != end && it->lower == unit) ? it->upper : unit;
}

std::u16string MakeKey(std::u16string_view utf16) {
    std::u16string key(utf16);
    for (auto& unit : key)
        unit = UpcaseUnit(unit);
    return key;
}

namespace {

// Decodes strict UTF-8, handing each UTF-16 unit to put (which answers false to stop);
// false for malformed text or when put stopped.
template <typename Put>
bool ForEachUtf16Unit(std::string_view utf8, Put put) {
    std::size_t i = 0;
    while (i < utf8.size()) {
        const Utf8Char c = DecodeUtf8(utf8, i);
        // Only ASCII takes a single byte in UTF-8, so a length of 1 on a high byte means malformed
        // input.
        if (c.length == 1 && static_cast<unsigned char>(utf8[i]) >= 0x80)
            return false;
        char32_t cp = c.codePoint;
        if (cp >= 0x10000) {
            // U+1F600 leaves 0xF600, which splits into 0xD83D and 0xDC00 + 0x200 = 0xDE00.
            cp -= 0x10000;
            if (!put(static_cast<char16_t>(0xD800 + (cp >> 10))) ||
                !put(static_cast<char16_t>(0xDC00 + (cp & 0x3FF))))
                return false;
        } else if (!put(static_cast<char16_t>(cp))) {
            return false;
        }
        i += c.length;
    }
    return true;
}

bool ForbiddenInName(char16_t unit) {
    return unit == u'/' || unit == u'\\' || unit == u':' || unit == u'!';
}

} // namespace

bool Utf8ToUtf16(std::string_view utf8, std::u16string* out) {
    out->clear();
    // UTF-16 never needs more units than UTF-8 needs bytes, so this is enough.
    out->reserve(utf8.size());
    return ForEachUtf16Unit(utf8, [out](char16_t unit) {
        out->push_back(unit);
        return true;
    });
}

HRESULT MakeName(const char* text, Name* out) {
    Key key;
    // Has to come first: it proves the text well-formed and at most 31 units long, so the second
    // decoding below can fill its fixed buffer unchecked. On failure out is left untouched.
    const HRESULT hr = MakeNameKey(text, &key);
    if (FAILED(hr))
        return hr;
    const std::string_view utf8(text);
    char16_t utf16[kMaxNameUnits];
    std::size_t units = 0;
    ForEachUtf16Unit(utf8, [&](char16_t unit) {
        utf16[units++] = unit;
        return true;
    });
    out->utf8 = decltype(out->utf8)(utf8);
    out->utf16 = decltype(out->utf16)(std::u16string_view(utf16, units));
    out->key = key;
    return S_OK;
}

HRESULT MakeNameKey(const char* text, Key* out) {
    if (text == nullptr)
        return STG_E_INVALIDPOINTER;
    const std::string_view utf8(text);
    if (utf8.empty())
        return STG_E_INVALIDNAME;
    char16_t units[kMaxNameUnits];
    std::size_t size = 0;
    const bool decoded = ForEachUtf16Unit(utf8, [&](char16_t unit) {
        // Tested before the store, so the 32nd unit fails the whole name instead of being cut off.
        if (size == kMaxNameUnits || ForbiddenInName(unit))
            return false;
        units[size++] = UpcaseUnit(unit);
        return true;
    });
    if (!decoded)
        return STG_E_INVALIDNAME;
    *out = Key(std::u16string_view(units, size));
    return S_OK;
}

Name NameFromFile(std::u16string_view utf16) {
    // Cut before anything else, as the key buffer below holds only this many units.
    utf16 = utf16.substr(0, kMaxNameUnits);
    Name name;
    name.utf16 = decltype(name.utf16)(utf16);
    name.utf8 = decltype(name.utf8)(Utf16ToUtf8(utf16));
    char16_t key[kMaxNameUnits];
    for (std::size_t i = 0; i < utf16.size(); ++i)
        key[i] = UpcaseUnit(utf16[i]);
    name.key = Key(std::u16string_view(key, utf16.size()));
    return name;
}

} // namespace ole::detail
