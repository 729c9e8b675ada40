#include "platform/ole/cfb_names.h"

#include <algorithm>
#include <cstdint>
#include <iterator>

namespace ole::detail {

namespace {

struct UpcasePair {
    char16_t lower;
    char16_t upper;
};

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
bool DecodeUtf8(std::string_view utf8, Put put) {
    std::size_t i = 0;
    while (i < utf8.size()) {
        const auto b0 = static_cast<unsigned char>(utf8[i]);
        std::uint32_t cp = 0;
        std::size_t extra = 0;
        if (b0 < 0x80) {
            cp = b0;
        } else if (b0 >= 0xC2 && b0 <= 0xDF) {
            cp = b0 & 0x1F;
            extra = 1;
        } else if (b0 >= 0xE0 && b0 <= 0xEF) {
            cp = b0 & 0x0F;
            extra = 2;
        } else if (b0 >= 0xF0 && b0 <= 0xF4) {
            cp = b0 & 0x07;
            extra = 3;
        } else {
            return false;
        }
        if (i + extra >= utf8.size() && extra > 0)
            return false;
        for (std::size_t k = 1; k <= extra; ++k) {
            const auto b = static_cast<unsigned char>(utf8[i + k]);
            if ((b & 0xC0) != 0x80)
                return false;
            cp = (cp << 6) | (b & 0x3F);
        }
        if ((extra == 2 && cp < 0x800) || (extra == 3 && (cp < 0x10000 || cp > 0x10FFFF)) ||
            (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        if (cp >= 0x10000) {
            cp -= 0x10000;
            if (!put(static_cast<char16_t>(0xD800 + (cp >> 10))) ||
                !put(static_cast<char16_t>(0xDC00 + (cp & 0x3FF))))
                return false;
        } else if (!put(static_cast<char16_t>(cp))) {
            return false;
        }
        i += extra + 1;
    }
    return true;
}

bool ForbiddenInName(char16_t unit) {
    return unit == u'/' || unit == u'\\' || unit == u':' || unit == u'!';
}

} // namespace

bool Utf8ToUtf16(std::string_view utf8, std::u16string* out) {
    out->clear();
    out->reserve(utf8.size());
    return DecodeUtf8(utf8, [out](char16_t unit) {
        out->push_back(unit);
        return true;
    });
}

namespace {

// Encodes UTF-16 as UTF-8, handing each byte to put; an unpaired surrogate becomes U+FFFD.
template <typename Put>
void EncodeUtf8(std::u16string_view utf16, Put put) {
    for (std::size_t i = 0; i < utf16.size(); ++i) {
        std::uint32_t cp = utf16[i];
        if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < utf16.size() && utf16[i + 1] >= 0xDC00 &&
            utf16[i + 1] <= 0xDFFF) {
            cp = 0x10000 + ((cp - 0xD800) << 10) + (utf16[i + 1] - 0xDC00);
            ++i;
        } else if (cp >= 0xD800 && cp <= 0xDFFF) {
            cp = 0xFFFD;
        }
        if (cp < 0x80) {
            put(static_cast<char>(cp));
        } else if (cp < 0x800) {
            put(static_cast<char>(0xC0 | (cp >> 6)));
            put(static_cast<char>(0x80 | (cp & 0x3F)));
        } else if (cp < 0x10000) {
            put(static_cast<char>(0xE0 | (cp >> 12)));
            put(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            put(static_cast<char>(0x80 | (cp & 0x3F)));
        } else {
            put(static_cast<char>(0xF0 | (cp >> 18)));
            put(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
            put(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            put(static_cast<char>(0x80 | (cp & 0x3F)));
        }
    }
}

} // namespace

std::string Utf16ToUtf8(std::u16string_view utf16) {
    std::string out;
    out.reserve(utf16.size());
    EncodeUtf8(utf16, [&out](char c) { out.push_back(c); });
    return out;
}

HRESULT MakeName(const char* text, Name* out) {
    Key key;
    const HRESULT hr = MakeNameKey(text, &key);
    if (FAILED(hr))
        return hr;
    const std::string_view utf8(text);
    char16_t utf16[kMaxNameUnits];
    std::size_t units = 0;
    DecodeUtf8(utf8, [&](char16_t unit) {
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
    const bool decoded = DecodeUtf8(utf8, [&](char16_t unit) {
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
    utf16 = utf16.substr(0, kMaxNameUnits);
    Name name;
    name.utf16 = decltype(name.utf16)(utf16);
    char utf8[3 * kMaxNameUnits];
    std::size_t bytes = 0;
    EncodeUtf8(utf16, [&](char c) { utf8[bytes++] = c; });
    name.utf8 = decltype(name.utf8)(std::string_view(utf8, bytes));
    char16_t key[kMaxNameUnits];
    for (std::size_t i = 0; i < utf16.size(); ++i)
        key[i] = UpcaseUnit(utf16[i]);
    name.key = Key(std::u16string_view(key, utf16.size()));
    return name;
}

} // namespace ole::detail
