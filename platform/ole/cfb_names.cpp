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

bool Utf8ToUtf16(std::string_view utf8, std::u16string* out) {
    out->clear();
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
            out->push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
            out->push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
        } else {
            out->push_back(static_cast<char16_t>(cp));
        }
        i += extra + 1;
    }
    return true;
}

std::string Utf16ToUtf8(std::u16string_view utf16) {
    std::string out;
    out.reserve(utf16.size());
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
            out.push_back(static_cast<char>(cp));
        } else if (cp < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else if (cp < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        }
    }
    return out;
}

HRESULT MakeName(const char* text, Name* out) {
    if (text == nullptr)
        return STG_E_INVALIDPOINTER;
    const std::string_view utf8(text);
    if (utf8.empty())
        return STG_E_INVALIDNAME;
    std::u16string utf16;
    if (!Utf8ToUtf16(utf8, &utf16) || utf16.size() > kMaxNameUnits)
        return STG_E_INVALIDNAME;
    for (char16_t unit : utf16) {
        if (unit == u'/' || unit == u'\\' || unit == u':' || unit == u'!')
            return STG_E_INVALIDNAME;
    }
    out->utf8 = std::string(utf8);
    out->key = MakeKey(utf16);
    out->utf16 = std::move(utf16);
    return S_OK;
}

Name NameFromFile(std::u16string_view utf16) {
    Name name;
    name.utf16 = std::u16string(utf16);
    name.utf8 = Utf16ToUtf8(utf16);
    name.key = MakeKey(utf16);
    return name;
}

} // namespace ole::detail
