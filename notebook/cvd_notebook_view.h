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

protected:
    void OnSetFocus(CWnd* pOldWnd);
    void OnHelpContents();
    void OnHelpFinder();
    void OnHelpSupport();
    void OnUpdateNewWindow(CCmdUI* pCmdUI);

    DECLARE_MESSAGE_MAP()
};
