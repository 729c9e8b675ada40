// File/Open of a file that an import filter module reads both as data and as a graph page:
// the notebook gets the worksheet and a page drawn by the module; a page the module cannot
// read fails the open and leaves no notebook.
#include "app_started.h"
#include "page_scenario.h"

#include "app/cvd_notebook_app.h"
#include "engines/pagewin/attributes_api.h"
#include "engines/pagewin/messages_api.h"
#include "engines/pagewin/pagewin_api.h"
#include "filters/import_filter_api.h"
#include "notebook/notebook_doc.h"
#include "page/page_client_item.h"
#include "platform/classlib/frame.h"
#include "platform/classlib/ids.h"
#include "platform/classlib/testing/app_session.h"
#include "platform/classlib/testing/commands.h"
#include "platform/ui/message_box.h"
#include "platform/win/modules.h"
#include "platform/win/profile.h"
#include "platform/win/winapi.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace {

using ::testing::HasSubstr;

// What the page module was called with, and what it answers.
struct PageCall {
    int calls = 0;
    HWND owner = nullptr, page = nullptr, worksheet = nullptr;
    WORD value = 0xFFFF;
    std::string path;
    DWORD flags = 0, help = 0;
    int result = 0;
};
PageCall g_call;

BOOL Importable(LPCSTR) {
    return TRUE;
}
int ImportData(HINSTANCE, HWND, HWND, DWORD, DWORD, LPCSTR, LPCSTR, DWORD, DWORD) {
    return 0;
}
int ImportPage(HINSTANCE, HWND owner, HWND page, HWND worksheet, WORD value, LPCSTR path, LPCSTR, DWORD flags,
               DWORD help) {
    ++g_call.calls;
    g_call = {g_call.calls, owner, page, worksheet, value, path ? path : "", flags, help, g_call.result};
    // The module draws a box on the page it is given.
    const auto handle = static_cast<pagewin::Handle>(SendMessage(page, pagewin::message::kPage, 0, 0));
    pagewin::Entry<pagewin::Ordinal::CreateObject>()(handle, static_cast<int>(pagewin::Kind::Fill));
    // A module that refuses the page tells why.
    if (g_call.result != 0)
        MessageBox(owner, "The drawing cannot be read.", "Import", MB_OK);
    return g_call.result;
}

class PageImport : public testing::AppStarted<testing::PageScenario> {
protected:
    std::vector<std::string> Arguments() const override { return {"/dde"}; }
    void SetUp() override {
        g_call = PageCall{};
        AppStarted::SetUp();
    }
    // The module under a name File/Open can pick.
    win::ModuleRegistration module_{
        win::ModuleDefinition{"PAGEFAKE",
                              "",
                              {win::Export(importfilter::kIsImportableData, &Importable),
                               win::Export(importfilter::kImportData, &ImportData),
                               win::Export(importfilter::kIsImportablePage, &Importable),
                               win::Export(importfilter::kImportPage, &ImportPage)}}};

    std::string PageFile() {
        const std::string path = folder_.File("drawing.pgx");
        std::ofstream(path) << "a page\n";
        return path;
    }
    static int CountFills(OPageClientItem* page) {
        const auto handle =
            static_cast<pagewin::Handle>(page->SendPageMessage(pagewin::message::kPage, 0, 0));
        const pagewin::Handle enumerator = pagewin::Entry<pagewin::Ordinal::NewEnumerator>()(handle);
        static int count;
        count = 0;
        pagewin::Entry<pagewin::Ordinal::SetEnumerator>()(
            enumerator, pagewin::kEnumCallback,
            pagewin::CallbackValue(+[](pagewin::Handle object, LPARAM, LPARAM) {
                count += pagewin::Entry<pagewin::Ordinal::GetKind>()(object) ==
                         static_cast<int>(pagewin::Kind::Fill);
                return FALSE;
            }));
        return count;
    }
};

TEST_F(PageImport, FileOpenDrawsThePageTheModuleReads) {
    WritePrivateProfileString("Open Filters", "Page Drawing (*.pgx)", "PAGEFAKE,*.pgx", "CVD32.INI");
    const std::string path = PageFile();
    ui.expectFile(path, 6); // after the four types of a new profile and the page file
    ASSERT_TRUE(testing::runCommand(app_->mainWindow(), kFileOpenCommand));
    testing::pump();
    ONotebookDoc* notebook = GetNotebookApp()->GetActiveNotebook();
    ASSERT_NE(notebook, nullptr);
    OPageClientItem* page = FirstPage(notebook);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(g_call.calls, 1);
    EXPECT_EQ(g_call.path, path);
    EXPECT_EQ(g_call.value, 0);
    EXPECT_EQ(g_call.flags, 1u);
    EXPECT_EQ(g_call.help, 0xFFFFFFFEu);
    ASSERT_NE(g_call.worksheet, nullptr);
    EXPECT_EQ(g_call.owner, GetParent(g_call.worksheet));
    EXPECT_EQ(CountFills(page), 1);
    EXPECT_EQ(page->GetDataWorksheet() != nullptr, true);
    ui.expectMessageBox(HasSubstr("Save changes"), IDNO);
}

TEST_F(PageImport, APageTheModuleCannotReadFailsTheOpen) {
    WritePrivateProfileString("Open Filters", "Page Drawing (*.pgx)", "PAGEFAKE,*.pgx", "CVD32.INI");
    g_call.result = 1;
    const std::string path = PageFile();
    ui.expectFile(path, 6); // after the four types of a new profile and the page file
    const int notebooks = GetNotebookApp()->GetOpenDocumentCount();
    // The module's reason is the one message: the open fails without another word.
    ui.expectMessageBox("The drawing cannot be read.", IDOK);
    ASSERT_TRUE(testing::runCommand(app_->mainWindow(), kFileOpenCommand));
    testing::pump();
    EXPECT_EQ(g_call.calls, 1);
    EXPECT_EQ(GetNotebookApp()->GetOpenDocumentCount(), notebooks);
    EXPECT_EQ(GetNotebookApp()->GetActiveNotebook(), nullptr);
}

} // namespace
