// The notebook's compound file: probing, opening, and the streams of the root.

#include "notebook/nbk_browser.h"
#include "notebook/notebook_doc.h"
#include "notebook/notebook_entry.h"
#include "notebook/notebook_item.h"
#include "notebook/notebook_summary_info.h"

#include "app/notebook_app.h"
#include "platform/classlib/archive.h"
#include "platform/classlib/exception.h"
#include "platform/classlib/globals.h"
#include "platform/classlib/ole_stream_file.h"
#include "platform/classlib/winapp.h"
#include "platform/classlib/wnd.h"
#include "platform/ole/compobj.h"

#include <cstdio>
#include <memory>

namespace {

// The probe opens a file read-only and exclusive; streams are read and written exclusive.
constexpr DWORD kProbeMode = STGM_TRANSACTED | STGM_SHARE_EXCLUSIVE | STGM_READ; // 0x10010
constexpr UINT kReadStream = CFile::modeReadWrite | CFile::shareExclusive;
constexpr UINT kWriteStream = CFile::modeCreate | CFile::modeWrite | CFile::shareExclusive;
constexpr int kStreamBufferSize = 4096;

// The first minor versions that change the file.
constexpr WORD kFirstNotebookInfoMinor = 3;     // the notebook-information stream
constexpr WORD kFirstFullNotebookInfoMinor = 5; // its count and full counter array
constexpr WORD kFirstOlderFlagsMinor = 6;       // flags in the older directory records
constexpr WORD kFirstPrefixedNamesMinor = 7;    // stream names with "ONB"
constexpr WORD kFirstLevelDirectoryMinor = 8;   // directory records with levels

// The deepest level the directory holds (0 the root to 4).
constexpr WORD kDirectoryLevels = 5;

constexpr const char* kStreamPrefix = "ONB";
constexpr const char* kPropertySetStream = "\005SummaryInformation";
constexpr const char* kDirectoryStream = "ONBDirectory";
constexpr const char* kOlderDirectoryStream = "Directory";
constexpr const char* kVersionStream = "ONBVersion";
constexpr const char* kOlderVersionStream = "Version";

// The eight bytes every compound file starts with.
constexpr unsigned char kCompoundFileSignature[8] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};

const char* BareStreamName(int nStreamId) {
    switch (nStreamId) {
    case kStreamVersion:
        return "Version";
    case kStreamDirectory:
        return "Directory";
    case kStreamSummary:
        return "SummaryInformation";
    case kStreamContents:
        return "Contents";
    case kStreamNotebookInfo:
        return "NotebookInfo";
    default:
        return nullptr;
    }
}

bool HasCompoundFileSignature(LPCSTR lpszPath) {
    std::FILE* file = std::fopen(lpszPath, "rb");
    if (!file)
        return false;
    unsigned char head[sizeof kCompoundFileSignature] = {};
    const std::size_t got = std::fread(head, 1, sizeof head, file);
    std::fclose(file);
    return got == sizeof head &&
           std::equal(std::begin(head), std::end(head), std::begin(kCompoundFileSignature));
}

// TRUE unless the storage answers that it holds no stream of that name.
bool HasStream(IStorage* storage, const char* name) {
    IStream* stream = nullptr;
    const HRESULT hr = storage->OpenStream(name, nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, 0, &stream);
    if (SUCCEEDED(hr))
        stream->Release();
    return hr != STG_E_FILENOTFOUND;
}

bool HasDirectoryStream(IStorage* storage) {
    for (const char* name : {kDirectoryStream, kOlderDirectoryStream}) {
        IStream* stream = nullptr;
        if (SUCCEEDED(storage->OpenStream(name, nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, 0, &stream))) {
            stream->Release();
            return true;
        }
    }
    return false;
}

void ThrowStreamError(const CFileException& error) {
    AfxThrowFileException(error.m_cause, error.m_lOsError, error.m_strFileName);
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Probing and opening.

BOOL ONotebookDoc::ProbeNotebookFile(LPCSTR lpszPath) {
    if (!lpszPath || !*lpszPath)
        return FALSE;
    IStorage* storage = nullptr;
    if (FAILED(StgOpenStorage(lpszPath, nullptr, kProbeMode, nullptr, 0, &storage))) {
        // A damaged notebook, or one another program holds, is still a notebook: its open
        // then fails with the right report instead of going down the import path.
        return HasCompoundFileSignature(lpszPath);
    }
    const bool notebook = HasDirectoryStream(storage);
    storage->Release();
    return notebook;
}

BOOL ONotebookDoc::IsNotebookFile(LPCSTR lpszPath) {
    if (lpszPath && *lpszPath)
        return ProbeNotebookFile(lpszPath);
    return m_lpRootStg && HasDirectoryStream(m_lpRootStg);
}

BOOL ONotebookDoc::OnOpenDocument(LPCSTR lpszPathName) {
    const bool hasPath = lpszPathName && *lpszPathName;
    if (!hasPath)
        return COleServerDoc::OnOpenDocument(lpszPathName);
    m_strDocumentPath = lpszPathName;
    // A filter chosen in File/Open reads the file, unless the file is a notebook: a file is
    // known by what it holds, whatever type the dialog showed.
    const ONotebookApp* app = dynamic_cast<ONotebookApp*>(AfxGetApp());
    if (app && !app->GetPendingOpenModule().empty() &&
        !(app->GetPendingOpenModule() == kDataImportModule && IsNotebookFile(lpszPathName))) {
        m_bOpenedNatively = FALSE;
        m_bImported = TRUE;
        return ImportFile(lpszPathName, TRUE, FALSE);
    }
    m_bOpenedNatively = TRUE;
    // A damaged notebook counts as one and fails as a notebook; a sound compound file of
    // another kind (a workbook, a page file) is imported like any other file.
    if (IsNotebookFile(lpszPathName)) {
        if (!COleServerDoc::OnOpenDocument(lpszPathName))
            return FALSE;
        m_bImported = FALSE;
        return TRUE;
    }
    if (IsOpenedOnRequest()) {
        AfxNoteReportedDocumentFailure();
        AfxMessageBox(IDS_NOT_A_TEMPLATE_FILE);
        return FALSE;
    }
    // Foreign files come in through the import filters.
    m_bImported = TRUE;
    return ImportFile(lpszPathName, TRUE, FALSE);
}

// ---------------------------------------------------------------------------------------------
// Streams.

CString ONotebookDoc::StreamName(int nStreamId) const {
    if (nStreamId == kStreamPropertySet)
        return kPropertySetStream;
    const char* bare = BareStreamName(nStreamId);
    if (!bare)
        return CString();
    CString name;
    if (m_version.m_nMinor >= kFirstPrefixedNamesMinor)
        name = kStreamPrefix;
    name += bare;
    return name;
}

void ONotebookDoc::LoadStream(IStorage* pStorage, int nStreamId, LPCSTR lpszName, CObject* pObject) {
    if (nStreamId == kStreamPropertySet)
        return;
    const CString name = lpszName ? CString(lpszName) : StreamName(nStreamId);
    if (name.IsEmpty() || !pStorage)
        return;
    COleStreamFile file;
    CFileException error;
    if (!file.OpenStream(pStorage, name, kReadStream, &error)) {
        if (error.m_cause != CFileException::fileNotFound)
            ThrowStreamError(error);
        if (nStreamId != kStreamVersion)
            return;
        // The version stream before the names had their prefix; then the prefixed name once
        // more. When neither opens, nothing is read.
        if (!file.OpenStream(pStorage, kOlderVersionStream, kReadStream, nullptr) &&
            !file.OpenStream(pStorage, kVersionStream, kReadStream, nullptr))
            return;
    }
    CArchive ar(&file, CArchive::load | CArchive::bNoFlushOnDelete, kStreamBufferSize);
    ar.m_pDocument = this;
    ar.m_bForceFlat = FALSE;
    SerializeStream(ar, nStreamId, pObject);
    ar.Close();
    file.Close();
}

void ONotebookDoc::SerializeStream(CArchive& ar, int nStreamId, CObject* pObject) {
    switch (nStreamId) {
    case kStreamVersion:
    case kStreamSummary:
        // Without a record of its own the version stream is the notebook's version.
        if (pObject)
            pObject->Serialize(ar);
        else if (nStreamId == kStreamVersion && ar.IsStoring())
            m_version.Serialize(ar);
        break;
    case kStreamDirectory:
        SerializeDirectory(ar);
        break;
    case kStreamNotebookInfo:
        SerializeNotebookInfo(ar);
        break;
    default:
        break;
    }
}

void ONotebookDoc::SaveStream(IStorage* pStorage, int nStreamId, LPCSTR lpszName, CObject* pObject) {
    CString name;
    if (lpszName) {
        name = lpszName;
    } else if (nStreamId == kStreamPropertySet) {
        name = kPropertySetStream;
    } else if (nStreamId != kStreamContents && BareStreamName(nStreamId)) {
        name = kStreamPrefix;
        name += BareStreamName(nStreamId);
    }
    if (name.IsEmpty() || !pStorage)
        return;
    COleStreamFile file;
    CFileException error;
    if (!file.CreateStream(pStorage, name, kWriteStream, &error))
        ThrowStreamError(error);
    if (nStreamId == kStreamPropertySet) {
        if (auto* summary = dynamic_cast<CNotebookSummaryInfo*>(pObject)) {
            const HRESULT hr = summary->WritePropertySet(file.GetStream());
            if (FAILED(hr))
                AfxThrowFileException(ole::FileExceptionCauseOf(hr), hr, name);
        }
    } else {
        CArchive ar(&file, CArchive::store | CArchive::bNoFlushOnDelete, kStreamBufferSize);
        ar.m_pDocument = this;
        ar.m_bForceFlat = FALSE;
        SerializeStream(ar, nStreamId, pObject);
        ar.Close();
    }
    file.Close();
    const HRESULT hr = pStorage->Commit(STGC_ONLYIFCURRENT);
    if (hr != S_OK)
        AfxThrowOleException(hr);
}

// ---------------------------------------------------------------------------------------------
// Notebook information: the default-name counters.

void ONotebookDoc::SerializeNotebookInfo(CArchive& ar) {
    if (ar.IsStoring()) {
        ar << m_nCounterCount;
        for (WORD index = 0; index < m_nCounterCount; ++index)
            ar << m_nameCounters[index];
        return;
    }
    const WORD minor = m_version.m_nMinor;
    if (minor < kFirstNotebookInfoMinor)
        return;
    if (minor < kFirstFullNotebookInfoMinor) {
        ar >> m_nameCounters[kEntrySection] >> m_nameCounters[kEntryWorksheet] >>
            m_nameCounters[kEntryGraphPage];
        m_nameCounters[kEntryExcelWorksheet] = m_nameCounters[kEntryWorksheet];
        return;
    }
    WORD count = 0;
    ar >> count;
    // Counters beyond the ten kinds this program knows are read past and dropped.
    for (WORD index = 0; index < count; ++index) {
        WORD value = 0;
        ar >> value;
        if (index < kNameCounterCount)
            m_nameCounters[index] = value;
    }
    m_nCounterCount = std::min<WORD>(count, kNameCounterCount);
}

// ---------------------------------------------------------------------------------------------
// The directory: the entries in tree order.

void ONotebookDoc::SerializeDirectory(CArchive& ar) {
    if (ar.IsStoring()) {
        ar << static_cast<WORD>(m_entries.GetCount());
        for (POSITION pos = m_entries.GetHeadPosition(); pos;) {
            auto* entry = static_cast<ONotebookEntry*>(m_entries.GetNext(pos));
            ar << static_cast<WORD>(entry->GetKind()) << entry->GetName() << entry->GetLevel()
               << entry->GetStorageName() << entry->GetFlags();
        }
        return;
    }
    WORD count = 0;
    ar >> count;
    // The root entry the new document made for itself gives way to the file's.
    if (!m_entries.IsEmpty()) {
        auto* made = static_cast<ONotebookEntry*>(m_entries.RemoveHead());
        if (m_pCurrentEntry == made)
            m_pCurrentEntry = nullptr;
        delete made;
    }
    // The browser's tree is built once from the whole directory, not after every entry.
    struct ReadingDirectory {
        BOOL& flag;
        explicit ReadingDirectory(BOOL& reading) : flag(reading) { flag = TRUE; }
        ~ReadingDirectory() { flag = FALSE; }
    };
    {
        ReadingDirectory reading(m_bReadingDirectory);
        if (m_version.m_nMinor >= kFirstLevelDirectoryMinor)
            ReadDirectoryCurrent(ar, count);
        else
            ReadDirectoryOlder(ar, count);
    }
    if (m_pBrowser)
        m_pBrowser->BuildTree(&m_entries);
}

void ONotebookDoc::ReadDirectoryCurrent(CArchive& ar, WORD count) {
    std::array<ONotebookEntry*, kDirectoryLevels> owners{};
    for (WORD index = 0; index < count; ++index) {
        WORD kind = 0;
        CString name;
        WORD level = 0;
        ar >> kind >> name >> level;
        if (level >= kDirectoryLevels)
            AfxThrowArchiveException(CArchiveException::badIndex);
        ONotebookEntry* owner = level > 0 ? owners[level - 1] : nullptr;
        std::unique_ptr<ONotebookEntry> entry(NewEntry(kind, name, this, owner));
        owners[level] = entry.get();
        // A deeper level's owner from before belongs to another branch.
        for (WORD deeper = static_cast<WORD>(level + 1); deeper < kDirectoryLevels; ++deeper)
            owners[deeper] = nullptr;
        CString storageName;
        WORD flags = 0;
        ar >> storageName >> flags;
        entry->SetStorageName(storageName);
        entry->SetFlags(flags);
        entry->Place();
        ONotebookEntry* placed = entry.release();
        if (kind == kEntryNotebook)
            m_strRootEntryName = placed->GetName();
    }
}

void ONotebookDoc::ReadDirectoryOlder(CArchive& ar, WORD count) {
    ONotebookEntry* root = nullptr;
    ONotebookEntry* owner = nullptr;
    for (WORD index = 0; index < count; ++index) {
        WORD kind = 0;
        CString name;
        ar >> kind >> name;
        if (kind == kEntrySection)
            owner = root;
        std::unique_ptr<ONotebookEntry> entry(NewEntry(kind, name, this, owner));
        if (kind == kEntryNotebook || kind == kEntrySection)
            owner = entry.get();
        if (kind == kEntryNotebook) {
            root = entry.get();
            m_strRootEntryName = name;
        }
        CString storageName;
        ar >> storageName;
        entry->SetStorageName(storageName);
        if (m_version.m_nMinor >= kFirstOlderFlagsMinor) {
            WORD flags = 0;
            ar >> flags;
            entry->SetFlags(flags);
        }
        entry->Place();
        entry.release();
    }
}

// ---------------------------------------------------------------------------------------------
// Reading and writing the root.

void ONotebookDoc::LoadFromStorage() {
    // A compound file without the notebook's version and directory is no notebook (another
    // program's file, or a notebook that lost its streams): read as one it would show empty,
    // and a save would put that over whatever the file still holds.
    if (!m_lpRootStg ||
        (!HasStream(m_lpRootStg, kVersionStream) && !HasStream(m_lpRootStg, kOlderVersionStream)))
        AfxThrowArchiveException(CArchiveException::badSchema);
    LoadStream(m_lpRootStg, kStreamVersion, nullptr, &m_version);
    if (m_version.m_nMajorLong > kHighestReadableMajor) {
        AfxMessageBox(IDS_NEWER_FILE);
        AfxThrowArchiveException(CArchiveException::badSchema);
    }
    if (!HasStream(m_lpRootStg, StreamName(kStreamDirectory)))
        AfxThrowArchiveException(CArchiveException::badSchema);
    m_bBareItemStreams = m_version.m_nMinor < kFirstPrefixedNamesMinor;
    RegisterNativeFormat(m_version);
    if (m_version.m_nMinorLong >= kFirstNotebookInfoMinor)
        LoadStream(m_lpRootStg, kStreamNotebookInfo, nullptr, nullptr);
    LoadStream(m_lpRootStg, kStreamDirectory, nullptr, nullptr);
    // Every save writes the notebook's own summary, so it is read now: a save of a notebook
    // whose summary was never shown keeps it.
    // A damaged summary costs only the summary.
    if (ONotebookEntry* root = GetRootEntry(); root && root->GetSummary()) {
        try {
            root->LoadInfo();
        } catch (CException* e) {
            e->Delete();
            root->ReplaceUnreadableSummary();
        }
    }
}

void ONotebookDoc::ReadItemInfos() {
    if (!m_bBareItemStreams || m_version.m_nMinor >= kFirstPrefixedNamesMinor)
        return;
    for (POSITION pos = m_entries.GetHeadPosition(); pos;) {
        auto* entry = static_cast<ONotebookEntry*>(m_entries.GetNext(pos));
        if (!entry->IsItem() || entry->IsInfoLoaded())
            continue;
        // An entry whose version cannot be read keeps its streams as they are.
        try {
            entry->LoadInfo();
        } catch (CException* e) {
            e->ReportError();
            e->Delete();
        }
    }
}

void ONotebookDoc::MoveToCurrentLayout() {
    if (m_version.m_nMinor >= kFirstLevelDirectoryMinor)
        return;
    m_version = OItemVersion::Current();
    SetDefaultNativeFormat();
}

void ONotebookDoc::SaveToStorage() {
    TakeSaveSnapshot();
    CWnd* main = AfxGetMainWnd();
    if (main)
        main->EnableWindow(FALSE);
    try {
        // The writer knows only the current directory layout: a notebook read from a file
        // older than it is written in the current version.
        MoveToCurrentLayout();
        SaveItems();
        CloseItemsLoadedForSave();
        SaveStream(m_lpRootStg, kStreamVersion, nullptr, &m_version);
        SaveStream(m_lpRootStg, kStreamNotebookInfo, nullptr, nullptr);
        SaveStream(m_lpRootStg, kStreamDirectory, nullptr, nullptr);
        if (ONotebookEntry* root = FindEntry(GetSummaryItemName())) {
            if (root->GetSummary()) {
                SaveStream(m_lpRootStg, kStreamSummary, nullptr, root->GetSummary());
                SaveStream(m_lpRootStg, kStreamPropertySet, nullptr, root->GetSummary());
            }
        }
        m_bOpenedNatively = TRUE;
        m_bImported = FALSE;
        if (GetClassFactory()) {
            HRESULT hr = WriteClassStg(m_lpRootStg, m_clsid);
            if (SUCCEEDED(hr))
                hr = WriteFmtUserTypeStg(m_lpRootStg, m_cfNative, m_strUserType);
            if (FAILED(hr))
                AfxThrowOleException(hr);
        }
        LeaveOutUnreadable();
        const HRESULT hr = m_lpRootStg->Commit(STGC_ONLYIFCURRENT);
        if (hr != S_OK)
            AfxThrowOleException(hr);
        if (m_nSavingMode == kSaveNormal)
            SetModifiedFlag(FALSE);
        m_bMovedToNewFile = m_bRemember && !m_bSameAsLoad;
    } catch (...) {
        if (main)
            main->EnableWindow(TRUE);
        CloseItemsLoadedForSave();
        RestoreChangedMarks();
        ReleasePlainItemStorages(FALSE);
        CommitItems(FALSE);
        throw;
    }
    if (main)
        main->EnableWindow(TRUE);
    if (m_nSavingMode == kSaveEarlierVersion || m_nSavingMode == kSaveCopy)
        RestoreChangedMarks();
}
