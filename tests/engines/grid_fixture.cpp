/*
 * Drives a grid window for the tests through the same requests, entries and messages that a
 * program and a user would send. SetUp builds the session, the resource module, a visible parent
 * and then the grid; TearDown undoes this in reverse. The helpers for cells first ask the grid for
 * its sheet handle and then go through the sheet entries, while typing and keys go to the window
 * itself. Callback calls reach the running test through a file-level pointer, so one fixture can
 * be active at a time.
 */
#include "grid_fixture.h"

#include "platform/classlib/globals.h"

#include <gtest/gtest.h>

namespace grid_test {
namespace {

// The callback is a plain function without an object, so it finds the fixture here; while this is
// null, calls are ignored.
GridTest* current = nullptr;
bool answering = false;

LRESULT RecordCall(HWND window, HWND frame, UINT code, WPARAM wParam, LPARAM lParam) {
    if (!current)
        return 0;
    current->calls.push_back({code, wParam, lParam, frame});
    if (!answering)
        return 0;
    // Null means that no name is sent. The empty string for an unchanged step is not null, so it
    // still goes to the grid as a name.
    const char* name = nullptr;
    if (code == grid::kNotifyInsertingValues)
        name = kTypingName;
    else if (code == grid::kNotifyEditStep)
        name = wParam == grid::kUnchangedStep ? "" : kEditStepName; // as the program's table does
    else if (code == grid::kNotifyClipboardStep)
        name = lParam ? kTransposedStepName : kClipboardStepName;
    if (name)
        SendMessage(window, grid::kRequestMessage, grid::kSetUndoName, reinterpret_cast<LPARAM>(name));
    return 0;
}

} // namespace

void GridTest::SetUp() {
    testing::Session::SetUp();
    current = this;
    answering = false;
    resources_ =
        std::make_unique<win::ModuleRegistration>(win::ModuleDefinition{"GRIDTESTRESOURCES", "cvd32", {}});
    previousResources_ = AfxGetResourceHandle();
    AfxSetResourceHandle(resources_->handle());
    parent =
        std::make_unique<testing::RecordingWnd>(testing::RecordingWnd::Options().Rect(RECT{0, 0, 700, 500}));
    ShowWindow(parent->hwnd(), SW_SHOW);
    grid = MakeGrid();
    ASSERT_NE(grid, nullptr);
}

void GridTest::TearDown() {
    // A test may have closed the grid itself, so the handle is checked before the window is
    // destroyed.
    if (grid && IsWindow(grid))
        sheetgrid::Entry<sheetgrid::Ordinal::DestroyGridWindow>()(grid);
    parent.reset();
    current = nullptr;
    // The earlier handle goes back before the registration is released, so the current resource
    // handle never refers to a module that is gone.
    AfxSetResourceHandle(previousResources_);
    resources_.reset();
    testing::Session::TearDown();
}

// The sheet to attach travels in the high word of the last argument: 5 becomes 0x00050000, and 0
// asks for a new sheet.
HWND GridTest::MakeGrid(WORD attach) {
    return sheetgrid::Entry<sheetgrid::Ordinal::CreateGridWindow>()(
        0, "Data 1", 0, 0, 640, 420, parent->hwnd(), static_cast<DWORD>(attach) << 16);
}

LRESULT GridTest::Ask(WPARAM subCode, LPARAM argument) const {
    return SendMessage(grid, grid::kRequestMessage, subCode, argument);
}

WORD GridTest::SheetHandle() const {
    return LOWORD(Ask(grid::kSheetHandle));
}

void GridTest::Put(int column, int row, const CellValue& value) const {
    ASSERT_EQ(sheetgrid::Entry<sheetgrid::Ordinal::WriteCells>()(SheetHandle(), &value, column, row, 1),
              sheetgrid::kCellsDone);
}

void GridTest::PutNumber(int column, int row, double value) const {
    Put(column, row, CellValue(value));
}

void GridTest::PutText(int column, int row, const char* text) const {
    CellValue cell;
    cell.SetText(text);
    Put(column, row, cell);
}

CellValue GridTest::At(int column, int row) const {
    CellValue cell;
    // EXPECT, since ASSERT returns without a value and cannot be used here; a failed read is
    // reported and the cell is still returned.
    EXPECT_EQ(sheetgrid::Entry<sheetgrid::Ordinal::ReadCells>()(SheetHandle(), &cell, column, row, 1),
              sheetgrid::kCellsDone);
    return cell;
}

double GridTest::NumberAt(int column, int row) const {
    const CellValue cell = At(column, row);
    EXPECT_EQ(cell.GetType(), CellValue::kTagDouble) << "at " << column << ", " << row;
    return cell.GetDouble();
}

std::string GridTest::TextAt(int column, int row) const {
    char text[64] = {};
    At(column, row).GetText(text, sizeof text);
    return text;
}

void GridTest::Select(int firstColumn, int firstRow, int lastColumn, int lastRow) const {
    Ask(grid::kSetSelectionStart, grid::PackCell(firstColumn, firstRow));
    Ask(grid::kSetSelectionEnd, grid::PackCell(lastColumn, lastRow));
}

void GridTest::Type(const std::string& text) const {
    // Unsigned, so that bytes from 0x80 up arrive as 128 to 255 and are not sign-extended into a
    // huge WPARAM.
    for (unsigned char c : text)
        SendMessage(grid, WM_CHAR, c, 0);
}

void GridTest::Press(int virtualKey) const {
    SendMessage(grid, WM_KEYDOWN, static_cast<WPARAM>(virtualKey), 1);
}

void GridTest::WireCallback(bool answer) {
    answering = answer;
    grid::CallbackRecord record{parent->hwnd(), 0, &RecordCall, this, 0};
    Ask(grid::kSetCallback, reinterpret_cast<LPARAM>(&record));
}

std::string GridTest::UndoName() const {
    char name[grid::kUndoNameBuffer] = {};
    Ask(grid::kUndoName, reinterpret_cast<LPARAM>(name));
    return name;
}

} // namespace grid_test
