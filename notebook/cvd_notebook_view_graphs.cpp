// The notebook tree's graph requests: Create Graph and the Graph Wizard while the tree is the
// active view, and the notifier's graph-style requests while no item view is current.
#include "notebook/cvd_notebook_view.h"

#include "app/notifier.h"
#include "app/private_messages.h"
#include "notebook/graph_commands.h"
#include "notebook/item_view.h"
#include "notebook/notebook_doc.h"
#include "notebook/notebook_entry.h"
#include "notebook/notebook_ids.h"

namespace {

bool IsWorksheetEntry(const ONotebookEntry* entry) {
    return entry->GetKind() == kEntryWorksheet || entry->GetKind() == kEntryExcelWorksheet;
}

} // namespace

void OCVDNotebookView::OnGraphCommand() {
    OnGraphRequest(static_cast<int>(kGraphWizardStyle));
}

void OCVDNotebookView::OnUpdateGraphCommand(CCmdUI* pCmdUI) {
    ONotebookEntry* selected = GetSelectionEntry();
    ONotebookDoc* notebook = GetDocument();
    pCmdUI->Enable(
        selected && notebook &&
        (IsWorksheetEntry(selected) || notebook->FindEntryInSection(selected, kEntryAnyWorksheet)));
    ShowDeletePlotGrayed(pCmdUI);
}

LRESULT OCVDNotebookView::OnGraphStyleMessage(WPARAM wParam, LPARAM lParam) {
    if (wParam == kAddAxisRequest)
        OnAddAxisRequest();
    else
        OnGraphRequest(static_cast<int>(lParam));
    return 0;
}

ONotebookEntry* OCVDNotebookView::OpenGraphTarget() {
    ONotebookEntry* selected = GetSelectionEntry();
    ONotebookDoc* notebook = GetDocument();
    if (!selected || !notebook)
        return nullptr;
    ONotebookEntry* target = IsWorksheetEntry(selected) || selected->GetKind() == kEntryGraphPage
                                 ? selected
                                 : notebook->FindEntryInSection(selected, kEntryAnyWorksheet);
    if (target)
        OpenEntry(target);
    return target;
}

void OCVDNotebookView::OnGraphRequest(int code) {
    const LPARAM request = code & 0xFFFF;
    ONotebookEntry* target = OpenGraphTarget();
    if (!target)
        return;
    if (target->GetKind() == kEntryGraphPage) {
        // Opening a page opens its section's worksheet, whose view carries the request out.
        PostActiveItemMessage(OVM_GRAPHREQUEST, 0, request);
        return;
    }
    if (auto* view = dynamic_cast<ODataView*>(GetDocument()->GetCurrentDataView()))
        view->GraphRequest(0, request);
}

void OCVDNotebookView::OnAddAxisRequest() {
    if (!OpenGraphTarget())
        return;
    // Straight to the opened worksheet's view: through the notifier a request that found no
    // data view would come back here.
    if (auto* view = dynamic_cast<CWnd*>(GetDocument()->GetCurrentDataView()))
        view->PostMessage(OVM_GRAPHSTYLE, kAddAxisRequest, kAddAxisCode);
}
