// The operations every data block shares: filling from a cell source, draining into a cell
// sink, dimensions, access mode and the column names. Shown on the in-memory block.
#include "worksheet/cell_matrix.h"
#include "worksheet/data_block.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// Hands out the numbers start, start + 1, ... up to a limit; refuses to start when told to.
class CountingSource : public CellSource {
public:
    CountingSource(int available, bool refuseStart) : available_(available), refuseStart_(refuseStart) {}
    // A nonzero return refuses the start. FillColumn passes its start argument on to here, and it
    // becomes the first number handed out.
    int Start(int start) override {
        next_ = start;
        return refuseStart_ ? 1 : 0;
    }
    // Returns nonzero once the available numbers are used up and then leaves the cell as it was.
    // given_ counts over the source's whole life; Start does not set it back.
    int Next(CellValue& cell) override {
        if (given_ == available_) {
            return 1;
        }
        ++given_;
        cell.SetDouble(next_++);
        return 0;
    }

private:
    int available_;
    bool refuseStart_;
    int next_ = 0;
    int given_ = 0;
};

// Keeps what it is given; refuses after a limit.
class CollectingSink : public CellSink {
public:
    explicit CollectingSink(std::size_t limit) : limit_(limit) {}
    // A refused cell is not kept, so the size of cells is the number accepted before the limit.
    int Put(const CellValue& cell) override {
        if (cells.size() == limit_) {
            return 1;
        }
        cells.push_back(cell);
        return 0;
    }
    std::vector<CellValue> cells;

private:
    std::size_t limit_;
};

TEST(DataBlock, FillColumnResults) {
    struct Case {
        const char* what;
        int available;
        bool refuseStart;
        int row, count;
        DataResult result;
        int written;
    };
    // FillColumn works cell by cell and does not undo what it wrote. With 2 numbers for 4 rows,
    // two cells stay written; from row 3 of a 4-row block the first cell fits and the second is
    // refused. A source that will not start leaves the block untouched, and its result differs
    // from that of one running dry.
    const Case cases[] = {
        {"all cells", 10, false, 1, 3, kDataOk, 3},
        {"a count of 0", 0, false, 0, 0, kDataOk, 0},
        {"a source that will not start", 10, true, 0, 3, kDataOutOfRange, 0},
        {"a source that runs dry", 2, false, 0, 4, kDataSourceDry, 2},
        {"a run past the block's end", 10, false, 3, 2, kDataOutOfRange, 1},
    };
    for (const Case& c : cases) {
        CellMatrix matrix(4, 1);
        CountingSource source(c.available, c.refuseStart);
        EXPECT_EQ(matrix.FillColumn(c.row, 0, source, 7, c.count), c.result) << c.what;
        int written = 0;
        for (int r = 0; r < 4; ++r) {
            CellValue cell;
            // Reading still works after a failed fill, so the cells can be counted for the failing
            // cases too.
            matrix.ReadCells(r, 0, &cell, 1);
            if (cell.GetType() == CellValue::kTagDouble) {
                // The numbers start at 7 in the first row filled: for a run from row 1, rows 1 to
                // 3 hold 7, 8 and 9.
                EXPECT_EQ(cell.GetDouble(), 7.0 + (r - c.row)) << c.what << " row " << r;
                ++written;
            }
        }
        EXPECT_EQ(written, c.written) << c.what;
    }
}

TEST(DataBlock, DrainColumnResults) {
    CellMatrix matrix(3, 2);
    for (int r = 0; r < 3; ++r) {
        CellValue cell(10.0 + r);
        ASSERT_EQ(matrix.WriteCells(r, 1, &cell, 1), kDataOk);
    }
    {
        CollectingSink sink(10);
        // Asks for rows 1 to 4 of a 3-row block: 11, 12 and two empty cells. Draining follows the
        // reading rule, so a run past the end is no error here, unlike in FillColumn.
        EXPECT_EQ(matrix.DrainColumn(1, 1, sink, 4), kDataOk);
        ASSERT_EQ(sink.cells.size(), 4u) << "rows past the end drain as empty cells";
        EXPECT_EQ(sink.cells[0].GetDouble(), 11.0);
        EXPECT_EQ(sink.cells[1].GetDouble(), 12.0);
        EXPECT_EQ(sink.cells[2].GetType(), CellValue::kTagEmpty);
    }
    {
        CollectingSink sink(1);
        // Whatever nonzero value the sink returns, the caller sees kDataOutOfMemory; the one cell
        // accepted before that stays in the sink.
        EXPECT_EQ(matrix.DrainColumn(0, 1, sink, 3), kDataOutOfMemory) << "a sink that refuses";
        EXPECT_EQ(sink.cells.size(), 1u);
    }
    {
        CollectingSink sink(10);
        // The read of row -1 fails before a cell reaches the sink.
        EXPECT_EQ(matrix.DrainColumn(-1, 1, sink, 2), kDataOutOfRange) << "a read result is passed on";
        EXPECT_TRUE(sink.cells.empty());
    }
}

TEST(DataBlock, DimensionsAndSize) {
    CellMatrix matrix(6, 4);
    int rows = 0, columns = 0;
    matrix.GetDimensions(&rows, &columns);
    EXPECT_EQ(rows, 6);
    EXPECT_EQ(columns, 4);
    rows = columns = 0;
    // Each count can be fetched alone by passing null for the other.
    matrix.GetSize(&rows, nullptr);
    matrix.GetSize(nullptr, &columns);
    EXPECT_EQ(rows, 6);
    EXPECT_EQ(columns, 4);
    EXPECT_EQ(matrix.GetColumnLength(3), 6);
    // Columns run from 0 to 3, so 4 is the first one past the end; a column that does not exist
    // has length 0 instead of giving an error.
    EXPECT_EQ(matrix.GetColumnLength(4), 0);
    EXPECT_EQ(matrix.GetColumnLength(-1), 0);
    EXPECT_EQ(matrix.ReservedA(), 0);
    EXPECT_EQ(matrix.ReservedB(), 0);
    EXPECT_EQ(matrix.ReservedC(5), 0);
}

TEST(DataBlock, ValidFlag) {
    CellMatrix matrix(1, 1);
    // SetValid returns the flag as it was before the call.
    EXPECT_TRUE(matrix.SetValid(false));
    EXPECT_FALSE(matrix.IsValid());
    EXPECT_FALSE(matrix.SetValid(true));
    EXPECT_TRUE(matrix.IsValid());
}

TEST(DataBlock, ColumnNameResults) {
    CellMatrix matrix(2, 3);
    struct Step {
        const char* what;
        DataResult result;
        // A plain function pointer is enough, since the lambdas below capture nothing and get the
        // matrix as their argument.
        DataResult (*run)(DataBlock&);
    };
    // The steps share one matrix and depend on their order. "TIME" is refused for column 1 while
    // column 0 is "Time", and "Time" becomes free for column 1 once column 0 is renamed "Hours".
    // The last two steps remove both names, which leaves the table empty for the check at the end.
    const Step steps[] = {
        {"an empty name on an unnamed column", kDataOk, [](DataBlock& b) { return b.SetColumnName(0, ""); }},
        {"a null name on an unnamed column", kDataOk,
         [](DataBlock& b) { return b.SetColumnName(0, nullptr); }},
        {"naming column 0", kDataOk, [](DataBlock& b) { return b.SetColumnName(0, "Time"); }},
        {"the same name, other case, for column 1", kDataDuplicateName,
         [](DataBlock& b) { return b.SetColumnName(1, "TIME"); }},
        {"renaming column 0", kDataOk, [](DataBlock& b) { return b.SetColumnName(0, "Hours"); }},
        {"the old name is free again", kDataOk, [](DataBlock& b) { return b.SetColumnName(1, "Time"); }},
        {"removing an unnamed column's name", kDataNotFound,
         [](DataBlock& b) { return b.RemoveColumnName(2); }},
        {"removing column 1's name", kDataOk, [](DataBlock& b) { return b.RemoveColumnName(1); }},
        {"clearing column 0 by an empty name", kDataOk, [](DataBlock& b) { return b.SetColumnName(0, ""); }},
    };
    for (const Step& step : steps) {
        EXPECT_EQ(step.run(matrix), step.result) << step.what;
    }
    // Filled beforehand, so that the empty text afterwards shows the call wrote a terminator.
    char buffer[8] = "junk";
    EXPECT_EQ(matrix.GetColumnName(0, buffer, sizeof buffer), 0);
    EXPECT_STREQ(buffer, "") << "an unnamed column gives an empty buffer";
    EXPECT_EQ(matrix.GetNameTable()->GetFirst(), nullptr);
}

TEST(DataBlock, ColumnNamesLiveBesideOtherBindings) {
    CellMatrix matrix(2, 2);
    const BindingKey other{{1, 2, 3, 4}};
    // This name is bound to a key of the test's own, not to a column. Column names share the table
    // with such bindings, so "label" is taken for columns as well.
    ASSERT_EQ(matrix.GetNameTable()->Add("Label", other), kDataOk);
    EXPECT_EQ(matrix.SetColumnName(1, "label"), kDataDuplicateName);
    ASSERT_EQ(matrix.SetColumnName(1, "Value"), kDataOk);
    char buffer[8];
    EXPECT_EQ(matrix.GetColumnName(1, buffer, sizeof buffer), 5);
    EXPECT_STREQ(buffer, "Value");
}

TEST(DataBlock, DetachNameTableHandsItOver) {
    CellMatrix matrix(1, 1);
    ASSERT_EQ(matrix.SetColumnName(0, "A"), kDataOk);
    // Detaching passes ownership to the caller, hence the unique_ptr; the matrix is left with no
    // table and can no longer store or find column names.
    std::unique_ptr<NameBindingTable> table(matrix.DetachNameTable());
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(matrix.GetNameTable(), nullptr);
    EXPECT_EQ(table->GetKey("A", nullptr), kDataOk);
    EXPECT_EQ(matrix.SetColumnName(0, "B"), kDataNotFound);
    EXPECT_EQ(matrix.GetColumnName(0, nullptr, 0), 0);
}

} // namespace
