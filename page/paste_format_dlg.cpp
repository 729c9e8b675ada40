/*
 * Lets the user choose which of the page's clipboard formats to paste. OnInitDialog collects the
 * formats now on the clipboard and lists their names, each change of selection shows the matching
 * result text, and OnOK stores the chosen format in m_nChosen. The row number in the list box
 * serves as the index into m_formats, so both must keep the same order.
 */
#include "page/paste_format_dlg.h"

#include "engines/pagewin/messages_api.h"
#include "platform/classlib/cmdtarget.h"
#include "platform/classlib/string.h"
#include "platform/win/controls/messages.h"
#include "platform/win/winapi.h"

BEGIN_MESSAGE_MAP(OPasteFormatDlg, CDialog)
    ON_LBN_SELCHANGE(IDC_PASTE_FORMAT_FORMATS, OnFormatChanged)
    ON_LBN_DBLCLK(IDC_PASTE_FORMAT_FORMATS, OnOK)
END_MESSAGE_MAP()

namespace {

// The page's formats, newest first, with the names and result texts the list shows.
struct PageFormat {
    const char* clipboardName;
    UINT name;
    UINT result;
};
constexpr PageFormat kPageFormats[] = {
    {pagewin::kClipboardFormat2, 40290, 40291},
    {pagewin::kClipboardFormat, 40292, 40293},
};

// Registering a name again returns the same number, so formats can be found by comparing. The
// formats in m_formats come from this same table, which is why the callers use the result without
// a null test.
const PageFormat* FindFormat(UINT format) {
    for (const PageFormat& row : kPageFormats)
        if (RegisterClipboardFormat(row.clipboardName) == format)
            return &row;
    return nullptr;
}

} // namespace

OPasteFormatDlg::OPasteFormatDlg(CWnd* pParent) : CDialog(IDD_PASTE_FORMAT, pParent) {}

std::vector<UINT> OPasteFormatDlg::AvailableFormats() {
    std::vector<UINT> formats;
    for (const PageFormat& row : kPageFormats)
        if (const UINT format = RegisterClipboardFormat(row.clipboardName);
            IsClipboardFormatAvailable(format))
            formats.push_back(format);
    return formats;
}

BOOL OPasteFormatDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    m_formats = AvailableFormats();
    const HWND list = ::GetDlgItem(m_hWnd, IDC_PASTE_FORMAT_FORMATS);
    for (const UINT format : m_formats)
        ::SendMessage(list, LB_ADDSTRING, 0,
                      reinterpret_cast<LPARAM>(CString::Loaded(FindFormat(format)->name).GetString()));
    ::SendMessage(list, LB_SETCURSEL, 0, 0);
    ::EnableWindow(::GetDlgItem(m_hWnd, IDOK), !m_formats.empty());
    // Selecting a row by message sends no LBN_SELCHANGE, so the first result text has to be shown
    // here.
    ShowResult();
    return TRUE;
}

void OPasteFormatDlg::OnFormatChanged() {
    ShowResult();
}

void OPasteFormatDlg::ShowResult() {
    const LRESULT at = SendDlgItemMessage(m_hWnd, IDC_PASTE_FORMAT_FORMATS, LB_GETCURSEL, 0, 0);
    // LB_GETCURSEL answers a negative number without a selection; that is tested before the cast
    // to an unsigned type.
    const bool chosen = at >= 0 && static_cast<std::size_t>(at) < m_formats.size();
    ::SetDlgItemText(
        m_hWnd, IDC_PASTE_FORMAT_RESULT,
        chosen ? CString::Loaded(FindFormat(m_formats[static_cast<std::size_t>(at)])->result).GetString()
               : "");
}

void OPasteFormatDlg::OnOK() {
    const LRESULT at = SendDlgItemMessage(m_hWnd, IDC_PASTE_FORMAT_FORMATS, LB_GETCURSEL, 0, 0);
    // Without a valid row the dialog stays open and m_nChosen is unchanged. A double click on the
    // list arrives here too.
    if (at < 0 || static_cast<std::size_t>(at) >= m_formats.size())
        return;
    m_nChosen = m_formats[static_cast<std::size_t>(at)];
    CDialog::OnOK();
}
