// The Diagnostics dialog: its listing of the profile's libraries and filters, filled once the
// dialog is up, copied to the clipboard; and the module loading it uses.
#include "app/diagnostics_dlg.h"
#include "platform/classlib/globals.h"
#include "platform/classlib/testing/session.h"
#include "platform/win/config.h"
#include "platform/win/gdi.h"
#include "platform/win/modules.h"
#include "platform/win/resources.h"
#include "platform/win/session.h"
#include "profile_folder_session.h"
#include "util/profile_file.h"
#include "util/working_directory.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

// The module's version function. The listing is expected to show the text given here.
DWORD IdentifyTestEngine(LPSTR buffer, DWORD) {
    return win::AnswerDLLVersion(win::ModuleVersion{2, 5, "test engine 2.05"}, buffer);
}

// The profile the listing is made from: every kind of line, in sections out of the listing's
// order, and a section the listing does not read.
constexpr const char* kProfile = "[Open Filters]\n"
                                 "Excel Worksheet=EXCEL,xls\n"
                                 "Curve Fit=fit|1\n"
                                 "[Libraries]\n"
                                 "Worksheet=TESTENGINE,4.02\n"
                                 "&Graph Objects=testengine|x,y\n"
                                 "A Very Long Service Name Indeed=TESTENGINE\n"
                                 "NoVersion=NOVERSION.DLL\n"
                                 "Missing=NOSUCHMODULE,1\n"
                                 "Broken=\n"
                                 "Comma=,nothing\n"
                                 "[Other]\n"
                                 "Ignored=TESTENGINE\n"
                                 "[Export Page INSO]\n"
                                 "Metafile=NOSUCHMODULE\n";

// Makes room for the terminating null, then cuts the string to the length actually copied.
std::string TextOf(HWND hWnd) {
    std::string text(static_cast<std::size_t>(GetWindowTextLength(hWnd)) + 1, '\0');
    text.resize(static_cast<std::size_t>(GetWindowText(hWnd, text.data(), static_cast<int>(text.size()))));
    return text;
}

// Removes the carriage return of each pair. After the erase, at stands on the line feed, so the
// search goes on from there; a carriage return on its own stays.
std::string LineFeeds(std::string text) {
    for (std::size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at))
        text.erase(at, 1);
    return text;
}

// Gives an empty string when the clipboard cannot be opened or holds no text. The text is copied
// before unlocking and closing, because the memory belongs to the clipboard.
std::string ClipboardText() {
    std::string text;
    if (!OpenClipboard(nullptr))
        return text;
    if (HANDLE data = GetClipboardData(CF_TEXT)) {
        const auto memory = static_cast<HGLOBAL>(data);
        if (const auto* bytes = static_cast<const char*>(GlobalLock(memory))) {
            text = bytes;
            GlobalUnlock(memory);
        }
    }
    CloseClipboard();
    return text;
}

// Get is a Windows function taking a buffer and its size. The buffer starts zeroed, so it reads as
// empty if nothing is written.
template <typename Get>
std::string Folder(Get get) {
    char folder[1024] = {};
    get(folder, sizeof folder);
    return folder;
}

// Notes what the dialog holds when its initialisation is done.
class ProbedDiagnosticsDlg : public ODiagnosticsDlg {
public:
    using ODiagnosticsDlg::ODiagnosticsDlg;
    // -1 shows that OnInitDialog never ran, which the expected 0 could not.
    int textAtInit = -1;

protected:
    BOOL OnInitDialog() override {
        const BOOL result = ODiagnosticsDlg::OnInitDialog();
        textAtInit = ::GetWindowTextLength(::GetDlgItem(m_hWnd, IDC_DIAGNOSTICS_TEXT));
        return result;
    }
};

// Registers two modules for each test: one that exports a version function and one that exports
// nothing, for the "No version function." line.
class Diagnostics : public testing::ProfileFolderSession {
protected:
    void SetUp() override {
        ProfileFolderSession::SetUp();
        // A fatal failure inside the helper would only leave the helper; the wrapper ends SetUp as
        // well.
        ASSERT_NO_FATAL_FAILURE(UseProfileFolder(kProfile));
        engine_ = std::make_unique<win::ModuleRegistration>(win::ModuleDefinition{
            "TESTENGINE", "", {win::Export("IdentifyDLLVersion", &IdentifyTestEngine)}});
        noVersion_ = std::make_unique<win::ModuleRegistration>(win::ModuleDefinition{"NOVERSION", "", {}});
    }
    // The modules go before the base class ends the session they were registered in.
    void TearDown() override {
        engine_.reset();
        noVersion_.reset();
        ProfileFolderSession::TearDown();
    }

    std::unique_ptr<win::ModuleRegistration> engine_;
    std::unique_ptr<win::ModuleRegistration> noVersion_;
};

TEST_F(Diagnostics, ListsTheProfilesLibrariesAndFiltersOnceTheDialogIsUp) {
    // Registered modules lie in the program's folder.
    const std::string programFolder = win::ProgramFolder();
    const std::string section = "\r\n%s:\r\nService\tLibrary\tVersion\tLocation\r\n";
    const auto header = [&](const std::string& name) {
        std::string text = section;
        return text.replace(text.find("%s"), 2, name);
    };
    // The sections follow the listing's order, not the profile's, and one without entries still
    // has its heading. The lines show the rules for names: the "&" is dropped, a service is cut to
    // 18 characters ("A Very Long Servic"), and .DLL is added only where it is absent. An empty
    // value is badly formed, while a value with nothing before the comma leaves the rest of the
    // line blank.
    const std::string expected =
        "Startup Directory:\t" + folder_ + "\r\n" + "Windows Directory:\t" + Folder(GetWindowsDirectory) +
        "\r\n" + "System Directory:\t" + Folder(GetSystemDirectory) + "\r\n" + header("Libraries") +
        "Worksheet:\tTESTENGINE.DLL\ttest engine 2.05\t" + programFolder + "\r\n" +
        "Graph Objects:\ttestengine.DLL\ttest engine 2.05\t" + programFolder + "\r\n" +
        "A Very Long Servic:\tTESTENGINE.DLL\ttest engine 2.05\t" + programFolder + "\r\n" +
        "NoVersion:\tNOVERSION.DLL\tNo version function.\t" + programFolder + "\r\n" +
        "Missing:\tNOSUCHMODULE.DLL\tLibrary not found.\r\n" + "Broken:\tBadly formed line.\r\n" +
        "Comma:\t\r\n" + header("Open Filters") + "Excel Worksheet:\tThis filter has no associated dll.\r\n" +
        "Curve Fit:\tThis filter has no associated dll.\r\n" + header("Import Filters") +
        header("Export Worksheet") + header("Export Page LEAD") + header("Export Page INSO") +
        "Metafile:\tNOSUCHMODULE.DLL\tLibrary not found.\r\n";

    ProbedDiagnosticsDlg dialog;
    // Set up before DoModal, which does not return until the dialog ends; the checks run while it
    // is open.
    ui.expectDialog(IDD_DIAGNOSTICS, [&](HWND hDlg) {
        char caption[64];
        GetWindowText(hDlg, caption, sizeof caption);
        EXPECT_STREQ(caption, "Corvida Diagnostics");
        HWND edit = GetDlgItem(hDlg, IDC_DIAGNOSTICS_TEXT);
        ASSERT_NE(edit, nullptr);
        EXPECT_EQ(TextOf(edit), expected);
        EXPECT_EQ(GetFocus(), edit);
        // Both start at 1 so that a 0 afterwards must have come from the message.
        DWORD start = 1;
        DWORD end = 1;
        SendMessage(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
        EXPECT_EQ(start, 0u) << "the caret is at the start";
        EXPECT_EQ(end, 0u);
        EXPECT_EQ(SendMessage(edit, WM_GETFONT, 0, 0),
                  reinterpret_cast<LRESULT>(GetStockObject(ANSI_VAR_FONT)));

        // Copy with nothing selected copies the whole listing (lines end in a line feed on
        // the clipboard, as this system's programs read them).
        SendMessage(GetDlgItem(hDlg, IDC_DIAGNOSTICS_COPY), BM_CLICK, 0, 0);
        EXPECT_EQ(ClipboardText(), LineFeeds(expected));
        SendMessage(GetDlgItem(hDlg, IDOK), BM_CLICK, 0, 0);
    });

    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.textAtInit, 0) << "the filling waits until the dialog is up";
    // Counts entries only: seven libraries, two open filters and one export filter, without the
    // folder lines and headings.
    EXPECT_EQ(dialog.GetLineCount(), 10);
    // Every module loaded for the listing was freed again.
    EXPECT_EQ(win::ModuleLoadCount(engine_->handle()), 0);
    // The module without a version function has to be freed too.
    EXPECT_EQ(win::ModuleLoadCount(noVersion_->handle()), 0);
}

TEST_F(Diagnostics, CopyTakesTheSelectionWhenThereIsOne) {
    ODiagnosticsDlg dialog;
    ui.expectDialog(IDD_DIAGNOSTICS, [&](HWND hDlg) {
        HWND edit = GetDlgItem(hDlg, IDC_DIAGNOSTICS_TEXT);
        // Characters 0 to 7 of the listing, the first word of "Startup Directory:".
        SendMessage(edit, EM_SETSEL, 0, 7);
        SendMessage(GetDlgItem(hDlg, IDC_DIAGNOSTICS_COPY), BM_CLICK, 0, 0);
        EXPECT_EQ(ClipboardText(), "Startup");
        SendMessage(hDlg, WM_CLOSE, 0, 0);
        testing::pump();
    });
    // Closing the window instead of pressing a button counts as cancelling.
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
}

TEST_F(Diagnostics, ADialogWithoutTheListingOnlyBeeps) {
    // A template 306 of a resource module of the test's, without the edit control.
    win::AddResourceScript("diagnostics_test", "diagnostics.rc", R"(
306 DIALOGEX 0, 0, 100, 40
STYLE 0x80C80080
CAPTION "Corvida Diagnostics"
BEGIN
    CONTROL "Close", 1, "BUTTON", 0x50010001, 7, 7, 50, 14
END
)");
    // Ties the script above to a module by its name, so that the module's handle leads to the
    // template without the edit.
    win::ModuleRegistration resources(win::ModuleDefinition{"DIAGNOSTICSTEST", "diagnostics_test", {}});
    // Resource lookups now go to the test's module. This is global state, so it has to be set back
    // at the end.
    AfxSetResourceHandle(resources.handle());
    // Earlier beeps would spoil the count of exactly one below.
    win::ClearBeeps();

    ODiagnosticsDlg dialog;
    ui.expectDialog(IDD_DIAGNOSTICS, [](HWND hDlg) { SendMessage(GetDlgItem(hDlg, IDOK), BM_CLICK, 0, 0); });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(win::RecentBeeps().size(), 1u);
    EXPECT_EQ(dialog.GetLineCount(), 0);

    // Done while the module is still registered; otherwise the library would keep the handle of a
    // module that is gone.
    AfxSetResourceHandle(nullptr);
    win::RemoveResourceScripts("diagnostics_test");
}

TEST_F(Diagnostics, LoadModuleOrLocalTriesTheWorkingDirectoryAndWritesThePathBack) {
    // Larger than the name needs, because a path may be written back into it.
    char name[256] = "TESTENGINE.DLL";
    HMODULE module = LoadModuleOrLocal(name, sizeof name);
    EXPECT_EQ(module, engine_->handle());
    EXPECT_STREQ(name, "TESTENGINE.DLL") << "found by name, the buffer stays";
    // Balances the successful load; the calls below return null and have nothing to free.
    FreeLibrary(module);

    // A file there that is not a module: tried, and its path written back.
    std::ofstream(folder_ + "/broken.so") << "not a module";
    std::strcpy(name, "BROKEN.DLL");
    EXPECT_EQ(LoadModuleOrLocal(name, sizeof name), nullptr);
    // The path is written back although loading failed, so the name then shows the last place
    // tried.
    EXPECT_EQ(std::string(name), folder_ + "/BROKEN.DLL");

    // A path that would not fit is not tried.
    char small[12] = "NOSUCH.DLL";
    // The name takes 11 of the 12 bytes with its null, so the folder in front of it cannot fit,
    // and the buffer must come back unchanged.
    EXPECT_EQ(LoadModuleOrLocal(small, sizeof small), nullptr);
    EXPECT_STREQ(small, "NOSUCH.DLL");
}

} // namespace
