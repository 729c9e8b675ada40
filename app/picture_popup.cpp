/*
 * Creates and shows a picture window in a fixed order: create, centre, show, paint.
 */
#include "app/picture_popup.h"

#include "platform/classlib/globals.h"

namespace {

// The size before the picture is known.
constexpr int kInitialSize = 100;

} // namespace

BOOL CreatePicturePopup(CWnd& wnd, CWnd* pParentWnd) {
    const LPCSTR className = AfxRegisterWndClass(0, ::LoadCursor(nullptr, IDC_ARROW));
    if (!wnd.CreateEx(0, className, "", WS_POPUP, 0, 0, kInitialSize, kInitialSize,
                      pParentWnd ? pParentWnd->GetSafeHwnd() : nullptr, nullptr))
        return FALSE;
    // Centred only after CreateEx, because the window's OnCreate may have changed the initial size
    // by then.
    wnd.CenterWindow(pParentWnd);
    wnd.ShowWindow(SW_SHOW);
    wnd.UpdateWindow();
    return TRUE;
}
