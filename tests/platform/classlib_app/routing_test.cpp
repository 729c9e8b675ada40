// Commands through frames: the route from the active view to the main frame, and commands
// nobody handles.
#include "test_app.h"

#include "platform/classlib/ids.h"
#include "platform/classlib/testing/commands.h"
#include "platform/classlib/testing/input.h"

#include <gtest/gtest.h>

namespace app_test {
namespace {

using testing::commandState;
using testing::runCommand;

class Routing : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        ASSERT_TRUE(Start());
        ASSERT_NE(app().m_pTemplate->OpenDocumentFile(nullptr), nullptr);
        testing::pump();
        journal().clear();
    }
};

TEST_F(Routing, GoesFromTheViewToTheMainFrame) {
    // Each target records the command and lets it go on.
    ASSERT_TRUE(runCommand(mainFrame(), kRoute));
    EXPECT_EQ(journal(), (std::vector<std::string>{"view", "document", "template", "child", "application",
                                                   "main", "application"}));
}

TEST_F(Routing, EachTargetAnswersItsOwnCommands) {
    struct Case {
        UINT id;
        const char* target;
    };
    const Case cases[] = {
        {kViewCmd, "view:Doc1"}, {kDocCmd, "document:Doc1"}, {kTemplCmd, "template"},
        {kChildCmd, "child"},    {kAppCmd, "application"},   {kMainCmd, "main"},
    };
    for (const Case& c : cases) {
        journal().clear();
        const testing::CommandState state = commandState(mainFrame(), c.id);
        EXPECT_TRUE(state.enabled) << c.id;
        EXPECT_TRUE(state.commandRowFound) << c.id;
        EXPECT_TRUE(runCommand(mainFrame(), c.id)) << c.id;
        EXPECT_EQ(journal(), std::vector<std::string>{c.target}) << c.id;
    }
    // Entering at the child frame, as from a bar the child owns, the command still reaches the
    // application.
    journal().clear();
    CMDIChildWnd* child = mainFrame()->MDIGetActive();
    ASSERT_NE(child, nullptr);
    EXPECT_TRUE(runCommand(child, kAppCmd));
    EXPECT_EQ(journal(), std::vector<std::string>{"application"});
}

TEST_F(Routing, ACommandNobodyHandlesIsDisabledAndDoesNothing) {
    const testing::CommandState state = commandState(mainFrame(), kNobody);
    EXPECT_FALSE(state.enabled);
    EXPECT_FALSE(state.commandRowFound);
    EXPECT_FALSE(runCommand(mainFrame(), kNobody));
    // A WM_COMMAND that arrives anyway is checked again and dropped.
    SendMessage(mainFrame()->m_hWnd, WM_COMMAND, MAKEWPARAM(kNobody, 0), 0);
    EXPECT_TRUE(journal().empty());

    // The Edit menu shows it: Undo has no handler and is greyed, Route and the view's command
    // are enabled.
    const std::vector<testing::MenuItemState> edit = testing::openMenu(mainFrame(), "Edit");
    ASSERT_EQ(edit.size(), 3u);
    EXPECT_EQ(edit[0].id, ID_EDIT_UNDO);
    EXPECT_FALSE(edit[0].enabled);
    EXPECT_TRUE(edit[1].enabled);
    EXPECT_TRUE(edit[2].enabled);
}

TEST_F(Routing, TheChildsAcceleratorsComeBeforeTheFrames) {
    // Ctrl+R is the template's accelerator for the routed command, typed in the view.
    CView* view = mainFrame()->GetActiveView();
    ASSERT_NE(view, nullptr);
    testing::key(view->m_hWnd, VK_CONTROL, true);
    testing::key(view->m_hWnd, 'R', true);
    testing::key(view->m_hWnd, 'R', false);
    testing::key(view->m_hWnd, VK_CONTROL, false);
    testing::pump();
    ASSERT_FALSE(journal().empty());
    EXPECT_EQ(journal().front(), "view");
}

} // namespace
} // namespace app_test
