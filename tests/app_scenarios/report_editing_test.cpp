// Working in a report window of the running program: the ruler over the text follows the
// selection and its markers change the paragraph; the text can be made read-only; File/Import
// replaces the text with a file's; closing the window keeps what was written.
#include "app/cvd_notebook_app.h"
#include "notebook/nbk_browser.h"
#include "notebook/notebook_doc.h"
#include "notebook/notebook_entry.h"
#include "notebook/notebook_test_util.h"
#include "report/pad_doc_item.h"
#include "report/pad_frame.h"
#include "report/pad_item_view.h"
#include "report/pad_services.h"
#include "report/report_ids.h"
#include "report/report_pad_doc.h"

#include "platform/classlib/frame.h"
#include "platform/classlib/ids.h"
#include "platform/classlib/testing/app_session.h"
#include "platform/classlib/testing/commands.h"
#include "platform/classlib/testing/session.h"
#include "platform/win/winapi.h"

#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QWidget>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace {

using ::testing::HasSubstr;
using namespace nbtest;

class ReportEditing : public testing::Session {
protected:
    void Start(testing::AppSession& app) {
        ASSERT_TRUE(app.started());
        main_ = app.mainWindow();
        notebook_ = GetNotebookApp()->GetActiveNotebook();
        ASSERT_NE(notebook_, nullptr);
        ASSERT_TRUE(notebook_->NewReport());
        report_ = Report();
        ASSERT_NE(report_, nullptr);
        view_ = report_->GetPadView();
        ASSERT_NE(view_, nullptr);
        frame_ = dynamic_cast<CMainFrame*>(view_->GetParentFrame());
        ASSERT_NE(frame_, nullptr);
        edit_ = view_->GetTextEdit();
        ASSERT_NE(edit_, nullptr);
    }
    OPadDocItem* Report() const {
        for (POSITION pos = notebook_->GetStartPosition(); pos;)
            if (auto* item = dynamic_cast<OPadDocItem*>(notebook_->GetNextItem(pos)))
                return item;
        return nullptr;
    }
    void Caret(int position) {
        QTextCursor cursor(edit_->document());
        cursor.setPosition(position);
        edit_->setTextCursor(cursor);
        testing::idle();
    }
    void Press(CPoint at) { Send(WM_LBUTTONDOWN, MK_LBUTTON, at); }
    void Move(CPoint at) { Send(WM_MOUSEMOVE, MK_LBUTTON, at); }
    void Release(CPoint at) { Send(WM_LBUTTONUP, 0, at); }
    void Send(UINT message, WPARAM flags, CPoint at) {
        ::SendMessage(frame_->GetRuler().GetSafeHwnd(), message, flags, MAKELPARAM(at.x, at.y));
    }
    CParaFormat Paragraph() const {
        CParaFormat pf;
        view_->GetParaFormatSelection(pf);
        return pf;
    }

    CWnd* main_ = nullptr;
    ONotebookDoc* notebook_ = nullptr;
    OPadDocItem* report_ = nullptr;
    OCVDPadItemView* view_ = nullptr;
    CMainFrame* frame_ = nullptr;
    QTextEdit* edit_ = nullptr;
    TempDir folder_;
};

TEST_F(ReportEditing, TheRulerFollowsTheSelectionAndItsMarkersSetTheParagraph) {
    testing::AppSession app;
    Start(app);
    edit_->setPlainText("First paragraph\nSecond paragraph");
    CPadRuler& ruler = frame_->GetRuler();

    // The ruler's 0 is where the text starts on the screen.
    CPoint textStart(view_->GetFormattingLeft(), 0);
    view_->ClientToScreen(&textStart);
    ruler.ScreenToClient(&textStart);
    Caret(0);
    EXPECT_EQ(ruler.XTwipsToClient(0), textStart.x);
    EXPECT_EQ(ruler.PrintWidth(), view_->GetTextWidthTwips());
    EXPECT_EQ(ruler.GetRightMarginItem().GetHorzPosTwips(), view_->GetTextWidthTwips());

    // A format set in the second paragraph shows on the ruler when the caret goes there.
    Caret(20);
    CParaFormat pf;
    pf.dwMask = PFM_STARTINDENT | PFM_OFFSET | PFM_RIGHTINDENT | PFM_TABSTOPS;
    pf.dxStartIndent = 1440;
    pf.dxOffset = -720;
    pf.dxRightIndent = 1440;
    pf.cTabCount = 2;
    pf.rgxTabs[0] = 2160;
    pf.rgxTabs[1] = 4320;
    view_->SetParaFormat(pf);
    Caret(0);
    EXPECT_EQ(ruler.GetIndentItem().GetHorzPosTwips(), 0);
    EXPECT_EQ(ruler.GetTabCount(), 0);
    Caret(20);
    EXPECT_EQ(ruler.GetIndentItem().GetHorzPosTwips(), 1440);
    EXPECT_EQ(ruler.GetLeftMarginItem().GetHorzPosTwips(), 720);
    EXPECT_EQ(ruler.GetRightMarginItem().GetHorzPosTwips(), view_->GetTextWidthTwips() - 1440);
    ASSERT_EQ(ruler.GetTabCount(), 2);
    EXPECT_EQ(ruler.GetTab(1).GetHorzPosTwips(), 4320);
    EXPECT_EQ(ruler.GetIndentItem().GetHitRectPix().CenterPoint().x, textStart.x + 96);

    // The left margin's triangle moves the following lines only; its line shows on the text
    // while it is dragged.
    const CPoint triangle = ruler.GetLeftMarginItem().GetSecondary().GetHitRectPix().CenterPoint();
    Press(triangle);
    EXPECT_NE(ruler.GetFocusLine(), nullptr);
    Move(CPoint(triangle.x + 24, triangle.y));
    Release(CPoint(triangle.x + 24, triangle.y));
    EXPECT_EQ(ruler.GetFocusLine(), nullptr);
    EXPECT_EQ(Paragraph().dxStartIndent, 1440);
    EXPECT_EQ(Paragraph().dxOffset, -360);

    // The box carries the first-line indent along.
    const CPoint box = ruler.GetLeftMarginItem().GetPrimary().GetHitRectPix().CenterPoint();
    Press(box);
    Release(CPoint(box.x - 48, box.y));
    EXPECT_EQ(Paragraph().dxStartIndent, 720);
    EXPECT_EQ(Paragraph().dxOffset, -360);

    // The right margin cannot cross the text's end.
    const CPoint right = ruler.GetRightMarginItem().GetHitRectPix().CenterPoint();
    Press(right);
    Release(CPoint(right.x + 500, right.y));
    EXPECT_EQ(Paragraph().dxRightIndent, 0);

    // A tab dragged off the ruler is gone from the paragraph; one dragged along moves.
    const CPoint first = ruler.GetTab(0).GetHitRectPix().CenterPoint();
    Press(first);
    Release(CPoint(first.x, first.y + 80));
    pf = Paragraph();
    ASSERT_EQ(pf.cTabCount, 1);
    EXPECT_EQ(pf.rgxTabs[0], 4320);
    const CPoint second = ruler.GetTab(0).GetHitRectPix().CenterPoint();
    Press(second);
    Release(CPoint(second.x + 96, second.y));
    pf = Paragraph();
    ASSERT_EQ(pf.cTabCount, 1);
    EXPECT_EQ(pf.rgxTabs[0], 5760);
    // The first paragraph kept its own format all along.
    Caret(0);
    EXPECT_EQ(Paragraph().dxStartIndent, 0);
    EXPECT_EQ(Paragraph().cTabCount, 0);
    notebook_->SetModifiedFlag(FALSE);
    report_->SetModified(FALSE);
}

TEST_F(ReportEditing, ThirtyTwoTabsAreAsManyAsAParagraphHolds) {
    testing::AppSession app;
    Start(app);
    edit_->setPlainText("Tabs");
    Caret(0);
    CPadRuler& ruler = frame_->GetRuler();
    const int y = ruler.GetRightMarginItem().GetHitRectPix().CenterPoint().y;
    for (int i = 1; i <= CPadRuler::kMaxTabStops + 3; ++i) {
        const CPoint at(ruler.XTwipsToClient(i * 240), y);
        Press(at);
        Release(at);
    }
    const CParaFormat pf = Paragraph();
    ASSERT_EQ(pf.cTabCount, CPadRuler::kMaxTabStops);
    EXPECT_EQ(pf.rgxTabs[0], 240);
    EXPECT_EQ(pf.rgxTabs[CPadRuler::kMaxTabStops - 1], CPadRuler::kMaxTabStops * 240);
    notebook_->SetModifiedFlag(FALSE);
    report_->SetModified(FALSE);
}

TEST_F(ReportEditing, ReadOnlyStopsTypingUntilItIsSwitchedOff) {
    testing::AppSession app;
    Start(app);
    report_->SetReadOnly(TRUE);
    EXPECT_TRUE(edit_->isReadOnly());
    report_->SetReadOnly(FALSE);
    EXPECT_FALSE(edit_->isReadOnly());
    // Switching off twice leaves the text writable (it does not toggle).
    report_->SetReadOnly(FALSE);
    EXPECT_FALSE(edit_->isReadOnly());
    notebook_->SetModifiedFlag(FALSE);
}

TEST_F(ReportEditing, ImportReplacesTheTextAndAFailedImportChangesNothing) {
    testing::AppSession app;
    Start(app);
    edit_->setPlainText("Before");
    report_->SetModified(FALSE);
    const std::string rtf = folder_.File("notes.rtf");
    std::ofstream(rtf) << "{\\rtf1\\ansi {\\b Imported} text\\par}";

    // Cancelled: nothing changes.
    ui.expectCancel(testing::QuestionKind::File);
    ASSERT_TRUE(testing::runCommand(main_, kFileImportCommand));
    EXPECT_EQ(edit_->toPlainText().toStdString(), "Before");
    EXPECT_FALSE(report_->IsModified());

    // A damaged file: reported, the text as it was.
    const std::string damaged = folder_.File("cut.rtf");
    std::ofstream(damaged) << "{\\rtf1\\ansi {\\b Cut off";
    ui.expectFile(damaged);
    ui.expectMessageBox(HasSubstr("Unexpected file format"), IDOK);
    ASSERT_TRUE(testing::runCommand(main_, kFileImportCommand));
    EXPECT_EQ(edit_->toPlainText().toStdString(), "Before");

    ui.expectFile(rtf);
    ASSERT_TRUE(testing::runCommand(main_, kFileImportCommand));
    testing::pump();
    EXPECT_EQ(edit_->toPlainText().toStdString(), "Imported text");
    EXPECT_TRUE(report_->IsModified());
    EXPECT_EQ(report_->GetReportDoc()->GetTitle().str(), report_->GetName().str());
    notebook_->SetModifiedFlag(FALSE);
    report_->SetModified(FALSE);
}

TEST_F(ReportEditing, ClosingTheWindowKeepsTheTextInTheNotebook) {
    testing::AppSession app;
    Start(app);
    const std::string name = report_->GetName().str();
    edit_->setPlainText("Written before closing");
    ASSERT_TRUE(report_->IsModified());
    // A second report gets a name of its own.
    ASSERT_TRUE(notebook_->NewReport());
    EXPECT_NE(notebook_->FindEntry("Report 2"), nullptr);

    frame_->ActivateFrame();
    testing::pump();
    ASSERT_TRUE(testing::runCommand(main_, ID_FILE_CLOSE));
    testing::pump();
    ONotebookEntry* entry = notebook_->FindEntry(name.c_str());
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(Report()->GetName().str(), "Report 2");
    EXPECT_TRUE(notebook_->IsModified());

    // Opened again from the notebook's tree, with what was written.
    ONotebookItem* item = nullptr;
    ASSERT_TRUE(notebook_->OpenEntry(entry, &item, TRUE));
    auto* again = dynamic_cast<OPadDocItem*>(item);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->GetPadView()->GetTextDocument()->toPlainText().toStdString(), "Written before closing");
    EXPECT_FALSE(again->IsModified());
    notebook_->SetModifiedFlag(FALSE);
}

} // namespace
