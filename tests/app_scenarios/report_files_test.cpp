// A report written in the running program leaves it as files of its own (File/Export): rich
// text that another reader (Debian's unrtf) reads with its formats, text and MS-DOS text with
// the bytes other programs expect; a text report with formats asks before they are dropped;
// a save into a folder that cannot be written keeps the file there and says why. A rich text
// file written by another program comes in through File/Import with its text and formats.
#include "app/cvd_notebook_app.h"
#include "external_programs.h"
#include "notebook/notebook_doc.h"
#include "notebook/notebook_ids.h"
#include "notebook/notebook_test_util.h"
#include "platform/ole/ole_test_util.h"
#include "report/doc_types.h"
#include "report/pad_doc_item.h"
#include "report/pad_item_view.h"
#include "report/report_ids.h"
#include "report/report_pad_doc.h"
#include "report_scenario.h"

#include "platform/classlib/testing/app_session.h"
#include "platform/classlib/testing/commands.h"
#include "platform/classlib/testing/input.h"
#include "platform/classlib/testing/session.h"
#include "platform/win/dialogs.h"
#include "platform/win/modules.h"
#include "platform/win/winapi.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

#include "external_programs.h"
#include <gmock/gmock.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <unistd.h>

namespace {

using ::testing::HasSubstr;
using namespace nbtest;

constexpr const char* kUnrtf = "/usr/bin/unrtf";

std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

std::string FixturePath(const std::string& name) {
    const char* data = std::getenv("CORVIDA_TEST_DATA");
    return std::string(data ? data : "tests/data") + "/rtf/" + name;
}

// The file prompt's filter of a type among the types a save offers (1-based).
DWORD SaveFilter(int type) {
    return static_cast<DWORD>(GetIndexFromType(type, FALSE) + 1);
}

QTextCharFormat FormatAt(const QTextDocument& document, int position) {
    QTextCursor cursor(const_cast<QTextDocument*>(&document));
    cursor.setPosition(position + 1);
    return cursor.charFormat();
}

class ReportFiles : public testing::ReportScenario {
protected:
    // "Results" bold, "yield" red, "Café" in the second line.
    void WriteFormattedText() {
        QTextCursor cursor(edit_->document());
        QTextCharFormat bold;
        bold.setFontWeight(QFont::Bold);
        QTextCharFormat red;
        red.setForeground(QColor(255, 0, 0));
        cursor.insertText("Results", bold);
        cursor.insertText("\nThe ", QTextCharFormat());
        cursor.insertText("yield", red);
        cursor.insertText(QString::fromUtf8(" rose at the Caf\u00e9"), QTextCharFormat());
    }
    // File/Export into path with the filter of type.
    void Export(const std::string& path, int type) {
        ui.expectFile(path, SaveFilter(type));
        ASSERT_TRUE(testing::runCommand(main_, kFileExportCommand));
    }
};

TEST_F(ReportFiles, ExportWritesRichTextThatAnotherReaderReadsWithItsFormats) {
    testing::AppSession app;
    Start(app);
    WriteFormattedText();
    CReportPadDoc* doc = report_->GetReportDoc();
    ASSERT_NE(doc, nullptr);
    const int type = doc->GetDocType();
    EXPECT_TRUE(report_->IsModified());
    EXPECT_TRUE(testing::commandState(main_, kFileExportCommand).enabled);

    // A new report is written as it is: the prompt comes without a question about its format,
    // and a cancelled prompt writes nothing and changes nothing.
    EXPECT_EQ(type, GetRichReportType());
    ui.expectCancel(testing::QuestionKind::File);
    ASSERT_TRUE(testing::runCommand(main_, kFileExportCommand));
    EXPECT_TRUE(std::filesystem::is_empty(folder_.Path()));

    const std::string path = folder_.File("Results.rtf");
    Export(path, kDocTypeRichText);
    const std::string bytes = ReadBytes(path);
    ASSERT_EQ(bytes.rfind("{\\rtf", 0), 0u) << bytes;
    // A copy: the report keeps its type and stays to be written with the notebook.
    EXPECT_EQ(doc->GetDocType(), type);
    EXPECT_TRUE(report_->IsModified());
    EXPECT_TRUE(doc->GetPathName().IsEmpty());
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder_.Path()), {}), 1);

    Leave();
    ASSERT_TRUE(testing::HasProgram("unrtf"));
    QProcess unrtf;
    unrtf.start(kUnrtf, {"--html", "--nopict", QString::fromStdString(path)});
    ASSERT_TRUE(unrtf.waitForFinished(30000));
    ASSERT_EQ(unrtf.exitCode(), 0) << unrtf.readAllStandardError().toStdString();
    QTextDocument translated;
    translated.setHtml(QString::fromUtf8(unrtf.readAllStandardOutput()));
    const QString plain = translated.toPlainText();
    const qsizetype results = plain.indexOf("Results");
    const qsizetype yield = plain.indexOf("yield");
    ASSERT_GE(results, 0) << plain.toStdString();
    ASSERT_GE(yield, 0) << plain.toStdString();
    EXPECT_THAT(plain.toStdString(), HasSubstr("The yield rose at the Caf\u00e9"));
    EXPECT_EQ(FormatAt(translated, static_cast<int>(results)).fontWeight(), QFont::Bold);
    EXPECT_NE(FormatAt(translated, static_cast<int>(plain.indexOf("rose"))).fontWeight(), QFont::Bold);
    EXPECT_EQ(FormatAt(translated, static_cast<int>(yield)).foreground().color(), QColor(255, 0, 0));
}

TEST_F(ReportFiles, ExportAsTextWritesTheLinesInTheFileTypesCodePage) {
    testing::AppSession app;
    Start(app);
    WriteFormattedText();
    const struct {
        int type;
        const char* name;
        std::string bytes;
    } cases[] = {
        // Text in UTF-8: é is C3 A9.
        {kDocTypeText, "Results.txt", "Results\r\nThe yield rose at the Caf\xC3\xA9"},
        // MS-DOS text: é is 82 in code page 437.
        {kDocTypeOemText, "Results-dos.txt", "Results\r\nThe yield rose at the Caf\x82"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = folder_.File(c.name);
        Export(path, c.type);
        EXPECT_EQ(ReadBytes(path), c.bytes);
        // The report keeps its formats and stays rich.
        EXPECT_TRUE(report_->GetReportDoc()->IsRichFormat());
        EXPECT_EQ(FormatAt(*edit_->document(), 0).fontWeight(), QFont::Bold);
    }
    Leave();
}

// Text is UTF-8 on this system: ü and € go out as UTF-8 and come back in as they were, a byte
// order mark is no text; MS-DOS text keeps its code page, € (which it lacks) as "?".
TEST_F(ReportFiles, TextGoesOutAndComesBackInAsUtf8) {
    testing::AppSession app;
    Start(app);
    const QString line = QString::fromUtf8("M\u00fcller paid 5 \u20ac");
    edit_->setPlainText(line);
    const std::string utf8 = folder_.File("Paid.txt");
    Export(utf8, kDocTypeText);
    EXPECT_EQ(ReadBytes(utf8), "M\xC3\xBCller paid 5 \xE2\x82\xAC");
    const std::string dos = folder_.File("Paid-dos.txt");
    Export(dos, kDocTypeOemText);
    EXPECT_EQ(ReadBytes(dos), "M\x81ller paid 5 ?");

    struct Case {
        const char* name;
        std::string bytes;
        QString text;
    };
    const Case cases[] = {
        {"written here", ReadBytes(utf8), line},
        {"with a byte order mark", "\xEF\xBB\xBF" + ReadBytes(utf8), line},
        {"in Windows-1252", "M\xFCller paid 5 \x80", line},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = folder_.File("In.txt");
        std::ofstream(path, std::ios::binary | std::ios::trunc) << c.bytes;
        edit_->setPlainText("Before");
        ui.expectFile(path);
        ASSERT_TRUE(testing::runCommand(main_, kFileImportCommand));
        EXPECT_EQ(edit_->toPlainText(), c.text);
    }
    Leave();
}

TEST_F(ReportFiles, ATextReportWithFormatsAsksBeforeTheyAreDropped) {
    testing::AppSession app;
    Start(app);
    // A text file read in makes a text report.
    const std::string text = folder_.File("Notes.txt");
    std::ofstream(text, std::ios::binary) << "Notes\r\nsecond line";
    ui.expectFile(text);
    ASSERT_TRUE(testing::runCommand(main_, kFileImportCommand));
    CReportPadDoc* doc = report_->GetReportDoc();
    ASSERT_EQ(doc->GetDocType(), kDocTypeText);
    EXPECT_EQ(edit_->toPlainText().toStdString(), "Notes\nsecond line");

    // Typed text has no formats of its own: it saves as text without a question.
    QTextCursor end(edit_->document());
    end.movePosition(QTextCursor::End);
    edit_->setTextCursor(end);
    const HWND window = report_->GetPadView()->GetRichEditWindow();
    testing::key(window, 'X', true);
    testing::key(window, 'X', false);
    ASSERT_EQ(edit_->toPlainText().toStdString(), "Notes\nsecond linex");
    const std::string plain = folder_.File("Plain.txt");
    ui.expectFile(plain, SaveFilter(kDocTypeText));
    ASSERT_TRUE(testing::runCommand(main_, kFileExportCommand));
    EXPECT_EQ(ReadBytes(plain), "Notes\r\nsecond linex");

    QTextCursor cursor(edit_->document());
    cursor.setPosition(0);
    cursor.setPosition(5, QTextCursor::KeepAnchor);
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    cursor.mergeCharFormat(bold);

    // The question's buttons, in order; its last button, Cancel, writes nothing.
    const auto choose = [](int button) {
        return [button](HWND box) {
            for (int i = 0; i < kPadMessageButtons; ++i)
                EXPECT_EQ(::IsWindowVisible(::GetDlgItem(box, IDC_PAD_MESSAGE_BUTTON + i)) != FALSE, i < 4);
            char label[64] = {};
            ::GetDlgItemText(box, IDC_PAD_MESSAGE_BUTTON + 1, label, sizeof label);
            EXPECT_STREQ(label, "&Rich Text Document");
            char question[256] = {};
            ::GetDlgItemText(box, IDC_PAD_MESSAGE_TEXT, question, sizeof question);
            EXPECT_THAT(question, HasSubstr("remove all formatting. Save"));
            ::SendMessage(box, WM_COMMAND, MAKEWPARAM(IDC_PAD_MESSAGE_BUTTON + button, BN_CLICKED),
                          reinterpret_cast<LPARAM>(::GetDlgItem(box, IDC_PAD_MESSAGE_BUTTON + button)));
        };
    };
    ui.expectDialog(IDD_PAD_MESSAGE, choose(3));
    ASSERT_TRUE(testing::runCommand(main_, kFileExportCommand));
    EXPECT_EQ(doc->GetDocType(), kDocTypeText);

    // "Rich Text Document": the prompt starts at rich text and the file keeps the bold word.
    const std::string rich = folder_.File("Notes.rtf");
    ui.expectDialog(IDD_PAD_MESSAGE, choose(1));
    ui.expectFile(rich);
    ASSERT_TRUE(testing::runCommand(main_, kFileExportCommand));
    EXPECT_THAT(ReadBytes(rich), HasSubstr("\\b Notes"));
    // A copy: the report is a text report as before.
    EXPECT_EQ(doc->GetDocType(), kDocTypeText);

    // "Text Document": saved as text, the formats dropped in the file only.
    const std::string dropped = folder_.File("Dropped.txt");
    ui.expectDialog(IDD_PAD_MESSAGE, choose(2));
    ui.expectFile(dropped, SaveFilter(kDocTypeText));
    ASSERT_TRUE(testing::runCommand(main_, kFileExportCommand));
    EXPECT_EQ(ReadBytes(dropped), "Notes\r\nsecond linex");
    EXPECT_EQ(FormatAt(*edit_->document(), 0).fontWeight(), QFont::Bold);
    Leave();
}

TEST_F(ReportFiles, ASaveIntoAFolderThatCannotBeWrittenKeepsTheOldFileAndSaysWhy) {
    testing::AppSession app;
    Start(app);
    WriteFormattedText();
    const std::string locked = folder_.File("locked");
    std::filesystem::create_directory(locked);
    const std::string old = locked + "/Results.rtf";
    std::ofstream(old, std::ios::binary) << "{\\rtf1 old report}";
    if (!oletest::MakeUnwritable(locked)) {
        Leave();
        GTEST_SKIP() << "no way to make a folder unwritable here";
    }
    struct Unlock {
        std::string path;
        ~Unlock() { oletest::MakeWritable(path); }
    } unlock{locked};

    ui.expectFile(old, SaveFilter(kDocTypeRichText));
    ui.expectMessageBox(HasSubstr("Unable to write to " + old), IDOK);
    ASSERT_TRUE(testing::runCommand(main_, kFileExportCommand));
    EXPECT_EQ(ReadBytes(old), "{\\rtf1 old report}");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(locked), {}), 1);
    EXPECT_TRUE(report_->IsModified());
    Leave();
}

// The test converter's foreign format: its header, then the rich text it was given; a file
// whose name ends in ".fail" it refuses to write, one ending in ".late" it fails after
// writing.
TEST_F(ReportFiles, ASaveThroughAConverterWritesItsFormatAndAFailedOneKeepsTheOldFile) {
    QTemporaryDir programFolder;
    ASSERT_TRUE(programFolder.isValid());
    ASSERT_TRUE(QFile::copy(TEST_CONVERTER, programFolder.filePath(QString(kWordConverter) + ".so")));
    win::SetProgramFolder(programFolder.path().toStdString());
    ForgetConverterScan();
    struct Restore {
        ~Restore() {
            win::SetProgramFolder("");
            ForgetConverterScan();
        }
    } restore;

    testing::AppSession app;
    Start(app);
    WriteFormattedText();
    // The report's own type is written now: the prompt starts at it, and no question comes first.
    const std::string path = folder_.File("Results.doc");
    ui.expectFile(path);
    ASSERT_TRUE(testing::runCommand(main_, kFileExportCommand));
    const std::string written = ReadBytes(path);
    EXPECT_EQ(written.rfind("TCNV1\n{\\rtf", 0), 0u) << written;
    EXPECT_THAT(written, HasSubstr("Results"));

    // A report read from a word-processor file with summary information may not be written
    // as that file: the editor's question offers Save (as the writable word-processor
    // type), Save As and Cancel.
    CReportPadDoc* doc = report_->GetReportDoc();
    doc->SetDocType(kDocTypeWord6ReadOnly, TRUE);
    const auto choose = [](int button) {
        return [button](HWND box) {
            char question[512] = {};
            ::GetDlgItemText(box, IDC_PAD_MESSAGE_TEXT, question, sizeof question);
            EXPECT_THAT(question, HasSubstr("you may lose information by saving this file as a Word file"));
            EXPECT_FALSE(::IsWindowVisible(::GetDlgItem(box, IDC_PAD_MESSAGE_BUTTON + 3)));
            ::SendMessage(box, WM_COMMAND, MAKEWPARAM(IDC_PAD_MESSAGE_BUTTON + button, BN_CLICKED),
                          reinterpret_cast<LPARAM>(::GetDlgItem(box, IDC_PAD_MESSAGE_BUTTON + button)));
        };
    };
    ui.expectDialog(IDD_PAD_MESSAGE, choose(2));
    ASSERT_TRUE(testing::runCommand(main_, kFileExportCommand));
    for (const int button : {0, 1}) {
        const std::string copy = folder_.File(button == 0 ? "Saved.doc" : "SavedAs.doc");
        ui.expectDialog(IDD_PAD_MESSAGE, choose(button));
        ui.expectFile(copy);
        ASSERT_TRUE(testing::runCommand(main_, kFileExportCommand));
        EXPECT_EQ(ReadBytes(copy).rfind("TCNV1\n{\\rtf", 0), 0u);
        EXPECT_EQ(doc->GetDocType(), kDocTypeWord6ReadOnly);
    }
    doc->SetDocType(kDocTypeWord6, TRUE);

    // A converter that refuses at once, and one that fails after taking all the text.
    for (const char* name : {"Kept.fail", "Kept.late"}) {
        SCOPED_TRACE(name);
        const std::string old = folder_.File(name);
        std::ofstream(old, std::ios::binary) << "old document";
        ui.expectFile(old);
        ui.expectMessageBox(HasSubstr(old), IDOK);
        ASSERT_TRUE(testing::runCommand(main_, kFileExportCommand));
        EXPECT_EQ(ReadBytes(old), "old document");
    }
    // Nothing of the failed save is left beside it (but the test converter's own record).
    for (const auto& entry : std::filesystem::directory_iterator(folder_.Path())) {
        const std::string name = entry.path().filename().string();
        EXPECT_TRUE((name.ends_with(".doc") && !name.starts_with(".")) || name.starts_with("Kept.") ||
                    name.ends_with(".portions"))
            << name;
    }
    EXPECT_TRUE(report_->IsModified());
    Leave();
}

TEST_F(ReportFiles, ImportReadsRichTextWrittenByAnotherProgramWithItsFormats) {
    testing::AppSession app;
    Start(app);
    ui.expectFile(FixturePath("rich_edit_style.rtf"));
    ASSERT_TRUE(testing::runCommand(main_, kFileImportCommand));
    const QTextDocument& document = *edit_->document();
    const std::string text = document.toPlainText().toStdString();
    EXPECT_EQ(text.rfind("Plain bold italic underline struck\nCentred red\nRight highlighted", 0), 0u)
        << text;
    EXPECT_EQ(report_->GetReportDoc()->GetDocType(), kDocTypeRichText);
    const QString plain = document.toPlainText();
    EXPECT_EQ(FormatAt(document, static_cast<int>(plain.indexOf("bold"))).fontWeight(), QFont::Bold);
    EXPECT_NE(FormatAt(document, static_cast<int>(plain.indexOf("Plain"))).fontWeight(), QFont::Bold);
    const QTextBlock centred = document.findBlock(static_cast<int>(plain.indexOf("Centred")));
    EXPECT_EQ(centred.blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    EXPECT_EQ(FormatAt(document, static_cast<int>(plain.indexOf("Centred"))).foreground().color(),
              QColor(255, 0, 0));
    EXPECT_TRUE(report_->IsModified());
    Leave();
}

} // namespace
