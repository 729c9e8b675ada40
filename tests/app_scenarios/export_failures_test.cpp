// Exports that do not happen, as a user meets them: Cancel in the graphics module's own options
// dialog writes nothing, and an export of any kind onto a full or read-only disk (a page as each
// picture format, as the program's page file, a worksheet as each kind of text, a report as
// rich text, text and MS-DOS text) leaves the file it was to replace byte for byte, leaves no
// temporary file beside it, and says once what failed, naming the file and the cause.
#include "app_started.h"
#include "page_scenario.h"

#include "app/notebook_app.h"
#include "engines/pagewin/attributes_api.h"
#include "engines/pagewin/messages_api.h"
#include "engines/sheetgrid/sheetgrid_api.h"
#include "filters/grafexp/option_dialog.h"
#include "notebook/notebook_doc.h"
#include "page/cvd_page_client_item_view.h"
#include "page/page_client_item.h"
#include "platform/classlib/frame.h"
#include "platform/classlib/testing/app_session.h"
#include "platform/classlib/testing/commands.h"
#include "platform/ole/io_hooks.h"
#include "platform/win/file_text.h"
#include "report/doc_types.h"
#include "report/pad_doc_item.h"
#include "report/pad_item_view.h"
#include "worksheet/cvd_dw_client_item_view.h"
#include "worksheet/dw_doc_item.h"

#include <QTextEdit>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <cerrno>
#include <filesystem>
#include <string>

namespace {

using ::testing::AllOf;
using ::testing::HasSubstr;

constexpr UINT kFileExportCommand = 32774;
const nbtest::Bytes kOldBytes = {'o', 'l', 'd', ' ', 'f', 'i', 'l', 'e'};

// Every write of a file, picture or compound file, fails with the error while it lives: ENOSPC
// as on a full disk, EROFS as on a disk mounted read-only.
class FailingWrites {
public:
    explicit FailingWrites(int error) {
        win::testing::SetReplacementWriteHook([error](std::size_t) { return error; });
        ole::testing::SetIoHook([error](ole::testing::IoOp op, std::size_t) {
            return op == ole::testing::IoOp::Write ? error : 0;
        });
    }
    ~FailingWrites() {
        win::testing::SetReplacementWriteHook({});
        ole::testing::SetIoHook({});
    }
};

// The message of a file export that could not write: the file, a cause, and that it was kept.
::testing::Matcher<const std::string&> NamesTheFileAndKeepsIt(const std::string& path) {
    return AllOf(HasSubstr("Cannot write \"" + path + "\": "), HasSubstr(". The file was not changed."));
}

class ExportFailures : public testing::AppStarted<testing::PageScenario> {
protected:
    // A page with a graph, and two numbers in its data worksheet.
    OPageClientItem* PageWithData(CWnd* mainWindow) {
        OPageClientItem* page = NewPage(mainWindow, GetNotebookApp()->GetActiveNotebook());
        if (!page || !AddGraph(page) || !page->GetDataWorksheet())
            return nullptr;
        std::array<CellValue, 2> cells;
        cells[0].SetDouble(1.5);
        cells[1].SetDouble(-2.25);
        sheetgrid::Entry<sheetgrid::Ordinal::WriteCells>()(page->GetDataWorksheet()->GetWorksheetHandle(),
                                                           cells.data(), 0, 0, 2);
        return page;
    }
    // A file the export is to replace.
    std::string Existing(const std::string& name) {
        const std::string path = folder_.File(name);
        nbtest::WriteFile(path, kOldBytes);
        return path;
    }
    // File/Export from the view while the disk is full (or the error's): the file it was to
    // replace stays.
    static void ExportOntoFullDisk(CWnd* view, const std::string& path, int error = ENOSPC) {
        {
            FailingWrites full(error);
            EXPECT_TRUE(testing::runCommand(view, kFileExportCommand));
            testing::pump();
        }
        EXPECT_EQ(nbtest::ReadFile(path), kOldBytes);
    }
    // The names in the export folder: a failed export leaves none it made.
    std::size_t FilesInFolder() const {
        return static_cast<std::size_t>(
            std::distance(std::filesystem::directory_iterator(folder_.Path()), {}));
    }
    // The page export answers: the file and its type (1-based), and the selection question.
    void ExpectPageExport(OPageClientItem* page, const std::string& path, DWORD type) {
        ui.expectFile(path, type);
        if (page->SendPageMessage(pagewin::message::kGetPageAttribute, pagewin::kPageCanCopy, 0))
            ui.expectMessageBox("Export only selected page objects?", IDNO);
    }
};

TEST_F(ExportFailures, CancelInTheModulesOptionsWritesNothing) {
    OPageClientItem* page = PageWithData(app_->mainWindow());
    ASSERT_NE(page, nullptr);
    const std::string png = Existing("page.png");
    ExpectPageExport(page, png, 1);
    ui.expectDialog(grafexp::kOptionDialogId,
                    [](HWND dialog) { SendMessage(dialog, WM_COMMAND, IDCANCEL, 0); });
    EXPECT_TRUE(testing::runCommand(ViewOf(page), kFileExportCommand));
    testing::pump();
    EXPECT_EQ(nbtest::ReadFile(png), kOldBytes) << "the picture the user agreed to replace stays";
    ui.expectMessageBox(HasSubstr("Save changes"), IDNO);
}

TEST_F(ExportFailures, EachPictureFormatOntoAFullDiskKeepsTheOldFile) {
    OPageClientItem* page = PageWithData(app_->mainWindow());
    ASSERT_NE(page, nullptr);
    // The page types of the module's own dialogs, in the profile's order.
    const char* kFiles[] = {"page.png", "page.pdf", "page.svg", "page.bmp", "page.jpg",
                            "page.wmf", "page.tif", "page.eps", "page.gif"};
    for (DWORD type = 1; type <= std::size(kFiles); ++type) {
        const std::string path = Existing(kFiles[type - 1]);
        SCOPED_TRACE(path);
        ExpectPageExport(page, path, type);
        ui.expectDialog(grafexp::kOptionDialogId,
                        [](HWND dialog) { SendMessage(dialog, WM_COMMAND, IDOK, 0); });
        ui.expectMessageBox("Error exporting " + path + "\nthe disk is full", IDOK);
        ExportOntoFullDisk(ViewOf(page), path);
    }
    ui.expectMessageBox(HasSubstr("Save changes"), IDNO);
}

TEST_F(ExportFailures, APageFileOntoAFullDiskKeepsTheOldFile) {
    OPageClientItem* page = PageWithData(app_->mainWindow());
    ASSERT_NE(page, nullptr);
    const std::string path = Existing("page.cvp");
    ui.expectFile(path, 10);
    ui.expectMessageBox("Cannot write \"" + path + "\": the disk is full. The file was not changed.", IDOK);
    ExportOntoFullDisk(ViewOf(page), path);

    // With room, the same export replaces it with a page file.
    ui.expectFile(path, 10);
    EXPECT_TRUE(testing::runCommand(ViewOf(page), kFileExportCommand));
    testing::pump();
    EXPECT_NE(nbtest::ReadFile(path), kOldBytes);
    ui.expectMessageBox(HasSubstr("Save changes"), IDNO);
}

TEST_F(ExportFailures, AWorksheetAsTextOntoAFullDiskKeepsTheOldFile) {
    OPageClientItem* page = PageWithData(app_->mainWindow());
    ASSERT_NE(page, nullptr);
    ODWDocItem* data = page->GetDataWorksheet();
    auto* view = dynamic_cast<OCVDDWClientItemView*>(data->GetView());
    ASSERT_NE(view, nullptr);
    view->GetParentFrame()->ActivateFrame();
    testing::pump();
    const std::string path = Existing("data.csv");
    ui.expectFile(path, 1);
    ui.expectMessageBox("Cannot write \"" + path + "\": the disk is full. The file was not changed.", IDOK);
    ExportOntoFullDisk(view, path);
    ui.expectMessageBox(HasSubstr("Save changes"), IDNO);
}

// A disk mounted read-only: each kind of export names the file and the cause once and keeps the
// old file.
TEST_F(ExportFailures, EachKindIntoAReadOnlyDiskKeepsTheOldFile) {
    OPageClientItem* page = PageWithData(app_->mainWindow());
    ASSERT_NE(page, nullptr);
    const std::string picture = Existing("page.png");
    SCOPED_TRACE(picture);
    ExpectPageExport(page, picture, 1);
    ui.expectDialog(grafexp::kOptionDialogId, [](HWND dialog) { SendMessage(dialog, WM_COMMAND, IDOK, 0); });
    ui.expectMessageBox(HasSubstr("Error exporting " + picture + "\n"), IDOK);
    ExportOntoFullDisk(ViewOf(page), picture, EROFS);

    const std::string pageFile = Existing("page.cvp");
    ui.expectFile(pageFile, 10);
    ui.expectMessageBox(NamesTheFileAndKeepsIt(pageFile), IDOK);
    ExportOntoFullDisk(ViewOf(page), pageFile, EROFS);

    auto* view = dynamic_cast<OCVDDWClientItemView*>(page->GetDataWorksheet()->GetView());
    ASSERT_NE(view, nullptr);
    view->GetParentFrame()->ActivateFrame();
    testing::pump();
    const std::string text = Existing("data.csv");
    ui.expectFile(text, 1);
    ui.expectMessageBox(NamesTheFileAndKeepsIt(text), IDOK);
    ExportOntoFullDisk(view, text, EROFS);
    ui.expectMessageBox(HasSubstr("Save changes"), IDNO);
}

// Each kind of text the worksheet exports, onto a full disk and into a read-only one.
TEST_F(ExportFailures, EachWorksheetTextKindKeepsTheOldFileAndLeavesNoTemporaryFile) {
    OPageClientItem* page = PageWithData(app_->mainWindow());
    ASSERT_NE(page, nullptr);
    auto* view = dynamic_cast<OCVDDWClientItemView*>(page->GetDataWorksheet()->GetView());
    ASSERT_NE(view, nullptr);
    view->GetParentFrame()->ActivateFrame();
    testing::pump();
    struct Case {
        const char* file;
        DWORD type; // in the worksheet's export list
        int error;
        const char* cause;
    };
    const Case cases[] = {
        {"data.txt", 2, ENOSPC, "the disk is full"},
        {"data.txt", 2, EROFS, "the disk is read-only"},
        {"semicolon.csv", 3, ENOSPC, "the disk is full"},
        {"semicolon.csv", 3, EROFS, "the disk is read-only"},
    };
    for (const Case& c : cases) {
        const std::string path = Existing(c.file);
        SCOPED_TRACE(path + " " + c.cause);
        const std::size_t files = FilesInFolder();
        ui.expectFile(path, c.type);
        ui.expectMessageBox("Cannot write \"" + path + "\": " + c.cause + ". The file was not changed.",
                            IDOK);
        ExportOntoFullDisk(view, path, c.error);
        EXPECT_EQ(FilesInFolder(), files);
    }
    ui.expectMessageBox(HasSubstr("Save changes"), IDNO);
}

// A report exported as rich text, text and MS-DOS text onto a full disk and into a read-only
// one: the old file stays, nothing is left beside it, and one message names the file.
TEST_F(ExportFailures, EachReportTypeKeepsTheOldFileAndLeavesNoTemporaryFile) {
    ONotebookDoc* notebook = GetNotebookApp()->GetActiveNotebook();
    ASSERT_NE(notebook, nullptr);
    ASSERT_TRUE(notebook->NewReport());
    OPadDocItem* report = nullptr;
    for (POSITION pos = notebook->GetStartPosition(); pos && !report;)
        report = dynamic_cast<OPadDocItem*>(notebook->GetNextItem(pos));
    ASSERT_NE(report, nullptr);
    OCVDPadItemView* view = report->GetPadView();
    ASSERT_NE(view, nullptr);
    view->GetTextEdit()->setPlainText("Results\nsecond line");
    testing::pump();
    struct Case {
        const char* file;
        int type;
        int error;
        std::string message; // what follows the file's path
    };
    const Case cases[] = {
        {"notes.rtf", kDocTypeRichText, ENOSPC, "\": the disk is full. The file was not changed."},
        {"notes.txt", kDocTypeText, ENOSPC, "\": the disk is full. The file was not changed."},
        {"dos.txt", kDocTypeOemText, ENOSPC, "\": the disk is full. The file was not changed."},
        {"notes.rtf", kDocTypeRichText, EROFS, ".\nThe disk is write-protected."},
        {"notes.txt", kDocTypeText, EROFS, ".\nThe disk is write-protected."},
        {"dos.txt", kDocTypeOemText, EROFS, ".\nThe disk is write-protected."},
    };
    for (const Case& c : cases) {
        const std::string path = Existing(c.file);
        SCOPED_TRACE(path + c.message);
        const std::size_t files = FilesInFolder();
        ui.expectFile(path, static_cast<DWORD>(GetIndexFromType(c.type, FALSE) + 1));
        ui.expectMessageBox(HasSubstr(path + c.message), IDOK);
        ExportOntoFullDisk(view, path, c.error);
        EXPECT_EQ(FilesInFolder(), files);
    }
    report->SetModified(FALSE);
    ui.expectMessageBox(HasSubstr("Save changes"), IDNO);
}

} // namespace
