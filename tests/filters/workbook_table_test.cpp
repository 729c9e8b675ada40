// The first worksheet of an Excel 97-2003 workbook read into columns, titles from its first row.
#include "filters/impfilter/workbook_table.h"

#include "types/civil_date.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

std::string Fixture(const char* name) {
    return std::string(std::getenv("CORVIDA_TEST_DATA")) + "/xls/" + name;
}

std::string TextOf(const CellValue& value) {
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
    EXPECT_EQ(table.columns[2][1].GetType(), CellValue::kTagEmpty);
    EXPECT_EQ(TextOf(table.columns[2][2]), "a, b");
    EXPECT_TRUE(table.columns[3][1].IsDateTime());
    EXPECT_NEAR(table.columns[3][1].GetDouble(), (18 * 3600 + 30 * 60 + 15) / 86400.0, 1e-9);
}

TEST(WorkbookTable, RowsBeyondTheLimitAreCounted) {
    impfilter::TextTable table;
    std::string error;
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
    std::ofstream(truncated, std::ios::binary) << bytes.substr(0, 1500);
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

} // namespace
