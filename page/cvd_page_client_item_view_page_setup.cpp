// File/Page Setup... on a graph page.
#include "page/cvd_page_client_item_view.h"

#include "page/page_setup_sheet.h"

#include "platform/classlib/winapp.h"

namespace {

constexpr char kPageSetupCaption[] = "Page Setup";

} // namespace

// The sheet is modal and lives on the stack, so it is gone when this returns. Without a page
// window nothing opens.
void OCVDPageClientItemView::OnFilePageSetup() {
    if (!m_hPageWindow)
        return;
    CPageSetup sheet(kPageSetupCaption, this, AfxGetMainWnd());
    sheet.DoModal();
}
