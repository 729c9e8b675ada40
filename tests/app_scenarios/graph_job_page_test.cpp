// A graph job finished on a worksheet in the running program: the notebook gets a new graph
// page entry whose window shows the graph of the worksheet's columns, a changed cell redraws it
// and a new row extends it; a job that makes no graph leaves no entry.
#include "page_scenario.h"

#include "app/cvd_notebook_app.h"
#include "app/private_messages.h"
#include "engines/pagewin/attributes_api.h"
#include "engines/pagewin/messages_api.h"
#include "engines/pagewin/pagewin_api.h"
#include "engines/sheetgrid/grid_requests_api.h"
#include "graph/graph_option.h"
#include "notebook/notebook_doc.h"
#include "notebook/notebook_entry.h"
#include "notebook/notebook_ids.h"
#include "notebook/picking_wizard.h"
#include "page/cvd_page_client_item.h"
#include "page/cvd_page_client_item_view.h"
#include "platform/classlib/testing/app_session.h"
#include "platform/win/dialogs.h"
#include "platform/win/winapi.h"
#include "worksheet/cvd_dw_client_item_view.h"
#include "worksheet/dw_doc_item.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using ::testing::HasSubstr;

constexpr int kSimpleScatter = 1;
constexpr int kXYPairs = 3;

class GraphJobPage : public testing::PageScenario {
protected:
    void Start() {
        app_ = std::make_unique<testing::AppSession>();
        ASSERT_TRUE(app_->started());
        notebook_ = GetNotebookApp()->GetActiveNotebook();
        ASSERT_NE(notebook_, nullptr);
        POSITION pos = notebook_->GetStartPosition();
        ODWDocItem* item = notebook_->GetNextDWDocItem(pos);
        ASSERT_NE(item, nullptr);
        view_ = dynamic_cast<OCVDDWClientItemView*>(item->GetView());
        ASSERT_NE(view_, nullptr);
        entries_ = notebook_->GetEntryList()->GetCount();
    }
    void TearDown() override {
        if (app_)
            ui.expectMessageBox(HasSubstr("Save changes"), IDNO);
        app_.reset();
        PageScenario::TearDown();
    }
    // Typed into the column from the row down, as the user types.
    void Type(int column, int row, const std::vector<std::string>& entries) {
        HWND grid = view_->GetWorksheetWindow();
        ::SendMessage(grid, grid::kRequestMessage, grid::kSetSelectionStart, grid::PackCell(column, row));
        ::SendMessage(grid, grid::kRequestMessage, grid::kSetSelectionEnd, grid::PackCell(column, row));
        for (const std::string& entry : entries) {
            for (const char c : entry)
                ::SendMessage(view_->GetSafeHwnd(), WM_CHAR, static_cast<unsigned char>(c), 1);
            ::SendMessage(view_->GetSafeHwnd(), WM_KEYDOWN, VK_RETURN, 1);
        }
        testing::pump();
    }
    // A scatter job of the first two columns finished on the worksheet's view, as the Graph
    // Wizard's Finish ends it.
    void FinishScatterJob() {
        auto* job = new OGraphOption(FALSE, kSimpleScatter);
        job->SetDataFormat(kXYPairs);
        for (const DWORD column : {0u, 1u})
            job->GetJobColumnSet(0).Add(column, 0, 0);
        job->SetDataBlock(view_->GetDataBlock());
        SetActivePicker(job, view_);
        ::SendMessage(view_->GetSafeHwnd(), OVM_WIZARDFINISHED, 0, 0);
        testing::pump();
    }

    std::unique_ptr<testing::AppSession> app_;
    ONotebookDoc* notebook_ = nullptr;
    OCVDDWClientItemView* view_ = nullptr;
    INT_PTR entries_ = 0;
};

TEST_F(GraphJobPage, AFinishedJobMakesAPageEntryWhoseWindowShowsTheGraph) {
    Start();
    Type(0, 0, {"1", "2", "3"});
    Type(1, 0, {"2", "4", "6"});
    FinishScatterJob();
    EXPECT_EQ(GetActivePicker(), nullptr);
    EXPECT_EQ(notebook_->GetEntryList()->GetCount(), entries_ + 1);
    OPageClientItem* page = FirstPage(notebook_);
    ASSERT_NE(page, nullptr);
    ONotebookEntry* entry = notebook_->FindEntry(page->GetName());
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->GetKind(), kEntryGraphPage);
    ASSERT_NE(ViewOf(page), nullptr);
    EXPECT_TRUE(::IsWindowVisible(ViewOf(page)->GetPageWindow()));
    // One graph of one plot, drawing columns 1 and 2.
    const auto pageHandle =
        static_cast<pagewin::Handle>(page->SendPageMessage(pagewin::message::kPage, 0, 0));
    auto* get = pagewin::Entry<pagewin::Ordinal::GetAttribute>();
    EXPECT_EQ(get(pageHandle, pagewin::kPageGraphCount, 0), 1);
    const auto graph = static_cast<pagewin::Handle>(get(pageHandle, pagewin::kPageGraph, 0));
    const auto plot = static_cast<pagewin::Handle>(get(graph, pagewin::kGraphPlot, 0));
    ASSERT_NE(plot, 0u);
    auto* set = pagewin::Entry<pagewin::Ordinal::SetAttribute>();
    ASSERT_EQ(set(plot, pagewin::kPlotDataSetIndex, 0), pagewin::kResultOk);
    const auto data = static_cast<pagewin::Handle>(get(plot, pagewin::kPlotDataSet, 0));
    for (const LPARAM dimension : {1, 2}) {
        set(data, pagewin::kDataDimension, dimension);
        EXPECT_EQ(get(data, pagewin::kDataColumn, 0), dimension - 1);
    }
    // The page draws from the worksheet.
    const auto record = static_cast<pagewin::Handle>(get(pageHandle, pagewin::kPageDataLink, 0));
    EXPECT_NE(get(record, pagewin::kLinkSheet, 0), 0);
    // Axes fixed to [0, 10], so that a point's place on the picture follows from its numbers.
    for (const LPARAM index : {0, 1}) {
        const auto axis = static_cast<pagewin::Handle>(get(graph, pagewin::kGraphAxis, index));
        const double from = 0;
        const double to = 10;
        ASSERT_EQ(set(axis, pagewin::kAxisScale, pagewin::kScaleFixed), pagewin::kResultOk);
        ASSERT_EQ(set(axis, pagewin::kAxisFrom, reinterpret_cast<LPARAM>(&from)), pagewin::kResultOk);
        ASSERT_EQ(set(axis, pagewin::kAxisTo, reinterpret_cast<LPARAM>(&to)), pagewin::kResultOk);
    }
    pagewin::Rectangle frame;
    get(graph, pagewin::kRectangle, reinterpret_cast<LPARAM>(&frame));
    // Whether a symbol is drawn at (x, y): a dark pixel within a few pixels of its place.
    const auto pointAt = [&frame](const QImage& picture, double x, double y) {
        constexpr double kDpi = 96;
        const double left = (frame.left + 4250) * kDpi / 1000;
        const double right = (frame.right + 4250) * kDpi / 1000;
        const double top = (5500 - frame.top) * kDpi / 1000;
        const double bottom = (5500 - frame.bottom) * kDpi / 1000;
        const int px = static_cast<int>(left + x / 10 * (right - left));
        const int py = static_cast<int>(bottom - y / 10 * (bottom - top));
        for (int dy = -5; dy <= 5; ++dy)
            for (int dx = -5; dx <= 5; ++dx)
                if (picture.valid(px + dx, py + dy) && qGray(picture.pixel(px + dx, py + dy)) < 128)
                    return true;
        return false;
    };
    const QImage picture = Picture(page);
    ASSERT_FALSE(picture.isNull());
    EXPECT_TRUE(pointAt(picture, 1, 2));
    EXPECT_TRUE(pointAt(picture, 2, 4));
    EXPECT_TRUE(pointAt(picture, 3, 6));
    // A plotted cell changed: the page draws the new value in place of the old.
    Type(1, 1, {"9"});
    const QImage changed = Picture(page);
    EXPECT_TRUE(pointAt(changed, 2, 9));
    EXPECT_FALSE(pointAt(changed, 2, 4));
    // A row typed below the data: the plot takes it in.
    EXPECT_FALSE(pointAt(changed, 4, 1));
    Type(0, 3, {"4"});
    Type(1, 3, {"1"});
    EXPECT_TRUE(pointAt(Picture(page), 4, 1));
}

TEST_F(GraphJobPage, AJobOfEmptyColumnsLeavesNoPageEntry) {
    Start();
    ui.expectMessageBox("Your dataset is empty.", IDOK);
    FinishScatterJob();
    EXPECT_EQ(GetActivePicker(), nullptr);
    EXPECT_EQ(notebook_->GetEntryList()->GetCount(), entries_);
    EXPECT_EQ(FirstPage(notebook_), nullptr);
}

} // namespace
