// The page view's Edit commands in the running program: Select All and Copy on one page,
// Paste on another gives it the same picture as one undo step, Cut and Clear take the
// selection away and Undo brings it back; the commands are enabled only when they can act.
#include "app_started.h"
#include "list_box_texts.h"
#include "page_scenario.h"

#include "app/cvd_notebook_app.h"
#include "engines/pagewin/attributes_api.h"
#include "engines/pagewin/messages_api.h"
#include "notebook/notebook_doc.h"
#include "page/cvd_page_client_item_view.h"
#include "page/page_client_item.h"
#include "page/paste_format_dlg.h"
#include "platform/classlib/ids.h"
#include "platform/classlib/testing/app_session.h"
#include "platform/classlib/testing/commands.h"
#include "platform/win/controls/messages.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using ::testing::HasSubstr;

class PageEditCommands : public testing::AppStarted<testing::PageScenario> {
protected:
    static LRESULT Graphs(OPageClientItem* page) {
        return page->SendPageMessage(pagewin::message::kGetPageAttribute, pagewin::kPageGraphCount, 0);
    }
    static bool Enabled(OCVDPageClientItemView* view, UINT id) {
        return testing::commandState(view, id).enabled;
    }
    // A page with a graph and a second, empty page in the program's notebook, with their views.
    void MakePages(CWnd* mainWindow) {
        ONotebookDoc* notebook = GetNotebookApp()->GetActiveNotebook();
        source_ = NewPage(mainWindow, notebook);
        ASSERT_NE(source_, nullptr);
        ASSERT_TRUE(AddGraph(source_));
        ASSERT_EQ(NewPage(mainWindow, notebook), source_);
        target_ = OpenPage(notebook, "Graph Page 2");
        ASSERT_NE(target_, nullptr);
        ASSERT_NE(target_, source_);
        from_ = ViewOf(source_);
        to_ = ViewOf(target_);
    }

    OPageClientItem* source_ = nullptr;
    OPageClientItem* target_ = nullptr;
    OCVDPageClientItemView* from_ = nullptr;
    OCVDPageClientItemView* to_ = nullptr;
};

TEST_F(PageEditCommands, CopyAndPasteCarryAGraphToAnotherPageAsOneUndoStep) {
    ASSERT_NO_FATAL_FAILURE(MakePages(app_->mainWindow()));
    const QImage blank = Picture(target_);

    // Nothing selected: nothing to copy, cut or clear.
    source_->SendPageMessage(pagewin::message::kSetPageAttribute, pagewin::kPageSelection, 0);
    for (const UINT id : {ID_EDIT_COPY, ID_EDIT_CUT, ID_EDIT_CLEAR})
        EXPECT_FALSE(Enabled(from_, id)) << id;

    EXPECT_TRUE(testing::runCommand(from_, ID_EDIT_SELECT_ALL));
    for (const UINT id : {ID_EDIT_COPY, ID_EDIT_CUT, ID_EDIT_CLEAR})
        EXPECT_TRUE(Enabled(from_, id)) << id;
    EXPECT_TRUE(testing::runCommand(from_, ID_EDIT_COPY));
    EXPECT_EQ(Graphs(source_), 1) << "a copy leaves the page as it was";

    ASSERT_EQ(Graphs(target_), 0);
    ASSERT_TRUE(Enabled(to_, ID_EDIT_PASTE));
    EXPECT_TRUE(testing::runCommand(to_, ID_EDIT_PASTE));
    EXPECT_EQ(Graphs(target_), 1);
    EXPECT_TRUE(Picture(target_) == Picture(source_)) << "the pasted graph draws where the copied one does";
    ASSERT_NO_FATAL_FAILURE(UndoStep(to_, "Pasting Page Object\tCtrl+Z"));
    EXPECT_EQ(Graphs(target_), 0);
    EXPECT_TRUE(Picture(target_) == blank);
    ui.expectMessageBox(HasSubstr("Save changes"), IDNO);
}

// Paste Special lists the forms of page objects on the clipboard and pastes the one chosen, as
// its own undo step; with nothing a page takes on the clipboard it is disabled.
TEST_F(PageEditCommands, PasteSpecialPastesTheChosenFormAsOneUndoStep) {
    ASSERT_NO_FATAL_FAILURE(MakePages(app_->mainWindow()));

    ::OpenClipboard(nullptr);
    ::EmptyClipboard();
    ::CloseClipboard();
    EXPECT_FALSE(Enabled(to_, ID_EDIT_PASTE_SPECIAL)) << "nothing a page takes";

    EXPECT_TRUE(testing::runCommand(from_, ID_EDIT_SELECT_ALL));
    EXPECT_TRUE(testing::runCommand(from_, ID_EDIT_COPY));
    ASSERT_TRUE(Enabled(to_, ID_EDIT_PASTE_SPECIAL));

    // Cancel pastes nothing.
    ui.expectDialog(IDD_PASTE_FORMAT, [](HWND dialog) { ::SendMessage(dialog, WM_COMMAND, IDCANCEL, 0); });
    EXPECT_TRUE(testing::runCommand(to_, ID_EDIT_PASTE_SPECIAL));
    EXPECT_EQ(Graphs(target_), 0);

    // Both forms are offered, the newer first, each telling what it does; the older is chosen.
    std::vector<std::string> forms;
    std::string result;
    ui.expectDialog(IDD_PASTE_FORMAT, [&](HWND dialog) {
        const HWND list = ::GetDlgItem(dialog, IDC_PASTE_FORMAT_FORMATS);
        forms = testing::ListBoxTexts(list);
        ::SendMessage(list, LB_SETCURSEL, 1, 0);
        ::SendMessage(dialog, WM_COMMAND, MAKEWPARAM(IDC_PASTE_FORMAT_FORMATS, LBN_SELCHANGE),
                      reinterpret_cast<LPARAM>(list));
        char text[256] = {};
        ::GetDlgItemText(dialog, IDC_PASTE_FORMAT_RESULT, text, sizeof text);
        result = text;
        ::SendMessage(dialog, WM_COMMAND, IDOK, 0);
    });
    EXPECT_TRUE(testing::runCommand(to_, ID_EDIT_PASTE_SPECIAL));
    EXPECT_EQ(forms,
              (std::vector<std::string>{"Graph Page Objects", "Graph Page Objects (Earlier Version)"}));
    EXPECT_THAT(result, HasSubstr("earlier version"));
    EXPECT_EQ(Graphs(target_), 1);
    EXPECT_TRUE(Picture(target_) == Picture(source_));
    EXPECT_EQ(testing::commandState(to_, ID_EDIT_UNDO).text, "Pasting Special Page Object\tCtrl+Z");
    EXPECT_TRUE(testing::runCommand(to_, ID_EDIT_UNDO));
    EXPECT_EQ(Graphs(target_), 0);
    ui.expectMessageBox(HasSubstr("Save changes"), IDNO);
}

TEST_F(PageEditCommands, CutAndClearTakeTheSelectionAwayAndUndoBringsItBack) {
    OPageClientItem* page = NewPage(app_->mainWindow(), GetNotebookApp()->GetActiveNotebook());
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(AddGraph(page));
    OCVDPageClientItemView* view = ViewOf(page);
    const QImage withGraph = Picture(page);

    struct Case {
        UINT command;
        const char* undoText;
        bool fillsClipboard;
    };
    for (const Case& c : {Case{ID_EDIT_CUT, "Cutting Page Object\tCtrl+Z", true},
                          Case{ID_EDIT_CLEAR, "Clearing Page Objects\tCtrl+Z", false}}) {
        SCOPED_TRACE(c.command);
        ASSERT_TRUE(testing::runCommand(view, ID_EDIT_SELECT_ALL));
        EXPECT_TRUE(testing::runCommand(view, c.command));
        EXPECT_EQ(Graphs(page), 0);
        EXPECT_FALSE(Enabled(view, ID_EDIT_CLEAR)) << "nothing is left selected";
        EXPECT_EQ(testing::commandState(view, ID_EDIT_UNDO).text, c.undoText);
        if (c.fillsClipboard) {
            EXPECT_TRUE(Enabled(view, ID_EDIT_PASTE));
        }
        EXPECT_TRUE(testing::runCommand(view, ID_EDIT_UNDO));
        EXPECT_EQ(Graphs(page), 1);
        EXPECT_TRUE(Picture(page) == withGraph);
    }
    ui.expectMessageBox(HasSubstr("Save changes"), IDNO);
}

} // namespace
