// Printing a view through the print question to a PDF file.
#include "test_app.h"

#include "platform/classlib/ids.h"
#include "platform/classlib/testing/commands.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <regex>

namespace app_test {
namespace {

// Binary mode keeps the PDF's bytes unchanged. A path that can't be opened gives an empty string,
// which the caller's size check then catches.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class Printing : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        ASSERT_TRUE(Start());
        // A null path makes a new untitled document instead of opening a file. The cast holds
        // because the template builds its documents from CTestDoc's runtime class.
        doc = static_cast<CTestDoc*>(app().m_pTemplate->OpenDocumentFile(nullptr));
        ASSERT_NE(doc, nullptr);
        doc->m_text = "printed text";
        testing::pump();
    }
    CTestDoc* doc = nullptr;
};

TEST_F(Printing, AViewPrintsItsPagesToThePdfTheAnswerNames) {
    const std::string pdf = TempPath("out.pdf");
    // The answer has to be in place before the command runs, because the question comes up while
    // it runs.
    ui.expectPrint(testing::PrintChoice{pdf});
    ASSERT_TRUE(testing::runCommand(mainFrame(), ID_FILE_PRINT));
    const testing::Question& question = ui.questions().back();
    EXPECT_EQ(question.kind, testing::QuestionKind::Print);
    const auto& request = std::get<ui::PrintRequest>(question.request);
    EXPECT_EQ(request.maxPage, 2) << "the view's page count";
    auto* view = static_cast<CTestView*>(mainFrame()->GetActiveView());
    EXPECT_EQ(view->m_pagesPrinted, 2);
    const std::string bytes = ReadFile(pdf);
    ASSERT_GT(bytes.size(), 200u);
    EXPECT_EQ(bytes.substr(0, 5), "%PDF-");
    // The [^s] leaves out the page tree: "/Type /Page" followed by a line end counts, "/Type
    // /Pages" does not.
    const std::regex page("/Type\\s*/Page[^s]");
    EXPECT_EQ(std::distance(std::sregex_iterator(bytes.begin(), bytes.end(), page), std::sregex_iterator()),
              2);
}

TEST_F(Printing, ARangeAsksForThosePagesOnly) {
    const std::string pdf = TempPath("range.pdf");
    testing::PrintChoice choice{pdf};
    choice.fromPage = 2;
    // Both ends are included, so 2 to 2 is one page and OnPrint runs once.
    choice.toPage = 2;
    ui.expectPrint(choice);
    ASSERT_TRUE(testing::runCommand(mainFrame(), ID_FILE_PRINT));
    EXPECT_EQ(static_cast<CTestView*>(mainFrame()->GetActiveView())->m_pagesPrinted, 1);
}

TEST_F(Printing, CancellingPrintsNothing) {
    ui.expectCancel(testing::QuestionKind::Print);
    ASSERT_TRUE(testing::runCommand(mainFrame(), ID_FILE_PRINT));
    // The command still counts as handled after a cancel; only OnPrint raises this count, so 0
    // means that no page was drawn.
    EXPECT_EQ(static_cast<CTestView*>(mainFrame()->GetActiveView())->m_pagesPrinted, 0);
}

} // namespace
} // namespace app_test
