// Printing an item in the running program: without a printer the direct print asks for the
// application's printer and prints nothing yet, the next one prints there without asking; a
// cancelled print dialog or a printer that cannot be opened prints nothing and says nothing.
#include "app/notebook_app.h"
#include "app_started.h"
#include "notebook/item_view.h"
#include "notebook/notebook_doc.h"
#include "platform/classlib/frame.h"
#include "platform/classlib/ids.h"
#include "platform/classlib/testing/app_session.h"
#include "platform/classlib/testing/commands.h"
#include "platform/classlib/testing/session.h"
#include "tests/notebook/notebook_test_util.h"
#include "worksheet/dw_doc_item.h"

#include <QPrinterInfo>

#include <gtest/gtest.h>

#include <filesystem>

namespace {

class ItemViewPrint : public testing::AppStarted<testing::Session> {
protected:
    nbtest::TempDir folder;
};

TEST_F(ItemViewPrint, TheDirectPrintAsksForThePrinterOnceAndACancelSaysNothing) {
    if (!QPrinterInfo::defaultPrinter().isNull())
        GTEST_SKIP() << "this machine has a default printer";
    ONotebookDoc* notebook = GetNotebookApp()->GetActiveNotebook();
    ASSERT_NE(notebook, nullptr);
    POSITION pos = notebook->GetStartPosition();
    ODWDocItem* worksheet = notebook->GetNextDWDocItem(pos);
    ASSERT_NE(worksheet, nullptr);
    ASSERT_NE(worksheet->GetView(), nullptr);
    CWnd* view = worksheet->GetView();
    const std::string pdf = folder.File("Data.pdf");

    // No printer: the dialog chooses the application's printer; nothing is printed now.
    testing::PrintChoice choice;
    choice.outputFile = pdf;
    ui.expectPrint(choice);
    EXPECT_TRUE(testing::runCommand(view, ID_FILE_PRINT));
    testing::pump();
    EXPECT_FALSE(std::filesystem::exists(pdf));

    // The next direct print goes there without asking.
    EXPECT_TRUE(testing::runCommand(view, ID_FILE_PRINT));
    testing::pump();
    EXPECT_TRUE(std::filesystem::exists(pdf));
    std::filesystem::remove(pdf);

    // The print dialog cancelled: nothing printed, nothing said.
    ui.expectCancel(testing::QuestionKind::Print);
    EXPECT_TRUE(testing::runCommand(view, kFilePrintPromptCommand));
    testing::pump();
    EXPECT_FALSE(std::filesystem::exists(pdf));

    // A printer that cannot be opened (the system has none): nothing printed, nothing said.
    ui.expectPrint(testing::PrintChoice{});
    EXPECT_TRUE(testing::runCommand(view, kFilePrintPromptCommand));
    testing::pump();
    EXPECT_EQ(ui.questions().back().kind, testing::QuestionKind::Print);
}

} // namespace
