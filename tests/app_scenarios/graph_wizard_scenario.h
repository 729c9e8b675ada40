#pragma once
// What the Graph Wizard scenarios share: the running program with a new notebook, columns typed
// into its worksheet, the wizard's controls pressed and chosen as the user does, column headers
// clicked in the worksheet, and the curves a graph page shows.

#include "list_box_texts.h"
#include "page_scenario.h"
#include "worksheet_scenario.h"

#include "app/cvd_notebook_app.h"
#include "app/notifier.h"
#include "app/private_messages.h"
#include "graph/graph_option.h"
#include "graph/graph_wizard.h"
#include "notebook/graph_commands.h"
#include "notebook/nbk_browser.h"
#include "notebook/notebook_doc.h"
#include "notebook/notebook_entry.h"
#include "notebook/picking_wizard.h"
#include "page/cvd_page_client_item_view.h"
#include "page/page_client_item.h"
#include "page/page_client_item_view.h"
#include "worksheet/cvd_dw_client_item_view.h"
#include "worksheet/dw_doc_item.h"

#include "engines/pagewin/attributes_api.h"
#include "engines/pagewin/messages_api.h"
#include "engines/pagewin/model/object_store.h"
#include "engines/pagewin/pagewin_api.h"
#include "engines/sheetgrid/grid_requests_api.h"
#include "engines/sheetgrid/sheetgrid_api.h"

#include "platform/classlib/frame.h"
#include "platform/classlib/ids.h"
#include "platform/classlib/testing/app_session.h"
#include "platform/classlib/testing/commands.h"
#include "platform/classlib/testing/input.h"
#include "platform/classlib/testing/session.h"
#include "platform/win/dialogs.h"
#include "platform/win/help.h"
#include "platform/win/winapi.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace graph_wizard_testing {

// Screen pixels of the worksheet's grid at scale 1: the row numbers' width, the header's
// height, and a character of the column width with the cell's padding.
constexpr int kRowNumberWidth = 56;
constexpr int kHeaderHeight = 20;
constexpr int kCharacterWidth = 7;
constexpr int kCellPadding = 6;
constexpr int kScatterType = 0;
constexpr int kManyScatterStyle = 2;
constexpr int kSingleXManyYFormat = 5;

class GraphWizardScenario : public testing::PageScenario {
protected:
    void Start() {
        app_ = std::make_unique<testing::AppSession>(std::vector<std::string>{"/dde"});
        ASSERT_TRUE(app_->started());
        main_ = app_->mainWindow();
        testing::NewNotebook started;
        ASSERT_NO_FATAL_FAILURE(testing::StartNewNotebook(main_, &started));
        notebook_ = started.notebook;
        view_ = started.view;
        grid_ = started.grid;
        entries_ = notebook_->GetEntryList()->GetCount();
    }
    void TearDown() override {
        // Typed data are not kept.
        if (typed_)
            ui.expectMessageBox(testing::HasSubstr("Save changes"), IDNO);
        app_.reset();
        PageScenario::TearDown();
    }

    // Start, with the columns typed into the new worksheet from its first column on.
    void StartWithColumns(std::initializer_list<std::vector<std::string>> columns) {
        ASSERT_NO_FATAL_FAILURE(Start());
        int column = 0;
        for (const std::vector<std::string>& entries : columns)
            TypeColumn(column++, entries);
    }
    // Works on the notebook's worksheet "Data 1" from now on, opening it when it is closed.
    void UseWorksheetOf(ONotebookDoc* notebook) {
        notebook_ = notebook;
        auto* item = dynamic_cast<ODWDocItem*>(OpenItem(notebook, "Data 1"));
        ASSERT_NE(item, nullptr);
        view_ = dynamic_cast<OCVDDWClientItemView*>(item->GetView());
        ASSERT_NE(view_, nullptr);
        grid_ = view_->GetWorksheetWindow();
        ASSERT_NE(grid_, nullptr);
        view_->GetParentFrame()->ActivateFrame();
        testing::pump();
    }
    LRESULT Ask(WPARAM subCode, LPARAM argument = 0) {
        return ::SendMessage(grid_, grid::kRequestMessage, subCode, argument);
    }
    // One cell chosen, as a click into the worksheet chooses it.
    void ChooseCell(int column, int row) {
        Ask(grid::kSetSelectionStart, grid::PackCell(column, row));
        Ask(grid::kSetSelectionEnd, grid::PackCell(column, row));
    }
    // Typed into the column from its first row down.
    void TypeColumn(int column, const std::vector<std::string>& entries) {
        typed_ = true;
        ChooseCell(column, 0);
        for (const std::string& entry : entries) {
            for (char c : entry)
                ::SendMessage(view_->GetSafeHwnd(), WM_CHAR, static_cast<unsigned char>(c), 1);
            ::SendMessage(view_->GetSafeHwnd(), WM_KEYDOWN, VK_RETURN, 1);
        }
    }
    // A click on the column's header in the grid, as the user picks a column.
    void ClickHeader(int column) {
        const int width = static_cast<int>(Ask(grid::kColumnWidth)) * kCharacterWidth + kCellPadding;
        testing::click(grid_, POINT{kRowNumberWidth + column * width + width / 2, kHeaderHeight / 2});
        testing::pump();
    }

    static OGraphWizard* Wizard() { return dynamic_cast<OGraphWizard*>(GetPickingWizard()); }
    static HWND Control(int id) { return ::GetDlgItem(Wizard()->GetSafeHwnd(), id); }
    static void Press(int id) {
        ::SendMessage(Wizard()->GetSafeHwnd(), WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                      reinterpret_cast<LPARAM>(Control(id)));
        testing::pump();
    }
    // Chooses the list entry with the item data, as a click in the list does.
    static bool ChooseInList(LPARAM data) {
        HWND list = Control(IDC_WIZARD_LIST);
        const auto count = static_cast<int>(::SendMessage(list, LB_GETCOUNT, 0, 0));
        for (int index = 0; index < count; ++index) {
            if (::SendMessage(list, LB_GETITEMDATA, static_cast<WPARAM>(index), 0) != data)
                continue;
            ::SendMessage(list, LB_SETCURSEL, static_cast<WPARAM>(index), 0);
            ::SendMessage(Wizard()->GetSafeHwnd(), WM_COMMAND, MAKEWPARAM(IDC_WIZARD_LIST, LBN_SELCHANGE),
                          reinterpret_cast<LPARAM>(list));
            return true;
        }
        return false;
    }
    static std::vector<std::string> Picks() { return testing::ListBoxTexts(Control(IDC_WIZARD_LIST)); }
    // The command from the main window opens its wizard.
    void OpenWizard(UINT command) {
        ASSERT_TRUE(testing::runCommand(main_, command));
        testing::pump();
        ASSERT_NE(Wizard(), nullptr);
    }
    // Create Graph, a scatter of many curves, on to the column step.
    void OpenOnColumnStep(UINT command) {
        ASSERT_NO_FATAL_FAILURE(OpenWizard(command));
        ASSERT_NE(GetActivePicker(), nullptr);
        EXPECT_EQ(GetActivePicker()->GetStep(), kTypeStep);
        // Help shows the topic of the step.
        win::ClearHelpRequests();
        Press(IDC_WIZARD_HELP);
        ASSERT_EQ(win::HelpRequests().size(), 1u);
        EXPECT_EQ(win::HelpRequests()[0].command, HELP_CONTEXT);
        EXPECT_EQ(win::HelpRequests()[0].data, GetActivePicker()->GetHelpContext());
        ASSERT_NO_FATAL_FAILURE(WalkScatterToColumns());
    }
    // From the open wizard's type step to its column step: a scatter of many curves, one X
    // column and Y columns after it.
    static void WalkScatterToColumns() {
        ASSERT_NE(Wizard(), nullptr);
        ASSERT_TRUE(ChooseInList(kScatterType));
        Press(IDC_WIZARD_NEXT);
        ASSERT_EQ(GetActivePicker()->GetStep(), kStyleStep);
        ASSERT_TRUE(ChooseInList(kManyScatterStyle));
        Press(IDC_WIZARD_NEXT);
        ASSERT_EQ(GetActivePicker()->GetStep(), kFormatStep);
        ASSERT_TRUE(ChooseInList(kSingleXManyYFormat));
        Press(IDC_WIZARD_NEXT);
        ASSERT_EQ(GetActivePicker()->GetStep(), kColumnStep);
    }
    // Create Graph through the wizard: a scatter of the second column against the first,
    // finished.
    void ScatterOfFirstTwoColumns() {
        OpenOnColumnStep(ID_GRAPH_CREATE);
        for (int column : {0, 1})
            ClickHeader(column);
        Press(IDOK);
        testing::pump();
    }
    // The curves (data sets) of each graph on the page the window shows.
    static std::vector<int> CurvesOn(HWND pageWindow) {
        auto* get = pagewin::Entry<pagewin::Ordinal::GetAttribute>();
        const auto pageHandle =
            static_cast<pagewin::Handle>(::SendMessage(pageWindow, pagewin::message::kPage, 0, 0));
        std::vector<int> curves;
        for (LPARAM g = 0;
             const auto graph = static_cast<pagewin::Handle>(get(pageHandle, pagewin::kPageGraph, g)); ++g) {
            int count = 0;
            for (LPARAM p = 0;
                 const auto plot = static_cast<pagewin::Handle>(get(graph, pagewin::kGraphPlot, p)); ++p)
                count += static_cast<int>(get(plot, pagewin::kPlotDataSetCount, 0));
            curves.push_back(count);
        }
        return curves;
    }
    // The worksheet item the scenario types into.
    ODWDocItem* Worksheet() const { return dynamic_cast<ODWDocItem*>(view_->GetItemInterface()); }
    // The window of the first graph page the worksheet feeds; a part missing fails fatally.
    void FedPageWindow(HWND* window) const {
        ASSERT_NE(Worksheet(), nullptr);
        auto* page = dynamic_cast<OPageClientItem*>(Worksheet()->GetFirstDependent());
        ASSERT_NE(page, nullptr);
        auto* pageView = dynamic_cast<OPageClientItemView*>(page->GetView());
        ASSERT_NE(pageView, nullptr);
        *window = pageView->GetPageWindow();
    }
    // Nothing of a job is left: no wizard, no picker, no new entry.
    void ExpectNothingLeft() {
        testing::pump();
        EXPECT_EQ(GetPickingWizard(), nullptr);
        EXPECT_EQ(GetActivePicker(), nullptr);
        EXPECT_EQ(notebook_->GetEntryList()->GetCount(), entries_);
    }

    std::unique_ptr<testing::AppSession> app_;
    CWnd* main_ = nullptr;
    ONotebookDoc* notebook_ = nullptr;
    OCVDDWClientItemView* view_ = nullptr;
    HWND grid_ = nullptr;
    INT_PTR entries_ = 0;
    bool typed_ = false;
};

// The graph page the wizard made from the typed columns, and plots added to it from the page.
class ScatterPageScenario : public GraphWizardScenario {
protected:
    // Create Graph of the first two columns; the page it made, with its view and window.
    void MakeScatterPage(OPageClientItem** page) {
        ScatterOfFirstTwoColumns();
        *page = FirstPage(notebook_);
        ASSERT_NE(*page, nullptr);
        pageView_ = dynamic_cast<OPageClientItemView*>((*page)->GetView());
        ASSERT_NE(pageView_, nullptr);
        pageWindow_ = pageView_->GetPageWindow();
    }
    void ActivatePage() {
        pageView_->GetParentFrame()->ActivateFrame();
        testing::pump();
    }
    // Add Plot from the page: the wizard's scatter of the columns, finished.
    void AddPlotOfColumns(std::initializer_list<int> columns) {
        ActivatePage();
        ASSERT_TRUE(testing::commandState(main_, ID_GRAPH_ADD_PLOT).enabled);
        ASSERT_TRUE(testing::runCommand(main_, ID_GRAPH_ADD_PLOT));
        testing::pump();
        auto* job = dynamic_cast<OGraphOption*>(GetActivePicker());
        ASSERT_NE(job, nullptr);
        EXPECT_TRUE(job->IsAddPlot());
        ASSERT_NO_FATAL_FAILURE(WalkScatterToColumns());
        for (int column : columns)
            ClickHeader(column);
        Press(IDOK);
        testing::pump();
        EXPECT_EQ(GetActivePicker(), nullptr);
    }

    OPageClientItemView* pageView_ = nullptr;
    HWND pageWindow_ = nullptr;
};

} // namespace graph_wizard_testing
