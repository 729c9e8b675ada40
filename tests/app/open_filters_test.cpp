// The file types File/Open offers, built from a profile section.
#include "app/open_filters.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// A section as the profile gives it: entries ended by nulls, the list by a second null.
std::string Section(std::initializer_list<std::string> entries) {
    std::string text;
    for (const std::string& entry : entries)
        text.append(entry).push_back('\0');
    text.push_back('\0');
    return text;
}

OpenFilterList Build(const std::string& section, std::size_t maxFilters = 25) {
    return BuildOpenFilterList(section.data(), section.size(), maxFilters);
}

TEST(OpenFilters, EachEntryGivesADescriptionPatternAndModule) {
    const OpenFilterList list = Build(Section(
        {"Ostrel Notebook=,*.onb", "  \tText Files=impfilter,*.txt;*.dat", "Excel Worksheet=EXCEL,*.xls"}));
    EXPECT_EQ(list.filterText, "Ostrel Notebook|*.onb|Text Files|*.txt;*.dat|Excel Worksheet|*.xls||");
    EXPECT_THAT(list.modules, ElementsAre("", "impfilter", "EXCEL"));
}

TEST(OpenFilters, AnEmptySectionOffersTheNotebooks) {
    for (const std::string& section : {std::string(2, '\0'), std::string()}) {
        const OpenFilterList list = Build(section);
        EXPECT_EQ(list.filterText, "Ostrel Notebook|*.onb|Template Notebook|*.ont||");
        EXPECT_THAT(list.modules, ElementsAre("", ""));
    }
}

TEST(OpenFilters, EntriesWithoutModuleOrPatternAreLeftOut) {
    // Modules stay in step with the filters shown, so the chosen index finds its own module.
    const OpenFilterList list =
        Build(Section({"No equals sign", "No comma=impfilter", "   ", "Data=impfilter2,*.dat", "=,*.x",
                       "No pattern=impfilter,", "Notebook=,*.onb"}));
    EXPECT_EQ(list.filterText, "Data|*.dat|Notebook|*.onb||");
    EXPECT_THAT(list.modules, ElementsAre("impfilter2", ""));
}

TEST(OpenFilters, ASectionOfOnlyBadEntriesOffersTheNotebooks) {
    const OpenFilterList list = Build(Section({"broken", "also broken=module"}));
    EXPECT_EQ(list.filterText, "Ostrel Notebook|*.onb|Template Notebook|*.ont||");
}

TEST(OpenFilters, TakesAtMostTheFiltersTheTableHolds) {
    std::vector<std::string> entries;
    std::string expected;
    std::vector<std::string> modules;
    for (int i = 0; i < 30; ++i) {
        entries.push_back("Type " + std::to_string(i) + "=mod" + std::to_string(i) + ",*." +
                          std::to_string(i));
        if (i < 25) {
            expected += "Type " + std::to_string(i) + "|*." + std::to_string(i) + "|";
            modules.push_back("mod" + std::to_string(i));
        }
    }
    std::string section;
    for (const std::string& entry : entries)
        section.append(entry).push_back('\0');
    section.push_back('\0');
    const OpenFilterList list = Build(section);
    EXPECT_EQ(list.filterText, expected + "|");
    EXPECT_THAT(list.modules, ElementsAreArray(modules));
}

TEST(OpenFilters, StopsAtTheEndOfAnUnterminatedBuffer) {
    // A section cut at the buffer's end is read up to that end and no further.
    const std::string cut = "Data=impfilter,*.dat";
    const OpenFilterList list = BuildOpenFilterList(cut.data(), cut.size(), 25);
    EXPECT_EQ(list.filterText, "Data|*.dat||");
    EXPECT_THAT(list.modules, ElementsAre("impfilter"));
}

} // namespace
