// The resource tables compiled into the program: every script parses, and the texts that
// others rely on are there as they must be.
#include "platform/win/modules.h"
#include "platform/win/resources.h"
#include "util/error_texts_expected.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

TEST(ShippedTables, EveryScriptParses) {
    const auto sets = win::EmbeddedResourceSets();
    // Naming one set that has to exist keeps the loop below from passing on an empty list, where
    // it would check nothing.
    EXPECT_NE(std::find(sets.begin(), sets.end(), "cvd32"), sets.end());
    for (const std::string& set : sets) {
        SCOPED_TRACE(set);
        EXPECT_FALSE(win::ResourceScriptsOf(set).empty());
        for (const std::string& error : win::CheckResourceSet(set))
            ADD_FAILURE() << error;
    }
}

TEST(ShippedTables, ErrorTexts) {
    const auto& texts = errortest::kErrorTexts;
    // The index in the table is the distance from 10000: the entry at index 3 is compared with
    // string 10003. An entry put in the middle would shift all later ones against their ids.
    for (UINT code = 0; code < std::size(texts); ++code)
        EXPECT_EQ(win::FindStringResource(nullptr, 10000 + code), texts[code]) << code;
}

TEST(ShippedTables, ShellTexts) {
    char buffer[255];
    // The result counts the text without its terminator: 74 letters, 13 bars, a carriage return
    // and a line feed make 89.
    EXPECT_EQ(LoadString(nullptr, 10026, buffer, sizeof buffer), 89);
    EXPECT_STREQ(
        buffer,
        "|January|February|March|April|May|June|July|August|September|October|November|December|\r\n");
    EXPECT_EQ(win::FindStringResource(win::ProgramModule(), 10027),
              "|Monday|Tuesday|Wednesday|Thursday|Friday|Saturday|Sunday|\r\n");
    EXPECT_EQ(win::FindStringResource(win::ProgramModule(), 32010), "I");
    EXPECT_EQ(win::FindStringResource(win::ProgramModule(), 57345), "Ready");
}
