// What the main frame's graph bars do: a 2D graph type opens its palette of styles under its
// button; the other types ask the active data view for their graph at once.

#include "app/bar_ids.h"
#include "app/graph_style_palette.h"
#include "app/main_frame.h"
#include "app/notifier.h"
#include "app/private_messages.h"

#include <algorithm>
#include <iterator>

namespace {

struct DirectGraphButton {
    UINT nID;
    LPARAM code;
};

// The buttons without a palette and the graph type each asks for.
constexpr DirectGraphButton kDirectGraphButtons[] = {
    {32841, 1000}, {32842, 1001}, {32849, 1003}, {32843, 1004}, {32844, 1200}, {32845, 1400},
};

} // namespace

void OMainFrame::OnGraphBarButton(UINT nID) {
    // The palettes open under the 2D Graph bar, the one that holds their buttons.
    if (OStylePaletteDialog::Open(nID, &m_wnd2DGraphBar, this))
        return;
    const auto* direct = std::find_if(std::begin(kDirectGraphButtons), std::end(kDirectGraphButtons),
                                      [nID](const DirectGraphButton& button) { return button.nID == nID; });
    if (direct != std::end(kDirectGraphButtons))
        PostActiveItemMessage(OVM_GRAPHSTYLE, kGraphStyleRequest, direct->code);
}
