// The worksheet's frame in the running program: its caption names the worksheet and its link
// with the sibling statistics program, with the mark of unsaved changes; closing a linked
// worksheet asks first.
#include "app/cvd_notebook_app.h"
#include "app/mdi_frame_dw_view.h"
#include "app_started.h"
#include "worksheet/cvd_dw_client_item_view.h"
#include "worksheet/dw_doc_item.h"

#include "notebook/notebook_doc.h"
#include "notebook/notebook_entry.h"

#include "platform/classlib/testing/app_session.h"
#include "platform/classlib/testing/commands.h"
#include "platform/classlib/testing/session.h"
#include "platform/win/winapi.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class WorksheetFrame : public testing::AppStarted<testing::Session> {
protected:
    // The first worksheet of the notebook the program starts with.
    void Open() {
        ONotebookDoc* notebook = GetNotebookApp()->GetActiveNotebook();
        ASSERT_NE(notebook, nullptr);
        POSITION pos = notebook->GetStartPosition();
        item = notebook->GetNextDWDocItem(pos);
        ASSERT_NE(item, nullptr);
        view = dynamic_cast<OCVDDWClientItemView*>(item->GetView());
        ASSERT_NE(view, nullptr);
        frame = dynamic_cast<OMDIFrameDWView*>(view->GetParentFrame());
        ASSERT_NE(frame, nullptr);
    }
    std::string Caption() {
        CString text;
        frame->GetWindowText(text);
        return text.GetString();
    }

    ODWDocItem* item = nullptr;
    OCVDDWClientItemView* view = nullptr;
    OMDIFrameDWView* frame = nullptr;
};

} // namespace

TEST_F(WorksheetFrame, TheCaptionNamesTheWorksheetItsLinkAndItsUnsavedChanges) {
    Open();
    const std::string name = item->GetName().GetString();
    ASSERT_FALSE(name.empty());

    struct Row {
        int level;
        std::string caption;
    };
    // A sheet of this program's engine names no link source.
    const Row rows[] = {{0, name}, {1, name + " - Ambrelled"}, {2, name + " - Ambrelled to "}, {-1, name}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.level);
        frame->SetLinkLevel(row.level);
        frame->OnUpdateFrameTitle(TRUE);
        EXPECT_EQ(Caption(), row.caption);
    }

    // A worksheet with unsaved changes keeps its mark when the caption is renewed.
    ONotebookEntry* entry = item->GetDocument()->FindEntry(item->GetName());
    ASSERT_NE(entry, nullptr);
    entry->SetFlag(kEntryChanged, TRUE);
    frame->OnUpdateFrameTitle(TRUE);
    EXPECT_EQ(Caption(), name + "*");
    entry->SetFlag(kEntryChanged, FALSE);
    frame->OnUpdateFrameTitle(TRUE);
    EXPECT_EQ(Caption(), name);
}

TEST_F(WorksheetFrame, ClosingALinkedWorksheetAsksAndCancelKeepsIt) {
    Open();
    const HWND grid = view->GetWorksheetWindow();
    frame->SetLinkLevel(1);
    ui.expectMessageBox(
        "Closing a Ambrelled window breaks the link. Press Ok to break the link and close this window.",
        IDCANCEL);
    EXPECT_EQ(::SendMessage(view->GetSafeHwnd(), WM_CLOSE, 0, 0), 0);
    EXPECT_TRUE(::IsWindow(grid));
    EXPECT_EQ(ui.questions().size(), 1u);

    // Without a link nothing is asked.
    frame->SetLinkLevel(0);
    ::SendMessage(view->GetSafeHwnd(), WM_CLOSE, 0, 0);
    EXPECT_EQ(ui.questions().size(), 1u);
    EXPECT_TRUE(::IsWindow(grid));
}
