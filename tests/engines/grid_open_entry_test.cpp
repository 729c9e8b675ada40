// An entry being typed and not yet entered is part of the sheet for everybody who reads it:
// the sheet counts as modified, and requests that read or change cells, the focus leaving, a
// menu opening, closing the grid and writing the sheet to a stream enter it first, into the
// cell it was typed into. An entry the sheet cannot take stays open and the user is told.
#include "grid_fixture.h"

#include "engines/sheetgrid/sheetgrid_api.h"
#include "engines/sheetio/sheetio_api.h"

#include "platform/ole/storage.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

using grid_test::GridTest;
using GridOpenEntry = GridTest;

TEST_F(GridOpenEntry, AnEntryBeingTypedCountsAsAChange) {
    EXPECT_EQ(Ask(grid::kIsModified), 0);
    Type("777");
    EXPECT_EQ(Ask(grid::kIsModified), 1) << "an open entry is a change the sheet does not hold yet";
    Press(VK_ESCAPE);
    EXPECT_EQ(Ask(grid::kIsModified), 0);
}

TEST_F(GridOpenEntry, WhatReadsOrMovesEntersTheOpenEntryIntoItsOwnCell) {
    struct Case {
        const char* what;
        std::function<void()> act;
    };
    const Case cases[] = {
        {"the enter request", [this] { EXPECT_EQ(Ask(grid::kEnterEntry), 1); }},
        {"moving the selection", [this] { Select(5, 5, 5, 5); }},
        {"copying", [this] { Ask(grid::kCopy); }},
        {"the used extents", [this] { EXPECT_NE(Ask(grid::kUsedExtents), 0); }},
        {"the focus leaving", [this] { SendMessage(grid, WM_KILLFOCUS, 0, 0); }},
        {"a menu opening", [this] { SendMessage(grid, WM_CANCELMODE, 0, 0); }},
        {"closing the grid", [this] { SendMessage(grid, 0x0112, 0xF060, 0); }},
    };
    int row = 0;
    for (const Case& c : cases) {
        Select(1, row, 1, row);
        Type("777");
        c.act();
        EXPECT_EQ(NumberAt(1, row), 777) << c.what;
        EXPECT_EQ(Ask(grid::kEnterEntry), 1) << c.what << ": no entry is left open";
        EXPECT_EQ(At(5, 5).GetType(), CellValue::kTagEmpty)
            << c.what << ": nothing went to the new cursor cell";
        ++row;
    }
}

TEST_F(GridOpenEntry, WritingTheSheetToAStreamEntersTheOpenEntry) {
    Type("777");
    IStorage* storage = nullptr;
    ASSERT_TRUE(SUCCEEDED(StgCreateDocfile(
        nullptr, STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE | STGM_DELETEONRELEASE, 0, &storage)));
    IStream* stream = nullptr;
    ASSERT_TRUE(SUCCEEDED(storage->CreateStream(
        "ONBContents", STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE, 0, 0, &stream)));
    auto* write = sheetout::Entry<sheetout::Ordinal::WriteSheet>();
    ASSERT_NE(write, nullptr);
    EXPECT_EQ(
        write(nullptr, parent->hwnd(), SheetHandle(), 0, 0, 0, 0, "Data 1", storage, stream, 0, "", 5, 0), 0);
    EXPECT_EQ(NumberAt(0, 0), 777);
    EXPECT_EQ(Ask(grid::kEnterEntry), 1);
    stream->Release();
    storage->Release();
}

TEST_F(GridOpenEntry, AnEntryAFullColumnCannotTakeInInsertionModeStaysOpen) {
    const CellValue last(5.0);
    ASSERT_EQ(sheetgrid::Entry<sheetgrid::Ordinal::WriteCells>()(SheetHandle(), &last, 0, 63999, 1),
              sheetgrid::kCellsDone);
    Ask(grid::kSetInsertMode, 1);
    Type("9");
    ui.expectMessageBox(::testing::HasSubstr("insertion mode"), IDOK);
    EXPECT_EQ(Ask(grid::kEnterEntry), 0);
    EXPECT_EQ(NumberAt(0, 63999), 5) << "the column's last cell stays";
    EXPECT_EQ(At(0, 0).GetType(), CellValue::kTagEmpty);
    EXPECT_EQ(Ask(grid::kIsModified), 1);
    // The focus leaving keeps it open without a word; Escape lets it go.
    SendMessage(grid, WM_KILLFOCUS, 0, 0);
    Press(VK_ESCAPE);
    EXPECT_EQ(Ask(grid::kEnterEntry), 1);
    EXPECT_EQ(NumberAt(0, 63999), 5);
}

} // namespace
