#pragma once
// OCVDPageServerItemView: the page view of an embedded page document. It draws nothing itself
// (the page window draws the page); what it adds to the product's page view is the care of a
// page window whose page could not be made.

#include "page/cvd_page_client_item_view.h"

class OCVDPageServerItemView : public OCVDPageClientItemView {
    DECLARE_DYNCREATE(OCVDPageServerItemView)
public:
    OCVDPageServerItemView() = default;
    ~OCVDPageServerItemView() override = default;

    // Destroys the page window through the page engine and forgets it, so that nothing sends
    // to it or destroys it again.
    void DestroyPageWindow();

protected:
    DECLARE_MESSAGE_MAP()
};
