// The first worksheet of an Excel 97-2003 workbook read into columns, titles from its first row.
#include "filters/impfilter/workbook_table.h"

#include "test_workbooks/test_workbook.h"
#include "types/civil_date.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

std::string Fixture(const char* name) {
    // CORVIDA_TEST_DATA must be set before the tests run, since a std::string cannot be built from
    // a null pointer.
    return std::string(std::getenv("CORVIDA_TEST_DATA")) + "/xls/" + name;
}

std::string TextOf(const CellValue& value) {
    // The length from the first call excludes the terminator, hence one extra character, removed
    // again after the text is fetched.
    std::string text(static_cast<std::size_t>(value.GetText(nullptr, 0)) + 1, '\0');
    value.GetText(text.data(), static_cast<int>(text.size()));
    text.pop_back();
    return text;
}

TEST(WorkbookTable, TheFirstWorksheetBecomesTitledColumns) {
    ASSERT_TRUE(impfilter::IsWorkbook(Fixture("run.xls").c_str()));
    impfilter::TextTable table;
    std::string error;
    ASSERT_TRUE(impfilter::ReadWorkbook(Fixture("run.xls").c_str(), {}, table, error)) << error;
    EXPECT_EQ(table.titles, (std::vector<std::string>{"day", "reading", "note", "at"}));
    // The title row is not a record: four rows in the sheet give three here.
    EXPECT_EQ(table.records, 3u);
    ASSERT_EQ(table.columns.size(), 4u);
    const auto& day = table.columns[0];
    ASSERT_EQ(day.size(), 3u);
    EXPECT_TRUE(day[0].IsDateTime());
    EXPECT_DOUBLE_EQ(day[0].GetDouble(), static_cast<double>(DayNumberOf(1924, 3, 15)));
    EXPECT_DOUBLE_EQ(day[1].GetDouble(), static_cast<double>(DayNumberOf(2024, 2, 29)));
    EXPECT_DOUBLE_EQ(table.columns[1][0].GetDouble(), 1.5);
    EXPECT_DOUBLE_EQ(table.columns[1][1].GetDouble(), -2);
    EXPECT_DOUBLE_EQ(table.columns[1][2].GetDouble(), 1e300);
    EXPECT_EQ(TextOf(table.columns[2][0]), "first");
    // The empty note keeps its place, so "a, b" stays in the third record beside its own reading.
    EXPECT_EQ(table.columns[2][1].GetType(), CellValue::kTagEmpty);
    EXPECT_EQ(TextOf(table.columns[2][2]), "a, b");
    EXPECT_TRUE(table.columns[3][1].IsDateTime());
    // A time without a date is a fraction of a day: 18:30:15 is 66615 seconds, or about 0.771. The
    // comparison allows for rounding in the stored fraction.
    EXPECT_NEAR(table.columns[3][1].GetDouble(), (18 * 3600 + 30 * 60 + 15) / 86400.0, 1e-9);
}

TEST(WorkbookTable, RowsBeyondTheLimitAreCounted) {
    impfilter::TextTable table;
    std::string error;
    // Limits of 2 records and 3 columns against 3 records and 4 columns leave one of each over.
    // The read still succeeds, so a caller learns of the cut only from the dropped counts.
    ASSERT_TRUE(
        impfilter::ReadWorkbook(Fixture("run.xls").c_str(), impfilter::TextLimits{2, 3}, table, error));
    EXPECT_EQ(table.records, 2u);
    EXPECT_EQ(table.droppedRecords, 1u);
    EXPECT_EQ(table.droppedColumns, 1u);
    for (const auto& column : table.columns)
        EXPECT_LE(column.size(), 2u);
}

TEST(WorkbookTable, DamagedAndForeignFilesAreRefused) {
    const std::string folder =
        std::filesystem::temp_directory_path() / ("corvida-xls-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    std::ifstream in(Fixture("run.xls"), std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), {});
    const std::string truncated = folder + "/truncated.xls";
    // The unnamed stream closes at the end of the statement, so the file is complete on disk
    // before it is read.
    std::ofstream(truncated, std::ios::binary) << bytes.substr(0, 1500);
    // The first 512 bytes, the compound-file header, stay intact and only what follows is filler.
    // IsWorkbook() must therefore look further than the signature to refuse this file.
    std::string garbage = bytes.substr(0, 512);
    garbage.resize(bytes.size(), '\x5A');
    const std::string scrambled = folder + "/scrambled.xls";
    std::ofstream(scrambled, std::ios::binary) << garbage;
    const std::string text = folder + "/text.xls";
    std::ofstream(text) << "1,2\n";
    for (const std::string& path : {truncated, scrambled, text}) {
        impfilter::TextTable table;
        std::string error;
        EXPECT_FALSE(impfilter::IsWorkbook(path.c_str())) << path;
        EXPECT_FALSE(impfilter::ReadWorkbook(path.c_str(), {}, table, error)) << path;
        EXPECT_TRUE(table.columns.empty());
    }
    std::filesystem::remove_all(folder);
}

// The 32-bit little-endian number at the offset.
std::uint32_t At(const std::string& bytes, std::size_t offset) {
    std::uint32_t value = 0;
    // Copying avoids an unaligned read. The caller must make sure that four bytes exist at the
    // offset, and the result is little-endian only on a little-endian machine.
    std::memcpy(&value, bytes.data() + offset, sizeof value);
    return value;
}

void Put(std::string& bytes, std::size_t offset, std::uint32_t value) {
    // Overwrites four bytes in place, so the length and all other offsets stay as they were.
    std::memcpy(bytes.data() + offset, &value, sizeof value);
}

// The offset of the allocation-table entry of the "Workbook" stream's first sector in a compound
// file of 512-byte sectors; 0 when the stream is not found.
std::size_t FirstSectorEntry(const std::string& bytes) {
    // The length is given because the literal contains zeros: 8 letters of two bytes each plus a
    // two-byte terminator make 18.
    const std::string name("W\0o\0r\0k\0b\0o\0o\0k\0\0\0", 18);
    // Directory entries are 128 bytes long and aligned to that size, so stepping from the end of
    // the header meets each of them without following the directory's own chain.
    for (std::size_t entry = 512; entry + 128 <= bytes.size(); entry += 128) {
        // The name's length in bytes is a 16-bit field at offset 64; the remainder drops the two
        // bytes read beyond it.
        if (bytes.compare(entry, name.size(), name) != 0 || At(bytes, entry + 64) % 0x10000 != name.size())
            continue;
        const std::uint32_t first = At(bytes, entry + 0x74);
        // The header lists the allocation-table sectors from 0x4C on, and each holds 128 entries.
        // First sector 130 would use the second listed sector and entry 2 in it.
        const std::uint32_t fatSector = At(bytes, 0x4C + 4 * (first / 128));
        // Sector 0 begins after the 512-byte header, hence the + 1. With table sector 0 and first
        // sector 3 the entry is at 512 + 12 = 524.
        return (fatSector + 1) * 512 + (first % 128) * 4;
    }
    return 0;
}

// A workbook whose stream leaves its sector chain (the chain ends early, or skips a sector) is a
// damaged file: it is refused whole, never read as whatever cells its sectors happen to give.
TEST(WorkbookTable, AWorkbookWhoseSectorChainIsBrokenIsRefused) {
    test_workbooks::Sheet sheet{"Messung", {{0, 0, std::string("t")}, {0, 1, std::string("u")}}};
    // The rows make the stream large: one under 4096 bytes would be kept in the mini stream, whose
    // chain is in another table.
    for (int row = 1; row <= 400; ++row) {
        sheet.cells.push_back({row, 0, row * 0.5});
        sheet.cells.push_back({row, 1, row * 3.0});
    }
    const std::string folder =
        std::filesystem::temp_directory_path() / ("corvida-xls-chain-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const std::string whole = folder + "/whole.xls";
    ASSERT_TRUE(test_workbooks::WriteWorkbookFile(whole, test_workbooks::WorkbookStream({sheet}),
                                                  test_workbooks::Format::Excel97));
    std::ifstream in(whole, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), {});
    const std::size_t entry = FirstSectorEntry(bytes);
    ASSERT_GT(entry, 0u) << "the stream lies in sectors of its own";
    impfilter::TextTable table;
    std::string error;
    // The undamaged file must read first, so that the later refusals can only come from the
    // changed entry.
    ASSERT_TRUE(impfilter::ReadWorkbook(whole.c_str(), {}, table, error)) << error;
    EXPECT_EQ(table.records, 400u);

    const std::uint32_t next = At(bytes, entry);
    struct Cut {
        const char* name;
        std::uint32_t next;
    };
    // 0xFFFFFFFE marks the end of a chain. The other value is the following entry's link, so with
    // sectors in sequence a chain 5, 6, 7 becomes 5, 7.
    for (const Cut& cut :
         {Cut{"ends-early.xls", 0xFFFFFFFEu}, Cut{"skips-a-sector.xls", At(bytes, entry + 4)}}) {
        ASSERT_NE(next, cut.next);
        std::string damaged = bytes;
        Put(damaged, entry, cut.next);
        const std::string path = folder + "/" + cut.name;
        std::ofstream(path, std::ios::binary) << damaged;
        // The table still holds the previous read's result, which would spoil the check for empty
        // columns.
        table = impfilter::TextTable();
        error.clear();
        EXPECT_FALSE(impfilter::ReadWorkbook(path.c_str(), {}, table, error)) << cut.name;
        EXPECT_TRUE(table.columns.empty()) << cut.name;
        EXPECT_NE(error.find(cut.name), std::string::npos) << error;
        EXPECT_FALSE(impfilter::ReadWorkbookCells(path.c_str(), {}, table, error)) << cut.name;
    }
    std::filesystem::remove_all(folder);
}

} // namespace
