// The page view's commands in the running program: the zoom steps and fit, Undo and Redo with
// their menu texts, the question before a plot's data is deleted, and File/Print to a PDF file
// whose paper follows the page.
#include "app_started.h"
#include "page_scenario.h"

#include "app/cvd_notebook_app.h"
#include "engines/pagewin/attributes_api.h"
#include "engines/pagewin/messages_api.h"
#include "engines/pagewin/notices_api.h"
#include "engines/pagewin/pagewin_api.h"
#include "notebook/item_view.h"
#include "notebook/notebook_doc.h"
#include "page/cvd_page_client_item_view.h"
#include "page/page_client_item.h"
#include "platform/classlib/ids.h"
#include "platform/classlib/testing/app_session.h"
#include "platform/classlib/testing/commands.h"
#include "platform/classlib/winapp.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QPrinterInfo>

#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

namespace {

using ::testing::HasSubstr;

// The label a recorded step carries: string 113.
constexpr UINT kStepLabelId = 113;
// The undo entry is expected to read this text, a tab and the shortcut, so a recorded step shows
// as "Graph Page\tCtrl+Z".
constexpr char kStepLabel[] = "Graph Page";

class PageViewCommands : public testing::AppStarted<testing::PageScenario> {
protected:
    // Every test leaves its page changed: closing the program asks to save it, and is told No.
    void TearDown() override {
        // The answer is queued first because the question comes up inside the base class's
        // TearDown, which closes the program.
        ui.expectMessageBox(HasSubstr("Save changes"), IDNO);
        AppStarted::TearDown();
    }
    // The view of a new page of the application's notebook.
    OCVDPageClientItemView* NewPageView(testing::AppSession& app) {
        return ViewOf(NewPage(app.mainWindow(), GetNotebookApp()->GetActiveNotebook()));
    }

    // Reads the zoom from the page window itself, in tens of percent, so 5 means 50 %. The view
    // keeps an index of its own, and the tests check the two separately.
    static LRESULT Zoom(OPageClientItem* page) {
        return page->SendPageMessage(pagewin::message::kGetZoom, 0, 0);
    }

    // The first page's size in points ("612 x 792") from the file's media box.
    static std::string PdfPageSize(const std::string& path) {
        // The string is built from the whole byte range, so zero bytes in the PDF's binary parts
        // do not end the search early.
        const nbtest::Bytes bytes = nbtest::ReadFile(path);
        const std::string text(bytes.begin(), bytes.end());
        const std::size_t box = text.find("/MediaBox");
        // Without a media box the result is an empty string, which matches no expected size. The
        // check must stand before the offset is added to the text's pointer.
        if (box == std::string::npos)
            return {};
        double left = 0, top = 0, right = 0, bottom = 0;
        // All four numbers must be read; a box written in another form also gives the empty
        // string.
        if (std::sscanf(text.c_str() + box, "/MediaBox [%lf %lf %lf %lf]", &left, &top, &right, &bottom) != 4)
            return {};
        // Fractions of a point are rounded away: a box of [0 0 611.9 792.1] gives "612 x 792".
        return std::to_string(std::lround(right - left)) + " x " + std::to_string(std::lround(bottom - top));
    }
};

TEST_F(PageViewCommands, ZoomCommandsAndCtrlSpaceStepThroughTheTable) {
    OCVDPageClientItemView* view = NewPageView(*app_);
    ASSERT_NE(view, nullptr);
    OPageClientItem* page = view->GetPageItem();

    struct Step {
        UINT command;
        int index;
        LRESULT zoom; // tens of percent, or fit
    };
    // Each entry differs from the zoom set before it, so each command has something to change. The
    // view's index and the page's own value must both follow.
    for (const Step& step :
         {Step{ID_ZOOM_100, kZoom100, 10}, Step{ID_ZOOM_200, kZoom200, 20}, Step{ID_ZOOM_400, kZoom400, 40},
          Step{ID_ZOOM_FIT, kZoomFitIndex, pagewin::kZoomFit}, Step{ID_ZOOM_50, kZoom50, 5}}) {
        EXPECT_TRUE(testing::runCommand(view, step.command)) << step.command;
        EXPECT_EQ(view->GetZoomIndex(), step.index) << step.command;
        EXPECT_EQ(Zoom(page), step.zoom) << step.command;
    }

    // Ctrl+Space steps forward from fit to 50 %; the Ctrl key's release ends the stepping.
    view->OnZoomFit();
    // Ctrl is made known to the view through its own key messages, so the key-up sent further down
    // is what ends the stepping.
    view->SendMessage(WM_KEYDOWN, VK_CONTROL, 0);
    view->SendMessage(WM_KEYDOWN, VK_SPACE, 0);
    EXPECT_EQ(view->GetZoomIndex(), kZoom50);
    EXPECT_EQ(Zoom(page), 5);
    // Ctrl still counts as held, so a second Space goes one step on, from 50 % to 100 %.
    view->SendMessage(WM_KEYDOWN, VK_SPACE, 0);
    EXPECT_EQ(Zoom(page), 10);
    view->SendMessage(WM_KEYUP, VK_CONTROL, 0);
    view->SendMessage(WM_KEYDOWN, VK_SPACE, 0);
    EXPECT_EQ(Zoom(page), 10) << "Space alone does not zoom";

    // Selecting the zoom that is current sends nothing: a zoom set behind the view's back stays.
    ASSERT_TRUE(page->SendPageMessage(pagewin::message::kSetZoom, 30, 0));
    // The view still has 100 % as its current index from the second Space, so it leaves the page
    // at 30, that is 300 %.
    view->SelectZoom100();
    EXPECT_EQ(Zoom(page), 30);
    // 200 % is not the view's current index, so this choice does reach the page and replaces the
    // 30.
    view->SelectZoom200();
    EXPECT_EQ(Zoom(page), 20);
}

// Follows one recorded step through the menu: none at first, then undoable, then redoable, then
// undoable again. At no point are both commands enabled.
TEST_F(PageViewCommands, UndoAndRedoNameTheStepAndTakeTurns) {
    OCVDPageClientItemView* view = NewPageView(*app_);
    ASSERT_NE(view, nullptr);
    OPageClientItem* page = view->GetPageItem();

    testing::CommandState undo = testing::commandState(view, ID_EDIT_UNDO);
    testing::CommandState redo = testing::commandState(view, ID_EDIT_REDO);
    EXPECT_FALSE(undo.enabled);
    EXPECT_EQ(undo.text, "Cannot Undo");
    EXPECT_FALSE(redo.enabled);
    EXPECT_EQ(redo.text, "Cannot Redo");

    // The step is opened before the graph is added, so that Undo returns to the page without it.
    // An answer of 0 means the step was opened.
    ASSERT_EQ(view->BeginUndoStep(kStepLabelId), 0);
    ASSERT_TRUE(AddGraph(page));
    undo = testing::commandState(view, ID_EDIT_UNDO);
    redo = testing::commandState(view, ID_EDIT_REDO);
    EXPECT_TRUE(undo.enabled);
    EXPECT_EQ(undo.text, std::string(kStepLabel) + "\tCtrl+Z");
    EXPECT_FALSE(redo.enabled);
    EXPECT_EQ(redo.text, "Cannot Redo");

    // Asks the page anew at each call, so the same lambda reads 1 after the graph is added, 0
    // after Undo and 1 after Redo.
    const auto graphs = [&] {
        return page->SendPageMessage(pagewin::message::kGetPageAttribute, pagewin::kPageGraphCount, 0);
    };
    EXPECT_EQ(graphs(), 1);
    EXPECT_TRUE(testing::runCommand(view, ID_EDIT_UNDO));
    EXPECT_EQ(graphs(), 0);
    // The two states are copies taken at one moment and must be fetched again after a command has
    // run.
    undo = testing::commandState(view, ID_EDIT_UNDO);
    redo = testing::commandState(view, ID_EDIT_REDO);
    EXPECT_FALSE(undo.enabled);
    EXPECT_EQ(undo.text, "Cannot Undo");
    EXPECT_TRUE(redo.enabled);
    EXPECT_EQ(redo.text, std::string(kStepLabel) + "\tCtrl+Y");

    EXPECT_TRUE(testing::runCommand(view, ID_EDIT_REDO));
    EXPECT_EQ(graphs(), 1);
    EXPECT_TRUE(testing::commandState(view, ID_EDIT_UNDO).enabled);
    EXPECT_FALSE(testing::commandState(view, ID_EDIT_REDO).enabled);
}

TEST_F(PageViewCommands, WithGlobalUndoOffStepsAreRecordedWithoutLabels) {
    // Written before the page and its view are made, so that they and the step below meet the
    // setting already off.
    ASSERT_TRUE(AfxGetApp()->WriteProfileInt("Undo", "GlobalUndo", 0));
    OCVDPageClientItemView* view = NewPageView(*app_);
    ASSERT_NE(view, nullptr);
    OPageClientItem* page = view->GetPageItem();
    EXPECT_TRUE(view->IsUndoDisabled());
    ASSERT_EQ(view->BeginUndoStep(kStepLabelId), 0);
    ASSERT_TRUE(AddGraph(page));
    // The buffer starts zero-filled, so the empty label below holds also when the message writes
    // nothing into it.
    std::array<char, 128> label{};
    EXPECT_EQ(page->SendPageMessage(pagewin::message::kUndoLabel, label.size(),
                                    reinterpret_cast<LPARAM>(label.data())),
              0);
    EXPECT_STREQ(label.data(), "");
    EXPECT_FALSE(testing::commandState(view, ID_EDIT_UNDO).enabled);
}

TEST_F(PageViewCommands, DeletingAPlotsDataAsksWhetherTheGraphGoesToo) {
    OCVDPageClientItemView* view = NewPageView(*app_);
    ASSERT_NE(view, nullptr);
    OPageClientItem* page = view->GetPageItem();
    ASSERT_TRUE(AddGraph(page));
    auto* get = pagewin::Entry<pagewin::Ordinal::GetAttribute>();
    const auto pageHandle =
        static_cast<pagewin::Handle>(page->SendPageMessage(pagewin::message::kPage, 0, 0));
    // The handles are walked down from the page to its current graph, that graph's first plot and
    // the plot's first data set, the object whose deletion raises the question.
    const auto graph = static_cast<pagewin::Handle>(
        get(pageHandle, pagewin::kPageCurrentObject, pagewin::kCurrentGraphIndex));
    const auto plot = static_cast<pagewin::Handle>(get(graph, pagewin::kGraphPlot, 0));
    const auto data = static_cast<pagewin::Handle>(get(plot, pagewin::kPlotDataSet, 0));
    ASSERT_NE(data, 0u);
    const UINT deleting = static_cast<UINT>(pagewin::Notification::DeleteRequest);
    const HWND window = view->GetPageWindow();

    // The question is answered while OnPageNotify runs, so each answer is queued before its call.
    // The handler returns 1 to stop the delete and 0 to let it go on.
    ui.expectMessageBox(HasSubstr("delete the graph as well as the curve"), IDNO);
    EXPECT_EQ(view->OnPageNotify(window, 17, deleting, data, 0), 1) << "No cancels the delete";
    ui.expectMessageBox(HasSubstr("delete the graph as well as the curve"), IDYES);
    EXPECT_EQ(view->OnPageNotify(window, 17, deleting, data, 0), 0);
    // Other objects and other notices go on without a question.
    EXPECT_EQ(view->OnPageNotify(window, 17, deleting, graph, 0), 0);
    EXPECT_EQ(view->OnPageNotify(window, 17, static_cast<UINT>(pagewin::Notification::Created), data, 0), 0);
}

TEST_F(PageViewCommands, PrintingToAPdfFileTakesThePagesPaperAndOrientation) {
    OCVDPageClientItemView* view = NewPageView(*app_);
    ASSERT_NE(view, nullptr);
    OPageClientItem* page = view->GetPageItem();
    ASSERT_TRUE(AddGraph(page));

    struct Case {
        LPARAM width, height; // thousandths of an inch
        const char* pdfSize;  // points
        bool landscape;
    };
    // A point is 1/72 inch: 8500 thousandths are 8.5 inches, and 8.5 x 72 = 612; 11000 thousandths
    // give 792. The second case swaps the sides.
    for (const Case& c : {Case{8500, 11000, "612 x 792", false}, Case{11000, 8500, "792 x 612", true}}) {
        ASSERT_EQ(page->SendPageMessage(pagewin::message::kSetPageAttribute, pagewin::kPageWidth, c.width),
                  0);
        ASSERT_EQ(page->SendPageMessage(pagewin::message::kSetPageAttribute, pagewin::kPageHeight, c.height),
                  0);
        // The file is named after the width, so the second case cannot find the first one's PDF
        // and pass on it.
        const std::string pdf = folder_.File(std::to_string(c.width) + ".pdf");
        testing::PrintChoice choice;
        choice.outputFile = pdf;
        ui.expectPrint(choice);
        EXPECT_TRUE(testing::runCommand(view, kFilePrintPromptCommand));
        // Lets queued messages run before the file is looked for.
        testing::pump();
        ASSERT_TRUE(std::filesystem::exists(pdf)) << c.width;
        EXPECT_EQ(view->GetPaperCode(), 1) << "letter paper, either way round";
        EXPECT_EQ(view->IsLandscape() != FALSE, c.landscape);
        EXPECT_EQ(PdfPageSize(pdf), c.pdfSize);
    }

    // A cancelled print question prints nothing and says nothing.
    const std::string cancelled = folder_.File("cancelled.pdf");
    // Cancelling the question still leaves the command handled, so runCommand is expected to
    // return true.
    ui.expectCancel(testing::QuestionKind::Print);
    EXPECT_TRUE(testing::runCommand(view, kFilePrintPromptCommand));
    EXPECT_FALSE(std::filesystem::exists(cancelled));
}

// Printing at once (Ctrl+P) with no printer chosen yet asks for one and prints the page on it
// when confirmed; the next Ctrl+P prints there without asking.
TEST_F(PageViewCommands, PrintingAtOnceAsksForAPrinterOnceAndPrintsOnTheChoice) {
    // The question comes up only while no printer is known, so a machine with a default printer
    // cannot show this behaviour.
    if (!QPrinterInfo::defaultPrinter().isNull())
        GTEST_SKIP() << "this machine has a default printer";
    OCVDPageClientItemView* view = NewPageView(*app_);
    ASSERT_NE(view, nullptr);
    const std::string pdf = folder_.File("direct.pdf");
    testing::PrintChoice choice;
    choice.outputFile = pdf;
    // One answer is queued for two prints: the second Ctrl+P has to do without a question.
    ui.expectPrint(choice);
    EXPECT_TRUE(testing::runCommand(view, ID_FILE_PRINT));
    testing::pump();
    EXPECT_TRUE(std::filesystem::exists(pdf)) << "the confirmed choice prints";
    // The first PDF is removed so that the file found after the second command must come from that
    // command.
    std::filesystem::remove(pdf);
    EXPECT_TRUE(testing::runCommand(view, ID_FILE_PRINT));
    testing::pump();
    EXPECT_TRUE(std::filesystem::exists(pdf)) << "the chosen printer is kept";
    // The page keeps the size it was made with, 8.5 by 11 inches, hence 612 by 792 points.
    EXPECT_EQ(PdfPageSize(pdf), "612 x 792");
}

} // namespace
