#pragma once
// ODateTimeFormatDlg: Format Date and Time Cells. The user chooses whether the selected
// worksheet cells show their date-time values as a date, a time or both; a sample date-time,
// shown as the worksheet's cells show it by the choice, follows it. The view sends the chosen
// code to the grid window after OK.

#include "platform/classlib/dialog.h"

#include <string>

class ODWItemView;

// The dialog's template and controls.
inline constexpr UINT kDateTimeFormatDialog = 319;
inline constexpr int kDateTimeShowCombo = 1305;
inline constexpr int kDateTimeSample = 1308;

// The format codes: bit 0 shows the date part, bit 1 the time part.
inline constexpr signed char kShowDateOnly = 1;
inline constexpr signed char kShowTimeOnly = 2;
inline constexpr signed char kShowDateAndTime = 3;

class ODateTimeFormatDlg : public CDialog {
public:
    ODateTimeFormatDlg(CWnd* pParent, ODWItemView* pView);

    // Fills the Show list with "Date Only" selected and shows the sample.
    BOOL OnInitDialog() override;

    // The code of the chosen entry (kShowDateOnly until the user chooses another).
    signed char GetFormatCode() const { return m_nFormatCode; }
    // The sample for the current code: 1 April 1996 at 15:42:13.334 as a cell of the worksheet
    // shows it (empty without a grid window).
    std::string SampleText() const;

protected:
    // A choice in the Show list: its code from the entry's item data, and a new sample.
    void OnShowChanged();
    void OnHelp();
    void RenewSample();

    signed char m_nFormatCode = kShowDateOnly;
    ODWItemView* m_pView;

    DECLARE_MESSAGE_MAP()
};
