// Column titles of an import made fit for the worksheet: cut to the title size, and a title an
// earlier column took numbered once, whatever the number of equal titles.
#include "filters/impfilter/column_titles.h"

#include <gtest/gtest.h>

#include <string>
#include <unordered_set>
#include <vector>

namespace {

using impfilter::UniqueTitles;

TEST(ColumnTitles, ATakenTitleGetsTheNextFreeNumber) {
    const std::vector<std::string> in = {
        "t", "T 3", "t", "T", "t", "", "x", "\xC3\xA9t\xC3\xA9", "\xC3\x89T\xC3\x89"};
    const std::vector<std::string> expected = {
        "t", "T 3", "t 2", "T 4", "t 5", "", "x", "\xC3\xA9t\xC3\xA9", "\xC3\x89T\xC3\x89 2"};
    EXPECT_EQ(UniqueTitles(in, 60), expected);
}

TEST(ColumnTitles, TitlesAreCutOnACharacterBoundaryBeforeTheyAreCompared) {
    // Two titles equal in their first ten bytes; the second's cut falls inside a character.
    const std::vector<std::string> out =
        UniqueTitles({"abcdefghijKLM", "abcdefghijXYZ", "abcdefghi\xC3\xA9z"}, 10);
    EXPECT_EQ(out, (std::vector<std::string>{"abcdefghij", "abcdefghij 2", "abcdefghi"}));
}

TEST(ColumnTitles, SixteenThousandEqualTitlesAllDiffer) {
    const std::vector<std::string> out = UniqueTitles(std::vector<std::string>(16000, "t"), 60);
    ASSERT_EQ(out.size(), 16000u);
    EXPECT_EQ(out.front(), "t");
    EXPECT_EQ(out[1], "t 2");
    EXPECT_EQ(out.back(), "t 16000");
    EXPECT_EQ(std::unordered_set<std::string>(out.begin(), out.end()).size(), out.size());
}

} // namespace
