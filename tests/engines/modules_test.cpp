// Every engine is found in the module table under its name, answers its version as the
// program's version check reads it, and can be replaced by a test's own module.

#include "engines/densmeter/densmeter_api.h"
#include "engines/graphobj/graphobj_api.h"
#include "engines/pagewin/pagewin_api.h"
#include "engines/sheetgrid/sheetgrid_api.h"
#include "platform/win/last_error.h"
#include "platform/win/modules.h"
#include "platform/win/resources.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

struct EngineRow {
    const char* name;
    WORD major;
    WORD minor;
};

// The first four are the versions the program requires at start-up; the others are asked
// only by the Diagnostics listing.
constexpr EngineRow kEngines[] = {
    {"sheetgrid", 4, 2}, {"pagewin", 4, 1},   {"colmetrics", 4, 1}, {"graphobj", 4, 4}, {"grafprop", 4, 1},
    {"textdlg", 4, 1},   {"densmeter", 4, 1}, {"objprops", 4, 1},   {"ttester", 4, 1},
};

std::string Upper(std::string text) {
    for (char& c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

// "Sheetgrid": a form of the name that is neither all upper nor all lower case.
std::string Capitalised(std::string text) {
    text[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
    return text;
}

DWORD AskVersion(HMODULE module, char (&buffer)[256]) {
    auto identify =
        reinterpret_cast<win::IdentifyDLLVersionProc>(GetProcAddress(module, "IdentifyDLLVersion"));
    if (!identify) {
        ADD_FAILURE() << "no IdentifyDLLVersion";
        return 0;
    }
    std::memset(buffer, 'x', sizeof buffer);
    return identify(buffer, 0);
}

BOOL FailingInitialise(HINSTANCE) {
    return FALSE;
}

constexpr win::ModuleVersion kOldGrid{4, 1, "sheetgrid version 4.01 (test)"};

} // namespace

TEST(EngineModules, FoundByAnyFormOfTheirName) {
    for (const EngineRow& row : kEngines) {
        SCOPED_TRACE(row.name);
        const std::string forms[] = {row.name, Upper(row.name), Upper(row.name) + ".DLL",
                                     std::string(row.name) + ".dll", Capitalised(row.name) + ".Dll"};
        HMODULE module = GetModuleHandle(row.name);
        ASSERT_NE(module, nullptr);
        const int loads = win::ModuleLoadCount(module);
        for (const std::string& form : forms) {
            EXPECT_EQ(LoadLibrary(form.c_str()), module) << form;
            EXPECT_EQ(GetModuleHandle(form.c_str()), module) << form;
        }
        EXPECT_EQ(win::ModuleLoadCount(module), loads + 5);
        for (int i = 0; i < 5; ++i)
            EXPECT_TRUE(FreeLibrary(module));
        EXPECT_EQ(win::ModuleLoadCount(module), loads);
        // The engines' texts live with the program: none has a resource set of its own.
        EXPECT_EQ(win::ResourceSetOf(module), "");
    }
}

TEST(EngineModules, VersionAnsweredAsTheVersionCheckReadsIt) {
    for (const EngineRow& row : kEngines) {
        SCOPED_TRACE(row.name);
        HMODULE module = LoadLibrary((Upper(row.name) + ".DLL").c_str());
        ASSERT_NE(module, nullptr);
        char buffer[256];
        const DWORD version = AskVersion(module, buffer);
        EXPECT_TRUE(FreeLibrary(module));
        EXPECT_EQ(HIWORD(version), row.major);
        EXPECT_EQ(LOWORD(version), row.minor);
        EXPECT_EQ(version >> 16, row.major); // nothing above the major word
        // The description names the module and the same version, terminated in the buffer.
        ASSERT_NE(std::memchr(buffer, '\0', sizeof buffer), nullptr);
        char expected[64];
        std::snprintf(expected, sizeof expected, "%s version %d.%02d", row.name, row.major, row.minor);
        EXPECT_STREQ(buffer, expected);
    }
}

TEST(EngineModules, AbsentEntriesAreAbsent) {
    // Ordinals an engine lacks are absent, never a stand-in answering 0: the graph object
    // engine draws no pictures and reads no plots yet.
    HMODULE graph = GetModuleHandle(graphobj::kModuleName);
    ASSERT_NE(graph, nullptr);
    for (WORD ordinal : {1, 2, 3, 9, 13, 20, 36, 40, 41, 42, 43, 44, 81, 84, 399}) {
        SetLastError(0);
        EXPECT_EQ(GetProcAddress(graph, MAKEINTRESOURCE(ordinal)), nullptr) << ordinal;
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PROC_NOT_FOUND));
    }
    // The page engine has no template-load notices (69, 132) yet.
    HMODULE page = GetModuleHandle(pagewin::kModuleName);
    for (WORD ordinal : {69, 132})
        EXPECT_EQ(GetProcAddress(page, MAKEINTRESOURCE(ordinal)), nullptr) << ordinal;
}

TEST(EngineModules, DensityMeterIsNotAvailable) {
    auto isAvailable = densmeter::Entry<densmeter::Ordinal::IsAvailable>();
    ASSERT_NE(isAvailable, nullptr);
    EXPECT_EQ(isAvailable(), FALSE);
    // The entries that drive a meter are missing, so the commands using them stay disabled.
    EXPECT_EQ(densmeter::Entry<densmeter::Ordinal::Start>(), nullptr);
    EXPECT_EQ(densmeter::Entry<densmeter::Ordinal::Stop>(), nullptr);
    EXPECT_EQ(densmeter::Entry<densmeter::Ordinal::Attach>(), nullptr);
    EXPECT_EQ(densmeter::Entry<densmeter::Ordinal::IsRunning>(), nullptr);
    SetLastError(0);
    EXPECT_EQ(densmeter::Entry<densmeter::Ordinal::ShouldStart>(), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PROC_NOT_FOUND));
}

TEST(EngineModules, TestRegistrationReplacesAnEngineUntilItEnds) {
    HMODULE original = GetModuleHandle(sheetgrid::kModuleName);
    ASSERT_NE(original, nullptr);
    {
        win::ModuleRegistration replacement(
            {"SheetGrid", "", {win::Export(3, &FailingInitialise), win::VersionEntry<kOldGrid>()}});
        EXPECT_EQ(GetModuleHandle("SHEETGRID.DLL"), replacement.handle());
        auto initialise = sheetgrid::Entry<sheetgrid::Ordinal::Initialise>();
        ASSERT_EQ(initialise, &FailingInitialise);
        EXPECT_EQ(initialise(win::ProgramModule()), FALSE);
        EXPECT_FALSE(sheetgrid::EngineState().Running());
        // The replacement's missing entry is missing: the original's does not show through.
        EXPECT_EQ(sheetgrid::Entry<sheetgrid::Ordinal::Terminate>(), nullptr);
        char buffer[256];
        EXPECT_EQ(AskVersion(replacement.handle(), buffer), 0x00040001u);
        EXPECT_STREQ(buffer, kOldGrid.description);
    }
    EXPECT_EQ(GetModuleHandle("sheetgrid"), original);
    auto initialise = sheetgrid::Entry<sheetgrid::Ordinal::Initialise>();
    auto terminate = sheetgrid::Entry<sheetgrid::Ordinal::Terminate>();
    ASSERT_NE(initialise, nullptr);
    ASSERT_NE(terminate, nullptr);
    EXPECT_NE(initialise, &FailingInitialise);
    EXPECT_NE(initialise(win::ProgramModule()), FALSE);
    EXPECT_TRUE(sheetgrid::EngineState().Running());
    EXPECT_NE(terminate(win::ProgramModule()), FALSE);
    EXPECT_FALSE(sheetgrid::EngineState().Running());
}
