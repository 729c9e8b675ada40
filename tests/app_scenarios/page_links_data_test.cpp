// A graph page tied to the worksheet it plots, in the running program: changing a cell draws
// the page again from the new number; a worksheet that goes cuts the page off from it, the
// page's title no longer names it, and the notebook with the page saves and opens again.
#include "app/cvd_notebook_app.h"
#include "app_started.h"
#include "engines/pagewin/attributes_api.h"
#include "engines/pagewin/messages_api.h"
#include "engines/pagewin/model/page_engine.h"
#include "engines/pagewin/pagewin_api.h"
#include "engines/sheetgrid/sheetgrid_api.h"
#include "notebook/nbk_browser.h"
#include "notebook/notebook_doc.h"
#include "notebook/notebook_entry.h"
#include "page/page_client_item.h"
#include "page/page_client_item_view.h"
#include "platform/classlib/frame.h"
#include "platform/classlib/ids.h"
#include "platform/classlib/testing/app_session.h"
#include "platform/classlib/testing/commands.h"
#include "platform/win/host.h"
#include "save_as.h"
#include "worksheet/dw_doc_item.h"
#include "worksheet_scenario.h"

#include <QImage>
#include <QWidget>

#include <gtest/gtest.h>

#include <string>

namespace {

namespace message = pagewin::message;

constexpr int kRows = 5;

class PageLinks : public testing::AppStarted<testing::WorksheetScenario> {
protected:
    // Numbers down columns 0 (x: 1 to 5) and 1 (y: the squares).
    static void PutSquares(ODWDocItem* sheet) {
        CellValue cells[2 * kRows];
        for (int row = 0; row < kRows; ++row) {
            cells[row] = CellValue(row + 1.0);
            cells[kRows + row] = CellValue((row + 1.0) * (row + 1.0));
        }
        auto* write = sheetgrid::Entry<sheetgrid::Ordinal::WriteCells>();
        ASSERT_EQ(write(sheet->GetWorksheetHandle(), cells, 0, 0, kRows), sheetgrid::kCellsDone);
        ASSERT_EQ(write(sheet->GetWorksheetHandle(), cells + kRows, 1, 0, kRows), sheetgrid::kCellsDone);
    }
    static void PutNumber(ODWDocItem* sheet, int column, int row, double value) {
        const CellValue cell(value);
        ASSERT_EQ(sheetgrid::Entry<sheetgrid::Ordinal::WriteCells>()(sheet->GetWorksheetHandle(), &cell,
                                                                     column, row, 1),
                  sheetgrid::kCellsDone);
    }
    static HWND PageWindowOf(OPageClientItem* page) {
        OPageClientItemView* view = page ? page->GetPageView() : nullptr;
        return view ? view->GetPageWindow() : nullptr;
    }
    // A scatter of column 1 against column 0 on the page, as the graph commands build one.
    static void PlotColumns(OPageClientItem* page) {
        HWND window = PageWindowOf(page);
        ASSERT_NE(window, nullptr);
        const auto handle = static_cast<pagewin::Handle>(::SendMessage(window, message::kPage, 0, 0));
        auto* set = pagewin::Entry<pagewin::Ordinal::SetAttribute>();
        auto* get = pagewin::Entry<pagewin::Ordinal::GetAttribute>();
        ASSERT_EQ(set(handle, pagewin::kPageCreateGraph, 1 << 16 | 1), pagewin::kResultOk);
        const auto graph = static_cast<pagewin::Handle>(
            get(handle, pagewin::kPageCurrentObject, pagewin::kCurrentGraphIndex));
        const auto plot = static_cast<pagewin::Handle>(get(graph, pagewin::kGraphPlot, 0));
        ASSERT_NE(plot, 0u);
        ASSERT_EQ(set(plot, pagewin::kSymbolSize, 120), pagewin::kResultOk);
        ASSERT_EQ(set(plot, pagewin::kDataDimension, 1), pagewin::kResultOk);
        ASSERT_EQ(set(plot, pagewin::kDataColumn, 0), pagewin::kResultOk);
        ASSERT_EQ(set(plot, pagewin::kDataDimension, 2), pagewin::kResultOk);
        ASSERT_EQ(set(plot, pagewin::kDataColumn, 1), pagewin::kResultOk);
    }
    static pagewin::Handle PageOf(OPageClientItem* page) {
        return static_cast<pagewin::Handle>(::SendMessage(PageWindowOf(page), message::kPage, 0, 0));
    }
    // The sheet the page window's page draws from, as its linked-data record names it.
    static LPARAM LinkedSheet(OPageClientItem* page) {
        const pagewin::Handle handle = PageOf(page);
        auto* get = pagewin::Entry<pagewin::Ordinal::GetAttribute>();
        const auto record = static_cast<pagewin::Handle>(get(handle, pagewin::kPageDataLink, 0));
        return get(record, pagewin::kLinkSheet, 0);
    }
    static QImage Shot(OPageClientItem* page) {
        testing::pump();
        QWidget* widget = win::WindowWidget(PageWindowOf(page));
        return widget ? widget->grab().toImage() : QImage();
    }
    static OPageClientItem* LoadedPage(ONotebookDoc* notebook, const char* name) {
        OPageClientItem* page = nullptr;
        return notebook->FindPageItemByName(name, &page) ? page : nullptr;
    }
    // The named page as it is open, or opened from its entry.
    static OPageClientItem* OpenedPage(ONotebookDoc* notebook, const char* name) {
        if (OPageClientItem* page = LoadedPage(notebook, name))
            return page;
        ONotebookEntry* entry = notebook->FindEntry(name);
        ONotebookItem* item = nullptr;
        if (!entry || !notebook->OpenEntry(entry, &item, TRUE))
            return nullptr;
        return dynamic_cast<OPageClientItem*>(item);
    }
    struct Plotted {
        ONotebookDoc* notebook = nullptr;
        ODWDocItem* sheet = nullptr;
        OPageClientItem* page = nullptr;
        std::string name; // the page's
    };
    // The session's notebook, its first worksheet holding the squares, and a new graph page
    // plotting them.
    static void StartWithPlottedPage(Plotted* at) {
        at->notebook = GetNotebookApp()->GetActiveNotebook();
        ASSERT_NE(at->notebook, nullptr);
        at->sheet = FirstWorksheet(at->notebook);
        ASSERT_NE(at->sheet, nullptr);
        PutSquares(at->sheet);
        at->page = at->notebook->NewGraphPage(nullptr, nullptr);
        ASSERT_NE(at->page, nullptr);
        PlotColumns(at->page);
        at->name = at->page->GetName();
    }
    // As the Delete button does: the worksheet's entry goes to the browser's undo list, which
    // owns it.
    static void DeleteSheetEntry(ONotebookDoc* notebook, ONBKBrowser** browser) {
        *browser = BrowserOf(notebook);
        ASSERT_NE(*browser, nullptr);
        ONotebookEntry* sheetEntry = notebook->FindEntry("Data 1");
        (*browser)->GetUndoList()->Collect(kUndoDelete, sheetEntry);
        (*browser)->DeleteEntry(sheetEntry);
        testing::pump();
        ASSERT_EQ(notebook->FindEntry("Data 1"), nullptr);
    }
    // The page draws from the sheet, its title names it, and its picture is the one given.
    static void ExpectDrawsFrom(const Plotted& at, ODWDocItem* sheet, const QImage& picture) {
        EXPECT_EQ(LinkedSheet(at.page), sheet->GetWorksheetHandle());
        EXPECT_EQ(TitleOf(at.page), at.name + " - " + std::string(sheet->GetName()));
        EXPECT_EQ(Shot(at.page), picture) << "the page draws the sheet's cells";
    }
    // File/Save As under the file name, File/Close, and the file opened again.
    void SaveCloseAndReopen(testing::AppSession& app, ONotebookDoc* notebook, const char* file,
                            ONotebookDoc** again) {
        const std::string path = (folder_ / file).string();
        testing::SaveAsFile(app.mainWindow(), path);
        CloseNotebook(app.mainWindow(), notebook);
        *again = dynamic_cast<ONotebookDoc*>(GetNotebookApp()->OpenDocumentFile(path.c_str()));
        ASSERT_NE(*again, nullptr);
        testing::pump();
    }
};

TEST_F(PageLinks, ACellChangeRedrawsTheLinkedPageAndTheWorksheetsDeletionCutsTheLink) {
    Plotted at;
    ASSERT_NO_FATAL_FAILURE(StartWithPlottedPage(&at));
    EXPECT_EQ(at.sheet->LinkToPage(at.page), 0);
    EXPECT_EQ(at.page->GetDataWorksheet(), at.sheet);
    EXPECT_EQ(at.sheet->GetDependents()->GetCount(), 1) << "the page is listed once";
    EXPECT_EQ(LinkedSheet(at.page), at.sheet->GetWorksheetHandle());
    EXPECT_EQ(TitleOf(at.page), at.name + " - Data 1");

    // The last point moves from 25 down to 2; putting 25 back draws the first picture again.
    const QImage first = Shot(at.page);
    ASSERT_FALSE(first.isNull());
    PutNumber(at.sheet, 1, kRows - 1, 2.0);
    const pagewin::Handle drawn = PageOf(at.page);
    EXPECT_TRUE(pagewin::PageEngine::Instance().NeedsRedraw(drawn)) << "the change marks the page";
    testing::pump();
    EXPECT_FALSE(pagewin::PageEngine::Instance().NeedsRedraw(drawn)) << "the next idle time draws it";
    const QImage moved = Shot(at.page);
    EXPECT_NE(moved, first) << "the page is drawn from the changed cell";
    PutNumber(at.sheet, 1, kRows - 1, 25.0);
    EXPECT_EQ(Shot(at.page), first);

    // Deleting the worksheet's entry closes the section's pages (saved) before the worksheet
    // goes; the page's entry stays and opens on its own, without a data source.
    ONBKBrowser* browser = nullptr;
    ASSERT_NO_FATAL_FAILURE(DeleteSheetEntry(at.notebook, &browser));
    ASSERT_NE(at.notebook->FindEntry(at.name.c_str()), nullptr);
    at.page = OpenedPage(at.notebook, at.name.c_str());
    ASSERT_NE(at.page, nullptr);
    EXPECT_EQ(at.page->GetDataSourceItem(), nullptr);
    EXPECT_EQ(TitleOf(at.page), at.name);
    EXPECT_EQ(LinkedSheet(at.page), 0) << "the page draws from no sheet";

    ONotebookDoc* again = nullptr;
    ASSERT_NO_FATAL_FAILURE(SaveCloseAndReopen(*app_, at.notebook, "Linked.ONB", &again));
    ASSERT_NE(again->FindEntry(at.name.c_str()), nullptr);
    at.page = OpenedPage(again, at.name.c_str());
    ASSERT_NE(at.page, nullptr);
    EXPECT_EQ(at.page->GetDataSourceItem(), nullptr);
    EXPECT_EQ(TitleOf(at.page), at.name);
    CloseNotebook(app_->mainWindow(), again);
}

TEST_F(PageLinks, AWorksheetWhoseStorageIsDestroyedLeavesItsPagesOpenAndCutOff) {
    Plotted at;
    ASSERT_NO_FATAL_FAILURE(StartWithPlottedPage(&at));
    ASSERT_EQ(at.sheet->LinkToPage(at.page), 0);
    ASSERT_EQ(TitleOf(at.page), at.name + " - Data 1");

    at.sheet->DestroyStorage(FALSE);
    testing::pump();
    EXPECT_EQ(FirstWorksheet(at.notebook), nullptr);
    ASSERT_EQ(LoadedPage(at.notebook, at.name.c_str()), at.page) << "the page stays open";
    EXPECT_EQ(at.page->GetDataWorksheet(), nullptr);
    EXPECT_EQ(at.page->GetDataSourceItem(), nullptr);
    EXPECT_EQ(TitleOf(at.page), at.name);
    EXPECT_EQ(LinkedSheet(at.page), 0);
    ui.expectMessageBox(::testing::HasSubstr("Save changes"), IDNO);
}

TEST_F(PageLinks, APageTiedToAnotherWorksheetStaysWithItWhenTheFirstGoes) {
    ONotebookDoc* notebook = GetNotebookApp()->GetActiveNotebook();
    ASSERT_NE(notebook, nullptr);
    ODWDocItem* first = FirstWorksheet(notebook);
    ASSERT_NE(first, nullptr);
    OPageClientItem* page = notebook->NewGraphPage(nullptr, nullptr);
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(page->GetDataWorksheet(), first);
    ASSERT_TRUE(notebook->NewWorksheet());
    testing::pump();
    auto* second = dynamic_cast<ODWDocItem*>(notebook->GetCurrentDataItem());
    ASSERT_NE(second, nullptr);
    ASSERT_NE(second, first);

    EXPECT_EQ(second->LinkToPage(page), 0);
    EXPECT_EQ(first->GetDependents()->GetCount(), 0) << "the first worksheet let the page go";
    EXPECT_EQ(second->GetDependents()->GetCount(), 1);
    first->DestroyStorage(FALSE);
    testing::pump();
    EXPECT_EQ(page->GetDataWorksheet(), second);
    EXPECT_EQ(LinkedSheet(page), second->GetWorksheetHandle());
    EXPECT_EQ(TitleOf(page), std::string(page->GetName()) + " - " + std::string(second->GetName()));
    ui.expectMessageBox(::testing::HasSubstr("Save changes"), IDNO);
}

TEST_F(PageLinks, AReopenedPageDrawsFromItsWorksheetAgain) {
    Plotted at;
    ASSERT_NO_FATAL_FAILURE(StartWithPlottedPage(&at));
    const QImage drawn = Shot(at.page);

    ONotebookDoc* again = nullptr;
    ASSERT_NO_FATAL_FAILURE(SaveCloseAndReopen(*app_, at.notebook, "Reopened.ONB", &again));
    // Opening the page opens its section's worksheet first, which ties the page to its sheet
    // of this run.
    at.page = OpenedPage(again, at.name.c_str());
    ASSERT_NE(at.page, nullptr);
    at.sheet = Worksheet(again, "Data 1");
    ASSERT_NE(at.sheet, nullptr);
    EXPECT_EQ(at.page->GetDataWorksheet(), at.sheet);
    ExpectDrawsFrom(at, at.sheet, drawn);
    PutNumber(at.sheet, 1, 0, 20.0);
    EXPECT_NE(Shot(at.page), drawn) << "and follows a change of them";
    ui.expectMessageBox(::testing::HasSubstr("Save changes"), IDNO);
}

TEST_F(PageLinks, UndoingAWorksheetsDeletionBringsBackItsPagesLinkAndPicture) {
    Plotted at;
    ASSERT_NO_FATAL_FAILURE(StartWithPlottedPage(&at));
    EXPECT_EQ(at.sheet->LinkToPage(at.page), 0);
    const QImage first = Shot(at.page);
    ASSERT_FALSE(first.isNull());

    ONBKBrowser* browser = nullptr;
    ASSERT_NO_FATAL_FAILURE(DeleteSheetEntry(at.notebook, &browser));
    // Undo: the worksheet is back, and its page opens linked to it, drawing what it drew.
    browser->GetUndoList()->Apply(); // as Edit/Undo does
    testing::pump();
    ASSERT_NE(at.notebook->FindEntry("Data 1"), nullptr);
    at.page = OpenedPage(at.notebook, at.name.c_str());
    ASSERT_NE(at.page, nullptr);
    testing::pump();
    ODWDocItem* restored = dynamic_cast<ODWDocItem*>(at.page->GetDataSourceItem());
    ASSERT_NE(restored, nullptr) << "the page is linked to the worksheet again";
    EXPECT_EQ(std::string(restored->GetName()), "Data 1");
    ExpectDrawsFrom(at, restored, first);
    ui.expectMessageBox(::testing::HasSubstr("Save changes"), IDNO);
    CloseNotebook(app_->mainWindow(), at.notebook);
}

} // namespace
