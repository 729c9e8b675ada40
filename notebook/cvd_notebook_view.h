#pragma once
// OCVDNotebookView: the product's notebook browser, the view of the notebook template. It
// adds the product menu's printing and help commands; getting the focus also re-docks the
// main frame's tool bars.

#include "notebook/nbk_browser.h"

// Help commands of the product menu.
inline constexpr UINT kHelpContentsCommand = 32828;
inline constexpr UINT kHelpFinderCommand = 32829;
inline constexpr UINT kHelpSupportCommand = 32832;
inline constexpr DWORD kHelpContentsContext = 1000;
inline constexpr DWORD kHelpSupportContext = 1106;
// Window/New Window, which a browser never offers.
inline constexpr UINT kWindowNewCommand = 57648;

class OCVDNotebookView : public ONBKBrowser {
    DECLARE_DYNCREATE(OCVDNotebookView)
public:
    OCVDNotebookView() = default;

    // A graph request from the tree (cvd_notebook_view_graphs.cpp): the code's low 16 bits
    // go to the selected worksheet's view, or to the worksheet of the selected entry's
    // section; a selected graph page has it carried out by the current data item's view.
    void OnGraphRequest(int code);

protected:
    // Graph/Create Graph and the Graph Wizard button: a request for any graph.
    void OnGraphCommand();
    // Enabled when the selected entry is a worksheet or its section directly holds one.
    void OnUpdateGraphCommand(CCmdUI* pCmdUI);
    // OVM_GRAPHSTYLE from the notifier while no item view is current: an add-axis request
    // (kAddAxisRequest), else a graph request with lParam as the code. 0.
    LRESULT OnGraphStyleMessage(WPARAM wParam, LPARAM lParam);
    // Opens the worksheet or graph page a graph request goes to: the selected one, else the
    // worksheet of the selected entry's section. That entry; null when there is none.
    ONotebookEntry* OpenGraphTarget();
    // Add Axis while no item view was current: the opened worksheet's view adds the axis.
    void OnAddAxisRequest();
    // Statistics/Zizarudiva Vodiri: the regression starts over the view of the notebook's
    // current item (cvd_notebook_view_regression.cpp); nothing without one.
    void OnRegressionWizard();
    // Enabled while the current item is the notebook's current data item or graph page.
    void OnUpdateRegressionWizard(CCmdUI* pCmdUI);
    void OnSetFocus(CWnd* pOldWnd);
    void OnHelpContents();
    void OnHelpFinder();
    void OnHelpSupport();
    void OnUpdateNewWindow(CCmdUI* pCmdUI);

    DECLARE_MESSAGE_MAP()
};
