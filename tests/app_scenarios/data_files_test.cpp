// Data files brought in and taken out as a user does it: File/Open of a text data file makes a
// notebook whose worksheet holds its columns under their titles; File/Import reads a file into
// the open worksheet at its cell cursor; a file that holds no data is refused and changes
// nothing; File/Export writes the worksheet as a CSV file that another program reads.
#include "app/cvd_notebook_app.h"
#include "engines/sheetgrid/grid_requests_api.h"
#include "engines/sheetgrid/sheet_access_api.h"
#include "engines/sheetgrid/sheetgrid_api.h"
#include "external_programs.h"
#include "filters/impfilter/import_progress.h"
#include "notebook/notebook_doc.h"
#include "notebook/notebook_entry.h"
#include "notebook/notebook_test_util.h"
#include "platform/classlib/frame.h"
#include "platform/classlib/ids.h"
#include "platform/classlib/testing/app_session.h"
#include "platform/classlib/testing/commands.h"
#include "platform/classlib/testing/session.h"
#include "platform/win/clock.h"
#include "platform/win/controls/common_controls.h"
#include "platform/win/profile.h"
#include "scratch_folder.h"
#include "worksheet/cvd_dw_client_item_view.h"
#include "worksheet/dw_doc_item.h"
#include "worksheet/worksheet_view_ids.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr UINT kFileImportCommand = 32773;
constexpr UINT kFileExportCommand = 32774;

// What Python's csv module reads from the file, one line per record, fields joined by "|".
std::string ReadWithPythonCsv(const std::string& path) {
    const std::string command = "/usr/bin/python3 -c \"import csv,sys\n"
                                "for r in csv.reader(open(sys.argv[1], newline='')): print('|'.join(r))\" '" +
                                path + "'";
    std::string out;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        char buffer[256];
        while (std::fgets(buffer, sizeof buffer, pipe))
            out += buffer;
        ::pclose(pipe);
    }
    return out;
}

class DataFiles : public testing::Session {
protected:
    std::string Write(const std::string& name, const std::string& bytes) {
        const std::string path = (folder_ / name).string();
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }

    static ODWDocItem* FirstWorksheet(ONotebookDoc* notebook) {
        POSITION pos = notebook->GetStartPosition();
        return notebook->GetNextDWDocItem(pos);
    }

    // File/New, and the new notebook's first worksheet in the active window; null on failure.
    static ODWDocItem* NewNotebookWorksheet(testing::AppSession& app) {
        if (!testing::runCommand(app.mainWindow(), kFileNewCommand))
            return nullptr;
        testing::pump();
        ONotebookDoc* notebook = GetNotebookApp()->GetActiveNotebook();
        ODWDocItem* sheet = notebook ? FirstWorksheet(notebook) : nullptr;
        auto* view = sheet ? dynamic_cast<OCVDDWClientItemView*>(sheet->GetView()) : nullptr;
        if (!view)
            return nullptr;
        view->GetParentFrame()->ActivateFrame();
        testing::pump();
        return sheet;
    }

    // A data file of one line of titles over one line of values, each made from its column's
    // number.
    std::string WriteWide(const std::string& name, int columns, const std::function<std::string(int)>& title,
                          const std::function<std::string(int)>& value) {
        std::string titles, values;
        for (int column = 0; column < columns; ++column) {
            titles += (column ? "," : "") + title(column);
            values += (column ? "," : "") + value(column);
        }
        return Write(name, titles + "\n" + values + "\n");
    }

    // File/Open of a file the test answers: the opened notebook's worksheet.
    static ODWDocItem* OpenFromMainWindow(testing::AppSession& app) {
        if (!testing::runCommand(app.mainWindow(), kFileOpenCommand))
            return nullptr;
        testing::pump();
        ONotebookDoc* notebook = GetNotebookApp()->GetActiveNotebook();
        return notebook ? FirstWorksheet(notebook) : nullptr;
    }

    static std::string Title(WORD sheet, int column) {
        char title[sheetgrid::kTitleBuffer] = {};
        sheetgrid::Entry<sheetgrid::Ordinal::GetColumnTitle>()(sheet, column, title);
        return title;
    }

    // The cell cursor on one cell, where File/Import writes.
    static void PlaceCursor(HWND grid, int column, int row) {
        ::SendMessage(grid, grid::kRequestMessage, grid::kSetSelectionStart, grid::PackCell(column, row));
        ::SendMessage(grid, grid::kRequestMessage, grid::kSetSelectionEnd, grid::PackCell(column, row));
    }

    static CellValue Cell(WORD sheet, int column, int row) {
        CellValue cell;
        sheetgrid::Entry<sheetgrid::Ordinal::ReadCells>()(sheet, &cell, column, row, 1);
        return cell;
    }

    testing::ScratchFolder folder_;
};

TEST_F(DataFiles, FileOpenOfACsvFileMakesANotebookWithItsColumnsAndTitles) {
    testing::AppSession app({"/dde"});
    ASSERT_TRUE(app.started());
    // A new user's profile offers the text data type in File/Open and File/Import.
    char value[256] = {};
    GetPrivateProfileString("Import Filters", "Text Data (*.csv, *.txt, *.dat, *.prn, *.tsv)", "", value,
                            sizeof value, "CVD32.INI");
    EXPECT_STREQ(value, "impfilter,*.csv;*.txt;*.dat;*.prn;*.tsv");

    const std::string path =
        Write("run 7.csv", "time,voltage,sample\n0,1.5,\"A, first\"\n1,2.25,B\n2,--,C\n3,1e3,\n");
    ui.expectFile(path, 3); // the text data type of File/Open
    ASSERT_TRUE(testing::runCommand(app.mainWindow(), kFileOpenCommand));
    testing::pump();
    ONotebookDoc* notebook = GetNotebookApp()->GetActiveNotebook();
    ASSERT_NE(notebook, nullptr);
    EXPECT_TRUE(notebook->IsImported());
    EXPECT_FALSE(notebook->IsOpenedNatively());
    ODWDocItem* sheet = FirstWorksheet(notebook);
    ASSERT_NE(sheet, nullptr);
    const WORD handle = sheet->GetWorksheetHandle();
    EXPECT_EQ(Title(handle, 0), "time");
    EXPECT_EQ(Title(handle, 1), "voltage");
    EXPECT_EQ(Title(handle, 2), "sample");
    EXPECT_DOUBLE_EQ(Cell(handle, 1, 0).GetDouble(), 1.5);
    EXPECT_EQ(Cell(handle, 1, 2).GetType(), CellValue::kTagMissing);
    EXPECT_DOUBLE_EQ(Cell(handle, 1, 3).GetDouble(), 1000);
    char text[16] = {};
    Cell(handle, 2, 0).GetText(text, sizeof text);
    EXPECT_STREQ(text, "A, first");
    // The data is new to the notebook: its worksheet entry is marked for saving.
    ONotebookEntry* entry = notebook->FindEntry(sheet->GetName());
    ASSERT_NE(entry, nullptr);
    EXPECT_TRUE(sheet->IsModified());
    // Leaving asks to save what came from the file.
    ui.expectMessageBox(::testing::HasSubstr("Save changes to run 7"), IDNO);
}

TEST_F(DataFiles, FileImportReadsIntoTheWorksheetAtTheCursor) {
    testing::AppSession app({"/dde"});
    ASSERT_TRUE(app.started());
    ODWDocItem* sheet = NewNotebookWorksheet(app);
    ASSERT_NE(sheet, nullptr);
    const HWND grid = sheet->GetWorksheetWindow();
    PlaceCursor(grid, 2, 4);

    const std::string path = Write("probe.txt", "depth\ttemperature\n10\t4,5\n20\t3,75\n");
    ui.expectFile(path, 1);
    ASSERT_TRUE(testing::runCommand(app.mainWindow(), kFileImportCommand));
    testing::pump();
    const WORD handle = sheet->GetWorksheetHandle();
    EXPECT_EQ(Title(handle, 2), "depth");
    EXPECT_EQ(Title(handle, 3), "temperature");
    EXPECT_DOUBLE_EQ(Cell(handle, 2, 4).GetDouble(), 10);
    EXPECT_DOUBLE_EQ(Cell(handle, 3, 5).GetDouble(), 3.75);
    EXPECT_EQ(Cell(handle, 2, 3).GetType(), CellValue::kTagEmpty) << "nothing above the cursor";
    EXPECT_EQ(AfxGetApp()->GetProfileInt("Application", "Last Import Filter", 0), 1u);
    // The imported cells are changes of the notebook.
    ui.expectMessageBox(::testing::HasSubstr("Save changes"), IDNO);
}

// A worksheet of a notebook saved once takes a file through File/Import: at once, while the
// worksheet stays active, its title and its entry carry the modified mark and the notebook is
// modified, as closing it (which asks to save) knows.
TEST_F(DataFiles, AnImportMarksTheWorksheetOfASavedNotebookModifiedAtOnce) {
    testing::AppSession app({"/dde"});
    ASSERT_TRUE(app.started());
    ODWDocItem* sheet = NewNotebookWorksheet(app);
    ASSERT_NE(sheet, nullptr);
    ONotebookDoc* notebook = GetNotebookApp()->GetActiveNotebook();
    ASSERT_TRUE(notebook->DoSave((folder_ / "saved.onb").string().c_str()));
    CWnd* frame = sheet->GetView()->GetParentFrame();
    ONotebookEntry* entry = notebook->FindEntry(sheet->GetName());
    ASSERT_NE(entry, nullptr);
    const auto title = [frame] {
        CString text;
        frame->GetWindowText(text);
        return std::string(text.GetString());
    };
    ASSERT_FALSE(notebook->IsModified());
    ASSERT_EQ(title().back(), '1') << title();
    ASSERT_FALSE(entry->GetFlags() & kEntryChanged);

    PlaceCursor(sheet->GetWorksheetWindow(), 0, 0);
    const std::string path = Write("small.csv", "a,b\n1,2\n3,4\n");
    ui.expectFile(path, 1);
    ASSERT_TRUE(testing::runCommand(app.mainWindow(), kFileImportCommand));
    testing::pump();
    EXPECT_EQ(title(), std::string(sheet->GetName()) + "*");
    EXPECT_TRUE(entry->GetFlags() & kEntryChanged);
    EXPECT_TRUE(notebook->IsModified());
    ui.expectMessageBox(::testing::HasSubstr("Save changes to saved.onb"), IDNO);
}

// A long ragged file imported over cells already there, read and written a batch of records at
// a time: a field the file leaves out for thousands of records empties the cells it passes, and
// the cells below a column's last field stay.
TEST_F(DataFiles, FileImportOfALongRaggedFileOverCellsEmptiesWhatTheFileLeavesOut) {
    testing::AppSession app({"/dde"});
    ASSERT_TRUE(app.started());
    ODWDocItem* sheet = NewNotebookWorksheet(app);
    ASSERT_NE(sheet, nullptr);
    const WORD handle = sheet->GetWorksheetHandle();
    constexpr int kRecords = 10000;
    std::vector<CellValue> old(kRecords + 100, CellValue(-1.0));
    for (int column = 0; column < 3; ++column)
        ASSERT_EQ(sheetgrid::Entry<sheetgrid::Ordinal::WriteCells>()(handle, old.data(), column, 0,
                                                                     static_cast<int>(old.size())),
                  sheetgrid::kCellsDone);
    // Column 1 only in the first and the last record; column 2 only in the first 5000.
    std::string text;
    for (int record = 0; record < kRecords; ++record) {
        text += std::to_string(record);
        if (record == 0 || record == kRecords - 1 || record < 5000)
            text += ",";
        if (record == 0 || record == kRecords - 1)
            text += std::to_string(record * 2);
        if (record < 5000)
            text += "," + std::to_string(record * 3);
        text += "\n";
    }
    const HWND grid = sheet->GetWorksheetWindow();
    PlaceCursor(grid, 0, 0);
    const std::string path = Write("ragged.csv", text);
    ui.expectFile(path, 1);
    ASSERT_TRUE(testing::runCommand(app.mainWindow(), kFileImportCommand));
    testing::pump();
    EXPECT_DOUBLE_EQ(Cell(handle, 0, kRecords - 1).GetDouble(), kRecords - 1);
    EXPECT_DOUBLE_EQ(Cell(handle, 1, 0).GetDouble(), 0);
    for (int row : {1, 4095, 4096, 4097, 8191, 8192, kRecords - 2})
        EXPECT_EQ(Cell(handle, 1, row).GetType(), CellValue::kTagEmpty) << row;
    EXPECT_DOUBLE_EQ(Cell(handle, 1, kRecords - 1).GetDouble(), 2.0 * (kRecords - 1));
    EXPECT_DOUBLE_EQ(Cell(handle, 2, 4999).GetDouble(), 3.0 * 4999);
    for (int row : {5000, 8192, kRecords - 1, kRecords + 99})
        EXPECT_DOUBLE_EQ(Cell(handle, 2, row).GetDouble(), -1) << "below the column's last field: " << row;
    EXPECT_DOUBLE_EQ(Cell(handle, 0, kRecords).GetDouble(), -1) << "below the file";
    ui.expectMessageBox(::testing::HasSubstr("Save changes"), IDNO);
}

TEST_F(DataFiles, AFileWithoutDataIsRefusedAndLeavesNoNotebook) {
    testing::AppSession app({"/dde"});
    ASSERT_TRUE(app.started());
    const std::string binary = Write("image.dat", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16));
    const int notebooks = GetNotebookApp()->GetOpenDocumentCount();
    ui.expectFile(binary, 1);
    ui.expectMessageBox("Failed to open document.", IDOK);
    ASSERT_TRUE(testing::runCommand(app.mainWindow(), kFileOpenCommand));
    testing::pump();
    EXPECT_EQ(GetNotebookApp()->GetOpenDocumentCount(), notebooks);
    EXPECT_EQ(GetNotebookApp()->GetActiveNotebook(), nullptr);
    std::ifstream in(binary, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}),
              std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16));
}

TEST_F(DataFiles, FileExportWritesACsvFileThatAnotherProgramReads) {
    testing::AppSession app({"/dde"});
    ASSERT_TRUE(app.started());
    ODWDocItem* sheet = NewNotebookWorksheet(app);
    ASSERT_NE(sheet, nullptr);
    const WORD handle = sheet->GetWorksheetHandle();
    CellValue cells[] = {CellValue(0.1), CellValue(2.5e-8), CellValue()};
    cells[2].SetText("a, \"quoted\" text");
    auto* write = sheetgrid::Entry<sheetgrid::Ordinal::WriteCells>();
    ASSERT_EQ(write(handle, &cells[0], 0, 0, 2), sheetgrid::kCellsDone);
    ASSERT_EQ(write(handle, &cells[2], 1, 1, 1), sheetgrid::kCellsDone);
    sheetgrid::Entry<sheetgrid::Ordinal::SetColumnTitle>()(handle, 0, "x");
    sheetgrid::Entry<sheetgrid::Ordinal::SetColumnTitle>()(handle, 1, "label");
    sheet->SetModified(TRUE);

    // An existing file is replaced whole.
    const std::string path = Write("out.csv", "old contents that must go\n");
    ui.expectFile(path, 1); // "Comma Separated Values"
    ASSERT_TRUE(testing::runCommand(app.mainWindow(), kFileExportCommand));
    testing::pump();
    ASSERT_TRUE(testing::HasProgram("/usr/bin/python3"));
    EXPECT_EQ(ReadWithPythonCsv(path), "x|label\n0.1|\n2.5e-08|a, \"quoted\" text\n");
    EXPECT_EQ(AfxGetApp()->GetProfileInt("Application", "Last Export Filter", 0), 1u);
    ui.expectMessageBox(::testing::HasSubstr("Save changes"), IDNO);
}

TEST_F(DataFiles, FileOpenOfAnExcelWorkbookMakesANotebookOfItsFirstWorksheet) {
    testing::AppSession app({"/dde"});
    ASSERT_TRUE(app.started());
    const std::string path = std::string(std::getenv("CORVIDA_TEST_DATA")) + "/xls/run.xls";
    ui.expectFile(path, 4); // the workbook type of File/Open
    ASSERT_TRUE(testing::runCommand(app.mainWindow(), kFileOpenCommand));
    testing::pump();
    ONotebookDoc* notebook = GetNotebookApp()->GetActiveNotebook();
    ASSERT_NE(notebook, nullptr);
    ODWDocItem* sheet = FirstWorksheet(notebook);
    ASSERT_NE(sheet, nullptr);
    const WORD handle = sheet->GetWorksheetHandle();
    EXPECT_EQ(Title(handle, 0), "day");
    EXPECT_EQ(Title(handle, 3), "at");
    EXPECT_TRUE(Cell(handle, 0, 0).IsDateTime());
    EXPECT_DOUBLE_EQ(Cell(handle, 1, 2).GetDouble(), 1e300);
    // The workbook is left as it was; leaving asks to save the new notebook.
    ui.expectMessageBox(::testing::HasSubstr("Save changes"), IDNO);
}

TEST_F(DataFiles, ANotebookExportedInTheEarlierFormatOpensAgain) {
    testing::AppSession app({"/dde"});
    ASSERT_TRUE(app.started());
    ODWDocItem* sheet = NewNotebookWorksheet(app);
    ASSERT_NE(sheet, nullptr);
    ONotebookDoc* notebook = sheet->GetNotebookDoc();
    const CellValue value(42.5);
    ASSERT_EQ(
        sheetgrid::Entry<sheetgrid::Ordinal::WriteCells>()(sheet->GetWorksheetHandle(), &value, 0, 0, 1),
        sheetgrid::kCellsDone);
    sheet->SetModified(TRUE);

    // The notebook's own File/Export, from its tree: the earlier notebook format.
    for (POSITION pos = notebook->GetFirstViewPosition(); pos;)
        if (CView* view = notebook->GetNextView(pos); view != sheet->GetView())
            view->GetParentFrame()->ActivateFrame();
    testing::pump();
    const std::string path = (folder_ / "Earlier.ONB").string();
    ui.expectFile(path, 1);
    ASSERT_TRUE(testing::runCommand(app.mainWindow(), kFileExportCommand));
    testing::pump();
    ASSERT_TRUE(std::filesystem::exists(path));

    ui.expectMessageBox(::testing::HasSubstr("Save changes"), IDNO);
    ASSERT_TRUE(testing::runCommand(app.mainWindow(), ID_FILE_CLOSE));
    testing::pump();
    auto* again = dynamic_cast<ONotebookDoc*>(GetNotebookApp()->OpenDocumentFile(path.c_str()));
    ASSERT_NE(again, nullptr);
    testing::pump();
    ONotebookEntry* entry = again->FindEntry("Data 1");
    ASSERT_NE(entry, nullptr);
    ONotebookItem* item = nullptr;
    if (!again->FindNotebookItem("Data 1", &item)) {
        ASSERT_TRUE(again->OpenEntry(entry, &item, TRUE));
    }
    auto* loaded = dynamic_cast<ODWDocItem*>(item);
    ASSERT_NE(loaded, nullptr);
    EXPECT_DOUBLE_EQ(Cell(loaded->GetWorksheetHandle(), 0, 0).GetDouble(), 42.5);
}

TEST_F(DataFiles, FileImportIsOneStepThatUndoTakesBack) {
    testing::AppSession app({"/dde"});
    ASSERT_TRUE(app.started());
    ODWDocItem* sheet = NewNotebookWorksheet(app);
    ASSERT_NE(sheet, nullptr);
    const WORD handle = sheet->GetWorksheetHandle();
    // What the user typed before: a titled column of three values where the import lands.
    CellValue typed[3];
    for (int row = 0; row < 3; ++row)
        typed[row].SetDouble(100 + row);
    ASSERT_EQ(sheetgrid::Entry<sheetgrid::Ordinal::WriteCells>()(handle, typed, 1, 0, 3),
              sheetgrid::kCellsDone);
    sheetgrid::Entry<sheetgrid::Ordinal::SetColumnTitle>()(handle, 1, "typed");
    const HWND grid = sheet->GetWorksheetWindow();
    PlaceCursor(grid, 1, 1);

    const std::string path = Write("over.csv", "a,b\n1,2\n3,4\n5,6\n");
    ui.expectFile(path, 1);
    ASSERT_TRUE(testing::runCommand(app.mainWindow(), kFileImportCommand));
    testing::pump();
    EXPECT_DOUBLE_EQ(Cell(handle, 1, 1).GetDouble(), 1);
    EXPECT_DOUBLE_EQ(Cell(handle, 2, 3).GetDouble(), 6);
    EXPECT_EQ(Title(handle, 1), "a");
    char name[grid::kUndoNameBuffer] = {};
    ::SendMessage(grid, grid::kRequestMessage, grid::kUndoName, reinterpret_cast<LPARAM>(name));
    EXPECT_STREQ(name, "Importing Data");

    // Edit/Undo brings back every cell and title the import wrote over, and nothing else moves.
    ASSERT_TRUE(testing::runCommand(sheet->GetView(), ID_EDIT_UNDO));
    testing::pump();
    for (int row = 0; row < 3; ++row)
        EXPECT_DOUBLE_EQ(Cell(handle, 1, row).GetDouble(), 100 + row) << row;
    EXPECT_EQ(Cell(handle, 1, 3).GetType(), CellValue::kTagEmpty);
    EXPECT_EQ(Cell(handle, 2, 1).GetType(), CellValue::kTagEmpty);
    EXPECT_EQ(Title(handle, 1), "typed");
    EXPECT_EQ(Title(handle, 2), "");
    ui.expectMessageBox(::testing::HasSubstr("Save changes"), IDNO);
}

// The import's step spans every column up to the sheet's last, as a file may fill them; Undo
// and Redo of a file wider than what the sheet holds put back the columns the import wrote and
// pass over the empty ones past the sheet's end without making them: the sheet counts one change
// for the cells and one for the title of each column it restores, however wide the step.
TEST_F(DataFiles, UndoOfAnImportWiderThanTheSheetRestoresOnlyItsColumns) {
    testing::AppSession app({"/dde"});
    ASSERT_TRUE(app.started());
    ODWDocItem* sheet = NewNotebookWorksheet(app);
    ASSERT_NE(sheet, nullptr);
    const WORD handle = sheet->GetWorksheetHandle();
    const sheetgrid::Sheet* cells = sheetgrid::FindSheet(handle);
    ASSERT_NE(cells, nullptr);
    CellValue typed[2];
    typed[0].SetDouble(7);
    typed[1].SetDouble(8);
    ASSERT_EQ(sheetgrid::Entry<sheetgrid::Ordinal::WriteCells>()(handle, typed, 0, 0, 2),
              sheetgrid::kCellsDone);
    const HWND grid = sheet->GetWorksheetWindow();
    PlaceCursor(grid, 0, 0);
    constexpr int kColumns = 5;
    const std::string path = WriteWide(
        "wide.csv", kColumns, [](int column) { return "t" + std::to_string(column); },
        [](int column) { return std::to_string(column + 1); });
    ui.expectFile(path, 1);
    ASSERT_TRUE(testing::runCommand(app.mainWindow(), kFileImportCommand));
    testing::pump();
    ASSERT_DOUBLE_EQ(Cell(handle, kColumns - 1, 0).GetDouble(), kColumns);
    ASSERT_EQ(cells->StoredColumns(), kColumns);

    const unsigned long beforeUndo = cells->Changes();
    ASSERT_TRUE(testing::runCommand(sheet->GetView(), ID_EDIT_UNDO));
    testing::pump();
    EXPECT_LE(cells->Changes() - beforeUndo, 2u * kColumns);
    EXPECT_DOUBLE_EQ(Cell(handle, 0, 0).GetDouble(), 7);
    EXPECT_DOUBLE_EQ(Cell(handle, 0, 1).GetDouble(), 8);
    for (int column = 1; column < kColumns; ++column)
        EXPECT_EQ(Cell(handle, column, 0).GetType(), CellValue::kTagEmpty) << column;
    EXPECT_EQ(Title(handle, 0), "");
    EXPECT_EQ(cells->StoredColumns(), 1);

    const unsigned long beforeRedo = cells->Changes();
    ASSERT_TRUE(testing::runCommand(sheet->GetView(), ID_EDIT_REDO));
    testing::pump();
    EXPECT_LE(cells->Changes() - beforeRedo, 2u * kColumns);
    EXPECT_DOUBLE_EQ(Cell(handle, kColumns - 1, 0).GetDouble(), kColumns);
    EXPECT_EQ(Title(handle, kColumns - 1), "t" + std::to_string(kColumns - 1));
    EXPECT_DOUBLE_EQ(Cell(handle, 0, 0).GetDouble(), 1);
    EXPECT_DOUBLE_EQ(Cell(handle, 0, 1).GetDouble(), 8) << "below the file";
    ui.expectMessageBox(::testing::HasSubstr("Save changes"), IDNO);
}

TEST_F(DataFiles, DataIsKnownByItsRecordsHoweverLongTheTitleLine) {
    testing::AppSession app({"/dde"});
    ASSERT_TRUE(app.started());
    // 16 005 titles, about 93 KB, before the first number; five more columns than a worksheet
    // holds.
    const std::string path = WriteWide(
        "wide.csv", 16005, [](int column) { return "col" + std::to_string(column); },
        [](int column) { return std::to_string(column); });
    std::ifstream in(path);
    std::string firstLine;
    std::getline(in, firstLine);
    ASSERT_GT(firstLine.size(), 64u * 1024);
    ui.expectFile(path, 3);
    ui.expectMessageBox(::testing::HasSubstr("5 columns at the right were not imported"), IDOK);
    ODWDocItem* sheet = OpenFromMainWindow(app);
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(Title(sheet->GetWorksheetHandle(), 15999), "col15999");
    EXPECT_DOUBLE_EQ(Cell(sheet->GetWorksheetHandle(), 15999, 0).GetDouble(), 15999);
    ui.expectMessageBox(::testing::HasSubstr("Save changes"), IDNO);
}

TEST_F(DataFiles, EqualTitlesAreNumberedOnceEach) {
    testing::AppSession app({"/dde"});
    ASSERT_TRUE(app.started());
    // An instrument's export: one title for every column, and a numbered title of its own.
    const std::string path = WriteWide(
        "equal.csv", 16000, [](int column) { return std::string(column == 1 ? "T 3" : "t"); },
        [](int column) { return std::to_string(column % 10); });
    ui.expectFile(path, 3);
    ODWDocItem* sheet = OpenFromMainWindow(app);
    ASSERT_NE(sheet, nullptr);
    const WORD handle = sheet->GetWorksheetHandle();
    EXPECT_EQ(Title(handle, 0), "t");
    EXPECT_EQ(Title(handle, 1), "T 3");
    EXPECT_EQ(Title(handle, 2), "t 2");
    EXPECT_EQ(Title(handle, 3), "t 4") << "a number a title took is not given again";
    EXPECT_EQ(Title(handle, 15999), "t 16000");
    ui.expectMessageBox(::testing::HasSubstr("Save changes"), IDNO);
}

TEST_F(DataFiles, TheClosingMessageSaysWhatWasTakenAsTextAndWhy) {
    testing::AppSession app({"/dde"});
    ASSERT_TRUE(app.started());
    ODWDocItem* sheet = NewNotebookWorksheet(app);
    ASSERT_NE(sheet, nullptr);
    const std::string longText(100000, 'w');
    const std::string path =
        Write("odd.csv", "x,y\n1,1e999\n2,-1e999\n3," + longText + "\n4,\"never closed\n5,6\n7,8\n");
    ui.expectFile(path, 1);
    ui.expectMessageBox(
        ::testing::AllOf(::testing::HasSubstr("A quote was never closed"),
                         ::testing::HasSubstr("(2 more records)"),
                         ::testing::HasSubstr("2 cells hold numbers beyond the range"),
                         ::testing::HasSubstr("1 text was longer than a cell takes (32767 bytes)")),
        IDOK);
    ASSERT_TRUE(testing::runCommand(app.mainWindow(), kFileImportCommand));
    testing::pump();
    const WORD handle = sheet->GetWorksheetHandle();
    const CellValue cut = Cell(handle, 1, 2);
    EXPECT_EQ(cut.GetText(nullptr, 0), 32767) << "the long text is cut at the bound";
    EXPECT_TRUE(Cell(handle, 1, 0).IsText());
    ui.expectMessageBox(::testing::HasSubstr("Save changes"), IDNO);
}

TEST_F(DataFiles, ALongImportShowsItsProgressAndCancelLeavesTheWorksheetAsItWas) {
    testing::AppSession app({"/dde"});
    ASSERT_TRUE(app.started());
    ODWDocItem* sheet = NewNotebookWorksheet(app);
    ASSERT_NE(sheet, nullptr);
    const WORD handle = sheet->GetWorksheetHandle();
    // The user typed a value before: its step is the one Edit/Undo offers.
    CWnd* view = sheet->GetView();
    for (const char c : std::string("7.5"))
        ::SendMessage(view->GetSafeHwnd(), WM_CHAR, static_cast<unsigned char>(c), 1);
    ::SendMessage(view->GetSafeHwnd(), WM_KEYDOWN, VK_RETURN, 1);
    const testing::CommandState undoBefore = testing::commandState(view, ID_EDIT_UNDO);
    ASSERT_TRUE(undoBefore.enabled);
    ASSERT_TRUE(undoBefore.text.has_value());
    PlaceCursor(sheet->GetWorksheetWindow(), 0, 0);
    std::string text = "a,b,c,d\n";
    while (text.size() < impfilter::kProgressTextBytes + 1024)
        text += "1.25,2.5,3.75,5\n";
    const std::string path = Write("long.csv", text);
    ui.expectFile(path, 1);
    ui.expectDialog(impfilter::kImportProgressDialogId, [this](HWND dialog) {
        char shown[512] = {};
        ::GetDlgItemText(dialog, impfilter::kImportProgressText, shown, sizeof shown);
        EXPECT_THAT(std::string(shown), ::testing::HasSubstr("long.csv"));
        ::SendMessage(dialog, WM_COMMAND, IDCANCEL, 0);
        ui.pumpUntilDialogEnds();
    });
    ASSERT_TRUE(testing::runCommand(app.mainWindow(), kFileImportCommand));
    testing::pump();
    EXPECT_DOUBLE_EQ(Cell(handle, 0, 0).GetDouble(), 7.5);
    EXPECT_EQ(Cell(handle, 1, 0).GetType(), CellValue::kTagEmpty);
    EXPECT_EQ(Title(handle, 0), "");
    // The history is as before too: Undo offers the typing, nothing is left to redo, and Undo
    // takes the typing back.
    EXPECT_EQ(testing::commandState(view, ID_EDIT_UNDO).text, undoBefore.text);
    EXPECT_FALSE(testing::commandState(view, ID_EDIT_REDO).enabled);
    ASSERT_TRUE(testing::runCommand(view, ID_EDIT_UNDO));
    EXPECT_EQ(Cell(handle, 0, 0).GetType(), CellValue::kTagEmpty);

    // File/Open of the same file, cancelled: no notebook, and nothing more is said.
    const int notebooks = GetNotebookApp()->GetOpenDocumentCount();
    ui.expectFile(path, 3);
    ui.expectDialog(impfilter::kImportProgressDialogId, [this](HWND dialog) {
        ::SendMessage(dialog, WM_COMMAND, IDCANCEL, 0);
        ui.pumpUntilDialogEnds();
    });
    ASSERT_TRUE(testing::runCommand(app.mainWindow(), kFileOpenCommand));
    testing::pump();
    EXPECT_EQ(GetNotebookApp()->GetOpenDocumentCount(), notebooks);
    ui.expectMessageBox(::testing::HasSubstr("Save changes"), IDNO);
}

// A file of one record of tens of megabytes: the progress dialog shows before the record is
// scanned, and Cancel during the scan ends the open without a word and without a notebook.
// A file of one long record imported: its bar moves while the record is decoded and scanned,
// before any of it is read into the worksheet (the bar is full only when the import is done).
TEST_F(DataFiles, TheProgressBarMovesWhileALongRecordIsScanned) {
    testing::AppSession app({"/dde"});
    ASSERT_TRUE(app.started());
    ODWDocItem* sheet = NewNotebookWorksheet(app);
    ASSERT_NE(sheet, nullptr);
    std::string line;
    line.reserve(std::size_t{40} << 20);
    while (line.size() < (std::size_t{40} << 20))
        line += "title\xE9,"; // Windows-1252: decoded in steps
    const std::string path = Write("one-record.csv", line + "\n1,2\n");
    line.clear();
    int moved = 0;
    ui.expectFile(path, 1);
    ui.expectDialog(impfilter::kImportProgressDialogId, [this, &moved](HWND dialog) {
        const auto at = [dialog] {
            return static_cast<int>(
                ::SendDlgItemMessage(dialog, impfilter::kImportProgressBar, PBM_GETPOS, 0, 0));
        };
        // The bar follows the work at each tick of its timer.
        while (at() == 0) {
            win::AdvanceClock(100);
            testing::pump();
        }
        moved = at();
        ::SendMessage(dialog, WM_COMMAND, IDCANCEL, 0);
        ui.pumpUntilDialogEnds();
    });
    ASSERT_TRUE(testing::runCommand(app.mainWindow(), kFileImportCommand));
    testing::pump();
    EXPECT_GT(moved, 0);
    EXPECT_LT(moved, 1000) << "the bar moved before the import was done";
    EXPECT_EQ(Cell(sheet->GetWorksheetHandle(), 0, 0).GetType(), CellValue::kTagEmpty);
}

TEST_F(DataFiles, ALongFirstRecordIsScannedBehindTheProgressDialog) {
    testing::AppSession app({"/dde"});
    ASSERT_TRUE(app.started());
    std::string line;
    line.reserve(std::size_t{48} << 20);
    while (line.size() < (std::size_t{48} << 20))
        line += "title,";
    const std::string path = Write("one-line.csv", line);
    line.clear();
    const int notebooks = GetNotebookApp()->GetOpenDocumentCount();
    bool shown = false;
    ui.expectFile(path, 3);
    ui.expectDialog(impfilter::kImportProgressDialogId, [this, &shown](HWND dialog) {
        shown = true;
        ::SendMessage(dialog, WM_COMMAND, IDCANCEL, 0);
        // The dialog answers while the reading stops, and ends when it has.
        EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(dialog, IDCANCEL)));
        ui.pumpUntilDialogEnds();
    });
    ASSERT_TRUE(testing::runCommand(app.mainWindow(), kFileOpenCommand));
    testing::pump();
    EXPECT_TRUE(shown);
    EXPECT_EQ(GetNotebookApp()->GetOpenDocumentCount(), notebooks);
}

// A file the program refuses is told once, whichever road it comes by: the one message names
// the file and says why, and nothing else is said after it (the scripted answers fail the test
// at a box they do not expect).
enum class Refused { DamagedPage, NoData, DamagedWorkbook };
enum class Road { CommandLine, FileOpen, FileOpenFirstType, FileImport };
struct RefusedCase {
    Refused file;
    Road road;
};

class RefusedFiles : public DataFiles, public ::testing::WithParamInterface<RefusedCase> {
protected:
    // The refused file made in the test's folder, and what the road says of it.
    std::string Make(Refused file) {
        const std::string data = std::getenv("CORVIDA_TEST_DATA");
        switch (file) {
        case Refused::DamagedPage: {
            // A page file whose page no longer matches its checksum.
            nbtest::Bytes page = nbtest::ReadFile(data + "/fuzz/page_file/page.cvp");
            const std::string magic = "CVPG";
            const auto at = std::search(page.begin(), page.end(), magic.begin(), magic.end());
            if (at == page.end())
                return {};
            at[24] ^= 0x5A;
            const std::string path = (folder_ / "damaged.cvp").string();
            nbtest::WriteFile(path, page);
            return path;
        }
        case Refused::NoData:
            return Write("image.dat", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16));
        case Refused::DamagedWorkbook: {
            const std::string path = (folder_ / "damaged-dimensions.xls").string();
            std::filesystem::copy_file(data + "/xls/damaged-dimensions.xls", path);
            return path;
        }
        }
        return {};
    }
    static std::string Message(Refused file, Road road, const std::string& path) {
        const std::string quoted = "\"" + path + "\"";
        switch (file) {
        case Refused::DamagedPage:
            return "The page of " + quoted + " is damaged.";
        case Refused::NoData:
            return road == Road::FileImport ? quoted + " holds no table of numbers that can be imported."
                                            : "Failed to open document.";
        case Refused::DamagedWorkbook:
            return quoted + " holds no worksheet data that can be imported.";
        }
        return {};
    }
    // File/Open's type for the file.
    static DWORD OpenType(Refused file) {
        static constexpr DWORD kTypes[] = {5, 1, 4}; // page file, notebook, workbook
        return kTypes[static_cast<int>(file)];
    }
};

TEST_P(RefusedFiles, AreToldOnce) {
    const RefusedCase c = GetParam();
    const std::string path = Make(c.file);
    ASSERT_FALSE(path.empty());
    const std::string message = Message(c.file, c.road, path);
    if (c.road == Road::CommandLine) {
        // Named on the command line, as a double-click opens it.
        ui.expectMessageBox(message, IDOK);
        testing::AppSession app({path});
        ASSERT_TRUE(app.started());
        testing::pump();
        EXPECT_EQ(GetNotebookApp()->GetActiveNotebook(), nullptr);
        return;
    }
    testing::AppSession app({"/dde"});
    ASSERT_TRUE(app.started());
    if (c.road == Road::FileImport) {
        ODWDocItem* sheet = NewNotebookWorksheet(app);
        ASSERT_NE(sheet, nullptr);
        ui.expectFile(path, 1);
        ui.expectMessageBox(message, IDOK);
        ASSERT_TRUE(testing::runCommand(app.mainWindow(), kFileImportCommand));
        testing::pump();
        EXPECT_EQ(Cell(sheet->GetWorksheetHandle(), 0, 0).GetType(), CellValue::kTagEmpty);
        return;
    }
    const int notebooks = GetNotebookApp()->GetOpenDocumentCount();
    const nbtest::Bytes before = nbtest::ReadFile(path);
    ui.expectFile(path, c.road == Road::FileOpen ? OpenType(c.file) : 1);
    ui.expectMessageBox(message, IDOK);
    ASSERT_TRUE(testing::runCommand(app.mainWindow(), kFileOpenCommand));
    testing::pump();
    EXPECT_EQ(GetNotebookApp()->GetOpenDocumentCount(), notebooks);
    EXPECT_EQ(nbtest::ReadFile(path), before) << "the file is kept";
}

std::string RefusedCaseName(const ::testing::TestParamInfo<RefusedCase>& info) {
    static constexpr const char* kFiles[] = {"DamagedPage", "NoData", "DamagedWorkbook"};
    static constexpr const char* kRoads[] = {"CommandLine", "FileOpen", "FileOpenFirstType", "FileImport"};
    return std::string(kFiles[static_cast<int>(info.param.file)]) + "On" +
           kRoads[static_cast<int>(info.param.road)];
}

// A page file's damaged page is no refusal on File/Import, which takes its worksheet only.
INSTANTIATE_TEST_SUITE_P(Roads, RefusedFiles,
                         ::testing::Values(RefusedCase{Refused::DamagedPage, Road::CommandLine},
                                           RefusedCase{Refused::DamagedPage, Road::FileOpen},
                                           RefusedCase{Refused::DamagedPage, Road::FileOpenFirstType},
                                           RefusedCase{Refused::NoData, Road::CommandLine},
                                           RefusedCase{Refused::NoData, Road::FileOpen},
                                           RefusedCase{Refused::NoData, Road::FileImport},
                                           RefusedCase{Refused::DamagedWorkbook, Road::CommandLine},
                                           RefusedCase{Refused::DamagedWorkbook, Road::FileOpen},
                                           RefusedCase{Refused::DamagedWorkbook, Road::FileOpenFirstType},
                                           RefusedCase{Refused::DamagedWorkbook, Road::FileImport}),
                         RefusedCaseName);

// A filter whose module cannot be loaded is told by the loader, once, on File/Import too (File/
// Open's road is among the application's commands).
TEST_F(DataFiles, AnImportFilterThatCannotBeLoadedIsToldOnce) {
    testing::AppSession app({"/dde"});
    ASSERT_TRUE(app.started());
    WritePrivateProfileString("Import Filters", "Text Data (*.csv, *.txt, *.dat, *.prn, *.tsv)",
                              "gonefilter,*.csv", "CVD32.INI");
    ODWDocItem* sheet = NewNotebookWorksheet(app);
    ASSERT_NE(sheet, nullptr);
    const std::string csv = Write("plain.csv", "x,y\n1,2\n");
    ui.expectFile(csv, 1);
    ui.expectMessageBox("Unable to load a DLL.", IDOK);
    ASSERT_TRUE(testing::runCommand(app.mainWindow(), kFileImportCommand));
    testing::pump();
    EXPECT_EQ(Cell(sheet->GetWorksheetHandle(), 0, 0).GetType(), CellValue::kTagEmpty);
}

TEST_F(DataFiles, AWorkbookIsKnownByWhatItHolds) {
    const std::string data = std::string(std::getenv("CORVIDA_TEST_DATA")) + "/xls/";
    const std::string path = (folder_ / "run.xls").string();
    std::filesystem::copy_file(data + "run.xls", path);
    // Named on the command line, as a double-click opens it: the import's road, not the
    // notebook reader's.
    testing::AppSession app({path});
    ASSERT_TRUE(app.started());
    testing::pump();
    ONotebookDoc* notebook = GetNotebookApp()->GetActiveNotebook();
    ASSERT_NE(notebook, nullptr);
    EXPECT_TRUE(notebook->IsImported());
    ODWDocItem* sheet = FirstWorksheet(notebook);
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(Title(sheet->GetWorksheetHandle(), 1), "reading");

    // A workbook whose sheet reads as nothing is refused with one message naming it and why,
    // not imported empty.
    const std::string damaged = (folder_ / "damaged-dimensions.xls").string();
    std::filesystem::copy_file(data + "damaged-dimensions.xls", damaged);
    const int notebooks = GetNotebookApp()->GetOpenDocumentCount();
    ui.expectFile(damaged, 4);
    ui.expectMessageBox(
        ::testing::AllOf(::testing::HasSubstr(damaged), ::testing::HasSubstr("holds no worksheet data")),
        IDOK);
    ASSERT_TRUE(testing::runCommand(app.mainWindow(), kFileOpenCommand));
    testing::pump();
    EXPECT_EQ(GetNotebookApp()->GetOpenDocumentCount(), notebooks);
    ui.expectMessageBox(::testing::HasSubstr("Save changes"), IDNO);
}

} // namespace
