// A person writes a report in the running program: File/New, Report; typed text; a heading
// made bold and larger, a word coloured, an indent and a tab stop set with the ruler; the
// notebook saved, closed and opened again, and the report is back with its formats. The
// report's "Contents" stream is read back by an independent compound-file reader, and a
// notebook whose "Contents" is damaged opens without that report, which it keeps as it is.
#include "app/cvd_notebook_app.h"
#include "external_programs.h"
#include "notebook/nbk_browser.h"
#include "notebook/new_item_dialog.h"
#include "notebook/notebook_doc.h"
#include "notebook/notebook_entry.h"
#include "notebook/notebook_test_util.h"
#include "notebook_parts.h"
#include "report/format_bar.h"
#include "report/pad_doc_item.h"
#include "report/pad_frame.h"
#include "report/pad_item_view.h"
#include "report/report_ids.h"
#include "report/report_pad_doc.h"

#include "platform/classlib/frame.h"
#include "platform/classlib/ids.h"
#include "platform/classlib/testing/app_session.h"
#include "platform/classlib/testing/commands.h"
#include "platform/classlib/testing/input.h"
#include "platform/classlib/testing/session.h"
#include "platform/win/dialogs.h"
#include "platform/win/winapi.h"

#include <QColor>
#include <QComboBox>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

using testing::BrowserOf;

namespace {

using ::testing::HasSubstr;
using namespace nbtest;

class ReportRoad : public testing::Session {
protected:
    static OPadDocItem* ReportOf(ONotebookDoc* notebook) {
        for (POSITION pos = notebook->GetStartPosition(); pos;)
            if (auto* item = dynamic_cast<OPadDocItem*>(notebook->GetNextItem(pos)))
                return item;
        return nullptr;
    }
    // Types the text into the window as keys: letters, digits, blanks; "\n" is Return and
    // "\t" Tab; capitals with Shift.
    static void Type(HWND window, const std::string& text) {
        for (char c : text) {
            const bool upper = c >= 'A' && c <= 'Z';
            int vk = c;
            if (c >= 'a' && c <= 'z')
                vk = c - 'a' + 'A';
            else if (c == ' ')
                vk = VK_SPACE;
            else if (c == '\n')
                vk = VK_RETURN;
            else if (c == '\t')
                vk = VK_TAB;
            if (upper)
                testing::key(window, VK_SHIFT, true);
            testing::key(window, vk, true);
            testing::key(window, vk, false);
            if (upper)
                testing::key(window, VK_SHIFT, false);
        }
    }
    static void Select(QTextEdit* edit, int start, int end) {
        QTextCursor cursor(edit->document());
        cursor.setPosition(start);
        cursor.setPosition(end, QTextCursor::KeepAnchor);
        edit->setTextCursor(cursor);
    }
    static QTextCharFormat FormatAt(QTextDocument* document, int position) {
        QTextCursor cursor(document);
        cursor.setPosition(position + 1);
        return cursor.charFormat();
    }
    // A press, a move by dx pixels (and dy) and a release on the ruler, as a mouse does.
    static void Drag(CPadRuler& ruler, CPoint from, int dx, int dy = 0) {
        const HWND window = ruler.GetSafeHwnd();
        ::SendMessage(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(from.x, from.y));
        ::SendMessage(window, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(from.x + dx / 2, from.y + dy / 2));
        ::SendMessage(window, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(from.x + dx, from.y + dy));
        ::SendMessage(window, WM_LBUTTONUP, 0, MAKELPARAM(from.x + dx, from.y + dy));
    }
    static CPoint Middle(const CRulerItem& item) { return item.GetHitRectPix().CenterPoint(); }

    TempDir folder_;
};

TEST_F(ReportRoad, WriteFormatSaveCloseAndOpen) {
    testing::AppSession app;
    ASSERT_TRUE(app.started());
    ONotebookApp* application = GetNotebookApp();
    CWnd* main = app.mainWindow();
    ONotebookDoc* notebook = application->GetActiveNotebook();
    ASSERT_NE(notebook, nullptr);
    ASSERT_TRUE(application->AreReportItemsEnabled());

    // File/New, Report.
    ui.expectDialog(IDD_NEW_ITEM, [](HWND dialog) {
        SendDlgItemMessage(dialog, IDC_NEW_ITEM_CATEGORY, CB_SETCURSEL, kNewCategoryText, 0);
        SendMessage(dialog, WM_COMMAND, MAKEWPARAM(IDC_NEW_ITEM_CATEGORY, CBN_SELCHANGE),
                    reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDC_NEW_ITEM_CATEGORY)));
        SendMessage(GetDlgItem(dialog, IDOK), BM_CLICK, 0, 0);
    });
    ASSERT_TRUE(testing::runCommand(main, ID_FILE_NEW));
    testing::pump();
    OPadDocItem* report = ReportOf(notebook);
    ASSERT_NE(report, nullptr);
    const std::string name = report->GetName().str();
    EXPECT_EQ(name, "Report 1");
    ONotebookEntry* entry = notebook->FindEntry(name.c_str());
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->GetKind(), kEntryReport);
    EXPECT_EQ(entry->GetStorageName().str(), "Report 1ONB");
    EXPECT_EQ(notebook->GetActiveItem(), report);
    OCVDPadItemView* view = report->GetPadView();
    ASSERT_NE(view, nullptr);
    auto* frame = dynamic_cast<CMainFrame*>(view->GetParentFrame());
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->GetActiveView(), view);
    QTextEdit* edit = view->GetTextEdit();
    ASSERT_NE(edit, nullptr);

    // Typing: a heading, a paragraph, and a line with a tab.
    const HWND text = view->GetRichEditWindow();
    Type(text, "Results\nThe yield rose by ten percent\nMass\t12");
    QTextDocument* document = edit->document();
    EXPECT_EQ(document->toPlainText().toStdString(), "Results\nThe yield rose by ten percent\nMass\t12");
    EXPECT_TRUE(report->IsModified());

    // The heading bold (Format/Bold) and larger (the format bar's size box).
    Select(edit, 0, 7);
    ASSERT_TRUE(testing::commandState(main, ID_CHAR_BOLD).enabled);
    ASSERT_TRUE(testing::runCommand(main, ID_CHAR_BOLD));
    QComboBox* size = frame->GetFormatBar().GetSizeBox();
    ASSERT_NE(size, nullptr);
    size->setEditText("18");
    emit size->textActivated("18");
    EXPECT_EQ(testing::commandState(main, ID_CHAR_BOLD).check, 1);

    // "yield" in red, through the colour dialog.
    const int yield = static_cast<int>(document->toPlainText().indexOf("yield"));
    Select(edit, yield, yield + 5);
    ui.expectColor(RGB(200, 0, 0));
    ASSERT_TRUE(testing::runCommand(main, ID_CHAR_COLOR));

    // The last paragraph indented by half an inch and given a tab stop at two inches, with
    // the ruler. At 96 pixels per inch, 48 pixels are 720 twips.
    const int mass = static_cast<int>(document->toPlainText().indexOf("Mass"));
    Select(edit, mass, mass);
    testing::idle();
    CPadRuler& ruler = frame->GetRuler();
    ASSERT_EQ(ruler.GetIndentItem().GetHorzPosTwips(), 0);
    Drag(ruler, Middle(ruler.GetLeftMarginItem().GetPrimary()), 48);
    CPoint tabAt(ruler.XTwipsToClient(2880), Middle(ruler.GetRightMarginItem()).y);
    Drag(ruler, tabAt, 0);
    CParaFormat pf;
    view->GetParaFormatSelection(pf);
    EXPECT_EQ(pf.dxStartIndent, 720);
    EXPECT_EQ(pf.dxOffset, 0);
    ASSERT_EQ(pf.cTabCount, 1);
    EXPECT_EQ(pf.rgxTabs[0], 2880);

    // Saved, closed, opened.
    const std::string path = folder_.File("Report.ONB");
    ui.expectFile(path);
    ASSERT_TRUE(testing::runCommand(main, ID_FILE_SAVE_AS));
    testing::pump();
    EXPECT_FALSE(report->IsModified());
    BrowserOf(notebook)->GetParentFrame()->ActivateFrame();
    testing::pump();
    ASSERT_TRUE(testing::runCommand(main, ID_FILE_CLOSE));
    testing::pump();

    // The report's stream as another reader sees it: rich text with the formats.
    const OleFileListing listing = ReadWithOlefile(path);
    ASSERT_TRUE(listing.streams.count("Report 1ONB/Contents"));
    ASSERT_TRUE(listing.streams.count("Report 1ONB/ONBVersion"));
    ASSERT_TRUE(listing.streams.count("Report 1ONB/ONBSummaryInformation"));
    const Bytes& contents = listing.streams.at("Report 1ONB/Contents");
    const std::string rtf(contents.begin(), contents.end());
    EXPECT_EQ(rtf.rfind("{\\rtf1", 0), 0u);
    EXPECT_THAT(rtf, HasSubstr("Results"));
    EXPECT_THAT(rtf, HasSubstr("\\b"));
    EXPECT_THAT(rtf, HasSubstr("\\fs36"));
    EXPECT_THAT(rtf, HasSubstr("\\red200\\green0\\blue0"));
    EXPECT_THAT(rtf, HasSubstr("\\li720"));
    EXPECT_THAT(rtf, HasSubstr("\\tx2880"));

    CDocument* reopened = application->OpenDocumentFile(path.c_str());
    ASSERT_NE(reopened, nullptr);
    testing::pump();
    auto* again = dynamic_cast<ONotebookDoc*>(reopened);
    ASSERT_NE(again, nullptr);
    if (!ReportOf(again)) {
        ONotebookEntry* saved = again->FindEntry(name.c_str());
        ASSERT_NE(saved, nullptr);
        BrowserOf(again)->OpenItem(saved);
        testing::pump();
    }
    report = ReportOf(again);
    ASSERT_NE(report, nullptr);
    EXPECT_FALSE(report->IsModified());
    view = report->GetPadView();
    ASSERT_NE(view, nullptr);
    document = view->GetTextDocument();
    ASSERT_NE(document, nullptr);
    EXPECT_EQ(document->toPlainText().toStdString(), "Results\nThe yield rose by ten percent\nMass\t12");
    const QTextCharFormat heading = FormatAt(document, 0);
    EXPECT_EQ(heading.fontWeight(), QFont::Bold);
    EXPECT_DOUBLE_EQ(heading.fontPointSize(), 18.0);
    const QTextCharFormat word =
        FormatAt(document, static_cast<int>(document->toPlainText().indexOf("yield")));
    EXPECT_EQ(word.foreground().color(), QColor(200, 0, 0));
    EXPECT_NE(
        FormatAt(document, static_cast<int>(document->toPlainText().indexOf("rose"))).foreground().color(),
        QColor(200, 0, 0));
    Select(view->GetTextEdit(), static_cast<int>(document->toPlainText().indexOf("Mass")),
           static_cast<int>(document->toPlainText().indexOf("Mass")));
    view->GetParaFormatSelection(pf);
    EXPECT_EQ(pf.dxStartIndent, 720);
    ASSERT_EQ(pf.cTabCount, 1);
    EXPECT_EQ(pf.rgxTabs[0], 2880);
    again->SetModifiedFlag(FALSE);
}

TEST_F(ReportRoad, ADamagedContentsStreamIsRefusedAndKeptByteForByte) {
    ASSERT_TRUE(testing::HasProgram("python3:olefile"));
    testing::AppSession app;
    ASSERT_TRUE(app.started());
    ONotebookApp* application = GetNotebookApp();
    ONotebookDoc* notebook = application->GetActiveNotebook();
    ASSERT_NE(notebook, nullptr);
    ASSERT_TRUE(notebook->NewReport());
    OPadDocItem* report = ReportOf(notebook);
    ASSERT_NE(report, nullptr);
    Type(report->GetPadView()->GetRichEditWindow(), "Kept text\nand a second paragraph");
    const std::string good = folder_.File("Good.ONB");
    ui.expectFile(good);
    ASSERT_TRUE(testing::runCommand(app.mainWindow(), ID_FILE_SAVE_AS));
    testing::pump();

    // The same notebook with its report's rich text cut off in the middle of a group.
    OleFileListing listing = ReadWithOlefile(good);
    Bytes& contents = listing.streams.at("Report 1ONB/Contents");
    const std::string rtf(contents.begin(), contents.end());
    const std::size_t cut = rtf.find("and a");
    ASSERT_NE(cut, std::string::npos);
    contents.resize(cut + 5);
    const Bytes damagedContents = contents;
    const std::string damaged = folder_.File("Damaged.ONB");
    WriteCompoundFile(damaged, listing.streams);

    // The report was open at the save, so the notebook opens it again: one message names it,
    // and the rest of the notebook opens; the report is not shown with what could be read.
    ui.expectMessageBox("Unable to read the item Report 1: it is damaged and was not opened.", IDOK);
    CDocument* opened = application->OpenDocumentFile(damaged.c_str());
    ASSERT_NE(opened, nullptr);
    testing::pump();
    auto* again = dynamic_cast<ONotebookDoc*>(opened);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(ReportOf(again), nullptr);
    ASSERT_NE(again->FindEntry("Report 1"), nullptr) << "the entry stays for a later try";

    // A save of the notebook keeps the report as the file held it.
    ASSERT_TRUE(again->DoSave(damaged.c_str(), TRUE));
    testing::pump();
    EXPECT_EQ(ReadWithOlefile(damaged).streams.at("Report 1ONB/Contents"), damagedContents);
    notebook->SetModifiedFlag(FALSE);
}

} // namespace
