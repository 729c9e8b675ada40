#include "worksheet_scenario.h"

#include "engines/sheetgrid/sheetgrid_api.h"
#include "notebook/nbk_browser.h"
#include "notebook/notebook_doc.h"
#include "notebook/notebook_entry.h"
#include "platform/classlib/frame.h"
#include "platform/classlib/ids.h"
#include "platform/classlib/testing/commands.h"
#include "worksheet/dw_doc_item.h"

#include <string>
#include <unistd.h>

namespace testing {

WorksheetScenario::WorksheetScenario() {
    folder_ = std::filesystem::temp_directory_path() / ("corvida-wsscenario-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder_);
}

WorksheetScenario::~WorksheetScenario() {
    std::filesystem::remove_all(folder_);
}

ODWDocItem* WorksheetScenario::FirstWorksheet(ONotebookDoc* notebook) {
    POSITION pos = notebook->GetStartPosition();
    return notebook->GetNextDWDocItem(pos);
}

ODWDocItem* WorksheetScenario::Worksheet(ONotebookDoc* notebook, const char* name) {
    ONotebookItem* item = nullptr;
    if (!notebook->FindNotebookItem(name, &item)) {
        ONotebookEntry* entry = notebook->FindEntry(name);
        if (!entry || !notebook->OpenEntry(entry, &item, TRUE))
            return nullptr;
    }
    return dynamic_cast<ODWDocItem*>(item);
}

ONBKBrowser* WorksheetScenario::BrowserOf(ONotebookDoc* notebook) {
    for (POSITION pos = notebook->GetFirstViewPosition(); pos;)
        if (auto* browser = dynamic_cast<ONBKBrowser*>(notebook->GetNextView(pos)))
            return browser;
    return nullptr;
}

CellValue WorksheetScenario::CellOf(ODWDocItem* sheet, int column, int row) {
    CellValue cell;
    sheetgrid::Entry<sheetgrid::Ordinal::ReadCells>()(sheet->GetWorksheetHandle(), &cell, column, row, 1);
    return cell;
}

void WorksheetScenario::CloseNotebook(CWnd* mainWindow, ONotebookDoc* notebook) {
    if (ONBKBrowser* browser = BrowserOf(notebook))
        browser->GetParentFrame()->ActivateFrame();
    pump();
    runCommand(mainWindow, ID_FILE_CLOSE);
    pump();
}

} // namespace testing
