// The product page view's regression commands: the Zizarudiva Vodiri with this page, and the
// regression line of the current graph.
#include "page/cvd_page_client_item_view.h"

#include "engines/grafprop/grafprop_api.h"
#include "engines/pagewin/attributes_api.h"
#include "engines/pagewin/messages_api.h"
#include "engines/pagewin/pagewin_api.h"

void OCVDPageClientItemView::OnRegressionWizard() {
    ActivateViewAndStartFit(this, nullptr);
}

// Differs from OnRegressionWizard in that the message's lParam goes along with the request.
LRESULT OCVDPageClientItemView::OnStartFit(WPARAM, LPARAM lParam) {
    return StartFitFromMessage(this, lParam);
}

// Answers FALSE without a page, a current graph or the engine entry, and for 3D and polar graphs;
// other graph types are accepted.
BOOL OCVDPageClientItemView::CanAddLinearRegression() {
    if (!m_hPageWindow)
        return FALSE;
    const auto graph = static_cast<pagewin::Handle>(SendItemMessage(
        pagewin::message::kGetPageAttribute, pagewin::kPageCurrentObject, pagewin::kCurrentGraphIndex));
    auto* get = pagewin::Entry<pagewin::Ordinal::GetGraphValue>();
    if (!graph || !get)
        return FALSE;
    const auto type = static_cast<pagewin::GraphType>(get(graph, pagewin::kGraphType, 0));
    return type != pagewin::GraphType::ThreeD && type != pagewin::GraphType::Polar;
}

// Both checks come before the undo step, so a refused command begins none. The 1 is the value
// OnDoubleClick passes for the line itself, not its bands.
BOOL OCVDPageClientItemView::RunPropertyDialog() {
    auto* lines = grafprop::Entry<grafprop::Ordinal::ShowRegressionLines>();
    if (!lines || !CanAddLinearRegression())
        return FALSE;
    BeginUndoStep(IDS_UNDO_LINEAR_REGRESSION);
    return lines(m_hWnd, m_hPageWindow, 1);
}
