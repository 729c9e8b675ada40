#pragma once
// OFitDocItem: the notebook item behind a regression entry (entry kind 6): one fit equation,
// kept as its fit text. It has no window of its own; opening it hands it to the regression
// road. Its sub-storage of the notebook file holds:
//
//   "ONBVersion"             the item's version record
//   "ONBSummaryInformation"  the entry's summary information
//   "ONBContents"            the fit text, packed byte-wise by run length

#include "notebook/plain_doc_item.h"

#include <string>

class CFile;

// The contents stream of a fit item.
inline constexpr char kFitContentsStream[] = "ONBContents";
// The storage name of a new fit item is its item name followed by this.
inline constexpr char kFitStorageSuffix[] = "ONB";
// The largest contents a fit item reads: a fit text is a few thousand bytes, so anything
// longer is a damaged stream.
inline constexpr DWORD kMaxFitContents = 1u << 20;

class OFitDocItem : public OPlainDocItem {
    DECLARE_DYNCREATE(OFitDocItem)
public:
    explicit OFitDocItem(ONotebookDoc* pDoc = nullptr);
    // Tells the open wizard that the item goes, leaves the notebook's pointers and releases the
    // sub-storage.
    ~OFitDocItem() override;
    // Whether the pointer is a fit item that still exists (one handed on in a posted message
    // may have gone before the message arrives).
    static BOOL IsLive(const void* pItem);

    // bPlace: a new entry in the notebook's regression section, with a new sub-storage (a
    // name in use is refused); else the sub-storage of the existing entry named lpszName is
    // opened. Nonzero on success; nothing made stays behind on failure.
    BOOL CreateInNotebook(LPCSTR lpszName, BOOL bPlace, BOOL bFlag1, BOOL bFlag2);
    // The fit text from the item's "ONBContents" stream, or from a plain fit-text file.
    // FALSE, the text unchanged, for a stream or file that cannot be read or unpacked.
    BOOL LoadContents(IStorage* pStorage);
    BOOL LoadContents(CFile& file);
    // The text of a plain fit-text file (a .FIT file); FALSE for one that cannot be read or is
    // far longer than any fit text.
    static BOOL ReadFitText(CFile& file, std::string& text);

    const std::string& GetFitText() const { return m_text; }
    // Stores the fit's equation text; the item is then modified, and the open wizard hears of
    // it.
    void SetFitText(std::string text);
    // The length of the packed contents last written or read.
    DWORD GetPackedLength() const { return m_nPackedLength; }

    // --- The item interface.
    int SetName(const CString& name) override;
    // Hides nothing (the item has no frame); writes a changed item first when asked, then the
    // item is deleted. kItemDeleted.
    int Delete(BOOL bSave) override;
    void SaveItem(IStorage* pStorage, BOOL bRemember, BOOL bSameAsLoad) override;
    OItemVersion GetSaveVersion() override;
    BOOL IsModified() override { return m_bModified; }
    void SetModified(BOOL bModified) override { m_bModified = bModified; }
    // The version check, then the contents read; a damaged stream refuses the item.
    BOOL CheckVersion() override;
    CDocTemplate* GetDocTemplate() override { return nullptr; }
    WORD GetNextNameNumber() override;
    // "Equation" and the next free number, when no name is given.
    void MakeDefaultName(LPCSTR lpszName, CString& rName) override;

private:
    std::string m_text;
    DWORD m_nPackedLength = 0;
    BOOL m_bModified = FALSE;
};
