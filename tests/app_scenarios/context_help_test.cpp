// Context help in the running program: the Standard bar's Help button (or Shift+F1) puts the
// main window in help mode; the next click names a tool bar button's command or the window
// it hits, a menu command names itself, and Escape leaves without help. Nothing clicked in
// help mode is carried out.
#include "app/main_frame.h"
#include "app/notebook_app.h"
#include "app_started.h"
#include "notebook/item_view.h"
#include "notebook/notebook_doc.h"
#include "notebook/notebook_ids.h"
#include "notebook_parts.h"
#include "platform/classlib/frame.h"
#include "platform/classlib/ids.h"
#include "platform/classlib/testing/app_session.h"
#include "platform/classlib/testing/commands.h"
#include "platform/classlib/testing/input.h"
#include "platform/classlib/testing/session.h"
#include "platform/win/help.h"
#include "worksheet/dw_doc_item.h"

#include <gtest/gtest.h>

#include <vector>

using testing::WorksheetCount;

namespace {

class ContextHelp : public testing::AppStarted<testing::Session> {
protected:
    static std::vector<ULONG_PTR> Contexts() {
        std::vector<ULONG_PTR> contexts;
        for (const win::HelpRequest& request : win::HelpRequests())
            if (request.command == HELP_CONTEXT)
                contexts.push_back(request.data);
        return contexts;
    }
};

TEST_F(ContextHelp, TheHelpButtonsNextClickNamesAButtonAWindowOrACommand) {
    auto* frame = dynamic_cast<OMainFrame*>(app_->mainWindow());
    ASSERT_NE(frame, nullptr);
    ONotebookDoc* notebook = GetNotebookApp()->GetActiveNotebook();
    ASSERT_NE(notebook, nullptr);
    CCVDToolBar* bar = frame->GetMainToolBar();
    testing::idle();
    const int helpButton = bar->CommandToIndex(ID_CONTEXT_HELP);
    ASSERT_GE(helpButton, 0);
    EXPECT_FALSE(bar->GetButtonStyle(helpButton) & TBBS_DISABLED);
    win::ClearHelpRequests();

    // The button starts help mode (and shows checked); a click on the Open button names its
    // command and opens nothing.
    CRect rect;
    bar->GetItemRect(helpButton, &rect);
    testing::click(bar->GetSafeHwnd(), rect.CenterPoint());
    testing::pump();
    ASSERT_TRUE(frame->IsInHelpMode());
    EXPECT_EQ(testing::commandState(frame, ID_CONTEXT_HELP).check, 1);
    bar->GetItemRect(bar->CommandToIndex(ID_FILE_OPEN), &rect);
    testing::click(bar->GetSafeHwnd(), rect.CenterPoint());
    testing::pump();
    EXPECT_FALSE(frame->IsInHelpMode());
    EXPECT_EQ(Contexts(), (std::vector<ULONG_PTR>{HID_BASE_COMMAND + ID_FILE_OPEN}));

    // Shift+F1, then a click in the worksheet: its frame's help.
    POSITION pos = notebook->GetStartPosition();
    ODWDocItem* worksheet = notebook->GetNextDWDocItem(pos);
    ASSERT_NE(worksheet, nullptr);
    OItemView* view = worksheet->GetView();
    ASSERT_NE(view, nullptr);
    CFrameWnd* child = view->GetParentFrame();
    ASSERT_NE(child, nullptr);
    ASSERT_NE(child->m_nIDHelp, 0u);
    win::ClearHelpRequests();
    testing::key(view->GetSafeHwnd(), VK_SHIFT, true);
    testing::key(view->GetSafeHwnd(), VK_F1, true);
    testing::key(view->GetSafeHwnd(), VK_F1, false);
    testing::key(view->GetSafeHwnd(), VK_SHIFT, false);
    testing::pump();
    ASSERT_TRUE(frame->IsInHelpMode());
    testing::click(view->GetSafeHwnd(), POINT{5, 5});
    testing::pump();
    EXPECT_EQ(Contexts(), (std::vector<ULONG_PTR>{HID_BASE_RESOURCE + child->m_nIDHelp}));

    // A menu command chosen in help mode names itself and is not carried out.
    win::ClearHelpRequests();
    ASSERT_TRUE(testing::runCommand(frame, ID_CONTEXT_HELP));
    const int worksheets = WorksheetCount(notebook);
    ::PostMessage(frame->GetSafeHwnd(), WM_COMMAND, kNewWorksheetItemCommand, 0);
    testing::pump();
    EXPECT_FALSE(frame->IsInHelpMode());
    EXPECT_EQ(WorksheetCount(notebook), worksheets);
    EXPECT_EQ(Contexts(), (std::vector<ULONG_PTR>{HID_BASE_COMMAND + kNewWorksheetItemCommand}));

    // Escape leaves help mode without help.
    win::ClearHelpRequests();
    ASSERT_TRUE(testing::runCommand(frame, ID_CONTEXT_HELP));
    testing::key(view->GetSafeHwnd(), VK_ESCAPE, true);
    testing::key(view->GetSafeHwnd(), VK_ESCAPE, false);
    testing::pump();
    EXPECT_FALSE(frame->IsInHelpMode());
    EXPECT_TRUE(Contexts().empty());
    EXPECT_EQ(testing::commandState(frame, ID_CONTEXT_HELP).check, 0);
}

} // namespace
