// The worksheet item in a notebook: its contents through the stream engines (saved, read back,
// read from older items, refused when damaged), the version it is written as, its handle, its
// data block, its worksheet window's modified state and title, and its dependent pages.
#include "notebook/notebook_session.h"
#include "stream_bytes.h"
#include "worksheet/dw_doc_item.h"

#include "engines/sheetgrid/grid_requests_api.h"
#include "engines/sheetgrid/sheetgrid_api.h"
#include "engines/sheetio/sheet_stream.h"
#include "engines/sheetio/sheetio_api.h"
#include "notebook/item_view.h"
#include "notebook/notebook_doc.h"
#include "notebook/notebook_entry.h"
#include "page/page_client_item.h"
#include "platform/classlib/exception.h"
#include "platform/classlib/frame.h"
#include "platform/classlib/testing/session.h"
#include "platform/win/modules.h"
#include "util/error_report.h"
#include "worksheet/data_block.h"
#include "worksheet/worksheet_block.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using ::testing::HasSubstr;

class TestNotebook : public ONotebookDoc {
public:
    // With auto-delete on, closing the document would delete it while the fixture still reaches it
    // through `doc`.
    TestNotebook() { m_bAutoDelete = FALSE; }
};

// A view that hosts a grid window for its item, as the worksheet view does.
class HostView : public OItemView {
public:
    // Null until Show has created the grid; a test may put another window here to move the item to
    // it.
    HWND grid = nullptr;
    // The item finds its worksheet window through this override, so whatever `grid` holds is the
    // window it works with.
    HWND GetItemWindow() const override { return grid; }
};

// A graph page that draws from a worksheet: it leaves the worksheet's dependents when it goes,
// and refuses to be deleted when told to.
class PageItem : public OPlainDocItem {
public:
    // Ties the page to its worksheet at once. The worksheet and the log are borrowed, and both
    // have to outlive the page.
    PageItem(ONotebookDoc* doc, ODWDocItem* source, std::vector<std::string>* log, const char* name)
        : OPlainDocItem(doc, 9, 9), source_(source), log_(log) {
        SetNameString(name);
        source_->AddDependent(static_cast<CObject*>(this));
    }
    // Calls into the worksheet, so a page must be destroyed before the worksheet it draws from.
    ~PageItem() override {
        if (source_)
            source_->RemoveDependent(static_cast<CObject*>(this));
    }
    // The attempt is logged before the outcome, which lets a test read the order in which pages
    // were asked. The 2 is the answer the worksheet's own Delete is expected to hand back.
    int Delete(BOOL bSave) override {
        log_->push_back(std::string(GetName()) + (refuse ? " refused" : " deleted"));
        if (refuse)
            return 2;
        return OPlainDocItem::Delete(bSave);
    }
    // From here on the overrides are stubs: the page never counts as modified and writes nothing,
    // so only the worksheet's streams matter in these tests.
    void SaveItem(IStorage*, BOOL, BOOL) override {}
    OItemVersion GetSaveVersion() override { return OItemVersion::Current(); }
    BOOL IsModified() override { return FALSE; }
    void SetModified(BOOL) override {}
    CDocTemplate* GetDocTemplate() override { return nullptr; }
    WORD GetNextNameNumber() override { return 1; }

    bool refuse = false;

private:
    ODWDocItem* source_;
    std::vector<std::string>* log_;
};

std::string TextOf(const CellValue& cell) {
    char buffer[64] = {};
    cell.GetText(buffer, sizeof buffer);
    return buffer;
}

// Opens the stream for exclusive use, so one that is still held open elsewhere counts as missing
// too. It is released at once, or the next opening would fail for the same reason.
bool HasStream(IStorage* storage, const char* name) {
    IStream* stream = nullptr;
    if (FAILED(storage->OpenStream(name, nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, 0, &stream)))
        return false;
    stream->Release();
    return true;
}

std::string ReadStream(IStorage* storage, const char* name) {
    return testing::StreamBytes(storage, name);
}

// STGM_CREATE replaces a stream of the same name, so writing fewer bytes than before leaves no
// tail of the old contents. The truncated case depends on that.
void WriteStream(IStorage* storage, const char* name, const std::string& bytes) {
    IStream* stream = nullptr;
    ASSERT_TRUE(SUCCEEDED(
        storage->CreateStream(name, STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE, 0, 0, &stream)));
    ULONG written = 0;
    stream->Write(bytes.data(), static_cast<ULONG>(bytes.size()), &written);
    stream->Release();
}

class WorksheetItem : public NotebookSession<TestNotebook> {
protected:
    // The frames go while the notebook still exists, because their views are attached to its
    // items. A handle may already be dead if a test closed the window itself, hence the check.
    void TearDown() override {
        for (HWND frame : frames)
            if (::IsWindow(frame))
                ::DestroyWindow(frame);
        // Lets messages left by the destroyed windows run before the session is taken down.
        testing::pump();
        NotebookSession::TearDown();
    }

    // A new worksheet named `name` with its entry, its sub-storage and a window over a new
    // sheet.
    ODWDocItem* MakeItem(const char* name) {
        auto* item = new ODWDocItem(doc.get());
        item->SetNameString(name);
        // The suffix makes the name of the sub-storage: "Data 1" is kept under "Data 1ONB", the
        // name the refusal tests open directly.
        const CString storageName = CString(name) + kWorksheetStorageSuffix;
        ONotebookEntry* entry = doc->NewEntry(kEntryWorksheet, name, doc.get(), doc->AddSection(nullptr));
        // The entry has to carry the storage name, since OpenItem later asks the notebook for the
        // storage by the entry's name alone.
        entry->SetStorageName(storageName);
        entry->Place();
        item->SetStorage(doc->CreateItemStorage(storageName));
        Show(item);
        return item;
    }

    // The worksheet of the existing entry `name`, over a new sheet, not read yet.
    ODWDocItem* OpenItem(const char* name) {
        // Nothing is loaded here: the sheet stays empty until the test calls CheckVersion, which
        // lets a test put cells in it first and see whether they survive.
        auto* item = new ODWDocItem(doc.get());
        item->SetNameString(name);
        item->SetStorage(doc->OpenItemStorage(name));
        Show(item);
        return item;
    }

    // A frame whose view hosts a grid window over a new sheet; the item takes the sheet.
    HostView* Show(ODWDocItem* item) {
        // The frame deletes itself when its window is destroyed, so only the handle is kept and
        // there is no delete.
        auto* frame = new CFrameWnd;
        EXPECT_TRUE(frame->Create(nullptr, item->GetName()));
        frames.push_back(frame->GetSafeHwnd());
        auto* view = new HostView;
        EXPECT_TRUE(view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 200), frame, 1));
        // The item reaches its window through the attached view, so `grid` is filled in next and
        // the sheet handle is given last, once there is a window to ask for it.
        item->AttachView(view);
        auto* create = sheetgrid::Entry<sheetgrid::Ordinal::CreateGridWindow>();
        // The last argument of 0 asks for a new sheet. The data block test passes a sheet handle
        // in its high word instead, to open a second window over an existing sheet.
        view->grid = create(0, "", 0, 0, 300, 200, view->GetSafeHwnd(), 0);
        EXPECT_NE(view->grid, nullptr);
        item->SetWorksheetHandle(
            LOWORD(::SendMessage(view->grid, grid::kRequestMessage, grid::kSheetHandle, 0)));
        return view;
    }

    // Takes the row first, as the tests read, while the engine wants the column first: Put(item,
    // 7, 3, ...) writes column 3 of row 7.
    static void Put(ODWDocItem* item, int row, int column, const CellValue& cell) {
        ASSERT_EQ(sheetgrid::Entry<sheetgrid::Ordinal::WriteCells>()(item->GetWorksheetHandle(), &cell,
                                                                     column, row, 1),
                  sheetgrid::kCellsDone);
    }
    static CellValue At(ODWDocItem* item, int row, int column) {
        CellValue cell;
        EXPECT_EQ(sheetgrid::Entry<sheetgrid::Ordinal::ReadCells>()(item->GetWorksheetHandle(), &cell, column,
                                                                    row, 1),
                  sheetgrid::kCellsDone);
        return cell;
    }
    // The item's sub-storage opened by itself (the item must be gone).
    IStorage* SubStorage(const char* storageName) {
        // Exclusive access fails while an item still holds the sub-storage. It is opened
        // transacted, so changes are lost unless the caller commits them before the release, which
        // is also the caller's to do.
        IStorage* storage = nullptr;
        EXPECT_TRUE(SUCCEEDED(doc->GetRootStorage()->OpenStorage(
            storageName, nullptr, STGM_TRANSACTED | STGM_READWRITE | STGM_SHARE_EXCLUSIVE, nullptr, 0,
            &storage)));
        return storage;
    }

    // Handles and not pointers, because a frame object disappears together with its window and a
    // handle can still be tested afterwards.
    std::vector<HWND> frames;
};

TEST_F(WorksheetItem, SavedCellsComeBackInTheWorksheetOfTheReopenedEntry) {
    ODWDocItem* item = MakeItem("Data 1");
    Put(item, 0, 0, CellValue(2.5));
    // Far below the range of a float, so it would come back as zero if cells were stored in less
    // than double precision.
    Put(item, 7, 3, CellValue(-1e-300));
    CellValue text;
    text.SetText("Temperature");
    Put(item, 2, 1, text);
    item->SetModified(TRUE);
    ASSERT_TRUE(item->IsModified());

    item->SaveItem(doc->GetRootStorage(), TRUE, TRUE);
    EXPECT_FALSE(item->IsModified());
    // The value is 1 for an item never written, as the failed-save test shows, and the first
    // successful save clears it.
    EXPECT_EQ(item->GetFlags(), 0u);
    IStorage* storage = item->GetStorage();
    EXPECT_TRUE(HasStream(storage, "ONBVersion"));
    EXPECT_TRUE(HasStream(storage, "ONBSummaryInformation"));
    EXPECT_TRUE(HasStream(storage, "ONBContents"));
    // "Contents" is the stream name of older items; a new save must not create it.
    EXPECT_FALSE(HasStream(storage, "Contents"));
    // Deletes the item object and lets go of its storage, but the streams stay in the notebook:
    // the next lines open them again.
    EXPECT_EQ(item->Delete(FALSE), kItemDeleted);

    ODWDocItem* again = OpenItem("Data 1");
    EXPECT_EQ(At(again, 0, 0).GetType(), CellValue::kTagEmpty) << "the new sheet starts empty";
    // CheckVersion does the loading as well as the checking: cell 0, 0 is empty before the call
    // and holds 2.5 after it.
    ASSERT_TRUE(again->CheckVersion());
    EXPECT_EQ(At(again, 0, 0).GetDouble(), 2.5);
    EXPECT_EQ(At(again, 7, 3).GetDouble(), -1e-300);
    EXPECT_EQ(TextOf(At(again, 2, 1)), "Temperature");
    EXPECT_FALSE(again->IsModified());
}

TEST_F(WorksheetItem, AnItemOfFormatSixReadsContentsAndIsWrittenToONBContents) {
    ODWDocItem* item = MakeItem("Data 1");
    Put(item, 4, 0, CellValue(6.0));
    // The item as an older program left it: version 9.6 and the sheet in "Contents".
    IStorage* storage = item->GetStorage();
    IStream* stream = nullptr;
    ASSERT_TRUE(SUCCEEDED(storage->CreateStream(
        "Contents", STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE, 0, 0, &stream)));
    // Writes the live sheet into the older stream by calling the engine directly, because the
    // item's own save would use "ONBContents". An answer of 0 means success.
    ASSERT_EQ(sheetout::Entry<sheetout::Ordinal::WriteSheet>()(nullptr, nullptr, item->GetWorksheetHandle(),
                                                               0, 0, 0, 0, "Data 1", storage, stream, 0, "",
                                                               5, 0),
              0);
    stream->Release();
    OItemVersion older(9, 6, 9, 6);
    // Replaces the version stream, so that the stored item announces 9.6 when it is opened again.
    doc->SaveStream(storage, kStreamVersion, nullptr, &older);
    EXPECT_EQ(item->Delete(FALSE), kItemDeleted);

    ODWDocItem* again = OpenItem("Data 1");
    ASSERT_TRUE(again->CheckVersion());
    EXPECT_EQ(At(again, 4, 0).GetDouble(), 6.0);
    // Taken before the save, to prove byte for byte that the save leaves the old stream alone.
    const std::string oldBytes = ReadStream(again->GetStorage(), "Contents");

    // A cell that exists only after the upgrade. The third opening finds it only if it reads the
    // new stream, since "Contents" still holds the sheet without it.
    Put(again, 5, 0, CellValue(7.0));
    again->SaveItem(doc->GetRootStorage(), TRUE, TRUE);
    EXPECT_TRUE(HasStream(again->GetStorage(), "ONBContents"));
    EXPECT_EQ(ReadStream(again->GetStorage(), "Contents"), oldBytes) << "the old stream is not written";
    OItemVersion written;
    doc->LoadStream(again->GetStorage(), kStreamVersion, nullptr, &written);
    // The saved item has to move up from 6 to 9, because the version tells later readers that
    // "Contents" is no longer the current stream.
    EXPECT_EQ(written.m_nMinor, 9);
    EXPECT_EQ(again->Delete(FALSE), kItemDeleted);

    // Read again: now from "ONBContents", with the later cell.
    ODWDocItem* third = OpenItem("Data 1");
    ASSERT_TRUE(third->CheckVersion());
    EXPECT_EQ(At(third, 5, 0).GetDouble(), 7.0);
}

// A stored item the program cannot read is refused whole: the worksheet keeps what it held
// and the user is told.
struct Refusal {
    // Also becomes the test's name suffix, so it may hold only letters, digits and underscores.
    const char* what;
    // Runs on the sub-storage of an item already closed; the test commits the changes afterwards.
    std::function<void(IStorage*)> damage;
    ::testing::Matcher<const std::string&> message;
};

// Reuses the worksheet fixture, with one Refusal per run.
class RefusedItems : public WorksheetItem, public ::testing::WithParamInterface<Refusal> {};

TEST_P(RefusedItems, LoadNothingAndKeepTheSheet) {
    ODWDocItem* item = MakeItem("Data 1");
    // Fills rows 0 to 49 of column 0 with 0.5 to 49.5, so the first and last saved cells can be
    // looked for after the refused load.
    for (int row = 0; row < 50; ++row)
        Put(item, row, 0, CellValue(row + 0.5));
    item->SaveItem(doc->GetRootStorage(), TRUE, TRUE);
    // The item must release its exclusive hold before the sub-storage can be opened by name.
    EXPECT_EQ(item->Delete(FALSE), kItemDeleted);
    {
        IStorage* storage = SubStorage("Data 1ONB");
        ASSERT_NE(storage, nullptr);
        GetParam().damage(storage);
        // Without the commit the transacted storage would drop the damage, and the item would load
        // normally.
        ASSERT_TRUE(SUCCEEDED(storage->Commit(STGC_DEFAULT)));
        storage->Release();
    }

    ODWDocItem* again = OpenItem("Data 1");
    // Lies outside the saved column, so its survival shows that the sheet was not replaced, while
    // the empty rows 0 and 49 show that no part of the stored cells slipped in.
    Put(again, 3, 2, CellValue(42.0));
    // Set up before the call, because the message box opens inside CheckVersion.
    ui.expectMessageBox(GetParam().message, IDOK);
    EXPECT_FALSE(again->CheckVersion());
    EXPECT_EQ(At(again, 3, 2).GetDouble(), 42.0);
    EXPECT_EQ(At(again, 0, 0).GetType(), CellValue::kTagEmpty);
    EXPECT_EQ(At(again, 49, 0).GetType(), CellValue::kTagEmpty);
}

// Reads the whole contents stream, lets `change` alter the bytes and writes them back. The size
// check keeps the changes in range: they touch offsets 0 and 4 and the third byte from the end.
void Rewrite(IStorage* storage, const std::function<void(std::string&)>& change) {
    std::string bytes = ReadStream(storage, kContentsStream);
    ASSERT_GT(bytes.size(), 16u);
    change(bytes);
    WriteStream(storage, kContentsStream, bytes);
}

INSTANTIATE_TEST_SUITE_P(
    WorksheetItem, RefusedItems,
    ::testing::Values(
        Refusal{"Truncated", [](IStorage* s) { Rewrite(s, [](std::string& b) { b.resize(b.size() / 2); }); },
                HasSubstr("Unable to read the item Data 1: it is damaged")},
        Refusal{"NotASheet", [](IStorage* s) { Rewrite(s, [](std::string& b) { b[0] = 'X'; }); },
                HasSubstr("Unable to read the item Data 1: it is damaged")},
        Refusal{"NewerFormat",
                [](IStorage* s) {
                    Rewrite(s, [](std::string& b) {
                        // One more than the newest format this build writes; the rest of the
                        // stream stays as saved, so only the number can cause the refusal.
                        b[4] = static_cast<char>(sheetio::kSheetStreamVersion + 1);
                    });
                },
                HasSubstr("Unable to read the item Data 1: it is damaged")},
        Refusal{"DamagedPayload",
                [](IStorage* s) { Rewrite(s, [](std::string& b) { b[b.size() - 3] ^= 0x5A; }); },
                HasSubstr("Unable to read the item Data 1: it is damaged")},
        Refusal{"NoContents", [](IStorage* s) { ASSERT_TRUE(SUCCEEDED(s->DestroyElement(kContentsStream))); },
                HasSubstr("Unable to read the item Data 1: it is damaged")},
        Refusal{"NewerItem",
                [](IStorage* s) {
                    // Only the version stream is replaced here and the contents stay readable,
                    // which is why a different message is expected. The twelve bytes are two
                    // 16-bit and two 32-bit numbers, low byte first, so 10, 0 reads as 10.
                    IStream* stream = nullptr;
                    ASSERT_TRUE(SUCCEEDED(s->CreateStream(
                        "ONBVersion", STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE, 0, 0, &stream)));
                    // major 10, minor 9, then the two 32-bit copies
                    const unsigned char bytes[12] = {10, 0, 9, 0, 10, 0, 0, 0, 9, 0, 0, 0};
                    ULONG written = 0;
                    stream->Write(bytes, sizeof bytes, &written);
                    stream->Release();
                },
                HasSubstr("more recent version")}),
    [](const ::testing::TestParamInfo<Refusal>& info) { return std::string(info.param.what); });

TEST_F(WorksheetItem, AFailedWriteFailsTheSaveAndKeepsTheChanges) {
    ODWDocItem* item = MakeItem("Data 1");
    Put(item, 0, 0, CellValue(1.0));
    // Set by hand so that the test can see whether a failed save clears it.
    item->SetModified(TRUE);
    {
        // A stream engine that refuses to write.
        win::ModuleRegistration refusing(
            {sheetout::kModuleName,
             "",
             {engines::Export<sheetout::Ordinal::WriteSheet>(
                 +[](HINSTANCE, HWND, WORD, int, int, int, int, LPCSTR, IStorage*, IStream*, int, LPCSTR, int,
                     DWORD) { return static_cast<int>(sheetio::StreamResult::WriteFailed); })}});
        // The refusing engine stands in only within this block; the second half of the test runs
        // without it. The engine's error code has to surface as a CFileException.
        bool thrown = false;
        try {
            item->SaveItem(doc->GetRootStorage(), TRUE, TRUE);
        } catch (CFileException* e) {
            thrown = true;
            // These exceptions are thrown by pointer, so the handler that ends one has to free it.
            e->Delete();
        }
        EXPECT_TRUE(thrown);
    }
    // Clearing the flag after a failed save would let the unsaved cells be lost without a
    // question.
    EXPECT_TRUE(item->IsModified());
    EXPECT_EQ(item->GetFlags(), 1u) << "still never written";

    // Without its window the worksheet cannot be written either: reported, and the save fails.
    HWND grid = item->GetWorksheetWindow();
    // The handle is fetched while the window is alive, since it is needed to destroy it.
    ASSERT_NE(grid, nullptr);
    ::DestroyWindow(grid);
    ui.expectMessageBox("Internal error", IDOK);
    bool thrown = false;
    // Any CException will do here: the test requires the save to fail after the message, but not
    // with a particular type.
    try {
        item->SaveItem(doc->GetRootStorage(), TRUE, TRUE);
    } catch (CException* e) {
        thrown = true;
        e->Delete();
    }
    EXPECT_TRUE(thrown);
    EXPECT_EQ(item->GetFlags(), 1u);
}

TEST_F(WorksheetItem, ASaveIntoAnotherRootWritesANewSubStorageForTheNotebookToAdopt) {
    ODWDocItem* item = MakeItem("Data 1");
    Put(item, 1, 1, CellValue(9.0));
    // A docfile without a name is a temporary one, and STGM_DELETEONRELEASE removes it at the last
    // release.
    IStorage* other = nullptr;
    ASSERT_TRUE(SUCCEEDED(StgCreateDocfile(
        nullptr, STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE | STGM_DELETEONRELEASE, 0, &other)));
    // Compared by pointer below, to tell whether the item has switched storages.
    IStorage* kept = item->GetStorage();
    item->SaveItem(other, FALSE, FALSE);
    EXPECT_EQ(item->GetStorage(), kept) << "the open sub-storage stays until the notebook adopts";
    // The newly written sub-storage waits here, apart from the open one, until ReleaseStorage
    // settles which of them the item keeps.
    ASSERT_NE(item->GetPendingStorage(), nullptr);
    EXPECT_TRUE(HasStream(item->GetPendingStorage(), "ONBContents"));
    // The item was never saved into its own root, so a contents stream here would mean the save
    // had gone to the wrong place.
    EXPECT_FALSE(HasStream(kept, "ONBContents"));
    // With TRUE the item drops its old sub-storage and takes the pending one as its own.
    item->ReleaseStorage(TRUE);
    EXPECT_NE(item->GetStorage(), kept);
    EXPECT_TRUE(HasStream(item->GetStorage(), "ONBContents"));
    // The item lets go of its sub-storage before the root that contains it is released.
    EXPECT_EQ(item->Delete(FALSE), kItemDeleted);
    other->Release();
}

TEST_F(WorksheetItem, IsWrittenWithTheNotebooksVersionButNeverAboveNineNine) {
    struct Row {
        OItemVersion notebook;
        OItemVersion written;
    };
    // In these rows a minor number above 9 is what brings 9.9: 9.12 becomes 9.9, and so does 8.10
    // although its major number is lower, while 9.7 and 7.3 stay as they are.
    const Row rows[] = {
        {OItemVersion(9, 9, 9, 9), OItemVersion(9, 9, 9, 9)},
        {OItemVersion(9, 7, 9, 7), OItemVersion(9, 7, 9, 7)},
        {OItemVersion(9, 12, 9, 12), OItemVersion(9, 9, 9, 9)},
        {OItemVersion(8, 10, 8, 10), OItemVersion(9, 9, 9, 9)},
        {OItemVersion(7, 3, 7, 3), OItemVersion(7, 3, 7, 3)},
    };
    ODWDocItem* item = MakeItem("Data 1");
    for (const Row& row : rows) {
        // The same item serves each row, so its answer has to follow the notebook's present
        // version and not one remembered from an earlier call.
        doc->SetVersion(row.notebook);
        const OItemVersion got = item->GetSaveVersion();
        // The message prints the notebook's minor number, which differs in each row and so names
        // the one that failed.
        EXPECT_EQ(got.m_nMajor, row.written.m_nMajor) << row.notebook.m_nMinorLong;
        EXPECT_EQ(got.m_nMinor, row.written.m_nMinor) << row.notebook.m_nMinorLong;
        EXPECT_EQ(got.m_nMajorLong, row.written.m_nMajorLong) << row.notebook.m_nMinorLong;
        EXPECT_EQ(got.m_nMinorLong, row.written.m_nMinorLong) << row.notebook.m_nMinorLong;
    }
}

TEST_F(WorksheetItem, KeepsTheFirstWorksheetHandleItIsGiven) {
    struct Row {
        WORD held;
        WORD given;
        WORD kept;
        bool reported;
    };
    // Zero means no handle. Once 5 is held, giving 5 again is accepted, but 7 or 0 is reported and
    // 5 stays; giving 0 to an item that holds nothing is no error.
    const Row rows[] = {
        {0, 5, 5, false}, {5, 5, 5, false}, {5, 7, 5, true}, {5, 0, 5, true}, {0, 0, 0, false}};
    for (const Row& row : rows) {
        // A fresh item per row, without a notebook, so no handle carries over from the row before.
        ODWDocItem item(nullptr);
        if (row.held) {
            ASSERT_EQ(item.SetWorksheetHandle(row.held), kErrorNone);
        }
        if (row.reported)
            ui.expectMessageBox("Internal error", IDOK);
        EXPECT_EQ(item.SetWorksheetHandle(row.given), row.reported ? kErrorInternal : kErrorNone);
        EXPECT_EQ(item.GetWorksheetHandle(), row.kept);
        // Shows that the expected message was really used up, and not left waiting for a later
        // row.
        EXPECT_EQ(ui.pending(), 0u);
    }
}

TEST_F(WorksheetItem, APageThatCannotBeReachedIsReportedAndNotTied) {
    ODWDocItem* item = MakeItem("Data 1");
    // Rules out the worksheet as the cause: it has a sheet, so the errors below come from the
    // page.
    ASSERT_NE(item->GetWorksheetHandle(), 0);
    // No page at all, and a page item whose view has no page window to answer for its page.
    ui.expectMessageBox("Internal error", IDOK);
    EXPECT_EQ(item->LinkToPage(nullptr), kErrorInternal);
    auto* page = new OPageClientItem(doc.get());
    ui.expectMessageBox("Internal error", IDOK);
    EXPECT_EQ(item->LinkToPage(page), kErrorInternal);
    EXPECT_EQ(ui.pending(), 0u);
    EXPECT_EQ(page->GetDataWorksheet(), nullptr);
    // A failed link must leave neither side half tied: the page names no worksheet and the
    // worksheet lists no page.
    EXPECT_EQ(item->GetDependents()->GetCount(), 0);
    // Renewing the tie of such a page is silent and changes nothing either.
    item->RelinkPage(page);
    // No message box is expected for this call or the one before it, unlike LinkToPage with the
    // same page.
    item->ConnectToPage(page);
    EXPECT_EQ(page->GetDataWorksheet(), nullptr);
    // The page was never listed as a dependent, so the test can delete it directly.
    delete page;
}

TEST_F(WorksheetItem, TheWorksheetWindowKeepsTheModifiedStateAndTheTitle) {
    ODWDocItem* item = MakeItem("Data 1");
    HWND grid = item->GetWorksheetWindow();
    ASSERT_NE(grid, nullptr);
    item->SetModified(TRUE);
    // Asks the window itself, to show that the state is kept there and not in the item.
    EXPECT_NE(::SendMessage(grid, grid::kRequestMessage, grid::kIsModified, 0), 0);
    EXPECT_TRUE(item->IsModified());
    item->SetModified(FALSE);
    EXPECT_FALSE(item->IsModified());

    // The window title is made from the notebook's title, a hyphen and the item's name, so both
    // are set before it is read.
    doc->SetTitle("Results");
    item->SetNameString("Data 2");
    char title[260] = {};
    ::GetWindowText(grid, title, sizeof title);
    EXPECT_EQ(std::string(title), "Results-Data 2");

    // Without a window there is nothing to be modified.
    ::DestroyWindow(grid);
    EXPECT_FALSE(item->IsModified());
    // With no window to hold the state, the call has no effect and must not fail.
    item->SetModified(TRUE);
    EXPECT_FALSE(item->IsModified());
}

TEST_F(WorksheetItem, TheDataBlockShowsTheSheetAndFollowsItsWindow) {
    // Has neither a view nor a sheet handle, so there is nothing a block could be built on.
    ODWDocItem bare(nullptr);
    EXPECT_EQ(bare.GetDataBlock(), nullptr) << "no handle, no window";

    ODWDocItem* item = MakeItem("Data 1");
    Put(item, 2, 1, CellValue(3.25));
    DataBlock* block = item->GetDataBlock();
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(item->GetDataBlock(), block) << "made once";
    CellValue cell;
    // The block takes the row first, unlike the sheet engine: 2, 1 here is the cell Put wrote at
    // row 2, column 1.
    ASSERT_EQ(block->ReadCells(2, 1, &cell, 1), kDataOk);
    EXPECT_EQ(cell.GetDouble(), 3.25);

    // A new window over the same sheet gets a block of its own; without a window there is
    // none.
    auto* hostView = dynamic_cast<HostView*>(item->GetView());
    ASSERT_NE(hostView, nullptr);
    // The sheet handle goes in the high word of the last argument, so the window opens over the
    // existing sheet instead of a new one.
    HWND second = sheetgrid::Entry<sheetgrid::Ordinal::CreateGridWindow>()(
        0, "", 0, 0, 100, 100, hostView->GetSafeHwnd(), static_cast<DWORD>(item->GetWorksheetHandle()) << 16);
    ASSERT_NE(second, nullptr);
    // Nothing else tells the item of the change; it has to notice on the next GetDataBlock that
    // its view answers with another window.
    hostView->grid = second;
    // `block` is not used from here on, because a block belongs to one window. The cast is needed
    // to ask the new one which window that is.
    auto* remade = dynamic_cast<WorksheetBlock*>(item->GetDataBlock());
    ASSERT_NE(remade, nullptr);
    EXPECT_EQ(remade->GetWindow(), second);
    ASSERT_EQ(remade->ReadCells(2, 1, &cell, 1), kDataOk);
    EXPECT_EQ(cell.GetDouble(), 3.25);
    ::DestroyWindow(second);
    // The view still holds the handle of the destroyed window, so the item must check that the
    // window exists and not merely that the handle is non-null.
    EXPECT_EQ(item->GetDataBlock(), nullptr);
}

TEST_F(WorksheetItem, DeletingAWorksheetDeletesItsPagesFirstUnlessOneRefuses) {
    std::vector<std::string> log;
    ODWDocItem* item = MakeItem("Data 1");
    auto* first = new PageItem(doc.get(), item, &log, "Graph 1");
    auto* second = new PageItem(doc.get(), item, &log, "Graph 2");
    second->refuse = true;
    // Pages are asked in the order they were added. The first refusal stops the walk and its code
    // comes back, but "Graph 1" is already gone and is not restored.
    EXPECT_EQ(item->Delete(FALSE), 2);
    EXPECT_EQ(log, (std::vector<std::string>{"Graph 1 deleted", "Graph 2 refused"}));
    EXPECT_EQ(item->GetFirstDependent(), static_cast<CObject*>(second))
        << "the worksheet stays with its page";

    second->refuse = false;
    log.clear();
    // The second attempt meets only the page that was left, and then the worksheet leaves the
    // notebook as well.
    EXPECT_EQ(item->Delete(FALSE), kItemDeleted);
    EXPECT_EQ(log, (std::vector<std::string>{"Graph 2 deleted"}));
    ONotebookItem* found = nullptr;
    EXPECT_FALSE(doc->FindNotebookItem("Data 1", &found));
    (void)first;
}

TEST_F(WorksheetItem, DependentsAreListedOnceAndFeedTheCurrentPage) {
    std::vector<std::string> log;
    ODWDocItem* item = MakeItem("Data 1");
    auto* first = new PageItem(doc.get(), item, &log, "Graph 1");
    auto* second = new PageItem(doc.get(), item, &log, "Graph 2");
    // The constructor has already listed this page, so the second call must not add it again.
    item->AddDependent(static_cast<CObject*>(first));
    EXPECT_EQ(item->GetDependents()->GetCount(), 2);

    ONotebookItem* worksheet = nullptr;
    // Starts out non-null so that the call can be seen to clear it: a worksheet item reports
    // itself as the worksheet and no Excel source.
    ONotebookItem* excel = second;
    ONotebookItem* other = second;
    item->ReportDataSource(&worksheet, &excel, &other);
    EXPECT_EQ(worksheet, item);
    EXPECT_EQ(excel, nullptr);
    EXPECT_EQ(other, second) << "a page this worksheet feeds stays current";

    // Feeds from a second worksheet, which outlives it: this local is destroyed at the end of the
    // test, before the fixture closes the notebook.
    PageItem stranger(doc.get(), MakeItem("Data 2"), &log, "Graph 3");
    other = &stranger;
    item->ReportDataSource(&worksheet, &excel, &other);
    EXPECT_EQ(other, first) << "another worksheet's page gives way to the first dependent";
    other = nullptr;
    item->ReportDataSource(&worksheet, &excel, &other);
    EXPECT_EQ(other, first) << "without a current page the first dependent becomes it";

    // Removed by hand to empty the list while the page objects still exist.
    item->RemoveDependent(static_cast<CObject*>(first));
    item->RemoveDependent(static_cast<CObject*>(second));
    other = &stranger;
    item->ReportDataSource(&worksheet, &excel, &other);
    // With no dependents left there is nothing to offer, so another worksheet's page is cleared
    // and not kept.
    EXPECT_EQ(other, nullptr);
    // The destructor removes the page from the worksheet a second time, so removing one that is no
    // longer listed has to do nothing.
    delete first;
    delete second;
}

TEST_F(WorksheetItem, RenamingTitlesTheDependentPagesWindows) {
    std::vector<std::string> log;
    ODWDocItem* item = MakeItem("Data 1");
    auto* page = new PageItem(doc.get(), item, &log, "Graph 1");
    // The page gets a frame of its own, because the title expected below belongs to the page's
    // frame and not to the worksheet's grid.
    auto* frame = new CFrameWnd;
    ASSERT_TRUE(frame->Create(nullptr, "Graph 1"));
    frames.push_back(frame->GetSafeHwnd());
    auto* view = new OItemView;
    ASSERT_TRUE(view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 50, 50), frame, 1));
    page->AttachView(view);
    // A page without a window is passed over.
    auto* hidden = new PageItem(doc.get(), item, &log, "Graph 2");

    // Goes through SetName, the call that passes the new name on to the dependents; 1 means the
    // name was taken.
    EXPECT_EQ(item->SetName("Data 2"), 1);
    CString title;
    frame->GetWindowText(title);
    // The page's own name comes first and the worksheet's new name after it.
    EXPECT_EQ(std::string(title), "Graph 1 - Data 2");
    // The pages go before the worksheet they draw from.
    delete hidden;
    // Deleting the page also takes it off the worksheet's list, so nothing points to it when the
    // notebook is closed.
    page->Delete(FALSE);
}

TEST_F(WorksheetItem, AWorksheetThatGoesMakesAnotherOneCurrent) {
    ODWDocItem* first = MakeItem("Data 1");
    ODWDocItem* second = MakeItem("Data 2");
    // Makes the worksheet about to be deleted the current one, since that is the case in which a
    // replacement is needed.
    doc->SetCurrentItem(second, FALSE);
    ASSERT_EQ(doc->GetCurrentPlainItem(), second);
    EXPECT_EQ(second->Delete(FALSE), kItemDeleted);
    // The notebook moves to the worksheet that remains, so its current item never points to a
    // deleted one.
    EXPECT_EQ(doc->GetCurrentPlainItem(), first);
    EXPECT_EQ(first->Delete(FALSE), kItemDeleted);
    // With the last worksheet gone there is no replacement, and both current pointers have to
    // become null.
    EXPECT_EQ(doc->GetCurrentPlainItem(), nullptr);
    EXPECT_EQ(doc->GetCurrentDataItem(), nullptr);
}

} // namespace
