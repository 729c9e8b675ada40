// Column roles by data format: the curves each format makes of the picked columns, the shared
// columns, the cursor's start and the formats that make no curve.
#include "graph/column_roles.h"

#include "worksheet/cell_matrix.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using R = PlotColumnRoles;

// One curve's roles as text: "X=a Y=b ..." over the slots that hold a column, columns named
// by letter (A = picked column 10, B = 11, ...).
std::string Describe(const PlotColumnRoles& roles) {
    static const char* const kNames[] = {"X", "Y", "Z", "W", "X2", "Y2", "S"};
    std::string text;
    for (int s = 0; s < R::kSlotCount; ++s) {
        const auto slot = static_cast<R::Slot>(s);
        if (!roles.Has(slot))
            continue;
        if (!text.empty())
            text += ' ';
        text += std::string(kNames[s]) + "=" + static_cast<char>('A' + roles.Column(slot) - 10);
    }
    if (roles.IsThreeD())
        text += " 3D";
    return text;
}

// Every curve the format makes of `picks` picked columns (numbered 10, 11, ...).
std::vector<std::string> Curves(int format, int picks, RoleTable table = RoleTable::Factory) {
    std::vector<DWORD> columns;
    for (int i = 0; i < picks; ++i)
        columns.push_back(10u + static_cast<DWORD>(i));
    const std::vector<DWORD> rows(columns.size(), 0);
    std::vector<std::string> curves;
    int cursor = 0;
    for (int guard = 0; guard < 20; ++guard) {
        PlotColumnRoles roles(columns, rows, rows, nullptr);
        if (!AssignColumnRoles(format, cursor, roles, table)) {
            // A refusal assigns nothing.
            EXPECT_EQ(Describe(roles), "") << format;
            break;
        }
        curves.push_back(Describe(roles));
    }
    return curves;
}

using List = std::vector<std::string>;

TEST(ColumnRoles, EachFormatMakesItsCurves) {
    const struct {
        int format;
        int picks;
        List curves;
    } cases[] = {
        {0, 2, {"X=A", "X=B"}},
        {1, 2, {"Y=A", "Y=B"}},
        {2, 4, {"Z=A W=B 3D", "Z=C W=D 3D"}},
        {3, 5, {"X=A Y=B", "X=C Y=D"}}, // the fifth column is left over
        {5, 4, {"X=A Y=B", "X=A Y=C", "X=A Y=D"}},
        {6, 3, {"X=B Y=A", "X=C Y=A"}},
        {7, 3, {"X=A Y=B Z=C 3D"}},
        {8, 6, {"X=A Y=B Z=C W=D 3D", "X=A Y=B Z=E W=F 3D"}},
        {10, 4, {"X=B Y=A", "X=D Y=C"}}, // the first of each pair is Y
        {15, 2, {"X=A X2=B"}},
        {16, 4, {"Y=A Y2=B", "Y=C Y2=D"}},
        {17, 5, {"X=B Y=A X2=C", "X=D Y=A X2=E"}},
        {18, 3, {"X=A Y=B Y2=C"}},
        {23, 4, {"X=A Y=B X2=C Y2=D"}},
        {24, 3, {"X=B Y=A", "X=C Y=A"}},
        {40, 4, {"Y=B", "Y=D"}},
        {43, 2, {"X=A S=B"}},
        {45, 5, {"X=A Y=B S=C", "X=A Y=D S=E"}},
        {46, 4, {"X=B Y=C S=D"}}, // its first picked column is never used
        {47, 3, {"X=B Y=A S=C"}},
        {51, 3, {"X=A Y=B Z=C 3D"}},
        {51, 2, {"X=A Y=B"}},
        {51, 4, {"X=A Y=B Z=C 3D"}}, // one column remains, too few for a second curve
        {33, 5, {}},
        {41, 5, {}},
        {52, 5, {}}, // the job's own rows are not the factory's
        {5, 1, {}},
        {8, 3, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Curves(c.format, c.picks), c.curves)
            << "format " << c.format << ", " << c.picks << " picks";
}

TEST(ColumnRoles, TheJobsTableAddsPairsWithOneRoleLeftOut) {
    EXPECT_EQ(Curves(52, 4, RoleTable::Job), (List{"X=A Y=B", "X=C Y=D"}));
    EXPECT_EQ(Curves(53, 2, RoleTable::Job), (List{"Y=A Z=B 3D"}));
    EXPECT_EQ(Curves(54, 3, RoleTable::Job), (List{"X=A Z=B 3D"}));
    EXPECT_EQ(Curves(5, 3, RoleTable::Job), (List{"X=A Y=B", "X=A Y=C"}));
    EXPECT_EQ(Curves(55, 3, RoleTable::Job), List{});
}

TEST(ColumnRoles, ARefusedCurveStillMovesACursorAtZeroPastTheSharedColumns) {
    const std::vector<DWORD> columns{10, 11, 12};
    const std::vector<DWORD> rows(3, 0);
    PlotColumnRoles roles(columns, rows, rows, nullptr);
    int cursor = 0;
    // Format 8 shares two columns and needs two more: three picks are too few.
    EXPECT_FALSE(AssignColumnRoles(8, cursor, roles));
    EXPECT_EQ(cursor, 2);
    cursor = 1;
    EXPECT_TRUE(AssignColumnRoles(5, cursor, roles));
    EXPECT_EQ(cursor, 2);
}

TEST(ColumnRoles, TheRecordKeepsTheRowsAndLengthsOfTheMainRoles) {
    CellMatrix data(20, 4);
    const std::vector<DWORD> columns{2, 3, 1};
    const std::vector<DWORD> first{1, 0, 5};
    const std::vector<DWORD> last{6, 3, 9};
    PlotColumnRoles roles(columns, first, last, &data);
    roles.Assign(R::X, 0);
    roles.Assign(R::Y, 1);
    roles.Assign(R::Symbol, 2);
    roles.Assign(R::W, 3); // no fourth pick: W stays none
    EXPECT_EQ(roles.Column(R::X), 2);
    EXPECT_EQ(roles.Length(R::X), 20); // the matrix's columns are all as long as it is
    EXPECT_EQ(roles.FirstRow(R::X), 1u);
    EXPECT_EQ(roles.LastRow(R::X), 6u);
    EXPECT_EQ(roles.Column(R::Y), 3);
    EXPECT_EQ(roles.LastRow(R::Y), 3u);
    EXPECT_EQ(roles.Column(R::Symbol), 1);
    EXPECT_FALSE(roles.Has(R::W));
    EXPECT_FALSE(roles.IsThreeD());
    EXPECT_EQ(roles.Length(R::Z), 0); // never assigned
}

} // namespace
