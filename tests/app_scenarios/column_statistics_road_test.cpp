// View/Statistics in the running program: numbers typed into a worksheet, its statistics
// opened in a frame of their own that follows the next entry typed, opened only once, copied
// to the clipboard, closed and opened again; and closed with the worksheet they summarise.
#include "app/cvd_notebook_app.h"
#include "app_started.h"
#include "worksheet/col_stat_view.h"
#include "worksheet/cvd_dw_client_item_view.h"
#include "worksheet/dw_doc_item.h"
#include "worksheet/worksheet_view_ids.h"

#include "engines/colmetrics/statistics_window.h"
#include "engines/sheetgrid/grid_requests_api.h"
#include "notebook/item_view.h"
#include "notebook/notebook_doc.h"

#include "platform/classlib/frame.h"
#include "platform/classlib/ids.h"
#include "platform/classlib/testing/app_session.h"
#include "platform/classlib/testing/commands.h"
#include "platform/classlib/testing/session.h"
#include "platform/classlib/winapp.h"
#include "platform/win/winapi.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPrinterInfo>

#include "worksheet_scenario.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

class ColumnStatisticsRoad : public testing::TypingScenario {
protected:
    static std::string Row(const std::string& text, const std::string& name) {
        const std::size_t at = text.find("\n" + name + "\t");
        return at == std::string::npos ? std::string() : text.substr(at + 1, text.find('\r', at) - at - 1);
    }
};

TEST_F(ColumnStatisticsRoad, OpenFollowCopyCloseAndGoWithTheWorksheet) {
    CWnd* main = app_->mainWindow();
    ASSERT_NO_FATAL_FAILURE(StartNotebook());
    ONotebookDoc* notebook = started_.notebook;
    ODWDocItem* item = started_.item;
    OCVDDWClientItemView* sheet = started_.view;
    TypeColumn(0, {"2", "4", "4", "4", "5", "5", "7", "9"});
    TypeColumn(1, {"1", "--", "3"});

    // The profile moves the mean to position 5; the missing key of the next statistic ends the
    // list, so the key after it is not read.
    CWinApp* application = AfxGetApp();
    application->WriteProfileInt("ColumnStats", "Stat0", 5);
    application->WriteProfileInt("ColumnStats", "Stat2", 0);

    // View/Statistics, as the View menu offers it for the current worksheet.
    ASSERT_TRUE(testing::commandState(main, ID_VIEW_STATISTICS).enabled);
    ASSERT_TRUE(testing::runCommand(main, ID_VIEW_STATISTICS));
    testing::pump();
    OColStatView* statistics = sheet->GetColStatView();
    ASSERT_NE(statistics, nullptr);
    EXPECT_EQ(statistics->GetWorksheetView(), sheet);
    const HWND window = statistics->GetWorksheetWindow();
    ASSERT_NE(window, nullptr);
    CFrameWnd* frame = statistics->GetParentFrame();
    ASSERT_NE(frame, nullptr);
    CString title;
    frame->GetWindowText(title);
    EXPECT_EQ(std::string(title), std::string(item->GetName()) + " - Column Statistics");
    std::string text = colmetrics::StatisticsText(window);
    EXPECT_EQ(text.substr(text.find('\n') + 1, 6), "Count\t") << "the mean's place went to the count";
    EXPECT_LT(text.find("\nStandard Error"), text.find("\nMean")) << "the standard error stays at 2";
    EXPECT_EQ(Row(text, "Mean"), "Mean\t5\t2");
    EXPECT_EQ(Row(text, "Count"), "Count\t8\t2");
    EXPECT_EQ(Row(text, "Missing"), "Missing\t0\t1");

    // The next entry typed into the worksheet shows in the statistics.
    sheet->GetParentFrame()->ActivateFrame();
    testing::pump();
    TypeColumn(1, {"7"});
    testing::advance(colmetrics::kStatisticsPollInterval);
    EXPECT_EQ(Row(colmetrics::StatisticsText(window), "Mean"), "Mean\t5\t5");

    // The preferences keep the statistics' places; a hidden one as 0xFFFF.
    SaveWorksheetPreferences(window);
    EXPECT_EQ(application->GetProfileInt("ColumnStats", "Stat0", 0), 5u);
    EXPECT_EQ(application->GetProfileInt("ColumnStats", "Stat5", 1), 0u);
    EXPECT_EQ(application->GetProfileInt("ColumnStats", "Stat10", 0), 0xFFFFu);

    // A second View/Statistics opens no second view.
    ASSERT_TRUE(testing::runCommand(main, ID_VIEW_STATISTICS));
    testing::pump();
    EXPECT_EQ(sheet->GetColStatView(), statistics);

    // Edit/Copy in the statistics' frame puts the table on the clipboard.
    frame->ActivateFrame();
    testing::pump();
    QGuiApplication::clipboard()->clear();
    ASSERT_TRUE(testing::runCommand(main, ID_EDIT_COPY));
    text = colmetrics::StatisticsText(window);
    EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), text);

    // File/Print with its dialog prints the table, headed by the notebook's current item.
    EXPECT_EQ(statistics->GetPrintHeading(), "Statistics - " + std::string(item->GetName()));
    const std::filesystem::path pdf = std::filesystem::temp_directory_path() /
                                      ("corvida-statistics-" + std::to_string(::getpid()) + ".pdf");
    testing::PrintChoice choice;
    choice.outputFile = pdf.string();
    ui.expectPrint(choice);
    ASSERT_TRUE(testing::runCommand(main, kFilePrintPromptCommand));
    testing::pump();
    EXPECT_TRUE(std::filesystem::exists(pdf));
    EXPECT_GT(std::filesystem::exists(pdf) ? std::filesystem::file_size(pdf) : 0, 1000u);
    std::filesystem::remove(pdf);

    // Ctrl+P and the tool bar's Print print at once, as in the worksheet: without a printer of
    // the machine's the first asks for the application's printer, the next prints there.
    EXPECT_TRUE(testing::commandState(main, ID_FILE_PRINT).enabled);
    if (QPrinterInfo::defaultPrinter().isNull()) {
        ui.expectPrint(choice);
        ASSERT_TRUE(testing::runCommand(main, ID_FILE_PRINT));
        testing::pump();
        ASSERT_TRUE(testing::runCommand(main, ID_FILE_PRINT));
        testing::pump();
        EXPECT_TRUE(std::filesystem::exists(pdf));
        EXPECT_GT(std::filesystem::exists(pdf) ? std::filesystem::file_size(pdf) : 0, 1000u);
        std::filesystem::remove(pdf);
    }

    // File/Close closes the statistics and clears the worksheet's link: the next View/Statistics
    // opens new ones.
    ASSERT_TRUE(testing::runCommand(main, ID_FILE_CLOSE));
    testing::pump();
    EXPECT_FALSE(::IsWindow(window));
    EXPECT_EQ(sheet->GetColStatView(), nullptr);
    sheet->GetParentFrame()->ActivateFrame();
    testing::pump();
    ASSERT_TRUE(testing::runCommand(main, ID_VIEW_STATISTICS));
    testing::pump();
    statistics = sheet->GetColStatView();
    ASSERT_NE(statistics, nullptr);
    const HWND again = statistics->GetWorksheetWindow();
    ASSERT_NE(again, nullptr);

    // The worksheet's window closed: its statistics go with it.
    CFrameWnd* sheetFrame = sheet->GetParentFrame();
    sheetFrame->DestroyWindow();
    testing::pump();
    EXPECT_FALSE(::IsWindow(again));

    ui.expectMessageBox("Save changes to " + std::string(notebook->GetTitle()) + "?", IDNO);
    app_->close();
}

TEST_F(ColumnStatisticsRoad, ANotebookClosedWithItsStatisticsOpenClosesThemToo) {
    CWnd* main = app_->mainWindow();
    ASSERT_NO_FATAL_FAILURE(StartNotebook());
    ONotebookDoc* notebook = started_.notebook;
    OCVDDWClientItemView* sheet = started_.view;
    TypeColumn(0, {"1", "2"});
    ASSERT_TRUE(testing::runCommand(main, ID_VIEW_STATISTICS));
    testing::pump();
    ASSERT_NE(sheet->GetColStatView(), nullptr);
    const HWND window = sheet->GetColStatView()->GetWorksheetWindow();

    // Closed as the program closes a notebook after its questions.
    notebook->OnCloseDocument();
    testing::pump();
    EXPECT_FALSE(::IsWindow(window));
    EXPECT_FALSE(::IsWindow(started_.grid));
    app_->close();
}

} // namespace
