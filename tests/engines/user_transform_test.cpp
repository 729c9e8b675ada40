// User-defined transforms: statements that assign columns and variables, worked out against
// columns that are only read; a fault named by line and position with nothing to write; and
// the run over a grid window, written as one step that Undo takes back even inside the batch
// of writes the program opens around the dialog.
#include "grid_fixture.h"

#include "engines/xformeval/numeric/vector_value.h"
#include "engines/xformeval/transform.h"
#include "engines/xformeval/transform_dialog.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

namespace {

using xformeval::ColumnWrites;
using xformeval::ExpressionError;
using xformeval::MemoryColumnSource;

const double kMissing = xformeval::Missing();

ColumnWrites Transform(const std::string& text, const MemoryColumnSource& columns) {
    return xformeval::RunTransform(xformeval::ParseTransform(text), columns);
}

MemoryColumnSource TypedColumns() {
    MemoryColumnSource columns;
    columns.SetColumn(0, {1, 2, 3}, "Mass");
    columns.SetColumn(1, {10, 20, 30});
    return columns;
}

struct WriteCase {
    const char* text;
    ColumnWrites expected;
};

void PrintTo(const WriteCase& c, std::ostream* out) {
    *out << c.text;
}

class TransformWrites : public ::testing::TestWithParam<WriteCase> {};

TEST_P(TransformWrites, GivesTheColumnsToWrite) {
    const ColumnWrites writes = Transform(GetParam().text, TypedColumns());
    ASSERT_EQ(writes.size(), GetParam().expected.size());
    for (const auto& [column, values] : GetParam().expected) {
        ASSERT_TRUE(writes.count(column)) << "column " << column;
        const std::vector<double>& got = writes.at(column);
        ASSERT_EQ(got.size(), values.size()) << "column " << column;
        for (std::size_t i = 0; i < values.size(); ++i) {
            if (xformeval::IsMissing(values[i]))
                EXPECT_TRUE(xformeval::IsMissing(got[i])) << "column " << column << " row " << i;
            else
                EXPECT_DOUBLE_EQ(got[i], values[i]) << "column " << column << " row " << i;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Statements, TransformWrites,
    ::testing::Values(
        WriteCase{"col(3) = col(1)^2 + col(2)", {{2, {11, 24, 39}}}},
        // A variable carries into the statements after it; a blank line and a comment are nothing.
        WriteCase{"a = col(1) * 2\n\n; doubled\ncol(2) = a + 1", {{1, {3, 5, 7}}}},
        // A column written reads back as written in the next statement.
        WriteCase{"col(3) = col(1) + 1\ncol(4) = col(3) * 10", {{2, {2, 3, 4}}, {3, {20, 30, 40}}}},
        // The same column twice: the last assignment is what is written.
        WriteCase{"col(1) = col(1) * 2\ncol(1) = col(1) + 1", {{0, {3, 5, 7}}}},
        // A titled column as the target; a computed column number.
        WriteCase{"col(Mass) = col(2) / 10\nn = 2\ncol(n + 3) = size(col(1))", {{0, {1, 2, 3}}, {4, {3}}}},
        // Missing elements stay missing; the shorter side of a pair reads as missing.
        WriteCase{"col(3) = col(2) + data(1, 2)", {{2, {11, 22, kMissing}}}},
        // A statement that assigns only variables writes nothing.
        WriteCase{"x = mean(col(1))", {}}));

struct FaultCase {
    const char* text;
    int line;
    int position;
    const char* words; // part of the message
};

void PrintTo(const FaultCase& c, std::ostream* out) {
    *out << c.text;
}

class TransformFaults : public ::testing::TestWithParam<FaultCase> {};

TEST_P(TransformFaults, NameTheirPlaceAndWriteNothing) {
    const MemoryColumnSource columns = TypedColumns();
    try {
        Transform(GetParam().text, columns);
        FAIL() << "no fault for " << GetParam().text;
    } catch (const ExpressionError& error) {
        EXPECT_EQ(error.Line(), GetParam().line) << error.what();
        EXPECT_EQ(error.Position(), GetParam().position) << error.what();
        EXPECT_NE(std::string(error.what()).find(GetParam().words), std::string::npos) << error.what();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Statements, TransformFaults,
    ::testing::Values(FaultCase{"col(3) = col(1) +", 1, 18, "end of the line"},
                      FaultCase{"col(3) = 1\ncol(4) = (col(1) * 2", 2, 21, "line 2, position 21"},
                      FaultCase{"3 = col(1)", 1, 1, "assigns to a name or to col"},
                      FaultCase{"col(1, 2, 3) = 4", 1, 1, "assigns to a name or to col"},
                      FaultCase{"col(1) col(2)", 1, 8, "\"=\" expected"},
                      FaultCase{"col(3) = 1\ncol(0) = 2", 2, 5, "there is no column 0"},
                      FaultCase{"col(2.5) = 2", 1, 5, "there is no column 2.5"},
                      FaultCase{"col(Volume) = 2", 1, 5, "no column has the title \"Volume\""},
                      FaultCase{"col(2) = 1\ncol(3) = col(Volume)", 2, 14, "Volume"},
                      FaultCase{"col(2) = data(1, 64001)", 1, 1, "at most 64000"}));

// The run over a grid window, as the dialog's Run button makes it.
class TransformOnGrid : public grid_test::GridTest {
protected:
    void SetUp() override {
        GridTest::SetUp();
        WireCallback(true);
        for (int row = 0; row < 4; ++row) {
            PutNumber(0, row, row + 1);
            PutNumber(1, row, 10 * (row + 1));
        }
        PutText(2, 5, "note");
    }
    // The program's batch of writes around the dialog.
    void OpenBatch() { Ask(grid::kBatchWrite, 255); }
    void CloseBatch() { Ask(grid::kBatchWrite, 0); }
};

TEST_F(TransformOnGrid, WritesTheColumnsAsOneStepThatUndoTakesBack) {
    OpenBatch();
    EXPECT_EQ(xformeval::ApplyTransform(grid, "col(3) = col(1)^2 + col(2)\ncol(1) = data(7, 8)"), "");
    CloseBatch();
    // The third column replaced down to its end (the text below went); the first cut to two rows.
    for (int row = 0; row < 4; ++row)
        EXPECT_DOUBLE_EQ(NumberAt(2, row), (row + 1) * (row + 1) + 10 * (row + 1)) << row;
    EXPECT_EQ(At(2, 5).GetType(), CellValue::kTagEmpty);
    EXPECT_DOUBLE_EQ(NumberAt(0, 0), 7);
    EXPECT_DOUBLE_EQ(NumberAt(0, 1), 8);
    EXPECT_EQ(At(0, 2).GetType(), CellValue::kTagEmpty);
    EXPECT_NE(Ask(grid::kIsModified), 0);
    EXPECT_EQ(UndoName(), xformeval::kTransformStepName);

    ASSERT_EQ(Ask(grid::kUndo), 1);
    for (int row = 0; row < 4; ++row) {
        EXPECT_DOUBLE_EQ(NumberAt(0, row), row + 1) << row;
        EXPECT_DOUBLE_EQ(NumberAt(1, row), 10 * (row + 1)) << row;
        EXPECT_EQ(At(2, row).GetType(), CellValue::kTagEmpty) << row;
    }
    EXPECT_EQ(TextAt(2, 5), "note");
    ASSERT_EQ(Ask(grid::kUndo), 1) << "and redone";
    EXPECT_DOUBLE_EQ(NumberAt(2, 3), 56);
}

TEST_F(TransformOnGrid, AFaultChangesNothing) {
    OpenBatch();
    const std::string fault = xformeval::ApplyTransform(grid, "col(3) = col(1)\ncol(4) = col(2) * * 2");
    CloseBatch();
    EXPECT_NE(fault.find("line 2, position 19"), std::string::npos) << fault;
    EXPECT_EQ(At(2, 0).GetType(), CellValue::kTagEmpty) << "the first statement wrote nothing either";
    EXPECT_EQ(At(3, 0).GetType(), CellValue::kTagEmpty);
    EXPECT_EQ(TextAt(2, 5), "note");
    EXPECT_NE(xformeval::ApplyTransform(nullptr, "col(1) = 1"), "") << "no worksheet";
}

} // namespace
