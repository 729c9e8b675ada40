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

void PutFmtid(Bytes& out) {
    // {F29F85E0-4FF9-1068-AB91-08002B27B3D9}
    Put32(out, 0xF29F85E0);
    Put16(out, 0x4FF9);
    Put16(out, 0x1068);
    for (std::uint8_t b : {0xAB, 0x91, 0x08, 0x00, 0x2B, 0x27, 0xB3, 0xD9})
        out.push_back(b);
}

// A string value: type 30, the count with the zero, the bytes, the zero, padding to 4.
void PutValue(Bytes& out, const Bytes& text) {
    if (text.empty()) {
        Put32(out, 0);
        return;
    }
    Put32(out, 30);
    Put32(out, static_cast<std::uint32_t>(text.size() + 1));
    out.insert(out.end(), text.begin(), text.end());
    out.push_back(0);
    while (out.size() % 4 != 0)
        out.push_back(0);
}

Bytes Text(const std::string& text) {
    return Bytes(text.begin(), text.end());
}

// The set for title, author, keywords and comments, with the offsets worked out by hand:
// the fixed values from 152 to 236, then ids 2-9 and 18.
Bytes ExpectedSet(const Bytes& title, const Bytes& author, const Bytes& keywords, const Bytes& comments) {
    Bytes out;
    Put16(out, 0xFFFE);
    Put16(out, 0);
    Put32(out, 0x0004); // Windows 4.0: major 4 in the low byte, minor 0
    PutFmtid(out);
    Put32(out, 1);
    PutFmtid(out);
    Put32(out, 48);
    Bytes section;
    Bytes values;
    auto valueSize = [](const Bytes& text) -> std::uint32_t {
        return text.empty() ? 4 : static_cast<std::uint32_t>(8 + ((text.size() + 1 + 3) / 4) * 4);
    };
    std::map<std::uint32_t, std::uint32_t> offsets = {{10, 152}, {11, 164}, {12, 176}, {13, 188}, {14, 200},
                                                      {15, 208}, {16, 216}, {19, 224}, {17, 232}};
    const std::vector<std::pair<std::uint32_t, Bytes>> strings = {
        {2, title}, {3, {}}, {4, author}, {5, keywords}, {6, comments}, {7, {}}, {8, {}}, {9, {}}, {18, {}}};
    std::uint32_t at = 236;
    for (const auto& [id, text] : strings) {
        offsets[id] = at;
        at += valueSize(text);
    }
    Put32(section, at); // the section's size
    Put32(section, 18);
    for (std::uint32_t id = 2; id <= 19; ++id) {
        Put32(section, id);
        Put32(section, offsets[id]);
    }
    section.resize(236, 0); // ids 10-13, 14-16, 19 and 17 hold zeros
    for (const auto& [id, text] : strings)
        PutValue(section, text);
    EXPECT_EQ(section.size(), at);
    out.insert(out.end(), section.begin(), section.end());
    return out;
}

class SummaryInfo : public testing::Session {};

} // namespace

TEST(SummaryPropertySet, WritesTheStandardLayoutWithOnlyTheGivenStrings) {
    CSummaryPropertySet set;
    set.SetString(PIDSI_TITLE, "Notebook");
    set.SetString(PIDSI_AUTHOR, " ");
    set.SetString(PIDSI_KEYWORDS, "Corvida Tessara");
    set.SetString(PIDSI_COMMENTS, "Notebook");
    set.SetString(PIDSI_SUBJECT, "");
    set.SetString(11, "not a string property");
    EXPECT_EQ(set.Build(),
              ExpectedSet(Text("Notebook"), Text(" "), Text("Corvida Tessara"), Text("Notebook")));
}

TEST(SummaryPropertySet, StringsAreWindows1252WithQuestionMarksForTheRest) {
    CSummaryPropertySet set;
    set.SetString(PIDSI_AUTHOR, "Zo\xC3\xAB \xE2\x82\xAC \xE2\x9C\x93"); // "Zoë € ✓"
    const Bytes author = {'Z', 'o', 0xEB, ' ', 0x80, ' ', '?'};
    EXPECT_EQ(set.Build(), ExpectedSet({}, author, {}, {}));
}

TEST_F(SummaryInfo, ANewItemSummaryCarriesNameTypeAuthorAndTimes) {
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
    for (const auto& [kind, type] : types) {
        CNotebookSummaryInfo summary(kind, "X");
        EXPECT_EQ(summary.m_strType.str(), type) << kind;
        EXPECT_EQ(summary.m_strAuthor, "Ada");
    }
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
        CArchive ar(&file, CArchive::store);
        summary.Serialize(ar);
    }
    Bytes expected;
    PutString(expected, "Data 1");
    PutString(expected, "Worksheet");
    PutString(expected, "then");
    PutString(expected, FixedTimeText());
    PutString(expected, "Ada");
    PutString(expected, "raw data");
    EXPECT_EQ(file.GetBytes(), expected);
    EXPECT_EQ(summary.m_strCreated, "then");
}
