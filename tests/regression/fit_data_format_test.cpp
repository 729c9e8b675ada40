// The data formats' variable definitions for picked columns, the rewriting of one definition
// line, the column references read back out of a definition, and the quoting of names; the
// definitions the formats write give the fitter x and y vectors of equal length.

#include "regression/fit_data_format.h"

#include "engines/curvefit/curve_fit.h"
#include "engines/curvefit/curvefit_api.h"
#include "engines/xformeval/numeric/column_source.h"
#include "worksheet/cell_matrix.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const char kTwoVariables[] = "[Variables]\r\n"
                             "x = col(1)\r\n"
                             "y = col(2)\r\n"
                             "[Equations]\r\n"
                             "f = a*x\r\n";

const char kThreeVariables[] = "[Variables]\r\n"
                               "x = col(1)\r\n"
                               "y = col(2)\r\n"
                               "z = col(3)\r\n";

std::string Definition(const std::string& text, const std::string& name) {
    std::string value;
    EXPECT_TRUE(FindVariableDefinition(text, name, &value)) << name << " in\n" << text;
    return value;
}

struct FormatCase {
    int code;
    std::vector<int> columns; // 0-based
    std::vector<std::pair<std::string, std::string>> expected;
};

} // namespace

TEST(FitDataFormat, TableOfFormats) {
    ASSERT_EQ(FitDataFormatCount(), 9);
    const int codes[] = {3, 14, 5, 1, 27, 28, 26, 32, 55};
    const int kinds[] = {1, 1, 5, 5, 1000, 1000, 1000, 2000, 2000};
    const UINT names[] = {525, 528, 530, 531, 532, 533, 534, 524, 535};
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(FitDataFormatCode(i), codes[i]) << i;
        EXPECT_EQ(FitDataFormatKind(i), kinds[i]) << i;
        EXPECT_EQ(FitDataFormat(i).stringId, names[i]) << i;
    }
}

TEST(FitDataFormat, EachFormatWritesItsDefinitions) {
    const FitVariableNames xy{{"x"}, {"y"}};
    const FitVariableNames xyz{{"x", "y"}, {"z"}};
    const std::vector<FormatCase> cases = {
        {kFitFormatXYPair, {2, 4}, {{"x", "col(3)"}, {"y", "col(5)"}}},
        {kFitFormatYOnly, {6}, {{"x", "data(1,size(col(7)))"}, {"y", "col(7)"}}},
        {kFitFormatXYColMeans,
         {0, 1},
         {{"x", "{data(col(1,1,1),col(1,1,1),size(col(2)))}"}, {"y", "{col(2)}"}}},
        {kFitFormatXYColMeans,
         {0, 3, 5},
         {{"x", "{data(col(1,1,1),col(1,1,1),size(col(4))),data(col(1,2,2),col(1,2,2),size(col(6)))}"},
          {"y", "{col(4),col(6)}"}}},
        {kFitFormatYColMeans,
         {1, 2},
         {{"x", "{data(1,1,size(col(2))),data(2,2,size(col(3)))}"}, {"y", "{col(2),col(3)}"}}},
    };
    for (const FormatCase& c : cases) {
        std::string text = kTwoVariables;
        ASSERT_EQ(BuildFitVariableText(text, c.code, c.columns, xy), 1) << c.code;
        for (const auto& [name, value] : c.expected)
            EXPECT_EQ(Definition(text, name), value) << "format " << c.code;
        EXPECT_NE(text.find("[Equations]\r\nf = a*x\r\n"), std::string::npos) << "other lines stay";
    }
    const std::vector<FormatCase> threeD = {
        {kFitFormatXYZ, {0, 1, 4}, {{"x", "col(1)"}, {"y", "col(2)"}, {"z", "col(5)"}}},
        // The Z range runs downward from a later column to an earlier one.
        {kFitFormatManyZ,
         {4, 2},
         {{"x", "{data(1,size(col(5))),data(1,size(col(4))),data(1,size(col(3)))}"},
          {"y", "{data(1,1,size(col(5))),data(2,2,size(col(4))),data(3,3,size(col(3)))}"},
          {"z", "{col(5),col(4),col(3)}"}}},
        {kFitFormatXYManyZ,
         {0, 1, 2, 3},
         {{"x", "{col(1,1,size(col(3))),col(1,1,size(col(4)))}"},
          {"y", "{data(col(2,1,1),col(2,1,1),size(col(3))),data(col(2,2,2),col(2,2,2),size(col(4)))}"},
          {"z", "{col(3),col(4)}"}}},
        {kFitFormatManyIndependent, {7, 8, 9}, {{"x", "col(8)"}, {"y", "col(9)"}, {"z", "col(10)"}}},
    };
    for (const FormatCase& c : threeD) {
        std::string text = kThreeVariables;
        ASSERT_EQ(BuildFitVariableText(text, c.code, c.columns, xyz), 1) << c.code;
        for (const auto& [name, value] : c.expected)
            EXPECT_EQ(Definition(text, name), value) << "format " << c.code;
    }
}

TEST(FitDataFormat, TooFewColumnsOrNoRuleLeaveTheTextAlone) {
    const FitVariableNames xy{{"x"}, {"y"}};
    const FitVariableNames xyz{{"x", "y"}, {"z"}};
    const struct {
        int code;
        std::size_t columns;
        const FitVariableNames& names;
    } cases[] = {
        {kFitFormatXYPair, 1, xy},
        {kFitFormatYOnly, 0, xy},
        {kFitFormatXYColMeans, 1, xy},
        {kFitFormatYColMeans, 0, xy},
        {kFitFormatXYZ, 2, xyz},
        {kFitFormatXYManyZ, 3, xyz},
        {kFitFormatManyZ, 1, xyz},
        {kFitFormatManyIndependent, 2, xyz},
        {99, 5, xy},
    };
    for (const auto& c : cases) {
        std::string text = kThreeVariables;
        EXPECT_EQ(BuildFitVariableText(text, c.code, std::vector<int>(c.columns, 1), c.names), 0) << c.code;
        EXPECT_EQ(text, kThreeVariables) << c.code;
    }
    std::string text = kTwoVariables;
    EXPECT_EQ(BuildFitVariableText(text, kFitFormatFromCode, {}, xy), 1);
    EXPECT_EQ(text, kTwoVariables) << "From Code keeps the text's own definitions";
}

TEST(FitDataFormat, ReplacingADefinitionLine) {
    const struct {
        const char* text;
        const char* name;
        int result;
        const char* expected;
    } cases[] = {
        // Continuation lines go with the line they continue.
        {"x = {col(1),\r\n  col(2)}\r\ny = col(3)\r\n", "x", 1, "x = col(9)\r\ny = col(3)\r\n"},
        // Blanks before "=" are allowed; a longer name that starts with the name is not it.
        {"xx = 1\r\nx   = 2\r\n", "x", 1, "xx = 1\r\nx = col(9)\r\n"},
        // A line that does not start with the name, or has no "=", defines nothing.
        {" x = 1\r\nx\r\n", "x", 0, " x = 1\r\nx\r\n"},
        // Only the first definition is replaced.
        {"x = 1\r\nx = 2\r\n", "x", 1, "x = col(9)\r\nx = 2\r\n"},
        // A last line without a line end is still a line.
        {"a = 1\r\nx = 2", "x", 1, "a = 1\r\nx = col(9)\r\n"},
    };
    for (const auto& c : cases) {
        std::string text = c.text;
        EXPECT_EQ(ReplaceVariableDefinition(text, c.name, "col(9)"), c.result) << c.text;
        EXPECT_EQ(text, c.expected) << c.text;
    }
}

TEST(FitDataFormat, ColumnReferencesReadBack) {
    CellMatrix block(2, 4);
    ASSERT_EQ(block.SetColumnName(1, "Time"), kDataOk);
    ASSERT_EQ(block.SetColumnName(3, "Signal"), kDataOk);
    const struct {
        const char* text;
        int result;
        int column;
    } references[] = {
        {"col(3)", 1, 2}, {"  col ( 12 )  ", 1, 11}, {"col(time)", 1, 1},   {"col( SIGNAL )", 1, 3},
        {"col(3", 0, -1}, {"x col(3)", 0, -1},       {"col(3) + 1", 0, -1}, {"col(Pressure)", 0, -1},
        {"col()", 0, -1}, {"col(0)", 0, -1},         {"col(1 2)", 0, -1},   {"", 0, -1},
    };
    for (const auto& r : references) {
        int column = -1;
        EXPECT_EQ(ParseColumnReference(r.text, &block, &column), r.result) << r.text;
        EXPECT_EQ(column, r.column) << r.text;
    }
    const struct {
        const char* text;
        int result;
        int column;
    } titles[] = {
        {"Column 4", 1, 3},  {"  Column7 ", 1, 6}, {"signal", 1, 3},
        {"Column x", 0, -1}, {"Columns 2", 0, -1}, {"Tim", 0, -1},
    };
    for (const auto& t : titles) {
        int column = -1;
        EXPECT_EQ(ParseColumnTitle(t.text, &block, &column), t.result) << t.text;
        EXPECT_EQ(column, t.column) << t.text;
    }
    // Only the From Code format writes references, by title where the column has one.
    std::string out = "unchanged";
    EXPECT_EQ(FormatColumnReference(out, kFitFormatXYPair, &block, 1), 0);
    EXPECT_EQ(out, "unchanged");
    EXPECT_EQ(FormatColumnReference(out, kFitFormatFromCode, &block, 1), 1);
    EXPECT_EQ(out, "col(Time)");
    EXPECT_EQ(FormatColumnReference(out, kFitFormatFromCode, &block, 2), 1);
    EXPECT_EQ(out, "col(3)");
}

TEST(FitDataFormat, QuotingNames) {
    const struct {
        const char* name;
        const char* quoted;
    } cases[] = {
        {"", "\"\""},
        {"Rate", "\"Rate\""},
        {"a\"b'c\\d", "\"a\\db\\sc\\\\d\""},
    };
    for (const auto& c : cases) {
        const std::string quoted = QuoteName(c.name);
        EXPECT_EQ(quoted, c.quoted);
        EXPECT_EQ(UnquoteName(quoted.substr(1, quoted.size() - 2)), c.name);
    }
    EXPECT_EQ(UnquoteName("ab\\xcd"), "ab") << "an unknown escape ends the name";
    EXPECT_EQ(UnquoteName("ab\\"), "ab") << "a lone backslash at the end";
}

// The vectors the formats write line up: a straight line fitted to column means and to several
// Z columns finds the line the data were made from.
TEST(FitDataFormat, FormatsGiveTheFitterMatchingVectors) {
    xformeval::MemoryColumnSource columns;
    // Column 1: x for each column of means; columns 2-3: two replicates at each x, so their means
    // lie on y = 2 + 3x; column 4 too short on purpose (one replicate at x = 1 only).
    columns.SetColumn(0, {1, 2});
    columns.SetColumn(1, {4.9, 5.1}); // x = 1
    columns.SetColumn(2, {7.8, 8.2}); // x = 2
    const std::string model = "[Variables]\r\n"
                              "x = 0\r\n"
                              "y = 0\r\n"
                              "[Parameters]\r\n"
                              "a = 1\r\n"
                              "b = 1\r\n"
                              "[Equations]\r\n"
                              "f = a + b*x\r\n"
                              "fit f to y\r\n";
    std::string text = model;
    ASSERT_EQ(BuildFitVariableText(text, kFitFormatXYColMeans, {0, 1, 2}, {{"x"}, {"y"}}), 1);
    curvefit::CurveFit fit;
    fit.SetColumns(&columns);
    fit.SetText(text);
    ASSERT_EQ(fit.Run(false), curvefit::FitState::Converged) << fit.Message() << "\n" << text;
    EXPECT_EQ(fit.RowCount(), 4);
    EXPECT_NEAR(fit.Parameter(0), 2, 1e-9);
    EXPECT_NEAR(fit.Parameter(1), 3, 1e-9);

    // Many Z: z = a + b*x + c*y over a 2 x 3 grid, x the row number and y the column's place.
    xformeval::MemoryColumnSource grid;
    for (int k = 1; k <= 3; ++k)
        grid.SetColumn(k - 1, {1 + 2.0 * 1 + 0.5 * k, 1 + 2.0 * 2 + 0.5 * k});
    std::string surface = "[Variables]\r\n"
                          "x = 0\r\n"
                          "y = 0\r\n"
                          "z = 0\r\n"
                          "[Parameters]\r\n"
                          "a = 0\r\n"
                          "b = 0\r\n"
                          "c = 0\r\n"
                          "[Equations]\r\n"
                          "f = a + b*x + c*y\r\n"
                          "fit f to z\r\n";
    ASSERT_EQ(BuildFitVariableText(surface, kFitFormatManyZ, {0, 2}, {{"x", "y"}, {"z"}}), 1);
    fit.SetColumns(&grid);
    fit.SetText(surface);
    ASSERT_EQ(fit.Run(false), curvefit::FitState::Converged) << fit.Message() << "\n" << surface;
    EXPECT_EQ(fit.RowCount(), 6);
    EXPECT_NEAR(fit.Parameter(0), 1, 1e-9);
    EXPECT_NEAR(fit.Parameter(1), 2, 1e-9);
    EXPECT_NEAR(fit.Parameter(2), 0.5, 1e-9);
}
