// The product notebook document outside the application: the save dialog and the names it
// proposes, saving a copy, the class id recorded by an earlier format, the marks of a
// converted storage, opening without a window, and bringing item windows forward.

#include "notebook_test_util.h"

#include "notebook/cvd_notebook_doc.h"
#include "notebook/item_view.h"
#include "notebook/notebook_entry.h"

#include "platform/classlib/frame.h"
#include "platform/classlib/ole_server.h"
#include "platform/classlib/testing/session.h"
#include "platform/ole/compobj.h"
#include "platform/win/winapi.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

using namespace nbtest;

namespace {

// These tests run the notebook against real files in a temporary directory, with a scripted user
// interface standing in for the user. A test queues the answer to a dialog, calls the notebook,
// then reads back the recorded request or the saved file. Input files are written by the
// framework's TestNotebook and opened into the fixture's doc, which TearDown closes; a notebook
// made on the stack is closed by the code that made it.
class TestProductNotebook : public OCVDNotebookDoc {
public:
    // The object lives on the stack or in a unique_ptr, so OnCloseDocument must not delete it as
    // well; the tests also go on using it after some closes.
    TestProductNotebook() { m_bAutoDelete = FALSE; }
    using OCVDNotebookDoc::m_lpRootStg;
};

class ProductNotebook : public testing::Session {
protected:
    // The notebook is closed while the session still runs, and the session's own teardown comes
    // last. A test that has already closed and reset doc passes through the null check.
    void TearDown() override {
        if (doc)
            doc->OnCloseDocument();
        doc.reset();
        Session::TearDown();
    }

    // A notebook file with one worksheet, written by the framework's notebook.
    void WriteNotebook(const std::string& path, COleObjectFactory* factory = nullptr,
                       const NativeFormat* format = nullptr) {
        TestNotebook writer;
        ASSERT_TRUE(writer.OnNewDocument());
        // The factory is set before the save, because saving is the step that can use its class
        // id; null leaves the notebook without one.
        writer.m_pFactory = factory;
        writer.SetDefaultNativeFormat();
        ONotebookEntry* entry =
            writer.NewEntry(kEntryWorksheet, "Data 1", &writer, writer.AddSection(nullptr));
        entry->Place();
        (new TestItem(&writer, kEntryWorksheet, "v1"))->CreateIn(entry);
        // With a format the file is written as that version; otherwise DoSave gets a path and so
        // has no name to ask for.
        if (format)
            ASSERT_TRUE(writer.SaveAsVersion(path.c_str(), *format));
        else
            ASSERT_TRUE(writer.DoSave(path.c_str(), TRUE));
        writer.OnCloseDocument();
    }

    // The product notebook opened from the file in the background (it needs no window then).
    void OpenInBackground(const std::string& path) {
        doc = std::make_unique<TestProductNotebook>();
        // This flag has to be set before the open: without it, or the suppress flag, the open
        // needs a window and fails.
        doc->SetOpenedOnRequest(TRUE);
        ASSERT_TRUE(doc->OnOpenDocument(path.c_str()));
        // OnOpenDocument is called directly here, so the path is recorded separately; GetCurFile
        // and the later saves refer to it. FALSE keeps the file out of the recent file list.
        doc->SetPathName(path.c_str(), FALSE);
    }

    // At least one question must have been asked, and the latest must be a file question: std::get
    // throws for any other kind.
    const ui::FileRequest& LastFileRequest() {
        return std::get<ui::FileRequest>(ui.questions().back().request);
    }

    TempDir dir;
    std::unique_ptr<TestProductNotebook> doc;
};

// Whichever limit comes first wins. "Experiment1" has no stop and is cut to eight characters,
// "Abcdefg;hi" stops after seven, and "ABCDEFGH#1" reaches both limits together. A stop in first
// place, as in "#First", leaves an empty proposal.
TEST_F(ProductNotebook, AnUntitledNotebookProposesItsTitleCutToEightCharactersAndAtTheFirstStop) {
    struct Case {
        const char* title;
        const char* proposed;
    };
    const Case cases[] = {
        {"Experiment1", "Experime"}, {"Data#1", "Data"}, {"My Data", "My"}, {"ABCDEFGH#1", "ABCDEFGH"},
        {"Abcdefg;hi", "Abcdefg"},   {"A%B", "A"},       {"Run/2", "Run"},  {"Run\\2", "Run"},
        {"Short", "Short"},          {"#First", ""},
    };
    for (const Case& c : cases) {
        TestProductNotebook notebook;
        ASSERT_TRUE(notebook.OnNewDocument());
        notebook.SetTitle(c.title);
        // The answer is queued before the call that asks. Cancelling makes DoSave return FALSE and
        // leaves the notebook without a path.
        ui.expectCancel(testing::QuestionKind::File);
        EXPECT_FALSE(notebook.DoSave(nullptr, TRUE)) << c.title;
        const ui::FileRequest& request = LastFileRequest();
        EXPECT_EQ(request.fileName, c.proposed) << c.title;
        EXPECT_EQ(request.title, "Save As");
        EXPECT_TRUE(notebook.GetPathName().IsEmpty());
        notebook.OnCloseDocument();
    }
}

// Only the extension counts, in upper, lower or mixed case: "/tmp/ofl" has no extension and
// "fits.oflx" a longer one, so both start on type 1. The index counts from one, which makes 3 the
// library entry in the filter.
TEST_F(ProductNotebook, TheSaveDialogOffersTheThreeTypesAndStartsOnTheLibraryForAnOflName) {
    struct Case {
        const char* path;
        DWORD filterIndex;
        const char* extension;
    };
    const Case cases[] = {
        {"/tmp/fits.OFL", 3, "OFL"},  {"/tmp/fits.ofl", 3, "OFL"}, {"/tmp/fits.Ofl", 3, "OFL"},
        {"/tmp/notes.onb", 1, "ONB"}, {"/tmp/ofl", 1, "ONB"},      {"/tmp/fits.oflx", 1, "ONB"},
    };
    for (const Case& c : cases) {
        TestProductNotebook notebook;
        ASSERT_TRUE(notebook.OnNewDocument());
        CString name = c.path;
        ui.expectCancel(testing::QuestionKind::File);
        EXPECT_FALSE(notebook.PromptFileName(name, AFX_IDS_SAVEFILECOPY, OFN_PATHMUSTEXIST, FALSE, nullptr));
        const ui::FileRequest& request = LastFileRequest();
        EXPECT_EQ(request.filter, "Corvida Notebook File|*.ONB|Corvida Template File|*.ONT|"
                                  "Corvida Regression Library|*.OFL|All Files (*.*)|*.*||");
        EXPECT_EQ(request.filterIndex, c.filterIndex) << c.path;
        EXPECT_EQ(request.defaultExtension, c.extension) << c.path;
        EXPECT_FALSE(request.open);
        EXPECT_EQ(request.title, "Save Copy As");
        EXPECT_EQ(request.fileName, c.path);
        // The caller passed only OFN_PATHMUSTEXIST; the other two flags are added by
        // PromptFileName.
        EXPECT_EQ(request.flags,
                  static_cast<DWORD>(OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST));
        notebook.OnCloseDocument();
    }
}

// The second argument of DoSave makes the difference: TRUE takes over the chosen path, FALSE
// writes the file and leaves the path as it was. A null path forces the dialog in both calls.
TEST_F(ProductNotebook, SavingACopyNeverChangesThePathNameAndSavingAsSetsIt) {
    const std::string a = dir.File("A.ONB");
    const std::string copy = dir.File("Copy.ONB");
    doc = std::make_unique<TestProductNotebook>();
    ASSERT_TRUE(doc->OnNewDocument());
    ui.expectFile(a);
    ASSERT_TRUE(doc->DoSave(nullptr, TRUE));
    EXPECT_EQ(doc->GetPathName(), a);
    EXPECT_TRUE(std::filesystem::exists(a));

    // A copy asks with its own title, proposes the notebook's own name and keeps the path.
    ui.expectFile(copy);
    ASSERT_TRUE(doc->DoSave(nullptr, FALSE));
    EXPECT_EQ(LastFileRequest().title, "Save Copy As");
    EXPECT_EQ(LastFileRequest().fileName, a);
    EXPECT_TRUE(std::filesystem::exists(copy));
    EXPECT_EQ(doc->GetPathName(), a);
}

TEST_F(ProductNotebook, WithoutItsWindowOnlyABackgroundOrRegressionNotebookOpens) {
    const std::string a = dir.File("A.ONB");
    WriteNotebook(a);

    // Outside the application there is no notebook template to make the window with.
    TestProductNotebook shown;
    EXPECT_TRUE(shown.IsNewNotebook());
    EXPECT_FALSE(shown.OnOpenDocument(a.c_str()));
    // Even a failed open ends the notebook's state as a new one.
    EXPECT_FALSE(shown.IsNewNotebook());
    // The failed open must let go of the storage, since the same file is opened twice more below.
    EXPECT_EQ(shown.m_lpRootStg, nullptr);
    shown.OnCloseDocument();

    TestProductNotebook library;
    library.SetSuppressFlag(TRUE);
    EXPECT_TRUE(library.OnOpenDocument(a.c_str()));
    EXPECT_NE(library.FindEntry("Data 1"), nullptr);
    library.OnCloseDocument();

    OpenInBackground(a);
    EXPECT_TRUE(doc->IsOpenedOnRequest());
    EXPECT_NE(doc->FindEntry("Data 1"), nullptr);
    // SetNewFlag returns the previous value: FALSE after the open, then the TRUE just set.
    EXPECT_EQ(doc->SetNewFlag(TRUE), FALSE);
    EXPECT_EQ(doc->SetNewFlag(FALSE), TRUE);
}

TEST_F(ProductNotebook, WithoutAnAttachedServerTheRootGetsNoClassIdAndPersistFileAnswersNull) {
    const std::string a = dir.File("A.ONB");
    WriteNotebook(a);
    OpenInBackground(a);
    EXPECT_TRUE(doc->RegisterIfServerAttached(a.c_str(), TRUE));
    EXPECT_EQ(doc->m_pFactory, nullptr);
    EXPECT_FALSE(doc->IsRegistered());
    doc->SetModifiedFlag(TRUE);
    ASSERT_TRUE(doc->DoSave(a.c_str(), TRUE));
    EXPECT_EQ(ReadWithOlefile(a).rootClassId, "");

    IPersistFile* file = nullptr;
    ASSERT_EQ(doc->ExternalQueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file)), S_OK);
    EXPECT_EQ(file, static_cast<IPersistFile*>(&doc->m_xCVDPersistFile));
    // Starting from a real class id proves that GetClassID wrote the null one, rather than leaving
    // the variable alone.
    CLSID clsid = CLSID_Notebook28;
    EXPECT_EQ(file->GetClassID(&clsid), S_OK);
    EXPECT_EQ(clsid, CLSID_NULL);
    EXPECT_FALSE(doc->IsClassIdOverridden());
    // E_FAIL for a null pointer belongs to the overriding answer, so its absence shows that the
    // override is not in use.
    EXPECT_NE(file->GetClassID(nullptr), E_FAIL);
    file->Release();
}

TEST_F(ProductNotebook, AStorageOfTheEarlierFormatMakesPersistFileReportItsClassId) {
    // The value is arbitrary but differs from CLSID_Notebook28, so the factory's id cannot be
    // mistaken for the reported one.
    const CLSID current{0x11223344, 0x5566, 0x7788, {1, 2, 3, 4, 5, 6, 7, 8}};
    COleObjectFactory factory(current, nullptr, FALSE, nullptr);
    const std::string older = dir.File("Older.ONB");
    TestNotebook probe;
    // The entry is copied, so it stays usable after the probe is closed.
    const NativeFormat format = probe.GetFormatEntry(0);
    probe.OnCloseDocument();
    WriteNotebook(older, &factory, &format);

    OpenInBackground(older);
    EXPECT_TRUE(doc->IsClassIdOverridden());
    EXPECT_EQ(doc->GetVersion(), OItemVersion(2, 8, 2, 8));
    IPersistFile* file = &doc->m_xCVDPersistFile;
    CLSID clsid = CLSID_NULL;
    EXPECT_EQ(file->GetClassID(&clsid), S_OK);
    EXPECT_EQ(clsid, CLSID_Notebook28);
    EXPECT_EQ(file->GetClassID(nullptr), E_FAIL);
    // The other methods are the class library's.
    EXPECT_EQ(file->IsDirty(), S_FALSE);
    LPOLESTR current_file = nullptr;
    // GetCurFile hands over a string from the COM task allocator, which the caller frees.
    ASSERT_EQ(file->GetCurFile(&current_file), S_OK);
    EXPECT_EQ(std::string(current_file), older);
    CoTaskMemFree(current_file);
}

TEST_F(ProductNotebook, ASaveRemovesTheMarksOfAConvertedStorage) {
    const std::string a = dir.File("A.ONB");
    WriteNotebook(a);
    {
        IStorage* root = nullptr;
        ASSERT_EQ(
            StgOpenStorage(a.c_str(), nullptr, STGM_READWRITE | STGM_SHARE_EXCLUSIVE, nullptr, 0, &root),
            S_OK);
        IStream* stream = nullptr;
        // An empty stream is enough, since the save is checked for removing it by name.
        ASSERT_EQ(root->CreateStream("\001Ole10Native", STGM_CREATE | STGM_WRITE | STGM_SHARE_EXCLUSIVE, 0, 0,
                                     &stream),
                  S_OK);
        stream->Release();
        ASSERT_EQ(SetConvertStg(root, TRUE), S_OK);
        ASSERT_EQ(root->Commit(STGC_DEFAULT), S_OK);
        // The storage was opened exclusively, so it is released before the notebook opens the same
        // file.
        root->Release();
    }
    OpenInBackground(a);
    // The document's own flags are set by hand, to check that a save clears them together with the
    // marks in the file.
    doc->SetOle1Converted(TRUE);
    doc->SetConvertPending(TRUE);
    doc->SetModifiedFlag(TRUE);
    ASSERT_TRUE(doc->DoSave(a.c_str(), TRUE));
    EXPECT_FALSE(doc->IsOle1Converted());
    EXPECT_FALSE(doc->IsConvertPending());
    doc->OnCloseDocument();
    // The notebook is gone before the file is opened exclusively again.
    doc.reset();

    IStorage* root = nullptr;
    ASSERT_EQ(StgOpenStorage(a.c_str(), nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, nullptr, 0, &root), S_OK);
    IStream* stream = nullptr;
    EXPECT_EQ(root->OpenStream("\001Ole10Native", nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, 0, &stream),
              STG_E_FILENOTFOUND);
    // S_FALSE means that the convert mark is not set; S_OK would mean that it is.
    EXPECT_EQ(GetConvertStg(root), S_FALSE);
    root->Release();
}

// A page item: the notebook's current other item.
class PageItem : public TestItem {
public:
    using TestItem::TestItem;
    // Only the third slot is claimed, so making the page current does not displace the current
    // worksheet.
    void ReportDataSource(ONotebookItem**, ONotebookItem**, ONotebookItem** other) override { *other = this; }
    // The slot is emptied only if it still holds this item, so another item's claim survives.
    void ClearDataSource(ONotebookItem**, ONotebookItem**, ONotebookItem** other) override {
        if (*other == this)
            *other = nullptr;
    }
};

TEST_F(ProductNotebook, TheCurrentWorksheetAndPageWindowsAreRestored) {
    doc = std::make_unique<TestProductNotebook>();
    ASSERT_TRUE(doc->OnNewDocument());
    ONotebookEntry* section = doc->AddSection(nullptr);
    auto place = [&](int kind, const char* name) {
        ONotebookEntry* entry = doc->NewEntry(kind, name, doc.get(), section);
        entry->Place();
        return entry;
    };
    auto* sheet = new TestItem(doc.get(), kEntryWorksheet);
    sheet->CreateIn(place(kEntryWorksheet, "Data 1"));
    auto* page = new PageItem(doc.get(), kEntryGraphPage);
    page->CreateIn(place(kEntryGraphPage, "Graph Page 1"));
    // The frame is returned as a plain pointer and is used only until the item's view is closed.
    auto show = [](ONotebookItem* item, const char* title) {
        auto* frame = new CFrameWnd;
        EXPECT_TRUE(frame->Create(nullptr, title));
        auto* view = new OItemView;
        EXPECT_TRUE(view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 50, 50), frame, 1));
        item->AttachView(view);
        frame->ShowWindow(SW_SHOW);
        return frame;
    };
    CFrameWnd* sheetFrame = show(sheet, "Data 1");
    CFrameWnd* pageFrame = show(page, "Graph Page 1");
    // Without current items nothing is restored.
    sheetFrame->ShowWindow(SW_MINIMIZE);
    pageFrame->ShowWindow(SW_MINIMIZE);
    doc->ShowCurrentWorksheet();
    doc->ShowCurrentPage();
    EXPECT_TRUE(sheetFrame->IsIconic());
    EXPECT_TRUE(pageFrame->IsIconic());

    // Both items become current before either window is restored, so each call can be seen to
    // restore its own window and leave the other minimized.
    doc->SetCurrentItem(sheet, FALSE);
    doc->SetCurrentItem(page, FALSE);
    doc->ShowCurrentWorksheet();
    EXPECT_FALSE(sheetFrame->IsIconic());
    EXPECT_TRUE(pageFrame->IsIconic());
    doc->ShowCurrentPage();
    EXPECT_FALSE(pageFrame->IsIconic());

    sheet->CloseView();
    page->CloseView();
    // Pending window messages are handled here, before the fixture closes the notebook.
    testing::pump();
}

} // namespace
