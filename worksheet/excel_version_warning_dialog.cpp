/*
 * Asks the user before a workbook is opened, unless the profile says not to ask. ShowIfNeeded
 * reads that setting and otherwise runs the dialog; OnInitDialog fills in the text, and OnOK
 * stores the check box before closing.
 */
#include "worksheet/excel_version_warning_dialog.h"

#include "platform/classlib/string.h"
#include "platform/classlib/winapp.h"

#include <utility>

namespace {

constexpr UINT IDS_APPLICATION_SECTION = 413;     // "Application"
constexpr UINT IDS_SUPPRESS_EXCEL8_WARNING = 127; // "SuppressExcel8Warning"

} // namespace

IMPLEMENT_DYNAMIC(CExcelVersionWarningDialog, CDialog)

CExcelVersionWarningDialog::CExcelVersionWarningDialog(std::string worksheetName, CWnd* pParent)
    : CDialog(IDD_EXCEL_VERSION_WARNING, pParent), m_worksheetName(std::move(worksheetName)) {}

int CExcelVersionWarningDialog::ShowIfNeeded() {
    // A profile without the entry yields the default 0, so the dialog is shown.
    if (AfxGetApp()->GetProfileInt(CString::Loaded(IDS_APPLICATION_SECTION),
                                   CString::Loaded(IDS_SUPPRESS_EXCEL8_WARNING), 0))
        return 1;
    return DoModal() == IDOK ? 1 : 0;
}

BOOL CExcelVersionWarningDialog::OnInitDialog() {
    CDialog::OnInitDialog();
    std::string text(CString::Loaded(IDC_EXCEL_WARNING_TEXT));
    // Only the first %s is replaced; a text without one is shown as it is.
    if (const std::size_t at = text.find("%s"); at != std::string::npos)
        text.replace(at, 2, m_worksheetName);
    ::SetDlgItemText(m_hWnd, IDC_EXCEL_WARNING_TEXT, text.c_str());
    return TRUE;
}

void CExcelVersionWarningDialog::OnOK() {
    const BOOL suppress = IsDlgButtonChecked(m_hWnd, IDC_EXCEL_WARNING_SUPPRESS) == BST_CHECKED;
    // Written only on OK, so declining leaves the earlier setting alone.
    AfxGetApp()->WriteProfileInt(CString::Loaded(IDS_APPLICATION_SECTION),
                                 CString::Loaded(IDS_SUPPRESS_EXCEL8_WARNING), suppress);
    EndDialog(IDOK);
}
