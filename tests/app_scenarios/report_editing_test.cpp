// Working in a report window of the running program: the ruler over the text follows the
// selection and its markers change the paragraph; the text can be made read-only; File/Import
// replaces the text with a file's; closing the window keeps what was written.
#include "app/cvd_notebook_app.h"
#include "notebook/nbk_browser.h"
#include "notebook/notebook_doc.h"
#include "notebook/notebook_entry.h"
#include "notebook/notebook_test_util.h"
#include "notebook/save_version_dialog.h"
#include "report/date_time_dialog.h"
#include "report/pad_doc_item.h"
#include "report/pad_frame.h"
#include "report/pad_item_view.h"
#include "report/pad_services.h"
#include "report/report_ids.h"
#include "report/report_pad_doc.h"
#include "report/report_parts.h"
#include "report/rtf_reader.h"
#include "report/rtf_writer.h"
#include "report_scenario.h"
#include "tests/external_programs.h"

#include "platform/classlib/frame.h"
#include "platform/classlib/ids.h"
#include "platform/classlib/testing/app_session.h"
#include "platform/classlib/testing/commands.h"
#include "platform/classlib/testing/session.h"
#include "platform/classlib/winapp.h"
#include "platform/win/dialogs.h"
#include "platform/win/winapi.h"

#include <QProcess>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextLayout>
#include <QUrl>
#include <QWidget>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace {

using ::testing::AllOf;
using ::testing::HasSubstr;
using namespace nbtest;

class ReportEditing : public testing::ReportScenario {
protected:
    // The notebook's first report.
    OPadDocItem* Report() const { return ReportOf(notebook_); }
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

// Tab stops count from the margin on the ruler, in the editor and in the rich text written: the
// text after a tab stands at the stop's place on the page whatever the paragraph's indent.
TEST_F(ReportEditing, TabStopsStandAtTheirPlaceOnThePageWhateverTheIndent) {
    testing::AppSession app;
    Start(app);
    edit_->setPlainText("a\tb");
    edit_->document()->setTextWidth(600);
    Caret(0);
    // Where "b" starts, from the margin (the text's left edge), in the editor's pixels.
    const auto afterTab = [&] {
        edit_->document()->size(); // laid out now
        const QTextBlock block = edit_->document()->begin();
        if (block.layout()->lineCount() == 0)
            return -1.0;
        const QTextLine line = block.layout()->lineAt(0);
        return line.cursorToX(2);
    };
    for (const LONG indent : {0L, 1440L, 720L}) {
        SCOPED_TRACE(indent);
        CParaFormat pf;
        pf.dwMask = PFM_STARTINDENT | PFM_OFFSET | (indent == 0 ? PFM_TABSTOPS : 0);
        pf.dxStartIndent = indent;
        pf.dxOffset = 0;
        pf.cTabCount = 1;
        pf.rgxTabs[0] = 2880;
        view_->SetParaFormat(pf);
        ASSERT_EQ(Paragraph().cTabCount, 1);
        EXPECT_EQ(Paragraph().rgxTabs[0], 2880);
        testing::idle(); // the ruler follows the selection in the idle pass
        EXPECT_EQ(frame_->GetRuler().GetTab(0).GetHorzPosTwips(), 2880);
        EXPECT_DOUBLE_EQ(afterTab(), 192.0) << "2 inches from the margin";
        EXPECT_NE(rtf::WriteRtf(*edit_->document()).find("\\tx2880"), std::string::npos);
    }
    Leave();
}

// Without tab stops of its own, a paragraph's tabs stop every half inch, rich text's default,
// which every other reader of the report's rich text uses: in a paragraph at the margin and in
// paragraphs indented by whole half inches.
TEST_F(ReportEditing, TabsWithoutStopsStandEveryHalfInch) {
    testing::AppSession app;
    Start(app);
    edit_->setPlainText("a\tb\tc");
    edit_->document()->setTextWidth(600);
    Caret(0);
    for (const LONG indent : {0L, 720L, 2160L}) {
        SCOPED_TRACE(indent);
        CParaFormat pf;
        pf.dwMask = PFM_STARTINDENT | PFM_OFFSET;
        pf.dxStartIndent = indent;
        pf.dxOffset = 0;
        view_->SetParaFormat(pf);
        edit_->document()->size(); // laid out now
        const QTextLine line = edit_->document()->begin().layout()->lineAt(0);
        const double start = indent / 15.0;
        EXPECT_DOUBLE_EQ(line.cursorToX(2), start + 48.0) << "half an inch on";
        EXPECT_DOUBLE_EQ(line.cursorToX(4), start + 96.0) << "an inch on";
    }
    Leave();
}

// The header and footer of a report read from rich text are printed on every page, the page's
// number where the footer asks for it.
TEST_F(ReportEditing, AReportPrintsItsHeaderAndFooterOnEveryPage) {
    ASSERT_TRUE(testing::HasProgram("pdftotext"));
    testing::AppSession app;
    Start(app);
    std::string rtf = "{\\rtf1\\ansi{\\header \\pard\\qr Lab report\\par}"
                      "{\\footer \\pard\\qc Page \\chpgn\\par}";
    for (int i = 1; i <= 150; ++i)
        rtf += "\\pard Line " + std::to_string(i) + "\\par ";
    rtf += "}";
    ASSERT_TRUE(rtf::ReadRtf(rtf, *edit_->document()).ok);
    const std::string pdf = folder_.File("parts.pdf");
    testing::PrintChoice choice;
    choice.outputFile = pdf;
    ui.expectPrint(choice);
    view_->PrintItem(TRUE);
    QProcess text;
    text.start("pdftotext", {"-layout", QString::fromStdString(pdf), "-"});
    ASSERT_TRUE(text.waitForFinished(30000));
    const QString pages = QString::fromUtf8(text.readAllStandardOutput());
    const QStringList each = pages.split(QChar('\f'), Qt::SkipEmptyParts);
    ASSERT_GE(each.size(), 3) << pages.toStdString();
    for (int page = 0; page < each.size(); ++page) {
        SCOPED_TRACE(page + 1);
        EXPECT_TRUE(each[page].contains("Lab report"));
        EXPECT_TRUE(each[page].contains(QString("Page %1").arg(page + 1)));
    }
    Leave();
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

// A refused import leaves the report whole: its picture, header, footer and styles too; an
// import that leaves pictures out or divides paragraphs says so once it is in.
TEST_F(ReportEditing, ARefusedImportKeepsPicturesAndPagePartsAndAnImportSaysWhatItLeftOut) {
    testing::AppSession app;
    Start(app);
    // A report with a picture (a 1 x 1 PNG), a header and a style.
    const std::string png =
        "89504e470d0a1a0a0000000d4948445200000001000000010802000000907753de0000000c49444154789c"
        "63f8cfc0000003010100c9fe92ef0000000049454e44ae426082";
    ASSERT_TRUE(rtf::ReadRtf("{\\rtf1{\\stylesheet{\\s3\\b Caption;}}{\\header \\pard Head\\par}"
                             "\\pard\\s3 Shown {\\pict\\pngblip " +
                                 png + "}\\par}",
                             *edit_->document())
                    .ok);
    report_->SetModified(FALSE);
    const auto pictureShown = [&] {
        for (auto it = edit_->document()->begin().begin(); !it.atEnd(); ++it)
            if (const QTextCharFormat format = it.fragment().charFormat(); format.isImageFormat())
                return !edit_->document()
                            ->resource(QTextDocument::ImageResource, QUrl(format.toImageFormat().name()))
                            .value<QImage>()
                            .isNull();
        return false;
    };
    ASSERT_TRUE(pictureShown());

    const std::string damaged = folder_.File("cut.rtf");
    std::ofstream(damaged) << "{\\rtf1{\\header \\pard Other\\par} Cut {\\b off";
    ui.expectFile(damaged);
    ui.expectMessageBox(HasSubstr("Unexpected file format"), IDOK);
    ASSERT_TRUE(testing::runCommand(main_, kFileImportCommand));
    EXPECT_EQ(edit_->toPlainText(), QString("Shown ") + QChar::ObjectReplacementCharacter);
    EXPECT_TRUE(pictureShown());
    const QTextDocument* header = report::PagePartOf(*edit_->document(), report::PagePart::Header);
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(header->toPlainText(), "Head");
    ASSERT_EQ(report::StylesOf(*edit_->document()).size(), 1u);
    EXPECT_FALSE(report_->IsModified());

    // A picture the report cannot show and a word too long to edit: told once the file is in.
    const std::string odd = folder_.File("odd.rtf");
    std::ofstream(odd) << "{\\rtf1 a{\\pict\\wmetafile8 0100}b\\par " << std::string(15000, 'x') << "\\par}";
    ui.expectFile(odd);
    ui.expectMessageBox(AllOf(HasSubstr("Pictures left out: 1"), HasSubstr("Paragraphs divided: 1")), IDOK);
    ASSERT_TRUE(testing::runCommand(main_, kFileImportCommand));
    testing::pump();
    ui.verifyAllUsed();
    EXPECT_EQ(edit_->document()->blockCount(), 3);
    Leave();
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

namespace {

class ReportDialogs : public ReportEditing {
protected:
    static void Click(HWND dialog, int id) { ::SendMessage(::GetDlgItem(dialog, id), BM_CLICK, 0, 0); }
};

TEST_F(ReportDialogs, ParagraphTabsDateOptionsAndPageSetUp) {
    testing::AppSession app;
    Start(app);
    CPadServices* services = GetPadServices();
    ASSERT_NE(services, nullptr);
    services->SetUnits(kUnitInches);
    edit_->setPlainText("Body text");
    Caret(0);

    // Paragraph: a text that is no measurement is refused and the dialog stays.
    ui.expectDialog(IDD_PARAGRAPH, [](HWND dialog) {
        char left[32] = {};
        ::GetDlgItemText(dialog, IDC_PARA_LEFT, left, sizeof left);
        EXPECT_STREQ(left, "0\"");
        ::SetDlgItemText(dialog, IDC_PARA_LEFT, "wide");
        Click(dialog, IDOK);
        ::SetDlgItemText(dialog, IDC_PARA_LEFT, "1 in");
        ::SetDlgItemText(dialog, IDC_PARA_FIRST, "0.5\"");
        ::SetDlgItemText(dialog, IDC_PARA_RIGHT, "2.54 cm");
        ::SendDlgItemMessage(dialog, IDC_PARA_ALIGN, CB_SETCURSEL, 2, 0);
        Click(dialog, IDOK);
    });
    ui.expectMessageBox(HasSubstr("Please enter a measurement"), IDOK);
    ASSERT_TRUE(testing::runCommand(main_, ID_FORMAT_PARAGRAPH));
    CParaFormat pf = Paragraph();
    EXPECT_EQ(pf.dxStartIndent, 2160);
    EXPECT_EQ(pf.dxOffset, -720);
    EXPECT_EQ(pf.dxRightIndent, 1443);
    EXPECT_EQ(pf.wAlignment, PFA_CENTER);

    // Tabs: two set, one cleared; a position that is not one is refused.
    ui.expectDialog(IDD_TABS, [](HWND dialog) {
        ::SetDlgItemText(dialog, IDC_TAB_POSITION, "3 cm");
        Click(dialog, IDC_TAB_SET);
        ::SetDlgItemText(dialog, IDC_TAB_POSITION, "1");
        Click(dialog, IDC_TAB_SET);
        ::SetDlgItemText(dialog, IDC_TAB_POSITION, "-1");
        Click(dialog, IDC_TAB_SET);
        EXPECT_EQ(::SendDlgItemMessage(dialog, IDC_TAB_LIST, LB_GETCOUNT, 0, 0), 2);
        ::SendDlgItemMessage(dialog, IDC_TAB_LIST, LB_SETCURSEL, 0, 0);
        Click(dialog, IDC_TAB_CLEAR);
        Click(dialog, IDOK);
    });
    ui.expectMessageBox(HasSubstr("Please enter a measurement"), IDOK);
    ASSERT_TRUE(testing::runCommand(main_, ID_FORMAT_TABS));
    pf = Paragraph();
    ASSERT_EQ(pf.cTabCount, 1);
    EXPECT_EQ(pf.rgxTabs[0], 1704);
    EXPECT_EQ(pf.dxStartIndent, 2160);

    // Date and Time: the chosen form of today goes in at the caret.
    const std::vector<CString> choices = CDateDialog::Choices();
    ASSERT_GE(choices.size(), 3u);
    ui.expectDialog(IDD_DATE_TIME, [](HWND dialog) {
        ::SendDlgItemMessage(dialog, IDC_DATE_TIME_LIST, LB_SETCURSEL, 2, 0);
        Click(dialog, IDOK);
    });
    ASSERT_TRUE(testing::runCommand(main_, ID_INSERT_DATE_TIME));
    EXPECT_EQ(edit_->toPlainText().toStdString(), choices[2].str() + "Body text");

    // Options: centimetres and no automatic word selection.
    ui.expectDialog(IDD_OPTIONS, [](HWND dialog) {
        EXPECT_EQ(::IsDlgButtonChecked(dialog, IDC_UNITS_INCHES), BST_CHECKED);
        ::CheckRadioButton(dialog, IDC_UNITS_INCHES, IDC_UNITS_INCHES + 3, IDC_UNITS_INCHES + 1);
        ::CheckDlgButton(dialog, IDC_WORD_SELECTION, BST_UNCHECKED);
        Click(dialog, IDOK);
    });
    ASSERT_TRUE(testing::runCommand(main_, ID_VIEW_OPTIONS));
    EXPECT_EQ(services->GetUnits(), kUnitCentimeters);
    EXPECT_FALSE(services->GetWordSel());

    // Page set-up: wider margins make the text narrower, and the ruler follows.
    const int width = view_->GetTextWidthTwips();
    ui.expectDialog(IDD_PAGE_SETUP, [](HWND dialog) {
        char left[32] = {};
        ::GetDlgItemText(dialog, IDC_MARGIN_LEFT, left, sizeof left);
        EXPECT_STREQ(left, "3.17 cm");
        ::SetDlgItemText(dialog, IDC_MARGIN_LEFT, "5 cm");
        Click(dialog, IDOK);
    });
    ASSERT_TRUE(testing::runCommand(main_, ID_FILE_PAGE_SETUP));
    EXPECT_EQ(services->GetPageMargins().left, 2840);
    EXPECT_EQ(view_->GetTextWidthTwips(), width - (2840 - 1800));
    testing::idle();
    EXPECT_EQ(frame_->GetRuler().PrintWidth(), view_->GetTextWidthTwips());

    // The settings reach the profile when the report closes.
    notebook_->SetModifiedFlag(FALSE);
    report_->Delete(FALSE);
    CWinApp* application = AfxGetApp();
    EXPECT_EQ(application->GetProfileInt("Pad Options", "Units", -1), static_cast<UINT>(kUnitCentimeters));
    EXPECT_EQ(application->GetProfileInt("Pad Options", "WordSel", -1), 0u);
}

} // namespace

namespace {

TEST_F(ReportEditing, ANewReportWindowOpensWhereTheLastOneClosed) {
    testing::AppSession app;
    Start(app);
    frame_->MoveWindow(30, 40, 500, 400);
    CRect before;
    frame_->GetWindowRect(&before);
    report_->Delete(FALSE);
    testing::pump();
    CWinApp* application = AfxGetApp();
    // Left, top, right, bottom as four little-endian numbers: 30, 40, 530, 440.
    EXPECT_EQ(application->GetProfileString("Pad Options", "FrameRect").str(),
              "1E0000002800000012020000B8010000");
    EXPECT_EQ(application->GetProfileInt("Pad Options", "Maximized", -1), 0u);

    ASSERT_TRUE(notebook_->NewReport());
    OPadDocItem* next = Report();
    ASSERT_NE(next, nullptr);
    CRect after;
    next->GetPadView()->GetParentFrame()->GetWindowRect(&after);
    EXPECT_EQ(after, before);
    notebook_->SetModifiedFlag(FALSE);
}

} // namespace

namespace {

TEST_F(ReportEditing, AReportPrintsItsTextIntoAPdf) {
    testing::AppSession app;
    Start(app);
    // Enough lines for more than one page.
    QString lines;
    for (int i = 1; i <= 150; ++i)
        lines += QString("Line %1\n").arg(i);
    edit_->setPlainText(lines);
    const std::string pdf = folder_.File("report.pdf");
    testing::PrintChoice choice;
    choice.outputFile = pdf;
    ui.expectPrint(choice);
    view_->PrintItem(TRUE);
    const Bytes bytes = ReadFile(pdf);
    ASSERT_GT(bytes.size(), 100u);
    const std::string text(bytes.begin(), bytes.end());
    EXPECT_EQ(text.substr(0, 5), "%PDF-");
    // The page tree counts the pages: 150 lines of 9 points take three.
    const std::size_t count = text.find("/Count ");
    ASSERT_NE(count, std::string::npos);
    EXPECT_EQ(std::stoi(text.substr(count + 7)), 3);
    // A cancelled print question prints nothing.
    ui.expectCancel(testing::QuestionKind::Print);
    view_->PrintItem(TRUE);
    notebook_->SetModifiedFlag(FALSE);
    report_->SetModified(FALSE);
}

TEST_F(ReportEditing, ANotebookOfAnEarlierVersionAsksBeforeItsReportIsWritten) {
    testing::AppSession app;
    Start(app);
    edit_->setPlainText("Old notebook");
    // A notebook read from a file of format 2.8: its report asks in which format to write.
    notebook_->SetVersion(OItemVersion(2, 8, 2, 8));
    ui.expectFile(folder_.File("Old.ONB"));
    ui.expectDialog(IDD_SAVE_VERSION, [](HWND dialog) {
        ::SendMessage(::GetDlgItem(dialog, IDC_SAVE_CURRENT_VERSION), BM_CLICK, 0, 0);
    });
    ASSERT_TRUE(testing::runCommand(main_, ID_FILE_SAVE_AS));
    testing::pump();
    EXPECT_EQ(notebook_->GetVersion(), OItemVersion::Current());
    EXPECT_FALSE(report_->IsModified());
    const OleFileListing listing = ReadWithOlefile(folder_.File("Old.ONB"));
    EXPECT_TRUE(listing.streams.count("Report 1ONB/Contents"));
}

} // namespace

namespace {

TEST_F(ReportEditing, ImportReadsTextFilesAndRefusesTypesItCannotRead) {
    testing::AppSession app;
    Start(app);
    edit_->setPlainText("Before");
    report_->SetModified(FALSE);

    // A plain text file in the Windows code page.
    const std::string text = folder_.File("notes.txt");
    std::ofstream(text) << "Caf\xe9 au lait\r\nsecond line";
    ui.expectFile(text);
    ASSERT_TRUE(testing::runCommand(main_, kFileImportCommand));
    EXPECT_EQ(edit_->toPlainText().toStdString(), "Caf\u00e9 au lait\nsecond line");
    EXPECT_TRUE(report_->IsModified());
    EXPECT_EQ(report_->GetReportDoc()->GetDocType(), kDocTypeText);

    // An old word-processor file is no type the editor reads: the text stays.
    const std::string old = folder_.File("old.doc");
    std::ofstream(old, std::ios::binary) << std::string("\xDB\xA5\x2D\x00 old document", 17);
    ui.expectFile(old);
    ui.expectMessageBox(HasSubstr("Can not load"), IDOK);
    ASSERT_TRUE(testing::runCommand(main_, kFileImportCommand));
    EXPECT_EQ(edit_->toPlainText().toStdString(), "Caf\u00e9 au lait\nsecond line");

    // What is imported is kept as rich text in the notebook.
    ui.expectFile(folder_.File("Imported.ONB"));
    ASSERT_TRUE(testing::runCommand(main_, ID_FILE_SAVE_AS));
    testing::pump();
    const Bytes contents = ReadWithOlefile(folder_.File("Imported.ONB")).streams.at("Report 1ONB/Contents");
    EXPECT_EQ(std::string(contents.begin(), contents.begin() + 6), "{\\rtf1");
}

} // namespace

namespace {

TEST_F(ReportEditing, AReportOfANameInUseIsNotMadeAndLeavesNothingOpen) {
    testing::AppSession app;
    Start(app);
    const int documents = GetNotebookApp()->GetOpenDocumentCount();
    ONotebookEntry* data = notebook_->FindEntry("Data 1");
    ASSERT_NE(data, nullptr);
    OPadDocItem* made = nullptr;
    EXPECT_FALSE(notebook_->AddReport("Data 1", TRUE, &made, TRUE));
    EXPECT_EQ(made, nullptr);
    EXPECT_EQ(GetNotebookApp()->GetOpenDocumentCount(), documents);
    EXPECT_EQ(notebook_->FindEntry("Data 1"), data);
    EXPECT_EQ(data->GetKind(), kEntryWorksheet);
    // The worksheet's own storage is still there, open by its item.
    IStorage* storage = nullptr;
    EXPECT_EQ(notebook_->GetRootStorage()->OpenStorage(data->GetStorageName(), nullptr, 0x10012, nullptr, 0,
                                                       &storage),
              STG_E_ACCESSDENIED);
    notebook_->SetModifiedFlag(FALSE);
}

} // namespace

namespace {

TEST_F(ReportEditing, LeavingTheProgramAsksOnceAndWritesTheReport) {
    const std::string path = folder_.File("AtExit.ONB");
    {
        testing::AppSession app;
        Start(app);
        edit_->setPlainText("Written at exit");
        // The notebook asks for itself and its report together; Yes saves both.
        ui.expectMessageBox(HasSubstr("Save changes to"), IDYES);
        ui.expectFile(path);
    }
    const Bytes contents = ReadWithOlefile(path).streams.at("Report 1ONB/Contents");
    EXPECT_NE(std::string(contents.begin(), contents.end()).find("Written at exit"), std::string::npos);
}

} // namespace
