#include "app/open_palette.h"

#include "platform/classlib/wnd.h"

namespace {

// The handle, not the object: a palette whose window has gone is never reached through it.
HWND openPalette = nullptr;

} // namespace

CWnd* GetOpenGraphStylePalette() {
    return openPalette ? CWnd::FromHandlePermanent(openPalette) : nullptr;
}

void SetOpenGraphStylePalette(CWnd* pPalette) {
    openPalette = pPalette ? pPalette->GetSafeHwnd() : nullptr;
}
