// The Diagnostics dialog names the graphics export module of the page export sections with
// the file version it carries and the folder it was found in.
#include "app/diagnostics_dlg.h"
#include "platform/classlib/testing/session.h"
#include "platform/win/modules.h"
#include "profile_folder_session.h"
#include "util/profile_file.h"
#include "util/working_directory.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

// The session writes a profile with two export sections, each with one entry that names the same
// module, so the dialog has to list grafexp twice, once for each entry label.
class DiagnosticsGraphicModule : public testing::ProfileFolderSession {
protected:
    void SetUp() override {
        ProfileFolderSession::SetUp();
        // A fatal failure inside a helper only returns from that helper. The wrapper makes SetUp
        // stop as well, so the dialog is not tested without its profile.
        ASSERT_NO_FATAL_FAILURE(UseProfileFolder("[Export Page LEAD]\n"
                                                 "Bitmap=grafexp,BMP,*.bmp\n"
                                                 "[Export Page INSO]\n"
                                                 "PNG Image=grafexp,PNG,*.png\n"));
    }
};

TEST_F(DiagnosticsGraphicModule, ListsTheModuleWithItsVersion) {
    ODiagnosticsDlg dialog;
    // The handler is registered before DoModal, because it has to run while the modal dialog is
    // up.
    ui.expectDialog(IDD_DIAGNOSTICS, [&](HWND hDlg) {
        const HWND edit = GetDlgItem(hDlg, IDC_DIAGNOSTICS_TEXT);
        // The extra character is room for the terminator that GetWindowText writes. Shrinking to
        // the returned count drops it again.
        std::string text(static_cast<std::size_t>(GetWindowTextLength(edit)) + 1, '\0');
        text.resize(
            static_cast<std::size_t>(GetWindowText(edit, text.data(), static_cast<int>(text.size()))));
        const std::string folder = win::ProgramFolder();
        EXPECT_NE(text.find("Bitmap:\tgrafexp.DLL\t4.01.0.0\t" + folder + "\r\n"), std::string::npos) << text;
        EXPECT_NE(text.find("PNG Image:\tgrafexp.DLL\t4.01.0.0\t" + folder + "\r\n"), std::string::npos)
            << text;
        // DoModal returns the IDOK checked below because of this click.
        SendMessage(GetDlgItem(hDlg, IDOK), BM_CLICK, 0, 0);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
}

} // namespace
