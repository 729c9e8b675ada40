/*
 * Supplies the note document's storage code, the fixture's set-up and the second process that the
 * protocol tests share. Text travels between a document's members and named streams of its root
 * storage through WriteText and ReadText, and FileText reads the same streams from a file on disk.
 * Several document steps append to one process-wide journal, which the fixture empties so that a
 * test sees its own steps. OtherProcess starts this executable again with a filter selecting the
 * last test below, and the two talk through a pair of pipes.
 */
#include "test_docs.h"

#include "platform/classlib/archive.h"
#include "platform/classlib/exception.h"
#include "platform/classlib/globals.h"
#include "platform/classlib/ole_stream_file.h"
#include "platform/ole/file_root.h"
#include "platform/ole/io_hooks.h"
#include "platform/win/resources.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace docproto {

namespace {

constexpr const char* kResourceSet = "docproto_test";

// Both the string and the menu carry 140, the value of kNoteTemplate, because a document template
// looks up its resources under a single id. The string's parts are separated by newlines, and the
// leading newline leaves the first part empty.
constexpr const char* kResources = R"(
STRINGTABLE
BEGIN
    140 "\nNote\nNote\nNote Files (*.nte)\n.NTE\nCorvida.Note\nCorvida Note"
END

140 MENU
BEGIN
    POPUP "&File"
    BEGIN
        MENUITEM "&Close", 57602
        MENUITEM "&Save", 57603
        MENUITEM "Save &As...", 57604
        MENUITEM "Save Cop&y As...", 57611
    END
END
)";

// The environment that makes this program the other process of OtherProcess.
constexpr const char* kOtherProcessFile = "DOCPROTO_OTHER_PROCESS_FILE";

} // namespace

std::vector<std::string>& journal() {
    static std::vector<std::string> entries;
    return entries;
}

void WriteText(IStorage* storage, const char* name, const CString& text) {
    // The archive buffers what it is given, so it is closed before the file beneath it; in the
    // other order the buffered text would have no stream to go to.
    COleStreamFile file;
    CFileException error;
    if (!file.CreateStream(storage, name, CFile::modeReadWrite | CFile::shareExclusive | CFile::modeCreate,
                           &error))
        AfxThrowFileException(error.m_cause, error.m_lOsError, name);
    CArchive ar(&file, CArchive::store);
    ar << text;
    ar.Close();
    file.Close();
}

CString ReadText(IStorage* storage, const char* name) {
    COleStreamFile file;
    CFileException error;
    if (!file.OpenStream(storage, name, CFile::modeRead | CFile::shareExclusive, &error))
        AfxThrowFileException(error.m_cause, error.m_lOsError, name);
    CArchive ar(&file, CArchive::load);
    CString text;
    ar >> text;
    ar.Close();
    file.Close();
    return text;
}

// Failures come back as text, "(no file)" or "(no stream)", so a test can compare the result
// directly. The root is released on the exception path too.
std::string FileText(const std::string& path, const char* name) {
    IStorage* root = nullptr;
    if (FAILED(ole::OpenStorageForInspection(path.c_str(), &root)))
        return "(no file)";
    std::string text;
    try {
        text = ReadText(root, name).str();
    } catch (CException* e) {
        e->Delete();
        text = "(no stream)";
    }
    root->Release();
    return text;
}

// ---------------------------------------------------------------------------------------------

HRESULT TestObject::QueryInterface(REFIID iid, void** ppv) {
    // One pointer answers for all three interfaces, since they form a single inheritance chain.
    if (iid == IID_IUnknown || iid == IID_IPersist || iid == IID_IPersistStorage) {
        *ppv = static_cast<IPersistStorage*>(this);
        AddRef();
        return S_OK;
    }
    *ppv = nullptr;
    return E_NOINTERFACE;
}

HRESULT TestObject::GetClassID(CLSID* pClassID) {
    *pClassID = CLSID_NULL;
    return S_OK;
}

HRESULT TestObject::SaveCompleted(IStorage* pStgNew) {
    // The pointer is recorded without a reference, so it is good for comparing but may outlive the
    // storage it names.
    completed.push_back(pStgNew);
    return S_OK;
}

TestItem::~TestItem() {
    journal().push_back("item deleted");
}

// ---------------------------------------------------------------------------------------------

IMPLEMENT_DYNCREATE(CNoteDoc, COleServerDoc)
IMPLEMENT_DYNCREATE(CFlatDoc, COleDocument)
IMPLEMENT_DYNCREATE(CNoteFrame, CFrameWnd)
IMPLEMENT_DYNCREATE(CNoteView, CView)

CNoteDoc::CNoteDoc() {
    EnableCompoundFile();
}

// The flag belongs to the test and must outlive the document.
CNoteDoc::~CNoteDoc() {
    if (alive)
        *alive = false;
}

void CNoteDoc::DeleteContents() {
    journal().push_back("DeleteContents");
    m_text.Empty();
}

void CNoteDoc::LoadFromStorage() {
    // Both flags are taken before the first read, so they are set even when a read throws.
    rootDuringLoad = m_lpRootStg != nullptr;
    modifiedDuringLoad = IsModified() != FALSE;
    journal().push_back("LoadFromStorage");
    const int version = std::atoi(ReadText(m_lpRootStg, kVersionStream).GetString());
    // With kNewestVersion at 9, a stream holding "10" throws here, before m_version and m_text
    // change. Text that is not a number reads as 0 and passes.
    if (version > kNewestVersion)
        AfxThrowArchiveException(CArchiveException::badSchema);
    m_version = version;
    m_text = ReadText(m_lpRootStg, kTextStream);
}

void CNoteDoc::SaveToStorage() {
    journal().push_back("SaveToStorage R=" + std::to_string(m_bRemember) +
                        " S=" + std::to_string(m_bSameAsLoad));
    CString version;
    version.Format("%d", m_version);
    WriteText(m_lpRootStg, kVersionStream, version);
    WriteText(m_lpRootStg, kTextStream, m_text);
    // STGC_ONLYIFCURRENT makes the commit fail if someone else has committed to the storage since
    // it was opened. onSave runs after this, so an exception from it arrives with the root already
    // committed.
    const HRESULT hr = m_lpRootStg->Commit(STGC_ONLYIFCURRENT);
    if (FAILED(hr))
        AfxThrowOleException(hr);
    if (onSave)
        onSave(*this);
}

BOOL CNoteDoc::RegisterIfServerAttached(LPCSTR lpszPathName, BOOL bMessage) {
    registrations.push_back(std::string(lpszPathName ? lpszPathName : "") + (bMessage ? " TRUE" : " FALSE"));
    // The base runs even when registerAnswer is FALSE, so its effects take place and just the
    // answer is changed.
    const BOOL base = COleServerDoc::RegisterIfServerAttached(lpszPathName, bMessage);
    return registerAnswer && base;
}

void CFlatDoc::Serialize(CArchive& ar) {
    if (ar.IsStoring())
        ar << m_text;
    else
        ar >> m_text;
}

// ---------------------------------------------------------------------------------------------

void DocTest::SetUp() {
    testing::Session::SetUp();
    journal().clear();
    // The script is added before the module whose definition names its set, and the module's
    // handle then becomes the place where template resources are sought.
    win::AddResourceScript(kResourceSet, "docproto.rc", kResources);
    resources_ =
        std::make_unique<win::ModuleRegistration>(win::ModuleDefinition{"DOCPROTOTEST", kResourceSet, {}});
    AfxSetResourceHandle(resources_->handle());
    dir_ = std::make_unique<oletest::TempDir>();
}

void DocTest::TearDown() {
    // The hook goes first so that it cannot act on the writes of the remaining teardown. The
    // template is destroyed and pending messages are pumped while the resources are still
    // registered.
    ole::testing::SetIoHook({});
    template_.reset();
    testing::pump();
    AfxSetResourceHandle(nullptr);
    resources_.reset();
    win::RemoveResourceScripts(kResourceSet);
    dir_.reset();
    testing::Session::TearDown();
}

CMultiDocTemplate& DocTest::Template() {
    if (!template_)
        template_ = std::make_unique<CMultiDocTemplate>(kNoteTemplate, RUNTIME_CLASS(CNoteDoc),
                                                        RUNTIME_CLASS(CNoteFrame), RUNTIME_CLASS(CNoteView));
    return *template_;
}

void DocTest::MakeNoteFile(const std::string& path, const char* text, int version) {
    CNoteDoc doc;
    // The document lives on the stack, so this must precede OnCloseDocument, which would otherwise
    // delete it. Saving does not check the version: passing 10 makes a file that LoadFromStorage
    // refuses.
    doc.m_bAutoDelete = FALSE;
    ASSERT_TRUE(doc.OnNewDocument());
    doc.m_text = text;
    doc.m_version = version;
    ASSERT_TRUE(doc.OnSaveDocument(path.c_str()));
    doc.OnCloseDocument();
    journal().clear();
}

CNoteDoc* DocTest::NewDoc() {
    auto* doc = new CNoteDoc;
    EXPECT_TRUE(doc->OnNewDocument());
    return doc;
}

CNoteDoc* DocTest::OpenDoc(const std::string& path) {
    auto* doc = new CNoteDoc;
    if (!doc->OnOpenDocument(path.c_str())) {
        delete doc;
        return nullptr;
    }
    // Opening does not itself name the document when no template is involved; FALSE keeps the path
    // off the recent file list.
    doc->SetPathName(path.c_str(), FALSE);
    return doc;
}

std::vector<std::string> DocTest::FolderEntries() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir_->Path()))
        names.push_back(entry.path().filename().string());
    // Directory iteration has no defined order, so sorting makes the list comparable.
    std::sort(names.begin(), names.end());
    return names;
}

IoHookGuard::~IoHookGuard() {
    ole::testing::SetIoHook({});
}

// ---------------------------------------------------------------------------------------------
// The other process: this program again, running only the test below.

OtherProcess::OtherProcess(const std::string& path) {
    // The child sends its HRESULT through "up"; "down" carries no data, and its closing tells the
    // child to end.
    int up[2], down[2];
    if (::pipe(up) != 0 || ::pipe(down) != 0)
        return;
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e)
        env.emplace_back(*e);
    env.push_back(std::string(kOtherProcessFile) + "=" + path);
    // The pointers are collected once env is complete, because a growing vector may move its
    // strings.
    std::vector<char*> envp;
    for (auto& e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    std::string self = "/proc/self/exe";
    std::string filter = "--gtest_filter=OtherProcess.HoldsTheFileNamedInItsEnvironment";
    char* argv[] = {self.data(), filter.data(), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, down[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, up[1], 3);
    // Were the child to keep this write end, its own input would not end when the parent closes
    // the pipe.
    posix_spawn_file_actions_addclose(&actions, down[1]);
    posix_spawn_file_actions_addclose(&actions, up[0]);
    pid_t pid = 0;
    const int spawned = ::posix_spawn(&pid, "/proc/self/exe", &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    ::close(down[0]);
    ::close(up[1]);
    // Returning here leaves pid_ at -1 and result_ at E_FAIL, so the destructor has nothing to
    // close or wait for.
    if (spawned != 0) {
        ::close(down[1]);
        ::close(up[0]);
        return;
    }
    pid_ = pid;
    toChild_ = down[1];
    HRESULT hr = E_FAIL;
    // Blocks until the child has tried its open, so on return the outcome is settled. If the child
    // dies first, the read comes up short and E_FAIL stays.
    if (::read(up[0], &hr, sizeof hr) == static_cast<ssize_t>(sizeof hr))
        result_ = hr;
    ::close(up[0]);
}

// Closing comes before waiting, as the child would otherwise go on reading and the wait would not
// return. Once the wait ends, the child's hold on the file is gone.
OtherProcess::~OtherProcess() {
    if (toChild_ >= 0)
        ::close(toChild_); // the other process ends when its input does
    if (pid_ > 0) {
        int status = 0;
        ::waitpid(pid_, &status, 0);
    }
}

} // namespace docproto

// The other process of OtherProcess: opens the file, reports the result on descriptor 3 and
// holds the file until its input ends. Skipped when run on its own.
TEST(OtherProcess, HoldsTheFileNamedInItsEnvironment) {
    const char* path = std::getenv(docproto::kOtherProcessFile);
    if (!path)
        GTEST_SKIP() << "runs only when a test starts it";
    IStorage* root = nullptr;
    const HRESULT hr = StgOpenStorage(path, nullptr, STGM_TRANSACTED | STGM_SHARE_DENY_WRITE | STGM_READWRITE,
                                      nullptr, 0, &root);
    if (::write(3, &hr, sizeof hr) != static_cast<ssize_t>(sizeof hr))
        std::_Exit(2);
    char byte;
    while (::read(STDIN_FILENO, &byte, 1) > 0) {
    }
    if (root)
        root->Release();
    // Leaves without returning to the test runner or running static destructors, which is why the
    // root is released by hand above.
    std::_Exit(0);
}
