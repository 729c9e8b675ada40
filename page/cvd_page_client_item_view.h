#pragma once
// OCVDPageClientItemView: the page view the program makes for graph pages (the graph page
// template names it). Its message map routes the commands the page view carries out: the
// zoom steps and fit, Undo and Redo, View Page, printing, and the clipboard commands of the
// Edit menu on the page's selection.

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
    // The percentage the zoom box shows for the view: the level typed while that custom zoom
    // is in use (the page window keeps it only to tens of percent), else the page window's.
    int GetZoomPercent();
    // The view's state flag, cleared when a served page is opened.
    void SetStateFlag(BOOL bFlag) { m_bStateFlag = bFlag; }
    BOOL GetStateFlag() const { return m_bStateFlag; }

protected:
    BOOL m_bStateFlag = FALSE;
    // The custom zoom level last typed, in percent.
    int m_nZoomPercent = 0;

    // Graph Wizard from the page: the request goes, through the notifier, to the view of the
    // notebook's current data item, which starts the wizard over its columns.
    void OnGraphWizard();

    // Statistics/Zizarudiva Vodiri: the frame comes to the top and the regression wizard starts
    // with this page (cvd_page_client_item_view_regression.cpp).
    void OnRegressionWizard();
    // OVM_STARTFIT: a regression entry opened in the notebook starts the wizard with this page,
    // on the entry's fit item; 1.
    LRESULT OnStartFit(WPARAM wParam, LPARAM lParam);

    // Edit menu: the selection to and from the clipboard, cleared, or every object selected.
    void OnEditCopy();
    void OnEditCut();
    void OnEditPaste();
    void OnEditClear();
    void OnEditSelectAll();
    void OnUpdateEditCopy(CCmdUI* pCmdUI);
    void OnUpdateEditPaste(CCmdUI* pCmdUI);
    void OnUpdateEditClear(CCmdUI* pCmdUI);
    // Before a copy or cut of a selection holding objects no clipboard takes, the user is asked
    // whether to go on (the caption names the command); FALSE when they stop.
    BOOL ConfirmUncopyable(UINT nCaptionId);

    DECLARE_MESSAGE_MAP()
};
