// The product worksheet view's Graph/Add Axis: the add-axis picker over the current plot of
// the worksheet's page, refused with a message when that graph cannot take another axis. The
// picker adds the axis itself when the wizard finishes, reading the worksheet's data for the
// new axis's range.
#include "worksheet/cvd_dw_client_item_view.h"

#include "engines/pagewin/attributes_api.h"
#include "engines/pagewin/messages_api.h"
#include "engines/pagewin/pagewin_api.h"
#include "graph/add_axis_picker.h"
#include "notebook/picking_wizard.h"

#include "platform/classlib/cmdtarget.h"
#include "platform/classlib/globals.h"

#include <memory>

namespace {

// The current plot of the page window's current graph; 0 without one.
pagewin::Handle CurrentPlotOf(HWND pageWindow) {
    return pageWindow
               ? static_cast<pagewin::Handle>(::SendMessage(
                     pageWindow, pagewin::message::kGetCurrentGraphPlot, pagewin::kGraphCurrentPlot, 0))
               : 0;
}

} // namespace

void OCVDDWClientItemView::OnGraphAddAxis() {
    if (!GetActivePicker()) {
        const HWND window = GetWorksheetPageWindow();
        const pagewin::Handle plot = CurrentPlotOf(window);
        if (!plot)
            return;
        auto picker = std::make_unique<OAddAxisPicker>(plot);
        if (!picker->CanAddAxis()) {
            AfxMessageBox(IDS_NO_MORE_AXES, MB_OK | MB_ICONEXCLAMATION);
            return;
        }
        picker->SetPageWindow(window);
        picker->SetDataBlock(GetDataBlock());
        SetActivePicker(picker.release(), this);
    }
    OpenPickingWizard();
}

void OCVDDWClientItemView::OnUpdateGraphAddAxis(CCmdUI* pCmdUI) {
    const HWND window = GetWorksheetPageWindow();
    const pagewin::Handle plot = CurrentPlotOf(window);
    auto* get = pagewin::Entry<pagewin::Ordinal::GetAttribute>();
    pCmdUI->Enable(plot && get &&
                   GraphCanAddAxis(static_cast<pagewin::Handle>(get(plot, pagewin::kParent, 0))));
}
