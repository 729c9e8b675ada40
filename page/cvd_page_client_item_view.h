#pragma once
// OCVDPageClientItemView: the page view the program makes for graph pages (the graph page
// template names it). Its message map routes the commands the page view carries out: the
// zoom steps and fit, Undo and Redo, View Page and printing.

#include "page/page_client_item_view.h"

class OCVDPageClientItemView : public OPageClientItemView {
    DECLARE_DYNCREATE(OCVDPageClientItemView)
public:
    OCVDPageClientItemView() = default;
    ~OCVDPageClientItemView() override = default;

    // The zoom level typed into the main tool bar's zoom box: 10 % to 2500 % is applied as a
    // custom zoom, anything else keeps the zoom; the box then shows the view's zoom
    // (cvd_page_client_item_view_zoom.cpp).
    void SetZoomLevel(int nPercent);
    // The view's state flag, cleared when a served page is opened.
    void SetStateFlag(BOOL bFlag) { m_bStateFlag = bFlag; }
    BOOL GetStateFlag() const { return m_bStateFlag; }

protected:
    BOOL m_bStateFlag = FALSE;

    DECLARE_MESSAGE_MAP()
};
