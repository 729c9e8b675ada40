// A workbook's record stream, as a spreadsheet keeps it inside another program's compound file,
// read cell for cell through a temporary workbook file; streams that cannot be read are refused
// whole, and the temporary file never stays behind.
#include "filters/impfilter/workbook_stream.h"

#include "test_workbooks/test_workbook.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

using test_workbooks::Cell;
using test_workbooks::Format;
using test_workbooks::Sheet;

// The first call, with no buffer, yields the length. The string gets one character more for the
// terminating zero, which pop_back() takes off again: "time" needs 4, is fetched into 5 and comes
// back as 4.
std::string TextOf(const CellValue& value) {
    std::string text(static_cast<std::size_t>(value.GetText(nullptr, 0)) + 1, '\0');
    value.GetText(text.data(), static_cast<int>(text.size()));
    text.pop_back();
    return text;
}

// The temporary folder of the test process, which must be empty again after every read.
class WorkbookStream : public ::testing::Test {
protected:
    WorkbookStream() {
        // The folder is worked out while TMPDIR still has its outside value, because
        // temp_directory_path() reads that variable. The process id keeps test processes running
        // side by side apart.
        folder_ = std::filesystem::temp_directory_path() / ("corvida-stream-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder_);
        const char* kept = std::getenv("TMPDIR");
        // The value is copied because the pointer from getenv() may no longer hold once setenv()
        // changes the variable.
        keptTmp_ = kept ? kept : "";
        hadTmp_ = kept != nullptr;
        setenv("TMPDIR", folder_.c_str(), 1);
    }
    ~WorkbookStream() override {
        // An unset TMPDIR and an empty one are different states, so the flag decides between
        // restoring and removing; keptTmp_ is empty in both cases.
        if (hadTmp_)
            setenv("TMPDIR", keptTmp_.c_str(), 1);
        else
            unsetenv("TMPDIR");
        std::filesystem::remove_all(folder_);
    }

    impfilter::StreamRead Read(const std::string& bytes, Format format,
                               const impfilter::TextLimits& limits = {}) {
        // The result lands in table_, which a test that reads repeatedly reuses without clearing.
        // The folder check runs whatever the outcome, and as an EXPECT it still lets the caller
        // see the result.
        const impfilter::StreamRead read = impfilter::ReadWorkbookStream(
            test_workbooks::StreamName(format), bytes.data(), bytes.size(), limits, table_);
        EXPECT_TRUE(std::filesystem::is_empty(folder_)) << "a temporary file stayed behind";
        return read;
    }

    static std::vector<Sheet> Measurements() {
        // Cells are row, column, value. Row 2 has nothing in column 1, which makes the gap the
        // tests look for, and the second sheet holds a text that would show up if the wrong sheet
        // were read.
        return {{"Run 1",
                 {{0, 0, std::string("time")},
                  {0, 1, std::string("Größe")},
                  {1, 0, 0.5},
                  {1, 1, 12.25},
                  {2, 0, 1.0},
                  {3, 0, 1.5},
                  {3, 1, -3e10}}},
                {"Second", {{0, 0, std::string("not read")}}}};
    }

    std::filesystem::path folder_;
    std::string keptTmp_;
    bool hadTmp_ = false;
    impfilter::TextTable table_;
};

TEST_F(WorkbookStream, TheFirstWorksheetIsReadCellForCellInBothForms) {
    for (const Format format : {Format::Excel97, Format::Excel95}) {
        SCOPED_TRACE(test_workbooks::StreamName(format));
        ASSERT_EQ(Read(test_workbooks::WorkbookStream(Measurements(), format), format),
                  impfilter::StreamRead::Read);
        // No row is taken for titles: the texts stay in row 0, where the spreadsheet has them.
        ASSERT_EQ(table_.columns.size(), 2u);
        EXPECT_TRUE(table_.titles.empty());
        // Rows 0 to 3 all count, the row of texts included.
        EXPECT_EQ(table_.records, 4u);
        const auto& time = table_.columns[0];
        ASSERT_EQ(time.size(), 4u);
        EXPECT_EQ(TextOf(time[0]), "time");
        EXPECT_DOUBLE_EQ(time[1].GetDouble(), 0.5);
        EXPECT_DOUBLE_EQ(time[3].GetDouble(), 1.5);
        // A column ends at its last value; a gap inside it stays empty.
        const auto& size = table_.columns[1];
        ASSERT_EQ(size.size(), 4u);
        EXPECT_EQ(TextOf(size[0]), "Größe");
        EXPECT_DOUBLE_EQ(size[1].GetDouble(), 12.25);
        EXPECT_EQ(size[2].GetType(), CellValue::kTagEmpty);
        EXPECT_DOUBLE_EQ(size[3].GetDouble(), -3e10);
    }
}

TEST_F(WorkbookStream, ASheetLargerThanTheLimitsIsCutAndSaysSo) {
    // The limits are 2 records and 1 column against a sheet of 4 rows and 2 columns, so 2 records
    // and 1 column are dropped.
    ASSERT_EQ(
        Read(test_workbooks::WorkbookStream(Measurements()), Format::Excel97, impfilter::TextLimits{2, 1}),
        impfilter::StreamRead::Cut);
    ASSERT_EQ(table_.columns.size(), 1u);
    EXPECT_EQ(table_.columns[0].size(), 2u);
    EXPECT_EQ(table_.droppedRecords, 2u);
    EXPECT_EQ(table_.droppedColumns, 1u);
}

TEST_F(WorkbookStream, StreamsThatAreNoWorkbookAreRefusedWhole) {
    const std::string good = test_workbooks::WorkbookStream(Measurements());
    // The last two cases are cut from a good stream: one stops after 30 bytes, the other 40 bytes
    // after the start of the first sheet's name, so the sheet is still listed but its records are
    // gone.
    const struct {
        const char* what;
        std::string bytes;
        Format format;
    } cases[] = {
        {"nothing", std::string(), Format::Excel97},
        {"text", std::string(600, 'x'), Format::Excel97},
        {"text as a 5.0/95 book", std::string(600, 'x'), Format::Excel95},
        {"records that end in the middle", good.substr(0, 30), Format::Excel97},
        {"a sheet whose records lie past the end", good.substr(0, good.find("Run 1") + 40), Format::Excel97},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Read(c.bytes, c.format), impfilter::StreamRead::Unreadable);
        EXPECT_TRUE(table_.columns.empty());
    }
}

TEST_F(WorkbookStream, AStreamThatCannotBeStoredUnderItsNameIsNoRead) {
    const std::string bytes = test_workbooks::WorkbookStream(Measurements());
    // A compound file allows names of at most 31 characters, so 40 cannot be stored. The outcome
    // must be told apart from an unreadable stream, as the bytes themselves are good.
    const std::string tooLong(40, 'W');
    EXPECT_EQ(impfilter::ReadWorkbookStream(tooLong.c_str(), bytes.data(), bytes.size(), {}, table_),
              impfilter::StreamRead::NoTemporary);
    // This call goes past the Read() helper, so the check for leftovers is made here.
    EXPECT_TRUE(std::filesystem::is_empty(folder_));
}

} // namespace
