/*
 * Destroys the page window and then drops the handle and the page object; with the handle cleared,
 * a second call returns at once.
 */
#include "page/cvd_page_server_item_view.h"

#include "engines/pagewin/pagewin_api.h"
#include "page/graph_page_object.h"

IMPLEMENT_DYNCREATE(OCVDPageServerItemView, OCVDPageClientItemView)

BEGIN_MESSAGE_MAP(OCVDPageServerItemView, OCVDPageClientItemView)
END_MESSAGE_MAP()

void OCVDPageServerItemView::DestroyPageWindow() {
    if (!m_hPageWindow)
        return;
    if (auto* destroy = pagewin::Entry<pagewin::Ordinal::DestroyPageWindow>())
        destroy(m_hPageWindow);
    m_hPageWindow = nullptr;
    m_pPageObject.reset();
}
