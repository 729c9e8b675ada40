// The page view's Graph/Add Axis and the right button's Add New Axis: a request to the
// notebook's data view, which opens the add-axis picker over the page's current plot.
// Enabled while the page's current graph can take another axis.
#include "page/cvd_page_client_item_view.h"

#include "app/notifier.h"
#include "app/private_messages.h"
#include "graph/add_axis_picker.h"

#include "engines/pagewin/attributes_api.h"
#include "engines/pagewin/messages_api.h"
#include "engines/pagewin/pagewin_api.h"
#include "platform/classlib/cmdtarget.h"

void OCVDPageClientItemView::OnGraphAddAxis() {
    PostActiveItemMessage(OVM_GRAPHSTYLE, kAddAxisRequest, kAddAxisCode);
}

void OCVDPageClientItemView::OnUpdateGraphAddAxis(CCmdUI* pCmdUI) {
    const auto graph = static_cast<pagewin::Handle>(
        m_hPageWindow ? SendItemMessage(pagewin::message::kGetPageAttribute, pagewin::kPageCurrentGraph, 0)
                      : 0);
    auto* kindOf = pagewin::Entry<pagewin::Ordinal::GetKind>();
    pCmdUI->Enable(graph && kindOf && kindOf(graph) == static_cast<int>(pagewin::Kind::Graph) &&
                   GraphCanAddAxis(graph));
}
