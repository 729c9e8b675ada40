// A sheet column's store: every kind of cell comes back as it was written, runs of numbers
// take the 8 bytes of their values, and a kept copy shares the cells it did not see change.

#include "engines/sheetgrid/cell_column_api.h"
#include "engines/sheetgrid/sheet_api.h"
#include "engines/sheetgrid/tab_text.h"
#include "engines/sheetgrid/undo_step.h"
#include "types/cell_text_testing.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

using celltest::TextOf;

namespace {

using sheetgrid::CellColumn;
constexpr int kBlock = CellColumn::kBlockRows;

const unsigned char* Bytes(const CellValue& cell) {
    return reinterpret_cast<const unsigned char*>(&cell);
}

CellValue Number(double value) {
    return CellValue(value);
}

CellValue Bits(std::uint64_t bits) {
    return CellValue(std::bit_cast<double>(bits));
}

CellValue Marked(double value, std::uint8_t mark, std::uint8_t format) {
    CellValue cell(value);
    cell.SetDateMarks(mark, format);
    return cell;
}

CellValue Text(const char* text) {
    CellValue cell;
    cell.SetText(text);
    return cell;
}

// A value whose 16 bytes are given (tags the setters do not make).
CellValue Raw(int tag, std::uint64_t payload) {
    unsigned char bytes[16] = {};
    std::memcpy(bytes, &payload, 8);
    bytes[15] = static_cast<unsigned char>(tag);
    CellValue cell;
    std::memcpy(static_cast<void*>(&cell), bytes, 16);
    return cell;
}

// The two cells hold the same thing: the same tag and the bytes that tag gives meaning to.
bool Same(const CellValue& a, const CellValue& b) {
    if (a.GetType() != b.GetType())
        return false;
    const unsigned char* x = Bytes(a);
    const unsigned char* y = Bytes(b);
    switch (a.GetType()) {
    case CellValue::kTagDouble:
        return std::memcmp(x, y, 8) == 0 && x[10] == y[10] && x[14] == y[14];
    case CellValue::kTagEmpty:
    case CellValue::kTagMissing:
        return true;
    case CellValue::kTagShort:
        return std::memcmp(x, y, 2) == 0;
    case CellValue::kTagLong:
        return std::memcmp(x, y, 4) == 0;
    case CellValue::kTagTenByte:
        return std::memcmp(x, y, 10) == 0;
    default:
        return TextOf(a) == TextOf(b);
    }
}

std::vector<CellValue> Numbers(int count, double first) {
    std::vector<CellValue> cells;
    for (int i = 0; i < count; ++i)
        cells.push_back(Number(first + i));
    return cells;
}

struct Case {
    const char* what;
    CellValue cell;
};

std::vector<Case> EveryKind() {
    CellValue missing;
    missing.SetMissing();
    return {
        {"empty", CellValue()},
        {"missing", missing},
        {"number", Number(1.5)},
        {"negative zero", Number(-0.0)},
        {"+infinity", Number(std::bit_cast<double>(0x7FF0000000000000ull))},
        {"-infinity", Number(std::bit_cast<double>(0xFFF0000000000000ull))},
        {"quiet NaN", Bits(0x7FF8000000000000ull)},
        {"negative quiet NaN", Bits(0xFFF8000000000000ull)},
        {"signalling NaN", Bits(0x7FF0000000000001ull)},
        // The pattern a block of numbers uses for its empty cells is a number like any other.
        {"NaN of the empty cells' pattern", Bits(0x7FF45E1700000E17ull)},
        {"a double tagged with the missing pattern", Raw(CellValue::kTagDouble, ~std::uint64_t{0})},
        {"date", Marked(45000.25, CellValue::kDateTime, 3)},
        {"time", Marked(0.5, CellValue::kDateTime, 2)},
        {"number with a display format", Marked(2.0, CellValue::kFinite, 1)},
        {"infinity marked finite",
         Marked(std::bit_cast<double>(0x7FF0000000000000ull), CellValue::kFinite, 0)},
        {"finite number marked +infinity", Marked(3.0, CellValue::kPlusInfinity, 0)},
        {"short text", Text("abc")},
        {"zero-length text", Text("")},
        {"15-byte text", Text("fifteen bytes!!")},
        {"long text", Text("a text of more than fifteen bytes, kept whole")},
        {"32-bit integer", Raw(CellValue::kTagLong, 123456)},
        {"16-bit integer", Raw(CellValue::kTagShort, 0x7FFF)},
        {"ten-byte value", Raw(CellValue::kTagTenByte, 0x0123456789ABCDEFull)},
    };
}

TEST(CellColumn, EveryKindOfCellComesBackAsWritten) {
    for (const Case& c : EveryKind()) {
        // Into the middle of a block of numbers, of dates, and into a block of its own.
        for (const bool dates : {false, true}) {
            CellColumn column;
            std::vector<CellValue> around = Numbers(3 * kBlock, 10.0);
            if (dates)
                for (CellValue& cell : around)
                    cell.SetDateMarks(CellValue::kDateTime, 1);
            column.Write(0, around.data(), static_cast<int>(around.size()));
            column.Write(kBlock + 7, &c.cell, 1);
            EXPECT_TRUE(Same(column.Cell(kBlock + 7), c.cell)) << c.what << (dates ? " among dates" : "");
            // Its neighbours are untouched, whatever the block had to become.
            EXPECT_TRUE(Same(column.Cell(kBlock + 6), around[kBlock + 6])) << c.what;
            EXPECT_TRUE(Same(column.Cell(kBlock + 8), around[kBlock + 8])) << c.what;
            std::vector<CellValue> read(3);
            column.Read(kBlock + 6, read.data(), 3);
            EXPECT_TRUE(Same(read[1], c.cell)) << c.what;
        }
        CellColumn alone;
        alone.Write(2 * kBlock + 1, &c.cell, 1);
        EXPECT_TRUE(Same(alone.Cell(2 * kBlock + 1), c.cell)) << c.what << " alone";
        EXPECT_EQ(alone.Length(), c.cell.GetType() == CellValue::kTagEmpty ? 0 : 2 * kBlock + 2) << c.what;
    }
}

// Numbers written as a run of values of one display read back as the cells they stand for,
// whatever the block they land in held before.
TEST(CellColumn, ARunOfNumbersReadsBackAsItsCells) {
    const double values[] = {1.5,
                             std::bit_cast<double>(0x7FF0000000000000ull),
                             std::bit_cast<double>(0xFFF0000000000000ull),
                             std::bit_cast<double>(0x7FF45E1700000E17ull),
                             std::bit_cast<double>(~std::uint64_t{0}),
                             -0.0};
    constexpr int kCount = static_cast<int>(std::size(values));
    const auto expected = [](double value, std::uint8_t format, std::uint8_t mark) {
        CellValue cell(value);
        if (mark == CellValue::kDateTime)
            cell.SetDateMarks(mark, format);
        return cell;
    };
    for (const std::uint8_t mark : {CellValue::kFinite, CellValue::kDateTime}) {
        const std::uint8_t format = mark == CellValue::kDateTime ? 3 : 0;
        const std::vector<CellValue> before[] = {{}, Numbers(kBlock, 7.0), {Text("a"), Text("b")}};
        for (const std::vector<CellValue>& held : before) {
            CellColumn column;
            column.Write(kBlock - 2, held.data(), static_cast<int>(held.size()));
            column.WriteNumbers(kBlock - 3, values, kCount, format, mark); // across two blocks
            for (int i = 0; i < kCount; ++i) {
                EXPECT_TRUE(Same(column.Cell(kBlock - 3 + i), expected(values[i], format, mark)))
                    << i << " over " << held.size() << " cells, mark " << int{mark};
            }
            if (held.size() > 3) {
                EXPECT_EQ(column.Cell(kBlock + 3).GetDouble(), 12.0) << "the held number after the run";
            }
        }
    }
}

// Numbers written right after a block's last row follow it, and numbers past a gap leave the
// rows between empty, the rows before kept as they were.
TEST(CellColumn, NumbersWrittenAfterTheLastRowFollowIt) {
    const double first[] = {1.0, 2.0};
    const double next[] = {3.0, 4.0, 5.0};
    CellColumn column;
    column.WriteNumbers(0, first, 2, 0, CellValue::kFinite);
    column.WriteNumbers(2, next, 3, 0, CellValue::kFinite);
    column.WriteNumbers(8, next, 1, 0, CellValue::kFinite);
    column.WriteNumbers(kBlock - 1, next, 3, 0, CellValue::kFinite); // on into the next block
    EXPECT_EQ(column.Length(), kBlock + 2);
    for (int row = 0; row < 5; ++row)
        EXPECT_EQ(column.Cell(row).GetDouble(), 1.0 + row) << row;
    for (int row : {5, 6, 7, 9, kBlock - 2})
        EXPECT_EQ(column.Cell(row).GetType(), CellValue::kTagEmpty) << row;
    EXPECT_EQ(column.Cell(8).GetDouble(), 3.0);
    EXPECT_EQ(column.Cell(kBlock - 1).GetDouble(), 3.0);
    EXPECT_EQ(column.Cell(kBlock + 1).GetDouble(), 5.0);
}

// A source of numbers that gives 1, 2, 3, ... and refuses to give any past a limit.
class CountingSource : public sheetgrid::NumberSource {
public:
    explicit CountingSource(int limit) : limit_(limit) {}
    bool Take(std::uint64_t* into, int count) override {
        if (given_ + count > limit_)
            return false;
        for (int i = 0; i < count; ++i)
            into[i] = std::bit_cast<std::uint64_t>(static_cast<double>(++given_));
        return true;
    }

private:
    int limit_;
    int given_ = 0;
};

// Numbers taken from a source go into the blocks a block's rows at a time; a piece the source
// refuses leaves its block as it was, whatever the block held, and the rows before it stay.
TEST(CellColumn, NumbersFromASourceStopBeforeThePieceItRefuses) {
    const struct {
        const char* what;
        std::vector<CellValue> held; // from row 0
        int row;                     // where the numbers start
        int limit;                   // numbers the source gives
        int written;
    } cases[] = {
        {"into no blocks, the second refused", {}, 0, kBlock + 10, kBlock},
        {"after numbers of the block", Numbers(10, 7.0), 10, kBlock - 10 + 5, kBlock - 10},
        {"over texts", {Text("a"), Text("b")}, 0, 3 * kBlock, 2 * kBlock},
        {"past a gap after numbers, all refused", Numbers(3, 7.0), 8, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CellColumn column;
        column.Write(0, c.held.data(), static_cast<int>(c.held.size()));
        CountingSource source(c.limit);
        EXPECT_EQ(column.WriteNumbersFrom(c.row, 2 * kBlock, 0, CellValue::kFinite, source), c.written);
        const int end = c.written > 0 ? c.row + c.written : static_cast<int>(c.held.size());
        EXPECT_EQ(column.Length(), std::max<int>(end, static_cast<int>(c.held.size())));
        for (int i = 0; i < c.written; ++i)
            ASSERT_EQ(column.Cell(c.row + i).GetDouble(), 1.0 + i) << i;
        for (std::size_t row = 0; row < c.held.size() && static_cast<int>(row) < c.row; ++row)
            EXPECT_TRUE(Same(column.Cell(static_cast<int>(row)), c.held[row])) << row;
        for (int row = static_cast<int>(c.held.size()); row < c.row; ++row)
            EXPECT_EQ(column.Cell(row).GetType(), CellValue::kTagEmpty) << row;
    }
}

// A column read a block's rows at a time gives a block of numbers' patterns with its
// display, leaves a block of cells to be read as cells, and counts the rows no block stores.
TEST(CellColumn, StretchesShowHowTheBlocksKeepTheirRows) {
    CellColumn column;
    std::vector<CellValue> dates(5, Marked(2451545.0, CellValue::kDateTime, 1));
    dates[1].SetMissing();
    dates[2] = CellValue();
    column.Write(0, dates.data(), 5);
    const CellValue text = Text("a");
    column.Write(kBlock + 1, &text, 1);
    const CellValue last = Number(9.0);
    column.Write(3 * kBlock + 2, &last, 1);

    const CellColumn::Stretch first = column.StretchAt(1, column.Length());
    EXPECT_EQ(first.rows, kBlock - 1);
    EXPECT_EQ(first.stored, 4);
    ASSERT_NE(first.numbers, nullptr);
    EXPECT_EQ(first.numbers[0], CellColumn::kMissingPattern);
    EXPECT_EQ(first.numbers[1], CellColumn::kEmptyPattern);
    EXPECT_EQ(first.numbers[2], std::bit_cast<std::uint64_t>(2451545.0));
    EXPECT_EQ(first.format, 1);
    EXPECT_EQ(first.mark, CellValue::kDateTime);

    const CellColumn::Stretch cells = column.StretchAt(kBlock, 10);
    EXPECT_EQ(cells.rows, 10);
    EXPECT_EQ(cells.stored, 2);
    EXPECT_EQ(cells.numbers, nullptr);

    const CellColumn::Stretch none = column.StretchAt(2 * kBlock + 5, column.Length());
    EXPECT_EQ(none.rows, kBlock - 5);
    EXPECT_EQ(none.stored, 0);

    const CellColumn::Stretch past = column.StretchAt(column.Length(), 7);
    EXPECT_EQ(past.rows, 7);
    EXPECT_EQ(past.stored, 0);
}

TEST(CellColumn, RunsOfNumbersTakeTheBytesOfTheirValues) {
    constexpr int kRows = 64000;
    CellColumn numbers;
    std::vector<CellValue> cells = Numbers(kRows, 0.25);
    CellValue missing;
    missing.SetMissing();
    cells[100] = missing;
    cells[200] = CellValue();
    numbers.Write(0, cells.data(), kRows);
    EXPECT_EQ(numbers.Length(), kRows);
    EXPECT_LE(numbers.StoredBytes(), kRows * sizeof(double));

    // Dates of one display are as compact; a text costs its own block only.
    CellColumn mixed;
    for (CellValue& cell : cells)
        if (cell.GetType() == CellValue::kTagDouble)
            cell.SetDateMarks(CellValue::kDateTime, 1);
    cells[kRows / 2] = Text("a label");
    mixed.Write(0, cells.data(), kRows);
    EXPECT_LE(mixed.StoredBytes(), kRows * sizeof(double) + kBlock * (sizeof(CellValue) - sizeof(double)));
    for (int row : {0, 100, 200, kRows / 2, kRows - 1})
        EXPECT_TRUE(Same(mixed.Cell(row), cells[row])) << row;

    // Numbers written over the text's whole block bring it back to numbers.
    const std::vector<CellValue> over = Numbers(kBlock, 5.0);
    const int blockStart = kRows / 2 / kBlock * kBlock;
    mixed.Write(blockStart, over.data(), kBlock);
    EXPECT_EQ(mixed.Cell(kRows / 2).GetDouble(), 5.0 + kRows / 2 - blockStart);
    EXPECT_LE(mixed.StoredBytes(), kRows * sizeof(double) + kBlock * sizeof(double));
}

TEST(CellColumn, ClearingEndsTheColumnAtItsLastCell) {
    CellColumn column;
    const std::vector<CellValue> cells = Numbers(3 * kBlock, 1.0);
    column.Write(kBlock / 2, cells.data(), static_cast<int>(cells.size()));
    EXPECT_EQ(column.Length(), kBlock / 2 + 3 * kBlock);
    EXPECT_EQ(column.Cell(kBlock / 2 - 1).GetType(), CellValue::kTagEmpty);

    // A hole in the middle keeps the length; clearing the end shortens it to the last cell.
    column.Clear(kBlock, 2 * kBlock);
    EXPECT_EQ(column.Length(), kBlock / 2 + 3 * kBlock);
    EXPECT_EQ(column.Cell(2 * kBlock).GetType(), CellValue::kTagEmpty);
    column.Clear(3 * kBlock, kBlock);
    EXPECT_EQ(column.Length(), kBlock);
    EXPECT_EQ(column.Cell(kBlock - 1).GetDouble(), 1.0 + kBlock / 2 - 1);

    // Empty cells written at the end do not lengthen it.
    const std::vector<CellValue> empties(10);
    column.Write(kBlock - 5, empties.data(), 10);
    EXPECT_EQ(column.Length(), kBlock - 5);
    column.Clear(0, 10 * kBlock);
    EXPECT_EQ(column.Length(), 0);
    EXPECT_EQ(column.StoredBytes(), 0u);
}

TEST(CellColumn, ShiftingMovesCellsAcrossBlocks) {
    CellColumn column;
    const std::vector<CellValue> cells = Numbers(2 * kBlock, 0.0);
    column.Write(0, cells.data(), 2 * kBlock);
    column.Shift(kBlock - 2, 5, 64000);
    EXPECT_EQ(column.Length(), 2 * kBlock + 5);
    EXPECT_EQ(column.Cell(kBlock - 3).GetDouble(), kBlock - 3);
    EXPECT_EQ(column.Cell(kBlock - 2).GetType(), CellValue::kTagEmpty);
    EXPECT_EQ(column.Cell(kBlock + 2).GetType(), CellValue::kTagEmpty);
    EXPECT_EQ(column.Cell(kBlock + 3).GetDouble(), kBlock - 2);
    EXPECT_EQ(column.Cell(2 * kBlock + 4).GetDouble(), 2 * kBlock - 1);

    // Cells pushed past the limit are lost; shifting up drops the rows above.
    column.Shift(0, 10, 2 * kBlock + 10);
    EXPECT_EQ(column.Length(), 2 * kBlock + 10);
    EXPECT_EQ(column.Cell(2 * kBlock + 9).GetDouble(), 2 * kBlock - 6);
    column.Shift(0, -15, 64000);
    EXPECT_EQ(column.Cell(0).GetDouble(), 5.0);
    EXPECT_EQ(column.Length(), 2 * kBlock - 5);
}

TEST(CellColumn, KeptRowsShareTheCellsThatDidNotChange) {
    constexpr int kRows = 16 * kBlock;
    CellColumn column;
    const std::vector<CellValue> cells = Numbers(kRows, 0.0);
    column.Write(0, cells.data(), kRows);
    const std::size_t alone = column.StoredBytes();

    const CellColumn kept = column.Rows(0, kRows - 1);
    const CellValue changed = Text("changed");
    column.Write(kBlock + 3, &changed, 1);
    column.Clear(10 * kBlock + 1, 2);
    // Only the two blocks that changed are held twice (the text's block as cells).
    EXPECT_LE(column.StoredBytes() + kept.StoredBytes(), alone + 4 * kBlock * sizeof(double));
    EXPECT_EQ(kept.Cell(kBlock + 3).GetDouble(), kBlock + 3);
    EXPECT_EQ(kept.Cell(10 * kBlock + 1).GetDouble(), 10 * kBlock + 1);

    // Rows put back from the copy, inside and across the edges of blocks.
    column.RestoreRows(kept, kBlock + 1, 10 * kBlock + 1);
    EXPECT_EQ(column.Cell(kBlock + 3).GetDouble(), kBlock + 3);
    EXPECT_EQ(column.Cell(10 * kBlock + 1).GetDouble(), 10 * kBlock + 1);
    EXPECT_EQ(column.Cell(10 * kBlock + 2).GetType(), CellValue::kTagEmpty) << "outside the rows put back";
    column.RestoreRows(kept, 0, kRows - 1);
    for (int row = 0; row < kRows; row += 97)
        EXPECT_EQ(column.Cell(row).GetDouble(), row) << row;
    EXPECT_EQ(column.StoredBytes() + kept.StoredBytes(), alone) << "every block shared again";
}

TEST(CellColumn, APasteOfManyCellsIsUndoneAndRedone) {
    // Numbers pasted over numbers in more than one batch, undone and redone.
    sheetgrid::Sheet sheet;
    constexpr int kRows = 6 * kBlock;
    const std::vector<CellValue> before = Numbers(kRows, 1.0);
    for (int column = 0; column < 4; ++column)
        sheet.WriteRun(column, 0, before.data(), kRows);
    std::string text;
    for (int row = 0; row < kRows; ++row)
        text += std::to_string(row * 2) + "\t" + std::to_string(row * 3) + "\n";
    sheetgrid::UndoStep step;
    sheetgrid::CellRange range;
    ASSERT_TRUE(sheetgrid::TabTextRange(text, 1, 0, false, range));
    step.Begin(sheet, range, false, "Paste");
    ASSERT_TRUE(sheetgrid::PasteTabText(sheet, text, 1, 0, false, range));
    EXPECT_EQ(range.lastColumn, 2);
    EXPECT_EQ(range.lastRow, kRows - 1);
    EXPECT_EQ(sheet.Cell(2, kRows - 1).GetDouble(), (kRows - 1) * 3.0);
    for (int round = 0; round < 2; ++round) {
        ASSERT_TRUE(step.Toggle(sheet)); // undo
        for (int column = 0; column < 4; ++column)
            for (int row = 0; row < kRows; row += 101)
                ASSERT_EQ(sheet.Cell(column, row).GetDouble(), 1.0 + row) << column << "," << row;
        ASSERT_TRUE(step.Toggle(sheet)); // redo
        for (int row = 0; row < kRows; row += 101) {
            ASSERT_EQ(sheet.Cell(0, row).GetDouble(), 1.0 + row) << row;
            ASSERT_EQ(sheet.Cell(1, row).GetDouble(), row * 2.0) << row;
            ASSERT_EQ(sheet.Cell(2, row).GetDouble(), row * 3.0) << row;
            ASSERT_EQ(sheet.Cell(3, row).GetDouble(), 1.0 + row) << row;
        }
    }
}

TEST(TabText, PastingManyLinesEqualsReadingThemWhole) {
    // More lines than a batch, ragged, with texts and empty fields, down and across.
    std::string text;
    constexpr int kLines = 2 * kBlock + 123;
    for (int line = 0; line < kLines; ++line) {
        text += std::to_string(line);
        if (line % 7 == 0)
            text += "\tx" + std::to_string(line);
        if (line % 11 == 0)
            text += "\t\t2.5";
        text += line % 13 == 0 ? "\r\n" : "\n";
        if (line % 1000 == 0)
            text += "\n"; // an empty line
    }
    const sheetgrid::TextBlock whole = sheetgrid::ReadTabText(text, 100, 64000);
    for (const bool transposed : {false, true}) {
        sheetgrid::Sheet sheet;
        sheet.SetCell(2, 5, Number(99)); // inside the range: emptied
        sheetgrid::CellRange range;
        ASSERT_TRUE(sheetgrid::PasteTabText(sheet, text, 1, 3, transposed, range));
        const int across = transposed ? whole.rows : whole.columns;
        const int down = transposed ? whole.columns : whole.rows;
        EXPECT_EQ(range.lastColumn, 1 + across - 1) << transposed;
        EXPECT_EQ(range.lastRow, 3 + down - 1) << transposed;
        for (int column = 0; column < whole.columns; ++column)
            for (int row = 0; row < whole.rows; ++row) {
                const auto& cells = whole.cells[column];
                const CellValue want = row < static_cast<int>(cells.size()) ? cells[row] : CellValue();
                const CellValue got =
                    transposed ? sheet.Cell(1 + row, 3 + column) : sheet.Cell(1 + column, 3 + row);
                ASSERT_TRUE(Same(got, want)) << transposed << ": " << column << "," << row;
            }
    }
}

} // namespace
