// The engine libraries' version check: the version table, the three failure boxes, and the
// check of all four libraries going on after a failure.
#include "app/engine_versions.h"
#include "platform/classlib/testing/session.h"
#include "platform/win/modules.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace {

// What a stand-in engine answers, and what it saw.
struct StandIn {
    WORD major = 0;
    WORD minor = 0;
    const char* description = "";
    int calls = 0;
    UINT errorMode = 0; // the error mode while it was asked
};
// The version entries are plain functions with no context argument, so what they answer and record
// is kept at namespace scope. The index is the engine's slot, the same as in kEngineNames.
std::array<StandIn, 4> standIns;

// The caller does not say which engine it is asking, so the slot is compiled into the function.
// Each slot has its own instantiation with its own address to export.
template <int Slot>
DWORD IdentifyDLLVersion(LPSTR buffer, DWORD value) {
    StandIn& engine = standIns[Slot];
    ++engine.calls;
    // The mode has to be recorded here. It is in force only while the module is asked, and the
    // caller's mode is back by the time the check returns.
    engine.errorMode = GetErrorMode();
    EXPECT_EQ(value, 0u);
    return win::AnswerDLLVersion(win::ModuleVersion{engine.major, engine.minor, engine.description}, buffer);
}

constexpr const char* kEngineNames[] = {"SHEETGRID", "PAGEWIN", "COLMETRICS", "GRAPHOBJ"};
// This is neither zero nor the mode used during the check, so a check that reset the mode to zero
// would not pass for one that restored it.
constexpr UINT kCallersErrorMode = SEM_FAILCRITICALERRORS;

class EngineVersions : public testing::Session {
protected:
    void SetUp() override {
        testing::Session::SetUp();
        // The array outlives the fixture, so counts from the previous test would carry over
        // without this.
        standIns = {};
        SetErrorMode(kCallersErrorMode);
    }
    void TearDown() override {
        // The registrations go while the session is still up. As members they would otherwise last
        // until the fixture is destroyed, which is after the base teardown.
        registrations_.clear();
        SetErrorMode(0);
        testing::Session::TearDown();
    }

    // Puts a stand-in in the place of engine `slot`; without a version entry when asked.
    HMODULE Register(int slot, WORD major, WORD minor, const char* description, bool withEntry = true) {
        // Assigning a whole new StandIn also zeroes the call count and the recorded mode, so a
        // slot registered again within a test starts counting from nothing.
        standIns[slot] = StandIn{major, minor, description};
        // The slot is a run-time number but the template needs a constant, so this table carries
        // one to the other.
        static constexpr win::IdentifyDLLVersionProc kEntries[] = {
            &IdentifyDLLVersion<0>, &IdentifyDLLVersion<1>, &IdentifyDLLVersion<2>, &IdentifyDLLVersion<3>};
        std::vector<win::ModuleEntry> entries;
        // With no entry the module can still be loaded, but looking up IdentifyDLLVersion in it
        // fails. That is a different failure from a missing module.
        if (withEntry)
            entries.push_back(win::Export("IdentifyDLLVersion", kEntries[slot]));
        registrations_.push_back(std::make_unique<win::ModuleRegistration>(
            win::ModuleDefinition{kEngineNames[slot], "", std::move(entries)}));
        return registrations_.back()->handle();
    }
    // Slots 1 to 3 carry exactly the versions named as expected in the failure texts below (4.01,
    // 4.01 and 4.04), so they pass at the lowest version allowed.
    void RegisterAllPassing() {
        Register(0, 4, 2, "grid 4.02");
        Register(1, 4, 1, "page 4.01");
        Register(2, 4, 1, "statistics 4.01");
        Register(3, 4, 4, "graph objects 4.04");
    }

    std::vector<std::unique_ptr<win::ModuleRegistration>> registrations_;
};

constexpr const char* kSupportLine = "Please contact Corvida Technical Support.";

// The version asked for is 4.02. With an equal major number the minor must be at least 2, while a
// higher major passes whatever the minor: 5.0 passes although 0 is below 2. A lower major fails
// for its own reason, so 3.99 gets the release version text although 99 is above 2.
TEST_F(EngineVersions, TheVersionTable) {
    struct Case {
        WORD major;
        WORD minor;
        bool passes;
        const char* caption; // of the failure box
        const char* reason;
    };
    const char* minorReason = "The DLL minor version number is incorrect.";
    const char* majorReason = "The release version of the DLL is invalid.";
    const std::vector<Case> cases{
        {5, 0, true, nullptr, nullptr},
        {4, 2, true, nullptr, nullptr},
        {4, 3, true, nullptr, nullptr},
        {5, 1, true, nullptr, nullptr},
        {4, 1, false, "DLL Version Incorrect", minorReason},
        {4, 0, false, "DLL Version Incorrect", minorReason},
        {3, 99, false, "Product Development Warning", majorReason},
        {0, 0, false, "Product Development Warning", majorReason},
    };
    for (const Case& c : cases) {
        const std::string found = "grid " + std::to_string(c.major) + "." + std::to_string(c.minor);
        SCOPED_TRACE(found);
        // The questions counted further down must belong to this row alone.
        ui.reset();
        const HMODULE module = Register(0, c.major, c.minor, found.c_str());
        // Only a failing row queues an answer. The text after "Found" is the description the
        // module gave, not one built from its numbers.
        if (!c.passes)
            ui.expectMessageBox(std::string(c.reason) + "\nExpecting SHEETGRID version 4.02\nFound " + found +
                                    "\n" + kSupportLine,
                                IDOK);

        EXPECT_EQ(CheckDLLVersion("SHEETGRID", 4, 2), c.passes ? TRUE : FALSE);

        EXPECT_EQ(standIns[0].calls, 1);
        // The comparison is exact: the caller's flag must be gone during the call, not merely
        // joined by the new one.
        EXPECT_EQ(standIns[0].errorMode, static_cast<UINT>(SEM_NOOPENFILEERRORBOX))
            << "the open-file error box is suppressed while the module is asked";
        EXPECT_EQ(GetErrorMode(), kCallersErrorMode) << "the caller's error mode comes back";
        EXPECT_EQ(win::ModuleLoadCount(module), 0) << "the module is freed";
        if (!c.passes) {
            // This has to be fatal, because the lines below index the first question.
            ASSERT_EQ(ui.questions().size(), 1u);
            EXPECT_EQ(ui.questions()[0].caption, c.caption);
            EXPECT_EQ(ui.questions()[0].style & MB_ICONMASK, static_cast<UINT>(MB_ICONEXCLAMATION));
            EXPECT_EQ(ui.questions()[0].owner, nullptr);
        }
        // The next row registers SHEETGRID again, so this row's module has to go first.
        registrations_.clear();
    }
}

TEST_F(EngineVersions, TheMinorNumberIsShownWithTwoDigits) {
    // The minors are compared as numbers: 9 is below 10, so 4.09 fails against 4.10, although the
    // digit 9 sorts after 1 as text.
    Register(2, 4, 9, "statistics 4.09");
    ui.expectMessageBox(
        std::string("The DLL minor version number is incorrect.\nExpecting COLMETRICS version 4.10\n"
                    "Found statistics 4.09\n") +
            kSupportLine,
        IDOK);
    EXPECT_FALSE(CheckDLLVersion("COLMETRICS", 4, 10));
}

TEST_F(EngineVersions, AModuleThatCannotBeLoadedOrHasNoVersionEntryFailsWithAStopBox) {
    // Nothing is registered under this name, so loading fails with Windows error 126, module not
    // found.
    ui.expectMessageBox("Unable to obtain DLL version for NOSUCHENGINE: LoadLibrary failed, error #126",
                        IDOK);
    EXPECT_FALSE(CheckDLLVersion("NOSUCHENGINE", 4, 1));
    EXPECT_EQ(GetErrorMode(), kCallersErrorMode);

    // Version 9.0 would satisfy 4.01, so the missing entry is the only cause of the failure.
    const HMODULE module = Register(1, 9, 0, "", false);
    ui.expectMessageBox("Unable to obtain DLL version for PAGEWIN: GetProcAddress failed", IDOK);
    EXPECT_FALSE(CheckDLLVersion("PAGEWIN", 4, 1));
    EXPECT_EQ(GetErrorMode(), kCallersErrorMode);
    EXPECT_EQ(win::ModuleLoadCount(module), 0);

    // The session is not reset between the two checks, so both boxes are still listed.
    ASSERT_EQ(ui.questions().size(), 2u);
    for (const testing::Question& question : ui.questions()) {
        EXPECT_EQ(question.caption, "DLL Version Verification");
        EXPECT_EQ(question.style & MB_ICONMASK, static_cast<UINT>(MB_ICONSTOP));
    }
}

TEST_F(EngineVersions, TheEnginesOfThisBuildPass) {
    EXPECT_TRUE(CheckEngineLibraryVersions());
    EXPECT_TRUE(ui.questions().empty());
}

TEST_F(EngineVersions, AllFourLibrariesAreAskedInOrderEvenAfterFailures) {
    RegisterAllPassing();
    EXPECT_TRUE(CheckEngineLibraryVersions());
    for (const StandIn& engine : standIns)
        EXPECT_EQ(engine.calls, 1);
    // The passing set is withdrawn before the same four names are registered with failing
    // versions.
    registrations_.clear();

    // The grid engine lacks its entry, the page engine is too old, the statistics engine's
    // minor number is too low; the graph-object engine is still asked.
    Register(0, 0, 0, "", false);
    Register(1, 3, 99, "page 3.99");
    Register(2, 4, 0, "statistics 4.00");
    Register(3, 4, 4, "graph objects 4.04");
    ui.expectMessageBox("Unable to obtain DLL version for SHEETGRID: GetProcAddress failed", IDOK);
    ui.expectMessageBox(std::string("The release version of the DLL is invalid.\nExpecting PAGEWIN version "
                                    "4.01\nFound page 3.99\n") +
                            kSupportLine,
                        IDOK);
    ui.expectMessageBox(
        std::string("The DLL minor version number is incorrect.\nExpecting COLMETRICS version "
                    "4.01\nFound statistics 4.00\n") +
            kSupportLine,
        IDOK);

    EXPECT_FALSE(CheckEngineLibraryVersions());
    // Register zeroed this count, so the one call comes from the second check, after three
    // failures.
    EXPECT_EQ(standIns[3].calls, 1);
}

// The counterpart of the test above: there the last library passes after failures, here it alone
// fails. Together they show that neither the first results nor the last one decides the outcome
// alone.
TEST_F(EngineVersions, AFailingLastLibraryFailsTheCheck) {
    Register(0, 4, 2, "grid 4.02");
    Register(1, 4, 1, "page 4.01");
    Register(2, 4, 1, "statistics 4.01");
    Register(3, 4, 3, "graph objects 4.03");
    ui.expectMessageBox(std::string("The DLL minor version number is incorrect.\nExpecting GRAPHOBJ version "
                                    "4.04\nFound graph objects 4.03\n") +
                            kSupportLine,
                        IDOK);
    EXPECT_FALSE(CheckEngineLibraryVersions());
}

} // namespace
