// The styles a plot may change to.
#include "engines/graphobj/graphobj_api.h"

#include <gtest/gtest.h>

namespace {

// Asks the MayTakeStyle entry about each pair of style codes in a table and checks its yes or no
// answer.
TEST(PlotStyleChanges, StylesChangeWithinTheirGroup) {
    auto may = graphobj::Entry<graphobj::Ordinal::MayTakeStyle>();
    ASSERT_NE(may, nullptr);
    const struct {
        int code, current;
        bool allowed;
    } cases[] = {
        {201, 1, true},     {601, 403, true},   {1601, 2401, true}, {1801, 1803, true},  {2602, 2601, true},
        {1000, 1004, true}, {1003, 1001, true}, {1001, 1001, true}, {1001, 1000, false}, {1002, 1001, false},
        {1400, 1400, true}, {1200, 1200, true}, {1, 1801, false},   {1801, 1, false},    {2601, 1, false},
        {1000, 1, false},   {1400, 601, false}, {2201, 1, false},   {1, -1, false},      {3000, 1, false},
    };
    // The style asked for comes first and the present one second. Nearby numbers alone decide
    // nothing: 1003 on 1001 is allowed, 1002 on 1001 refused.
    for (const auto& c : cases)
        EXPECT_EQ(may(c.code, c.current) != FALSE, c.allowed) << c.code << " on " << c.current;
}

} // namespace
