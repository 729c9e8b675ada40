// The folder of a module's file.
#include "util/module_directory.h"

#include "platform/classlib/testing/session.h"
#include "platform/win/modules.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class ModuleDirectory : public testing::Session {
protected:
    void TearDown() override {
        // The program folder is kept outside the fixture, so it is cleared here or the next test
        // would start with this one's folder.
        win::SetProgramFolder("");
        testing::Session::TearDown();
    }

    // Each call also checks that the returned length matches the text written. The buffer starts
    // as "untouched", so an expected "" proves that a terminator was really stored. The size must
    // not exceed the 512 bytes of the buffer.
    static std::string Get(HMODULE module, int keep, int size = 512) {
        char buffer[512] = "untouched";
        const int length = GetModuleDirectory(module, buffer, size, keep);
        EXPECT_EQ(length, static_cast<int>(std::string(buffer).size()));
        return buffer;
    }
};

TEST_F(ModuleDirectory, TheFolderWithOrWithoutItsSeparator) {
    win::SetProgramFolder("/opt/corvida");
    EXPECT_EQ(Get(nullptr, 0), "/opt/corvida");
    EXPECT_EQ(Get(nullptr, 1), "/opt/corvida/");
    EXPECT_EQ(Get(win::ProgramModule(), 1), "/opt/corvida/");

    win::ModuleRegistration engine({"DIRTESTENGINE", "", {}});
    EXPECT_EQ(Get(engine.handle(), 0), "/opt/corvida");

    win::SetProgramFolder("/");
    EXPECT_EQ(Get(nullptr, 0), "/") << "a root keeps its separator";
    EXPECT_EQ(Get(nullptr, 1), "/");
}

TEST_F(ModuleDirectory, NothingWhenThePathCannotBeHadOrDoesNotFit) {
    win::SetProgramFolder("/opt/corvida");
    EXPECT_EQ(Get(HandleFromNumber<HMODULE>(0x7FFFFFF0), 1), "");
    // "/opt/corvida" is 12 characters; the separator and the terminator make 14. Without the
    // separator 13 bytes are enough, as the last of these calls shows.
    EXPECT_EQ(Get(nullptr, 1, 13), "") << "14 bytes needed: a cut folder would name another place";
    EXPECT_EQ(Get(nullptr, 1, 14), "/opt/corvida/");
    EXPECT_EQ(Get(nullptr, 0, 13), "/opt/corvida");
    EXPECT_EQ(GetModuleDirectory(nullptr, nullptr, 100, 1), 0);
}

} // namespace
