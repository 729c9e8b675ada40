#pragma once
// Helpers of the notebook tests: a notebook and items made for the tests, a temporary
// folder, byte builders for expected stream contents, and python3-olefile as an independent
// reader of written files.

#include "notebook/notebook_doc.h"
#include "notebook/notebook_entry.h"
#include "notebook/plain_doc_item.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace nbtest {

using Bytes = std::vector<std::uint8_t>;

// A notebook without a template: no class factory unless a test gives it one.
class TestNotebook : public ONotebookDoc {
public:
    TestNotebook() { m_bAutoDelete = FALSE; }
    using ONotebookDoc::m_bRemember;
    using ONotebookDoc::m_bSameAsLoad;
    using ONotebookDoc::m_lpRootStg;
};

// An item made for the tests: its contents are one text kept in "ONBContents"; it writes
// its version and its entry's summary as the notebook's items do.
class TestItem : public OPlainDocItem {
public:
    TestItem(ONotebookDoc* doc, int kind, std::string contents = {});
    ~TestItem() override;

    // Creates the item in the notebook under the entry (its sub-storage is made now).
    void CreateIn(ONotebookEntry* entry);
    // Loads the item of an existing entry: its sub-storage is opened and its contents read.
    bool LoadFrom(ONotebookEntry* entry);

    void SaveItem(IStorage* pStorage, BOOL bRemember, BOOL bSameAsLoad) override;
    OItemVersion GetSaveVersion() override { return GetDocument()->GetVersion(); }
    BOOL IsModified() override { return modified; }
    void SetModified(BOOL bModified) override { modified = bModified; }
    CDocTemplate* GetDocTemplate() override { return nullptr; }
    WORD GetNextNameNumber() override { return GetDocument()->NextNameNumber(kind); }
    void ReportDataSource(ONotebookItem** ws, ONotebookItem** xl, ONotebookItem** other) override;
    void ClearDataSource(ONotebookItem** ws, ONotebookItem** xl, ONotebookItem** other) override;

    int kind;
    std::string contents;
    BOOL modified = FALSE;
    // Set to make the next SaveItem fail as a refused stream does.
    bool failNextSave = false;
    int saves = 0;
};

// A fresh folder, removed with what it holds.
// An entry made and placed in the notebook as the directory reader does.
inline ONotebookEntry* PlaceEntry(ONotebookDoc* doc, int kind, const char* name, ONotebookEntry* owner) {
    ONotebookEntry* entry = doc->NewEntry(kind, name, doc, owner);
    entry->Place();
    return entry;
}

class TempDir {
public:
    TempDir();
    ~TempDir();
    std::string File(const std::string& name) const { return path_ + "/" + name; }
    const std::string& Path() const { return path_; }

private:
    std::string path_;
};

// Little-endian byte builders for expected stream contents.
void Put16(Bytes& out, unsigned value);
void Put32(Bytes& out, std::uint32_t value);
// An archived string: a one-byte length (all test strings are short) and the bytes.
void PutString(Bytes& out, const std::string& text);
void PutBytes(Bytes& out, const std::string& text);

Bytes ReadFile(const std::string& path);
void WriteFile(const std::string& path, const Bytes& bytes);

// Writes a compound file whose streams (paths with "/" between storages) hold the bytes.
void WriteCompoundFile(const std::string& path, const std::map<std::string, Bytes>& streams);

// python3-olefile's reading of a file: every stream by path ("Data 1/ONBVersion") with its
// bytes, and the root's class id ("" for none). A missing python3-olefile, or a file
// olefile rejects, fails the test.
struct OleFileListing {
    std::map<std::string, Bytes> streams;
    std::vector<std::string> storages;
    std::string rootClassId;
};
OleFileListing ReadWithOlefile(const std::string& path);

// The standard summary property set for title, author, keywords and comments, worked out
// from its layout by hand: the fixed values from offset 152 to 236, then ids 2-9 and 18.
Bytes ExpectedPropertySet(const Bytes& title, const Bytes& author, const Bytes& keywords,
                          const Bytes& comments);
Bytes Text(const std::string& text);

// The time text the summaries carry for the session's fixed clock ("%c").
std::string FixedTimeText();

} // namespace nbtest
