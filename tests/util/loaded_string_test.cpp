// String resources in blocks of their own.
#include "util/loaded_string.h"

#include "platform/classlib/testing/session.h"
#include "platform/win/modules.h"
#include "platform/win/resources.h"
#include "util/heap_memory.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Loads strings from a module registered for these tests alone and checks the block each one
// arrives in. This name ties the resource script to the module: SetUp adds the script and then
// registers the module, and TearDown undoes both in reverse order.
constexpr const char* kSet = "loaded_string_test";

class LoadedString : public testing::Session {
protected:
    void SetUp() override {
        testing::Session::SetUp();
        win::AddResourceScript(kSet, "strings.rc",
                               "STRINGTABLE\nBEGIN\n"
                               "  10026 \"|January|February|\\r\\n\"\n"
                               "  12 \"\xC3\xA9t\xC3\xA9\"\n"
                               "END\n");
        module_ = win::RegisterModule({"LOADEDSTRINGTEST", kSet, {}});
    }
    void TearDown() override {
        win::UnregisterModule(module_);
        win::RemoveResourceScripts(kSet);
        testing::Session::TearDown();
    }
    HMODULE module_ = nullptr;
};

TEST_F(LoadedString, LoadsIntoAZeroedBlockOfTheGivenSize) {
    char* months = LoadStringAlloc(module_, 10026, 255);
    ASSERT_NE(months, nullptr);
    EXPECT_STREQ(months, "|January|February|\r\n");
    // Starts at the terminator, so the whole rest of the block is checked.
    for (std::size_t i = std::strlen(months); i < 255; ++i) {
        ASSERT_EQ(months[i], '\0') << i;
    }
    EXPECT_EQ(FreeMemory(months), 1);

    // Only the low 16 bits of the size count; the text is cut on a character boundary.
    char* cut = LoadStringAlloc(module_, 12, 0x10000 + 5);
    ASSERT_NE(cut, nullptr);
    // The size counts as 5, which leaves four bytes for text. The string has five, and its last
    // letter takes two of them, so only the first three bytes fit whole.
    EXPECT_STREQ(cut, "\xC3\xA9t");
    FreeMemory(cut);

    // An unknown id still yields a block, which holds an empty text and has to be freed like the
    // others.
    char* missing = LoadStringAlloc(module_, 99, 16);
    ASSERT_NE(missing, nullptr);
    EXPECT_STREQ(missing, "");
    FreeMemory(missing);
}

} // namespace
