/*
 * Runs a dialog of four numeric edits that choose a block of a sheet. Start-up links each edit to
 * its spin button and sets range and position from the sheet's extent. From then on each edit's
 * change notification leads to one shared routine, which reads the text, clamps it, stores it in
 * the public values and writes it back to the controls. A flag stops that write-back from
 * re-entering the routine.
 */
#include "notebook/block_range_dialog.h"

#include "engines/sheetgrid/sheetgrid_api.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

IMPLEMENT_DYNAMIC(CBlockRangeDialog, CDialog)

BEGIN_MESSAGE_MAP(CBlockRangeDialog, CDialog)
    ON_EN_CHANGE(IDC_BLOCK_FIRST_COLUMN, OnFirstColumnChange)
    ON_EN_CHANGE(IDC_BLOCK_LAST_COLUMN, OnLastColumnChange)
    ON_EN_CHANGE(IDC_BLOCK_FIRST_ROW, OnFirstRowChange)
    ON_EN_CHANGE(IDC_BLOCK_LAST_ROW, OnLastRowChange)
END_MESSAGE_MAP()

namespace {

// Each value's edit, its spin button, and whether it counts columns (else rows).
struct ValueControls {
    int edit;
    int spin;
    bool columns;
};
// Indexed by Value, as m_values is, so the rows must stay in the order of that enum.
constexpr ValueControls kControls[CBlockRangeDialog::kValueCount] = {
    {IDC_BLOCK_FIRST_COLUMN, IDC_BLOCK_FIRST_COLUMN_SPIN, true},
    {IDC_BLOCK_LAST_COLUMN, IDC_BLOCK_LAST_COLUMN_SPIN, true},
    {IDC_BLOCK_FIRST_ROW, IDC_BLOCK_FIRST_ROW_SPIN, false},
    {IDC_BLOCK_LAST_ROW, IDC_BLOCK_LAST_ROW_SPIN, false},
};

// An edit's text; the values are short numbers or "end".
constexpr int kValueTextSize = 32;

} // namespace

// The values are updated while the user types, not on OK, so after a cancel they hold the edits
// too.
CBlockRangeDialog::CBlockRangeDialog(CWnd* pParent, const std::array<int, kValueCount>& values, WORD hSheet)
    : CDialog(IDD_BLOCK_RANGE, pParent), m_values(values), m_hSheet(hSheet) {}

void CBlockRangeDialog::GetExtents(int& nColumns, int& nRows) const {
    WORD columns = 0, rows = 0;
    // Without the engine's entry, or when the call fails, both extents count as 0. The end is then
    // 1, and every number turns into "end".
    const auto extent = sheetgrid::Entry<sheetgrid::Ordinal::UsedExtents>();
    if (!extent || extent(m_hSheet, &columns, &rows) != sheetgrid::kCellsDone)
        columns = rows = 0;
    nColumns = columns;
    nRows = rows;
}

BOOL CBlockRangeDialog::OnInitDialog() {
    CDialog::OnInitDialog();
    int columns = 0, rows = 0;
    GetExtents(columns, rows);
    // The range goes before the position, because a spin button limits a new position to its
    // current range.
    for (int at = 0; at < kValueCount; ++at) {
        const ValueControls& controls = kControls[at];
        const HWND spin = ::GetDlgItem(m_hWnd, controls.spin);
        ::SendMessage(spin, UDM_SETBUDDY, reinterpret_cast<WPARAM>(::GetDlgItem(m_hWnd, controls.edit)), 0);
        ::SendMessage(spin, UDM_SETRANGE32, 1, (controls.columns ? columns : rows) + 1);
        ::SendMessage(spin, UDM_SETPOS32, 0, m_values[static_cast<std::size_t>(at)]);
    }
    return TRUE;
}

void CBlockRangeDialog::OnFirstColumnChange() {
    OnValueChange(kFirstColumn);
}

void CBlockRangeDialog::OnLastColumnChange() {
    OnValueChange(kLastColumn);
}

void CBlockRangeDialog::OnFirstRowChange() {
    OnValueChange(kFirstRow);
}

void CBlockRangeDialog::OnLastRowChange() {
    OnValueChange(kLastRow);
}

void CBlockRangeDialog::OnValueChange(Value value) {
    // Setting the spin's position rewrites the edit's text, which reports a change again.
    if (m_bChanging)
        return;
    const ValueControls& controls = kControls[value];
    char text[kValueTextSize] = {};
    GetDlgItemText(m_hWnd, controls.edit, text, sizeof text);
    // "end" holds no number and would be clamped to 1, so the value stored before stays.
    if (std::strcmp(text, kBlockEndText) == 0)
        return;
    int columns = 0, rows = 0;
    GetExtents(columns, rows);
    // With 30 rows the end is 31: "30" stays 30, "45" becomes 31 and shows as "end", and "0" or an
    // empty text becomes 1.
    const int end = (controls.columns ? columns : rows) + 1;
    // The value is what the spin can show: a text that is no number, or one below the first
    // row or column, is the first one.
    const int number = std::clamp(std::atoi(text), 1, end);
    m_values[value] = number;

    // SendMessage returns only after the nested change notifications have run, so the flag covers
    // both the new position and the "end" text.
    m_bChanging = true;
    const HWND spin = ::GetDlgItem(m_hWnd, controls.spin);
    ::SendMessage(spin, UDM_SETRANGE32, 1, end);
    ::SendMessage(spin, UDM_SETPOS32, 0, number);
    if (number >= end) {
        const HWND edit = ::GetDlgItem(m_hWnd, controls.edit);
        ::SendMessage(edit, EM_SETSEL, 0, -1);
        ::SendMessage(edit, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(kBlockEndText));
    }
    m_bChanging = false;
}
