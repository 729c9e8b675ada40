#pragma once
// The attributes each kind of page object has: their codes, value types, the values they
// accept and the values new objects start with. Adding an attribute is adding a row.

#include "engines/pagewin/attributes_api.h"
#include "platform/win/wintypes.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <variant>
#include <vector>

namespace pagewin {

enum class ValueType {
    Signed,   // a 32-bit signed integer within [minimum, maximum]
    Unsigned, // a 32-bit unsigned integer within [minimum, maximum], or as `accepts` decides
    Flag,     // 0 or 1; any non-zero value is stored as 1
    Text,     // UTF-8 text of 1 to maxBytes bytes, without zero bytes (0 bytes too when minimum is 0)
    FlagWord, // 32 bits of flags, set by the flag rule (pagewin_api.h); bits 0 and 1 stay clear
    Real,     // a finite double within [minimum, maximum], passed by pointer
    Rect,     // a Rectangle, passed by pointer; left <= right and bottom <= top
};

// Integer values are kept as their 32 bits; the type tells how to read them.
using AttributeValue = std::variant<std::uint32_t, std::string, double, Rectangle>;

bool operator==(const Rectangle& a, const Rectangle& b);

struct AttributeSpec {
    UINT code = 0;
    ValueType type = ValueType::Signed;
    std::int64_t minimum = 0;
    std::int64_t maximum = 0;
    bool (*accepts)(std::uint32_t) = nullptr; // replaces the range check when set
    std::size_t maxBytes = 0;
    AttributeValue initial;
    std::uint32_t kinds = 0; // attributes every object may have (kind 0): the kinds that have it, by bit
};

// The row of a code; null when no kind has it.
const AttributeSpec* FindAttribute(UINT code);
// Every attribute of a kind, in code order: the kind's own and those of kind 0 it has.
std::vector<AttributeSpec> AttributesOf(Kind kind);

// Checks a value against the row, normalising a flag; kResultOk or kErrorBadValue.
DWORD CheckValue(const AttributeSpec& row, AttributeValue& value);

// A flag word written by the flag rule over the word it replaces.
std::uint32_t ApplyFlagRule(std::uint32_t old, std::uint32_t written);

// The value an entry argument carries for the row (integers: its low 32 bits when it fits
// 32 bits signed or unsigned; text: the zero-terminated text it points to, read no further
// than one byte past the longest accepted value). Unchecked: CheckValue decides.
DWORD ValueFromArgument(const AttributeSpec& row, LPARAM argument, AttributeValue& value);

// The entry answer for a stored value; a text value is copied with its terminator to the
// buffer `index` points to and answers its length. Null buffer: kErrorBadValue.
DWORD ArgumentFromValue(const AttributeSpec& row, const AttributeValue& value, LPARAM index, LPARAM& answer);

// A data set keeps each dimension's column under codes of its own; kDataDimension chooses
// which of them kDataColumn, kDataSecondColumn, kDataColumnRole, kDataStatistic, kDataRowOrigin
// and kDataRowStep reach.
inline constexpr unsigned kDataDimensionsMost = 6;
inline constexpr UINT kDataColumnOf = 0x9A0;       // + dimension - 1
inline constexpr UINT kDataSecondColumnOf = 0x9B0; // + dimension - 1
inline constexpr UINT kDataRoleOf = 0x9C0;         // + dimension - 1
inline constexpr UINT kDataStatisticOf = 0x9D0;    // + dimension - 1
inline constexpr UINT kDataRowOriginOf = 0x9E0;    // + dimension - 1
inline constexpr UINT kDataRowStepOf = 0x9F0;      // + dimension - 1

// The formats of a date axis's second row of labels (kAxisDateFormat and kAxisTimeFormat
// written with the minor part selected).
inline constexpr UINT kAxisSecondDateFormat = 0x4F0;
inline constexpr UINT kAxisSecondTimeFormat = 0x4F1;

// Which data set the next kPlotRestyle write restyles, and which line set (LineSetKind) a
// kind-10 object is.
inline constexpr UINT kPlotRestyleCursor = 0x3F0;
inline constexpr UINT kLineSetKind = 0xAF0;

// The axis a plot draws against in each dimension (0: the graph's first axis of the dimension).
inline constexpr UINT kPlotAxisOf = 0x3F1; // + dimension - 1
inline constexpr unsigned kPlotAxisDimensions = 3;

// Whether the attribute's value names another object (a handle).
bool NamesObject(UINT code);

// The face new text starts with: a sans-serif face every Linux desktop has.
inline constexpr char kDefaultFace[] = "DejaVu Sans";

} // namespace pagewin
