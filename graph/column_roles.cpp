// The role record of one curve and the role table of the data formats.

#include "graph/column_roles.h"

#include "worksheet/data_block.h"

#include <algorithm>
#include <array>

namespace {

using Slot = PlotColumnRoles::Slot;

// One step of a curve's assignment.
enum class Take {
    Next,     // the column at the cursor, then the cursor moves on
    First,    // the first picked column, shared by every curve
    Second,   // the second picked column, shared by every curve
    Skip,     // the cursor moves past one column
    NextIfAny // as Next while the cursor is still inside the picks, else nothing
};

struct Step {
    Take take;
    Slot slot;
};

constexpr int kMostSteps = 4;
constexpr int kNoFormat = -1;

// A row of the table: the format codes it serves, the cursor start (0: none), how many
// columns from the cursor one curve needs, and the steps in order.
struct RoleRow {
    std::array<int, 3> formats; // unused places hold kNoFormat
    int start;
    int needs;
    std::array<Step, kMostSteps> steps;
    int stepCount;
};

constexpr Step N(Slot slot) {
    return {Take::Next, slot};
}
constexpr Step F(Slot slot) {
    return {Take::First, slot};
}
constexpr Step S(Slot slot) {
    return {Take::Second, slot};
}
constexpr Step kSkip{Take::Skip, PlotColumnRoles::X};

using R = PlotColumnRoles;

const RoleRow kFactoryRows[] = {
    {{0, 13, 29}, 0, 1, {N(R::X)}, 1},
    {{1, 14, 30}, 0, 1, {N(R::Y)}, 1},
    {{2, 26, 39}, 0, 2, {N(R::Z), N(R::W)}, 2},
    {{3, 4, kNoFormat}, 0, 2, {N(R::X), N(R::Y)}, 2},
    {{5, 25, kNoFormat}, 1, 1, {F(R::X), N(R::Y)}, 2},
    {{6, kNoFormat, kNoFormat}, 1, 1, {N(R::X), F(R::Y)}, 2},
    {{7, 27, kNoFormat}, 0, 3, {N(R::X), N(R::Y), N(R::Z)}, 3},
    {{8, 28, 38}, 2, 2, {F(R::X), S(R::Y), N(R::Z), N(R::W)}, 4},
    {{9, kNoFormat, kNoFormat}, 0, 1, {N(R::X)}, 1},
    {{10, 11, 12}, 0, 2, {N(R::Y), N(R::X)}, 2},
    {{15, 19, kNoFormat}, 0, 2, {N(R::X), N(R::XSecond)}, 2},
    {{16, 20, kNoFormat}, 0, 2, {N(R::Y), N(R::YSecond)}, 2},
    {{17, 22, kNoFormat}, 1, 2, {N(R::X), F(R::Y), N(R::XSecond)}, 3},
    {{18, 21, kNoFormat}, 1, 2, {F(R::X), N(R::Y), N(R::YSecond)}, 3},
    {{23, kNoFormat, kNoFormat}, 0, 4, {N(R::X), N(R::Y), N(R::XSecond), N(R::YSecond)}, 4},
    {{24, kNoFormat, kNoFormat}, 1, 1, {F(R::Y), N(R::X)}, 2},
    {{40, kNoFormat, kNoFormat}, 0, 2, {kSkip, N(R::Y)}, 2},
    {{43, 48, kNoFormat}, 0, 2, {N(R::X), N(R::Symbol)}, 2},
    {{44, 49, kNoFormat}, 0, 2, {N(R::Y), N(R::Symbol)}, 2},
    {{45, 50, kNoFormat}, 1, 2, {F(R::X), N(R::Y), N(R::Symbol)}, 3},
    {{46, kNoFormat, kNoFormat}, 1, 3, {N(R::X), N(R::Y), N(R::Symbol)}, 3},
    {{47, kNoFormat, kNoFormat}, 1, 2, {N(R::X), F(R::Y), N(R::Symbol)}, 3},
    {{51, kNoFormat, kNoFormat}, 0, 2, {N(R::X), N(R::Y), {Take::NextIfAny, R::Z}}, 3},
};

// The graph job's further rows: pairs with one of the three main roles left out.
const RoleRow kJobRows[] = {
    {{52, kNoFormat, kNoFormat}, 0, 2, {N(R::X), N(R::Y)}, 2},
    {{53, kNoFormat, kNoFormat}, 0, 2, {N(R::Y), N(R::Z)}, 2},
    {{54, kNoFormat, kNoFormat}, 0, 2, {N(R::X), N(R::Z)}, 2},
};

const RoleRow* FindRow(int format, RoleTable table) {
    for (const RoleRow& row : kFactoryRows)
        if (format != kNoFormat &&
            std::find(row.formats.begin(), row.formats.end(), format) != row.formats.end())
            return &row;
    if (table == RoleTable::Job)
        for (const RoleRow& row : kJobRows)
            if (std::find(row.formats.begin(), row.formats.end(), format) != row.formats.end())
                return &row;
    return nullptr;
}

} // namespace

PlotColumnRoles::PlotColumnRoles(const std::vector<DWORD>& columns, const std::vector<DWORD>& firstRows,
                                 const std::vector<DWORD>& lastRows, DataBlock* data)
    : m_columns(columns), m_firstRows(firstRows), m_lastRows(lastRows), m_data(data) {
    std::fill(std::begin(m_column), std::end(m_column), kNoRoleColumn);
}

void PlotColumnRoles::Assign(Slot slot, int pick) {
    if (pick < 0 || pick >= PickCount())
        return;
    const auto index = static_cast<std::size_t>(pick);
    m_column[slot] = static_cast<WORD>(m_columns[index]);
    if (slot < kMainSlots) {
        m_length[slot] = m_data ? m_data->GetColumnLength(static_cast<int>(m_columns[index])) : 0;
        m_first[slot] = index < m_firstRows.size() ? m_firstRows[index] : 0;
        m_last[slot] = index < m_lastRows.size() ? m_lastRows[index] : 0;
    }
    if (slot == Z)
        m_threeD = true;
}

bool AssignColumnRoles(int format, int& cursor, PlotColumnRoles& roles, RoleTable table) {
    const RoleRow* row = FindRow(format, table);
    if (!row)
        return false;
    if (row->start && cursor == 0)
        cursor = row->start;
    const int n = roles.PickCount();
    if (cursor + row->needs - 1 >= n)
        return false;
    for (int i = 0; i < row->stepCount; ++i) {
        const Step step = row->steps[static_cast<std::size_t>(i)];
        switch (step.take) {
        case Take::Next:
            roles.Assign(step.slot, cursor++);
            break;
        case Take::First:
            roles.Assign(step.slot, 0);
            break;
        case Take::Second:
            roles.Assign(step.slot, 1);
            break;
        case Take::Skip:
            ++cursor;
            break;
        case Take::NextIfAny:
            if (cursor < n)
                roles.Assign(step.slot, cursor++);
            break;
        }
    }
    return true;
}
