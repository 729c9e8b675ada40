#pragma once
// The documents of the protocol tests: a server document kept in a compound file with two
// text streams and a version stream, client items with a recording object, a document in
// flat mode, and a fixture with a template whose frames and views show them.

#include "platform/classlib/frame.h"
#include "platform/classlib/ole_client_item.h"
#include "platform/classlib/ole_server_doc.h"
#include "platform/classlib/testing/session.h"
#include "platform/classlib/view.h"
#include "platform/ole/ole_test_util.h"
#include "platform/win/modules.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace docproto {

// The template of the note documents.
constexpr UINT kNoteTemplate = 140;
// Streams of a note document's root.
constexpr const char* kTextStream = "Text";
constexpr const char* kVersionStream = "Version";
// The newest version a note document reads.
constexpr int kNewestVersion = 9;

// What the documents did, in order ("DeleteContents", "SaveToStorage R=1 S=0"...).
std::vector<std::string>& journal();

// Streams of text through the class library's stream file and archive.
void WriteText(IStorage* storage, const char* name, const CString& text);
CString ReadText(IStorage* storage, const char* name); // throws the stream file's exception
// The text of a stream of a file on disk, read without taking the file's lock.
std::string FileText(const std::string& path, const char* name);

// The object of a client item: counts references and records SaveCompleted.
class TestObject : public IPersistStorage {
public:
    HRESULT QueryInterface(REFIID iid, void** ppv) override;
    ULONG AddRef() override { return ++refs; }
    ULONG Release() override { return --refs; }
    HRESULT GetClassID(CLSID* pClassID) override;
    HRESULT IsDirty() override { return dirty ? S_OK : S_FALSE; }
    HRESULT InitNew(IStorage*) override { return E_NOTIMPL; }
    HRESULT Load(IStorage*) override { return E_NOTIMPL; }
    HRESULT Save(IStorage*, BOOL) override { return E_NOTIMPL; }
    HRESULT SaveCompleted(IStorage* pStgNew) override;
    HRESULT HandsOffStorage() override { return E_NOTIMPL; }

    ULONG refs = 0;
    bool dirty = false;
    // Each SaveCompleted: the storage it brought, null for none.
    std::vector<IStorage*> completed;
};

// A client item whose save the tests drive by hand.
class TestItem : public COleClientItem {
public:
    using COleClientItem::COleClientItem;
    ~TestItem() override;
};

// The document: compound-file mode, its text in stream "Text" and its version in
// "Version" of the root; hooks for the tests.
class CNoteDoc : public COleServerDoc {
    DECLARE_DYNCREATE(CNoteDoc)
public:
    CNoteDoc();
    ~CNoteDoc() override;

    void DeleteContents() override;
    void LoadFromStorage() override;
    void SaveToStorage() override;
    BOOL RegisterIfServerAttached(LPCSTR lpszPathName, BOOL bMessage) override;

    CString m_text;
    int m_version = 1;

    // Runs inside SaveToStorage after the root's commit; may throw.
    std::function<void(CNoteDoc&)> onSave;
    // What LoadFromStorage found: the root in place, the modified flag.
    bool rootDuringLoad = false;
    bool modifiedDuringLoad = false;
    BOOL registerAnswer = TRUE;
    // "path TRUE" per RegisterIfServerAttached call.
    std::vector<std::string> registrations;
    // Set to false when the document is destroyed.
    bool* alive = nullptr;
};

// A document in flat mode: its text is its Serialize, in a plain file.
class CFlatDoc : public COleDocument {
    DECLARE_DYNCREATE(CFlatDoc)
public:
    void Serialize(CArchive& ar) override;
    CString m_text;
};

class CNoteFrame : public CFrameWnd {
    DECLARE_DYNCREATE(CNoteFrame)
};

class CNoteView : public CView {
    DECLARE_DYNCREATE(CNoteView)
public:
    void OnDraw(CDC*) override {}
};

// The fixture: the template's resources, a folder for the files of the test, the note
// template (made on first use).
class DocTest : public testing::Session {
protected:
    void SetUp() override;
    void TearDown() override;

    std::string Path(const std::string& name) const { return dir_->File(name); }
    CMultiDocTemplate& Template();
    // A note file on disk with that text, written through a document.
    void MakeNoteFile(const std::string& path, const char* text, int version = 1);
    // A new note document outside any template (the caller deletes or closes it).
    CNoteDoc* NewDoc();
    // A note document opened from path outside any template; null when the open failed.
    CNoteDoc* OpenDoc(const std::string& path);
    std::vector<std::string> FolderEntries() const;

    std::unique_ptr<oletest::TempDir> dir_;

private:
    std::unique_ptr<win::ModuleRegistration> resources_;
    std::unique_ptr<CMultiDocTemplate> template_;
};

// Removes the disk-write hook of platform/ole whatever happens to the test.
struct IoHookGuard {
    ~IoHookGuard();
};

// Another process that holds a file open (and so its lock) until it is destroyed.
class OtherProcess {
public:
    explicit OtherProcess(const std::string& path);
    ~OtherProcess();
    // The open's result in that process.
    HRESULT result() const { return result_; }

private:
    int pid_ = -1;
    int toChild_ = -1;
    HRESULT result_ = E_FAIL;
};

} // namespace docproto
