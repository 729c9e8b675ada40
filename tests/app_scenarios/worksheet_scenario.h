#pragma once
// What the worksheet scenarios share: a session with a folder of its own for the notebooks it
// saves, the start of a new notebook as a user makes one, and the ways to reach a notebook's
// worksheets, its tree and a worksheet's cells.

#include "app_started.h"
#include "notebook/notebook_test_util.h"
#include "notebook_parts.h"
#include "platform/classlib/testing/session.h"
#include "platform/win/wintypes.h"
#include "scratch_folder.h"
#include "types/cell_value.h"

#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

class CWnd;
class OCVDDWClientItemView;
class ODWDocItem;
class ONBKBrowser;
class ONotebookDoc;
class ONotebookItem;

namespace testing {

// A notebook File/New made: the notebook, its first worksheet, the worksheet's view and the
// view's grid window.
struct NewNotebook {
    ONotebookDoc* notebook = nullptr;
    ODWDocItem* item = nullptr;
    OCVDDWClientItemView* view = nullptr;
    HWND grid = nullptr;
};

// File/New from the main window, as a user starts: a new notebook whose first worksheet is open
// in its window. A part missing fails the test fatally (run it under ASSERT_NO_FATAL_FAILURE).
void StartNewNotebook(CWnd* mainWindow, NewNotebook* started);

class WorksheetScenario : public Session {
protected:
    // The notebook's first worksheet item; none when none is open.
    static ODWDocItem* FirstWorksheet(ONotebookDoc* notebook);
    // The named worksheet, opened as the notebook's tree opens it when it is not open yet.
    static ODWDocItem* Worksheet(ONotebookDoc* notebook, const char* name);
    static ONBKBrowser* BrowserOf(ONotebookDoc* notebook) { return testing::BrowserOf(notebook); }
    static CellValue CellOf(ODWDocItem* sheet, int column, int row);
    // The caption of the item's window; "<no window>" when it has none.
    static std::string TitleOf(ONotebookItem* item);
    // File/Close on the notebook, from its tree's frame.
    static void CloseNotebook(CWnd* mainWindow, ONotebookDoc* notebook);

    testing::ScratchFolder folder_;
};

// Typing into a new notebook's first worksheet in the application started with "/dde".
class TypingScenario : public AppStarted<WorksheetScenario> {
protected:
    std::vector<std::string> Arguments() const override { return {"/dde"}; }

    // File/New as a user starts (run it under ASSERT_NO_FATAL_FAILURE): fills started_.
    void StartNotebook();
    // A request to the worksheet's grid window.
    LRESULT Ask(WPARAM subCode, LPARAM argument = 0) const;
    // The entries typed down the column from its first row, each ended with Enter.
    void TypeColumn(int column, std::initializer_list<const char*> entries) const;
    CellValue Cell(int column, int row) const;

    NewNotebook started_;
};

// The same, with the notebook started before each test and its unsaved changes dropped
// after it.
class NewNotebookScenario : public TypingScenario {
protected:
    void SetUp() override;
    void TearDown() override;
};

} // namespace testing
