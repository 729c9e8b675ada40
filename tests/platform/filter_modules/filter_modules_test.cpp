/*
 * Loads a real filter module from disk and checks how its name is matched, how loads are counted,
 * and how entries are found by name and ordinal. The program folder is shared state, so the
 * fixture sets it around each test. The second test points it elsewhere to tell a bare name from a
 * full path, then lets a registered module take the file's place.
 */
#include "platform/win/modules.h"

#include "platform/win/resources.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class FilterTest : public ::testing::Test {
protected:
    void SetUp() override { win::SetProgramFolder(CORVIDA_TEST_FILTER_DIR); }
    void TearDown() override { win::SetProgramFolder(""); }
};

// The cast is unchecked: F must match the signature the module exports.
template <typename F>
F* As(FARPROC proc) {
    return reinterpret_cast<F*>(proc);
}

int Registered() {
    return 7;
}

} // namespace

TEST_F(FilterTest, LoadedFromTheProgramFolderAndReleased) {
    HMODULE filter = LoadLibrary("TESTFLT.DLL");
    ASSERT_NE(filter, nullptr) << GetLastError();
    EXPECT_NE(filter, GetModuleHandle(nullptr));
    EXPECT_EQ(GetModuleHandle("testflt"), filter);
    // Another spelling finds the loaded module and raises its count to 2, so two FreeLibrary calls
    // are needed below.
    EXPECT_EQ(LoadLibrary("testflt"), filter);
    EXPECT_EQ(win::ModuleLoadCount(filter), 2);

    char buffer[256];
    auto identify = As<unsigned(char*, unsigned)>(GetProcAddress(filter, "IdentifyDLLVersion"));
    ASSERT_NE(identify, nullptr);
    // The major version is in the high word and the minor in the low one: 2 * 65536 + 5 = 131077.
    EXPECT_EQ(identify(buffer, 0), (2u << 16) | 5u);
    EXPECT_STREQ(buffer, "Test filter 2.05");
    auto importable = As<int(const char*)>(GetProcAddress(filter, "IsImportableData"));
    ASSERT_NE(importable, nullptr);
    EXPECT_EQ(importable("data.txt"), 1);
    // Ordinal 2 resolves to the exported symbol "Ordinal2", which doubles its argument.
    auto ordinal2 = As<short(int)>(GetProcAddress(filter, MAKEINTRESOURCE(2)));
    ASSERT_NE(ordinal2, nullptr);
    EXPECT_EQ(ordinal2(21), 42);

    // Absent entries, including symbols of the libraries the module links.
    const LPCSTR absent[] = {MAKEINTRESOURCE(1), MAKEINTRESOURCE(0), "ImportData", "strcpy", "malloc"};
    for (LPCSTR name : absent) {
        // Cleared so that the error checked below comes from this lookup and not from the previous
        // one.
        SetLastError(0);
        EXPECT_EQ(GetProcAddress(filter, name), nullptr);
        EXPECT_EQ(GetLastError(), ERROR_PROC_NOT_FOUND);
    }

    char path[512];
    GetModuleFileName(filter, path, sizeof path);
    EXPECT_EQ(std::string(path), std::string(CORVIDA_TEST_FILTER_DIR) + "/TestFlt.so");
    EXPECT_EQ(win::ResourceSetOf(filter), "");

    // The count falls from 2 to 1, so the module stays loaded until the next release.
    EXPECT_TRUE(FreeLibrary(filter));
    EXPECT_EQ(GetModuleHandle("TESTFLT"), filter);
    EXPECT_TRUE(FreeLibrary(filter));
    // Unloaded: the handle is gone, and a new load gets a new one.
    EXPECT_EQ(GetModuleHandle("TESTFLT"), nullptr);
    EXPECT_EQ(GetProcAddress(filter, "IdentifyDLLVersion"), nullptr);
    EXPECT_FALSE(FreeLibrary(filter));
    HMODULE again = LoadLibrary("TestFlt");
    ASSERT_NE(again, nullptr);
    EXPECT_NE(again, filter);
    EXPECT_TRUE(FreeLibrary(again));
}

TEST_F(FilterTest, ExplicitFolderAndRegisteredModulesFirst) {
    win::SetProgramFolder("/nonexistent");
    EXPECT_EQ(LoadLibrary("TESTFLT"), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_MOD_NOT_FOUND);
    const std::string named = std::string(CORVIDA_TEST_FILTER_DIR) + "/testflt.dll";
    // The path carries its own folder, so the load works while the program folder is useless.
    HMODULE filter = LoadLibrary(named.c_str());
    ASSERT_NE(filter, nullptr);
    EXPECT_TRUE(FreeLibrary(filter));

    // A registered module of the same name hides the file.
    win::ModuleRegistration stand_in({"TESTFLT", "", {win::Export("Registered", &Registered)}});
    HMODULE module = LoadLibrary(named.c_str());
    EXPECT_EQ(module, stand_in.handle());
    EXPECT_NE(GetProcAddress(module, "Registered"), nullptr);
    EXPECT_EQ(GetProcAddress(module, "IdentifyDLLVersion"), nullptr);
    FreeLibrary(module);
}
