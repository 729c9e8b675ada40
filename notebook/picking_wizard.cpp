#include "notebook/picking_wizard.h"

#include "graph/column_picker.h"

#include "platform/classlib/view.h"
#include "platform/classlib/wnd.h"

namespace {

// The handles, not the objects: a wizard or view whose window has gone is never reached
// through them.
HWND pickingWizard = nullptr;
HWND activePickerView = nullptr;
OColumnPicker* activePicker = nullptr;
// The object of the active picker's view, compared with a view whose destructor runs (its
// window is gone by then); never used to reach the view.
const CWnd* activePickerViewObject = nullptr;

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

OColumnPicker* GetActivePicker() {
    return activePicker;
}

CWnd* GetActivePickerView() {
    return activePickerView ? CWnd::FromHandlePermanent(activePickerView) : nullptr;
}

void SetActivePicker(OColumnPicker* pPicker, CWnd* pView) {
    activePicker = pPicker;
    activePickerView = pPicker && pView ? pView->GetSafeHwnd() : nullptr;
    activePickerViewObject = pPicker ? pView : nullptr;
}

void SetPickingGlobals(CWnd* pWizard, OColumnPicker* pPicker) {
    SetPickingWizard(pWizard);
    SetActivePicker(pPicker, nullptr);
}

void EndPicking() {
    OColumnPicker* picker = activePicker;
    SetPickingWizard(nullptr);
    SetActivePicker(nullptr, nullptr);
    delete picker;
}

void OnPickeeViewClosing(CView* pView) {
    if (OPickingWizardNotices* wizard = GetPickingWizardNotices()) {
        if (wizard->OnViewClosing(pView) != 0)
            EndPicking();
        return;
    }
    // No wizard is open: a finish or cancel posted to this view will never arrive.
    if (activePicker && pView && activePickerViewObject == pView)
        EndPicking();
}
