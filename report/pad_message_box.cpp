/*
 * Asks a question in a dialog whose buttons are named at run time, and returns the position of the
 * one chosen. PadMessageBox loads the text, the constructor splits the button string, OnInitDialog
 * puts the names on the dialog's controls, and an answer ends the dialog with a position counted
 * from 0. Ask turns a result outside the buttons' range into the last button.
 */
#include "report/pad_message_box.h"

#include "report/report_ids.h"

#include "platform/classlib/doctempl.h"
#include "platform/classlib/globals.h"
#include "platform/classlib/winapp.h"
#include "platform/win/dialogs.h"

CPadMessageBox::CPadMessageBox(const CString& text, UINT nIDButtons, CWnd* pParent)
    : CDialog(IDD_PAD_MESSAGE, pParent), m_strText(text) {
    CString all;
    all.LoadString(nIDButtons);
    CString button;
    // Empty pieces are skipped, so positions count only the names kept: "A\n\nB" gives A as 0 and
    // B as 1.
    for (int i = 0; i < kPadMessageButtons && AfxExtractSubString(button, all, i); ++i)
        if (!button.IsEmpty())
            m_buttons.push_back(button);
}

int CPadMessageBox::Ask() {
    const int last = m_buttons.empty() ? 0 : static_cast<int>(m_buttons.size()) - 1;
    const INT_PTR answer = DoModal();
    // A failed DoModal gives -1, which also becomes the last button.
    return answer >= 0 && answer <= last ? static_cast<int>(answer) : last;
}

BOOL CPadMessageBox::OnInitDialog() {
    if (const CWinApp* app = AfxGetApp(); app && app->m_pszAppName)
        SetWindowText(app->m_pszAppName);
    ::SetDlgItemText(m_hWnd, IDC_PAD_MESSAGE_TEXT, m_strText);
    for (int i = 0; i < kPadMessageButtons; ++i) {
        CWnd* button = GetDlgItem(IDC_PAD_MESSAGE_BUTTON + i);
        if (!button)
            continue;
        if (i < static_cast<int>(m_buttons.size()))
            button->SetWindowText(m_buttons[static_cast<std::size_t>(i)]);
        else
            button->ShowWindow(SW_HIDE);
    }
    return CDialog::OnInitDialog();
}

// Return and Escape choose the first and the last button.
void CPadMessageBox::OnOK() {
    EndDialog(0);
}

void CPadMessageBox::OnCancel() {
    EndDialog(m_buttons.empty() ? 0 : static_cast<int>(m_buttons.size()) - 1);
}

BOOL CPadMessageBox::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = LOWORD(wParam);
    // Ids become positions by subtraction, so the button controls need consecutive ids.
    if (id >= IDC_PAD_MESSAGE_BUTTON && id < IDC_PAD_MESSAGE_BUTTON + static_cast<int>(m_buttons.size())) {
        EndDialog(id - IDC_PAD_MESSAGE_BUTTON);
        return TRUE;
    }
    return CDialog::OnCommand(wParam, lParam);
}

int PadMessageBox(UINT nIDText, UINT nIDButtons, const char* pszArgument) {
    CString text;
    if (pszArgument)
        AfxFormatString1(text, nIDText, pszArgument);
    else
        text.LoadString(nIDText);
    CPadMessageBox box(text, nIDButtons);
    return box.Ask();
}
