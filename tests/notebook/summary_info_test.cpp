// The entry summary and the standard summary property set, the latter byte for byte from its
// layout: header, 18 pairs of id and offset, the fixed values and the strings.

#include "notebook_test_util.h"

#include "notebook/notebook_summary_info.h"
#include "notebook/summary_property_set.h"

#include "platform/classlib/archive.h"
#include "platform/classlib/file.h"
#include "platform/classlib/testing/session.h"
#include "platform/classlib/winapp.h"

#include <gtest/gtest.h>

using namespace nbtest;

namespace {

// Two classes are checked against expected values built by hand or by the test helpers.
// CSummaryPropertySet collects strings by property id, and Build turns them into bytes that are
// compared as a whole with ExpectedPropertySet. CNotebookSummaryInfo fills its fields from an
// entry's kind and name when constructed, and Serialize writes them to an archive. Its tests run
// in a session, read the author from the application's profile and compare times with
// FixedTimeText, so they need a clock that stands still.
class SummaryInfo : public testing::Session {};

} // namespace

TEST(SummaryPropertySet, WritesTheStandardLayoutWithOnlyTheGivenStrings) {
    CSummaryPropertySet set;
    set.SetString(PIDSI_TITLE, "Notebook");
    set.SetString(PIDSI_AUTHOR, " ");
    set.SetString(PIDSI_KEYWORDS, "Corvida Tessara");
    set.SetString(PIDSI_COMMENTS, "Notebook");
    // Neither this empty string nor the one under id 11 may appear in the bytes, while the single
    // blank given as author is kept as a string.
    set.SetString(PIDSI_SUBJECT, "");
    set.SetString(11, "not a string property");
    EXPECT_EQ(set.Build(),
              ExpectedPropertySet(Text("Notebook"), Text(" "), Text("Corvida Tessara"), Text("Notebook")));
}

TEST(SummaryPropertySet, StringsAreWindows1252WithQuestionMarksForTheRest) {
    CSummaryPropertySet set;
    // The 12 bytes of UTF-8 become 7, one for each character: "ë" turns from C3 AB into EB, "€"
    // from three bytes into 80, and the check mark, which the code page lacks, into a single
    // question mark.
    set.SetString(PIDSI_AUTHOR, "Zo\xC3\xAB \xE2\x82\xAC \xE2\x9C\x93"); // "Zoë € ✓"
    const Bytes author = {'Z', 'o', 0xEB, ' ', 0x80, ' ', '?'};
    EXPECT_EQ(set.Build(), ExpectedPropertySet({}, author, {}, {}));
}

TEST_F(SummaryInfo, ANewItemSummaryCarriesNameTypeAuthorAndTimes) {
    // The constructor reads the author, so the profile must be set before the first summary is
    // made.
    AfxGetApp()->WriteProfileString("Application", "Author", "Ada");
    CNotebookSummaryInfo worksheet(kEntryWorksheet, "Data 1");
    EXPECT_EQ(worksheet.m_strTitle, "Data 1");
    EXPECT_EQ(worksheet.m_strType, "Worksheet");
    EXPECT_EQ(worksheet.m_strDescription, "Worksheet");
    EXPECT_EQ(worksheet.m_strAuthor, "Ada");
    EXPECT_EQ(worksheet.m_strCreated.str(), FixedTimeText());
    EXPECT_EQ(worksheet.m_strModified.str(), FixedTimeText());

    const std::vector<std::pair<int, std::string>> types = {{kEntryGraphPage, "Graph Page"},
                                                            {kEntryReport, "Report"},
                                                            {kEntryReadOnlyReport, "Report"},
                                                            {kEntryRegression, "Regression Equation"},
                                                            {kEntryNotebook, "Notebook"},
                                                            {kEntryExcelWorksheet, "Worksheet"},
                                                            {9, "Unknown Type"}};
    // Different kinds may share a text, as both kinds of report do, and a kind without a name,
    // here 9, gets "Unknown Type" but still an author.
    for (const auto& [kind, type] : types) {
        CNotebookSummaryInfo summary(kind, "X");
        EXPECT_EQ(summary.m_strType.str(), type) << kind;
        EXPECT_EQ(summary.m_strAuthor, "Ada");
    }
    // A null value removes the profile entry, so "Ada" does not carry over.
    AfxGetApp()->WriteProfileString("Application", "Author", nullptr);

    CNotebookSummaryInfo section(kEntrySection, "Section 1");
    EXPECT_EQ(section.m_strTitle, "Section 1");
    EXPECT_EQ(section.m_strType, "Section");
    EXPECT_TRUE(section.m_strAuthor.IsEmpty());
    EXPECT_TRUE(section.m_strDescription.IsEmpty());
    EXPECT_TRUE(section.m_strCreated.IsEmpty());
    EXPECT_TRUE(section.m_strModified.IsEmpty());
}

TEST_F(SummaryInfo, StoresSixStringsWithTheSaveTimeAsModified) {
    CNotebookSummaryInfo summary(kEntryWorksheet, "Data 1");
    summary.m_strCreated = "then";
    summary.m_strModified = "then";
    summary.m_strAuthor = "Ada";
    summary.m_strDescription = "raw data";
    CMemFile file;
    {
        // The archive buffers what it writes. Its destructor at the end of the block flushes it,
        // so GetBytes must wait until then.
        CArchive ar(&file, CArchive::store);
        summary.Serialize(ar);
    }
    Bytes expected;
    // The order is fixed: title, type, created, modified, author, description. Both times were
    // "then", but only the created one is written so; the modified one is replaced by the time of
    // saving.
    PutString(expected, "Data 1");
    PutString(expected, "Worksheet");
    PutString(expected, "then");
    PutString(expected, FixedTimeText());
    PutString(expected, "Ada");
    PutString(expected, "raw data");
    EXPECT_EQ(file.GetBytes(), expected);
    EXPECT_EQ(summary.m_strCreated, "then");
}
