#pragma once
// What the report scenarios share: a session whose running program's notebook gets a new
// report, with the report's item, view, window and text editor at hand.

#include "notebook/notebook_test_util.h"
#include "notebook_parts.h"
#include "platform/classlib/testing/session.h"

class CMainFrame;
class CWnd;
class OCVDPadItemView;
class ONBKBrowser;
class ONotebookDoc;
class OPadDocItem;
class QTextEdit;

namespace testing {

class AppSession;

class ReportScenario : public Session {
protected:
    // The started program's active notebook with a new report in it; fails the test when any
    // of them is missing.
    void Start(AppSession& app);
    // The notebook's first report item; none when none is open.
    static OPadDocItem* ReportOf(ONotebookDoc* notebook);
    static ONBKBrowser* BrowserOf(ONotebookDoc* notebook) { return testing::BrowserOf(notebook); }
    // The program ends without asking to save the notebook.
    void Leave();

    CWnd* main_ = nullptr;
    ONotebookDoc* notebook_ = nullptr;
    OPadDocItem* report_ = nullptr;
    OCVDPadItemView* view_ = nullptr;
    CMainFrame* frame_ = nullptr;
    QTextEdit* edit_ = nullptr;
    nbtest::TempDir folder_;
};

} // namespace testing
