// Texts of any length in the worksheet engine's sheet: kept whole when written, read back as
// owned copies, and carried whole through clearing, shifting, undo, paste and the stream.

#include "engines/sheetgrid/cell_text.h"
#include "engines/sheetgrid/sheet_api.h"
#include "engines/sheetgrid/tab_text.h"
#include "engines/sheetgrid/undo_step.h"
#include "engines/sheetio/sheet_stream.h"
#include "types/cell_text_testing.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using sheetgrid::Sheet;

using celltest::Text;
using celltest::TextOf;

namespace {

// A UTF-8 text of at least `bytes` bytes, mixing one-, two-, three- and four-byte characters,
// different for each seed.
std::string LongText(std::size_t bytes, int seed) {
    // The loop tests the size before it appends one whole 11-byte group, so a text can run a
    // little past `bytes` and no character is cut: LongText(16, 1) starts at 3 bytes, reaches 14,
    // then stops at 25.
    std::string text = "#" + std::to_string(seed) + " ";
    while (text.size() < bytes)
        text += "x\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80 ";
    return text;
}

// A sheet with long texts in column 1, rows 0-2, and a number below them.
struct LongTextSheet {
    Sheet sheet;
    // The texts take 10002, 25 and 509 bytes. Even the shortest is past the 15 bytes a cell keeps
    // inline, so all three are heap texts.
    std::vector<std::string> texts = {LongText(10000, 0), LongText(16, 1), LongText(500, 2)};
    LongTextSheet() {
        for (int row = 0; row < 3; ++row)
            EXPECT_TRUE(sheet.SetCell(1, row, Text(texts[row])));
        sheet.SetCell(1, 3, CellValue(4.5));
    }
};

TEST(SheetLongText, WrittenTextsReadBackWholeAsOwnedCopies) {
    LongTextSheet fixture;
    Sheet& sheet = fixture.sheet;
    std::vector<CellValue> out(4);
    // out[0] already holds a heap text of 30 bytes, so the read has to replace a filled cell as
    // well as fill empty ones.
    out[0].SetText("a stale text the read replaces");
    ASSERT_TRUE(sheet.ReadRun(1, 0, out.data(), 4));
    for (int row = 0; row < 3; ++row) {
        SCOPED_TRACE(row);
        EXPECT_EQ(out[row].GetType(), CellValue::kTagHeapText);
        EXPECT_EQ(out[row].GetFlags(), 0); // owned, not shared with the sheet
        EXPECT_EQ(TextOf(out[row]), fixture.texts[row]);
        EXPECT_EQ(sheetgrid::DisplayText(sheet.Cell(1, row), sheet.Settings()), fixture.texts[row]);
    }
    EXPECT_EQ(out[3].GetDouble(), 4.5);

    // The copies outlive what the sheet held.
    sheet.Clear();
    // Checked after Clear, because a copy that pointed into the sheet's own block would no longer
    // be readable here.
    EXPECT_EQ(TextOf(out[0]), fixture.texts[0]);
}

TEST(SheetLongText, TextsOfEachLengthAndKindAreStoredAsTheEngineHandsThemOut) {
    struct Case {
        const char* name;
        CellValue value;
        // For an inline text the type is its length in bytes, hence 15 and 5 below; from 16 bytes
        // on it is kTagHeapText.
        int tag;
        std::string text;
    };
    // The 21 UTF-16 units become 24 bytes of UTF-8, since the accented e takes two bytes and the
    // euro sign three.
    CellValue wide;
    wide.SetWideText(u"wide text: caf\u00E9 and \u20AC");
    CellValue shortWide;
    shortWide.SetWideText(u"short");
    const Case cases[] = {
        {"15 bytes stay inline", Text(std::string(15, 'q')), 15, std::string(15, 'q')},
        {"16 bytes go to the heap", Text(std::string(16, 'q')), CellValue::kTagHeapText,
         std::string(16, 'q')},
        {"a wide text is stored as UTF-8", wide, CellValue::kTagHeapText,
         "wide text: caf\xC3\xA9 and \xE2\x82\xAC"},
        {"a short wide text is stored inline", shortWide, 5, "short"},
    };
    Sheet sheet;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(sheet.SetCell(0, 0, c.value));
        CellValue out;
        ASSERT_TRUE(sheet.ReadRun(0, 0, &out, 1));
        EXPECT_EQ(out.GetType(), c.tag);
        EXPECT_EQ(TextOf(out), c.text);
    }
}

TEST(SheetLongText, ClearingAndOverwritingReleaseTheTexts) {
    LongTextSheet fixture;
    Sheet& sheet = fixture.sheet;
    sheet.SetCell(1, 1, CellValue(7.0));
    EXPECT_EQ(sheet.Cell(1, 1).GetDouble(), 7.0);
    EXPECT_TRUE(sheet.ClearRun(1, 0, 1));
    EXPECT_EQ(sheet.Cell(1, 0).GetType(), CellValue::kTagEmpty);
    EXPECT_EQ(TextOf(sheet.Cell(1, 2)), fixture.texts[2]);
    // A range gives first column, first row, last column and last row, ends included. Rows 0 to 3
    // of column 1 go, the number with them, so the sheet is empty.
    sheet.ClearRange({1, 0, 1, 3});
    EXPECT_TRUE(sheet.IsEmpty());
}

TEST(SheetLongText, ShiftingCarriesTheTextsWhole) {
    LongTextSheet fixture;
    Sheet& sheet = fixture.sheet;
    // Column 1 shifts from row 1 on: the texts at rows 1 and 2 land at rows 3 and 4, and the
    // number at row 5.
    sheet.ShiftRows(1, 1, 1, 2); // two rows inserted above row 1
    EXPECT_EQ(TextOf(sheet.Cell(1, 0)), fixture.texts[0]);
    EXPECT_EQ(sheet.Cell(1, 1).GetType(), CellValue::kTagEmpty);
    EXPECT_EQ(TextOf(sheet.Cell(1, 3)), fixture.texts[1]);
    EXPECT_EQ(TextOf(sheet.Cell(1, 4)), fixture.texts[2]);
    // The first text goes with rows 0 to 2, so the second moves from row 3 to row 0 and the number
    // from row 5 to row 2.
    sheet.ShiftRows(1, 1, 0, -3); // three rows deleted from the top
    EXPECT_EQ(TextOf(sheet.Cell(1, 0)), fixture.texts[1]);

    sheet.ShiftColumns(0, 3); // three columns inserted before column 0
    EXPECT_EQ(TextOf(sheet.Cell(4, 0)), fixture.texts[1]);
    EXPECT_EQ(TextOf(sheet.Cell(4, 1)), fixture.texts[2]);
    sheet.ShiftColumns(1, -3);
    EXPECT_EQ(TextOf(sheet.Cell(1, 1)), fixture.texts[2]);
    EXPECT_EQ(sheet.Cell(1, 2).GetDouble(), 4.5);
}

TEST(SheetLongText, UndoAndRedoBringTheTextsBackWhole) {
    LongTextSheet fixture;
    Sheet& sheet = fixture.sheet;
    sheetgrid::UndoStep step;
    // Begin must come before the changes: it keeps the range's cells as they are now, for the
    // first Toggle to put back.
    step.Begin(sheet, {1, 0, 1, 3}, false, "Clearing Cells");
    sheet.ClearRange({1, 0, 1, 3});
    const std::string replacement = LongText(2000, 9);
    sheet.SetCell(1, 1, Text(replacement));

    ASSERT_TRUE(step.Toggle(sheet)); // undo
    for (int row = 0; row < 3; ++row)
        EXPECT_EQ(TextOf(sheet.Cell(1, row)), fixture.texts[row]) << row;
    // The undo must have kept the cells it replaced, or the empty row 0 and the replacement at row
    // 1 could not return.
    ASSERT_TRUE(step.Toggle(sheet)); // redo
    EXPECT_EQ(sheet.Cell(1, 0).GetType(), CellValue::kTagEmpty);
    EXPECT_EQ(TextOf(sheet.Cell(1, 1)), replacement);
}

TEST(SheetLongText, CopiedAndPastedTextsComeBackWhole) {
    LongTextSheet fixture;
    Sheet& sheet = fixture.sheet;
    // The texts hold spaces but no tab or line end, so each stays one field. Pasted at column 5,
    // row 10, the number of row 3 arrives at row 13.
    const std::string copied = sheetgrid::WriteTabText(sheet, {1, 0, 1, 3});
    Sheet target;
    sheetgrid::CellRange range;
    ASSERT_TRUE(sheetgrid::PasteTabText(target, copied, 5, 10, false, range));
    for (int row = 0; row < 3; ++row)
        EXPECT_EQ(TextOf(target.Cell(5, 10 + row)), fixture.texts[row]) << row;
    EXPECT_EQ(target.Cell(5, 13).GetDouble(), 4.5);

    // A typed or pasted field is taken whole; a NUL still ends it.
    const std::string field = LongText(300, 4);
    // The field ends in a space and must keep it: blanks around a text stay, unlike those around a
    // number.
    EXPECT_EQ(TextOf(sheetgrid::ParseField(field)), field);
    EXPECT_EQ(TextOf(sheetgrid::ParseField(field + std::string(1, '\0') + "tail")), field);
}

TEST(SheetLongText, SavedAndLoadedTextsComeBackWhole) {
    LongTextSheet fixture;
    Sheet loaded;
    ASSERT_EQ(sheetio::DecodeSheet(sheetio::EncodeSheet(fixture.sheet), loaded), sheetio::StreamResult::Done);
    for (int row = 0; row < 3; ++row)
        EXPECT_EQ(TextOf(loaded.Cell(1, row)), fixture.texts[row]) << row;
    EXPECT_EQ(loaded.Cell(1, 3).GetDouble(), 4.5);
}

} // namespace
