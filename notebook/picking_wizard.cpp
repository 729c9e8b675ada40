#include "notebook/picking_wizard.h"

#include "platform/classlib/wnd.h"

namespace {

// The handle, not the object: a wizard whose window has gone is never reached through it.
HWND pickingWizard = nullptr;

} // namespace

CWnd* GetPickingWizard() {
    return pickingWizard ? CWnd::FromHandlePermanent(pickingWizard) : nullptr;
}

void SetPickingWizard(CWnd* pWizard) {
    pickingWizard = pWizard ? pWizard->GetSafeHwnd() : nullptr;
}

OPickingWizardNotices* GetPickingWizardNotices() {
    return dynamic_cast<OPickingWizardNotices*>(GetPickingWizard());
}
