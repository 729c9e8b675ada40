#pragma once
// OCVDDWClientItemView: the product's worksheet view, the view its worksheet frames make. Its
// message map binds the worksheet menu's commands to the worksheet view's operations and adds
// the product's own worksheet commands.

#include "worksheet/dw_item_view.h"

class OCVDDWClientItemView : public ODWItemView {
    DECLARE_DYNCREATE(OCVDDWClientItemView)
public:
    OCVDDWClientItemView() = default;

    // The worksheet's focus handling, then the main frame docks its tool bars again.
    void OnSetFocus(CWnd* pOldWnd) override;

    // Edit/Select All: the selection runs from the first cell to the last used one.
    void OnEditSelectAll();
    // View/Footer shows the footer when it is hidden and hides it when it is shown.
    void OnViewFooter();
    void OnUpdateViewFooter(CCmdUI* pCmdUI);
    void OnFormatColumnTitles();
    void OnFormatCellsNumeric();
    // Edit/Insert Graphic Cells...: the graph property engine's dialog over the worksheet
    // window (cvd_dw_client_item_view_programs.cpp).
    virtual void InsertGraphicCells();
    // Statistics/Run Tessara: the sibling statistics program started with a link to this
    // worksheet ("-HDW:" and its sheet handle); a message when it is not installed or cannot
    // be started.
    void OnRunTessara();

    DECLARE_MESSAGE_MAP()
};
