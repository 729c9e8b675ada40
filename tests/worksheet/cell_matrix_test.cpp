// The in-memory block: construction, the read and write rules at the edges, access mode,
// assignment, resizing and whole texts.
#include "types/cell_text_testing.h"
#include "worksheet/cell_matrix.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

using celltest::Text;
using celltest::TextOf;

namespace {

CellValue Number(double value) {
    return CellValue(value);
}

// Fills every cell with the number 100 x column + row.
void FillNumbered(CellMatrix& matrix) {
    // With fewer than 100 rows each number names one cell: 101 can only be column 1, row 1. Tests
    // below compare against these numbers to see whether a cell has moved.
    for (int c = 0; c < matrix.GetColumnCount(); ++c) {
        for (int r = 0; r < matrix.GetRowCount(); ++r) {
            CellValue cell = Number(100.0 * c + r);
            // A failing ASSERT leaves this helper, not the test that called it.
            ASSERT_EQ(matrix.WriteCells(r, c, &cell, 1), kDataOk);
        }
    }
}

// Uses EXPECT because an ASSERT cannot return from a function that has a result. Since reads past
// the end give empty cells, it also serves to show that a position holds nothing.
CellValue At(CellMatrix& matrix, int row, int column) {
    CellValue cell;
    EXPECT_EQ(matrix.ReadCells(row, column, &cell, 1), kDataOk);
    return cell;
}

TEST(CellMatrix, ANewMatrixHoldsEmptyCellsColumnByColumn) {
    CellMatrix matrix(3, 2);
    ASSERT_TRUE(matrix.IsValid());
    EXPECT_EQ(matrix.GetRowCount(), 3);
    EXPECT_EQ(matrix.GetColumnCount(), 2);
    EXPECT_TRUE(matrix.OwnsStorage());
    EXPECT_EQ(matrix.GetKind(), DataBlockKind::Memory);
    ASSERT_NE(matrix.GetNameTable(), nullptr);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(matrix.GetCells()[i].GetType(), CellValue::kTagEmpty);
    }
    CellValue cell = Number(42);
    ASSERT_EQ(matrix.WriteCells(1, 1, &cell, 1), kDataOk);
    // Cells lie column after column: row 1 + 3 rows x column 1 = 4.
    EXPECT_EQ(matrix.GetCellIndex(1, 1), 4);
    EXPECT_EQ(matrix.GetCells()[4].GetDouble(), 42.0) << "element row + rows x column";
}

TEST(CellMatrix, EmptyShapesHaveNoArrayAndStayValid) {
    for (auto [rows, columns] : {std::pair{0, 5}, std::pair{5, 0}, std::pair{0, 0}}) {
        CellMatrix matrix(rows, columns);
        EXPECT_TRUE(matrix.IsValid());
        EXPECT_EQ(matrix.GetCells(), nullptr);
        EXPECT_EQ(matrix.GetRowCount(), rows);
        EXPECT_EQ(matrix.GetColumnCount(), columns);
        // Starts as a number, so that an empty cell afterwards proves the read wrote to it. The
        // read succeeds although there is no array behind the matrix.
        CellValue out = Number(1);
        EXPECT_EQ(matrix.ReadCells(0, 0, &out, 1), kDataOk);
        EXPECT_EQ(out.GetType(), CellValue::kTagEmpty);
    }
}

TEST(CellMatrix, RefusedCountsLeaveAnInvalidMatrixWithoutCells) {
    // The last pair has two legal counts whose product is too large for an array. A refused matrix
    // ends up 0 x 0 and invalid, whereas the 0 x 0 matrix of the test above is valid.
    for (auto [rows, columns] : {std::pair{-1, 3}, std::pair{3, -1}, std::pair{INT_MAX, INT_MAX}}) {
        CellMatrix matrix(rows, columns);
        EXPECT_FALSE(matrix.IsValid()) << rows << " x " << columns;
        EXPECT_EQ(matrix.GetRowCount(), 0);
        EXPECT_EQ(matrix.GetColumnCount(), 0);
        EXPECT_EQ(matrix.GetCells(), nullptr);
        EXPECT_EQ(matrix.SetColumnName(0, "x"), kDataNotFound) << "no table to name columns in";
        EXPECT_EQ(matrix.GetColumnName(0, nullptr, 0), 0);
    }
}

TEST(CellMatrix, ReadCellsPastTheEndGivesEmptyCells) {
    CellMatrix matrix(10, 2);
    FillNumbered(matrix);
    struct Case {
        int row, column, count;
        std::vector<double> numbers; // -1 stands for an empty cell
    };
    // The first case starts two rows before the end of column 0. The remaining three cells come
    // back empty instead of running on into column 1, whose numbers 100, 101 and 102 follow
    // directly in the array.
    const Case cases[] = {
        {8, 0, 5, {8, 9, -1, -1, -1}}, {12, 0, 3, {-1, -1, -1}}, {10, 1, 1, {-1}},
        {0, 2, 2, {-1, -1}},           {0, 1, 2, {100, 101}},    {9, 1, 1, {109}},
    };
    for (const Case& c : cases) {
        // Old text in the output shows that cells past the end are overwritten with empty ones,
        // not skipped.
        std::vector<CellValue> out(c.numbers.size(), Text("stale"));
        ASSERT_EQ(matrix.ReadCells(c.row, c.column, out.data(), c.count), kDataOk);
        for (std::size_t i = 0; i < out.size(); ++i) {
            if (c.numbers[i] < 0) {
                EXPECT_EQ(out[i].GetType(), CellValue::kTagEmpty) << c.row << "," << c.column << " #" << i;
            } else {
                EXPECT_EQ(out[i].GetDouble(), c.numbers[i]) << c.row << "," << c.column << " #" << i;
            }
        }
    }
    CellValue untouched = Number(5);
    EXPECT_EQ(matrix.ReadCells(3, 0, &untouched, 0), kDataOk);
    EXPECT_EQ(untouched.GetDouble(), 5.0) << "a count of 0 reads nothing";
}

TEST(CellMatrix, ReadCellsRefusesRunsOutsideTheArray) {
    CellMatrix matrix(10, 2);
    FillNumbered(matrix);
    struct Case {
        int row, column, count;
    };
    // A start past the end is readable, but a negative row, column or count is refused. So is
    // INT_MAX with a count of 2, where row + count no longer fits an int.
    const Case cases[] = {{-1, 0, 3}, {0, -1, 1}, {2, 0, -1}, {INT_MAX, 0, 2}};
    for (const Case& c : cases) {
        CellValue out[3];
        EXPECT_EQ(matrix.ReadCells(c.row, c.column, out, c.count), kDataOutOfRange)
            << c.row << "," << c.column << "," << c.count;
    }
    EXPECT_TRUE(matrix.IsValid()) << "a refused read does not spoil the block";
}

TEST(CellMatrix, WriteCellsMustLieInsideTheMatrix) {
    struct Case {
        int row, column, count;
        DataResult result;
    };
    // Writes are stricter than reads. Rows 8 to 10 of column 0 would still lie inside the 20-cell
    // array, yet the run is refused because it leaves its column. The start must exist even for a
    // count of 0: row 10 is refused, row 9 accepted.
    const Case cases[] = {
        {8, 0, 2, kDataOk},          {8, 0, 3, kDataOutOfRange},  {0, 0, 10, kDataOk},
        {10, 0, 0, kDataOutOfRange}, {-1, 0, 1, kDataOutOfRange}, {0, 2, 1, kDataOutOfRange},
        {0, -1, 1, kDataOutOfRange}, {0, 0, -1, kDataOutOfRange}, {5, 1, INT_MAX, kDataOutOfRange},
        {9, 1, 0, kDataOk},
    };
    for (const Case& c : cases) {
        // Built anew for each case, because a refused write clears the valid flag and would colour
        // the cases after it.
        CellMatrix matrix(10, 2);
        std::vector<CellValue> cells(10, Number(7));
        // The array has 10 cells, so counts outside 1 to 10 go with a null pointer: such a call
        // has to be settled without touching the caller's cells.
        const int count = c.count > 0 && c.count <= 10 ? c.count : 0;
        EXPECT_EQ(matrix.WriteCells(c.row, c.column, count ? cells.data() : nullptr, c.count), c.result)
            << c.row << "," << c.column << "," << c.count;
        EXPECT_EQ(matrix.IsValid(), c.result == kDataOk) << "a refused write clears the valid flag";
        if (c.result != kDataOk) {
            for (int i = 0; i < 20; ++i) {
                EXPECT_EQ(matrix.GetCells()[i].GetType(), CellValue::kTagEmpty) << "nothing written";
            }
        }
    }
}

TEST(CellMatrix, ANonZeroAccessModeRefusesEveryWrite) {
    CellMatrix matrix(4, 1);
    // SetAccessMode returns the mode it replaces: 0 here, and 1 when the mode is put back at the
    // end.
    EXPECT_EQ(matrix.SetAccessMode(1), 0u);
    EXPECT_EQ(matrix.GetAccessMode(), 1u);
    CellValue cell = Number(1);
    EXPECT_EQ(matrix.WriteCells(0, 0, &cell, 1), kDataWriteRefused);
    EXPECT_FALSE(matrix.IsValid());
    // Row 9 and column 9 lie outside a 4 x 1 matrix, so a range check made first would have given
    // kDataOutOfRange.
    EXPECT_EQ(matrix.WriteCells(9, 9, &cell, 1), kDataWriteRefused) << "the mode is asked first";
    EXPECT_EQ(At(matrix, 0, 0).GetType(), CellValue::kTagEmpty);
    EXPECT_EQ(matrix.SetAccessMode(0), 1u);
}

TEST(CellMatrix, LongTextsAreKeptWholeAndCopiedDeep) {
    const std::string longText(300, 'q');
    CellMatrix matrix(2, 1);
    {
        // The inner scope destroys the written cell before the read, so a matrix that merely
        // shared its text would be caught.
        CellValue cell = Text(longText);
        ASSERT_EQ(matrix.WriteCells(0, 0, &cell, 1), kDataOk);
    } // the caller's cell is gone; the matrix has a copy of its own
    CellValue out;
    ASSERT_EQ(matrix.ReadCells(0, 0, &out, 1), kDataOk);
    EXPECT_EQ(out.GetType(), CellValue::kTagHeapText);
    EXPECT_EQ(TextOf(out), longText);
    out.SetText("changed");
    EXPECT_EQ(TextOf(At(matrix, 0, 0)), longText) << "the read copy is the caller's own";
}

TEST(CellMatrix, MissingValuesSurviveWritesAndReads) {
    CellMatrix matrix(3, 1);
    CellValue cells[3];
    cells[0].SetMissing();
    // The text "--" is stored as a missing value, not as text, so this cell comes back with the
    // same tag as the one set by SetMissing. The number -1 stays an ordinary number.
    cells[1].SetText("--");
    cells[2].SetDouble(-1.0);
    ASSERT_EQ(matrix.WriteCells(0, 0, cells, 3), kDataOk);
    CellValue out[3];
    ASSERT_EQ(matrix.ReadCells(0, 0, out, 3), kDataOk);
    EXPECT_EQ(out[0].GetType(), CellValue::kTagMissing);
    EXPECT_EQ(out[1].GetType(), CellValue::kTagMissing);
    EXPECT_EQ(out[2].GetDouble(), -1.0);
}

TEST(CellMatrix, AOneCellMatrix) {
    CellMatrix matrix(1, 1);
    CellValue cell = Text("only");
    ASSERT_EQ(matrix.WriteCells(0, 0, &cell, 1), kDataOk);
    // The refused write of two cells leaves the first one alone: the read below still finds
    // "only".
    EXPECT_EQ(matrix.WriteCells(0, 0, &cell, 2), kDataOutOfRange);
    CellValue out[2];
    EXPECT_EQ(matrix.ReadCells(0, 0, out, 2), kDataOk);
    EXPECT_EQ(TextOf(out[0]), "only");
    EXPECT_EQ(out[1].GetType(), CellValue::kTagEmpty);
    EXPECT_EQ(matrix.GetColumnLength(0), 1);
    EXPECT_EQ(matrix.GetColumnLength(1), 0);
}

TEST(CellMatrix, MaximumDimensionsAreTheLargestInt) {
    CellMatrix matrix(2, 2);
    int rows = 0, columns = 0;
    matrix.GetMaxDimensions(&rows, &columns);
    EXPECT_EQ(rows, INT_MAX);
    EXPECT_EQ(columns, INT_MAX);
    // Either count may be left out by passing null.
    matrix.GetMaxDimensions(nullptr, nullptr);
}

TEST(CellMatrix, ResizeKeepsCellsAtTheirPlaces) {
    CellMatrix matrix(3, 2);
    FillNumbered(matrix);
    ASSERT_EQ(matrix.SetColumnName(1, "B"), kDataOk);
    // Going from 3 to 5 rows moves the start of column 1 from element 3 to element 5, so cells
    // have to be carried over by row and column; copying the array straight through would misplace
    // them.
    ASSERT_EQ(matrix.Resize(5, 3), kDataOk);
    EXPECT_EQ(matrix.GetRowCount(), 5);
    EXPECT_EQ(matrix.GetColumnCount(), 3);
    for (int c = 0; c < 3; ++c) {
        for (int r = 0; r < 5; ++r) {
            const CellValue cell = At(matrix, r, c);
            if (c < 2 && r < 3) {
                EXPECT_EQ(cell.GetDouble(), 100.0 * c + r) << r << "," << c;
            } else {
                EXPECT_EQ(cell.GetType(), CellValue::kTagEmpty) << r << "," << c;
            }
        }
    }
    char name[8];
    EXPECT_EQ(matrix.GetColumnName(1, name, sizeof name), 1);
    EXPECT_STREQ(name, "B");

    // Shrinking drops the cells outside the new counts. Reading their old positions then follows
    // the rule for reads past the end and gives empty cells, not an error.
    ASSERT_EQ(matrix.Resize(2, 1), kDataOk);
    EXPECT_EQ(At(matrix, 0, 0).GetDouble(), 0.0);
    EXPECT_EQ(At(matrix, 1, 0).GetDouble(), 1.0);
    EXPECT_EQ(At(matrix, 2, 0).GetType(), CellValue::kTagEmpty);
    EXPECT_EQ(At(matrix, 0, 1).GetType(), CellValue::kTagEmpty);
    // Names live in the name table, which a resize does not trim, so column 1 keeps its name
    // although the matrix now has one column.
    EXPECT_EQ(matrix.GetColumnName(1, name, sizeof name), 1) << "names of vanished columns stay";
}

TEST(CellMatrix, ResizeToTheSameCountsChangesNothing) {
    CellMatrix matrix(2, 2);
    FillNumbered(matrix);
    CellValue* before = matrix.GetCells();
    EXPECT_EQ(matrix.Resize(2, 2), kDataOk);
    // The same array address shows that the cells were not moved to a new block.
    EXPECT_EQ(matrix.GetCells(), before);
}

TEST(CellMatrix, ResizeKeepsLongTexts) {
    const std::string longText(50, 'z');
    CellMatrix matrix(1, 1);
    // A text of 50 characters is put in a cell that has to move to a larger array, so the text
    // must survive the old array's end.
    CellValue cell = Text(longText);
    ASSERT_EQ(matrix.WriteCells(0, 0, &cell, 1), kDataOk);
    ASSERT_EQ(matrix.Resize(4, 4), kDataOk);
    EXPECT_EQ(TextOf(At(matrix, 0, 0)), longText);
}

TEST(CellMatrix, ResizeToNoColumnsLeavesNoCells) {
    CellMatrix matrix(3, 2);
    FillNumbered(matrix);
    ASSERT_EQ(matrix.Resize(3, 0), kDataOk);
    EXPECT_EQ(matrix.GetCells(), nullptr);
    EXPECT_EQ(matrix.GetColumnCount(), 0);
    EXPECT_TRUE(matrix.IsValid());
}

TEST(CellMatrix, RefusedResizeLeavesTheMatrixAsItWas) {
    CellMatrix matrix(2, 2);
    FillNumbered(matrix);
    // A negative count and a product that is too large give the same result, and both are turned
    // down before the present cells are given up.
    for (auto [rows, columns] : {std::pair{-3, 2}, std::pair{INT_MAX, INT_MAX}}) {
        EXPECT_EQ(matrix.Resize(rows, columns), kDataOutOfMemory);
        EXPECT_EQ(matrix.GetRowCount(), 2);
        EXPECT_EQ(matrix.GetColumnCount(), 2);
        EXPECT_EQ(At(matrix, 1, 1).GetDouble(), 101.0);
    }
}

// A matrix with a non-zero access mode still resizes with its cells: the mode guards the
// caller's writes, not the matrix's own moves.
TEST(CellMatrix, ResizeKeepsCellsWhateverTheAccessMode) {
    CellMatrix matrix(2, 2);
    FillNumbered(matrix);
    // Set after the filling, since WriteCells would refuse from here on.
    matrix.SetAccessMode(1);
    ASSERT_EQ(matrix.Resize(3, 3), kDataOk);
    EXPECT_TRUE(matrix.IsValid());
    EXPECT_EQ(At(matrix, 1, 1).GetDouble(), 101.0);
}

// Resizing a matrix laid over a caller's array copies the cells into an array of its own and
// leaves the caller's array, and its texts, alone.
TEST(CellMatrix, ResizeNeverFreesAnArrayItDoesNotOwn) {
    std::vector<CellValue> callers(4);
    callers[0] = Text(std::string(20, 'a'));
    callers[3] = Number(3);
    // The final false leaves the array with the caller. Resize cannot grow such an array, so the
    // matrix changes over to one of its own and owns its storage from then on.
    CellMatrix matrix(2, 2, callers.data(), nullptr, false);
    ASSERT_EQ(matrix.Resize(3, 2), kDataOk);
    EXPECT_TRUE(matrix.OwnsStorage());
    EXPECT_NE(matrix.GetCells(), callers.data());
    EXPECT_EQ(TextOf(At(matrix, 0, 0)), std::string(20, 'a'));
    EXPECT_EQ(At(matrix, 1, 1).GetDouble(), 3.0);
    EXPECT_EQ(TextOf(callers[0]), std::string(20, 'a'));
}

TEST(CellMatrix, LaidOverACallersArray) {
    std::vector<CellValue> callers(4);
    auto* table = new NameBindingTable;
    {
        // The false covers the array alone; the name table passes to the matrix either way, so the
        // test must not delete it.
        CellMatrix matrix(2, 2, callers.data(), table, false);
        EXPECT_EQ(matrix.GetNameTable(), table);
        CellValue cell = Number(9);
        ASSERT_EQ(matrix.WriteCells(1, 1, &cell, 1), kDataOk);
        ASSERT_EQ(matrix.SetColumnName(0, "X"), kDataOk);
    } // the matrix deletes the table it took, and leaves the array
    // Element 3 is row 1 + 2 rows x column 1: the write went straight into the caller's array.
    EXPECT_EQ(callers[3].GetDouble(), 9.0);
}

TEST(CellMatrix, AnOwnedArrayGivenToTheMatrixIsFreedByIt) {
    auto* cells = new CellValue[2];
    cells[0] = Text(std::string(40, 'o'));
    // With true the matrix takes over the array, which is why the test has no delete[] for it. A
    // null table makes the matrix create one.
    CellMatrix matrix(2, 1, cells, nullptr, true);
    EXPECT_NE(matrix.GetNameTable(), nullptr);
    EXPECT_EQ(TextOf(At(matrix, 0, 0)), std::string(40, 'o'));
}

TEST(CellMatrix, ForgetAndReleaseLeaveTheMatrixWithoutCells) {
    auto* cells = new CellValue[2];
    {
        CellMatrix matrix(2, 1, cells, nullptr, true);
        // Forgetting drops the pointer without freeing the array, so the duty to delete it returns
        // to the test. The matrix afterwards reads as empty and refuses writes as out of range.
        matrix.ForgetStorage();
        EXPECT_EQ(matrix.GetCells(), nullptr);
        CellValue out = Number(1);
        EXPECT_EQ(matrix.ReadCells(0, 0, &out, 1), kDataOk);
        EXPECT_EQ(out.GetType(), CellValue::kTagEmpty);
        CellValue cell = Number(2);
        EXPECT_EQ(matrix.WriteCells(0, 0, &cell, 1), kDataOutOfRange);
    }
    delete[] cells; // forgotten: still ours

    CellMatrix owner(3, 3);
    owner.ReleaseStorage();
    EXPECT_EQ(owner.GetCells(), nullptr);
}

TEST(CellMatrix, CopyConstructionCopiesCellsAndNames) {
    CellMatrix source(3, 2);
    FillNumbered(source);
    CellValue text = Text(std::string(25, 't'));
    ASSERT_EQ(source.WriteCells(2, 1, &text, 1), kDataOk);
    ASSERT_EQ(source.SetColumnName(0, "Time"), kDataOk);
    ASSERT_EQ(source.SetColumnName(1, "Dose"), kDataOk);

    // The cast picks the constructor that takes a DataBlock&, which copies through the interface
    // that blocks share.
    CellMatrix copy(static_cast<DataBlock&>(source));
    ASSERT_TRUE(copy.IsValid());
    EXPECT_EQ(copy.GetRowCount(), 3);
    EXPECT_EQ(copy.GetColumnCount(), 2);
    EXPECT_EQ(At(copy, 1, 1).GetDouble(), 101.0);
    EXPECT_EQ(TextOf(At(copy, 2, 1)), std::string(25, 't'));
    char name[8];
    EXPECT_EQ(copy.GetColumnName(1, name, sizeof name), 4);
    EXPECT_STREQ(name, "Dose");
    EXPECT_NE(copy.GetCells(), source.GetCells());
}

TEST(CellMatrix, AssignReshapesAnOwningMatrix) {
    CellMatrix source(4, 3);
    FillNumbered(source);
    CellMatrix target(1, 1);
    target.Assign(source);
    ASSERT_TRUE(target.IsValid());
    EXPECT_EQ(target.GetRowCount(), 4);
    EXPECT_EQ(target.GetColumnCount(), 3);
    // Row 3 of column 2 holds 100 x 2 + 3; the 1 x 1 target has taken on the source's counts.
    EXPECT_EQ(At(target, 3, 2).GetDouble(), 203.0);
}

TEST(CellMatrix, AssignIntoACallersArrayNeedsTheSameCounts) {
    CellMatrix source(4, 3);
    FillNumbered(source);
    std::vector<CellValue> callers(8);
    // The caller's array has room for 4 x 2 cells and cannot be replaced, so a 4 x 3 source has to
    // be refused before the first cell is copied.
    CellMatrix target(4, 2, callers.data(), nullptr, false);
    target.Assign(source);
    EXPECT_FALSE(target.IsValid());
    EXPECT_EQ(target.GetColumnCount(), 2);
    for (const CellValue& cell : callers) {
        EXPECT_EQ(cell.GetType(), CellValue::kTagEmpty) << "nothing copied";
    }

    CellMatrix fits(4, 3);
    FillNumbered(fits);
    std::vector<CellValue> room(12);
    CellMatrix over(4, 3, room.data(), nullptr, false);
    over.Assign(fits);
    EXPECT_TRUE(over.IsValid());
    // Element 11 is row 3 + 4 rows x column 2, the last cell: with equal counts the cells are
    // copied into the caller's array.
    EXPECT_EQ(room[11].GetDouble(), 203.0);
}

TEST(CellMatrix, AssignIntoABlockHoldingTheSameNamesFails) {
    CellMatrix source(2, 1);
    ASSERT_EQ(source.SetColumnName(0, "Time"), kDataOk);
    CellMatrix target(2, 1);
    // Names are compared without regard to case, and Assign does not clear the target's names
    // first, so "time" collides with the incoming "Time" and the target is marked invalid.
    ASSERT_EQ(target.SetColumnName(0, "time"), kDataOk);
    target.Assign(source);
    EXPECT_FALSE(target.IsValid());
}

TEST(CellMatrix, AssigningAMatrixToItselfChangesNothing) {
    CellMatrix matrix(2, 2);
    FillNumbered(matrix);
    ASSERT_EQ(matrix.SetColumnName(0, "A"), kDataOk);
    // Without a special case for itself, the matrix would meet its own name "A" as a duplicate and
    // become invalid, as in the test above.
    matrix.Assign(matrix);
    EXPECT_TRUE(matrix.IsValid());
    EXPECT_EQ(At(matrix, 1, 1).GetDouble(), 101.0);
}

} // namespace
