// The text dialog engine's record exchange with the page engine's text objects.

#include "page_engine_fixture.h"

#include "engines/pagewin/attributes_api.h"
#include "engines/pagewin/pagewin_api.h"
#include "engines/textdlg/textdlg_api.h"
#include "platform/win/last_error.h"
#include "platform/win/modules.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

using pagewin::Handle;
using textdlg::TextAttributeRecord;

namespace {

// Moves text attributes between a flat record and a text object through the textdlg entries for
// applying and reading. The record carries its own size, which must be set before either call, so
// the tests start from the helpers that fill it in. Results are judged by comparing records byte
// for byte and by asking the page engine directly, and refused calls must leave the object as it
// was. The last test swaps in small page engines to show which codes are set and in what order.
TextAttributeRecord EmptyRecord() {
    TextAttributeRecord record;
    record.recordSize = textdlg::kRecordSize;
    return record;
}

// A record whose every field differs from the defaults.
TextAttributeRecord Changed() {
    TextAttributeRecord record = EmptyRecord();
    std::strcpy(record.faceName, "Liberation Sans");
    record.italic = 1;
    record.weight = pagewin::kWeightBold;
    record.underline = 1;
    // Sizes are in thousandths of an inch: 14 points is 14 / 72 * 1000 = 194.4, kept as 194.
    record.size = 194;
    record.colour = 0x00123456;
    // Not zero on purpose, so that a read giving 0 shows the value was not carried through.
    record.reserved = 77;
    record.lineSpacing = 150;
    record.alignment = pagewin::kAlignCentre;
    // Tenths of a degree, so 90 degrees.
    record.rotation = 900;
    return record;
}

// Compares the bytes behind the face name's terminator too, so an expected record needs that tail
// zeroed before it can match a record that was read.
bool SameBytes(const TextAttributeRecord& a, const TextAttributeRecord& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// Fixture with one default text object of the page engine and the two entries under test. The
// entry pointers are looked up when the fixture is constructed, so SetUp can check them before a
// test calls through them.
class TextAttributes : public PageEngineTest {
protected:
    void SetUp() override {
        PageEngineTest::SetUp();
        ASSERT_NE(apply_, nullptr);
        ASSERT_NE(read_, nullptr);
        text_ = DefaultText();
        ASSERT_NE(text_, 0u);
    }

    TextAttributeRecord Read() {
        TextAttributeRecord record = EmptyRecord();
        // EXPECT rather than ASSERT, because a fatal assertion cannot return from a function that
        // yields a value; a failed read is reported and the test goes on.
        EXPECT_NE(read_(text_, &record), FALSE);
        return record;
    }

    textdlg::ApplyTextAttributesFn* apply_ = textdlg::Entry<textdlg::Ordinal::ApplyTextAttributes>();
    textdlg::ReadTextAttributesFn* read_ = textdlg::Entry<textdlg::Ordinal::ReadTextAttributes>();
    Handle text_ = 0;
};

} // namespace

TEST_F(TextAttributes, ReadGivesTheObjectsAttributes) {
    TextAttributeRecord record = EmptyRecord();
    // Dirty bytes in the name and the reserved field show that a read overwrites the whole of
    // both, not just the characters up to the terminator.
    std::memset(record.faceName, 'x', sizeof record.faceName);
    record.reserved = 0x55;
    ASSERT_NE(read_(text_, &record), FALSE);
    EXPECT_EQ(record.recordSize, textdlg::kRecordSize);
    const char expectedFace[32] = "DejaVu Sans"; // zero to the end of the field
    EXPECT_EQ(std::memcmp(record.faceName, expectedFace, sizeof expectedFace), 0);
    EXPECT_EQ(record.italic, 0);
    EXPECT_EQ(record.weight, pagewin::kWeightNormal);
    EXPECT_EQ(record.underline, 0);
    EXPECT_EQ(record.size, 166);
    EXPECT_EQ(record.colour, 0u);
    EXPECT_EQ(record.reserved, 0u);
    EXPECT_EQ(record.lineSpacing, 100);
    EXPECT_EQ(record.alignment, pagewin::kAlignLeft);
    EXPECT_EQ(record.rotation, 0);
}

TEST_F(TextAttributes, ApplyThenReadRoundTripsEveryField) {
    const TextAttributeRecord changed = Changed();
    ASSERT_NE(apply_(text_, &changed), FALSE);
    TextAttributeRecord expected = changed;
    expected.reserved = 0; // not an attribute: read back as 0
    // "Liberation Sans" takes 15 bytes of the 32-byte field, so the remaining 17 are zeroed here
    // to match what a read leaves there.
    std::memset(expected.faceName + std::strlen(changed.faceName), 0,
                sizeof expected.faceName - std::strlen(changed.faceName));
    EXPECT_TRUE(SameBytes(Read(), expected));

    // The same values through the page engine's own attribute entries.
    char face[pagewin::kFaceNameBytes];
    // For the face, the last argument is the address of the buffer that receives the name; the
    // numeric attributes come back as the return value.
    Get(text_, pagewin::kTextFace, reinterpret_cast<LPARAM>(face));
    EXPECT_STREQ(face, "Liberation Sans");
    EXPECT_EQ(Get(text_, pagewin::kTextItalic), 1);
    EXPECT_EQ(Get(text_, pagewin::kTextWeight), pagewin::kWeightBold);
    EXPECT_EQ(Get(text_, pagewin::kTextUnderline), 1);
    EXPECT_EQ(Get(text_, pagewin::kTextSize), 194);
    EXPECT_EQ(Get(text_, pagewin::kTextColour), 0x00123456);
    EXPECT_EQ(Get(text_, pagewin::kTextLineSpacing), 150);
    EXPECT_EQ(Get(text_, pagewin::kTextAlignment), pagewin::kAlignCentre);
    EXPECT_EQ(Get(text_, pagewin::kTextRotation), 900);

    // And what the page engine is given is what the next read finds.
    ASSERT_EQ(setAttribute_(text_, pagewin::kTextColour, static_cast<LPARAM>(pagewin::kColourAutomatic)),
              pagewin::kResultOk);
    // Set behind the dialog engine's back, with a character outside ASCII, so the next read must
    // fetch it from the object rather than repeat the record last applied.
    ASSERT_EQ(setAttribute_(text_, pagewin::kTextFace, reinterpret_cast<LPARAM>("\u00c9tude Sans")),
              pagewin::kResultOk);
    const TextAttributeRecord again = Read();
    EXPECT_EQ(again.colour, pagewin::kColourAutomatic);
    EXPECT_STREQ(again.faceName, "\u00c9tude Sans");
}

TEST_F(TextAttributes, LongestFaceFillsTheField) {
    TextAttributeRecord record = Changed();
    // Clears the shorter name first. The copy below brings no terminator, so the zero left in the
    // last byte is what ends the string.
    std::memset(record.faceName, 0, sizeof record.faceName);
    // 31 bytes: eleven one-byte characters and ten two-byte ones.
    std::string face(11, 'a');
    for (int i = 0; i < 10; ++i)
        face += "\u00e9";
    // Guards the premise that the compiler encodes the accented letter in two bytes: 11 + 10 * 2 =
    // 31, which leaves one byte of the field for the terminator.
    ASSERT_EQ(face.size(), 31u);
    std::memcpy(record.faceName, face.data(), face.size());
    ASSERT_NE(apply_(text_, &record), FALSE);
    EXPECT_EQ(std::string(Read().faceName), face);
}

TEST_F(TextAttributes, RecordOfAnotherSizeIsRefused) {
    const TextAttributeRecord before = Read();
    for (DWORD size : {0u, 4u, 71u, 73u, 144u, 0xFFFFFFFFu}) {
        SCOPED_TRACE(size);
        TextAttributeRecord record = Changed();
        // The other fields stay valid and changed, so an apply that overlooked the size would show
        // up in the final comparison with the first read.
        record.recordSize = size;
        const TextAttributeRecord given = record;
        // Cleared before the call so that an error left by an earlier one cannot satisfy the
        // check; the same is done before the other refused calls.
        SetLastError(0);
        EXPECT_EQ(apply_(text_, &record), FALSE);
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
        SetLastError(0);
        EXPECT_EQ(read_(text_, &record), FALSE);
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
        EXPECT_TRUE(SameBytes(record, given)); // not written
    }
    // A null record is refused as well; only the return value is checked here, not the last error.
    EXPECT_EQ(apply_(text_, nullptr), FALSE);
    EXPECT_EQ(read_(text_, nullptr), FALSE);
    EXPECT_TRUE(SameBytes(Read(), before));
}

TEST_F(TextAttributes, OnlyTextObjectsTakeRecords) {
    const Handle defaults = defaultObject_(win::ProgramModule());
    const Handle line = Store().Create(pagewin::Kind::Line, defaults);
    // Covers two real objects of the wrong kind, the defaults and a line, then the null handle and
    // a number that must name no object.
    for (Handle object : {defaults, line, Handle{0}, Handle{0x7FFFFFF0}}) {
        SCOPED_TRACE(object);
        TextAttributeRecord record = Changed();
        const TextAttributeRecord given = record;
        SetLastError(0);
        EXPECT_EQ(read_(object, &record), FALSE);
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
        // The record went in with valid values, so a read that filled it before looking at the
        // handle would be noticed.
        EXPECT_TRUE(SameBytes(record, given));
        SetLastError(0);
        EXPECT_EQ(apply_(object, &record), FALSE);
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
    }
}

TEST_F(TextAttributes, ARefusedValueChangesNothing) {
    const TextAttributeRecord before = Read();
    struct Case {
        const char* what;
        void (*spoil)(TextAttributeRecord&);
        DWORD error;
    };
    // Each case spoils one field of an otherwise valid, changed record. Since colour is set last,
    // its refusal comes when the other attributes could already have been written, and they must
    // still read as before. A rotation of 3600 is a full turn, just past the largest tenth of a
    // degree below it. An unterminated name gives a different error from an empty one.
    const Case cases[] = {
        {"colour, applied last", [](TextAttributeRecord& r) { r.colour = 0x01000000; }, ERROR_INVALID_DATA},
        {"rotation", [](TextAttributeRecord& r) { r.rotation = 3600; }, ERROR_INVALID_DATA},
        {"weight", [](TextAttributeRecord& r) { r.weight = 0; }, ERROR_INVALID_DATA},
        {"empty face", [](TextAttributeRecord& r) { std::memset(r.faceName, 0, sizeof r.faceName); },
         ERROR_INVALID_DATA},
        {"face without terminator",
         [](TextAttributeRecord& r) { std::memset(r.faceName, 'A', sizeof r.faceName); },
         ERROR_INVALID_PARAMETER},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TextAttributeRecord record = Changed();
        c.spoil(record);
        SetLastError(0);
        EXPECT_EQ(apply_(text_, &record), FALSE);
        EXPECT_EQ(GetLastError(), c.error);
        EXPECT_TRUE(SameBytes(Read(), before));
    }
}

namespace {

// A page engine of the test's own: records the codes it is asked to set.
std::vector<UINT> setCodes;

// Calls every handle a text object, which lets the test use a number such as 12345 that belongs to
// no real object.
int AlwaysText(Handle) {
    return static_cast<int>(pagewin::Kind::Text);
}
// Answers 1 for every code. The face is also copied to the address passed in index, so a read
// gives the name "Recorded" and a size of 1.
LPARAM GetNothing(Handle, UINT code, LPARAM index) {
    if (code == pagewin::kTextFace)
        std::strcpy(reinterpret_cast<char*>(index), "Recorded");
    SetLastError(pagewin::kResultOk);
    return 1;
}
// Accepts every value but keeps only the code, in call order. The list is global because a plain
// function pointer carries no state of its own.
DWORD RecordSet(Handle, UINT code, LPARAM) {
    setCodes.push_back(code);
    return pagewin::kResultOk;
}

} // namespace

TEST_F(TextAttributes, PageEngineIsFoundThroughTheModuleTable) {
    TextAttributeRecord record = Changed();
    {
        // Without the attribute entries there is nothing to read or write with.
        win::ModuleRegistration partial(
            {pagewin::kModuleName, "", {engines::Export<pagewin::Ordinal::GetKind>(&AlwaysText)}});
        // The engine registered here answers for the kind but exports no attribute entries, so the
        // read must fail with the missing entry's error, not an invalid handle.
        SetLastError(0);
        EXPECT_EQ(read_(text_, &record), FALSE);
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PROC_NOT_FOUND));
    }
    {
        setCodes.clear();
        // Stands in for the page engine until the end of this block. The textdlg pointers were
        // fetched earlier, so they must look the page engine up at the time of the call.
        win::ModuleRegistration recording({pagewin::kModuleName,
                                           "",
                                           {engines::Export<pagewin::Ordinal::GetKind>(&AlwaysText),
                                            engines::Export<pagewin::Ordinal::GetAttribute>(&GetNothing),
                                            engines::Export<pagewin::Ordinal::SetAttribute>(&RecordSet)}});
        ASSERT_NE(apply_(12345, &record), FALSE);
        // Compares order as well as content: the face goes first and the colour last, which the
        // refused colour case above relies on.
        EXPECT_EQ(setCodes,
                  (std::vector<UINT>{pagewin::kTextFace, pagewin::kTextItalic, pagewin::kTextWeight,
                                     pagewin::kTextUnderline, pagewin::kTextSize, pagewin::kTextLineSpacing,
                                     pagewin::kTextAlignment, pagewin::kTextRotation, pagewin::kTextColour}));
        TextAttributeRecord read = EmptyRecord();
        ASSERT_NE(read_(12345, &read), FALSE);
        EXPECT_STREQ(read.faceName, "Recorded");
        EXPECT_EQ(read.size, 1);
    }
    // The real page engine again: the object was not touched by any of it.
    EXPECT_EQ(Read().size, 166);
    // The same pointer now reaches the real engine again, and the size goes from 166 to 194.
    ASSERT_NE(apply_(text_, &record), FALSE);
    EXPECT_EQ(Read().size, 194);
}
