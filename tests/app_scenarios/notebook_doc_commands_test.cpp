// The notebook's own commands in the running program: worksheets found by name, File/Send
// through the desktop's mail program, the wait popup while a save writes the entries, and an
// open picking wizard told when its notebook closes and goes.
#include "save_as.h"
#include "tests/notebook/notebook_test_util.h"

#include "app/main_frame.h"
#include "app/notebook_app.h"
#include "notebook/nbk_browser.h"
#include "notebook/notebook_doc.h"
#include "notebook/notebook_entry.h"
#include "notebook/picking_wizard.h"
#include "platform/classlib/frame.h"
#include "platform/classlib/ids.h"
#include "platform/classlib/testing/app_session.h"
#include "platform/classlib/testing/commands.h"
#include "platform/classlib/testing/session.h"
#include "platform/win/controls/common_controls.h"
#include "worksheet/dw_doc_item.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The PATH for the test's run, restored afterwards.
class ScopedPath {
public:
    // The old value is copied before setenv, which may invalidate the pointer getenv gave. The
    // null check is needed because a std::string cannot be built from a null pointer; an unset
    // PATH is held as an empty one.
    explicit ScopedPath(const std::string& path) : old_(std::getenv("PATH") ? std::getenv("PATH") : "") {
        ::setenv("PATH", path.c_str(), 1);
    }
    ~ScopedPath() { ::setenv("PATH", old_.c_str(), 1); }

private:
    std::string old_;
};

// Menu commands go to the active window first, and after start that is the worksheet's, where
// File/Close would close only the worksheet. Tests call this before a command meant for the
// notebook. Without a browser view it only pumps messages.
void ActivateNotebookWindow(ONotebookDoc* notebook) {
    if (ONBKBrowser* browser = notebook->GetBrowserView())
        browser->GetParentFrame()->ActivateFrame();
    testing::pump();
}

class NotebookDocCommands : public testing::Session {
protected:
    // As a fixture member it outlives the AppSession that each test makes in its body, so the
    // program ends while the folder still exists.
    nbtest::TempDir folder;
};

TEST_F(NotebookDocCommands, WorksheetsAreFoundByTheirExactName) {
    testing::AppSession app;
    ASSERT_TRUE(app.started());
    ONotebookDoc* notebook = GetNotebookApp()->GetActiveNotebook();
    ASSERT_NE(notebook, nullptr);
    POSITION pos = notebook->GetStartPosition();
    ODWDocItem* first = notebook->GetNextDWDocItem(pos);
    ASSERT_NE(first, nullptr);
    const std::string name = first->GetName().str();

    // The misses each differ in one way: letter case, a trailing space, a name that is not a
    // worksheet's, and an empty name.
    const struct {
        std::string name;
        bool found;
    } cases[] = {{name, true}, {"data 1", false}, {name + " ", false}, {"Notebook", false}, {"", false}};
    for (const auto& c : cases) {
        // A non-null marker that is never dereferenced: a failed search must write null over it,
        // not merely leave it alone.
        ODWDocItem* item = reinterpret_cast<ODWDocItem*>(1);
        EXPECT_EQ(notebook->FindWorksheetItemByName(c.name.c_str(), &item) != FALSE, c.found) << c.name;
        EXPECT_EQ(item, c.found ? first : nullptr) << c.name;
    }
    // A null name is simply not found, and the result pointer may be null when only the answer is
    // wanted.
    EXPECT_FALSE(notebook->FindWorksheetItemByName(nullptr, nullptr));
    EXPECT_TRUE(notebook->FindWorksheetItemByName(name.c_str(), nullptr));
}

TEST_F(NotebookDocCommands, SendMailsACopyThroughTheMailProgramAndIsOffWithoutOne) {
    // A mail program that writes down its arguments, one a line.
    const std::string bin = folder.File("bin");
    fs::create_directories(bin);
    const std::string record = folder.File("arguments.txt");
    {
        // The inner block closes the stream, so the script is complete on disk before anything
        // runs it. It writes to a ".part" file and then renames it, so the record appears only
        // when whole. mv is called by its full path because PATH holds nothing but this folder by
        // then.
        std::ofstream script(bin + "/xdg-email");
        script << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"" << record
               << ".part\"\n/bin/mv \"" << record << ".part\" \"" << record << "\"\n";
    }
    fs::permissions(bin + "/xdg-email", fs::perms::owner_all);

    testing::AppSession app;
    ASSERT_TRUE(app.started());
    ONotebookDoc* notebook = GetNotebookApp()->GetActiveNotebook();
    ASSERT_NE(notebook, nullptr);
    ActivateNotebookWindow(notebook);
    CWnd* mainWindow = app.mainWindow();

    {
        // The folder does not exist, so no mail program can be found. The block puts the old PATH
        // back before the next ScopedPath is made; the same running program must then see the
        // command enabled, so the search cannot be done just once at start.
        ScopedPath path(folder.File("nothing-here"));
        const testing::CommandState state = testing::commandState(mainWindow, ID_FILE_SEND_MAIL);
        EXPECT_FALSE(state.enabled);
        EXPECT_EQ(state.text, "Sen&d... (no mail program found)");
    }

    ScopedPath path(bin);
    EXPECT_TRUE(testing::commandState(mainWindow, ID_FILE_SEND_MAIL).enabled);
    // Set beforehand so that the check after sending can tell mailing a copy from a save, which
    // would clear the flag.
    notebook->SetModifiedFlag(TRUE);
    const std::string title = notebook->GetTitle().str();
    EXPECT_TRUE(testing::runCommand(mainWindow, ID_FILE_SEND_MAIL));
    testing::pump();
    // The notebook keeps no path and its changes.
    EXPECT_TRUE(notebook->GetPathName().IsEmpty());
    EXPECT_TRUE(notebook->IsModified());
    notebook->SetModifiedFlag(FALSE);
    // The mail program runs as a process of its own and may finish after the command returns; this
    // waits up to 100 times 50 ms, about 5 seconds.
    for (int i = 0; i < 100 && !fs::exists(record); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    ASSERT_TRUE(fs::exists(record));
    std::vector<std::string> arguments;
    std::ifstream in(record);
    for (std::string line; std::getline(in, line);)
        arguments.push_back(line);
    // Asserted, not merely expected, because the lines below index up to arguments[4].
    ASSERT_EQ(arguments.size(), 5u);
    EXPECT_EQ(arguments[0], "--utf8");
    EXPECT_EQ(arguments[1], "--subject");
    EXPECT_EQ(arguments[2], title);
    EXPECT_EQ(arguments[3], "--attach");
    const fs::path attachment = arguments[4];
    EXPECT_EQ(attachment.filename().string(), title + ".ONB");
    // The attachment is the notebook.
    nbtest::TestNotebook copy;
    EXPECT_TRUE(copy.OnOpenDocument(attachment.c_str()));
    copy.OnCloseDocument();
    // The copy outlasts the command, so the test removes it along with the folder it was put in.
    fs::remove_all(attachment.parent_path());
}

// An item that writes down the status bar's message and the progress while it is saved.
class WatchedItem : public nbtest::TestItem {
public:
    using TestItem::TestItem;
    // Looks at the status bar before handing on to the base class, so the values are those shown
    // when this item's turn comes. If the main window is not an OMainFrame, the fields keep their
    // starting values.
    void SaveItem(IStorage* pStorage, BOOL bRemember, BOOL bSameAsLoad) override {
        auto* frame = dynamic_cast<OMainFrame*>(AfxGetMainWnd());
        if (frame) {
            message = frame->m_wndStatusBar.GetPaneText(0).str();
            const HWND progress = ::GetWindow(frame->m_wndStatusBar.GetSafeHwnd(), GW_CHILD);
            // Moving the bar by 0 leaves it in place and returns its current position; -1 stands
            // for no progress bar.
            position = progress ? static_cast<int>(::SendMessage(progress, PBM_DELTAPOS, 0, 0)) : -1;
        }
        TestItem::SaveItem(pStorage, bRemember, bSameAsLoad);
    }
    std::string message;
    int position = -1;
};

TEST_F(NotebookDocCommands, ASaveShowsItsProgressInTheStatusBar) {
    testing::AppSession app;
    ASSERT_TRUE(app.started());
    ONotebookDoc* notebook = GetNotebookApp()->GetActiveNotebook();
    ASSERT_NE(notebook, nullptr);
    ONotebookEntry* section = notebook->AddSection("Watched");
    ONotebookEntry* entry = notebook->NewEntry(kEntryReport, "Notes", notebook, section);
    entry->Place();
    auto* item = new WatchedItem(notebook, kEntryReport, "text");
    item->CreateIn(entry);
    item->modified = TRUE;
    // Ends as the entry's zero-based place, because break skips the increment. For the third entry
    // index is 2, and the progress is expected to read 3.
    int index = 0;
    CObList* entries = notebook->GetEntryList();
    for (POSITION pos = entries->GetHeadPosition(); pos; ++index)
        if (entries->GetNext(pos) == entry)
            break;

    ActivateNotebookWindow(notebook);
    testing::SaveAsFile(app.mainWindow(), folder.File("Watched.ONB"));
    EXPECT_EQ(item->saves, 1);
    EXPECT_EQ(item->message, "Saving notebook ");
    EXPECT_EQ(item->position, index + 1) << "one step per entry before it is saved";
    auto* frame = dynamic_cast<OMainFrame*>(app.mainWindow());
    ASSERT_NE(frame, nullptr);
    // Both the message and the progress bar must be gone once the save is over.
    EXPECT_EQ(frame->m_wndStatusBar.GetPaneText(0), "");
    EXPECT_EQ(::GetWindow(frame->m_wndStatusBar.GetSafeHwnd(), GW_CHILD), nullptr);
}

// A picking wizard that writes down what the notebooks tell it.
class RecordingWizard : public CFrameWnd, public OPickingWizardNotices {
public:
    // The document pointers are kept only to be compared; after "destroyed" they must not be
    // dereferenced.
    int OnNotebookClosing(ONotebookDoc* pDoc) override {
        heard.emplace_back("closing", pDoc);
        return 0;
    }
    int OnNotebookDestroyed(ONotebookDoc* pDoc) override {
        heard.emplace_back("destroyed", pDoc);
        return 0;
    }
    std::vector<std::pair<std::string, ONotebookDoc*>> heard;
};

TEST_F(NotebookDocCommands, AnOpenWizardHearsOfItsNotebookClosingAndGoing) {
    testing::AppSession app;
    ASSERT_TRUE(app.started());
    ONotebookApp* application = GetNotebookApp();
    ONotebookDoc* first = application->GetActiveNotebook();
    ASSERT_NE(first, nullptr);
    // Made with new and never deleted here, since a CFrameWnd deletes itself when its window is
    // destroyed. The wizard must not be touched after DestroyWindow below.
    auto* wizard = new RecordingWizard;
    ASSERT_TRUE(wizard->Create(nullptr, "Wizard"));
    SetPickingWizard(wizard);

    // File/Close: told first, then gone.
    ActivateNotebookWindow(first);
    EXPECT_TRUE(testing::runCommand(app.mainWindow(), ID_FILE_CLOSE));
    testing::pump();
    using Heard = std::vector<std::pair<std::string, ONotebookDoc*>>;
    EXPECT_EQ(wizard->heard, (Heard{{"closing", first}, {"destroyed", first}}));

    // An untouched notebook closed for a new one only goes.
    application->NewNotebook();
    ONotebookDoc* second = application->GetActiveNotebook();
    ASSERT_NE(second, nullptr);
    // Drops what was heard so far, so the next comparison covers the second notebook alone.
    wizard->heard.clear();
    application->NewNotebook();
    testing::pump();
    EXPECT_EQ(wizard->heard, (Heard{{"destroyed", second}}));

    // A wizard whose window has gone hears nothing.
    wizard->heard.clear();
    ::DestroyWindow(wizard->GetSafeHwnd());
    // Checked while the wizard is still registered: the lookup itself must notice that the window
    // is gone, before the hook is cleared.
    EXPECT_EQ(GetPickingWizardNotices(), nullptr);
    SetPickingWizard(nullptr);
}

} // namespace
