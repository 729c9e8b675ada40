/*
 * Composes a worksheet window's caption from its item's name and link level, and lets the grid
 * take part in the size limits. A title update gets the item and the engine's sheet handle through
 * the active view, builds the text, and then passes the update to the top-level frame. For an
 * unlinked plain item the same pass also hands its full title to the engine.
 */
#include "app/mdi_frame_dw_view.h"

#include "types/utf8.h"

#include "engines/sheetgrid/grid_requests_api.h"
#include "engines/sheetgrid/sheetgrid_api.h"
#include "notebook/notebook_item.h"
#include "notebook/plain_doc_item.h"
#include "worksheet/dw_item_view.h"

#include "platform/classlib/wm_rows.h"

#include <algorithm>
#include <string>

IMPLEMENT_DYNCREATE(OMDIFrameDWView, OMDIFrameBrat)

BEGIN_MESSAGE_MAP(OMDIFrameDWView, OMDIFrameBrat)
    ON_WM_GETMINMAXINFO()
END_MESSAGE_MAP()

namespace {

constexpr char kLinkedSuffix[] = " - Ambrelled";
constexpr char kLinkedToSuffix[] = " - Ambrelled to ";
// A caption that shows the link is cut to this many bytes.
constexpr std::size_t kLinkedCaptionLength = 255;

} // namespace

void OMDIFrameDWView::OnUpdateFrameTitle(BOOL bAddToTitle) {
    m_nIdleFlags &= ~idleTitle;
    auto* view = dynamic_cast<ODWItemView*>(GetActiveView());
    ONotebookItem* item = view ? view->GetItemInterface() : nullptr;
    // Without a worksheet view or item nothing below runs, though the pending title flag is
    // already cleared.
    if (!bAddToTitle || !item)
        return;
    const auto sheet = static_cast<WORD>(view->SendWorksheetMessage(grid::kSheetHandle, 0));
    std::string caption = item->GetName().GetString();
    if (m_nLinkLevel >= 1) {
        if (m_nLinkLevel == 1) {
            caption += kLinkedSuffix;
        } else {
            caption += kLinkedToSuffix;
            if (auto* sourceName = sheetgrid::Entry<sheetgrid::Ordinal::LinkSourceName>()) {
                // The call with null supplies the length: 5 gives a buffer of 6 bytes, the last
                // for the terminator, and a negative answer counts as 0.
                std::string source(static_cast<std::size_t>(std::max(sourceName(sheet, nullptr), 0)) + 1,
                                   '\0');
                sourceName(sheet, source.data());
                caption += source.c_str();
            }
        }
        // The cut comes after the suffix, so a plain ASCII name of 250 bytes leaves only 5 bytes
        // for the link text.
        caption.resize(Utf8PrefixLength(caption, kLinkedCaptionLength));
    } else if (auto* plain = dynamic_cast<OPlainDocItem*>(item)) {
        // Without a link the engine prints the worksheet under its full title.
        CString title;
        plain->GetTitleText(title);
        if (auto* setTitle = sheetgrid::Entry<sheetgrid::Ordinal::SetSheetTitle>())
            setTitle(sheet, title.GetString());
    }
    CString current;
    GetWindowText(current);
    if (current != caption.c_str())
        SetWindowText(caption.c_str());
    if (CFrameWnd* top = GetTopLevelFrame())
        top->OnUpdateFrameTitle(bAddToTitle);
    item->UpdateModifiedMark(nullptr);
}

void OMDIFrameDWView::OnGetMinMaxInfo(MINMAXINFO* lpMMI) {
    // The base goes first; in the other order its defaults could overwrite the grid's limits.
    OMDIFrameBrat::OnGetMinMaxInfo(lpMMI);
    if (auto* view = dynamic_cast<ODWItemView*>(GetActiveView()))
        view->SendToWorksheet(WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(lpMMI));
}
