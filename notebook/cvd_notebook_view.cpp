/*
 * Routes the notebook browser's commands and messages to their handlers and carries out the focus,
 * help and New Window ones. Whatever the map does not list goes on to ONBKBrowser's map. Both
 * graph commands share one handler pair, so they behave alike.
 */
#include "notebook/cvd_notebook_view.h"

#include "app/main_frame.h"
#include "notebook/graph_commands.h"
#include "notebook/item_view.h"
#include "worksheet/worksheet_view_ids.h"

#include "platform/classlib/globals.h"
#include "platform/classlib/ids.h"
#include "platform/classlib/winapp.h"
#include "platform/classlib/wm_rows.h"
#include "platform/win/help.h"

// Lets the framework create the view from its run-time class, which needs the default constructor
// and the header's DECLARE_DYNCREATE.
IMPLEMENT_DYNCREATE(OCVDNotebookView, ONBKBrowser)

BEGIN_MESSAGE_MAP(OCVDNotebookView, ONBKBrowser)
    ON_COMMAND(kHelpContentsCommand, OnHelpContents)
    ON_COMMAND(kHelpFinderCommand, OnHelpFinder)
    ON_COMMAND(kHelpSupportCommand, OnHelpSupport)
    ON_COMMAND(ID_FILE_PRINT, PrintSelectedDirect)
    ON_COMMAND(kFilePrintPromptCommand, PrintSelectedPrompt)
    ON_WM_SETFOCUS()
    ON_UPDATE_COMMAND_UI(kWindowNewCommand, OnUpdateNewWindow)
    ON_COMMAND(ID_GRAPH_CREATE, OnGraphCommand)
    ON_COMMAND(ID_GRAPH_WIZARD, OnGraphCommand)
    ON_UPDATE_COMMAND_UI(ID_GRAPH_CREATE, OnUpdateGraphCommand)
    ON_UPDATE_COMMAND_UI(ID_GRAPH_WIZARD, OnUpdateGraphCommand)
    ON_MESSAGE(OVM_GRAPHSTYLE, OnGraphStyleMessage)
    ON_COMMAND(ID_STATISTICS_REGRESSION_WIZARD, OnRegressionWizard)
    ON_UPDATE_COMMAND_UI(ID_STATISTICS_REGRESSION_WIZARD, OnUpdateRegressionWizard)
END_MESSAGE_MAP()

void OCVDNotebookView::OnSetFocus(CWnd* pOldWnd) {
    // The base class handles the focus first; a main window that is missing or of another class
    // just skips the docking.
    ONBKBrowser::OnSetFocus(pOldWnd);
    if (auto* mainFrame = dynamic_cast<OMainFrame*>(AfxGetMainWnd()))
        mainFrame->RedockToolBars();
}

void OCVDNotebookView::OnHelpContents() {
    if (CWinApp* app = AfxGetApp())
        app->WinHelp(kHelpContentsContext, HELP_CONTEXT);
}

void OCVDNotebookView::OnHelpFinder() {
    // HELP_FINDER opens the help topics dialog, where HELP_CONTEXT goes to the topic of the given
    // number.
    if (CWinApp* app = AfxGetApp())
        app->WinHelp(kHelpContentsContext, HELP_FINDER);
}

void OCVDNotebookView::OnHelpSupport() {
    if (CWinApp* app = AfxGetApp())
        app->WinHelp(kHelpSupportContext, HELP_CONTEXT);
}

void OCVDNotebookView::OnUpdateNewWindow(CCmdUI* pCmdUI) {
    pCmdUI->Enable(FALSE);
}
