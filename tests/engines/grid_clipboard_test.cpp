// Blocks through the system clipboard as tab-separated text: copy, cut, paste, transposed
// paste, and pasted text that is ragged, too large for the sheet or not text at all.
#include "grid_fixture.h"

#include <QClipboard>
#include <QGuiApplication>

#include <gtest/gtest.h>

#include <string>

namespace {

using grid_test::GridTest;
using GridClipboard = GridTest;

void SetClipboard(const std::string& text) {
    QGuiApplication::clipboard()->setText(
        QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}

std::string ClipboardText() {
    return QGuiApplication::clipboard()->text().toStdString();
}

TEST_F(GridClipboard, CopyWritesTheBlockAndPasteReadsItBack) {
    PutNumber(0, 0, 1.5);
    PutText(1, 0, "a b");
    CellValue missing;
    missing.SetMissing();
    Put(0, 1, missing);
    PutNumber(1, 1, 0.1);
    Select(0, 0, 1, 1);
    EXPECT_EQ(Ask(grid::kCopy), 1);
    EXPECT_EQ(ClipboardText(), "1.5\ta b\n--\t0.1\n");
    EXPECT_EQ(Ask(grid::kCanPaste), 1);

    Select(4, 10, 4, 10);
    EXPECT_EQ(Ask(grid::kPaste, 0), 1);
    EXPECT_EQ(NumberAt(4, 10), 1.5);
    EXPECT_EQ(TextAt(5, 10), "a b");
    EXPECT_EQ(At(4, 11).GetType(), CellValue::kTagMissing);
    EXPECT_EQ(NumberAt(5, 11), 0.1) << "numbers travel in full precision";
    EXPECT_EQ(Ask(grid::kSelectionEnd), grid::PackCell(4, 10)) << "the pasted block is selected";
    EXPECT_EQ(Ask(grid::kSelectionStart), grid::PackCell(5, 11));
}

TEST_F(GridClipboard, WholeColumnsCopyOnlyTheirUsedRows) {
    PutNumber(0, 0, 1);
    PutNumber(0, 2, 3);
    SendMessage(grid, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(56 + 5, 5));
    SendMessage(grid, WM_LBUTTONUP, 0, 0);
    Ask(grid::kCopy);
    EXPECT_EQ(ClipboardText(), "1\n\n3\n");
}

TEST_F(GridClipboard, CutEmptiesTheBlock) {
    PutNumber(2, 3, 8);
    Select(2, 3, 2, 3);
    EXPECT_EQ(Ask(grid::kCut), 1);
    EXPECT_EQ(ClipboardText(), "8\n");
    EXPECT_EQ(At(2, 3).GetType(), CellValue::kTagEmpty);
}

TEST_F(GridClipboard, TransposedPasteTurnsRowsIntoColumns) {
    SetClipboard("1\t2\t3\n4\t5\t6\n");
    Select(1, 1, 1, 1);
    Ask(grid::kPaste, 1);
    const double expected[3][2] = {{1, 4}, {2, 5}, {3, 6}}; // [row][column]
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 2; ++column)
            EXPECT_EQ(NumberAt(1 + column, 1 + row), expected[row][column]);
    EXPECT_EQ(Ask(grid::kUsedExtents), (4 << 16) | 3);
}

TEST_F(GridClipboard, PastedTextThatDoesNotFitOrIsNotTextIsTamed) {
    struct Case {
        std::string text;
        int column, row; // where it is pasted
        int usedColumns; // answer of the used extents afterwards
        int usedRows;
    };
    const std::string longCell(5000, 'z');
    const std::string binary("\x01\x02\xff\xfe\t\x80\x80\n\t\t\t", 12);
    const Case cases[] = {
        {"1\t2\t3\t4\n5\n6\t7\n", 0, 0, 4, 3},                       // ragged rows
        {"1\t2\t3\n4\t5\t6\n7\t8\t9\n", 15998, 63998, 16000, 64000}, // cut at the sheet's edges
        {longCell + "\t1\n", 0, 0, 2, 1},
        {binary, 0, 0, 2, 1},                    // a row of empty fields uses nothing
        {std::string("a\0b\tc", 5), 0, 0, 1, 1}, // the clipboard text ends at its terminator
    };
    for (const Case& c : cases) {
        Select(0, 0, 15999, 63999);
        Ask(grid::kClear);
        SetClipboard(c.text);
        Select(c.column, c.row, c.column, c.row);
        Ask(grid::kPaste, 0);
        EXPECT_EQ(Ask(grid::kUsedExtents), grid::PackCell(c.usedColumns, c.usedRows)) << c.text.substr(0, 20);
    }
    // The corner case kept what fitted.
    SetClipboard("1\t2\t3\n4\t5\t6\n7\t8\t9\n");
    Select(15998, 63998, 15998, 63998);
    Ask(grid::kPaste, 0);
    EXPECT_EQ(NumberAt(15998, 63998), 1);
    EXPECT_EQ(NumberAt(15999, 63999), 5);
    // The same block transposed in the corner.
    Ask(grid::kPaste, 1);
    EXPECT_EQ(NumberAt(15999, 63998), 4);
}

TEST_F(GridClipboard, AnEmptyClipboardPastesNothing) {
    QGuiApplication::clipboard()->clear();
    PutNumber(0, 0, 1);
    EXPECT_EQ(Ask(grid::kCanPaste), 0);
    EXPECT_EQ(Ask(grid::kPaste, 0), 0);
    EXPECT_EQ(NumberAt(0, 0), 1);
}

} // namespace
