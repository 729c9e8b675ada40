#pragma once
// The block of a worksheet to export: first and last column, first and last row, each an edit
// with a spin button limited to the worksheet's extent plus one. A number past the extent
// becomes "end", the end of the worksheet.

#include "platform/classlib/dialog.h"

#include <array>

// The dialog and its controls: an edit and its spin button for each value.
inline constexpr UINT IDD_BLOCK_RANGE = 113;
inline constexpr int IDC_BLOCK_FIRST_ROW = 2116;
inline constexpr int IDC_BLOCK_FIRST_ROW_SPIN = 2117;
inline constexpr int IDC_BLOCK_LAST_ROW = 2118;
inline constexpr int IDC_BLOCK_LAST_ROW_SPIN = 2119;
inline constexpr int IDC_BLOCK_FIRST_COLUMN = 2120;
inline constexpr int IDC_BLOCK_FIRST_COLUMN_SPIN = 2121;
inline constexpr int IDC_BLOCK_LAST_COLUMN = 2122;
inline constexpr int IDC_BLOCK_LAST_COLUMN_SPIN = 2123;

// The text that stands for the end of the worksheet.
inline constexpr const char* kBlockEndText = "end";

class CBlockRangeDialog : public CDialog {
    DECLARE_DYNAMIC(CBlockRangeDialog)
public:
    // The positions of the four values.
    enum Value { kFirstColumn, kLastColumn, kFirstRow, kLastRow, kValueCount };

    // The initial values (1-based) in the order of Value, and the worksheet engine's handle
    // of the sheet whose block is chosen.
    CBlockRangeDialog(CWnd* pParent, const std::array<int, kValueCount>& values, WORD hSheet);

    // The chosen block, 1-based; the extent + 1 where the user asked for the end.
    std::array<int, kValueCount> m_values;

protected:
    BOOL OnInitDialog() override;
    void OnFirstColumnChange();
    void OnLastColumnChange();
    void OnFirstRowChange();
    void OnLastRowChange();

    DECLARE_MESSAGE_MAP()

private:
    // The new text of a value's edit: its number becomes the value and the spin's position;
    // a number past the extent turns into "end".
    void OnValueChange(Value value);
    // The sheet's column and row extents.
    void GetExtents(int& nColumns, int& nRows) const;

    WORD m_hSheet;
    // Set while the dialog itself rewrites an edit's text.
    bool m_bChanging = false;
};
