// Excel worksheets in the running program, which has no spreadsheet program: a notebook holding
// an Excel worksheet entry (its storage made by the test, as a spreadsheet program leaves it,
// around a workbook the test writes) opens; the entry shows the workbook's first worksheet
// read-only, with a line that says why; a scatter of two of its columns is made through the
// Graph Wizard; commands that would write into it say it is read-only and change nothing; and
// saving keeps the workbook stream and the rest of the entry's storage byte for byte. A damaged
// workbook, or an Excel 5.0/95 one that cannot be read, costs only its own entry.
#include "regression_wizard_scenario.h"

#include "notebook/item_version.h"
#include "notebook/notebook_ids.h"
#include "platform/ole/ole_test_util.h"
#include "test_workbooks/test_workbook.h"
#include "worksheet/analysis_ids.h"
#include "worksheet/excel_client_item.h"
#include "worksheet/excel_client_item_view.h"
#include "worksheet/worksheet_view_ids.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace graph_wizard_testing;
using test_workbooks::Format;

// An element of the embedding's own that a spreadsheet program writes beside the workbook.
constexpr char kEmbeddingElement[] = "\001CompObj";
constexpr char kEmbeddingBytes[] = "the embedding's own record, kept as it came";

// A stream of an entry's storage in a notebook file on disk.
std::string StoredStream(const std::string& path, const char* storageName, const char* streamName) {
    IStorage* root = nullptr;
    if (FAILED(StgOpenStorage(path.c_str(), nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, nullptr, 0, &root)))
        return "(no file)";
    std::string bytes = "(no storage)";
    IStorage* item = nullptr;
    if (SUCCEEDED(
            root->OpenStorage(storageName, nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, nullptr, 0, &item))) {
        HRESULT hr = S_OK;
        const std::vector<std::uint8_t> stream = oletest::GetStream(item, streamName, &hr);
        bytes = SUCCEEDED(hr) ? std::string(stream.begin(), stream.end()) : "(none)";
        item->Release();
    }
    root->Release();
    return bytes;
}

std::string TextOf(const CellValue& value) {
    std::string text(static_cast<std::size_t>(value.GetText(nullptr, 0)) + 1, '\0');
    value.GetText(text.data(), static_cast<int>(text.size()));
    text.pop_back();
    return text;
}

// A run of measurements as a spreadsheet holds them: titles in the first row, times and heights
// below, a note beside one of them; and a second sheet the program does not show.
std::string MeasurementsWorkbook(Format format = Format::Excel97) {
    std::vector<test_workbooks::Cell> cells{
        {0, 0, std::string("time")}, {0, 1, std::string("height")}, {0, 2, std::string("note")}};
    for (int row = 1; row <= 5; ++row) {
        cells.push_back({row, 0, static_cast<double>(row)});
        cells.push_back({row, 1, 2.0 * row + 1.0});
    }
    cells.push_back({2, 2, std::string("windy")});
    return test_workbooks::WorkbookStream({{"Run", cells}, {"Other", {{0, 0, 99.0}}}}, format);
}

class ExcelWorksheetRoad : public RegressionWizardRoad {
protected:
    std::string File(const std::string& name) const { return testing::PageScenario::folder_.File(name); }

    // An Excel worksheet entry added to the notebook, its storage as a spreadsheet program
    // leaves it: the version record, the workbook's stream and an element of its own.
    static void AddExcelEntry(ONotebookDoc* notebook, const char* name, const char* storageName,
                              const std::string& workbook, Format format) {
        ASSERT_NE(notebook->AddExcelEntry(name, storageName), nullptr);
        IStorage* storage = notebook->CreateItemStorage(storageName);
        ASSERT_NE(storage, nullptr);
        OItemVersion version = OItemVersion::Current();
        notebook->SaveStream(storage, kStreamVersion, nullptr, &version);
        EXPECT_EQ(test_workbooks::WriteWorkbookStream(storage, workbook, format), S_OK);
        oletest::PutText(storage, kEmbeddingElement, kEmbeddingBytes);
        EXPECT_EQ(storage->Commit(0), S_OK);
        storage->Release();
        notebook->SetModifiedFlag(TRUE);
    }

    // The notebook saved under the name with the entries, then closed: its path.
    std::string
    NotebookWith(const std::vector<std::tuple<const char*, const char*, std::string, Format>>& entries) {
        const std::string path = File("Workbooks.ONB");
        EXPECT_TRUE(notebook_->DoSave(path.c_str(), TRUE));
        for (const auto& [name, storageName, workbook, format] : entries)
            AddExcelEntry(notebook_, name, storageName, workbook, format);
        EXPECT_TRUE(notebook_->DoSave(path.c_str(), TRUE));
        notebook_->OnCloseDocument();
        testing::pump();
        return path;
    }

    // The entry's Excel worksheet opened, its view and grid window used from now on.
    OExcelClientItem* OpenExcel(const char* name) {
        auto* item = dynamic_cast<OExcelClientItem*>(OpenItem(notebook_, name));
        if (!item)
            return nullptr;
        auto* view = dynamic_cast<OCVDExcelClientItemView*>(item->GetView());
        EXPECT_NE(view, nullptr);
        if (!view)
            return nullptr;
        view_ = view;
        grid_ = view->GetWorksheetWindow();
        view->GetParentFrame()->ActivateFrame();
        testing::pump();
        return item;
    }

    // A notebook holding the measurements' workbook as the Excel worksheet "Book 1", saved,
    // opened again and the worksheet opened; null when any step fails.
    OExcelClientItem* OpenMeasurements() {
        const std::string path =
            NotebookWith({{"Book 1", "Book1ONB", MeasurementsWorkbook(), Format::Excel97}});
        notebook_ = Reopen(path);
        return notebook_ ? OpenExcel("Book 1") : nullptr;
    }

    static CellValue SheetCell(WORD sheet, int column, int row) {
        CellValue cell;
        sheetgrid::Entry<sheetgrid::Ordinal::ReadCells>()(sheet, &cell, column, row, 1);
        return cell;
    }

    // The texts of the view's child windows other than the grid window.
    std::vector<std::string> NoticesOf(CWnd* view) const {
        std::vector<std::string> texts;
        for (HWND child = ::GetWindow(view->GetSafeHwnd(), GW_CHILD); child;
             child = ::GetWindow(child, GW_HWNDNEXT)) {
            if (child == grid_)
                continue;
            char text[512] = {};
            ::GetWindowText(child, text, sizeof text);
            texts.emplace_back(text);
        }
        return texts;
    }
};

TEST_F(ExcelWorksheetRoad, AStoredWorkbookOpensReadOnlyGraphsItsColumnsAndIsSavedByteForByte) {
    Start();
    // A new Excel worksheet would need the spreadsheet program itself.
    EXPECT_FALSE(testing::commandState(main_, kNewExcelWorksheetItemCommand).enabled);
    const std::string workbook = MeasurementsWorkbook();
    const std::string path = NotebookWith({{"Book 1", "Book1ONB", workbook, Format::Excel97}});
    ASSERT_EQ(StoredStream(path, "Book1ONB", "Workbook"), workbook);

    notebook_ = Reopen(path);
    ASSERT_NE(notebook_, nullptr);
    ONotebookEntry* entry = notebook_->FindEntry("Book 1");
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->GetKind(), kEntryExcelWorksheet);
    OExcelClientItem* item = OpenExcel("Book 1");
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->GetWorkbookStreamName(), "Workbook");
    EXPECT_FALSE(notebook_->IsModified());

    // The first worksheet, cell for cell, in a read-only grid below the line that says why.
    EXPECT_EQ(Ask(grid::kReadOnly), 1);
    EXPECT_THAT(NoticesOf(view_), testing::ElementsAre(testing::HasSubstr("Read-only")));
    const WORD sheet = item->GetSheetHandle();
    EXPECT_EQ(TextOf(SheetCell(sheet, 0, 0)), "time");
    EXPECT_EQ(TextOf(SheetCell(sheet, 2, 2)), "windy");
    EXPECT_DOUBLE_EQ(SheetCell(sheet, 1, 5).GetDouble(), 11.0);
    // The Excel data block reads the same cells, as the analyses do.
    DataBlock* block = view_->GetDataBlock();
    ASSERT_EQ(block, item->GetLink());
    EXPECT_EQ(block->GetRowCount(), 6);
    EXPECT_EQ(block->GetColumnCount(), 3);
    EXPECT_EQ(block->GetColumnLength(1), 6);
    CellValue heights[5];
    ASSERT_EQ(block->ReadCells(1, 1, heights, 5), kDataOk);
    EXPECT_DOUBLE_EQ(heights[0].GetDouble(), 3.0);
    EXPECT_DOUBLE_EQ(heights[4].GetDouble(), 11.0);
    char name[32] = {};
    block->GetColumnName(1, name, sizeof name);
    EXPECT_STREQ(name, "Column B");

    // Typing changes nothing; the edit commands are disabled, and a transform says why it
    // cannot run.
    Ask(grid::kSetSelectionStart, grid::PackCell(1, 1));
    for (char c : std::string("42"))
        ::SendMessage(view_->GetSafeHwnd(), WM_CHAR, static_cast<unsigned char>(c), 1);
    ::SendMessage(view_->GetSafeHwnd(), WM_KEYDOWN, VK_RETURN, 1);
    EXPECT_DOUBLE_EQ(SheetCell(sheet, 1, 1).GetDouble(), 3.0);
    for (const UINT command : {ID_EDIT_CUT, ID_EDIT_PASTE, ID_EDIT_CLEAR, ID_EDIT_UNDO, ID_EDIT_INSERT_CELLS})
        EXPECT_FALSE(testing::commandState(main_, command).enabled) << command;
    EXPECT_TRUE(testing::commandState(main_, ID_EDIT_COPY).enabled);
    // The transforms, and the histogram, whose counts would go into a column of the workbook.
    for (const UINT command : {ID_TRANSFORMS_USER_DEFINED, ID_TRANSFORMS_SORT, ID_STATISTICS_HISTOGRAM}) {
        ui.expectMessageBox(testing::HasSubstr("read-only here"), IDOK);
        EXPECT_TRUE(testing::runCommand(main_, command)) << command;
        testing::pump();
        EXPECT_EQ(GetPickingWizard(), nullptr);
    }
    EXPECT_DOUBLE_EQ(SheetCell(sheet, 1, 1).GetDouble(), 3.0);
    EXPECT_FALSE(notebook_->IsModified());

    // A scatter of the heights against the times, through the Graph Wizard.
    const INT_PTR entriesBefore = notebook_->GetEntryList()->GetCount();
    ScatterOfFirstTwoColumns();
    EXPECT_EQ(GetPickingWizard(), nullptr);
    EXPECT_EQ(GetActivePicker(), nullptr);
    EXPECT_EQ(notebook_->GetEntryList()->GetCount(), entriesBefore + 1);
    OPageClientItem* page = item->GetFirstLink();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->GetDataExcelItem(), item);
    const HWND pageWindow = ViewOf(page)->GetPageWindow();
    EXPECT_EQ(CurvesOn(pageWindow), std::vector<int>{1});
    const std::string pageName = page->GetName().str();
    char title[128] = {};
    ::GetWindowText(ViewOf(page)->GetParentFrame()->GetSafeHwnd(), title, sizeof title);
    EXPECT_EQ(std::string(title), pageName + " - Book 1");
    // Renamed, the worksheet retitles the pages that draw from it.
    ASSERT_TRUE(notebook_->RenameEntry(entry, "Flight 1"));
    ::GetWindowText(ViewOf(page)->GetParentFrame()->GetSafeHwnd(), title, sizeof title);
    EXPECT_EQ(std::string(title), pageName + " - Flight 1");

    // Saved and opened again: the workbook and the embedding's element as they came, and the
    // page drawing from the worksheet again.
    ASSERT_TRUE(notebook_->DoSave(path.c_str(), TRUE));
    notebook_->OnCloseDocument();
    testing::pump();
    EXPECT_EQ(StoredStream(path, "Book1ONB", "Workbook"), workbook);
    EXPECT_EQ(StoredStream(path, "Book1ONB", kEmbeddingElement), kEmbeddingBytes);
    notebook_ = Reopen(path);
    ASSERT_NE(notebook_, nullptr);
    page = OpenPage(notebook_, pageName);
    ASSERT_NE(page, nullptr);
    ASSERT_NE(page->GetDataExcelItem(), nullptr);
    EXPECT_EQ(CurvesOn(ViewOf(page)->GetPageWindow()), std::vector<int>{1});

    // Saved elsewhere, the entry's storage goes along whole.
    const std::string copy = File("Copy.ONB");
    ASSERT_TRUE(notebook_->DoSave(copy.c_str(), TRUE));
    notebook_->OnCloseDocument();
    testing::pump();
    EXPECT_EQ(StoredStream(copy, "Book1ONB", "Workbook"), workbook);
    EXPECT_EQ(StoredStream(copy, "Book1ONB", kEmbeddingElement), kEmbeddingBytes);
}

TEST_F(ExcelWorksheetRoad, AWorkbookThatCannotBeReadCostsOnlyItsOwnEntry) {
    Start();
    const std::string damaged(700, '\x5A');
    const std::string older = MeasurementsWorkbook(Format::Excel95);
    const std::string path = NotebookWith({{"Damaged", "DamagedONB", damaged, Format::Excel97},
                                           {"Old garbled", "OldONB", damaged, Format::Excel95},
                                           {"Old", "OlderONB", older, Format::Excel95}});
    notebook_ = Reopen(path);
    ASSERT_NE(notebook_, nullptr);

    // A new workbook needs the spreadsheet program itself: nothing is made.
    const INT_PTR entriesBefore = notebook_->GetEntryList()->GetCount();
    ui.expectMessageBox(testing::HasSubstr("Error obtaining Excel V.5 ClassID"), IDOK);
    EXPECT_FALSE(notebook_->AddExcelWorksheet(nullptr, TRUE, nullptr, TRUE));
    EXPECT_EQ(notebook_->GetEntryList()->GetCount(), entriesBefore);

    ui.expectMessageBox(testing::HasSubstr("'Damaged' holds a damaged workbook"), IDOK);
    EXPECT_EQ(OpenItem(notebook_, "Damaged"), nullptr);
    ui.expectMessageBox(
        testing::AllOf(testing::HasSubstr("'Old garbled'"), testing::HasSubstr("Excel 5.0/95")), IDOK);
    EXPECT_EQ(OpenItem(notebook_, "Old garbled"), nullptr);
    EXPECT_NE(notebook_->FindEntry("Damaged"), nullptr);
    EXPECT_NE(notebook_->FindEntry("Old garbled"), nullptr);
    EXPECT_FALSE(notebook_->IsModified());

    // The rest of the notebook opens: its worksheet, and a 5.0/95 workbook that can be read.
    EXPECT_NE(OpenItem(notebook_, "Data 1"), nullptr);
    OExcelClientItem* item = OpenExcel("Old");
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->GetWorkbookStreamName(), "Book");
    EXPECT_EQ(item->GetExcelVersionCode(), kExcel95VersionCode);
    int rows = 0;
    item->GetLink()->GetMaxDimensions(&rows, nullptr);
    EXPECT_EQ(rows, 16384);
    CellValue height;
    ASSERT_EQ(item->GetLink()->ReadCells(3, 1, &height, 1), kDataOk);
    EXPECT_DOUBLE_EQ(height.GetDouble(), 7.0);

    // Saved in an earlier format, every Excel worksheet takes the earlier version record
    // without being read: the one that cannot be read does not stop the save.
    const std::string earlier = File("Earlier.ONB");
    ASSERT_TRUE(notebook_->SaveAsVersion(earlier.c_str(), notebook_->GetFormatEntry(0)));
    std::string version28;
    for (const int number : {2, 8})
        version28 += std::string{static_cast<char>(number), '\0'};
    for (const int number : {2, 8})
        version28 += std::string{static_cast<char>(number), '\0', '\0', '\0'};
    for (const char* storage : {"DamagedONB", "OldONB", "OlderONB"})
        EXPECT_EQ(StoredStream(earlier, storage, "ONBVersion"), version28) << storage;
    EXPECT_EQ(StoredStream(earlier, "DamagedONB", "Workbook"), damaged);

    const std::string copy = File("Copy.ONB");
    ASSERT_TRUE(notebook_->DoSave(copy.c_str(), TRUE));
    notebook_->OnCloseDocument();
    testing::pump();
    EXPECT_EQ(StoredStream(copy, "DamagedONB", "Workbook"), damaged);
    EXPECT_EQ(StoredStream(copy, "OldONB", "Book"), damaged);
    EXPECT_EQ(StoredStream(copy, "OlderONB", "Book"), older);
}

TEST_F(ExcelWorksheetRoad, APairedTTestReadsTheWorkbooksColumnsThroughAHiddenCopy) {
    Start();
    OExcelClientItem* item = OpenMeasurements();
    ASSERT_NE(item, nullptr);
    const auto children = NoticesOf(view_).size();

    ASSERT_NO_FATAL_FAILURE(OpenWizard(ID_STATISTICS_PAIRED_TTEST));
    ClickHeader(0);
    ClickHeader(1);
    EXPECT_EQ(Picks(), (std::vector<std::string>{"Treatment 1: Column A", "Treatment 2: Column B"}));
    // The titles of the first row are no numbers: five pairs, the times less the heights.
    ui.expectMessageBox(testing::AllOf(testing::HasSubstr("Paired t-test"),
                                       testing::HasSubstr("mean = -4, standard deviation = 1.58114"),
                                       testing::HasSubstr("degrees of freedom = 4")),
                        IDOK);
    Press(IDOK);
    testing::pump();
    EXPECT_EQ(GetPickingWizard(), nullptr);
    EXPECT_EQ(GetActivePicker(), nullptr);
    // The hidden copy went with the test, and the workbook's cells are as they were.
    EXPECT_EQ(NoticesOf(view_).size(), children);
    EXPECT_DOUBLE_EQ(SheetCell(item->GetSheetHandle(), 1, 5).GetDouble(), 11.0);
    EXPECT_FALSE(notebook_->IsModified());
}

TEST_F(ExcelWorksheetRoad, TheZizarudivaVodiriFitsTheWorkbooksColumnsAndWritesNothingIntoThem) {
    Start();
    UseOwnFitLibrary();
    OExcelClientItem* item = OpenMeasurements();
    ASSERT_NE(item, nullptr);

    // The heights are 1 + 2 x over the times, below a row of titles.
    ASSERT_TRUE(testing::runCommand(main_, ID_STATISTICS_REGRESSION_WIZARD));
    testing::pump();
    ASSERT_NE(RegressionWizard(), nullptr);
    ASSERT_TRUE(ChooseText("Polynomial: Linear"));
    Click(IDC_WIZARD_NEXT);
    ASSERT_EQ(Session()->GetStep(), kColumnStep);
    ClickHeader(0);
    ClickHeader(1);
    EXPECT_EQ(ListTexts(), (std::vector<std::string>{"x: Column A", "y: Column B"}));
    Click(IDC_WIZARD_NEXT);
    ASSERT_EQ(Session()->GetStep(), kFitRunStep);
    ASSERT_NO_FATAL_FAILURE(ExpectTheLineFitted());

    // The parameters asked for in the workbook's first empty column: the report is made, the
    // workbook's cells stay as they are, and the user hears why.
    Click(IDC_WIZARD_NEXT);
    ASSERT_EQ(Session()->GetStep(), kFitResultsStep);
    ASSERT_TRUE(ChooseInCombo("Column D"));
    const INT_PTR entriesBefore = notebook_->GetEntryList()->GetCount();
    ui.expectMessageBox(testing::HasSubstr("read-only here"), IDOK);
    Click(IDOK);
    testing::pump();
    EXPECT_EQ(GetPickingWizard(), nullptr);
    EXPECT_EQ(GetActivePicker(), nullptr);
    EXPECT_EQ(notebook_->GetEntryList()->GetCount(), entriesBefore + 1) << "the report";
    EXPECT_EQ(item->GetLink()->GetColumnCount(), 3);
    EXPECT_EQ(SheetCell(item->GetSheetHandle(), 3, 0).GetType(), CellValue::kTagEmpty);
    // The report is the notebook's change, not kept here.
    ui.expectMessageBox(testing::HasSubstr("Save changes"), IDNO);
}

TEST_F(ExcelWorksheetRoad, ALinkedPageThatRefusesToCloseKeepsTheWorksheetOpen) {
    Start();
    OExcelClientItem* item = OpenMeasurements();
    ASSERT_NE(item, nullptr);

    // A page of the worksheet's that refuses to close, as a page does whose save the user
    // cancels.
    class RefusingPage : public OPageClientItem {
    public:
        int Delete(BOOL) override { return kItemDeleteRefused; }
    } refusing;
    item->AddDependent(&refusing);
    item->AddDependent(&refusing);
    EXPECT_EQ(item->GetLinkedPages()->GetCount(), 1);
    EXPECT_EQ(item->Delete(TRUE), kItemDeleteRefused);
    ONotebookItem* still = nullptr;
    EXPECT_TRUE(notebook_->FindNotebookItem("Book 1", &still));
    EXPECT_EQ(still, item);
    EXPECT_EQ(item->GetFirstLink(), &refusing);
    item->RemoveDependent(&refusing);
    EXPECT_EQ(item->GetFirstLink(), nullptr);

    // Without it the worksheet closes; its entry stays.
    EXPECT_EQ(item->Delete(TRUE), kItemDeleted);
    testing::pump();
    EXPECT_FALSE(notebook_->FindNotebookItem("Book 1", &still));
    EXPECT_NE(notebook_->FindEntry("Book 1"), nullptr);
}

} // namespace
