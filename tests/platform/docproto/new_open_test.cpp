// New documents and opening: the temporary root of a new document, the two open modes with
// the read-only fallback, and every failure of an open with its report.
#include "test_docs.h"

#include "platform/classlib/doctempl.h"
#include "platform/classlib/exception.h"
#include "platform/ole/file_root.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace docproto {
namespace {

using oletest::ReadFileBytes;

constexpr DWORD kItemCreate =
    STGM_CREATE | STGM_TRANSACTED | STGM_SHARE_EXCLUSIVE | STGM_READWRITE;           // 0x11012
constexpr DWORD kItemOpen = STGM_TRANSACTED | STGM_SHARE_EXCLUSIVE | STGM_READWRITE; // 0x10012

ole::RootInfo InfoOf(IStorage* root) {
    ole::RootInfo info;
    EXPECT_TRUE(ole::GetRootInfo(root, &info));
    return info;
}

class NewAndOpen : public DocTest {};

// A new document from the template: a temporary root in which item storages can be made at
// once, no path, unmodified, and nothing on disk.
TEST_F(NewAndOpen, NewDocumentHasATemporaryRootAndNoFile) {
    auto* doc = static_cast<CNoteDoc*>(Template().OpenDocumentFile(nullptr));
    ASSERT_NE(doc, nullptr);
    ASSERT_NE(doc->m_lpRootStg, nullptr);
    const ole::RootInfo info = InfoOf(doc->m_lpRootStg);
    EXPECT_EQ(info.kind, ole::RootKind::Temporary);
    EXPECT_TRUE(info.transacted);
    EXPECT_TRUE(doc->GetPathName().IsEmpty());
    EXPECT_EQ(doc->GetTitle(), "Note1");
    EXPECT_FALSE(doc->IsModified());
    IStorage* item = nullptr;
    ASSERT_EQ(doc->m_lpRootStg->CreateStorage("Data 1", kItemCreate, 0, 0, &item), S_OK);
    WriteText(item, "Contents", "cells");
    EXPECT_EQ(item->Commit(STGC_ONLYIFCURRENT), S_OK);
    item->Release();
    EXPECT_TRUE(FolderEntries().empty());
    // A second new document replaces nothing: each has its own root (the first is held here,
    // so that its memory cannot serve the second).
    IStorage* first = doc->m_lpRootStg;
    first->AddRef();
    ASSERT_TRUE(doc->OnNewDocument());
    EXPECT_NE(doc->m_lpRootStg, nullptr);
    EXPECT_NE(doc->m_lpRootStg, first);
    first->Release();
    doc->OnCloseDocument();
    EXPECT_TRUE(FolderEntries().empty());
}

// Flat mode: a new document gets no root.
TEST_F(NewAndOpen, FlatDocumentHasNoRoot) {
    CFlatDoc doc;
    doc.m_bAutoDelete = FALSE;
    ASSERT_TRUE(doc.OnNewDocument());
    EXPECT_EQ(doc.m_lpRootStg, nullptr);
    EXPECT_FALSE(doc.IsCompoundFile());
}

// The open puts the root in place before LoadFromStorage, which runs modified; the document
// is unmodified afterwards and its root is the file root, read-write.
TEST_F(NewAndOpen, OpenReadsWithTheRootInPlaceAndModifiedWhileLoading) {
    const std::string path = Path("a.nte");
    MakeNoteFile(path, "hello");
    const auto before = ReadFileBytes(path);
    auto* doc = static_cast<CNoteDoc*>(Template().OpenDocumentFile(path.c_str()));
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(doc->m_text, "hello");
    EXPECT_TRUE(doc->rootDuringLoad);
    EXPECT_TRUE(doc->modifiedDuringLoad);
    EXPECT_FALSE(doc->IsModified());
    EXPECT_EQ(doc->GetPathName(), ole::CanonicalPath(path).c_str());
    EXPECT_EQ(journal(), (std::vector<std::string>{"DeleteContents", "LoadFromStorage"}));
    const ole::RootInfo info = InfoOf(doc->m_lpRootStg);
    EXPECT_EQ(info.kind, ole::RootKind::File);
    EXPECT_FALSE(info.readOnly);
    EXPECT_TRUE(info.locked);
    EXPECT_TRUE(doc->IsRootOfFile(path.c_str()));
    EXPECT_EQ(doc->registrations, (std::vector<std::string>{path + " TRUE"}));
    // An open document's path matches it in its template.
    CDocument* match = nullptr;
    EXPECT_EQ(Template().MatchDocType(path.c_str(), match), CDocTemplate::yesAlreadyOpen);
    EXPECT_EQ(match, doc);
    doc->OnCloseDocument();
    EXPECT_EQ(ReadFileBytes(path), before);
}

// A file this process may not write opens through the fallback: a read-only root under which
// item storages still open read-write and keep their changes in memory. Only writing the file
// is refused: File/Save goes to the Save As question, a save onto the same file fails with
// 0xF124 and leaves the document modified, and a save to another file works.
TEST_F(NewAndOpen, ReadOnlyFileOpensThroughTheFallbackAndRefusesOnlyTheWrite) {
    const std::string path = Path("ro.nte");
    {
        CNoteDoc maker;
        maker.m_bAutoDelete = FALSE;
        ASSERT_TRUE(maker.OnNewDocument());
        maker.m_text = "read only";
        ASSERT_TRUE(maker.OnSaveDocument(path.c_str()));
        maker.OnCloseDocument();
    }
    {
        IStorage* root = nullptr;
        ASSERT_EQ(StgOpenStorage(path.c_str(), nullptr, 0x10022, nullptr, 0, &root), S_OK);
        IStorage* item = nullptr;
        ASSERT_EQ(root->CreateStorage("Item", kItemCreate, 0, 0, &item), S_OK);
        item->Commit(STGC_DEFAULT);
        item->Release();
        ASSERT_EQ(root->Commit(STGC_DEFAULT), S_OK);
        root->Release();
    }
    if (!oletest::MakeUnwritable(path))
        GTEST_SKIP() << "cannot make a file unwritable here";
    const auto before = ReadFileBytes(path);
    CNoteDoc* doc = OpenDoc(path);
    ASSERT_NE(doc, nullptr);
    EXPECT_TRUE(InfoOf(doc->m_lpRootStg).readOnly);
    EXPECT_EQ(doc->m_text, "read only");
    IStorage* item = nullptr;
    ASSERT_EQ(doc->m_lpRootStg->OpenStorage("Item", nullptr, kItemOpen, nullptr, 0, &item), S_OK);
    WriteText(item, "Contents", "edited");
    EXPECT_EQ(item->Commit(STGC_ONLYIFCURRENT), S_OK);
    item->Release();
    doc->m_text = "changed";
    doc->SetModifiedFlag();

    ui.expectCancel(testing::QuestionKind::File);
    EXPECT_FALSE(doc->DoFileSave());
    ui.expectMessageBox("Unable to write to ro.nte, it is read-only or opened by someone else.", IDOK);
    EXPECT_FALSE(doc->DoSave(path.c_str()));
    EXPECT_TRUE(doc->IsModified());
    EXPECT_EQ(ReadFileBytes(path), before);

    const std::string other = Path("copy.nte");
    ui.expectFile(other);
    EXPECT_TRUE(doc->DoFileSave());
    EXPECT_EQ(doc->GetPathName(), ole::CanonicalPath(other).c_str());
    EXPECT_FALSE(doc->IsModified());
    EXPECT_EQ(FileText(other, kTextStream), "changed");
    doc->OnCloseDocument();
    EXPECT_EQ(ReadFileBytes(path), before);
    oletest::MakeWritable(path);
}

// Every failed open: one report with the prompt its cause gives, the file as it was, the
// contents deleted, no root (so no lock), unmodified; through the template nothing is left.
TEST_F(NewAndOpen, FailedOpensReportTheirCauseAndChangeNothing) {
    const std::string good = Path("good.nte");
    MakeNoteFile(good, "text");
    const std::string text = Path("data.txt");
    oletest::WriteFileBytes(text, {'1', '\t', '2', '\n'});
    const std::string newer = Path("newer.nte");
    MakeNoteFile(newer, "from the future", kNewestVersion + 1);
    // The signature followed by nonsense.
    const std::string damaged = Path("damaged.nte");
    auto bytes = ReadFileBytes(good);
    std::fill(bytes.begin() + 8, bytes.end(), 0xEE);
    oletest::WriteFileBytes(damaged, bytes);
    const std::string noStream = Path("empty.nte");
    {
        IStorage* root = nullptr;
        ASSERT_EQ(
            StgCreateDocfile(noStream.c_str(), STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE, 0, &root),
            S_OK);
        ASSERT_EQ(root->Commit(STGC_DEFAULT), S_OK);
        root->Release();
    }
    struct Case {
        std::string path;
        std::string report;
    };
    const Case cases[] = {
        {Path("missing.nte"),
         "missing.nte\nCannot find this file.\nPlease verify that the correct path and file name are given."},
        {Path("no/folder/a.nte"),
         "a.nte\nCannot find this file.\nPlease verify that the correct path and file name are given."},
        {text, "Unexpected file format."},
        {damaged, "Unexpected file format."},
        {newer, "Unexpected file format."},
        // A stream the document needs is missing: fileNotFound, named by the file.
        {noStream,
         "empty.nte\nCannot find this file.\nPlease verify that the correct path and file name are given."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const bool exists = std::filesystem::exists(c.path);
        const auto before = exists ? ReadFileBytes(c.path) : std::vector<std::uint8_t>{};
        ui.expectMessageBox(c.report, IDOK);
        journal().clear();
        auto* doc = new CNoteDoc;
        bool alive = true;
        doc->alive = &alive;
        doc->m_text = "left over";
        EXPECT_FALSE(doc->OnOpenDocument(c.path.c_str()));
        EXPECT_EQ(doc->m_lpRootStg, nullptr);
        EXPECT_FALSE(doc->IsModified());
        EXPECT_TRUE(doc->m_text.IsEmpty());
        EXPECT_TRUE(doc->registrations.empty());
        delete doc;
        if (exists) {
            EXPECT_EQ(ReadFileBytes(c.path), before);
            // Nothing holds the file: it opens again at once.
            IStorage* again = nullptr;
            const HRESULT hr = StgOpenStorage(c.path.c_str(), nullptr, 0x10022, nullptr, 0, &again);
            EXPECT_NE(hr, STG_E_SHAREVIOLATION);
            if (again)
                again->Release();
        }
        // Through the template: the report, then nothing left behind.
        ui.expectMessageBox(c.report, IDOK);
        EXPECT_EQ(Template().OpenDocumentFile(c.path.c_str()), nullptr);
        testing::pump();
        EXPECT_EQ(Template().GetFirstDocPosition(), nullptr);
    }
}

// Every file of the damaged corpus fails cleanly: one that the reader refuses is an
// unexpected format; one whose damage lies where the document does not look opens and then
// lacks the document's streams. Neither changes the file or keeps it open.
TEST_F(NewAndOpen, DamagedCompoundFilesFailCleanly) {
    const char* data = std::getenv("CORVIDA_TEST_DATA");
    ASSERT_NE(data, nullptr);
    int refused = 0;
    for (const auto& entry : std::filesystem::directory_iterator(std::string(data) + "/cfb-damaged")) {
        const std::string name = entry.path().filename().string();
        if (entry.path().extension() != ".cfb" || name.rfind("valid", 0) == 0)
            continue;
        SCOPED_TRACE(name);
        const std::string path = Path(name);
        std::filesystem::copy_file(entry.path(), path);
        const auto before = ReadFileBytes(path);
        IStorage* probe = nullptr;
        const HRESULT hr = StgOpenStorage(path.c_str(), nullptr, 0x10020, nullptr, 0, &probe);
        if (probe)
            probe->Release();
        ASSERT_TRUE(hr == STG_E_DOCFILECORRUPT || hr == S_OK) << std::hex << hr;
        if (FAILED(hr))
            ++refused;
        ui.expectMessageBox(FAILED(hr)
                                ? "Unexpected file format."
                                : name + "\nCannot find this file.\nPlease verify that the correct path "
                                         "and file name are given.",
                            IDOK);
        CNoteDoc doc;
        doc.m_bAutoDelete = FALSE;
        EXPECT_FALSE(doc.OnOpenDocument(path.c_str()));
        EXPECT_EQ(doc.m_lpRootStg, nullptr);
        EXPECT_FALSE(doc.IsModified());
        EXPECT_EQ(ReadFileBytes(path), before);
    }
    EXPECT_GT(refused, 5);
}

// A file open in this process, or locked by another process, fails with the sharing
// prompt; the other document keeps its file.
TEST_F(NewAndOpen, FileOpenElsewhereFailsWithTheSharingPrompt) {
    const std::string path = Path("shared.nte");
    MakeNoteFile(path, "shared");
    {
        CNoteDoc* first = OpenDoc(path);
        ASSERT_NE(first, nullptr);
        ui.expectMessageBox("Unable to read from shared.nte, it is opened by someone else.", IDOK);
        CNoteDoc second;
        second.m_bAutoDelete = FALSE;
        EXPECT_FALSE(second.OnOpenDocument(path.c_str()));
        EXPECT_TRUE(InfoOf(first->m_lpRootStg).locked);
        first->OnCloseDocument();
    }
    OtherProcess other(path);
    ASSERT_EQ(other.result(), S_OK);
    ui.expectMessageBox("Unable to read from shared.nte, it is opened by someone else.", IDOK);
    CNoteDoc doc;
    doc.m_bAutoDelete = FALSE;
    EXPECT_FALSE(doc.OnOpenDocument(path.c_str()));
    EXPECT_EQ(doc.m_lpRootStg, nullptr);
}

} // namespace
} // namespace docproto
