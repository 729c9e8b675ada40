/*
 * Runs dialogs from templates, modal through DoModal or modeless through Create, both of which
 * look the template up with FindTemplate and install the window hooks before the window is made.
 * WM_INITDIALOG then reaches OnInitDialog, which fills the controls, and OnOK reads them back
 * before it ends the dialog. Both directions go through UpdateData, which calls the virtual
 * DoDataExchange.
 */
#include "platform/classlib/dialog.h"

#include "platform/classlib/data_exchange.h"
#include "platform/classlib/exception.h"
#include "platform/classlib/globals.h"
#include "platform/classlib/winapp.h"
#include "platform/ui/provider.h"
#include "platform/win/dialogs.h"
#include "platform/win/loop.h"

IMPLEMENT_DYNAMIC(CDialog, CWnd)

BEGIN_MESSAGE_MAP(CDialog, CWnd)
    ON_MESSAGE(WM_INITDIALOG, HandleInitDialog)
    ON_COMMAND(IDOK, OnOK)
    ON_COMMAND(IDCANCEL, OnCancel)
END_MESSAGE_MAP()

namespace {

// Climbs from a child window to the first window without WS_CHILD, so a view inside a frame yields
// the frame. The guard ends the climb after 1000 steps, with null as the answer.
HWND TopLevelWindowOf(HWND hWnd) {
    for (int guard = 0; hWnd && guard < 1000; ++guard) {
        if (!(::GetWindowLongPtr(hWnd, GWL_STYLE) & WS_CHILD))
            return hWnd;
        hWnd = ::GetParent(hWnd);
    }
    return nullptr;
}

} // namespace

const win::DialogTemplate* CDialog::FindTemplate(UINT nIDTemplate, HINSTANCE& hInstance) {
    // On return hInstance is the module searched last, so it matches the template when one is
    // found.
    hInstance = AfxGetResourceHandle();
    if (const win::DialogTemplate* found = win::FindDialogResource(hInstance, nIDTemplate))
        return found;
    hInstance = AfxGetInstanceHandle();
    return win::FindDialogResource(hInstance, nIDTemplate);
}

CDialog::CDialog(UINT nIDTemplate, CWnd* pParentWnd) : m_nIDTemplate(nIDTemplate), m_pParentWnd(pParentWnd) {}

HWND CDialog::ModalOwner() const {
    CWnd* pParent = m_pParentWnd ? m_pParentWnd : AfxGetMainWnd();
    return pParent ? TopLevelWindowOf(pParent->m_hWnd) : nullptr;
}

INT_PTR CDialog::DoModal() {
    HINSTANCE hInstance = nullptr;
    const win::DialogTemplate* dialogTemplate = FindTemplate(m_nIDTemplate, hInstance);
    if (!dialogTemplate || (m_hWnd && ::IsWindow(m_hWnd)))
        return -1;
    // Dialog keys reach the dialog through the pre-translation of the messages.
    AfxInstallWindowHooks();
    // The id is copied so that the idle callback does not depend on this object; loop is captured
    // by reference, and the callback is registered with that same loop.
    const UINT nIDTemplate = m_nIDTemplate;
    const auto announce = [nIDTemplate](win::ModalLoop& loop) {
        loop.AtFirstIdle([nIDTemplate, &loop] { ui::AnnounceDialog(nIDTemplate, loop.Dialog(), loop); });
    };
    return win::DialogBoxFor(this, hInstance, dialogTemplate, ModalOwner(), nullptr, 0, announce);
}

BOOL CDialog::Create(UINT nIDTemplate, CWnd* pParentWnd) {
    if (m_hWnd && ::IsWindow(m_hWnd))
        return FALSE;
    // Stored before the lookup, so both members keep the new values even when the template is
    // missing.
    m_nIDTemplate = nIDTemplate;
    m_pParentWnd = pParentWnd;
    HINSTANCE hInstance = nullptr;
    const win::DialogTemplate* dialogTemplate = FindTemplate(nIDTemplate, hInstance);
    if (!dialogTemplate)
        return FALSE;
    AfxInstallWindowHooks();
    // Nothing of the object is touched after this: a window that was made and died has had
    // PostNcDestroy, which may have deleted the object.
    return win::CreateDialogFor(this, hInstance, dialogTemplate, pParentWnd ? pParentWnd->m_hWnd : nullptr,
                                nullptr, 0) != nullptr;
}

void CDialog::EndDialog(int nResult) {
    ::EndDialog(m_hWnd, nResult);
}

LRESULT CDialog::HandleInitDialog(WPARAM, LPARAM) {
    // The answer decides the focus: TRUE lets the dialog set it, FALSE keeps the one an override
    // has set.
    return OnInitDialog();
}

BOOL CDialog::OnInitDialog() {
    UpdateData(FALSE);
    return TRUE;
}

void CDialog::OnOK() {
    // After a failed check the dialog stays open with the focus on the refused control.
    if (!UpdateData(TRUE))
        return;
    EndDialog(IDOK);
}

void CDialog::OnCancel() {
    EndDialog(IDCANCEL);
}

void CDialog::DoDataExchange(CDataExchange*) {}

BOOL CDialog::UpdateData(BOOL bSaveAndValidate) {
    return RunDataExchange(this, bSaveAndValidate, [this](CDataExchange* pDX) { DoDataExchange(pDX); });
}

BOOL CDialog::PreTranslateMessage(MSG* pMsg) {
    if (!pMsg || !m_hWnd)
        return FALSE;
    // The outermost dialog handles the keys of dialogs inside it.
    if (::GetWindowLongPtr(m_hWnd, GWL_STYLE) & WS_CHILD)
        for (HWND above = ::GetParent(m_hWnd); above; above = ::GetParent(above)) {
            if (win::IsDialogWindow(above))
                return FALSE;
            if (!(::GetWindowLongPtr(above, GWL_STYLE) & WS_CHILD))
                break;
        }
    return ::IsDialogMessage(m_hWnd, pMsg);
}

void CDialog::NextDlgCtrl() const {
    ::SendMessage(m_hWnd, WM_NEXTDLGCTL, 0, 0);
}

void CDialog::PrevDlgCtrl() const {
    ::SendMessage(m_hWnd, WM_NEXTDLGCTL, 1, 0);
}

void CDialog::GotoDlgCtrl(CWnd* pWndCtrl) {
    // A nonzero last argument says that the first one is a window handle, not a direction as in
    // NextDlgCtrl and PrevDlgCtrl.
    if (pWndCtrl)
        ::SendMessage(m_hWnd, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(pWndCtrl->m_hWnd), 1);
}

void CDialog::MapDialogRect(LPRECT lpRect) const {
    ::MapDialogRect(m_hWnd, lpRect);
}
