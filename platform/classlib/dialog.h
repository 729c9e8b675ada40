#pragma once
// CDialog: a dialog window made from a dialog template of the resource module, modal or
// modeless, with data exchange between its controls and the object's members.
//
// Modal (DoModal): the window is made hidden from the template, gets WM_INITDIALOG
// (OnInitDialog, whose base fills the controls with UpdateData(FALSE)), its owner is disabled
// while it runs application-modal in a dialog loop, and it is destroyed when EndDialog ends
// the loop; the owner is enabled and activated again, and DoModal answers the EndDialog
// value. At the loop's first idle time the dialog announces itself to platform/ui with its
// template id (the test provider runs a script on it there). The buttons IDOK and IDCANCEL
// call OnOK (UpdateData(TRUE), then EndDialog(IDOK) when the data passed) and OnCancel
// (EndDialog(IDCANCEL)); the close box and Escape are IDCANCEL.
//
// Modeless (Create): the window is shown when the template has WS_VISIBLE. Its dialog keys
// (Enter, Escape, Tab, arrows, mnemonics) are handled by PreTranslateMessage through
// IsDialogMessage in whatever loop runs. A modeless dialog made with new that deletes itself
// overrides OnOK and OnCancel to call DestroyWindow and PostNcDestroy to `delete this`: the
// object is gone when DestroyWindow returns, and nothing of it is touched afterwards.

#include "platform/classlib/wnd.h"

class CDataExchange;
namespace win {
struct DialogTemplate;
}

class CDialog : public CWnd {
    DECLARE_DYNAMIC(CDialog)
public:
    CDialog() = default;
    // The dialog of template nIDTemplate of the resource module (AfxGetResourceHandle); the
    // parent's top-level window owns it (without one, the application's main window).
    explicit CDialog(UINT nIDTemplate, CWnd* pParentWnd = nullptr);

    // Runs the dialog modally and answers the EndDialog value; -1 when the template is
    // missing, the window cannot be made, or the dialog is destroyed before EndDialog.
    virtual INT_PTR DoModal();
    // Makes the modeless dialog of template nIDTemplate; FALSE when the template is missing
    // or the window cannot be made (a window that was made and died has had PostNcDestroy).
    virtual BOOL Create(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
    using CWnd::Create;
    // Ends a modal dialog's loop with the result; a modeless dialog only keeps it.
    void EndDialog(int nResult);

    // WM_INITDIALOG: the base fills the controls (UpdateData(FALSE)) and answers TRUE, which
    // puts the focus on the first tab stop.
    virtual BOOL OnInitDialog();
    virtual void OnOK();
    virtual void OnCancel();

    // Data exchange: DoDataExchange lists the DDX_ and DDV_ calls of the dialog's controls.
    // UpdateData(FALSE) fills the controls from the members; UpdateData(TRUE) reads and checks
    // them and answers FALSE when a check failed (its message shown, the focus on its
    // control, the members read before it changed already).
    virtual void DoDataExchange(CDataExchange* pDX);
    BOOL UpdateData(BOOL bSaveAndValidate = TRUE);

    // Dialog keys for this dialog and its controls. A dialog inside another dialog leaves them
    // to the outer one.
    BOOL PreTranslateMessage(MSG* pMsg) override;

    // The focus to the next (previous) tab stop, or to a control (an edit's text selected).
    void NextDlgCtrl() const;
    void PrevDlgCtrl() const;
    void GotoDlgCtrl(CWnd* pWndCtrl);
    // Dialog units to pixels of this dialog.
    void MapDialogRect(LPRECT lpRect) const;

    UINT m_nIDTemplate = 0;
    CWnd* m_pParentWnd = nullptr;

protected:
    LRESULT HandleInitDialog(WPARAM wParam, LPARAM lParam);
    // The template from the resource module, else from the program; hInstance tells which.
    static const win::DialogTemplate* FindTemplate(UINT nIDTemplate, HINSTANCE& hInstance);
    // The owner of a modal run: the parent's (or the main window's) top-level window.
    HWND ModalOwner() const;

    DECLARE_MESSAGE_MAP()
};
