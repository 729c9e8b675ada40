// The 16-byte cell value: its kinds, texts, missing values, copies and byte layout.
#include "types/cell_value.h"

#include <gtest/gtest.h>

#include <bit>
#include <climits>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <new>
#include <string>
#include <vector>

namespace {

// Doubles are compared by their bits in these tests, because a NaN never equals itself. This
// pattern is a NaN too, but the cell value takes it for "missing", and GetDouble answers with it
// for the kinds that hold no double.
constexpr std::uint64_t kAllOnes = 0xFFFFFFFFFFFFFFFFull;
constexpr std::uint64_t kPlusInf = 0x7FF0000000000000ull;
constexpr std::uint64_t kMinusInf = 0xFFF0000000000000ull;
// This one and the next differ only in the sign bit. Both have to stay ordinary doubles, so a test
// for "any NaN" would be wrong where missing is meant.
constexpr std::uint64_t kQuietNaN = 0x7FF8000000000000ull;
constexpr std::uint64_t kIndefinite = 0xFFF8000000000000ull;

// Looks at the object's own bytes, which C++ allows through unsigned char. Writing through it goes
// past the setters, so the caller has to keep tag, flags and block in step.
unsigned char* Bytes(CellValue& value) {
    return reinterpret_cast<unsigned char*>(&value);
}
const unsigned char* Bytes(const CellValue& value) {
    return reinterpret_cast<const unsigned char*>(&value);
}
std::uint64_t DoubleBits(const CellValue& value) {
    return std::bit_cast<std::uint64_t>(value.GetDouble());
}
// Meaningful only for a heap text: in an inline text the same eight bytes are characters. The copy
// avoids reading a pointer through a cast.
const char* BlockPointer(const CellValue& value) {
    const char* block;
    std::memcpy(&block, Bytes(value), sizeof block);
    return block;
}
// Put together byte by byte, since offset 10 is not aligned for a 32-bit read. The top byte is
// made unsigned before the shift, so that it cannot run into the sign bit of an int.
std::uint32_t BlockSizeField(const CellValue& value) {
    const unsigned char* b = Bytes(value);
    return b[10] | b[11] << 8 | b[12] << 16 | static_cast<std::uint32_t>(b[13]) << 24;
}
// Asks for the length first, then reads into a buffer one byte larger. The buffer starts out full
// of 'x', so the result is right only if GetText writes the terminator itself.
std::string TextOf(const CellValue& value) {
    std::vector<char> buffer(value.GetText(nullptr, 0) + 1, 'x');
    value.GetText(buffer.data(), static_cast<int>(buffer.size()));
    return buffer.data();
}
// A value whose bytes are written directly, as the engine hands them over (kinds without a setter).
CellValue Raw(std::initializer_list<unsigned char> payload, int tag) {
    // The value starts out empty and owns no block, so overwriting its bytes loses nothing. The
    // payload may have up to 15 bytes; the tag goes into byte 15 afterwards.
    CellValue value;
    std::copy(payload.begin(), payload.end(), Bytes(value));
    Bytes(value)[15] = static_cast<unsigned char>(tag);
    return value;
}

// A buffer that leaves room behind a value for its text.
struct alignas(8) PlacedBuffer {
    // The value is built in the first 16 bytes and the other 64 are the room for text. As the
    // member is a plain byte array, the struct has to construct and destroy the value by hand.
    unsigned char bytes[sizeof(CellValue) + 64];
    CellValue* value() { return std::launder(reinterpret_cast<CellValue*>(bytes)); }
    PlacedBuffer() { new (bytes) CellValue(); }
    ~PlacedBuffer() { value()->~CellValue(); }
    static constexpr std::size_t kRoom = 64;
};

// The two sides of the inline limit: 15 bytes are the most a value holds in itself, and 16 are the
// fewest that need a block.
const std::string k15 = "ABCDEFGHIJKLMNO";
const std::string k16 = "ABCDEFGHIJKLMNOP";
const std::string kLong(5000, 'q');

// A row gives the answer of every getter checked in the loop, so it also pins down what a value
// says when asked for a kind it does not hold, such as GetLong on a double.
struct KindCase {
    const char* name;
    std::function<void(CellValue&)> make;
    int tag;
    std::string text; // what GetText gives
    int length;       // what GetText answers
    std::uint64_t doubleBits;
    std::int32_t longValue;
    // Not the same as having characters to read: a zero-length text answers false, while a wide
    // text answers true although GetText gives nothing for it.
    bool isText;
    bool isDateTime;
    int mark; // byte 14 for doubles, -1 where it means nothing
};

TEST(CellValue, KindsTextsAndMissingValues) {
    const std::vector<KindCase> cases = {
        {"default is empty", [](CellValue&) {}, 18, "", 0, kAllOnes, 0, false, false, -1},
        {"double", [](CellValue& v) { v.SetDouble(2.5); }, 22, "", 0, std::bit_cast<std::uint64_t>(2.5), 0,
         false, false, 0},
        {"constructed from a double", [](CellValue& v) { v = CellValue(-0.25); }, 22, "", 0,
         std::bit_cast<std::uint64_t>(-0.25), 0, false, false, 0},
        {"all-ones double is missing", [](CellValue& v) { v.SetDouble(std::bit_cast<double>(kAllOnes)); }, -1,
         "", 0, kAllOnes, 0, false, false, -1},
        {"all-ones double given to the constructor",
         [](CellValue& v) { v = CellValue(std::bit_cast<double>(kAllOnes)); }, -1, "", 0, kAllOnes, 0, false,
         false, -1},
        {"+infinity", [](CellValue& v) { v.SetDouble(std::bit_cast<double>(kPlusInf)); }, 22, "", 0, kPlusInf,
         0, false, false, 1},
        {"-infinity", [](CellValue& v) { v.SetDouble(std::bit_cast<double>(kMinusInf)); }, 22, "", 0,
         kMinusInf, 0, false, false, 0xFF},
        {"other NaN stays a double", [](CellValue& v) { v.SetDouble(std::bit_cast<double>(kQuietNaN)); }, 22,
         "", 0, kQuietNaN, 0, false, false, 0},
        {"indefinite stays a double", [](CellValue& v) { v.SetDouble(std::bit_cast<double>(kIndefinite)); },
         22, "", 0, kIndefinite, 0, false, false, 0},
        {"date mark",
         [](CellValue& v) {
             // The mark goes on after the number and leaves its bits alone; only byte 14 turns
             // from 0 to 2.
             v.SetDouble(35000.5);
             v.MarkAsDate();
         },
         22, "", 0, std::bit_cast<std::uint64_t>(35000.5), 0, false, true, 2},
        {"a new double drops the date mark",
         [](CellValue& v) {
             // SetDouble sets byte 14 anew, so a caller that changes a date's number has to mark
             // it again.
             v.SetDouble(1);
             v.MarkAsDate();
             v.SetDouble(2);
         },
         22, "", 0, std::bit_cast<std::uint64_t>(2.0), 0, false, false, 0},
        {"date marks only on doubles",
         [](CellValue& v) {
             v.SetLong(3);
             v.MarkAsDate();
         },
         20, "", 0, kAllOnes, 3, false, false, -1},
        {"long", [](CellValue& v) { v.SetLong(-7); }, 20, "", 0, kAllOnes, -7, false, false, -1},
        {"empty after a heap text",
         [&](CellValue& v) {
             // The long text comes first so that SetEmpty has a block to give up.
             v.SetText(kLong.c_str());
             v.SetEmpty();
         },
         18, "", 0, kAllOnes, 0, false, false, -1},
        {"missing", [](CellValue& v) { v.SetMissing(); }, -1, "", 0, kAllOnes, 0, false, false, -1},
        {"\"--\" is missing", [](CellValue& v) { v.SetText("--"); }, -1, "", 0, kAllOnes, 0, false, false,
         -1},
        {"\"--\" over a heap text",
         [&](CellValue& v) {
             v.SetText(kLong.c_str());
             v.AssignText("--");
         },
         -1, "", 0, kAllOnes, 0, false, false, -1},
        {"single dash", [](CellValue& v) { v.SetText("-"); }, 1, "-", 1, kAllOnes, 0, true, false, -1},
        {"three dashes", [](CellValue& v) { v.SetText("---"); }, 3, "---", 3, kAllOnes, 0, true, false, -1},
        {"zero-length text", [](CellValue& v) { v.SetText(""); }, 0, "", 0, kAllOnes, 0, false, false, -1},
        {"null text", [](CellValue& v) { v.SetText(nullptr); }, 0, "", 0, kAllOnes, 0, false, false, -1},
        {"15 bytes stay inline", [](CellValue& v) { v.SetText(k15.c_str()); }, 15, k15, 15, kAllOnes, 0, true,
         false, -1},
        {"16 bytes go to the heap", [](CellValue& v) { v.SetText(k16.c_str()); }, 32, k16, 16, kAllOnes, 0,
         true, false, -1},
        {"a long text is kept whole", [&](CellValue& v) { v.SetText(kLong.c_str()); }, 32, kLong, 5000,
         kAllOnes, 0, true, false, -1},
        {"UTF-8 counts bytes",
         [](CellValue& v) {
             // The literal is split because a hex escape takes in every hex digit that follows,
             // and "e" is one. The length is 7 bytes for 5 characters, as two of them take two
             // bytes each.
             v.SetText("Gr\xC3\xB6\xC3\x9F"
                       "e");
         },
         7,
         "Gr\xC3\xB6\xC3\x9F"
         "e",
         7, kAllOnes, 0, true, false, -1},
        {"a short text over a heap text",
         [&](CellValue& v) {
             v.SetText(kLong.c_str());
             v.SetText("abc");
         },
         3, "abc", 3, kAllOnes, 0, true, false, -1},
        {"wide text reads as no text", [](CellValue& v) { v.SetWideText(u"wide"); }, 32, "", 0, kAllOnes, 0,
         true, false, -1},
        {"a long text after a wide one is not wide",
         [&](CellValue& v) {
             // The wide flag has to go when the next text comes in; left standing, it would make
             // GetText answer with an empty text, as in the row before.
             v.SetWideText(u"wide");
             v.AssignText(kLong.c_str());
         },
         32, kLong, 5000, kAllOnes, 0, true, false, -1},
        {"16-bit integer",
         [](CellValue& v) {
             // The bytes are 0x1234, low byte first. GetLong still answers 0, because it goes by
             // the tag and not by what lies in the bytes.
             v = Raw({0x34, 0x12}, 19);
         },
         19, "", 0, kAllOnes, 0, false, false, -1},
        {"ten-byte value",
         [](CellValue& v) {
             // Ten bytes reach over bytes 8 and 9, where a heap text has its flags, so those bytes
             // mean flags only under a heap text's tag.
             v = Raw({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 17);
         },
         17, "", 0, kAllOnes, 0, false, false, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CellValue value;
        c.make(value);
        EXPECT_EQ(value.GetType(), c.tag);
        // GetType gives the tag with its sign, the byte has none: missing is -1 in the one and
        // 0xFF in the other.
        EXPECT_EQ(Bytes(value)[15], static_cast<unsigned char>(c.tag)) << "the tag is byte 15";
        char buffer[8000];
        // With no zero bytes in the buffer beforehand, the comparison of the text fails unless
        // GetText ends it, for the empty texts too.
        std::memset(buffer, 'x', sizeof buffer);
        EXPECT_EQ(value.GetText(buffer, sizeof buffer), c.length);
        EXPECT_EQ(std::string(buffer), c.text);
        EXPECT_EQ(DoubleBits(value), c.doubleBits);
        EXPECT_EQ(value.GetLong(), c.longValue);
        EXPECT_EQ(value.IsText(), c.isText);
        EXPECT_EQ(value.IsDateTime(), c.isDateTime);
        if (c.mark >= 0) {
            EXPECT_EQ(Bytes(value)[14], c.mark);
        }
    }
}

TEST(CellValue, ShortIntegersAreReadOnlyFromTheirOwnKind) {
    // The bytes 0xFFFE read as a signed 16-bit number give -2. Once SetLong(5) has changed the
    // tag, GetShort answers 0, although the value itself would fit into 16 bits.
    CellValue value = Raw({0xFE, 0xFF}, 19);
    EXPECT_EQ(value.GetShort(), -2);
    EXPECT_EQ(value.GetLong(), 0);
    value.SetLong(5);
    EXPECT_EQ(value.GetShort(), 0);
}

// Each layout row is worked out from the cell layout table, byte by byte.
TEST(CellValue, LayoutIsSixteenBytesWithTheFieldsAtTheirOffsets) {
    static_assert(sizeof(CellValue) == 16);
    static_assert(alignof(CellValue) == 8);
    // Neighbours in an array have to be exactly 16 bytes apart, with nothing between them.
    CellValue array[3];
    EXPECT_EQ(reinterpret_cast<unsigned char*>(&array[1]) - reinterpret_cast<unsigned char*>(&array[0]), 16);

    CellValue value;
    EXPECT_EQ(Bytes(value)[15], 0x12);
    EXPECT_EQ(value.GetFlags(), 0);

    value.SetDouble(1.5); // 0x3FF8000000000000
    const unsigned char onePointFive[8] = {0, 0, 0, 0, 0, 0, 0xF8, 0x3F};
    EXPECT_EQ(std::memcmp(Bytes(value), onePointFive, 8), 0);
    EXPECT_EQ(Bytes(value)[10], 0);
    EXPECT_EQ(Bytes(value)[14], 0);
    EXPECT_EQ(Bytes(value)[15], 0x16);
    value.MarkAsDate();
    EXPECT_EQ(Bytes(value)[10], 1) << "display format";
    EXPECT_EQ(Bytes(value)[14], 2) << "date mark";
    // The first argument goes to byte 14 and the second to byte 10, so a display format can stand
    // without a date mark.
    value.SetDateMarks(0, 7);
    EXPECT_EQ(Bytes(value)[10], 7);
    EXPECT_EQ(Bytes(value)[14], 0);
    // Negating plus infinity gives minus infinity. SetDouble works out byte 14 from the number,
    // here 0xFF, and the marks set before are gone.
    value.SetDouble(-std::bit_cast<double>(kPlusInf));
    EXPECT_EQ(Bytes(value)[14], 0xFF);

    // Four different bytes, so that a wrong byte order cannot go unnoticed.
    value.SetLong(0x12345678);
    const unsigned char long32[4] = {0x78, 0x56, 0x34, 0x12};
    EXPECT_EQ(std::memcmp(Bytes(value), long32, 4), 0);
    EXPECT_EQ(Bytes(value)[15], 0x14);

    // All bytes before the tag are characters, which leaves no room for a terminator. The length
    // is known only from the tag, which is 15 here.
    value.SetText(k15.c_str());
    EXPECT_EQ(std::memcmp(Bytes(value), k15.data(), 15), 0) << "inline text runs over bytes 8-14";
    EXPECT_EQ(Bytes(value)[15], 15);

    value.SetText("--");
    EXPECT_EQ(Bytes(value)[15], 0xFF);

    // Twenty characters and the terminator make a block of 21 bytes; the size field counts both.
    const std::string twenty = "twenty characters!!!";
    value.SetText(twenty.c_str());
    EXPECT_EQ(Bytes(value)[15], 0x20);
    EXPECT_EQ(Bytes(value)[8], 0);
    EXPECT_EQ(Bytes(value)[9], 0);
    const unsigned char size21[4] = {21, 0, 0, 0};
    EXPECT_EQ(std::memcmp(Bytes(value) + 10, size21, 4), 0)
        << "block size, terminator included, in bytes 10-13";
    // Stops the test here on a null pointer, since the next line reads through it.
    ASSERT_NE(BlockPointer(value), nullptr);
    EXPECT_EQ(std::memcmp(BlockPointer(value), twenty.c_str(), 21), 0) << "the pointer in bytes 0-7";

    value.SetWideText(u"wide");
    EXPECT_EQ(Bytes(value)[8], 0x00);
    EXPECT_EQ(Bytes(value)[9], 0x01) << "the wide flag 0x0100";
    const unsigned char size10[4] = {10, 0, 0, 0};
    EXPECT_EQ(std::memcmp(Bytes(value) + 10, size10, 4), 0) << "(4 + 1) x 2 bytes";
    const unsigned char wide[10] = {'w', 0, 'i', 0, 'd', 0, 'e', 0, 0, 0};
    EXPECT_EQ(std::memcmp(BlockPointer(value), wide, 10), 0);

    // The shared flag 0x0002 joins the wide flag 0x0100 taken from the source. Together they are
    // 0x0102, stored as 02 01.
    CellValue shared;
    shared.Assign(value, CellValue::kShared);
    EXPECT_EQ(BlockPointer(shared), BlockPointer(value));
    EXPECT_EQ(Bytes(shared)[8], 0x02);
    EXPECT_EQ(Bytes(shared)[9], 0x01);
}

// GetText answers with the full length even when it cuts, so a caller sees a cut by a result that
// is not below the buffer's size. The size includes the terminator: five bytes hold four
// characters of "0123456789".
TEST(CellValue, GetTextCutsToTheBufferOnACharacterBoundary) {
    struct Case {
        const char* name;
        const char* text;
        int size;
        int length;
        const char* copied;
    };
    // In the row with "ab" and a three-byte character, four bytes leave room for three. Two are
    // "ab" and the third would be the first byte of the character, so the cut moves back to "ab".
    const Case cases[] = {
        {"ten characters into five bytes", "0123456789", 5, 10, "0123"},
        {"fits with its terminator", "0123456789", 11, 10, "0123456789"},
        {"one byte short", "0123456789", 10, 10, "012345678"},
        {"a one-byte buffer", "0123456789", 1, 10, ""},
        {"heap text into a small buffer", "a text of twenty-two..", 6, 22, "a tex"},
        {"cut before a two-byte character", "abc\xC3\xA9", 5, 5, "abc"},
        {"cut before a three-byte character", "ab\xE2\x82\xAC", 4, 5, "ab"},
        {"cut before a four-byte character", "a\xF0\x9F\x98\x80z", 5, 6, "a"},
        {"whole characters fit", "ab\xE2\x82\xAC", 6, 5, "ab\xE2\x82\xAC"},
        {"missing gives an empty text", "--", 8, 0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CellValue value;
        value.SetText(c.text);
        char buffer[32];
        std::memset(buffer, 'x', sizeof buffer);
        EXPECT_EQ(value.GetText(buffer, c.size), c.length);
        EXPECT_STREQ(buffer, c.copied);
        // The largest size in the table is 11, so this index stays well inside the 32 bytes.
        EXPECT_EQ(buffer[c.size], 'x') << "nothing written past the buffer";
    }
}

TEST(CellValue, GetTextWithoutRoomWritesNothing) {
    CellValue value;
    value.SetText("0123456789");
    char buffer[4] = {'x', 'x', 'x', 'x'};
    // A size of zero or below asks for the length alone; not even a terminator is written, as the
    // untouched first byte shows. A null buffer is treated the same way even with a positive size.
    EXPECT_EQ(value.GetText(buffer, 0), 10);
    EXPECT_EQ(value.GetText(buffer, -3), 10);
    EXPECT_EQ(buffer[0], 'x');
    EXPECT_EQ(value.GetText(nullptr, 4), 10);

    // A heap text whose block size is 0 has no text (not a length of -1).
    value.SetText(kLong.c_str());
    // The tag 32 comes from the long text set just before. AllocText swaps the block and leaves
    // the tag as it is, so the value is now a heap text of size 0.
    ASSERT_EQ(value.AllocText("", 0, 0), 1);
    EXPECT_EQ(value.GetType(), 32);
    EXPECT_EQ(value.GetText(buffer, 4), 0);
    EXPECT_EQ(buffer[0], '\0');
}

TEST(CellValue, CopiesOwnTheirTextUnlessShared) {
    // Deep copies outlive their source.
    auto source = std::make_unique<CellValue>();
    source->SetText(kLong.c_str());
    CellValue assigned;
    // Twenty bytes, so the target has a block of its own that the assignment must replace.
    assigned.SetText("something to replace");
    assigned = *source;
    CellValue constructed(*source);
    CellValue byAssign;
    // Mode 0 makes a deep copy, just as the assignment and the copy constructor do.
    byAssign.Assign(*source, 0);
    EXPECT_NE(BlockPointer(assigned), BlockPointer(*source));
    EXPECT_NE(BlockPointer(constructed), BlockPointer(*source));
    EXPECT_NE(BlockPointer(byAssign), BlockPointer(*source));
    // The source is destroyed before the copies are read; a copy still leaning on its block would
    // read freed memory.
    source.reset();
    EXPECT_EQ(TextOf(assigned), kLong);
    EXPECT_EQ(TextOf(constructed), kLong);
    EXPECT_EQ(TextOf(byAssign), kLong);
    EXPECT_EQ(assigned.GetFlags(), 0);

    // A shared copy reads the owner's block and never frees it, also when it is reassigned.
    CellValue owner;
    owner.SetText(kLong.c_str());
    {
        // The inner scope ends the shared values before the owner is read again, so their
        // destructors are part of the check.
        CellValue shared;
        shared.Assign(owner, CellValue::kShared);
        EXPECT_EQ(shared.GetFlags(), CellValue::kShared);
        EXPECT_EQ(TextOf(shared), kLong);
        CellValue sharedOfShared;
        // Sharing from a value that is itself shared leads to the first owner's block and makes no
        // copy. That owner has to outlive both.
        sharedOfShared.Assign(shared, CellValue::kShared);
        EXPECT_EQ(BlockPointer(sharedOfShared), BlockPointer(owner));
        CellValue deepOfShared = shared;
        EXPECT_EQ(deepOfShared.GetFlags(), 0) << "a deep copy of a shared value owns its block";
        EXPECT_NE(BlockPointer(deepOfShared), BlockPointer(owner));
        // The new number replaces the pointer without freeing the block, which still belongs to
        // the owner.
        shared.SetLong(1);
    }
    EXPECT_EQ(TextOf(owner), kLong);

    // The wide flag survives every copy.
    CellValue wide;
    wide.SetWideText(u"a wide text");
    CellValue wideCopy = wide;
    // Only the wide flag is set: the copy has its own block, so the shared flag is absent.
    EXPECT_EQ(wideCopy.GetFlags(), CellValue::kWideText);
    EXPECT_EQ(wideCopy.IsEqual(wide), 1);

    // Values of other kinds copy their bytes.
    CellValue date(36000.25);
    date.MarkAsDate();
    CellValue dateCopy = date;
    // The comparison takes in byte 10 and byte 14, so the display format and the date mark are
    // copied with the number.
    EXPECT_EQ(std::memcmp(Bytes(dateCopy), Bytes(date), 16), 0);
}

TEST(CellValue, TextPlacedBehindAValueStaysInItsBuffer) {
    CellValue source;
    // 40 bytes and the terminator make 41, which fits into the 64 bytes behind the value.
    source.SetText(kLong.substr(0, 40).c_str());
    PlacedBuffer buffer;
    CellValue& placed = *buffer.value();
    placed.Assign(source, CellValue::kTextAfter, PlacedBuffer::kRoom);
    ASSERT_EQ(placed.GetType(), 32);
    EXPECT_EQ(placed.GetFlags(), CellValue::kShared | CellValue::kTextAfter);
    // A placed text is found by its position right after the value, not by a pointer. Copying the
    // 16 bytes alone to another place would therefore lose it.
    EXPECT_EQ(BlockPointer(placed), nullptr);
    EXPECT_EQ(BlockSizeField(placed), 41u);
    EXPECT_EQ(std::memcmp(buffer.bytes + 16, kLong.substr(0, 40).c_str(), 41), 0)
        << "the text lies in the 16 bytes that follow";
    EXPECT_EQ(TextOf(placed), kLong.substr(0, 40));
    EXPECT_EQ(placed.IsEqual(source), 1);

    // A deep copy of a placed value owns a block of its own; a shared one reads the placed text.
    CellValue deep = placed;
    EXPECT_EQ(deep.GetFlags(), 0);
    EXPECT_EQ(TextOf(deep), kLong.substr(0, 40));
    CellValue shared;
    shared.Assign(placed, CellValue::kShared);
    // The shared copy lies elsewhere, so it gets a real pointer to the text in the buffer. It can
    // be read only as long as that buffer exists.
    EXPECT_EQ(BlockPointer(shared), reinterpret_cast<const char*>(buffer.bytes + 16));
    EXPECT_EQ(TextOf(shared), kLong.substr(0, 40));
    // Moving a placed value cannot take its text along: the text is copied.
    CellValue moved = std::move(placed);
    EXPECT_EQ(moved.GetFlags(), 0);
    EXPECT_EQ(TextOf(moved), kLong.substr(0, 40));

    // Shared mode together with kTextAfter places as well.
    PlacedBuffer second;
    // kTextAfter decides here: the flags come out the same as with kTextAfter alone, and the text
    // is again put behind the value.
    second.value()->Assign(source, CellValue::kShared | CellValue::kTextAfter, PlacedBuffer::kRoom);
    EXPECT_EQ(second.value()->GetFlags(), CellValue::kShared | CellValue::kTextAfter);
    EXPECT_EQ(TextOf(*second.value()), kLong.substr(0, 40));

    // The wide flag is kept behind the value too.
    CellValue wide;
    wide.SetWideText(u"wide");
    PlacedBuffer third;
    third.value()->Assign(wide, CellValue::kTextAfter, PlacedBuffer::kRoom);
    EXPECT_EQ(third.value()->GetFlags(), CellValue::kShared | CellValue::kTextAfter | CellValue::kWideText);
    EXPECT_EQ(third.value()->IsEqual(wide), 1);
}

TEST(CellValue, TextThatDoesNotFitBehindTheValueIsAnError) {
    CellValue source;
    // The text needs 5001 bytes and the room is 64.
    source.SetText(kLong.c_str());
    PlacedBuffer buffer;
    // Fills only the room: the first 16 bytes hold a live value and must not be overwritten.
    std::memset(buffer.bytes + 16, 0x5A, PlacedBuffer::kRoom);
    buffer.value()->Assign(source, CellValue::kTextAfter, PlacedBuffer::kRoom);
    EXPECT_EQ(buffer.value()->GetType(), CellValue::kTagError);
    for (std::size_t i = 0; i < PlacedBuffer::kRoom; ++i) {
        ASSERT_EQ(buffer.bytes[16 + i], 0x5A) << "nothing written behind at " << i;
    }
    // "abc" with its terminator needs 4 bytes and is offered 3, so one byte too few is already
    // refused, with the result 0.
    EXPECT_EQ(buffer.value()->PlaceTextAfter("abc", 4, 0, 3), 0);
    EXPECT_EQ(buffer.value()->GetType(), CellValue::kTagError);
    // The error value can be reassigned.
    buffer.value()->SetText("fine");
    EXPECT_EQ(TextOf(*buffer.value()), "fine");

    // Placing over an owned block releases it (no leak) and may take the text from it.
    PlacedBuffer over;
    over.value()->SetText(k16.c_str());
    // 17 is the 16 characters and the terminator. The text passed in is the value's own block, so
    // it has to be copied behind the value before that block is released.
    ASSERT_EQ(over.value()->PlaceTextAfter(BlockPointer(*over.value()), 17, 0, PlacedBuffer::kRoom), 1);
    EXPECT_EQ(over.value()->GetType(), CellValue::kTagHeapText) << "the tag is the caller's";
    EXPECT_EQ(TextOf(*over.value()), k16);
}

TEST(CellValue, FailedStorageGivesTheErrorTag) {
    CellValue value;
    value.SetText(kLong.c_str());
    // One more than the largest int is refused with 0. The refusal has to come before any copying,
    // since the text given here has only two bytes.
    EXPECT_EQ(value.AllocText("x", static_cast<std::size_t>(INT_MAX) + 1, 0), 0);
    EXPECT_EQ(value.GetType(), CellValue::kTagError);
    EXPECT_EQ(value.GetText(nullptr, 0), 0);
    // The error tag does not stick: the next setter makes the value an ordinary one.
    value.SetDouble(4);
    EXPECT_EQ(value.GetDouble(), 4.0);
}

TEST(CellValue, MovesTakeTheBlockAndLeaveTheSourceEmpty) {
    CellValue source;
    source.SetText(kLong.c_str());
    // The address is noted before the move; finding the same one afterwards shows that the block
    // changed hands and was not copied.
    const char* block = BlockPointer(source);
    CellValue moved(std::move(source));
    EXPECT_EQ(BlockPointer(moved), block);
    // With the source tagged empty, its destructor has no block to free, and the block keeps a
    // single owner.
    EXPECT_EQ(source.GetType(), CellValue::kTagEmpty);
    CellValue target;
    target.SetText(k16.c_str());
    // The target already has a block for the 16-byte text, which must give way to the one it takes
    // over.
    target = std::move(moved);
    EXPECT_EQ(BlockPointer(target), block);
    EXPECT_EQ(TextOf(target), kLong);

    std::vector<CellValue> cells(3);
    cells[1].SetText(kLong.c_str());
    cells.resize(100); // moves the cells into a new array
    EXPECT_EQ(TextOf(cells[1]), kLong);
}

TEST(CellValue, AssigningAValueItsOwnTextKeepsIt) {
    CellValue value;
    value.SetText(kLong.c_str());
    CellValue& same = value;
    value = same;
    // Sharing with itself must change nothing. If the value marked itself as shared, no one would
    // be left to free the block.
    value.Assign(same, CellValue::kShared);
    EXPECT_EQ(value.GetFlags(), 0) << "still the owner";
    EXPECT_EQ(TextOf(value), kLong);
    // The text handed in may be the value's own block.
    value.AssignText(BlockPointer(value));
    EXPECT_EQ(TextOf(value), kLong);
    // The pointer leads into the middle of the block and leaves 5000 - 4990 = 10 characters. They
    // fit inline, which means they land on the very bytes that held the pointer, so the block has
    // to be dealt with in the right order.
    value.SetText(BlockPointer(value) + 4990);
    EXPECT_EQ(TextOf(value), kLong.substr(4990));
}

TEST(CellValue, Equality) {
    CellValue longText;
    longText.SetText(kLong.c_str());
    CellValue sharedLongText;
    sharedLongText.Assign(longText, CellValue::kShared);
    auto text = [](const char* t) {
        CellValue v;
        v.SetText(t);
        return v;
    };
    auto wide = [](const char16_t* t) {
        CellValue v;
        v.SetWideText(t);
        return v;
    };
    // Takes the constructor, which treats the all-ones pattern as missing, just as SetDouble does.
    auto number = [](double d) { return CellValue(d); };
    auto integer = [](std::int32_t i) {
        CellValue v;
        v.SetLong(i);
        return v;
    };
    auto date = [](double d) {
        CellValue v(d);
        v.MarkAsDate();
        return v;
    };
    CellValue error;
    // A size beyond the largest int makes the allocation fail, and that gives the value the error
    // tag.
    error.AllocText("", static_cast<std::size_t>(INT_MAX) + 1, 0);
    struct Case {
        const char* name;
        CellValue a;
        CellValue b;
        int equal;
    };
    // Equality goes by kind first, so the number 5 and the integer 5 differ. The date mark does
    // not count. A NaN is equal to 1.0, so being equal to the same value does not make two values
    // equal to each other.
    const Case cases[] = {
        {"same inline text", text("abc"), text("abc"), 1},
        {"inline texts differ in case", text("abc"), text("ABC"), 0},
        {"inline texts of different lengths", text("abc"), text("abcd"), 0},
        {"two zero-length texts", text(""), text(""), 1},
        {"same heap text", text(kLong.c_str()), longText, 1},
        {"heap texts differ", text((kLong + "r").c_str()), longText, 0},
        {"a heap text and its shared copy", sharedLongText, longText, 1},
        {"same wide text", wide(u"wide text"), wide(u"wide text"), 1},
        {"different wide texts", wide(u"wide text"), wide(u"wide test"), 0},
        {"wide and narrow heap text", wide(u"qqqqqqqqqqqqqqqqqqqq"), text("qqqqqqqqqqqqqqqqqqqq"), 0},
        {"missing from \"--\" and from the all-ones double", text("--"),
         number(std::bit_cast<double>(kAllOnes)), 1},
        {"two empty values", CellValue(), CellValue(), 1},
        {"missing and empty", text("--"), CellValue(), 0},
        {"same integer", integer(5), integer(5), 1},
        {"different integers", integer(5), integer(6), 0},
        {"same 16-bit integer", Raw({7, 0}, 19), Raw({7, 0}, 19), 1},
        {"different 16-bit integers", Raw({7, 0}, 19), Raw({8, 0}, 19), 0},
        {"same double", number(1.0), number(1.0), 1},
        {"different doubles", number(1.0), number(2.0), 0},
        {"a date and the same plain double", date(36000), number(36000), 1},
        {"a NaN counts as equal", number(std::bit_cast<double>(kQuietNaN)), number(1.0), 1},
        {"+infinity twice", number(std::bit_cast<double>(kPlusInf)), number(std::bit_cast<double>(kPlusInf)),
         1},
        {"+infinity and -infinity", number(std::bit_cast<double>(kPlusInf)),
         number(std::bit_cast<double>(kMinusInf)), 0},
        {"double and integer", number(5), integer(5), 0},
        {"text and number", text("5"), number(5), 0},
        {"same ten-byte value", Raw({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 17),
         Raw({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 17), 1},
        {"ten-byte values differ in byte 9", Raw({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 17),
         Raw({1, 2, 3, 4, 5, 6, 7, 8, 9, 11}, 17), 0},
        {"two errors", error, error, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.a.IsEqual(c.b), c.equal);
        // Asked both ways round, as the answer must not depend on which value comes first.
        EXPECT_EQ(c.b.IsEqual(c.a), c.equal);
    }
}

TEST(CellValue, ToShortText) {
    struct Case {
        const char* name;
        std::function<void(CellValue&)> make;
        // 1 when the value ends as a short text, also when it was cut or was a number before; 0
        // for the wide text, which becomes missing.
        int result;
        int tag;
        std::string text;
    };
    // The rule that "--" means missing looks at the whole text: a longer one that begins with two
    // dashes is cut to 15 bytes and stays a text.
    const Case cases[] = {
        {"a 40-character text keeps its first 15",
         [](CellValue& v) { v.SetText(std::string(40, 'k').c_str()); }, 1, 15, std::string(15, 'k')},
        {"a short text stays", [](CellValue& v) { v.SetText("short"); }, 1, 5, "short"},
        {"a cut inside a character goes before it",
         [](CellValue& v) {
             // 14 letters, a three-byte character and "bbb" make 20 bytes. A cut at 15 would keep
             // one byte of the character, so 14 remain. The literal is split because "b" is a hex
             // digit and would join the escape.
             v.SetText((std::string(14, 'a') + "\xE2\x82\xAC"
                                               "bbb")
                           .c_str());
         },
         1, 14, std::string(14, 'a')},
        {"a wide text becomes missing", [](CellValue& v) { v.SetWideText(u"wide"); }, 0, -1, ""},
        {"a number becomes the zero-length text", [](CellValue& v) { v.SetDouble(3); }, 1, 0, ""},
        {"a text starting with \"--\" stays text", [](CellValue& v) { v.SetText("--and more than fifteen"); },
         1, 15, "--and more than"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CellValue value;
        c.make(value);
        // The call changes the value, so the result is taken first and the tag and the text are
        // read from what it left.
        EXPECT_EQ(value.ToShortText(), c.result);
        EXPECT_EQ(value.GetType(), c.tag);
        EXPECT_EQ(TextOf(value), c.text);
    }
}

// What the worksheet engine receives: every text whole, as an owned UTF-8 text (inline up to
// 15 bytes, on the heap beyond).
TEST(CellValue, PrepareForWorksheetKeepsTextsWhole) {
    // A round adds four bytes of Greek and six of ASCII, so a thousand rounds give exactly 10000
    // bytes, though only 8000 characters.
    const std::string tenThousand = [] {
        std::string text;
        while (text.size() < 10000)
            text += "\xCE\xB1\xCE\xB2-text "; // Greek letters, then ASCII
        return text;
    }();
    struct Case {
        const char* name;
        std::function<void(CellValue&)> make;
        int tag;
        std::string text;
    };
    const Case cases[] = {
        {"a 20-byte text stays whole", [](CellValue& v) { v.SetText("abcdefghijklmnopqrst"); },
         CellValue::kTagHeapText, "abcdefghijklmnopqrst"},
        {"a text of 10 000 bytes stays whole", [&](CellValue& v) { v.SetText(tenThousand.c_str()); },
         CellValue::kTagHeapText, tenThousand},
        {"twenty dashes stay text", [](CellValue& v) { v.SetText(std::string(20, '-').c_str()); },
         CellValue::kTagHeapText, std::string(20, '-')},
        {"a short wide text moves inline", [](CellValue& v) { v.SetWideText(u"wide"); }, 4, "wide"},
        {"a wide text becomes UTF-8",
         [](CellValue& v) { v.SetWideText(u"caf\u00E9 \u20AC \U0001F600 and more"); },
         CellValue::kTagHeapText, "caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80 and more"},
        {"an unpaired surrogate becomes U+FFFD",
         [](CellValue& v) {
             // The first surrogate is followed by a letter and the second stands alone at the end,
             // so neither has a partner. Each turns into three bytes: 1 + 3 + 1 + 3 = 8, which
             // still fits inline.
             const char16_t text[] = {u'a', 0xD800, u'b', 0xDC00, 0};
             v.SetWideText(text);
         },
         8,
         "a\xEF\xBF\xBD"
         "b\xEF\xBF\xBD"},
        {"a wide \"--\" is missing", [](CellValue& v) { v.SetWideText(u"--"); }, CellValue::kTagMissing, ""},
        {"an empty wide text is the zero-length text", [](CellValue& v) { v.SetWideText(u""); }, 0, ""},
        {"a heap value of an unknown tag is missing",
         [](CellValue& v) {
             // The size promises a text but the pointer is null, so there is nothing to read. The
             // shared flag says that the value owns no block.
             v = Raw({0, 0, 0, 0, 0, 0, 0, 0, 0x02, 0, 5, 0, 0, 0}, 33); // shared, size 5, no block
         },
         CellValue::kTagMissing, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CellValue value;
        c.make(value);
        value.PrepareForWorksheet();
        EXPECT_EQ(value.GetType(), c.tag);
        EXPECT_EQ(TextOf(value), c.text);
        // Inline results have no flags or block size to look at, so these checks are for heap
        // texts alone. A text of 20 bytes must show a size of 21.
        if (value.IsHeapText()) {
            EXPECT_EQ(value.GetFlags(), 0); // owned, UTF-8, at its pointer
            EXPECT_EQ(BlockSizeField(value), c.text.size() + 1);
        }
    }
}

TEST(CellValue, PrepareForWorksheetGivesSharedAndPlacedTextsABlockOfTheirOwn) {
    const std::string text = "a text longer than fifteen bytes";
    // Declared outside the inner block so that it lives on after the owner it shares with.
    CellValue prepared;
    {
        CellValue owner;
        owner.SetText(text.c_str());
        prepared.Assign(owner, CellValue::kShared);
        prepared.PrepareForWorksheet();
        // Compared while the owner still exists; once its block is freed, the same address could
        // be handed out again.
        EXPECT_NE(BlockPointer(prepared), BlockPointer(owner));
    }
    EXPECT_EQ(prepared.GetFlags(), 0);
    EXPECT_EQ(TextOf(prepared), text); // outlives the value it shared with

    PlacedBuffer buffer;
    ASSERT_EQ(buffer.value()->PlaceTextAfter(text.c_str(), text.size() + 1, 0, PlacedBuffer::kRoom), 1);
    // PlaceTextAfter stores the text and leaves the tag to the caller. Without this line the value
    // would still count as empty.
    Bytes(*buffer.value())[15] = CellValue::kTagHeapText;
    buffer.value()->PrepareForWorksheet();
    EXPECT_EQ(buffer.value()->GetFlags(), 0);
    // A placed text has a null pointer, so a pointer here shows that the text has moved to a
    // block.
    EXPECT_NE(BlockPointer(*buffer.value()), nullptr);
    EXPECT_EQ(TextOf(*buffer.value()), text);

    // A heap block holding a short text moves inline.
    CellValue shortOnHeap;
    // SetText would keep five characters inline, so the block is made by hand: 6 bytes with the
    // terminator, and the tag set afterwards.
    ASSERT_EQ(shortOnHeap.AllocText("short", 6, 0), 1);
    Bytes(shortOnHeap)[15] = CellValue::kTagHeapText;
    shortOnHeap.PrepareForWorksheet();
    EXPECT_EQ(shortOnHeap.GetType(), 5);
    EXPECT_EQ(TextOf(shortOnHeap), "short");
}

TEST(CellValue, PrepareForWorksheetLeavesOtherValuesAlone) {
    // The fifth value is never set and stands for the empty kind.
    CellValue others[5];
    others[0].SetText("short");
    others[1].SetDouble(2.5);
    others[2].SetMissing();
    // A heap text of size 0 is left as it is, unlike the one of size 5 without a block, which
    // becomes missing.
    others[3] = Raw({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, CellValue::kTagHeapText); // size 0
    // None of these values owns a block with text, so a copy can match its source byte for byte. A
    // longer heap text would differ in its pointer.
    const CellValue before[5] = {others[0], others[1], others[2], others[3], others[4]};
    for (int i = 0; i < 5; ++i) {
        others[i].PrepareForWorksheet();
        EXPECT_EQ(std::memcmp(&others[i], &before[i], sizeof(CellValue)), 0) << i;
    }
}

} // namespace
