// The page part of an export in the earliest versions: "_ExportPage" called with the page
// window and the entry's kind after the checks of its arguments, and the version names.
#include "notebook/export_filters.h"

#include "filters/export_filter_api.h"
#include "platform/classlib/testing/session.h"
#include "platform/win/modules.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The last call's arguments. The defaults of reserved and help differ from the 0 and 0xFFFFFFFF
// the test expects, so a value that was not passed on would be noticed.
struct Call {
    int calls = 0;
    HWND owner = nullptr, page = nullptr;
    std::string path, kind, profile;
    DWORD reserved = 1, help = 0;
};
// Global because the exported entry is a plain function with no object to write to; SetUp resets
// it for each test.
Call g_call;

WORD RecordExportPage(HINSTANCE, HWND owner, HWND page, LPCSTR path, LPCSTR kind, LPCSTR profile,
                      DWORD reserved, DWORD help) {
    // The old count is read before the whole record is replaced. A null profile becomes an empty
    // string, whereas path and kind must not be null.
    g_call = {g_call.calls + 1, owner, page, path, kind, profile ? profile : "", reserved, help};
    // Differs from the 1 that ExportPage returns on failure, so the test can tell the entry's own
    // result.
    return 7;
}

class ExportPageCall : public testing::Session {
protected:
    void SetUp() override {
        Session::SetUp();
        g_call = Call{};
    }
    // Held as members, so that both modules stay registered for the length of the test.
    win::ModuleRegistration withEntry_{win::ModuleDefinition{
        "PAGEEXPORTER", "", {win::Export(exportfilter::kExportPage, &RecordExportPage)}}};
    win::ModuleRegistration withoutEntry_{win::ModuleDefinition{"DATAONLY", "", {}}};
};

// Made-up handles that are only passed through and compared.
const auto kInstance = reinterpret_cast<HINSTANCE>(0x400000);
const auto kOwner = reinterpret_cast<HWND>(0x10001);
const auto kPage = reinterpret_cast<HWND>(0x10002);

TEST_F(ExportPageCall, BadArgumentsAreReportedAndNothingIsCalled) {
    struct Case {
        bool module, instance, owner, page;
        const char* path;
        const char* kind;
    };
    // Each row spoils exactly one argument, with null and the empty string tried separately for
    // path and kind.
    constexpr Case kCases[] = {
        {false, true, true, true, "p.cvd", "CVD"},  {true, false, true, true, "p.cvd", "CVD"},
        {true, true, false, true, "p.cvd", "CVD"},  {true, true, true, false, "p.cvd", "CVD"},
        {true, true, true, true, nullptr, "CVD"},   {true, true, true, true, "", "CVD"},
        {true, true, true, true, "p.cvd", nullptr}, {true, true, true, true, "p.cvd", ""},
    };
    for (const Case& c : kCases) {
        ui.expectMessageBox("BAD PARAMETER(S) PASSED TO ExportData", IDOK);
        EXPECT_EQ(ExportPage(c.module ? withEntry_.handle() : nullptr, c.instance ? kInstance : nullptr,
                             c.owner ? kOwner : nullptr, nullptr, c.page ? kPage : nullptr, c.path, c.kind,
                             "x.ini", 0, static_cast<DWORD>(-1)),
                  1);
    }
    EXPECT_EQ(g_call.calls, 0);
}

TEST_F(ExportPageCall, TheEntryGetsThePageAndTheKind) {
    // A module without the entry also gives 1, but with no message box, unlike bad arguments.
    EXPECT_EQ(ExportPage(withoutEntry_.handle(), kInstance, kOwner, nullptr, kPage, "p.cvd", "CVD", "x.ini",
                         0, static_cast<DWORD>(-1)),
              1);
    EXPECT_EQ(ExportPage(withEntry_.handle(), kInstance, kOwner, nullptr, kPage, "p.cvd", "CVD", "x.ini", 0,
                         static_cast<DWORD>(-1)),
              7);
    EXPECT_EQ(g_call.calls, 1);
    EXPECT_EQ(g_call.owner, kOwner);
    EXPECT_EQ(g_call.page, kPage);
    EXPECT_EQ(g_call.path, "p.cvd");
    EXPECT_EQ(g_call.kind, "CVD");
    EXPECT_EQ(g_call.profile, "x.ini");
    EXPECT_EQ(g_call.reserved, 0u);
    EXPECT_EQ(g_call.help, 0xFFFFFFFFu);
}

TEST(ExportVersionNames, OnlyTheTwoEarliestVersionsHaveNumbers) {
    struct Case {
        const char* name;
        DWORD version;
    };
    // The name must match exactly: a small letter, a trailing blank, an empty name and null all
    // give 0.
    for (const Case c : {Case{"Corvida 1.0", 0x10000}, Case{"Corvida 2.0", 0x20000}, Case{"Corvida 3.0", 0},
                         Case{"corvida 1.0", 0}, Case{"Corvida 1.0 ", 0}, Case{"", 0}, Case{nullptr, 0}})
        EXPECT_EQ(GetVersionFromName(c.name), c.version) << (c.name ? c.name : "null");
}

} // namespace
