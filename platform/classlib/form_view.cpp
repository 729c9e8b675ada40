#include "platform/classlib/form_view.h"

#include "platform/classlib/data_exchange.h"
#include "platform/classlib/exception.h"
#include "platform/classlib/globals.h"
#include "platform/classlib/winapp.h"
#include "platform/classlib/wm_rows.h"
#include "platform/win/dialogs.h"

IMPLEMENT_DYNAMIC(CFormView, CView)

BEGIN_MESSAGE_MAP(CFormView, CView)
    ON_WM_SETFOCUS()
END_MESSAGE_MAP()

namespace {

// Styles a form's window never takes from its template: it is a child without a caption.
constexpr DWORD kTopLevelStyles = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX |
                                  WS_MAXIMIZEBOX | WS_VISIBLE | WS_BORDER | DS_MODALFRAME;

} // namespace

BOOL CFormView::Create(LPCSTR, LPCSTR, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID,
                       CCreateContext* pContext) {
    if (m_hWnd && ::IsWindow(m_hWnd))
        return FALSE;
    HINSTANCE hInstance = AfxGetResourceHandle();
    const win::DialogTemplate* found = win::FindDialogResource(hInstance, m_nIDTemplate);
    if (!found) {
        hInstance = AfxGetInstanceHandle();
        found = win::FindDialogResource(hInstance, m_nIDTemplate);
    }
    if (!found || !pParentWnd) {
        // A view that cannot be made deletes itself, as when its window dies in creation.
        PostNcDestroy();
        return FALSE;
    }
    win::DialogTemplate form = *found;
    form.style = (form.style & ~kTopLevelStyles) | WS_CHILD | (dwStyle & (WS_VISIBLE | WS_BORDER));
    const HWND parent = pParentWnd->m_hWnd;
    AfxInstallWindowHooks();
    // The context reaches WM_CREATE as the creation parameter, where the view joins its
    // document. A window that dies during its creation has deleted the view.
    const HWND hWnd =
        win::CreateDialogFor(this, hInstance, &form, parent, nullptr, reinterpret_cast<LPARAM>(pContext));
    if (!hWnd)
        return FALSE;
    ::SetWindowLongPtr(hWnd, GWL_ID, static_cast<LONG_PTR>(nID));
    if (rect.right > rect.left && rect.bottom > rect.top)
        ::MoveWindow(hWnd, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, TRUE);
    return TRUE;
}

void CFormView::OnInitialUpdate() {
    UpdateData(FALSE);
    CView::OnInitialUpdate();
}

void CFormView::DoDataExchange(CDataExchange*) {}

BOOL CFormView::UpdateData(BOOL bSaveAndValidate) {
    return RunDataExchange(this, bSaveAndValidate, [this](CDataExchange* pDX) { DoDataExchange(pDX); });
}

BOOL CFormView::PreTranslateMessage(MSG* pMsg) {
    if (!pMsg || !m_hWnd)
        return FALSE;
    return ::IsDialogMessage(m_hWnd, pMsg);
}

void CFormView::OnSetFocus(CWnd*) {
    Default();
}
