// The link level a worksheet frame takes from its worksheet's new name.
#include "app/engine_callbacks.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct LevelCase {
    int level;
    const char* name;
    int expected;
};

TEST(LinkLevelForName, TheNumberAfterTheLastColonRaisesTheLevel) {
    const LevelCase cases[] = {
        {1, "Results:2", 2},      // raised
        {2, "Results:1", 2},      // never lowered by a number
        {0, "Book1-Data 1:3", 3}, // from no link
        {3, "Results", 0},        // no colon: no link
        {3, "Data:0", 0},         // 0: no link
        {3, "Data:", 0},          // no digits: 0
        {3, "Data:x7", 0},        // the number starts right after the colon
        {2, ":5", 0},             // the first character is never looked at
        {1, "x:5", 5},            // ... the second is
        {1, "a:7:3", 3},          // the last colon counts
        {2, "a:3:", 0},           // even when nothing follows it
        {4, "x:12abc", 12},       // digits up to the first other character
        {0, "Run:-2", 0},         // a negative number never raises
        {1, "Run:-2", 1},
        {1, "Run:99999999999999999999", 2147483647}, // held within an int
        {2, "", 0},
        {2, nullptr, 0},
    };
    for (const LevelCase& c : cases) {
        SCOPED_TRACE(std::string(c.name ? c.name : "(null)") + " from level " + std::to_string(c.level));
        EXPECT_EQ(LinkLevelForName(c.level, c.name), c.expected);
    }
}

} // namespace
