// File/Export of a graph page in the running program: the page leaves as a picture through the
// graphics module, with the module's own options dialog by default and with the program's
// "Graphic File Format" dialog when the profile asks for it; or, with its data worksheet, in
// the program's own page file, which File/Open reads back as a notebook (and refuses when its
// page is damaged).
#include "app_started.h"
#include "page_scenario.h"

#include "app/cvd_notebook_app.h"
#include "app/notebook_app.h"
#include "engines/pagewin/attributes_api.h"
#include "engines/pagewin/messages_api.h"
#include "engines/pagewin/pagewin_api.h"
#include "engines/sheetgrid/sheetgrid_api.h"
#include "filters/grafexp/option_dialog.h"
#include "notebook/graphic_export.h"
#include "notebook/notebook_doc.h"
#include "page/cvd_page_client_item_view.h"
#include "page/page_client_item.h"
#include "platform/classlib/ids.h"
#include "platform/classlib/testing/app_session.h"
#include "platform/classlib/testing/commands.h"
#include "platform/classlib/winapp.h"
#include "platform/win/controls/messages.h"
#include "platform/win/dialogs.h"
#include "worksheet/dw_doc_item.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QImage>

#include <algorithm>
#include <array>
#include <filesystem>
#include <string>

namespace {

using ::testing::HasSubstr;

constexpr UINT kFileExportCommand = 32774;

class PageExport : public testing::AppStarted<testing::PageScenario> {};

TEST_F(PageExport, FileExportWritesThePageAsAPicture) {
    OPageClientItem* page = NewPage(app_->mainWindow(), GetNotebookApp()->GetActiveNotebook());
    ASSERT_NE(page, nullptr);
    OCVDPageClientItemView* view = ViewOf(page);
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(page->SendPageMessage(pagewin::message::kSetPageAttribute, pagewin::kPageWidth, 4000), 0);
    ASSERT_EQ(page->SendPageMessage(pagewin::message::kSetPageAttribute, pagewin::kPageHeight, 3000), 0);
    // A red box over the page's left half.
    const auto handle = static_cast<pagewin::Handle>(page->SendPageMessage(pagewin::message::kPage, 0, 0));
    const pagewin::Handle box =
        pagewin::Entry<pagewin::Ordinal::CreateObject>()(handle, static_cast<int>(pagewin::Kind::Fill));
    const pagewin::Rectangle left{-2000, 1500, 0, -1500};
    auto* set = pagewin::Entry<pagewin::Ordinal::SetAttribute>();
    ASSERT_EQ(set(box, pagewin::kRectangle, reinterpret_cast<LPARAM>(&left)), pagewin::kResultOk);
    ASSERT_EQ(set(box, pagewin::kFillShape, static_cast<LPARAM>(pagewin::FillShape::Box)),
              pagewin::kResultOk);
    ASSERT_EQ(set(box, pagewin::kFillPattern, static_cast<LPARAM>(pagewin::FillPattern::Solid)),
              pagewin::kResultOk);
    ASSERT_EQ(set(box, pagewin::kFillColour, RGB(255, 0, 0)), pagewin::kResultOk);
    const bool selection =
        page->SendPageMessage(pagewin::message::kGetPageAttribute, pagewin::kPageCanCopy, 0) != 0;

    // The profile's first page type is PNG; the module asks the resolution itself.
    const std::string png = folder_.File("page.png");
    ui.expectFile(png, 1);
    if (selection)
        ui.expectMessageBox("Export only selected page objects?", IDNO);
    ui.expectDialog(grafexp::kOptionDialogId, [](HWND dialog) {
        SendDlgItemMessage(dialog, grafexp::kResolutionList, CB_SETCURSEL, 1, 0); // 100 dots per inch
        SendMessage(dialog, WM_COMMAND, IDOK, 0);
    });
    EXPECT_TRUE(testing::runCommand(view, kFileExportCommand));
    testing::pump();
    const QImage picture(QString::fromStdString(png));
    EXPECT_EQ(picture.size(), QSize(400, 300));
    EXPECT_EQ(picture.pixelColor(100, 150), QColor(255, 0, 0));
    EXPECT_EQ(picture.pixelColor(300, 150), QColor(Qt::white));

    // With the program's own dialog, the fourth type is TIFF; the second, JPEG, is picked here.
    AfxGetApp()->WriteProfileString("Application", "GraphicExportSupport", kLeadSupport);
    const std::string jpeg = folder_.File("page.jpg");
    ui.expectFile(jpeg, 2);
    ui.expectDialog(IDD_GRAPHIC_FORMAT, [](HWND dialog) {
        SetWindowText(GetDlgItem(dialog, IDC_GRAPHIC_RESOLUTION), "72");
        SendMessage(dialog, WM_COMMAND, IDOK, 0);
    });
    EXPECT_TRUE(testing::runCommand(view, kFileExportCommand));
    testing::pump();
    EXPECT_EQ(QImage(QString::fromStdString(jpeg)).size(), QSize(288, 216));
    EXPECT_EQ(std::string(AfxGetApp()->GetProfileString("ExportPage Settings", "JPG")), "72,0,0");

    ui.expectMessageBox(HasSubstr("Save changes"), IDNO);
}

TEST_F(PageExport, APageFileCarriesThePageAndItsDataAndOpensAgain) {
    OPageClientItem* page = NewPage(app_->mainWindow(), GetNotebookApp()->GetActiveNotebook());
    ASSERT_NE(page, nullptr);
    ODWDocItem* data = page->GetDataWorksheet();
    ASSERT_NE(data, nullptr);
    // Two numbers in the page's worksheet, and a red box on the page.
    std::array<CellValue, 2> cells;
    cells[0].SetDouble(1.5);
    cells[1].SetDouble(-2.25);
    ASSERT_EQ(
        sheetgrid::Entry<sheetgrid::Ordinal::WriteCells>()(data->GetWorksheetHandle(), cells.data(), 0, 0, 2),
        sheetgrid::kCellsDone);
    const auto handle = static_cast<pagewin::Handle>(page->SendPageMessage(pagewin::message::kPage, 0, 0));
    const pagewin::Handle box =
        pagewin::Entry<pagewin::Ordinal::CreateObject>()(handle, static_cast<int>(pagewin::Kind::Fill));
    const pagewin::Rectangle frame{-2000, 1500, 0, -1500};
    auto* set = pagewin::Entry<pagewin::Ordinal::SetAttribute>();
    ASSERT_EQ(set(box, pagewin::kRectangle, reinterpret_cast<LPARAM>(&frame)), pagewin::kResultOk);
    ASSERT_EQ(set(box, pagewin::kFillShape, static_cast<LPARAM>(pagewin::FillShape::Box)),
              pagewin::kResultOk);
    ASSERT_EQ(set(box, pagewin::kFillPattern, static_cast<LPARAM>(pagewin::FillPattern::Solid)),
              pagewin::kResultOk);
    ASSERT_EQ(set(box, pagewin::kFillColour, RGB(255, 0, 0)), pagewin::kResultOk);

    // The tenth page type is the program's own page file.
    const std::string path = folder_.File("page.cvp");
    ui.expectFile(path, 10);
    EXPECT_TRUE(testing::runCommand(ViewOf(page), kFileExportCommand));
    testing::pump();
    // Another reader finds the worksheet stream and the page's own stream.
    const nbtest::OleFileListing listing = nbtest::ReadWithOlefile(path);
    EXPECT_EQ(listing.streams.count("Worksheet"), 1u);
    EXPECT_EQ(listing.streams.count(std::string("Page/") + pagewin::kContentsStream), 1u);

    // File/Open reads it back as a notebook with the worksheet and the page.
    ui.expectFile(path, 5);
    ASSERT_TRUE(testing::runCommand(app_->mainWindow(), kFileOpenCommand));
    testing::pump();
    ONotebookDoc* opened = GetNotebookApp()->GetActiveNotebook();
    ASSERT_NE(opened, nullptr);
    OPageClientItem* copy = FirstPage(opened);
    ASSERT_NE(copy, nullptr);
    ASSERT_NE(copy, page);
    ODWDocItem* copyData = copy->GetDataWorksheet();
    ASSERT_NE(copyData, nullptr);
    CellValue read[2];
    ASSERT_EQ(
        sheetgrid::Entry<sheetgrid::Ordinal::ReadCells>()(copyData->GetWorksheetHandle(), read, 0, 0, 2),
        sheetgrid::kCellsDone);
    EXPECT_DOUBLE_EQ(read[0].GetDouble(), 1.5);
    EXPECT_DOUBLE_EQ(read[1].GetDouble(), -2.25);
    const auto copyHandle =
        static_cast<pagewin::Handle>(copy->SendPageMessage(pagewin::message::kPage, 0, 0));
    EXPECT_EQ(pagewin::Entry<pagewin::Ordinal::GetKind>()(copyHandle), static_cast<int>(pagewin::Kind::Page));
    const QImage picture = Picture(copy);
    const QImage original = Picture(page);
    ASSERT_FALSE(original.isNull());
    // The box lies in the inch left of the page's centre (96 pixels an inch).
    EXPECT_EQ(original.pixelColor(original.width() / 2 - 48, original.height() / 2), QColor(255, 0, 0));
    EXPECT_EQ(picture, original);

    // File/Open's first type, the notebook's, takes it too: a file is known by what it holds.
    ui.expectMessageBox(HasSubstr("Save changes"), IDNO);
    CloseNotebook(app_->mainWindow(), opened);
    ui.expectFile(path, 1);
    ASSERT_TRUE(testing::runCommand(app_->mainWindow(), kFileOpenCommand));
    testing::pump();
    ONotebookDoc* byContent = GetNotebookApp()->GetActiveNotebook();
    ASSERT_NE(byContent, nullptr);
    EXPECT_TRUE(byContent->IsImported());
    EXPECT_NE(FirstPage(byContent), nullptr);

    // A page file whose page is damaged is refused whole, with one message naming it: no notebook
    // is made of it.
    nbtest::Bytes bytes = nbtest::ReadFile(path);
    const std::string magic = "CVPG";
    const auto at = std::search(bytes.begin(), bytes.end(), magic.begin(), magic.end());
    ASSERT_NE(at, bytes.end());
    at[24] ^= 0x5A; // a byte of the page's payload, which its checksum no longer matches
    const std::string damaged = folder_.File("damaged.cvp");
    nbtest::WriteFile(damaged, bytes);
    const int notebooks = GetNotebookApp()->GetOpenDocumentCount();
    ui.expectFile(damaged, 5);
    ui.expectMessageBox("The page of \"" + damaged + "\" is damaged.", IDOK);
    ASSERT_TRUE(testing::runCommand(app_->mainWindow(), kFileOpenCommand));
    testing::pump();
    EXPECT_EQ(GetNotebookApp()->GetOpenDocumentCount(), notebooks);
    EXPECT_EQ(nbtest::ReadFile(damaged), bytes);

    ui.expectMessageBox(HasSubstr("Save changes"), IDNO);
    ui.expectMessageBox(HasSubstr("Save changes"), IDNO);
}

} // namespace
