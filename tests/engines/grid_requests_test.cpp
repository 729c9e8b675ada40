// The grid window's requests: settings that are set and read back, the selection's corners,
// the extents, the formats, and the wiring the program hands over.
#include "grid_fixture.h"

#include "engines/sheetgrid/sheet_table.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

using grid_test::GridTest;
using GridRequests = GridTest;

// A row sends its set request, then the matching get request, and compares the answer with the
// value the grid is expected to keep, which differs from the value sent when that lies outside the
// limits. The answer of the set request is not looked at.
TEST_F(GridRequests, SettingsSetAndReadBack) {
    struct Case {
        WPARAM set;
        LPARAM value;
        WPARAM get;
        LRESULT expected;
    };
    // The rows run in order on one window, so a row that switches something off follows the one
    // that switched it on: insert mode 0 after 1, footer hidden after shown, modified 0 after 1.
    // Reordering them could leave a row reading back a state that was there already. The number
    // format carries the notation in the high word and the places in the low word, and the second
    // format row checks that zero places are kept.
    const Case cases[] = {
        {grid::kSetColumnWidth, 14, grid::kColumnWidth, 14},
        {grid::kSetColumnWidth, 0, grid::kColumnWidth, 1}, // a column is never narrower than one character
        {grid::kSetColumnWidth, 300, grid::kColumnWidth, 255}, // nor wider than the widest
        {grid::kSetNumberFormat, (0x9 << 16) | 4, grid::kNumberFormat, (0x9 << 16) | 4},
        {grid::kSetNumberFormat, (0x2 << 16) | 0, grid::kNumberFormat, 0x2 << 16},
        {grid::kSetInsertMode, 1, grid::kInsertMode, 1},
        {grid::kSetInsertMode, 0, grid::kInsertMode, 0},
        {grid::kShowFooter, 2, grid::kFooterState, grid::kFooterShown},
        {grid::kHideFooter, 2, grid::kFooterState, 0},
        {grid::kSetModified, 1, grid::kIsModified, 1},
        {grid::kSetModified, 0, grid::kIsModified, 0},
    };
    for (const Case& c : cases) {
        Ask(c.set, c.value);
        EXPECT_EQ(Ask(c.get), c.expected) << "set " << c.set << " with " << c.value;
    }
}

// The two request names read the other way round from their answers: kSelectionEnd gives the first
// corner and kSelectionStart the last. The insertion cell is the first corner too, wherever the
// anchor was.
TEST_F(GridRequests, SelectionCornersAnswerFirstAndLastCellWhicheverWayTheyWereSet) {
    struct Case {
        int anchorColumn, anchorRow, endColumn, endRow;
        int firstColumn, firstRow, lastColumn, lastRow;
    };
    // In the first row the anchor (3, 5) and the end (1, 9) are put in order for columns and rows
    // separately, so the answers are (1, 5) and (3, 9), neither of which was a cell set. The last
    // row uses the sheet's limits: row 63999 is above 32767, so a row read as a signed 16-bit
    // number would fail here.
    const Case cases[] = {
        {3, 5, 1, 9, 1, 5, 3, 9},
        {0, 0, 4, 2, 0, 0, 4, 2},
        {7, 7, 7, 7, 7, 7, 7, 7}, // one cell: equal answers
        {2, 63999, 15999, 0, 2, 0, 15999, 63999},
    };
    for (const Case& c : cases) {
        Select(c.anchorColumn, c.anchorRow, c.endColumn, c.endRow);
        EXPECT_EQ(Ask(grid::kSelectionEnd), grid::PackCell(c.firstColumn, c.firstRow));
        EXPECT_EQ(Ask(grid::kSelectionStart), grid::PackCell(c.lastColumn, c.lastRow));
        EXPECT_EQ(Ask(grid::kInsertionCell), grid::PackCell(c.firstColumn, c.firstRow));
    }
}

// The limits are the last zero-based row and column, with the row in the high word, while the used
// extents are counts. A value at column 2, row 4 therefore gives 5 rows and 3 columns.
TEST_F(GridRequests, ExtentsAndHandle) {
    const LRESULT limits = Ask(grid::kMaxExtents);
    EXPECT_EQ(HIWORD(limits), 63999);
    EXPECT_EQ(LOWORD(limits), 15999);
    EXPECT_EQ(Ask(grid::kUsedExtents), 0) << "an empty sheet uses nothing";
    PutNumber(2, 4, 1.0);
    EXPECT_EQ(Ask(grid::kUsedExtents), (5 << 16) | 3);
    // The second cell widens the columns to 7 and leaves the rows at 5. The extents are the two
    // maxima taken separately, so the corner they describe, (6, 4), is itself empty.
    PutText(6, 0, "x");
    EXPECT_EQ(Ask(grid::kUsedExtents), (5 << 16) | 7);
    EXPECT_NE(SheetHandle(), 0);
    EXPECT_NE(sheetgrid::FindSheet(SheetHandle()), nullptr);

    // The engine's own entry answers last indexes where the window's request answers counts: 6 and
    // 4 here against 7 and 5 above. The filler value shows up in the checks if the entry leaves an
    // output unwritten.
    WORD column = 0xAAAA, row = 0xAAAA;
    EXPECT_EQ(sheetgrid::Entry<sheetgrid::Ordinal::UsedExtents>()(SheetHandle(), &column, &row),
              sheetgrid::kCellsDone);
    EXPECT_EQ(column, 6);
    EXPECT_EQ(row, 4);
    // Handle 0 names no sheet and is answered with an error code.
    EXPECT_EQ(sheetgrid::Entry<sheetgrid::Ordinal::UsedExtents>()(0, &column, &row),
              sheetgrid::kCellsOutOfRange);
}

TEST_F(GridRequests, DateAndTimePicturesAndTheirLimits) {
    Ask(grid::kSetDateFormat, reinterpret_cast<LPARAM>("d.M.yyyy"));
    EXPECT_EQ(Ask(grid::kDateFormat, 0), 8) << "without a buffer: the length";
    char buffer[grid::kPictureBuffer];
    // The buffer is filled with x so that the comparison passes only if the request writes the
    // terminating zero itself.
    std::memset(buffer, 'x', sizeof buffer);
    Ask(grid::kDateFormat, reinterpret_cast<LPARAM>(buffer));
    EXPECT_STREQ(buffer, "d.M.yyyy");

    const std::string longPicture(120, 'h');
    Ask(grid::kSetTimeFormat, reinterpret_cast<LPARAM>(longPicture.c_str()));
    EXPECT_EQ(Ask(grid::kTimeFormat, 0), 79) << "pictures are kept up to 79 bytes";
    std::memset(buffer, 'x', sizeof buffer);
    Ask(grid::kTimeFormat, reinterpret_cast<LPARAM>(buffer));
    EXPECT_EQ(std::string(buffer), longPicture.substr(0, 79));

    // A picture cut inside a character keeps whole characters only.
    const std::string accented = std::string(78, 'y') + "\xC3\xA9";
    // This picture is 80 bytes: 78 letters and one character that takes two bytes in UTF-8. A
    // plain cut at 79 would keep half of that character, so the grid drops it whole and the length
    // is 78.
    Ask(grid::kSetDateFormat, reinterpret_cast<LPARAM>(accented.c_str()));
    EXPECT_EQ(Ask(grid::kDateFormat, 0), 78);
}

// The zero date travels as a pointer to a cell value in both directions, so the engine's entries
// make the date and read the day back out of it.
TEST_F(GridRequests, ZeroDateRoundTripsThroughTheEngineValue) {
    CellValue zero;
    ASSERT_TRUE(sheetgrid::Entry<sheetgrid::Ordinal::MakeDateValue>()(&zero, 2450512.0));
    Ask(grid::kSetZeroDate, reinterpret_cast<LPARAM>(&zero));
    CellValue back;
    Ask(grid::kZeroDate, reinterpret_cast<LPARAM>(&back));
    double day = 0;
    ASSERT_TRUE(sheetgrid::Entry<sheetgrid::Ordinal::ReadDateValue>()(&back, &day));
    EXPECT_EQ(day, 2450512.0);

    // The text looks like a date but is stored as text. The request goes by the kind of the value
    // and does not parse it.
    CellValue text;
    text.SetText("1/1/1900");
    Ask(grid::kSetZeroDate, reinterpret_cast<LPARAM>(&text));
    Ask(grid::kZeroDate, reinterpret_cast<LPARAM>(&back));
    ASSERT_TRUE(sheetgrid::Entry<sheetgrid::Ordinal::ReadDateValue>()(&back, &day));
    EXPECT_EQ(day, 2450512.0) << "a value that is no date leaves the zero date";
}

// The selection covers two numbers and a text in column 0, and a third number stands outside it in
// column 1. A format request must mark the two numbers and leave the other cells as they are.
TEST_F(GridRequests, CellFormatsMarkTheSelectedNumbersOnly) {
    PutNumber(0, 0, 2450512.0);
    PutNumber(0, 1, 2450512.25);
    PutText(0, 2, "text");
    PutNumber(1, 0, 5.0);
    Select(0, 0, 0, 2);
    struct Case {
        WPARAM subCode;
        LPARAM code;
        bool date;
        int show; // byte 10 of the doubles
    };
    // A case starts from the marks the one before it left. The unknown code 9 is expected to read
    // as code 2 because the row before set 2, and the last row marks as dates numbers that the row
    // before had made plain again.
    const Case cases[] = {
        {grid::kShowSelectionAsDate, 3, true, 3},    {grid::kShowSelectionAsDate, 2, true, 2},
        {grid::kShowSelectionAsDate, 9, true, 2}, // an unknown code changes nothing
        {grid::kShowSelectionAsNumber, 0, false, 0}, {grid::kShowSelectionAsDate, 1, true, 1},
    };
    for (const Case& c : cases) {
        Ask(c.subCode, c.code);
        for (int row = 0; row < 2; ++row) {
            const CellValue cell = At(0, row);
            EXPECT_EQ(cell.IsDateTime(), c.date) << c.subCode << " " << c.code;
            // This reads the stored byte at offset 10 of the value directly, so the test depends
            // on the layout of CellValue and fails if the display code moves.
            EXPECT_EQ(reinterpret_cast<const unsigned char*>(&cell)[10], c.show);
        }
        EXPECT_EQ(TextAt(0, 2), "text");
        EXPECT_FALSE(At(1, 0).IsDateTime()) << "outside the selection";
    }
}

TEST_F(GridRequests, FrameTitleNamesTheWindowAndTellsTheProgram) {
    WireCallback(false);
    Ask(grid::kSetFrameTitle, reinterpret_cast<LPARAM>("Data 1:2"));
    char text[64] = {};
    GetWindowText(grid, text, sizeof text);
    EXPECT_STREQ(text, "Data 1:2");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].code, grid::kNotifyNameChanged);
    EXPECT_STREQ(reinterpret_cast<const char*>(calls[0].lParam), "Data 1:2");
    EXPECT_EQ(calls[0].window, parent->hwnd()) << "the callback gets the record's frame window";

    // The window fills this record from the one it was wired with, so the view found in it
    // afterwards has come through the grid.
    grid::ViewRecord record{7, 0, 0, nullptr};
    Ask(grid::kCallbackRecord, reinterpret_cast<LPARAM>(&record));
    EXPECT_EQ(record.view, this) << "the view the callback record named";
}

// The page engine's entries as the wiring hands them over: each call is logged by its slot.
std::vector<std::pair<int, WORD>>* pageLog = nullptr;
// The grid takes plain function addresses, which carry no data of their own. A different slot
// number gives a different function, and the shared pointer tells them where to log. With no log
// set, a call does nothing.
template <int Slot>
int PageEntry(WORD sheet) {
    if (pageLog)
        pageLog->emplace_back(Slot, sheet);
    return 0;
}

TEST_F(GridRequests, PageEntriesHearOfCellsTitlesAndTheWindowGoing) {
    std::vector<std::pair<int, WORD>> log;
    pageLog = &log;
    Ask(grid::kPageChanged, reinterpret_cast<LPARAM>(&PageEntry<0>));
    Ask(grid::kPageTitle, reinterpret_cast<LPARAM>(&PageEntry<1>));
    Ask(grid::kPageSheet, reinterpret_cast<LPARAM>(&PageEntry<2>));
    Ask(grid::kPageDestroyed, reinterpret_cast<LPARAM>(&PageEntry<3>));
    // The handle is read now because the last check needs it after the window is gone.
    const WORD sheet = SheetHandle();

    Type("4");
    Press(VK_RETURN);
    EXPECT_EQ(log, (std::vector<std::pair<int, WORD>>{{0, sheet}})) << "typing changes cells";

    log.clear();
    // Two opening requests need two closing ones. The first 0 leaves one batch open and the log
    // empty; the second ends the batch, and then a single call to slot 2 stands for everything
    // done inside, with no call to slot 0 for the clearing.
    Ask(grid::kBatchWrite, 255);
    Ask(grid::kBatchWrite, 255);
    Ask(grid::kClear);
    EXPECT_TRUE(log.empty()) << "nothing is told while a batch is open";
    Ask(grid::kBatchWrite, 0);
    EXPECT_TRUE(log.empty()) << "batches nest";
    Ask(grid::kBatchWrite, 0);
    EXPECT_EQ(log, (std::vector<std::pair<int, WORD>>{{2, sheet}}));

    log.clear();
    sheetgrid::Entry<sheetgrid::Ordinal::DestroyGridWindow>()(grid);
    grid = nullptr;
    EXPECT_EQ(log, (std::vector<std::pair<int, WORD>>{{3, sheet}}));
    // The log is a local of this test, so the shared pointer must be cleared before it goes, or a
    // later page call would write into a destroyed vector.
    pageLog = nullptr;
}

TEST_F(GridRequests, WindowsOverNewAndAttachedSheets) {
    // The fixture's window already has a sheet, so the counts are compared with this one and not
    // with fixed numbers.
    const int before = sheetgrid::SheetCount();
    HWND second = MakeGrid();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(sheetgrid::SheetCount(), before + 1);
    EXPECT_TRUE(sheetgrid::Entry<sheetgrid::Ordinal::DestroyGridWindow>()(second));
    EXPECT_EQ(sheetgrid::SheetCount(), before) << "the sheet the window made goes with it";

    // Here the test makes the sheet and so owns it. The window shows it without taking it over,
    // which is why the test has to release it itself further down.
    const WORD held = sheetgrid::Entry<sheetgrid::Ordinal::NewSheet>()(0, 0, 0, 0xC0);
    HWND attached = MakeGrid(held);
    ASSERT_NE(attached, nullptr);
    EXPECT_EQ(LOWORD(SendMessage(attached, grid::kRequestMessage, grid::kSheetHandle, 0)), held);
    EXPECT_TRUE(sheetgrid::Entry<sheetgrid::Ordinal::DestroyGridWindow>()(attached));
    EXPECT_NE(sheetgrid::FindSheet(held), nullptr) << "an attached sheet outlives the window";
    EXPECT_EQ(sheetgrid::Entry<sheetgrid::Ordinal::ReleaseSheet>()(held, nullptr), 0);

    EXPECT_EQ(MakeGrid(held), nullptr) << "a sheet that is gone cannot be shown";
    // Both entries check what kind of window they get: for the parent, destroying answers false
    // and a request answers 0.
    EXPECT_FALSE(sheetgrid::Entry<sheetgrid::Ordinal::DestroyGridWindow>()(parent->hwnd()))
        << "only grid windows are destroyed";
    EXPECT_EQ(sheetgrid::Entry<sheetgrid::Ordinal::GridRequest>()(parent->hwnd(), grid::kSheetHandle, 0), 0);
    EXPECT_EQ(sheetgrid::Entry<sheetgrid::Ordinal::GridRequest>()(grid, grid::kSheetHandle, 0), SheetHandle())
        << "the request entry is the message";
}

// Destroying the parent destroys its child windows, and the grid then gives up the sheet it made,
// so the count falls by one with no call to DestroyGridWindow. The handle is cleared because it no
// longer names a window.
TEST_F(GridRequests, ParentGoingTakesTheWindowAndItsSheet) {
    const int before = sheetgrid::SheetCount();
    parent.reset();
    EXPECT_FALSE(IsWindow(grid));
    EXPECT_EQ(sheetgrid::SheetCount(), before - 1);
    grid = nullptr;
}

} // namespace
