#pragma once
// OCVDPageClientItem: the product's page item. In a notebook it is the page item with a
// sub-storage of its own (flags bit 0 set). The same item also works on the root storage of
// an embedded page document (bit 0 clear), served to a container by an OCVDPageServerItem;
// those branches are the embedded page document's.

#include "page/page_client_item.h"

#include <cstdint>
#include <memory>
#include <string>

class OCVDPageServerItem;
class OPageObject;

// Flags bit 0: the item has a sub-storage of its own.
inline constexpr DWORD kPageOwnStorage = 0x1;

class OCVDPageClientItem : public OPageClientItem {
    DECLARE_DYNCREATE(OCVDPageClientItem)
public:
    explicit OCVDPageClientItem(ONotebookDoc* pDoc = nullptr);
    ~OCVDPageClientItem() override;

    void SetServerItem(OCVDPageServerItem* pItem) { m_pServerItem = pItem; }
    OCVDPageServerItem* GetServerItem() const { return m_pServerItem; }
    BOOL IsFlagSet(DWORD dwFlag) const { return (m_dwFlags & dwFlag) != 0; }
    void SetPageFlags(DWORD dwFlags) { m_dwFlags = dwFlags; }
    DWORD GetPageFlags() const { return m_dwFlags; }
    // Records on the page where it comes from: the notebook's path (the one given, the one its
    // notebook was just saved under), the item's name and, when a server item serves the page,
    // that item's moniker under the path. Texts too long for the page are cut on a character
    // boundary.
    void SetPageSourceInfo(LPCSTR lpszNotebookPath);
    // What the page records as its source, to be put back as it was.
    struct SourceInfo {
        std::string path, item, moniker;
    };
    SourceInfo GetPageSourceInfo();
    void RestorePageSourceInfo(const SourceInfo& info);
    // The last-write time of the item's storage at the last save; 0 when it could not be read.
    std::uint64_t GetModificationTime() const { return m_modificationTime; }

    // --- Class-library slots.
    // Without an own sub-storage the storage pointer is cleared first: the root is the
    // document's.
    void Release(OLECLOSE dwCloseOption = OLECLOSE_NOSAVE) override;
    // The page item's creation; then a server item takes the new object.
    HRESULT CreateEmbeddedPage(IStorage* pStorage, LPARAM lParam, BOOL bInit) override;

    // --- The item interface.
    HRESULT OpenStorage(IStorage* pStorage) override;
    void CloseStorage() override;
    // The page item's save, then the modification time is read again.
    void SaveItem(IStorage* pStorage, BOOL bRemember, BOOL bSameAsLoad) override;
    // In a notebook: the page item's Delete.
    int Delete(BOOL bSave) override;
    void SetNameString(const CString& name) override;

protected:
    // A wrapper of the page's source record; null when the page has none.
    std::unique_ptr<OPageObject> NewSourceRecord();
    // The modification time read from the item's storage (Stat).
    void RefreshModificationTime();
    // The page object saved into the root of an embedded page document, its linked data
    // saved with it.
    void SaveEmbedded(IStorage* pStorage);

    OCVDPageServerItem* m_pServerItem = nullptr;
    DWORD m_dwFlags = kPageOwnStorage;
    std::uint64_t m_modificationTime = 0;
};
