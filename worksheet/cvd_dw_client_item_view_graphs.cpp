// The product worksheet view's graph commands: the graph requests that start a graph job and
// open the Graph Wizard over this worksheet, and the finish of a graph job on the worksheet's
// page.
#include "worksheet/cvd_dw_client_item_view.h"

#include "app/notebook_app.h"
#include "app/private_messages.h"
#include "engines/pagewin/attributes_api.h"
#include "engines/pagewin/messages_api.h"
#include "engines/pagewin/pagewin_api.h"
#include "graph/graph_option.h"
#include "graph/graph_style_picker.h"
#include "graph/graph_wizard.h"
#include "graph/histogram_picker.h"
#include "notebook/graph_commands.h"
#include "notebook/nbk_browser.h"
#include "notebook/new_page_discard.h"
#include "notebook/notebook_doc.h"
#include "notebook/notebook_entry.h"
#include "notebook/notebook_item.h"
#include "notebook/picking_wizard.h"
#include "page/graph_object.h"
#include "page/graph_page_object.h"
#include "page/page_client_item.h"
#include "util/error_report.h"
#include "worksheet/dw_doc_item.h"

#include "platform/classlib/frame.h"

namespace {

constexpr char kSource[] = "DWCITVWS";

// The page window shown by a page item's view; null without a view or window.
HWND PageWindowOf(ONotebookItem* page) {
    OItemView* view = page ? page->GetView() : nullptr;
    return view ? view->GetItemWindow() : nullptr;
}

void BringFrameToTop(CView* view) {
    if (CFrameWnd* frame = view ? view->GetParentFrame() : nullptr)
        frame->ActivateFrame();
}

} // namespace

void OCVDDWClientItemView::OnGraphCreate() {
    StartGraphJob(static_cast<int>(kGraphRequestBase), kGraphRequestCreate);
}

void OCVDDWClientItemView::OnGraphAddPlot() {
    StartGraphJob(static_cast<int>(kGraphRequestBase), kGraphRequestAddPlot);
}

void OCVDDWClientItemView::OnUpdateGraphAddPlot(CCmdUI* pCmdUI) {
    const HWND window = GetFirstDependentPageWindow();
    pCmdUI->Enable(window &&
                   ::SendMessage(window, pagewin::message::kGetPageAttribute, pagewin::kPageGraph, 0) != 0);
    ShowDeletePlotGrayed(pCmdUI);
}

void OCVDDWClientItemView::OnGraphWizard() {
    OnGraphStyleRequest(kGraphStyleRequest, kGraphWizardStyle);
}

LRESULT OCVDDWClientItemView::GraphRequest(WPARAM, LPARAM lParam) {
    return StartGraphJob(static_cast<int>(LOWORD(lParam)), static_cast<int>(HIWORD(lParam)));
}

LRESULT OCVDDWClientItemView::OnGraphStyleRequest(WPARAM wParam, LPARAM lParam) {
    if (wParam == kGraphStyleRequest)
        StartGraphJob(static_cast<int>(LOWORD(lParam)), GraphRequestMode());
    else if (wParam == kAddAxisRequest)
        OnGraphAddAxis();
    return 0;
}

int OCVDDWClientItemView::GraphRequestMode() {
    const HWND window = GetWorksheetPageWindow();
    if (!window)
        return kGraphRequestCreate;
    const auto selected = static_cast<pagewin::Handle>(
        ::SendMessage(window, pagewin::message::kGetPageAttribute, pagewin::kPageSelection, 0));
    if (!selected)
        return kGraphRequestCreate;
    auto* kindOf = pagewin::Entry<pagewin::Ordinal::GetKind>();
    const int kind = kindOf ? kindOf(selected) : 0;
    if (kind == static_cast<int>(pagewin::Kind::PlotData))
        return kGraphRequestThird;
    if (kind == static_cast<int>(pagewin::Kind::Graph))
        return kGraphRequestAddPlot;
    return kGraphRequestCreate;
}

BOOL OCVDDWClientItemView::RestyleSelectedPlot(int code) {
    const HWND window = GetWorksheetPageWindow();
    const auto selected = static_cast<pagewin::Handle>(
        window ? ::SendMessage(window, pagewin::message::kGetPageAttribute, pagewin::kPageSelection, 0) : 0);
    auto* get = pagewin::Entry<pagewin::Ordinal::GetAttribute>();
    auto* kindOf = pagewin::Entry<pagewin::Ordinal::GetKind>();
    if (!selected || !get || !kindOf)
        return FALSE;
    const auto plot = static_cast<pagewin::Handle>(get(selected, pagewin::kParent, 0));
    if (kindOf(plot) != static_cast<int>(pagewin::Kind::Plot))
        return FALSE;
    OGraphStylePicker picker(code, plot, window);
    if (!picker.CanRestyle())
        return FALSE;
    picker.Restyle();
    ONotebookItem* page = GetWorksheetPage();
    OItemView* pageView = page ? page->GetView() : nullptr;
    BringFrameToTop(pageView ? static_cast<CView*>(pageView) : this);
    return TRUE;
}

LRESULT OCVDDWClientItemView::StartGraphJob(int code, int mode) {
    // A plot selected on the page takes the style chosen on a palette when it can draw its own
    // columns in it; other styles make a graph of their own through the wizard.
    if (mode == kGraphRequestThird && !GetActivePicker() && RestyleSelectedPlot(code))
        return 0;
    BringFrameToTop(this);
    const BOOL addPlot = mode == kGraphRequestAddPlot;
    if (!GetActivePicker()) {
        OColumnPicker* picker = code == static_cast<int>(kGraphRequestBase) ? new OGraphOption(addPlot)
                                                                            : new OGraphOption(addPlot, code);
        SetActivePicker(picker, this);
    }
    OpenPickingWizard();
    return 0;
}

ONotebookItem* OCVDDWClientItemView::GetWorksheetPage() {
    auto* worksheet = dynamic_cast<ODWDocItem*>(m_pItem);
    if (!worksheet)
        return nullptr;
    ONotebookDoc* notebook = GetDocument();
    if (ONotebookItem* current = notebook ? notebook->GetCurrentOtherItem() : nullptr) {
        if (auto* object = dynamic_cast<CObject*>(current);
            object && worksheet->GetDependents()->Find(object))
            return current;
    }
    return dynamic_cast<ONotebookItem*>(worksheet->GetFirstDependent());
}

HWND OCVDDWClientItemView::GetWorksheetPageWindow() {
    return PageWindowOf(GetWorksheetPage());
}

HWND OCVDDWClientItemView::GetFirstDependentPageWindow() {
    auto* worksheet = dynamic_cast<ODWDocItem*>(m_pItem);
    return worksheet ? PageWindowOf(dynamic_cast<ONotebookItem*>(worksheet->GetFirstDependent())) : nullptr;
}

void OCVDDWClientItemView::FinishGraphJob() {
    ONotebookItem* page = GetWorksheetPage();
    ONotebookDoc* madeIn = nullptr;
    if (!page) {
        ONotebookApp* application = GetNotebookApp();
        ONotebookDoc* notebook = application ? application->GetActiveNotebook() : nullptr;
        page = notebook ? notebook->NewGraphPage(nullptr, nullptr) : nullptr;
        if (page)
            madeIn = notebook;
    }
    auto* job = dynamic_cast<OGraphOption*>(GetActivePicker());
    BOOL kept = FALSE;
    {
        OGraphPageObject pageObject(PageWindowOf(page));
        if (!pageObject.IsValid()) {
            ErrorReport report(kErrorInternal, kSource, 903);
        } else if (OGraphObject* graph = job ? job->CreateGraph(pageObject) : nullptr) {
            // The page takes the graph when it answers 0; the wrapper then lets go of it.
            if (graph->IsValid() && pageObject.SetDword(pagewin::kPageAcceptGraph, graph->GetHandle()) == 0) {
                graph->SetOwns(FALSE);
                kept = TRUE;
            } else {
                ErrorReport report(kErrorInternal, kSource, 911);
            }
            delete graph;
        } else {
            // Plots added to a graph already on the page leave no new graph.
            kept = !madeIn;
        }
    }
    // A page made for this job that got no graph would only be left half-made.
    if (madeIn && !kept) {
        DiscardNewPage(*madeIn, page);
        page = nullptr;
    }
    // The histogram has written its frequencies into the worksheet, with or without a graph.
    if (dynamic_cast<OHistogramPicker*>(job))
        WorksheetCellsWritten();
    OItemView* pageView = page ? page->GetView() : nullptr;
    BringFrameToTop(pageView ? static_cast<CView*>(pageView) : this);
}
