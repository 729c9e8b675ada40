#pragma once
// The attributes each kind of page object has: their codes, value types, the values they
// accept and the values new objects start with. Adding an attribute is adding a row.

#include "engines/pagewin/pagewin_api.h"
#include "platform/win/wintypes.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <variant>

namespace pagewin {

enum class ValueType {
    Signed,   // a 32-bit signed integer within [minimum, maximum]
    Unsigned, // a 32-bit unsigned integer within [minimum, maximum], or as `accepts` decides
    Flag,     // 0 or 1; any non-zero value is stored as 1
    Text,     // UTF-8 text of 1 to maxBytes bytes, without zero bytes
};

// Integer values are kept as their 32 bits; the type tells how to read them.
using AttributeValue = std::variant<std::uint32_t, std::string>;

struct AttributeSpec {
    UINT code = 0;
    ValueType type = ValueType::Signed;
    std::int64_t minimum = 0;
    std::int64_t maximum = 0;
    bool (*accepts)(std::uint32_t) = nullptr; // replaces the range check when set
    std::size_t maxBytes = 0;
    AttributeValue initial;
};

// The row of a code; null when no kind has it.
const AttributeSpec* FindAttribute(UINT code);
// Every attribute of a kind, in code order.
std::span<const AttributeSpec> AttributesOf(Kind kind);

// Checks a value against the row, normalising a flag; kResultOk or kErrorBadValue.
DWORD CheckValue(const AttributeSpec& row, AttributeValue& value);

// The value an entry argument carries for the row (integers: its low 32 bits when it fits
// 32 bits signed or unsigned; text: the zero-terminated text it points to, read no further
// than one byte past the longest accepted value). Unchecked: CheckValue decides.
DWORD ValueFromArgument(const AttributeSpec& row, LPARAM argument, AttributeValue& value);

// The entry answer for a stored value; a text value is copied with its terminator to the
// buffer `index` points to and answers its length. Null buffer: kErrorBadValue.
DWORD ArgumentFromValue(const AttributeSpec& row, const AttributeValue& value, LPARAM index, LPARAM& answer);

// The face new text starts with: a sans-serif face every Linux desktop has.
inline constexpr char kDefaultFace[] = "DejaVu Sans";

} // namespace pagewin
