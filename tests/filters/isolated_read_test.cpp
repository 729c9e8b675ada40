// A reader run in a child process: its table comes back whole, and a reader that crashes
// costs only its child.
#include "filters/impfilter/isolated_read.h"

#include <gtest/gtest.h>

#include <csignal>
#include <string>

namespace {

using impfilter::TextTable;

// The lambda fills its own table in the child process, so what the parent checks afterwards has
// made the trip between the two processes as bytes.
TEST(IsolatedRead, TheTableComesBackWhole) {
    TextTable table;
    std::string error;
    const bool ok = impfilter::ReadInChildProcess(
        [](TextTable& read, std::string& message) {
            read.layout.titled = true;
            // The empty middle title and the columns of 2, 1 and 2 cells show that blank entries
            // and uneven lengths keep their places.
            read.titles = {"when", "", "note"};
            read.records = 2;
            read.droppedRecords = 7;
            read.columns.resize(3);
            // Day 2451545 is 2000-01-01 and the fraction .25 is 06:00, so both halves of the value
            // and its date mark have to survive.
            CellValue date(2451545.25);
            date.SetDateMarks(CellValue::kDateTime, 3);
            CellValue missing;
            missing.SetMissing();
            CellValue text;
            text.SetText(std::string(100, 'x').c_str());
            read.columns[0] = {date, CellValue(-1.5)};
            read.columns[1] = {missing};
            read.columns[2] = {CellValue(), text};
            // A message set by a reader that succeeds is handed back as well, in place of the
            // fallback "failed".
            message = "a note";
            return true;
        },
        table, error, "failed");
    ASSERT_TRUE(ok);
    EXPECT_EQ(error, "a note");
    EXPECT_TRUE(table.layout.titled);
    EXPECT_EQ(table.titles, (std::vector<std::string>{"when", "", "note"}));
    EXPECT_EQ(table.records, 2u);
    EXPECT_EQ(table.droppedRecords, 7u);
    ASSERT_EQ(table.columns.size(), 3u);
    EXPECT_TRUE(table.columns[0][0].IsDateTime());
    EXPECT_DOUBLE_EQ(table.columns[0][0].GetDouble(), 2451545.25);
    EXPECT_FALSE(table.columns[0][1].IsDateTime());
    EXPECT_EQ(table.columns[1][0].GetType(), CellValue::kTagMissing);
    EXPECT_EQ(table.columns[2][0].GetType(), CellValue::kTagEmpty);
    // Called with no buffer, GetText gives the length without the terminator, so 100 means that no
    // character was lost.
    EXPECT_EQ(table.columns[2][1].GetText(nullptr, 0), 100);
}

TEST(IsolatedRead, AReaderThatFailsOrCrashesIsRefused) {
    TextTable table;
    std::string error;
    EXPECT_FALSE(impfilter::ReadInChildProcess(
        [](TextTable&, std::string& message) {
            message = "not a workbook";
            return false;
        },
        table, error, "failed"));
    EXPECT_EQ(error, "not a workbook");
    EXPECT_FALSE(impfilter::ReadInChildProcess(
        [](TextTable&, std::string&) -> bool {
            // SIGKILL cannot be caught, so the child ends here without a result or a message. The
            // return below it only satisfies the lambda's type.
            std::raise(SIGKILL);
            return true;
        },
        table, error, "the reader crashed"));
    // The error still held "not a workbook" from the call before, so the fallback text must
    // replace it.
    EXPECT_EQ(error, "the reader crashed");
    EXPECT_TRUE(table.columns.empty());
}

TEST(IsolatedRead, BytesThatAreNoWholeTableAreRefused) {
    TextTable table;
    table.titles = {"a"};
    table.columns = {{CellValue(1.0), CellValue(2.0)}};
    const std::string bytes = impfilter::EncodeTable(table);
    TextTable back;
    EXPECT_TRUE(impfilter::DecodeTable(bytes, back));
    // Each shorter prefix is tried, from the empty one at cut 0 to the one that lacks only the
    // last byte.
    for (std::size_t cut = 0; cut < bytes.size(); ++cut)
        EXPECT_FALSE(impfilter::DecodeTable(std::string_view(bytes).substr(0, cut), back)) << cut;
    EXPECT_FALSE(impfilter::DecodeTable(bytes + "x", back));
}

} // namespace
