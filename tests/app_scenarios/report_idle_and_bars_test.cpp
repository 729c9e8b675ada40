// A report costs nothing while the program waits: the state of Edit/Paste, updated at every
// idle time, comes from what the clipboard offered at its last change, not from a question to
// the clipboard each time. The report window's bars come back as the user left them, for rich
// and for text reports apart. A read-only report entry opens read-only.
#include "report_scenario.h"

#include "notebook/nbk_browser.h"
#include "notebook/notebook_doc.h"
#include "notebook/notebook_entry.h"
#include "report/pad_doc_item.h"
#include "report/pad_frame.h"
#include "report/pad_item_view.h"
#include "report/report_ids.h"

#include "platform/classlib/frame.h"
#include "platform/classlib/ids.h"
#include "platform/classlib/testing/app_session.h"
#include "platform/classlib/testing/commands.h"
#include "platform/classlib/winapp.h"
#include "platform/ole/storage.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QTextEdit>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Clipboard data that counts how often its formats are asked for.
class CountingData : public QMimeData {
public:
    explicit CountingData(int* asked) : asked_(asked) {}
    QStringList formats() const override {
        ++*asked_;
        return QMimeData::formats();
    }

private:
    int* asked_;
};

class ReportIdleAndBars : public testing::ReportScenario {};

TEST_F(ReportIdleAndBars, IdleTimeDoesNotAskTheClipboardAgainAndAgain) {
    testing::AppSession app;
    Start(app);
    int asked = 0;
    auto* data = new CountingData(&asked);
    data->setText("copied elsewhere");
    QGuiApplication::clipboard()->setMimeData(data);
    testing::idle();
    EXPECT_TRUE(testing::commandState(main_, ID_EDIT_PASTE).enabled);
    const int once = asked;
    for (int pass = 0; pass < 50; ++pass)
        testing::idle();
    EXPECT_TRUE(testing::commandState(main_, ID_EDIT_PASTE).enabled);
    EXPECT_EQ(asked, once) << "idle passes and updates answer from what was noted";

    // A change of the clipboard is seen at the next update; a read-only report takes nothing.
    QGuiApplication::clipboard()->setMimeData(new QMimeData);
    testing::idle();
    EXPECT_FALSE(testing::commandState(main_, ID_EDIT_PASTE).enabled);
    auto* text = new QMimeData;
    text->setText("more");
    QGuiApplication::clipboard()->setMimeData(text);
    EXPECT_TRUE(testing::commandState(main_, ID_EDIT_PASTE).enabled);
    notebook_->SetItemsReadOnly(TRUE);
    EXPECT_FALSE(testing::commandState(main_, ID_EDIT_PASTE).enabled);
    notebook_->SetItemsReadOnly(FALSE);
    Leave();
}

TEST_F(ReportIdleAndBars, TheBarsComeBackAsTheyWereLeftForEachKindOfReport) {
    testing::AppSession app;
    Start(app);
    EXPECT_TRUE(frame_->GetRuler().IsVisible());
    EXPECT_TRUE(frame_->GetFormatBar().IsVisible());
    ASSERT_TRUE(testing::runCommand(main_, ID_VIEW_RULER));
    testing::pump();
    EXPECT_FALSE(frame_->GetRuler().IsVisible());

    // The report's window closes: its layout goes to the profile.
    ASSERT_TRUE(notebook_->NewReport());
    OPadDocItem* closing = report_;
    closing->SetModified(FALSE);
    closing->CloseView();
    testing::pump();
    CWinApp* application = AfxGetApp();
    std::vector<BYTE> stored;
    EXPECT_TRUE(application->GetProfileBinary("Pad Word6", "Layout2", stored));
    EXPECT_FALSE(stored.empty());

    // The next rich report opens without its ruler; the format bar stays.
    ASSERT_TRUE(notebook_->NewReport());
    OPadDocItem* next = nullptr;
    for (POSITION pos = notebook_->GetStartPosition(); pos;)
        if (auto* item = dynamic_cast<OPadDocItem*>(notebook_->GetNextItem(pos));
            item && item != closing && item->GetPadView())
            next = item;
    ASSERT_NE(next, nullptr);
    testing::pump();
    auto* frame = dynamic_cast<CMainFrame*>(next->GetPadView()->GetParentFrame());
    ASSERT_NE(frame, nullptr);
    EXPECT_FALSE(frame->GetRuler().IsVisible());
    EXPECT_TRUE(frame->GetFormatBar().IsVisible());
    report_ = next;
    Leave();
}

// The directory of the notebook file holds the entry as a read-only report (kind 4): its
// kind word stands just before its name.
void MakeReadOnlyEntry(const std::string& path, const std::string& name) {
    IStorage* root = nullptr;
    ASSERT_EQ(StgOpenStorage(path.c_str(), nullptr, STGM_READWRITE | STGM_SHARE_EXCLUSIVE | STGM_TRANSACTED,
                             nullptr, 0, &root),
              S_OK);
    IStream* stream = nullptr;
    ASSERT_EQ(root->OpenStream("ONBDirectory", nullptr, STGM_READWRITE | STGM_SHARE_EXCLUSIVE, 0, &stream),
              S_OK);
    std::string bytes(4096, '\0');
    ULONG read = 0;
    stream->Read(bytes.data(), static_cast<ULONG>(bytes.size()), &read);
    bytes.resize(read);
    const std::string entry = std::string("\x05\x00", 2) + static_cast<char>(name.size()) + name;
    const std::size_t at = bytes.find(entry);
    ASSERT_NE(at, std::string::npos);
    bytes[at] = '\x04';
    LARGE_INTEGER start{};
    stream->Seek(start, STREAM_SEEK_SET, nullptr);
    ULONG written = 0;
    stream->Write(bytes.data(), static_cast<ULONG>(bytes.size()), &written);
    stream->Release();
    ASSERT_EQ(root->Commit(STGC_DEFAULT), S_OK);
    root->Release();
}

TEST_F(ReportIdleAndBars, AReadOnlyReportEntryOpensReadOnly) {
    testing::AppSession app;
    Start(app);
    edit_->setPlainText("Signed off");
    const std::string name = report_->GetName().str();
    const std::string path = folder_.File("Signed.ONB");
    ui.expectFile(path);
    ASSERT_TRUE(testing::runCommand(main_, ID_FILE_SAVE_AS));
    testing::pump();
    BrowserOf(notebook_)->GetParentFrame()->ActivateFrame();
    testing::pump();
    ASSERT_TRUE(testing::runCommand(main_, ID_FILE_CLOSE));
    testing::pump();
    MakeReadOnlyEntry(path, name);

    ONotebookDoc* notebook = dynamic_cast<ONotebookDoc*>(AfxGetApp()->OpenDocumentFile(path.c_str()));
    ASSERT_NE(notebook, nullptr);
    ONotebookEntry* entry = notebook->FindEntry(name.c_str());
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->GetKind(), kEntryReadOnlyReport);
    ONotebookItem* item = nullptr;
    ASSERT_TRUE(notebook->OpenEntry(entry, &item, TRUE));
    auto* report = dynamic_cast<OPadDocItem*>(item);
    ASSERT_NE(report, nullptr);
    QTextEdit* edit = report->GetPadView()->GetTextEdit();
    EXPECT_EQ(edit->toPlainText(), "Signed off");
    EXPECT_TRUE(edit->isReadOnly());
    // A report made new in the same notebook takes typing.
    ASSERT_TRUE(notebook->NewReport());
    for (POSITION pos = notebook->GetStartPosition(); pos;) {
        auto* other = dynamic_cast<OPadDocItem*>(notebook->GetNextItem(pos));
        if (other && other != report) {
            EXPECT_FALSE(other->GetPadView()->GetTextEdit()->isReadOnly());
        }
    }
    notebook_ = notebook;
    report_ = report;
    Leave();
}

} // namespace
