/*
 * Drives the running program through notebook and graph page steps, mostly by the commands a user
 * would give, and hands the results back to the tests. Message boxes must be announced before the
 * command that raises them, and queued messages are pumped afterwards so that the next lookup sees
 * the settled state. Saving yields a path, closing ends the notebook's item pointers, and
 * reopening finds the page again by its name. Pictures come straight from the page engine, so they
 * don't depend on a window's size or on what covers it.
 */
#include "page_scenario.h"
#include "save_as.h"

#include "app/notebook_app.h"
#include "engines/pagewin/attributes_api.h"
#include "engines/pagewin/messages_api.h"
#include "engines/pagewin/pagewin_api.h"
#include "notebook/nbk_browser.h"
#include "notebook/notebook_doc.h"
#include "notebook/notebook_entry.h"
#include "notebook/notebook_ids.h"
#include "page/cvd_page_client_item_view.h"
#include "page/page_client_item.h"
#include "platform/classlib/frame.h"
#include "platform/classlib/ids.h"
#include "platform/classlib/testing/commands.h"
#include "platform/win/controls/common_controls.h"
#include "platform/win/dialogs.h"
#include "platform/win/gdi.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QPainter>

namespace testing {

OPageClientItem* PageScenario::FirstPage(ONotebookDoc* notebook) {
    for (POSITION pos = notebook->GetStartPosition(); pos;)
        if (auto* page = dynamic_cast<OPageClientItem*>(notebook->GetNextItem(pos)))
            return page;
    return nullptr;
}

OPageClientItem* PageScenario::NewPage(CWnd* mainWindow, ONotebookDoc* notebook) {
    // The expectation has to stand before the command runs, because the box comes up while the
    // command is being handled. Answering IDNO leaves the page without a graph.
    ui.expectMessageBox(HasSubstr("create a graph"), IDNO);
    EXPECT_TRUE(runCommand(mainWindow, kNewGraphPageItemCommand));
    pump();
    // The page is looked up as the first page item, not taken from the command, so this suits a
    // notebook with no other page loaded.
    return FirstPage(notebook);
}

void PageScenario::StartWithPage(CWnd* mainWindow, PageAt* at, int graphs) {
    at->notebook = GetNotebookApp()->GetActiveNotebook();
    ASSERT_NE(at->notebook, nullptr);
    at->page = NewPage(mainWindow, at->notebook);
    ASSERT_NE(at->page, nullptr);
    // Kept as a string of its own, since the name must outlast the page item when the notebook is
    // closed and reopened.
    at->name = at->page->GetName().str();
    for (int graph = 0; graph < graphs; ++graph)
        ASSERT_TRUE(AddGraph(at->page)) << graph;
}

void PageScenario::ReopenPage(const std::string& path, const std::string& name, PageAt* again) {
    again->notebook = Reopen(path);
    ASSERT_NE(again->notebook, nullptr);
    again->name = name;
    again->page = OpenPage(again->notebook, name);
    ASSERT_NE(again->page, nullptr);
}

void PageScenario::SaveCloseAndReopen(CWnd* mainWindow, const PageAt& saved, const std::string& file,
                                      PageAt* again) {
    const std::string path = SaveAs(mainWindow, file);
    // From here on only the name in saved is used; its notebook and page pointers belong to the
    // closed document.
    CloseNotebook(mainWindow, saved.notebook);
    ASSERT_NO_FATAL_FAILURE(ReopenPage(path, saved.name, again));
}

OCVDPageClientItemView* PageScenario::ViewOf(OPageClientItem* page) {
    return page ? dynamic_cast<OCVDPageClientItemView*>(page->GetView()) : nullptr;
}

ONotebookItem* PageScenario::OpenItem(ONotebookDoc* notebook, const std::string& name) {
    ONotebookItem* item = nullptr;
    // An item already loaded is returned as it is; only otherwise is its entry looked up and
    // opened.
    if (!notebook->FindNotebookItem(name.c_str(), &item)) {
        ONotebookEntry* entry = notebook->FindEntry(name.c_str());
        if (!entry || !notebook->OpenEntry(entry, &item, TRUE))
            return nullptr;
    }
    return item;
}

OPageClientItem* PageScenario::OpenPage(ONotebookDoc* notebook, const std::string& name) {
    return dynamic_cast<OPageClientItem*>(OpenItem(notebook, name));
}

ONotebookDoc* PageScenario::Reopen(const std::string& path) {
    auto* notebook = dynamic_cast<ONotebookDoc*>(GetNotebookApp()->OpenDocumentFile(path.c_str()));
    pump();
    return notebook;
}

bool PageScenario::AddGraph(OPageClientItem* page) {
    // The plot kind goes in the high word and the graph type in the low word, so kinds 1 and 1
    // would give 0x10001.
    const LPARAM graph =
        static_cast<LPARAM>(pagewin::PlotKind::XY) << 16 | static_cast<LPARAM>(pagewin::GraphType::Cartesian);
    return page->SendPageMessage(pagewin::message::kSetPageAttribute, pagewin::kPageCreateGraph, graph) ==
           static_cast<LRESULT>(pagewin::kResultOk);
}

std::string PageScenario::SaveAs(CWnd* mainWindow, const std::string& name) {
    const std::string path = folder_.File(name);
    SaveAsFile(mainWindow, path);
    return path;
}

void PageScenario::CloseNotebook(CWnd* mainWindow, ONotebookDoc* notebook) {
    // File/Close acts on the active frame, so the notebook's browser frame is brought forward
    // first; otherwise another window could get the command.
    for (POSITION pos = notebook->GetFirstViewPosition(); pos;)
        if (auto* browser = dynamic_cast<ONBKBrowser*>(notebook->GetNextView(pos)))
            browser->GetParentFrame()->ActivateFrame();
    pump();
    EXPECT_TRUE(runCommand(mainWindow, ID_FILE_CLOSE));
    pump();
}

QImage PageScenario::Picture(OPageClientItem* page) {
    const auto record =
        static_cast<pagewin::Handle>(page->SendPageMessage(pagewin::message::kSourceRecord, 0, 0));
    const auto width = page->SendPageMessage(pagewin::message::kGetPageAttribute, pagewin::kPageWidth, 0);
    const auto height = page->SendPageMessage(pagewin::message::kGetPageAttribute, pagewin::kPageHeight, 0);
    // Page sizes are in thousandths of an inch: a width of 8500 gives 8500 * 96 / 1000 = 816
    // pixels, with fractions cut off.
    QImage image(static_cast<int>(width * 96 / 1000), static_cast<int>(height * 96 / 1000),
                 QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    const HDC dc = win::CreatePainterDC(&painter);
    auto* draw = pagewin::Entry<pagewin::Ordinal::DrawPage>();
    EXPECT_TRUE(draw && draw(record, 0, nullptr, dc, dc, 0, 0, 0, 0));
    // The device context draws through the painter, so it is let go before the painter ends.
    win::ReleasePainterDC(dc);
    ::DeleteDC(dc);
    painter.end();
    return image;
}

void PageScenario::UndoStep(CCmdTarget* target, const std::string& text) {
    const CommandState undo = commandState(target, ID_EDIT_UNDO);
    EXPECT_TRUE(undo.enabled);
    EXPECT_EQ(undo.text, text);
    ASSERT_TRUE(runCommand(target, ID_EDIT_UNDO));
}

HWND PageScenario::SheetPageWith(HWND sheet, int control) {
    // Starts at the first sibling of the sheet's control and walks them all, looking for the one
    // that has the wanted control as a child.
    for (HWND child = GetWindow(GetDlgItem(sheet, 12320), GW_HWNDFIRST); child;
         child = GetWindow(child, GW_HWNDNEXT))
        if (GetDlgItem(child, control))
            return child;
    return nullptr;
}

} // namespace testing
