// A new notebook and an opened one come up ready for work: the active worksheet has the
// keyboard, so typing and Ctrl+End reach it without a click, and the notebook's tree shows
// the notebook and its sections open.
#include "app/cvd_notebook_app.h"
#include "app_started.h"
#include "notebook/nbk_browser.h"
#include "notebook/notebook_doc.h"
#include "notebook/notebook_entry.h"
#include "platform/classlib/frame.h"
#include "platform/classlib/ids.h"
#include "platform/classlib/testing/app_session.h"
#include "platform/classlib/testing/commands.h"
#include "platform/classlib/testing/input.h"
#include "platform/classlib/testing/session.h"
#include "platform/win/controls/common_controls.h"
#include "save_as.h"
#include "worksheet/dw_doc_item.h"
#include "worksheet_scenario.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

#include <gtest/gtest.h>

#include <string>

namespace {

class WorksheetFocus : public testing::AppStarted<testing::WorksheetScenario> {
protected:
    // A key pressed as a user presses it: to the widget that has Qt's keyboard focus.
    static void Press(int qtKey, const QString& text, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr) << "no widget has the keyboard";
        QKeyEvent down(QEvent::KeyPress, qtKey, modifiers, text);
        QCoreApplication::sendEvent(focus, &down);
        QKeyEvent up(QEvent::KeyRelease, qtKey, modifiers, text);
        QCoreApplication::sendEvent(focus, &up);
    }

    // Digits typed, then Enter.
    static void TypeAtFocus(const std::string& digits) {
        for (char c : digits)
            Press(Qt::Key_0 + (c - '0'), QString(QChar(c)));
        Press(Qt::Key_Return, QStringLiteral("\r"));
    }

    static bool Expanded(HWND tree, HTREEITEM node) {
        TVITEM item{};
        item.mask = TVIF_HANDLE | TVIF_STATE;
        item.hItem = node;
        item.stateMask = TVIS_EXPANDED;
        return node && SendMessage(tree, TVM_GETITEM, 0, reinterpret_cast<LPARAM>(&item)) &&
               (item.state & TVIS_EXPANDED) != 0;
    }

    // Every section and the notebook itself are open in the tree.
    static void ExpectTreeOpen(ONotebookDoc* notebook) {
        ONBKBrowser* browser = BrowserOf(notebook);
        ASSERT_NE(browser, nullptr);
        const HWND tree = browser->GetTreeWindow();
        const auto root = reinterpret_cast<HTREEITEM>(SendMessage(tree, TVM_GETNEXTITEM, TVGN_ROOT, 0));
        EXPECT_TRUE(Expanded(tree, root)) << "the notebook is open in its tree";
        ODWDocItem* sheet = FirstWorksheet(notebook);
        ASSERT_NE(sheet, nullptr);
        ONotebookEntry* entry = notebook->FindEntry(sheet->GetName());
        ASSERT_NE(entry, nullptr);
        for (ONotebookEntry* owner = entry->GetOwner(); owner && !owner->IsNotebook();
             owner = owner->GetOwner())
            EXPECT_TRUE(Expanded(tree, browser->FindNode(owner))) << "section " << owner->GetName().str();
    }
};

TEST_F(WorksheetFocus, ANewAndAnOpenedNotebookGiveTheWorksheetTheKeyboardAndShowTheirTreeOpen) {
    ONotebookApp* application = GetNotebookApp();
    ONotebookDoc* notebook = application->GetActiveNotebook();
    ASSERT_NE(notebook, nullptr);
    testing::pump();
    ODWDocItem* sheet = FirstWorksheet(notebook);
    ASSERT_NE(sheet, nullptr);

    TypeAtFocus("7");
    ASSERT_EQ(CellOf(sheet, 0, 0).GetType(), CellValue::kTagDouble) << "typing reached the new worksheet";
    EXPECT_EQ(CellOf(sheet, 0, 0).GetDouble(), 7);
    ExpectTreeOpen(notebook);

    const std::string path = (folder_ / "Focus.ONB").string();
    testing::SaveAsFile(app_->mainWindow(), path);
    CloseNotebook(app_->mainWindow(), notebook);
    ASSERT_EQ(application->GetOpenDocumentCount(), 0);

    auto* again = dynamic_cast<ONotebookDoc*>(application->OpenDocumentFile(path.c_str()));
    ASSERT_NE(again, nullptr);
    testing::pump();
    // The worksheet opened from the tree, as a double click or the Open button opens it, with
    // the keyboard in the tree.
    ONotebookEntry* entry = again->FindEntry("Data 1");
    ASSERT_NE(entry, nullptr);
    ONBKBrowser* browser = BrowserOf(again);
    ASSERT_NE(browser, nullptr);
    // The tree is clicked: its window becomes the active one, the worksheet that the open
    // brought back goes behind it.
    browser->GetParentFrame()->ActivateFrame();
    SetFocus(browser->GetTreeWindow());
    testing::pump();
    browser->OpenEntry(entry);
    testing::pump();
    ODWDocItem* reopened = FirstWorksheet(again);
    ASSERT_NE(reopened, nullptr);
    // Ctrl+End goes to the last used cell, typing replaces it.
    Press(Qt::Key_End, QString(), Qt::ControlModifier);
    TypeAtFocus("9");
    EXPECT_EQ(CellOf(reopened, 0, 0).GetDouble(), 9) << "typing reached the opened worksheet";
    ExpectTreeOpen(again);
    reopened->SetModified(FALSE);
    again->SetModifiedFlag(FALSE);
}

} // namespace
