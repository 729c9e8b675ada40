/*
 * Keeps a table with one row per attribute and uses it to judge values and to carry them between
 * entry arguments and stored form. A write finds its row by code, unpacks the argument into a
 * variant, then has that variant checked, because unpacking alone applies no range. A read packs
 * the stored variant back into an argument. The table is built on first use and never changed
 * afterwards, so the row pointers and spans handed out stay valid.
 */
#include "engines/pagewin/attribute_schema.h"

#include "platform/win/text_encoding.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <vector>

namespace pagewin {
namespace {

// A colour: an RGB value, or automatic, or none.
bool IsColour(std::uint32_t value) {
    return value <= 0x00FFFFFF || value == kColourAutomatic || value == kColourNone;
}

AttributeSpec Integer(UINT code, ValueType type, std::int64_t minimum, std::int64_t maximum,
                      std::int64_t initial) {
    AttributeSpec row;
    row.code = code;
    row.type = type;
    row.minimum = minimum;
    row.maximum = maximum;
    // The cast picks the variant's integer alternative and keeps the low 32 bits, so a negative
    // start value would be stored in two's complement.
    row.initial = static_cast<std::uint32_t>(initial);
    return row;
}

AttributeSpec Colour(UINT code, COLORREF initial) {
    // The range given here plays no part in checking, since CheckValue returns the verdict of
    // `accepts` before it gets to the bounds.
    AttributeSpec row = Integer(code, ValueType::Unsigned, 0, 0xFFFFFFFF, initial);
    row.accepts = &IsColour;
    return row;
}

AttributeSpec Flag(UINT code, bool initial) {
    return Integer(code, ValueType::Flag, 0, 1, initial ? 1 : 0);
}

AttributeSpec Text(UINT code, std::size_t maxBytes, const char* initial) {
    AttributeSpec row;
    row.code = code;
    row.type = ValueType::Text;
    // The limit leaves out the terminator: the face row passes 31, so a longest name and its zero
    // byte fill a 32-byte buffer.
    row.maxBytes = maxBytes;
    row.initial = std::string(initial);
    return row;
}

std::vector<AttributeSpec> MakeTable() {
    std::vector<AttributeSpec> table = {
        Colour(kTextColour, 0x000000),
        Text(kTextFace, kFaceNameBytes - 1, kDefaultFace),
        Integer(kTextSize, ValueType::Signed, 1, 20000, 166), // 12 points
        Integer(kTextWeight, ValueType::Signed, 1, 1000, kWeightNormal),
        Flag(kTextItalic, false),
        Flag(kTextUnderline, false),
        Integer(kTextLineSpacing, ValueType::Signed, 10, 1000, 100),
        Integer(kTextAlignment, ValueType::Signed, kAlignLeft, kAlignRight, kAlignLeft),
        Integer(kTextRotation, ValueType::Signed, 0, 3599, 0),
        Integer(kPageDataLink, ValueType::Unsigned, 0, 0xFFFFFFFF, 0),
        Integer(kLinkSheet, ValueType::Unsigned, 0, 0xFFFF, 0),
        Integer(kLinkDataSheet, ValueType::Unsigned, 0, 0xFFFF, 0),
    };
    // Rows may be listed above in any order, but FindAttribute's binary search needs them sorted.
    // As the kind is the code's high byte, sorting also puts each kind's rows side by side for
    // AttributesOf. Codes must be unique, or which duplicate is found is left to chance.
    std::sort(table.begin(), table.end(),
              [](const AttributeSpec& a, const AttributeSpec& b) { return a.code < b.code; });
    return table;
}

// Every attribute, sorted by code (so by kind).
const std::vector<AttributeSpec>& Table() {
    static const std::vector<AttributeSpec> table = MakeTable();
    return table;
}

} // namespace

const AttributeSpec* FindAttribute(UINT code) {
    const auto& table = Table();
    const auto it = std::lower_bound(table.begin(), table.end(), code,
                                     [](const AttributeSpec& row, UINT c) { return row.code < c; });
    // The search stops at the first code not below the one asked for, so equality must be tested:
    // 0x507 lands on the row of 0x510 and answers null.
    return it != table.end() && it->code == code ? &*it : nullptr;
}

std::span<const AttributeSpec> AttributesOf(Kind kind) {
    const auto& table = Table();
    const auto first = std::find_if(table.begin(), table.end(), [kind](const AttributeSpec& row) {
        return KindOfCode(row.code) == kind;
    });
    // For a kind without rows both searches end at the table's end, which gives an empty span.
    const auto last = std::find_if(first, table.end(),
                                   [kind](const AttributeSpec& row) { return KindOfCode(row.code) != kind; });
    return {first, last};
}

DWORD CheckValue(const AttributeSpec& row, AttributeValue& value) {
    if (row.type == ValueType::Text) {
        const std::string* text = std::get_if<std::string>(&value);
        if (!text || text->size() > row.maxBytes || text->empty() || !win::IsValidUtf8(*text) ||
            text->find('\0') != std::string::npos)
            return kErrorBadValue;
        return kResultOk;
    }
    std::uint32_t* bits = std::get_if<std::uint32_t>(&value);
    if (!bits)
        return kErrorBadValue;
    // Flags are settled before any range check, so 5 becomes 1 in the caller's value instead of
    // being refused.
    if (row.type == ValueType::Flag) {
        *bits = *bits != 0 ? 1 : 0;
        return kResultOk;
    }
    if (row.accepts)
        return row.accepts(*bits) ? kResultOk : kErrorBadValue;
    // The same bits read differently by type: 0xFFFFFFFF is -1 in a signed row, but 4294967295 in
    // an unsigned one.
    const std::int64_t number =
        row.type == ValueType::Signed ? std::int64_t{static_cast<std::int32_t>(*bits)} : std::int64_t{*bits};
    return number >= row.minimum && number <= row.maximum ? kResultOk : kErrorBadValue;
}

DWORD ValueFromArgument(const AttributeSpec& row, LPARAM argument, AttributeValue& value) {
    if (row.type == ValueType::Text) {
        const char* text = reinterpret_cast<const char*>(argument);
        if (!text)
            return kErrorBadValue;
        // The extra byte lets CheckValue notice text that is too long: a 40-byte face is cut to 32
        // bytes, which exceeds 31 and is refused rather than silently shortened.
        value = std::string(text, strnlen(text, row.maxBytes + 1));
        return kResultOk;
    }
    // A 32-bit value arrives zero-extended (an unsigned type) or sign-extended (a signed one).
    const std::int64_t wide = argument;
    // Refusing wider values keeps the cast below from dropping high bits; 0x100000000 would
    // otherwise turn into 0.
    if (wide < std::numeric_limits<std::int32_t>::min() || wide > std::numeric_limits<std::uint32_t>::max())
        return kErrorBadValue;
    value = static_cast<std::uint32_t>(wide);
    return kResultOk;
}

DWORD ArgumentFromValue(const AttributeSpec& row, const AttributeValue& value, LPARAM index, LPARAM& answer) {
    if (row.type == ValueType::Text) {
        // The variant must hold the alternative the row's type calls for, as std::get throws on a
        // mismatch.
        const std::string& text = std::get<std::string>(value);
        char* buffer = reinterpret_cast<char*>(index);
        if (!buffer)
            return kErrorBadValue;
        std::memcpy(buffer, text.c_str(), text.size() + 1);
        answer = static_cast<LPARAM>(text.size());
        return kResultOk;
    }
    const std::uint32_t bits = std::get<std::uint32_t>(value);
    // Going through int32_t extends the sign, so stored bits 0xFFFFFFFB answer -5 in a signed row
    // and 4294967291 in the others.
    answer = row.type == ValueType::Signed ? static_cast<LPARAM>(static_cast<std::int32_t>(bits))
                                           : static_cast<LPARAM>(bits);
    return kResultOk;
}

} // namespace pagewin
