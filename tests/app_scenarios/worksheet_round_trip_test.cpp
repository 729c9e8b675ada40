// A worksheet's way through a notebook file in the running program: File/New gives a notebook
// whose first entry is a worksheet; cells put into its sheet are saved with the notebook, and
// after the notebook is closed and opened again, opening the entry brings the cells back.
#include "app/cvd_notebook_app.h"
#include "app_started.h"
#include "engines/sheetgrid/grid_requests_api.h"
#include "engines/sheetgrid/sheet_api.h"
#include "engines/sheetgrid/sheetgrid_api.h"
#include "notebook/nbk_browser.h"
#include "notebook/notebook_doc.h"
#include "notebook/notebook_entry.h"
#include "notebook/notebook_test_util.h"
#include "notebook_parts.h"
#include "platform/classlib/frame.h"
#include "platform/classlib/ids.h"
#include "platform/classlib/testing/app_session.h"
#include "platform/classlib/testing/commands.h"
#include "platform/classlib/testing/session.h"
#include "platform/ole/storage.h"
#include "save_as.h"
#include "scratch_folder.h"
#include "worksheet/cvd_dw_client_item.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

using testing::BrowserOf;

namespace {

class WorksheetRoundTrip : public testing::AppStarted<testing::Session> {
protected:
    static ODWDocItem* FirstWorksheet(ONotebookDoc* notebook) {
        POSITION pos = notebook->GetStartPosition();
        return notebook->GetNextDWDocItem(pos);
    }

    // The entry's worksheet, opened as the browser opens it when it is not loaded yet.
    static ODWDocItem* OpenWorksheet(ONotebookDoc* notebook, const char* name) {
        ONotebookEntry* entry = notebook->FindEntry(name);
        if (!entry)
            return nullptr;
        ONotebookItem* item = nullptr;
        if (!notebook->FindNotebookItem(name, &item) && !notebook->OpenEntry(entry, &item, TRUE))
            return nullptr;
        return dynamic_cast<ODWDocItem*>(item);
    }

    // The first cells of column 0 as numbers (NaN for a cell that is not one).
    static std::vector<double> Column0(ODWDocItem* sheet, int rows) {
        std::vector<CellValue> cells(static_cast<std::size_t>(rows));
        std::vector<double> numbers;
        if (sheetgrid::Entry<sheetgrid::Ordinal::ReadCells>()(sheet->GetWorksheetHandle(), cells.data(), 0, 0,
                                                              rows) != sheetgrid::kCellsDone)
            return numbers;
        for (const CellValue& cell : cells)
            numbers.push_back(cell.GetType() == CellValue::kTagDouble ? cell.GetDouble() : std::nan(""));
        return numbers;
    }

    // The worksheet of the notebook tests/data/notebooks/worksheet-blocks.onb, cell by cell:
    // columns of several blocks of numbers (infinities, a negative zero, a missing value and an
    // empty row among them, a number whose bits a block keeps for empty rows, a text), of
    // dates, and of numbers that start below an empty first block.
    static std::vector<std::vector<CellValue>> BlockColumns() {
        std::vector<std::vector<CellValue>> columns(4);
        std::vector<CellValue>& plain = columns[0];
        for (int row = 0; row < 10000; ++row)
            plain.emplace_back(row * 0.37 - 1000.0);
        plain[5] = CellValue(std::numeric_limits<double>::infinity());
        plain[6] = CellValue(-std::numeric_limits<double>::infinity());
        plain[7] = CellValue(-0.0);
        plain[100].SetMissing();
        plain[200] = CellValue();
        std::vector<CellValue>& dates = columns[1];
        for (int row = 0; row < 9000; ++row) {
            dates.emplace_back(2451545.0 + row * 0.25);
            dates.back().SetDateMarks(CellValue::kDateTime, sheetgrid::kShowDate);
        }
        std::vector<CellValue>& mixed = columns[2];
        for (int row = 0; row < 8300; ++row)
            mixed.emplace_back(row * 1e-3);
        mixed[4100] = CellValue(std::bit_cast<double>(0x7FF45E1700000E17ull));
        mixed[8200].SetText("a label");
        mixed[8201].SetText("a label longer than fifteen bytes");
        std::vector<CellValue>& late = columns[3];
        late.resize(5000);
        for (int row = 5000; row < 9000; ++row)
            late.emplace_back(row * 2.5);
        return columns;
    }

    static void CloseNotebook(CWnd* mainWindow, ONotebookDoc* notebook) {
        for (POSITION pos = notebook->GetFirstViewPosition(); pos;)
            if (auto* browser = dynamic_cast<ONBKBrowser*>(notebook->GetNextView(pos)))
                browser->GetParentFrame()->ActivateFrame();
        testing::pump();
        EXPECT_TRUE(testing::runCommand(mainWindow, ID_FILE_CLOSE));
        testing::pump();
    }

    testing::ScratchFolder folder_;
};

TEST_F(WorksheetRoundTrip, FileNewGivesAWorksheetWhoseCellsSurviveSaveCloseAndOpen) {
    ONotebookApp* application = GetNotebookApp();
    ONotebookDoc* notebook = application->GetActiveNotebook();
    ASSERT_NE(notebook, nullptr);

    // The first item: a worksheet of the program's own class, current, in the entry "Data 1"
    // whose sub-storage is named after it.
    ODWDocItem* sheet = FirstWorksheet(notebook);
    ASSERT_NE(sheet, nullptr);
    EXPECT_TRUE(sheet->IsKindOf(RUNTIME_CLASS(OCVDDWClientItem)));
    EXPECT_EQ(std::string(sheet->GetName()), "Data 1");
    EXPECT_EQ(notebook->GetCurrentPlainItem(), sheet);
    ONotebookEntry* entry = notebook->FindEntry("Data 1");
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->GetKind(), kEntryWorksheet);
    EXPECT_EQ(std::string(entry->GetStorageName()), "Data 1ONB");
    EXPECT_FALSE(notebook->IsModified()) << "a new notebook starts unchanged";
    const WORD handle = sheet->GetWorksheetHandle();
    ASSERT_NE(handle, 0);
    ASSERT_NE(sheet->GetWorksheetWindow(), nullptr);
    EXPECT_EQ(
        LOWORD(::SendMessage(sheet->GetWorksheetWindow(), grid::kRequestMessage, grid::kSheetHandle, 0)),
        handle);

    // Cells put into the sheet: numbers down column 0, a text in column 2.
    const CellValue numbers[] = {CellValue(1.5), CellValue(-2.0), CellValue(1e300)};
    auto* write = sheetgrid::Entry<sheetgrid::Ordinal::WriteCells>();
    ASSERT_NE(write, nullptr);
    ASSERT_EQ(write(handle, numbers, 0, 0, 3), sheetgrid::kCellsDone);
    CellValue text;
    text.SetText("Pressure");
    ASSERT_EQ(write(handle, &text, 2, 4, 1), sheetgrid::kCellsDone);
    sheet->SetModified(TRUE);
    EXPECT_TRUE(sheet->IsModified());

    const std::string path = (folder_ / "Cells.ONB").string();
    testing::SaveAsFile(app_->mainWindow(), path);
    ASSERT_TRUE(std::filesystem::exists(path));
    EXPECT_FALSE(sheet->IsModified()) << "the saved worksheet has no changes left";

    CloseNotebook(app_->mainWindow(), notebook);
    ASSERT_EQ(application->GetOpenDocumentCount(), 0);

    auto* again = dynamic_cast<ONotebookDoc*>(application->OpenDocumentFile(path.c_str()));
    ASSERT_NE(again, nullptr);
    testing::pump();
    ONotebookEntry* reopened = again->FindEntry("Data 1");
    ASSERT_NE(reopened, nullptr);
    // Opening the entry (as the browser does) loads the item, unless the open loaded it.
    ONotebookItem* item = nullptr;
    if (!again->FindNotebookItem("Data 1", &item)) {
        ASSERT_TRUE(again->OpenEntry(reopened, &item, TRUE));
    }
    auto* loaded = dynamic_cast<ODWDocItem*>(item);
    ASSERT_NE(loaded, nullptr);
    EXPECT_FALSE(loaded->IsModified());

    auto* read = sheetgrid::Entry<sheetgrid::Ordinal::ReadCells>();
    ASSERT_NE(read, nullptr);
    CellValue back[3];
    ASSERT_EQ(read(loaded->GetWorksheetHandle(), back, 0, 0, 3), sheetgrid::kCellsDone);
    for (int row = 0; row < 3; ++row) {
        EXPECT_EQ(back[row].GetType(), numbers[row].GetType()) << row;
        EXPECT_EQ(back[row].GetDouble(), numbers[row].GetDouble()) << row;
    }
    CellValue textBack;
    ASSERT_EQ(read(loaded->GetWorksheetHandle(), &textBack, 2, 4, 1), sheetgrid::kCellsDone);
    char buffer[32] = {};
    textBack.GetText(buffer, sizeof buffer);
    EXPECT_EQ(std::string(buffer), "Pressure");
    CloseNotebook(app_->mainWindow(), again);
}

// A worksheet whose stored contents were damaged stays closed when its entry is opened: the
// user is told, no half-read item stays in the notebook, and the rest of the notebook is there.
TEST_F(WorksheetRoundTrip, ADamagedWorksheetStaysClosedAndTheNotebookOpens) {
    ONotebookApp* application = GetNotebookApp();
    ONotebookDoc* notebook = application->GetActiveNotebook();
    ASSERT_NE(notebook, nullptr);
    ASSERT_NE(notebook->AddSection("Experiment A"), nullptr);
    ODWDocItem* sheet = FirstWorksheet(notebook);
    ASSERT_NE(sheet, nullptr);
    const CellValue value(4.0);
    ASSERT_EQ(
        sheetgrid::Entry<sheetgrid::Ordinal::WriteCells>()(sheet->GetWorksheetHandle(), &value, 0, 0, 1),
        sheetgrid::kCellsDone);
    const std::string path = (folder_ / "Damaged.ONB").string();
    testing::SaveAsFile(app_->mainWindow(), path);
    CloseNotebook(app_->mainWindow(), notebook);
    ASSERT_EQ(application->GetOpenDocumentCount(), 0);

    // The worksheet's contents cut short in the file.
    {
        IStorage* root = nullptr;
        ASSERT_TRUE(SUCCEEDED(StgOpenStorage(path.c_str(), nullptr,
                                             STGM_TRANSACTED | STGM_READWRITE | STGM_SHARE_EXCLUSIVE, nullptr,
                                             0, &root)));
        IStorage* item = nullptr;
        ASSERT_TRUE(SUCCEEDED(root->OpenStorage("Data 1ONB", nullptr,
                                                STGM_TRANSACTED | STGM_READWRITE | STGM_SHARE_EXCLUSIVE,
                                                nullptr, 0, &item)));
        IStream* stream = nullptr;
        ASSERT_TRUE(SUCCEEDED(
            item->OpenStream("ONBContents", nullptr, STGM_READWRITE | STGM_SHARE_EXCLUSIVE, 0, &stream)));
        ULARGE_INTEGER size{};
        size.QuadPart = 20;
        ASSERT_TRUE(SUCCEEDED(stream->SetSize(size)));
        stream->Release();
        ASSERT_TRUE(SUCCEEDED(item->Commit(STGC_DEFAULT)));
        item->Release();
        ASSERT_TRUE(SUCCEEDED(root->Commit(STGC_DEFAULT)));
        root->Release();
    }

    // The worksheet's window was open at the save, so the open tries to show it again.
    ui.expectMessageBox("Unable to read the item Data 1: it is damaged and was not opened.", IDOK);
    auto* again = dynamic_cast<ONotebookDoc*>(application->OpenDocumentFile(path.c_str()));
    ASSERT_NE(again, nullptr);
    testing::pump();
    EXPECT_NE(again->FindEntry("Experiment A"), nullptr);
    ONotebookEntry* entry = again->FindEntry("Data 1");
    ASSERT_NE(entry, nullptr);
    EXPECT_FALSE(entry->GetFlags() & kEntryShown);
    ONotebookItem* item = nullptr;
    ASSERT_FALSE(again->FindNotebookItem("Data 1", &item));
    ui.expectMessageBox("Unable to read the item Data 1: it is damaged and was not opened.", IDOK);
    EXPECT_FALSE(again->OpenEntry(entry, &item, TRUE));
    testing::pump();
    EXPECT_EQ(item, nullptr);
    EXPECT_FALSE(again->FindNotebookItem("Data 1", &item));
    POSITION pos = again->GetStartPosition();
    EXPECT_EQ(again->GetNextDWDocItem(pos), nullptr);
    EXPECT_EQ(again->FindEntry("Data 1"), entry) << "the entry stays for a later try";
    EXPECT_EQ(application->GetOpenDocumentCount(), 1);
    CloseNotebook(app_->mainWindow(), again);
}

// A worksheet entry copied from one notebook and pasted into another opens there with its
// cells, beside the second notebook's own worksheet of the same name, and keeps them through
// Save and reopen.
TEST_F(WorksheetRoundTrip, APastedWorksheetOpensWithItsCellsInAnotherNotebook) {
    ONotebookApp* application = GetNotebookApp();
    ONotebookDoc* first = application->GetActiveNotebook();
    ASSERT_NE(first, nullptr);
    ODWDocItem* sheet = FirstWorksheet(first);
    ASSERT_NE(sheet, nullptr);
    const CellValue numbers[] = {CellValue(7.25), CellValue(-3.0), CellValue(42.0)};
    ASSERT_EQ(
        sheetgrid::Entry<sheetgrid::Ordinal::WriteCells>()(sheet->GetWorksheetHandle(), numbers, 0, 0, 3),
        sheetgrid::kCellsDone);
    sheet->SetModified(TRUE);
    ui.expectFile((folder_ / "Source.ONB").string());
    ASSERT_TRUE(testing::runCommand(app_->mainWindow(), ID_FILE_SAVE_AS));
    testing::pump();

    ONBKBrowser* source = BrowserOf(first);
    ASSERT_NE(source, nullptr);
    source->SelectEntry(first->FindEntry("Data 1"));
    ASSERT_TRUE(testing::runCommand(source, ID_EDIT_COPY));

    application->NewNotebook();
    testing::pump();
    ONotebookDoc* second = application->GetActiveNotebook();
    ASSERT_NE(second, first);
    ONBKBrowser* target = BrowserOf(second);
    ASSERT_NE(target, nullptr);
    target->SelectEntry(second->GetRootEntry());
    ASSERT_TRUE(testing::runCommand(target, ID_EDIT_PASTE));
    testing::pump();
    ASSERT_NE(second->FindEntry("Data 1"), nullptr) << "the notebook's own worksheet stays";
    ONotebookEntry* pasted = second->FindEntry("Copy of Data 1");
    ASSERT_NE(pasted, nullptr);
    EXPECT_EQ(pasted->GetKind(), kEntryWorksheet);
    ODWDocItem* copy = OpenWorksheet(second, "Copy of Data 1");
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy->GetWorksheetHandle(), sheet->GetWorksheetHandle());
    EXPECT_EQ(Column0(copy, 3), (std::vector<double>{7.25, -3.0, 42.0}));

    const std::string path = (folder_ / "Target.ONB").string();
    ui.expectFile(path);
    ASSERT_TRUE(testing::runCommand(app_->mainWindow(), ID_FILE_SAVE_AS));
    testing::pump();
    CloseNotebook(app_->mainWindow(), second);
    auto* again = dynamic_cast<ONotebookDoc*>(application->OpenDocumentFile(path.c_str()));
    ASSERT_NE(again, nullptr);
    testing::pump();
    ODWDocItem* reopened = OpenWorksheet(again, "Copy of Data 1");
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(Column0(reopened, 3), (std::vector<double>{7.25, -3.0, 42.0}));
    CloseNotebook(app_->mainWindow(), again);
    CloseNotebook(app_->mainWindow(), first);
}

// The same cell: its kind, a number's bits and display bytes, a text's text.
bool SameCell(const CellValue& a, const CellValue& b) {
    if (a.GetType() != b.GetType())
        return false;
    const auto* x = reinterpret_cast<const unsigned char*>(&a);
    const auto* y = reinterpret_cast<const unsigned char*>(&b);
    if (a.GetType() == CellValue::kTagDouble)
        return std::memcmp(x, y, 8) == 0 && x[10] == y[10] && x[14] == y[14];
    char left[64] = {}, right[64] = {};
    a.GetText(left, sizeof left);
    b.GetText(right, sizeof right);
    return std::string(left) == right;
}

// A notebook saved by an earlier version of the program opens with its worksheet's cells as
// they were made, and its worksheet saved again is written byte for byte as it was.
TEST_F(WorksheetRoundTrip, AnEarlierNotebookOpensWholeAndItsWorksheetIsSavedByteForByte) {
    const std::string earlier = (folder_ / "Earlier.ONB").string();
    std::filesystem::copy_file(
        std::string(std::getenv("CORVIDA_TEST_DATA")) + "/notebooks/worksheet-blocks.onb", earlier);
    ONotebookApp* application = GetNotebookApp();
    auto* notebook = dynamic_cast<ONotebookDoc*>(application->OpenDocumentFile(earlier.c_str()));
    ASSERT_NE(notebook, nullptr);
    testing::pump();
    ODWDocItem* sheet = OpenWorksheet(notebook, "Data 1");
    ASSERT_NE(sheet, nullptr);

    const auto columns = BlockColumns();
    auto* read = sheetgrid::Entry<sheetgrid::Ordinal::ReadCells>();
    for (std::size_t column = 0; column < columns.size(); ++column) {
        const std::vector<CellValue>& expected = columns[column];
        std::vector<CellValue> cells(expected.size() + 1);
        ASSERT_EQ(read(sheet->GetWorksheetHandle(), cells.data(), static_cast<int>(column), 0,
                       static_cast<int>(cells.size())),
                  sheetgrid::kCellsDone);
        int differing = 0;
        for (std::size_t row = 0; row < expected.size(); ++row)
            if (!SameCell(cells[row], expected[row]) && ++differing < 5)
                ADD_FAILURE() << "column " << column << " row " << row;
        EXPECT_EQ(differing, 0) << "column " << column;
        EXPECT_EQ(cells.back().GetType(), CellValue::kTagEmpty) << "nothing past the column's end";
    }

    // Changed, so that the save writes the worksheet anew rather than keeping its stream.
    sheet->SetModified(TRUE);
    const std::string saved = (folder_ / "Saved.ONB").string();
    testing::SaveAsFile(app_->mainWindow(), saved);
    const auto before = nbtest::ReadWithOlefile(earlier).streams;
    const auto after = nbtest::ReadWithOlefile(saved).streams;
    const std::string contents = "Data 1ONB/ONBContents";
    ASSERT_EQ(before.count(contents), 1u);
    ASSERT_EQ(after.count(contents), 1u);
    EXPECT_GT(after.at(contents).size(), 300'000u);
    EXPECT_TRUE(after.at(contents) == before.at(contents)) << "the worksheet's stream is written as it was";
    CloseNotebook(app_->mainWindow(), notebook);
}

} // namespace
