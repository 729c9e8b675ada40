/*
 * Exercises the Windows module functions over modules that the program registers itself as tables
 * of entries. A ModuleRegistration keeps its module findable for as long as the object lives;
 * LoadLibrary and GetModuleHandle turn a name into its handle, and GetProcAddress takes an entry
 * from that handle by ordinal or name. The fixture gives each of its tests an empty temporary
 * program folder, on which the reported paths and the search for library files depend. Many checks
 * set the last error to 0 first, so that the code read afterwards comes from the call under test.
 */
#include "platform/win/modules.h"

#include "platform/win/resources.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

namespace {

constexpr win::ModuleVersion kEngineVersion{4, 2, "Test engine 4.02"};
// 250 digits followed by three characters of two bytes each in UTF-8: 256 bytes, just too many for
// the 255 allowed.
constexpr win::ModuleVersion kLongVersion{
    1, 0,
    "0123456789012345678901234567890123456789012345678901234567890123456789012345678901234567890123456789"
    "0123456789012345678901234567890123456789012345678901234567890123456789012345678901234567890123456789"
    "01234567890123456789012345678901234567890123456789\u00e9\u00e9\u00e9"};

// The three functions return different numbers, so a call's result tells which one a lookup found.
int Init(int) {
    return 11;
}
int Term(int) {
    return 22;
}
int Replacement(int) {
    return 33;
}

// Ordinal 3 is exported without a name and 4 with one, so the tests can tell the two kinds of
// lookup apart. The caller chooses the function behind 3, which makes two registrations of the
// same module distinguishable.
win::ModuleDefinition Engine(int (*init)(int)) {
    return {"TESTENG",
            "testeng",
            {win::Export(3, init), win::Export(4, "Terminate", &Term), win::VersionEntry<kEngineVersion>()}};
}

// Nothing checks the cast: F has to be the true signature of the entry.
template <typename F>
F* As(FARPROC proc) {
    return reinterpret_cast<F*>(proc);
}

class ModuleTest : public ::testing::Test {
protected:
    void SetUp() override {
        // An array and not a pointer to the literal, because mkdtemp writes the final name over
        // the X's.
        char pattern[] = "/tmp/modules_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder_ = pattern;
        win::SetProgramFolder(folder_);
    }
    void TearDown() override {
        // Reset before the folder is deleted, so the setting doesn't outlive the directory it
        // names.
        win::SetProgramFolder("");
        std::filesystem::remove_all(folder_);
    }
    std::string folder_;
};

} // namespace

TEST_F(ModuleTest, ProgramModule) {
    HMODULE program = GetModuleHandle(nullptr);
    EXPECT_EQ(program, win::ProgramModule());
    EXPECT_EQ(GetModuleHandle("cvd32.dll"), program);
    EXPECT_EQ(LoadLibrary("CVD32"), program);
    EXPECT_TRUE(FreeLibrary(program));
    EXPECT_EQ(win::ResourceSetOf(program), "cvd32");
    char path[512];
    const DWORD n = GetModuleFileName(nullptr, path, sizeof path);
    EXPECT_EQ(n, std::strlen(path));
    // rfind from position 0 finds the text only at the very start, so this means "begins with the
    // program folder".
    EXPECT_EQ(std::string(path).rfind(folder_ + "/", 0), 0u);
    // The program exports nothing.
    SetLastError(0);
    EXPECT_EQ(GetProcAddress(program, "IdentifyDLLVersion"), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_PROC_NOT_FOUND);
}

TEST_F(ModuleTest, RegisteredModuleFoundByAnyFormOfItsName) {
    win::ModuleRegistration engine(Engine(Init));
    // Case, extension and folder are all ignored, with either kind of slash.
    for (const char* name :
         {"TESTENG", "testeng", "TestEng.DLL", "C:\\PROGRAMS\\CVD\\TESTENG.DLL", "/opt/x/testeng.so"}) {
        SCOPED_TRACE(name);
        HMODULE module = LoadLibrary(name);
        EXPECT_EQ(module, engine.handle());
        EXPECT_TRUE(FreeLibrary(module));
    }
    EXPECT_EQ(GetModuleHandle("testeng.dll"), engine.handle());
    EXPECT_EQ(win::ResourceSetOf(engine.handle()), "testeng");

    char path[512];
    GetModuleFileName(engine.handle(), path, sizeof path);
    // Built from the program folder and the module's name, not from any path it was loaded by.
    EXPECT_EQ(std::string(path), folder_ + "/TESTENG.DLL");
}

TEST_F(ModuleTest, EntriesByOrdinalAndName) {
    win::ModuleRegistration engine(Engine(Init));
    HMODULE module = LoadLibrary("TESTENG");
    ASSERT_NE(module, nullptr);
    EXPECT_EQ(As<int(int)>(GetProcAddress(module, MAKEINTRESOURCE(3)))(0), 11);
    EXPECT_EQ(As<int(int)>(GetProcAddress(module, MAKEINTRESOURCE(4)))(0), 22);
    EXPECT_EQ(As<int(int)>(GetProcAddress(module, "Terminate"))(0), 22);

    // Absent entries are absent.
    const LPCSTR absent[] = {MAKEINTRESOURCE(5), MAKEINTRESOURCE(0), "terminate", "Init"};
    for (LPCSTR name : absent) {
        SetLastError(0);
        EXPECT_EQ(GetProcAddress(module, name), nullptr);
        EXPECT_EQ(GetLastError(), ERROR_PROC_NOT_FOUND);
    }

    auto identify = As<DWORD(LPSTR, DWORD)>(GetProcAddress(module, "IdentifyDLLVersion"));
    ASSERT_NE(identify, nullptr);
    char buffer[256];
    // The major version is in the high word and the minor in the low: 4.02 gives 0x00040002.
    EXPECT_EQ(identify(buffer, 0), (4u << 16) | 2u);
    EXPECT_STREQ(buffer, "Test engine 4.02");
    EXPECT_TRUE(FreeLibrary(module));
}

TEST(ModuleVersion, DescriptionIsCutToTheBuffer) {
    char buffer[300];
    // The marks show how far the call writes: 254 bytes of text and a terminator at index 254, so
    // index 255 must still hold its mark.
    std::memset(buffer, '#', sizeof buffer);
    EXPECT_EQ(win::AnswerDLLVersion(kLongVersion, buffer), 1u << 16);
    // 250 digits and two whole "é" (254 bytes); the third would pass 255.
    EXPECT_EQ(std::strlen(buffer), 254u);
    EXPECT_EQ(buffer[255], '#');
    // Without a buffer the version number is still returned.
    EXPECT_EQ(win::AnswerDLLVersion(kLongVersion, nullptr), 1u << 16);
}

TEST_F(ModuleTest, LaterRegistrationReplacesUntilRemoved) {
    win::ModuleRegistration engine(Engine(Init));
    HMODULE original = LoadLibrary("TESTENG");
    {
        // Lives only to the end of this block; its destruction makes the name lead to the first
        // module again.
        win::ModuleRegistration recording(Engine(Replacement));
        HMODULE replaced = LoadLibrary("testeng");
        EXPECT_EQ(replaced, recording.handle());
        EXPECT_NE(replaced, original);
        EXPECT_EQ(As<int(int)>(GetProcAddress(replaced, MAKEINTRESOURCE(3)))(0), 33);
        // The earlier handle keeps its own entries.
        EXPECT_EQ(As<int(int)>(GetProcAddress(original, MAKEINTRESOURCE(3)))(0), 11);
        FreeLibrary(replaced);
    }
    EXPECT_EQ(LoadLibrary("TESTENG"), original);
    // One load before the block and one just above. The load of the replacement counted for its
    // own handle, so two calls free this one.
    EXPECT_EQ(win::ModuleLoadCount(original), 2);
    FreeLibrary(original);
    FreeLibrary(original);
    EXPECT_EQ(win::ModuleLoadCount(original), 0);
}

TEST_F(ModuleTest, UnknownNamesAndHandles) {
    SetLastError(0);
    EXPECT_EQ(LoadLibrary("NOSUCHMOD.DLL"), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_MOD_NOT_FOUND);
    EXPECT_EQ(GetModuleHandle("NOSUCHMOD"), nullptr);
    EXPECT_EQ(LoadLibrary(""), nullptr);

    HMODULE gone;
    {
        win::ModuleRegistration engine(Engine(Init));
        // The handle is kept beyond its registration on purpose: a stale handle has to fail with
        // ERROR_INVALID_HANDLE, not with a missing entry.
        gone = engine.handle();
    }
    SetLastError(0);
    EXPECT_EQ(GetProcAddress(gone, MAKEINTRESOURCE(3)), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
    EXPECT_FALSE(FreeLibrary(gone));
    EXPECT_FALSE(win::UnregisterModule(gone));
    // Starts as "x" so that the empty string seen afterwards must have been written by the failing
    // call.
    char path[16] = "x";
    EXPECT_EQ(GetModuleFileName(gone, path, sizeof path), 0u);
    EXPECT_STREQ(path, "");

    // A file that is no shared object.
    std::ofstream(folder_ + "/broken.so") << "not a library";
    SetLastError(0);
    // The name leads to broken.so in the program folder. The file is found but can't be loaded,
    // hence a different error from that for an unknown module.
    EXPECT_EQ(LoadLibrary("BROKEN.DLL"), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_BAD_EXE_FORMAT);
}

TEST_F(ModuleTest, ModuleFileNameIsCutLikeTheSystemCutsIt) {
    win::ModuleRegistration engine(Engine(Init));
    const std::string full = folder_ + "/TESTENG.DLL";
    char buffer[8];
    SetLastError(0);
    // A cut path returns the full buffer size, 8, for 7 characters and the terminator.
    EXPECT_EQ(GetModuleFileName(engine.handle(), buffer, sizeof buffer), sizeof buffer);
    EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);
    EXPECT_EQ(std::string(buffer), full.substr(0, 7));
}

TEST(ErrorState, ModeAndLastErrorPerThread) {
    // Returns the mode in force before, which is put back below because it holds for the whole
    // process.
    const UINT before = SetErrorMode(SEM_NOOPENFILEERRORBOX);
    EXPECT_EQ(GetErrorMode(), SEM_NOOPENFILEERRORBOX);
    EXPECT_EQ(SetErrorMode(before), SEM_NOOPENFILEERRORBOX);

    SetLastError(ERROR_MOD_NOT_FOUND);
    // Starts at 1 so that the 0 expected later must come from the new thread, which begins with no
    // error.
    DWORD inThread = 1;
    std::thread([&] {
        inThread = GetLastError();
        SetLastError(ERROR_PROC_NOT_FOUND);
    }).join();
    EXPECT_EQ(inThread, ERROR_SUCCESS);
    // The thread set its own last error before it was joined, and this one's is unchanged.
    EXPECT_EQ(GetLastError(), ERROR_MOD_NOT_FOUND);
}
