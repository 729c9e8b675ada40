// The checks graph creation runs on picked columns before it makes a category or ternary
// graph, on a block of cells in memory.

#include "graph/graph_creation_checks.h"

#include "platform/classlib/testing/session.h"
#include "platform/win/dialogs.h"
#include "worksheet/cell_matrix.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using testing::HasSubstr;

// Fill writes this many cells into each column, so a text column holds text in every row and a
// number column holds 1, 2, 3.
constexpr int kRows = 3;

// Each call of Fill or Ternary replaces the block in data. A test must therefore fill it before
// handing data.get() to a check, and must not keep that pointer across the next fill.
class CreationChecks : public testing::Session {
protected:
    // Column c holds numbers when kinds[c] is 'n', texts when it is 't'.
    void Fill(const std::string& kinds) {
        // One letter makes one column, so "tntn" gives a block of 3 rows by 4 columns with texts
        // in columns 0 and 2.
        data = std::make_unique<CellMatrix>(kRows, static_cast<int>(kinds.size()));
        for (std::size_t c = 0; c < kinds.size(); ++c)
            for (int r = 0; r < kRows; ++r) {
                CellValue cell;
                if (kinds[c] == 't')
                    cell.SetText("label");
                else
                    cell.SetDouble(r + 1.0);
                // A failed assertion leaves only this helper, not the test that called it; the
                // test would then go on with a partly filled block.
                ASSERT_EQ(data->WriteCells(r, static_cast<int>(c), &cell, 1), kDataOk);
            }
    }
    void Ternary(const std::vector<std::vector<double>>& columns) {
        // Eight rows are more than the cases fill, so the rows below their values stay unwritten.
        // The check has to cope with them without taking them for points; a column of more than
        // eight values would not fit.
        data = std::make_unique<CellMatrix>(8, static_cast<int>(columns.size()));
        for (std::size_t c = 0; c < columns.size(); ++c)
            for (std::size_t r = 0; r < columns[c].size(); ++r) {
                CellValue cell;
                cell.SetDouble(columns[c][r]);
                ASSERT_EQ(data->WriteCells(static_cast<int>(r), static_cast<int>(c), &cell, 1), kDataOk);
            }
    }
    // Builds a picked set whose three lists have equal length, as entry i of firstRows and
    // lastRows belongs to entry i of columns. Both rows are 0 for each column.
    static BindColumns Set(std::vector<DWORD> columns) {
        BindColumns set;
        set.columns = columns;
        set.firstRows.assign(columns.size(), 0);
        set.lastRows.assign(columns.size(), 0);
        return set;
    }
    std::unique_ptr<CellMatrix> data;
};

TEST_F(CreationChecks, TextColumnsOfTheScannedRolesAreTakenOut) {
    struct Case {
        const char* kinds;
        int format;
        CategoryOrientation orientation;
        BOOL passes;
        // Zero-based columns expected in the set afterwards. Where the check fails, these are all
        // the picked columns: a refused set is not cut down.
        std::vector<DWORD> left;
        const char* message; // none: no message
    };
    using O = CategoryOrientation;
    // Messages count columns from 1 while the set counts from 0. For "tntn" in format 1 the texts
    // are in columns 0 and 2, so the message says "3, 1,." and columns 1 and 3 are left.
    const Case cases[] = {
        // Y columns: every column; the list names the columns from the last taken.
        {"tntn", 1, O::Second, TRUE, {1, 3}, "dataset: 3, 1,."},
        {"nn", 1, O::Second, TRUE, {0, 1}, nullptr},
        {"tt", 1, O::Second, FALSE, {0, 1}, "contain text, and cannot be used"},
        // Pairs: the first of each pair read as labels in orientation 1, the second in 2.
        {"tnnn", 3, O::First, TRUE, {1, 2, 3}, "dataset: 1,."},
        {"tnnn", 3, O::Second, TRUE, {0, 1, 2, 3}, nullptr},
        {"ntnn", 3, O::Second, TRUE, {0, 2, 3}, "dataset: 2,."},
        // The shared X column is never a label column; the Y columns after it are.
        {"tn", 5, O::Second, TRUE, {0, 1}, nullptr},
        {"ntn", 5, O::Second, TRUE, {0, 2}, "dataset: 2,."},
        // Histogram: the output column is not scanned; without the source nothing is left.
        {"tn", 40, O::Second, FALSE, {0, 1}, "contain text, and cannot be used"},
        // Both orientations, one after the other.
        {"tn", 3, O::Both, FALSE, {0, 1}, "contain text, and cannot be used"},
        // Formats that are not scanned pass as they are.
        {"tt", 7, O::Second, TRUE, {0, 1}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.kinds << " format " << c.format);
        Fill(c.kinds);
        std::vector<DWORD> columns;
        for (std::size_t i = 0; i < std::string(c.kinds).size(); ++i)
            columns.push_back(static_cast<DWORD>(i));
        BindColumns set = Set(columns);
        // Clears the boxes recorded for the case before, so that the count at the end of the loop
        // is this case's own.
        ui.reset();
        if (c.message)
            ui.expectMessageBox(HasSubstr(c.message), IDOK);
        // The check changes the set in place, so the set has to be built anew for each case.
        EXPECT_EQ(CheckCategoryColumns(set, c.format, c.orientation, data.get(), RoleTable::Job), c.passes);
        EXPECT_EQ(set.columns, c.left);
        // The first rows must go together with their column, or those of the remaining columns
        // would shift to the wrong ones.
        EXPECT_EQ(set.firstRows.size(), c.left.size());
        // A message does not mean failure: taking out some text columns is told to the user and
        // still passes.
        EXPECT_EQ(ui.questions().size(), c.message ? 1u : 0u);
    }
}

TEST_F(CreationChecks, OrientationsByStyle) {
    using O = CategoryOrientation;
    const std::pair<int, O> cases[] = {
        {5, O::Second},   {8, O::Second},    {9, O::First},    {10, O::Both},   {405, O::Second},
        {415, O::First},  {416, O::Both},    {603, O::Second}, {803, O::First}, {1601, O::Second},
        {1602, O::First}, {2202, O::Second}, {1, O::None},     {604, O::None},  {201, O::None},
    };
    for (const auto& [code, orientation] : cases)
        EXPECT_EQ(CategoryOrientationOf(code), orientation) << code;
}

TEST_F(CreationChecks, TernaryRowsMustAddUpToOneTotal) {
    struct Case {
        const char* name;
        std::vector<std::vector<double>> columns;
        // TRUE may come with a message: once a total is found, a row that breaks it is reported
        // but does not stop the graph.
        BOOL passes;
        const char* message;
    };
    // The percentages add up to 100 in each row and the fractions to 1. Within the tolerance the
    // sum is 1.00004. Without a total the rows give 9 and 3. In the illegal row 0.5 + 0.5 + 0.5 is
    // 1.5, after a first row of 1.0. With two columns the sums 0.5 and 0.9 leave room for the
    // third share, while 0.9 + 0.4 = 1.3 does not.
    const Case cases[] = {
        {"percentages", {{20, 50, 10}, {30, 25, 10}, {50, 25, 80}}, TRUE, nullptr},
        {"fractions", {{0.2, 0.5}, {0.3, 0.25}, {0.5, 0.25}}, TRUE, nullptr},
        {"within the tolerance", {{0.2}, {0.3}, {0.50004}}, TRUE, nullptr},
        {"two columns below the total", {{0.2, 0.5}, {0.3, 0.4}}, TRUE, nullptr},
        {"no total", {{2, 1}, {3, 1}, {4, 1}}, FALSE, "unable to automatically determine"},
        {"an illegal row after the total",
         {{0.2, 0.5}, {0.3, 0.5}, {0.5, 0.5}},
         TRUE,
         "An illegal ternary point was found in columns 1, 2, and 3 at row 2.  The values in this row must "
         "add "
         "up to 1.0."},
        {"two columns over the total", {{0.2, 0.9}, {0.3, 0.4}}, TRUE, "must add up to less than 1.0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Ternary(c.columns);
        std::vector<DWORD> columns;
        for (std::size_t i = 0; i < c.columns.size(); ++i)
            columns.push_back(static_cast<DWORD>(i));
        ui.reset();
        if (c.message)
            ui.expectMessageBox(HasSubstr(c.message), IDOK);
        EXPECT_EQ(CheckTernaryColumns(Set(columns), data.get()), c.passes);
        EXPECT_EQ(ui.questions().size(), c.message ? 1u : 0u);
    }
    ui.reset();
    ui.expectMessageBox(HasSubstr("Not enough columns were selected"), IDOK);
    // The block is still the one of the last case; one picked column is too few whatever the cells
    // hold.
    EXPECT_FALSE(CheckTernaryColumns(Set({0}), data.get()));
    // 0xFFFF stands for a column that was not picked; other columns are named by their number
    // counted from 1.
    EXPECT_EQ(TernaryColumnName(0xFFFF), "(Not Selected)");
    EXPECT_EQ(TernaryColumnName(4), "5");
}

} // namespace
