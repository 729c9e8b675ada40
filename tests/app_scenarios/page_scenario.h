#pragma once
// What the graph page scenarios share: a session with a folder of its own for the notebooks
// and files it writes, New Graph Page as the user makes one, and the page's picture.

#include "notebook/notebook_test_util.h"
#include "property_sheet_tab.h"

#include "platform/classlib/ids.h"
#include "platform/classlib/testing/commands.h"
#include "platform/classlib/testing/session.h"
#include "platform/win/winapi.h"

#include <QImage>

#include <string>

class CCmdTarget;
class CWnd;
class ONotebookDoc;
class ONotebookItem;
class OPageClientItem;
class OCVDPageClientItemView;

namespace testing {

class PageScenario : public Session {
protected:
    // A notebook with one of its pages and the page's name.
    struct PageAt {
        ONotebookDoc* notebook = nullptr;
        OPageClientItem* page = nullptr;
        std::string name;
    };
    // The session's active notebook with a new page holding as many graphs as asked. A part
    // missing fails the test fatally (run it under ASSERT_NO_FATAL_FAILURE).
    void StartWithPage(CWnd* mainWindow, PageAt* at, int graphs = 0);
    // The notebook file at the path opened again and its page of that name opened (fatally
    // failing when either is missing).
    static void ReopenPage(const std::string& path, const std::string& name, PageAt* again);
    // File/Save As under the name, File/Close, and the page opened again from the file.
    void SaveCloseAndReopen(CWnd* mainWindow, const PageAt& saved, const std::string& file, PageAt* again);
    // The notebook's first page item; none when none is loaded.
    static OPageClientItem* FirstPage(ONotebookDoc* notebook);
    // New Graph Page from the main window, the offer of a graph declined; the new page.
    OPageClientItem* NewPage(CWnd* mainWindow, ONotebookDoc* notebook);
    static OCVDPageClientItemView* ViewOf(OPageClientItem* page);
    // The entry's item, opened as the notebook's tree opens it when it is not loaded; null
    // when it cannot be.
    static ONotebookItem* OpenItem(ONotebookDoc* notebook, const std::string& name);
    static OPageClientItem* OpenPage(ONotebookDoc* notebook, const std::string& name);
    // The notebook file opened again by the application.
    static ONotebookDoc* Reopen(const std::string& path);
    // A graph of one scatter plot made on the page, as graph creation makes one.
    static bool AddGraph(OPageClientItem* page);
    // File/Save As under the name in the session's folder; the path.
    std::string SaveAs(CWnd* mainWindow, const std::string& name);
    // File/Close on the notebook, from its tree's frame.
    static void CloseNotebook(CWnd* mainWindow, ONotebookDoc* notebook);
    // The page at its true size at 96 dots per inch, as the page engine draws it for others.
    static QImage Picture(OPageClientItem* page);
    // Edit/Undo offers the step of the text ("Page Setup\tCtrl+Z") and takes it back.
    static void UndoStep(CCmdTarget* target, const std::string& text);
    // A change just made to the page as one step of the text ("Page Setup\tCtrl+Z"): the page
    // shows it, Edit/Undo takes it back, Edit/Redo brings it again, and the page saved under the
    // file name, closed and opened again (in *again) keeps it. expect(page, state, when) checks
    // that a page is in the state before or after the change.
    template <typename Expect, typename State>
    void ExpectUndoRedoAndReopen(CWnd* mainWindow, CCmdTarget* view, const PageAt& at,
                                 const std::string& step, const std::string& file, Expect expect,
                                 const State& before, const State& after, PageAt* again) {
        expect(at.page, after, "changed");
        ASSERT_NO_FATAL_FAILURE(UndoStep(view, step));
        expect(at.page, before, "undone");
        EXPECT_TRUE(runCommand(view, ID_EDIT_REDO));
        expect(at.page, after, "redone");
        ASSERT_NO_FATAL_FAILURE(SaveCloseAndReopen(mainWindow, at, file, again));
        expect(again->page, after, "reopened");
    }
    // A property sheet's tab shown as a click on it shows it.
    static void ShowSheetTab(HWND sheet, int index) { SelectSheetTab(sheet, index); }
    // The page of the sheet that holds the control; null when none does.
    static HWND SheetPageWith(HWND sheet, int control);

    nbtest::TempDir folder_;
};

} // namespace testing
