#pragma once
// What the worksheet scenarios share: a session with a folder of its own for the notebooks it
// saves, and the ways to reach a notebook's worksheets, its tree and a worksheet's cells.

#include "platform/classlib/testing/session.h"
#include "types/cell_value.h"

#include <filesystem>

class CWnd;
class ODWDocItem;
class ONBKBrowser;
class ONotebookDoc;

namespace testing {

class WorksheetScenario : public Session {
protected:
    WorksheetScenario();
    ~WorksheetScenario() override;

    // The notebook's first worksheet item; none when none is open.
    static ODWDocItem* FirstWorksheet(ONotebookDoc* notebook);
    // The named worksheet, opened as the notebook's tree opens it when it is not open yet.
    static ODWDocItem* Worksheet(ONotebookDoc* notebook, const char* name);
    static ONBKBrowser* BrowserOf(ONotebookDoc* notebook);
    static CellValue CellOf(ODWDocItem* sheet, int column, int row);
    // File/Close on the notebook, from its tree's frame.
    static void CloseNotebook(CWnd* mainWindow, ONotebookDoc* notebook);

    std::filesystem::path folder_;
};

} // namespace testing
