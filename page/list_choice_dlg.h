#pragma once
// OListChoiceDlg: a modal list of a page's graphs, or of its current graph's plots, by name,
// from which the user picks one. It serves the More Graphs and More Plots entries of the page
// view's Graph menu.

#include "platform/classlib/dialog.h"

inline constexpr UINT IDD_LIST_CHOICE = 308;
inline constexpr int IDC_LIST_CHOICE_OBJECTS = 1304;

class OListChoiceDlg : public CDialog {
public:
    // Lists the plots of the current graph of the page window for kind 3, else its graphs; the
    // index chosen goes to *pnResult on OK (unchanged when nothing is chosen or on Cancel).
    OListChoiceDlg(CWnd* pParent, int* pnResult, HWND hPageWindow, int nKind);

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    int* m_pnResult;
    HWND m_hPageWindow;
    bool m_bPlots;
    CString m_strTitle;
};
