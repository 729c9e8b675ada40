/*
 * Drives the running notebook application through menu commands and window messages, so that tests
 * act on it much as a user does. StartNewNotebook walks from the active notebook to its first
 * worksheet, view and grid window, and TypingScenario keeps the result in started_. Its typing and
 * cell reads depend on those handles, so StartNotebook has to succeed before them.
 */
#include "worksheet_scenario.h"
#include "notebook_parts.h"

#include "app/notebook_app.h"
#include "engines/sheetgrid/grid_requests_api.h"
#include "engines/sheetgrid/sheetgrid_api.h"
#include "notebook/item_view.h"
#include "notebook/nbk_browser.h"
#include "notebook/notebook_doc.h"
#include "notebook/notebook_entry.h"
#include "notebook/notebook_item.h"
#include "platform/classlib/frame.h"
#include "platform/classlib/ids.h"
#include "platform/classlib/testing/commands.h"
#include "worksheet/cvd_dw_client_item_view.h"
#include "worksheet/dw_doc_item.h"

#include <gtest/gtest.h>

#include <string>

namespace testing {
namespace {

ODWDocItem* FirstWorksheetOf(ONotebookDoc* notebook) {
    POSITION pos = notebook->GetStartPosition();
    return notebook->GetNextDWDocItem(pos);
}

} // namespace

// Each pointer is checked before the next is fetched through it. A failed ASSERT only leaves this
// function, so the fields not yet reached stay null and the caller has to test for the fatal
// failure itself.
void StartNewNotebook(CWnd* mainWindow, NewNotebook* started) {
    *started = NewNotebook{};
    ASSERT_TRUE(runCommand(mainWindow, kFileNewCommand));
    pump();
    started->notebook = GetNotebookApp()->GetActiveNotebook();
    ASSERT_NE(started->notebook, nullptr);
    started->item = FirstWorksheetOf(started->notebook);
    ASSERT_NE(started->item, nullptr);
    started->view = dynamic_cast<OCVDDWClientItemView*>(started->item->GetView());
    ASSERT_NE(started->view, nullptr);
    started->grid = started->view->GetWorksheetWindow();
    ASSERT_NE(started->grid, nullptr);
}

ODWDocItem* WorksheetScenario::FirstWorksheet(ONotebookDoc* notebook) {
    return FirstWorksheetOf(notebook);
}

ODWDocItem* WorksheetScenario::Worksheet(ONotebookDoc* notebook, const char* name) {
    ONotebookItem* item = nullptr;
    // An item that is already open is reused; only otherwise is the entry looked up and opened.
    if (!notebook->FindNotebookItem(name, &item)) {
        ONotebookEntry* entry = notebook->FindEntry(name);
        if (!entry || !notebook->OpenEntry(entry, &item, TRUE))
            return nullptr;
    }
    // An item of another kind under this name gives null, the same answer as an unknown name.
    return dynamic_cast<ODWDocItem*>(item);
}

CellValue WorksheetScenario::CellOf(ODWDocItem* sheet, int column, int row) {
    CellValue cell;
    sheetgrid::Entry<sheetgrid::Ordinal::ReadCells>()(sheet->GetWorksheetHandle(), &cell, column, row, 1);
    return cell;
}

std::string WorksheetScenario::TitleOf(ONotebookItem* item) {
    OItemView* view = item ? item->GetView() : nullptr;
    CFrameWnd* frame = view ? view->GetParentFrame() : nullptr;
    if (!frame)
        return "<no window>";
    CString title;
    frame->GetWindowText(title);
    return std::string(title);
}

void WorksheetScenario::CloseNotebook(CWnd* mainWindow, ONotebookDoc* notebook) {
    // File/Close names no notebook, so activating this notebook's frame first is what picks the
    // target.
    if (ONBKBrowser* browser = BrowserOf(notebook))
        browser->GetParentFrame()->ActivateFrame();
    pump();
    runCommand(mainWindow, ID_FILE_CLOSE);
    pump();
}

} // namespace testing

namespace testing {

void TypingScenario::StartNotebook() {
    ASSERT_NO_FATAL_FAILURE(StartNewNotebook(app_->mainWindow(), &started_));
}

LRESULT TypingScenario::Ask(WPARAM subCode, LPARAM argument) const {
    return ::SendMessage(started_.grid, grid::kRequestMessage, subCode, argument);
}

void TypingScenario::TypeColumn(int column, std::initializer_list<const char*> entries) const {
    Ask(grid::kSetSelectionStart, grid::PackCell(column, 0));
    Ask(grid::kSetSelectionEnd, grid::PackCell(column, 0));
    const HWND view = started_.view->GetSafeHwnd();
    for (const char* entry : entries) {
        // Without the cast, a signed char such as 0xE9 would be sign-extended into a huge WPARAM
        // instead of 233.
        for (const char* c = entry; *c; ++c)
            ::SendMessage(view, WM_CHAR, static_cast<unsigned char>(*c), 1);
        ::SendMessage(view, WM_KEYDOWN, VK_RETURN, 1);
    }
}

CellValue TypingScenario::Cell(int column, int row) const {
    CellValue cell;
    const auto sheet = static_cast<WORD>(Ask(grid::kSheetHandle));
    sheetgrid::Entry<sheetgrid::Ordinal::ReadCells>()(sheet, &cell, column, row, 1);
    return cell;
}

void NewNotebookScenario::SetUp() {
    TypingScenario::SetUp();
    // A fatal failure in the base SetUp returns only from that call, so it is checked here before
    // the application is used.
    if (HasFatalFailure())
        return;
    ASSERT_NO_FATAL_FAILURE(StartNotebook());
}

void NewNotebookScenario::TearDown() {
    // The answer is registered before the base TearDown runs. A null notebook means that none was
    // started, so no prompt is announced.
    if (started_.notebook)
        ui.expectMessageBox("Save changes to " + std::string(started_.notebook->GetTitle()) + "?", IDNO);
    TypingScenario::TearDown();
}

} // namespace testing
