/*
 * Runs the dialog that picks a date-time display code and previews it. Each list entry carries its
 * code as item data; a selection change copies that code into m_nFormatCode and renews the sample.
 * The sample text comes from the grid window, reached through the view, so the dialog has no
 * formatting rules of its own. It changes no cells: the choice is read through GetFormatCode.
 */
#include "worksheet/date_time_format_dlg.h"

#include "engines/sheetgrid/grid_requests_api.h"
#include "util/day_number.h"
#include "worksheet/dw_item_view.h"

#include "platform/classlib/globals.h"
#include "platform/classlib/ids.h"
#include "platform/classlib/winapp.h"
#include "platform/win/controls/messages.h"
#include "platform/win/dialogs.h"
#include "platform/win/help.h"
#include "platform/win/resources.h"
#include "platform/win/winapi.h"

BEGIN_MESSAGE_MAP(ODateTimeFormatDlg, CDialog)
    ON_CBN_SELCHANGE(kDateTimeShowCombo, OnShowChanged)
    ON_BN_CLICKED(ID_HELP, OnHelp)
END_MESSAGE_MAP()

namespace {

// The Show list's entries, in the order shown, with the code each stands for.
struct ShowEntry {
    UINT stringId;
    signed char code;
};
// The date-only entry must stay first, because OnInitDialog selects index 0 and sets kShowDateOnly
// without reading the item data.
constexpr ShowEntry kShowEntries[] = {
    {20225, kShowDateOnly},    // "Date Only"
    {20226, kShowTimeOnly},    // "Time Only"
    {20224, kShowDateAndTime}, // "Date and Time"
};

// The sample: 1 April 1996 at 15:42:13.334.
constexpr int kSampleMonth = 4;
constexpr int kSampleDay = 1;
constexpr int kSampleYear = 1996;
// A fraction of a day: 0.654321 * 86400 is about 56533.334 seconds, which is 15 h, 42 min and
// 13.334 s.
constexpr double kSampleTimeOfDay = 0.654321;
// The sample's text takes at most this many bytes with its terminator.
constexpr int kSampleBuffer = 80;
// An entry's text.
constexpr int kEntryBuffer = 64;

} // namespace

ODateTimeFormatDlg::ODateTimeFormatDlg(CWnd* pParent, ODWItemView* pView)
    : CDialog(kDateTimeFormatDialog, pParent), m_pView(pView) {}

BOOL ODateTimeFormatDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    m_nFormatCode = kShowDateOnly;
    for (const ShowEntry& entry : kShowEntries) {
        char text[kEntryBuffer] = {};
        ::LoadString(AfxGetResourceHandle(), entry.stringId, text, sizeof text);
        // The code is attached at the index the list returns, so it stays with its text wherever
        // the list puts the entry.
        const LRESULT index =
            ::SendDlgItemMessage(m_hWnd, kDateTimeShowCombo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
        ::SendDlgItemMessage(m_hWnd, kDateTimeShowCombo, CB_SETITEMDATA, static_cast<WPARAM>(index),
                             entry.code);
    }
    ::SendDlgItemMessage(m_hWnd, kDateTimeShowCombo, CB_SETCURSEL, 0, 0);
    RenewSample();
    return TRUE;
}

std::string ODateTimeFormatDlg::SampleText() const {
    double day = 0;
    DateToDayNumber(kSampleMonth, kSampleDay, kSampleYear, &day);
    // The whole part of the value is the day number and the fraction is the time of day.
    CellValue value(day + kSampleTimeOfDay);
    value.SetDateMarks(CellValue::kDateTime, static_cast<std::uint8_t>(m_nFormatCode));
    char text[kSampleBuffer] = {};
    grid::ShownText request{&value, text, kSampleBuffer};
    // Without a view, or on a negative answer, the text is empty and RenewSample blanks the
    // sample.
    if (!m_pView || m_pView->SendWorksheetMessage(grid::kShownText, reinterpret_cast<LPARAM>(&request)) < 0)
        return std::string();
    return text;
}

void ODateTimeFormatDlg::RenewSample() {
    ::SetDlgItemText(m_hWnd, kDateTimeSample, SampleText().c_str());
}

void ODateTimeFormatDlg::OnShowChanged() {
    const LRESULT index = ::SendDlgItemMessage(m_hWnd, kDateTimeShowCombo, CB_GETCURSEL, 0, 0);
    // CB_GETCURSEL answers -1 when nothing is selected; the previous code and sample then stay.
    if (index < 0)
        return;
    m_nFormatCode = static_cast<signed char>(
        ::SendDlgItemMessage(m_hWnd, kDateTimeShowCombo, CB_GETITEMDATA, static_cast<WPARAM>(index), 0));
    RenewSample();
}

void ODateTimeFormatDlg::OnHelp() {
    if (CWinApp* app = AfxGetApp())
        app->WinHelp(HID_BASE_RESOURCE + kDateTimeFormatDialog, HELP_CONTEXT);
}
