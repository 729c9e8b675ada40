/*
 * Keeps one fit equation as a text in a notebook: it makes or opens the item's sub-storage, packs
 * the text into a stream there on saving and unpacks it on opening. CreateInNotebook provides the
 * storage, CheckVersion loads the text and refuses the item if that fails, and SaveItem writes the
 * text and clears the modified state. A static set of live items, kept by constructor and
 * destructor, lets a pointer be checked without being followed. The picking wizard is told when a
 * text is set through SetFitText and when an item is destroyed.
 */
#include "regression/fit_doc_item.h"

#include "notebook/notebook_doc.h"
#include "notebook/notebook_entry.h"
#include "notebook/notebook_ids.h"
#include "notebook/notebook_summary_info.h"
#include "notebook/picking_wizard.h"
#include "regression/regression_ids.h"
#include "util/run_length.h"

#include "platform/classlib/exception.h"
#include "platform/classlib/globals.h"
#include "platform/classlib/ole_stream_file.h"
#include "platform/win/text_encoding.h"
#include "platform/win/window.h"

#include <cstdio>
#include <memory>
#include <unordered_set>

IMPLEMENT_DYNCREATE(OFitDocItem, OPlainDocItem)

namespace {

// The sub-storage a save into another root makes.
constexpr DWORD kCreateSubStorage = STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE | STGM_TRANSACTED;
constexpr UINT kWriteContents = CFile::modeCreate | CFile::modeWrite | CFile::shareExclusive;
constexpr UINT kReadContents = CFile::modeRead | CFile::shareExclusive;

constexpr char kDefaultNameBase[] = "Equation ";

// The longest element name of a compound file, in bytes of a name the program makes.
constexpr std::size_t kMaxStorageName = 31;

// A sub-storage name for the item: the item's name cut so that the suffix fits, with a number
// before the suffix when another entry uses that name already (the cut can make two names
// alike).
CString StorageNameFor(ONotebookDoc& doc, const CString& name) {
    auto used = [&doc](const std::string& candidate) {
        CObList* entries = doc.GetEntryList();
        for (POSITION pos = entries ? entries->GetHeadPosition() : nullptr; pos;) {
            const auto* entry = static_cast<ONotebookEntry*>(entries->GetNext(pos));
            if (win::EqualNoCase(static_cast<const char*>(entry->GetStorageName()), candidate))
                return true;
        }
        return false;
    };
    // room leaves out the terminator, hence the extra byte in the buffer.
    auto cut = [](const char* text, std::size_t room) {
        std::string buffer(room + 1, '\0');
        buffer.resize(win::CopyTextCut(text, buffer.data(), buffer.size()));
        return buffer;
    };
    const std::size_t suffix = sizeof kFitStorageSuffix - 1;
    std::string candidate = cut(name, kMaxStorageName - suffix) + kFitStorageSuffix;
    // The number takes its room from the name: with a suffix of 4 bytes the first try keeps up to
    // 27 bytes of the name, the number 2 leaves 26 and the number 10 leaves 25.
    for (int number = 2; used(candidate); ++number) {
        const std::string tag = std::to_string(number);
        candidate = cut(name, kMaxStorageName - suffix - tag.size()) + tag + kFitStorageSuffix;
    }
    return CString(candidate.c_str());
}

// The fit text of packed or plain bytes read from a file or stream: at most kMaxFitContents
// bytes, else nothing.
bool ReadAll(CFile& file, std::string& bytes) {
    // Checked before the buffer is sized, so an oversized file is refused without allocating for
    // it.
    const ULONGLONG length = file.GetLength();
    if (length > kMaxFitContents)
        return false;
    bytes.resize(static_cast<std::size_t>(length));
    // Read may give fewer bytes than asked for, so it is repeated until the buffer is full or it
    // gives 0; the buffer is then cut to what came.
    UINT read = 0;
    while (read < bytes.size()) {
        const UINT got = file.Read(bytes.data() + read, static_cast<UINT>(bytes.size() - read));
        if (got == 0)
            break;
        read += got;
    }
    bytes.resize(read);
    return true;
}

// The fit items that exist, so that a pointer that travelled in a posted message is checked
// before it is used.
std::unordered_set<const void*>& LiveItems() {
    static std::unordered_set<const void*> items;
    return items;
}

} // namespace

OFitDocItem::OFitDocItem(ONotebookDoc* pDoc)
    : OPlainDocItem(pDoc, kCurrentMajorVersion, kCurrentMinorVersion) {
    LiveItems().insert(this);
}

BOOL OFitDocItem::IsLive(const void* pItem) {
    return pItem && LiveItems().count(pItem) != 0;
}

OFitDocItem::~OFitDocItem() {
    // The item leaves the live set first, so IsLive already answers FALSE while the wizard and the
    // document are being told.
    LiveItems().erase(this);
    if (OPickingWizardNotices* wizard = GetPickingWizardNotices())
        wizard->OnFitItemDestroyed(kEntryRegression, this);
    if (ONotebookDoc* doc = GetNotebookDoc())
        doc->ForgetItem(this);
    if (m_lpStorage) {
        m_lpStorage->Release();
        m_lpStorage = nullptr;
    }
    SetPendingStorage(nullptr);
}

BOOL OFitDocItem::CreateInNotebook(LPCSTR lpszName, BOOL bPlace, BOOL /*bFlag1*/, BOOL /*bFlag2*/) {
    ONotebookDoc* doc = GetNotebookDoc();
    if (!doc)
        return FALSE;
    CString name;
    MakeDefaultName(lpszName, name);
    SetNameString(name);
    // Without bPlace the item is taken to exist already: its storage is opened under the item's
    // name and no entry is added.
    if (!bPlace) {
        m_lpStorage = doc->OpenItemStorage(name);
        SetFlags(0);
        return m_lpStorage != nullptr;
    }
    // A name in use is refused before any storage is made: a new sub-storage would replace
    // the one of the entry that has the name.
    if (doc->FindEntry(name))
        return FALSE;
    const CString storageName = StorageNameFor(*doc, name);
    IStorage* storage = doc->CreateItemStorage(storageName);
    // If the entry cannot be added, the new storage is released and then its element is destroyed
    // in the root, so that no storage stays behind without an entry.
    if (!storage || !doc->AddFitEntry(name, storageName)) {
        if (storage) {
            storage->Release();
            if (IStorage* root = doc->GetRootStorage())
                root->DestroyElement(storageName);
        }
        return FALSE;
    }
    // The item now holds the storage's reference and releases it in the destructor.
    m_lpStorage = storage;
    SetFlags(1);
    m_bModified = TRUE;
    return TRUE;
}

// Marks the item modified and tells the wizard. Loading from a storage sets m_text directly and
// does neither.
void OFitDocItem::SetFitText(std::string text) {
    m_text = std::move(text);
    m_bModified = TRUE;
    if (OPickingWizardNotices* wizard = GetPickingWizardNotices())
        wizard->OnFitItemChanged(kEntryRegression, this);
}

int OFitDocItem::SetName(const CString& name) {
    SetNameString(name);
    m_bModified = TRUE;
    return 1;
}

int OFitDocItem::Delete(BOOL bSave) {
    ONotebookDoc* doc = GetNotebookDoc();
    // Saving comes before anything is given up: when SaveItem throws, neither the release nor the
    // delete is reached. After a normal return the item is gone and the caller must not use it.
    if (bSave && doc && (IsModified() || GetFlags() != 0)) {
        SaveItem(nullptr, FALSE, TRUE);
        ReleaseStorage(FALSE);
        SetFlags(0);
        doc->SetModifiedFlag(TRUE);
    }
    delete this;
    return kItemDeleted;
}

// Failures leave by an exception. The item needs an entry under its present name, and the packed
// length, flags and modified mark are updated here only after the commit has succeeded.
void OFitDocItem::SaveItem(IStorage* pStorage, BOOL /*bRemember*/, BOOL bSameAsLoad) {
    ONotebookDoc* doc = GetNotebookDoc();
    ONotebookEntry* entry = doc ? doc->FindEntry(GetName()) : nullptr;
    if (!entry)
        AfxThrowFileException(CFileException::generic);
    IStorage* target = BeginItemSave(pStorage, bSameAsLoad, *entry, kCreateSubStorage);
    BYTE* packed = nullptr;
    const DWORD length = PackRunLength(&packed, reinterpret_cast<const BYTE*>(m_text.data()),
                                       static_cast<DWORD>(m_text.size()));
    // Owns the packed bytes from here on, so they are freed on the throwing paths too.
    const std::unique_ptr<BYTE[]> owned(packed);
    // A length of 0 is a failure only for a text that is not empty. An empty text makes an empty
    // stream, which LoadContents reads back as an empty text.
    if (!m_text.empty() && length == 0)
        AfxThrowMemoryException();
    {
        COleStreamFile file;
        CFileException error;
        if (!file.CreateStream(target, kFitContentsStream, kWriteContents, &error))
            AfxThrowFileException(error.m_cause, error.m_lOsError);
        if (length)
            file.Write(packed, length);
        file.Close();
    }
    // In a transacted storage the stream written above is kept only once this commit succeeds.
    const HRESULT committed = target->Commit(STGC_DEFAULT);
    if (FAILED(committed))
        AfxThrowOleException(committed);
    m_nPackedLength = length;
    SetFlags(0);
    m_bModified = FALSE;
}

// m_text and m_nPackedLength change only after reading and unpacking have succeeded, so a FALSE
// leaves the old text in place.
BOOL OFitDocItem::LoadContents(IStorage* pStorage) {
    if (!pStorage)
        return FALSE;
    COleStreamFile file;
    if (!file.OpenStream(pStorage, kFitContentsStream, kReadContents))
        return FALSE;
    std::string packed;
    try {
        if (!ReadAll(file, packed))
            return FALSE;
    } catch (CException* e) {
        e->Delete();
        return FALSE;
    }
    if (packed.empty()) {
        m_text.clear();
        m_nPackedLength = 0;
        return TRUE;
    }
    BYTE* unpacked = nullptr;
    const DWORD length = UnpackRunLength(&unpacked, reinterpret_cast<const BYTE*>(packed.data()),
                                         static_cast<DWORD>(packed.size()));
    const std::unique_ptr<BYTE[]> owned(unpacked);
    // Packed bytes were present, so an unpacked length of 0 means failure. The limit is tested
    // again because a small packed stream can unpack to a far longer text.
    if (length == 0 || length > kMaxFitContents)
        return FALSE;
    m_text = win::DecodeStoredText(std::string_view(reinterpret_cast<const char*>(unpacked), length));
    m_nPackedLength = static_cast<DWORD>(packed.size());
    return TRUE;
}

// Takes the bytes as plain text, without unpacking, unlike the stream of a storage; text is left
// alone on failure.
BOOL OFitDocItem::ReadFitText(CFile& file, std::string& text) {
    std::string bytes;
    try {
        if (!ReadAll(file, bytes))
            return FALSE;
    } catch (CException* e) {
        e->Delete();
        return FALSE;
    }
    text = win::DecodeStoredText(bytes);
    return TRUE;
}

BOOL OFitDocItem::LoadContents(CFile& file) {
    std::string text;
    if (!ReadFitText(file, text))
        return FALSE;
    // Going through SetFitText makes a text read from a file count as an unsaved change.
    SetFitText(std::move(text));
    return TRUE;
}

// The entry's details and the base class's check come first; the contents are read only if both
// pass.
BOOL OFitDocItem::CheckVersion() {
    ONotebookDoc* doc = GetNotebookDoc();
    if (doc && !LoadEntryInfo(doc->FindEntry(GetName())))
        return FALSE;
    if (!OPlainDocItem::CheckVersion())
        return FALSE;
    // An equation that cannot be read whole is not opened as an empty one: it stays as it is.
    if (!LoadContents(m_lpStorage) || m_text.empty()) {
        ReportUnreadable();
        return FALSE;
    }
    m_bModified = FALSE;
    return TRUE;
}

OItemVersion OFitDocItem::GetSaveVersion() {
    ONotebookDoc* doc = GetNotebookDoc();
    if (!doc)
        return OItemVersion::Current();
    const OItemVersion& version = doc->GetVersion();
    // A notebook with a higher minor version than this item knows gets the item's own current
    // version instead of the notebook's.
    if (version.m_nMinorLong > kCurrentMinorVersion)
        return OItemVersion(kCurrentMajorVersion, kCurrentMinorVersion);
    return version;
}

WORD OFitDocItem::GetNextNameNumber() {
    ONotebookDoc* doc = GetNotebookDoc();
    return doc ? doc->NextNameNumber(kEntryRegression) : 1;
}

void OFitDocItem::MakeDefaultName(LPCSTR lpszName, CString& rName) {
    if (lpszName && *lpszName) {
        rName = lpszName;
        return;
    }
    ONotebookDoc* doc = GetNotebookDoc();
    // Draws numbers until the name is free, which relies on the document giving a new number at
    // each call. Without a document the first pass ends the loop with "Equation 1".
    do {
        char number[16];
        std::snprintf(number, sizeof number, "%u", static_cast<unsigned>(GetNextNameNumber()));
        rName = kDefaultNameBase;
        rName += number;
    } while (doc && doc->HasEntry(rName));
}
