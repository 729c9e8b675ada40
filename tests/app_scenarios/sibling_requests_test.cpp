// The sibling statistics program's ways in, in the running program: a path with the link
// suffix opens a new notebook around the engine's sheet it names, and a graph request finds
// its notebook among the open ones or opens it on request, making a notebook active when none
// is.
#include "app/main_frame.h"
#include "app/notebook_app.h"
#include "app_started.h"
#include "engines/pagewin/attributes_api.h"
#include "engines/pagewin/messages_api.h"
#include "engines/pagewin/pagewin_api.h"
#include "engines/sheetgrid/sheetgrid_api.h"
#include "notebook/nbk_browser.h"
#include "notebook/notebook_doc.h"
#include "notebook_parts.h"
#include "page/page_client_item.h"
#include "page/page_client_item_view.h"
#include "platform/classlib/doctempl.h"
#include "platform/classlib/ids.h"
#include "platform/classlib/testing/app_session.h"
#include "platform/classlib/testing/commands.h"
#include "platform/classlib/testing/session.h"
#include "tests/notebook/notebook_test_util.h"
#include "worksheet/dw_doc_item.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

using testing::WorksheetCount;

namespace {

class SiblingRequests : public testing::AppStarted<testing::Session> {
protected:
    nbtest::TempDir folder;
};

TEST_F(SiblingRequests, ALinkedPathOpensANewNotebookAroundTheNamedSheet) {
    ONotebookApp* application = GetNotebookApp();
    ONotebookDoc* startup = application->GetActiveNotebook();
    ASSERT_NE(startup, nullptr);
    startup->SetModifiedFlag(TRUE); // stays open beside the linked notebook
    const WORD sheet = sheetgrid::Entry<sheetgrid::Ordinal::NewSheet>()(0, 0, 0, 0xC0);
    ASSERT_NE(sheet, 0);

    const std::string path = "/nowhere/Stats.tnb -hdw:" + std::to_string(sheet);
    auto* linked = dynamic_cast<ONotebookDoc*>(application->OpenDocumentFile(path.c_str()));
    sheetgrid::Entry<sheetgrid::Ordinal::ReleaseSheet>()(sheet, nullptr);
    ASSERT_NE(linked, nullptr);
    ASSERT_NE(linked, startup);
    testing::pump();
    EXPECT_EQ(application->GetActiveNotebook(), linked);
    EXPECT_EQ(WorksheetCount(linked), 1) << "the linked sheet only, no first worksheet of its own";
    EXPECT_NE(linked->FindDWDocItemByHandle(sheet), nullptr);
    EXPECT_FALSE(linked->IsModified());
    EXPECT_TRUE(linked->GetPathName().IsEmpty());
    ASSERT_NE(linked->GetBrowserView(), nullptr);

    // A number past the handles names no sheet: the notebook gets a fresh worksheet, not
    // the sheet its low 16 bits would name.
    const WORD other = sheetgrid::Entry<sheetgrid::Ordinal::NewSheet>()(0, 0, 0, 0xC0);
    ASSERT_NE(other, 0);
    const std::string beyond = "/nowhere/Stats.tnb -HDW:" + std::to_string(0x10000 + other);
    auto* fresh = dynamic_cast<ONotebookDoc*>(application->OpenDocumentFile(beyond.c_str()));
    ASSERT_NE(fresh, nullptr);
    testing::pump();
    EXPECT_EQ(WorksheetCount(fresh), 1);
    EXPECT_EQ(fresh->FindDWDocItemByHandle(other), nullptr);
    EXPECT_FALSE(fresh->IsModified());
    sheetgrid::Entry<sheetgrid::Ordinal::ReleaseSheet>()(other, nullptr);
    startup->SetModifiedFlag(FALSE);
}

TEST_F(SiblingRequests, AGraphRequestFindsOrOpensItsNotebookAndMakesOneActive) {
    ONotebookApp* application = GetNotebookApp();
    CWnd* mainWindow = app_->mainWindow();
    const UINT external = application->GetExternalMessageId();
    ASSERT_NE(external, 0u);
    const auto request = [&](const std::string& text) {
        const ATOM atom = ::GlobalAddAtom(text.c_str());
        EXPECT_NE(atom, 0);
        EXPECT_EQ(::SendMessage(mainWindow->GetSafeHwnd(), external, kExternalGraphRequest, atom), 0);
        char left[8] = {};
        EXPECT_EQ(::GlobalGetAtomName(atom, left, sizeof(left)), 0u) << "the atom is deleted";
        testing::pump();
    };

    // A notebook file to ask for, with a page on an 11 x 8.5 inch sheet, then no notebook open
    // at all.
    const std::string file = folder.File("Results.ONB");
    ONotebookDoc* startup = application->GetActiveNotebook();
    ASSERT_NE(startup, nullptr);
    OPageClientItem* asked = startup->NewGraphPage(nullptr, nullptr);
    ASSERT_NE(asked, nullptr);
    const std::string pageName(asked->GetName());
    const auto pageWidth = [](OPageClientItem* page) {
        OPageClientItemView* view = page ? page->GetPageView() : nullptr;
        return view ? ::SendMessage(view->GetPageWindow(), pagewin::message::kGetPageAttribute,
                                    pagewin::kPageWidth, 0)
                    : 0;
    };
    ASSERT_EQ(::SendMessage(asked->GetPageView()->GetPageWindow(), pagewin::message::kSetPageAttribute,
                            pagewin::kPageWidth, 11000),
              pagewin::kResultOk);
    asked->SetModified(TRUE);
    if (ONBKBrowser* browser = startup->GetBrowserView())
        browser->GetParentFrame()->ActivateFrame();
    testing::pump();
    ui.expectFile(file);
    ASSERT_TRUE(testing::runCommand(mainWindow, ID_FILE_SAVE_AS));
    testing::pump();
    ASSERT_TRUE(testing::runCommand(mainWindow, ID_FILE_CLOSE));
    testing::pump();
    ASSERT_EQ(application->GetOpenDocumentCount(), 0);

    // Without "-N" nothing happens.
    request(file);
    EXPECT_EQ(application->GetOpenDocumentCount(), 0);

    // Opened on request, without a window, and a new notebook made active, which gets a page
    // laid out from the one asked for.
    request(file + "   -N  " + pageName);
    ONotebookDoc* source = application->GetRequestNotebook();
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(source->GetBrowserView(), nullptr);
    EXPECT_TRUE(source->IsOpenedOnRequest());
    ONotebookDoc* active = application->GetActiveNotebook();
    ASSERT_NE(active, nullptr);
    EXPECT_NE(active, source);
    EXPECT_EQ(application->GetOpenDocumentCount(), 2);
    OPageClientItem* made = dynamic_cast<OPageClientItem*>(active->GetCurrentOtherItem());
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(pageWidth(made), 11000);

    // Asked again through another spelling of the same file: found, not opened twice; a page
    // the notebook does not have leaves the new page empty.
    ui.expectMessageBox("Unable to open file.", IDOK);
    request(folder.Path() + "/./Results.ONB -N Missing Page");
    EXPECT_EQ(application->GetOpenDocumentCount(), 2);
    EXPECT_EQ(application->GetRequestNotebook(), source);
    EXPECT_EQ(application->GetActiveNotebook(), active);

    // A file that cannot be opened: its open reports, nothing stays behind.
    ui.expectMessageBox(::testing::_, IDOK);
    request(folder.File("Missing.ONB") + " -N Page");
    EXPECT_EQ(application->GetOpenDocumentCount(), 2);
    EXPECT_EQ(application->GetRequestNotebook(), source);

    // A notebook in a folder whose name holds the mark is found all the same.
    const std::string marked = folder.Path() + "/Run-Nov";
    std::filesystem::create_directory(marked);
    std::filesystem::copy_file(file, marked + "/Results.ONB");
    request(marked + "/Results.ONB -N " + pageName);
    EXPECT_EQ(application->GetOpenDocumentCount(), 3);
    ONotebookDoc* copy = application->GetRequestNotebook();
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, source);
    EXPECT_TRUE(AfxComparePath(copy->GetDocumentPath(), (marked + "/Results.ONB").c_str()));
    EXPECT_EQ(application->GetActiveNotebook(), active);
    ui.expectMessageBox(::testing::HasSubstr("Save changes"), IDNO);
}

} // namespace
