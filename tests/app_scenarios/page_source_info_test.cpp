// A graph page knows where it comes from: after File/Save As its source record holds the
// notebook's new path and the page's name, in memory and in the file written, and a save that
// fails leaves what it held.
#include "app_started.h"
#include "page_scenario.h"

#include "app/cvd_notebook_app.h"
#include "engines/pagewin/messages_api.h"
#include "engines/pagewin/pagewin_api.h"
#include "notebook/notebook_doc.h"
#include "page/cvd_page_client_item.h"
#include "page/page_client_item.h"
#include "page/page_object.h"
#include "platform/classlib/ids.h"
#include "platform/classlib/testing/app_session.h"
#include "platform/classlib/testing/commands.h"
#include "platform/classlib/wnd.h"
#include "platform/ole/io_hooks.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

namespace {

class PageSourceInfo : public testing::AppStarted<testing::PageScenario> {
protected:
    // A text of the page's source record.
    static std::string Source(OPageClientItem* page, UINT code) {
        OPageObject record(
            static_cast<int>(pagewin::Kind::SourceRecord), nullptr,
            static_cast<pagewin::Handle>(page->SendPageMessage(pagewin::message::kSourceRecord, 0, 0)));
        std::vector<char> text(pagewin::kTextBytes + 1, '\0');
        record.GetAttr(code, reinterpret_cast<LPARAM>(text.data()));
        return text.data();
    }
};

TEST_F(PageSourceInfo, SaveAsRecordsTheNotebooksPathAndThePagesName) {
    PageAt at;
    ASSERT_NO_FATAL_FAILURE(StartWithPage(app_->mainWindow(), &at));
    EXPECT_EQ(Source(at.page, pagewin::kSourcePath), "") << "a notebook never saved";

    std::string path;
    for (const char* file : {"First.ONB", "Second.ONB"}) {
        SCOPED_TRACE(file);
        path = SaveAs(app_->mainWindow(), file);
        ASSERT_TRUE(std::filesystem::exists(path));
        EXPECT_EQ(Source(at.page, pagewin::kSourcePath), path);
        EXPECT_EQ(Source(at.page, pagewin::kSourceItem), at.name);
        EXPECT_EQ(Source(at.page, pagewin::kSourceMoniker), "") << "no server item serves the page";
    }

    // The file written holds the path it was written under.
    CloseNotebook(app_->mainWindow(), at.notebook);
    PageAt again;
    ASSERT_NO_FATAL_FAILURE(ReopenPage(path, at.name, &again));
    EXPECT_EQ(Source(again.page, pagewin::kSourcePath), path);
    EXPECT_EQ(Source(again.page, pagewin::kSourceItem), at.name);
}

TEST_F(PageSourceInfo, AFailedSaveAsLeavesTheSourceAsItWas) {
    PageAt at;
    ASSERT_NO_FATAL_FAILURE(StartWithPage(app_->mainWindow(), &at));
    const std::string path = SaveAs(app_->mainWindow(), "Kept.ONB");
    // The disk is full: the save fails with its message.
    const std::string full = folder_.File("Full.ONB");
    ole::testing::SetIoHook(
        [](ole::testing::IoOp op, std::size_t) { return op == ole::testing::IoOp::Write ? ENOSPC : 0; });
    ui.expectFile(full);
    ui.expectMessageBox(::testing::_, IDOK);
    testing::runCommand(app_->mainWindow(), ID_FILE_SAVE_AS);
    testing::pump();
    ole::testing::SetIoHook({});
    ui.verifyAllUsed();
    EXPECT_FALSE(std::filesystem::exists(full));
    EXPECT_EQ(Source(at.page, pagewin::kSourcePath), path);
    EXPECT_EQ(std::string(at.notebook->GetPathName()), path);
}

} // namespace
