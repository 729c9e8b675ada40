#pragma once
// Column roles by data format. A data format says how the picked worksheet columns of a
// column set are read: one curve of a plot consumes a fixed number of picked columns, some
// formats share their first one or two picked columns between all curves. The record
// PlotColumnRoles holds the columns of one curve by role; AssignColumnRoles fills it for the
// next curve from a cursor into the picked columns.

#include "platform/win/wintypes.h"

#include <vector>

class DataBlock;

// Column numbers travel in 16 bits; none is 0xFFFF.
constexpr WORD kNoRoleColumn = 0xFFFF;

class PlotColumnRoles {
public:
    enum Slot { X, Y, Z, W, XSecond, YSecond, Symbol, kSlotCount };
    // The four main roles, whose lengths and rows the record keeps as well.
    static constexpr int kMainSlots = 4;

    // A record over the picked columns (their numbers, first rows and last rows, in pick
    // order) of a column set; the data block, when given, answers the assigned columns'
    // lengths. Every slot starts as none. The lists must outlive the record.
    PlotColumnRoles(const std::vector<DWORD>& columns, const std::vector<DWORD>& firstRows,
                    const std::vector<DWORD>& lastRows, DataBlock* data);

    // Gives the slot the picked column at the index (0: the first picked column); an index
    // outside the picks leaves the slot as it was. Assigning slot Z sets the
    // three-dimensional flag.
    void Assign(Slot slot, int pick);

    int PickCount() const { return static_cast<int>(m_columns.size()); }
    WORD Column(Slot slot) const { return m_column[slot]; }
    bool Has(Slot slot) const { return m_column[slot] != kNoRoleColumn; }
    // Of the main slots X to W: the column's length (0 without a data block), first and last row.
    int Length(Slot slot) const { return m_length[slot]; }
    DWORD FirstRow(Slot slot) const { return m_first[slot]; }
    DWORD LastRow(Slot slot) const { return m_last[slot]; }
    bool IsThreeD() const { return m_threeD; }

private:
    const std::vector<DWORD>& m_columns;
    const std::vector<DWORD>& m_firstRows;
    const std::vector<DWORD>& m_lastRows;
    DataBlock* m_data;
    WORD m_column[kSlotCount];
    int m_length[kMainSlots] = {};
    DWORD m_first[kMainSlots] = {};
    DWORD m_last[kMainSlots] = {};
    bool m_threeD = false;
};

// Which rows of the role table a caller reads: the graph factory's rows for the formats 0 to
// 51, or the graph job's, which add the formats 52 to 54 (pairs and triplets with one main
// role left out).
enum class RoleTable { Factory, Job };

// Fills the record with the roles of the next curve of the format and advances the cursor
// past the columns it consumed: true when enough picked columns remained. False, with
// nothing assigned, when too few remain (a format whose curves share leading columns has
// still moved a cursor at 0 past them) or the format makes no curve.
bool AssignColumnRoles(int format, int& cursor, PlotColumnRoles& roles, RoleTable table = RoleTable::Factory);
