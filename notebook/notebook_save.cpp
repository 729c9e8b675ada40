// Saving a notebook: the save commands, the items' writing, earlier formats and backups.

#include "notebook/item_version.h"
#include "notebook/nbk_browser.h"
#include "notebook/notebook_doc.h"
#include "notebook/notebook_entry.h"
#include "notebook/notebook_item.h"
#include "notebook/plain_doc_item.h"
#include "notebook/save_version_dialog.h"

#include "app/notebook_app.h"
#include "app/wait_popup.h"
#include "platform/classlib/exception.h"
#include "platform/classlib/globals.h"
#include "platform/classlib/winapp.h"
#include "platform/ole/file_root.h"
#include "platform/ole/readable_copy.h"
#include "worksheet/dw_doc_item.h"

#include <algorithm>
#include <functional>
#include <set>
#include <vector>

namespace {

// The backup copy is a temporary compound file; the backup file replaces its target.
constexpr DWORD kBackupCopyMode =
    STGM_DELETEONRELEASE | STGM_TRANSACTED | STGM_SHARE_EXCLUSIVE | STGM_READWRITE; // 0x04010012
constexpr DWORD kBackupFileMode =
    STGM_CREATE | STGM_TRANSACTED | STGM_SHARE_EXCLUSIVE | STGM_READWRITE; // 0x00011012

bool SamePath(const CString& a, const CString& b) {
    if (a.IsEmpty() || b.IsEmpty())
        return false;
    const std::string canonicalA = ole::CanonicalPath(a.str());
    return !canonicalA.empty() && canonicalA == ole::CanonicalPath(b.str());
}

// Runs a save of a copy (Save Copy As, Send) with the notebook's saving mode and starting root
// set for writing a copy, and puts them back afterwards. A failure has been reported by the
// save.
void SaveCopyWith(int& savingMode, IStorage*& startingRoot, IStorage* root,
                  const std::function<void()>& save) {
    const int mode = savingMode;
    savingMode = kSaveCopy;
    const bool setStartingRoot = startingRoot == nullptr;
    if (setStartingRoot)
        startingRoot = root;
    try {
        save();
    } catch (CException* e) {
        e->Delete();
    }
    savingMode = mode;
    if (setStartingRoot)
        startingRoot = nullptr;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// The snapshot of what a save may have to give back.

void ONotebookDoc::TakeSaveSnapshot() {
    m_snapshot = SaveSnapshot{};
    m_snapshot.taken = true;
    for (POSITION pos = m_entries.GetHeadPosition(); pos;) {
        auto* entry = static_cast<ONotebookEntry*>(m_entries.GetNext(pos));
        m_snapshot.entryFlags.emplace_back(entry, entry->GetFlags());
    }
    for (POSITION pos = GetStartPosition(); pos;) {
        if (ONotebookItem* item = GetNextNotebookItem(pos)) {
            m_snapshot.loadedBefore.push_back(item);
            m_snapshot.items.push_back({item, item->IsModified(), item->GetFlags()});
        }
    }
}

void ONotebookDoc::RestoreChangedMarks() {
    if (!m_snapshot.taken)
        return;
    for (const auto& [entry, flags] : m_snapshot.entryFlags) {
        if (!(flags & kEntryChanged) || !m_entries.Find(entry))
            continue;
        entry->SetFlag(kEntryChanged, TRUE);
        if (m_pBrowser)
            m_pBrowser->SetEntryLabel(entry, TRUE);
        ONotebookItem* item = nullptr;
        if (FindNotebookItem(entry->GetName(), &item) && item)
            item->UpdateModifiedMark(entry);
    }
}

void ONotebookDoc::RestoreItemStates() {
    if (!m_snapshot.taken)
        return;
    for (const SaveSnapshot::ItemState& state : m_snapshot.items) {
        bool present = false;
        for (POSITION pos = GetStartPosition(); pos && !present;)
            present = GetNextNotebookItem(pos) == state.item;
        if (!present)
            continue;
        if (state.modified)
            state.item->SetModified(TRUE);
        state.item->SetFlags(state.flags);
    }
}

void ONotebookDoc::CloseItemsLoadedForSave() {
    if (!m_snapshot.taken)
        return;
    std::vector<ONotebookItem*> loadedNow;
    for (POSITION pos = GetStartPosition(); pos;) {
        if (ONotebookItem* item = GetNextNotebookItem(pos))
            loadedNow.push_back(item);
    }
    const std::vector<ONotebookItem*>& before = m_snapshot.loadedBefore;
    for (ONotebookItem* item : loadedNow) {
        if (std::find(before.begin(), before.end(), item) == before.end())
            item->Delete(FALSE);
    }
}

// ---------------------------------------------------------------------------------------------
// Writing the items.

void ONotebookDoc::SaveItems() {
    // Into another file: what is not loaded keeps its sub-storage by a copy of the starting
    // root, before the loaded items replace theirs. The copy goes element by element, so that
    // what cannot be read costs only itself.
    if (!m_bSameAsLoad && m_lpStartingRoot && m_lpRootStg != m_lpStartingRoot) {
        const HRESULT hr = ole::CopyReadableElements(m_lpStartingRoot, m_lpRootStg, &m_snapshot.leftOut);
        if (FAILED(hr))
            AfxThrowOleException(hr);
        m_snapshot.copiedRoot = true;
    }
    // A delete the browser still holds for Undo is finished in the root being written, so
    // the file keeps no sub-storage that no entry names; a copy written elsewhere only leaves
    // them out, and the open notebook can still undo.
    if (m_pBrowser) {
        ONotebookEntryList* undo = m_pBrowser->GetUndoList();
        if (m_nSavingMode == kSaveNormal)
            undo->DestroyStorages(m_lpRootStg);
        else if (m_lpRootStg != m_lpStartingRoot)
            undo->DestroyStoragesInCopy(m_lpRootStg);
    }
    std::vector<ONotebookEntry*> entries;
    for (POSITION pos = m_entries.GetHeadPosition(); pos;)
        entries.push_back(static_cast<ONotebookEntry*>(m_entries.GetNext(pos)));
    WaitPopup popup;
    if (popup.Create(CString::Loaded(IDS_SAVING_NOTEBOOK))) {
        popup.SetRange32(0, static_cast<int>(entries.size()));
        popup.SetStep(1);
    }
    for (ONotebookEntry* entry : entries) {
        if (popup.GetSafeHwnd())
            popup.StepIt();
        SaveEntry(entry);
    }
}

void ONotebookDoc::LeaveOutUnreadable() {
    // A copy has looked at every element already; what an item wrote after it is whole.
    std::vector<std::string> unreadable;
    if (m_snapshot.copiedRoot) {
        for (const std::string& path : m_snapshot.leftOut) {
            if (!ole::HasElementAt(m_lpRootStg, path))
                unreadable.push_back(path);
        }
    } else if (const HRESULT hr = ole::FindUnreadableElements(m_lpRootStg, &unreadable); FAILED(hr)) {
        AfxThrowOleException(hr);
    }
    if (unreadable.empty())
        return;
    // Named by their items, each once.
    std::vector<CString> names;
    for (const std::string& path : unreadable) {
        const std::string storage = path.substr(0, path.find('/'));
        CString name(path.c_str());
        for (POSITION pos = m_entries.GetHeadPosition(); pos;) {
            auto* entry = static_cast<ONotebookEntry*>(m_entries.GetNext(pos));
            if (entry->IsItem() && entry->GetStorageName().str() == storage)
                name = entry->GetName();
        }
        if (std::find(names.begin(), names.end(), name) == names.end())
            names.push_back(name);
    }
    CString list;
    for (const CString& name : names) {
        if (!list.IsEmpty())
            list += ", ";
        list += name;
    }
    CString prompt;
    AfxFormatString1(prompt, IDS_UNREADABLE_NOT_SAVED, list);
    if (AfxMessageBox(prompt, MB_OKCANCEL | MB_ICONEXCLAMATION) != IDOK)
        AfxThrowUserException();
    for (const std::string& path : unreadable) {
        const HRESULT destroyed = ole::DestroyElementAt(m_lpRootStg, path);
        if (FAILED(destroyed) && destroyed != STG_E_FILENOTFOUND)
            AfxThrowOleException(destroyed);
    }
}

void ONotebookDoc::SaveEntry(ONotebookEntry* pEntry) {
    const bool current =
        m_version.m_nMajorLong == kCurrentMajorVersion && m_version.m_nMinorLong == kCurrentMinorVersion;
    if (pEntry->IsItem()) {
        if (!current && LoadsForEarlierVersion(pEntry->GetKind()))
            EnsureItemLoaded(pEntry);
        const bool marked = (pEntry->GetFlags() & kEntryChanged) != 0;
        ONotebookItem* item = nullptr;
        if (FindNotebookItem(pEntry->GetName(), &item) && item) {
            pEntry->SetFlag(kEntryShown, TRUE);
            pEntry->SetFlag(kEntryMinimized, item->GetView() && item->IsFrameIconic());
            // Streams under the names of an older file are written again under the current ones.
            if (current) {
                if (item->IsModified() || item->GetFlags() != 0 || !m_bSameAsLoad || m_bBareItemStreams)
                    item->SaveItem(m_lpRootStg, m_bRemember, m_bSameAsLoad);
            } else {
                const bool changed = item->IsModified() || marked || !m_bSameAsLoad || m_bBareItemStreams;
                if (changed) {
                    item->SaveAsVersion(m_lpRootStg, m_bRemember, m_bSameAsLoad);
                } else if (m_nSavingMode == kSaveEarlierVersion) {
                    OItemVersion version = item->GetSaveVersion();
                    pEntry->SaveVersion(&version);
                }
            }
        } else {
            pEntry->SetFlag(kEntryShown, FALSE);
            if (m_bBareItemStreams) {
                // Its contents keep their older form, which its own version record names.
                if (pEntry->IsInfoLoaded())
                    pEntry->SaveInfo();
            } else if (!current && (marked || m_nSavingMode == kSaveEarlierVersion)) {
                SaveEarlierItemVersion(pEntry);
            }
        }
    }
    if (pEntry->GetFlags() & kEntryChanged) {
        pEntry->SetFlag(kEntryChanged, FALSE);
        if (m_pBrowser)
            m_pBrowser->SetEntryLabel(pEntry, FALSE);
    }
}

namespace {

// The version record a kind of item writes into a notebook of an earlier version, asked of
// the kind's own code without loading the item.
using ItemVersionRule = OItemVersion (*)(const OItemVersion& notebookVersion);
// An Excel worksheet's workbook is kept as it is in every format (no spreadsheet program runs
// here to write it in another), so its entry needs only the version record, and a workbook that
// cannot be read does not stop the save.
constexpr std::pair<int, ItemVersionRule> kEarlierItemVersions[] = {
    {kEntryWorksheet, &ItemVersionForNotebook},
    {kEntryExcelWorksheet, &ItemVersionForNotebook},
};

// Kinds whose earlier form only the loaded item can write.
constexpr int kLoadedForEarlierVersion[] = {kEntryGraphPage, kEntryReadOnlyReport, kEntryReport};

} // namespace

BOOL ONotebookDoc::LoadsForEarlierVersion(int nKind) {
    return std::find(std::begin(kLoadedForEarlierVersion), std::end(kLoadedForEarlierVersion), nKind) !=
           std::end(kLoadedForEarlierVersion);
}

void ONotebookDoc::EnsureItemLoaded(ONotebookEntry* pEntry) {
    ONotebookItem* item = nullptr;
    if (FindNotebookItem(pEntry->GetName(), &item) && item)
        return;
    if (OpenEntry(pEntry, &item, FALSE) && item)
        return;
    AfxMessageBox(IDS_UNABLE_TO_OPEN_ITEM_FOR_SAVE);
    AfxThrowUserException();
}

void ONotebookDoc::SaveEarlierItemVersion(ONotebookEntry* pEntry) {
    for (const auto& [kind, rule] : kEarlierItemVersions) {
        if (kind == pEntry->GetKind()) {
            OItemVersion version = rule(m_version);
            pEntry->SaveVersion(&version);
            return;
        }
    }
}

// ---------------------------------------------------------------------------------------------
// The class library's save, and the embedded save.

BOOL ONotebookDoc::OnSaveDocument(LPCSTR lpszPathName) {
    const bool hasPath = lpszPathName && *lpszPathName;
    if (hasPath && (m_nSavingMode == kSaveEarlierVersion || m_nSavingMode == kSaveCopy) &&
        SamePath(lpszPathName, m_strPathName)) {
        CString prompt;
        AfxFormatString1(prompt, IDS_FILE_IS_OPEN, lpszPathName);
        AfxMessageBox(prompt);
        m_bRemember = m_bSameAsLoad = TRUE;
        return FALSE;
    }
    // What a failed save gives back.
    const CString documentPath = m_strDocumentPath;
    const BOOL native = m_bOpenedNatively;
    const BOOL imported = m_bImported;
    const OItemVersion version = m_version;
    const CLIPFORMAT clipFormat = m_cfNative;
    const CString userType = m_strUserType;
    const CLSID clsid = m_clsid;

    // The items' streams under the names of an older file are read while the version
    // still names them.
    ReadItemInfos();
    if (hasPath)
        m_strDocumentPath = lpszPathName;
    m_bOlderFormatWarned = FALSE;
    const bool setStartingRoot = m_lpStartingRoot == nullptr;
    if (setStartingRoot)
        m_lpStartingRoot = m_lpRootStg;
    m_snapshot = SaveSnapshot{};
    const BOOL remember = m_bRemember;
    BOOL saved = FALSE;
    try {
        saved = COleServerDoc::OnSaveDocument(lpszPathName);
    } catch (...) {
        // Without a path the class library passes failures on.
        RestoreChangedMarks();
        RestoreItemStates();
        ReleasePlainItemStorages(FALSE);
        if (setStartingRoot)
            m_lpStartingRoot = nullptr;
        throw;
    }
    if (hasPath)
        ReleasePlainItemStorages(m_bMovedToNewFile && saved);
    if (!saved) {
        m_strDocumentPath = documentPath;
        m_bOpenedNatively = native;
        m_bImported = imported;
        m_bMovedToNewFile = FALSE;
        RestoreChangedMarks();
    }
    if (saved && remember) {
        // The notebook's own storage now holds every stream under the current names.
        m_bBareItemStreams = FALSE;
    } else {
        // A copy, or a failed save, leaves the notebook in the version its storage is in.
        m_version = version;
        m_cfNative = clipFormat;
        m_strUserType = userType;
        m_clsid = clsid;
    }
    if (!saved || !remember)
        RestoreItemStates();
    m_snapshot = SaveSnapshot{};
    if (setStartingRoot)
        m_lpStartingRoot = nullptr;
    return saved;
}

void ONotebookDoc::OnSaveEmbedding(LPSTORAGE lpStorage) {
    const bool setStartingRoot = m_lpStartingRoot == nullptr;
    if (setStartingRoot)
        m_lpStartingRoot = m_lpRootStg;
    m_snapshot = SaveSnapshot{};
    const BOOL sameAsLoad = m_bSameAsLoad;
    try {
        COleServerDoc::OnSaveEmbedding(lpStorage);
    } catch (...) {
        ReleasePlainItemStorages(FALSE);
        RestoreChangedMarks();
        RestoreItemStates();
        if (setStartingRoot)
            m_lpStartingRoot = nullptr;
        throw;
    }
    ReleasePlainItemStorages(FALSE);
    if (!sameAsLoad)
        RestoreItemStates();
    m_snapshot = SaveSnapshot{};
    if (setStartingRoot)
        m_lpStartingRoot = nullptr;
}

// ---------------------------------------------------------------------------------------------
// The path.

void ONotebookDoc::SetPathName(LPCSTR lpszPathName, BOOL bAddToMRU) {
    if (bAddToMRU) {
        if (ONotebookApp* app = GetNotebookApp())
            bAddToMRU = app->GetAddToRecentFileList();
    }
    COleServerDoc::SetPathName(lpszPathName, bAddToMRU);
}

// ---------------------------------------------------------------------------------------------
// The save commands.

BOOL ONotebookDoc::BackupEnabled() {
    CWinApp* app = AfxGetApp();
    return app && app->GetProfileInt(kProfileBackupFiles, kProfileBackupSave, 0) != 0;
}

void ONotebookDoc::OnFileSave() {
    SaveNotebook();
}

BOOL ONotebookDoc::SaveNotebook() {
    if (m_bImported)
        SetModifiedFlag(TRUE);
    if (ONotebookApp* app = GetNotebookApp())
        app->SetAddToRecentFileList(TRUE);
    const BOOL backup = BackupEnabled();
    if (!m_bOpenedNatively || m_bImported)
        return SaveNotebookAs();
    const BOOL saved = DoFileSave();
    if (!backup)
        return saved;
    // A failed save keeps the copy of the notebook as it was last saved: taking a new one now
    // would make the next backup file hold what this save could not write.
    if (!saved)
        return FALSE;
    if (m_lpBackupCopy) {
        WriteBackupFile();
        m_lpBackupCopy->Release();
        m_lpBackupCopy = nullptr;
    }
    MakeBackupCopy();
    return TRUE;
}

void ONotebookDoc::WriteBackupFile() {
    if (m_strPathName.IsEmpty())
        return;
    CWinApp* app = AfxGetApp();
    CString extension =
        app ? app->GetProfileString(kProfileBackupFiles, kProfileBackupExtension, kDefaultBackupExtension)
            : CString(kDefaultBackupExtension);
    if (!extension.IsEmpty() && extension[0] != '.') {
        CString dotted(".");
        dotted += extension;
        extension = dotted;
    }
    const std::string& path = m_strPathName.str();
    const std::size_t slash = path.find_last_of("/\\");
    const std::size_t dot = path.find_last_of('.');
    const std::size_t baseEnd =
        (dot != std::string::npos && (slash == std::string::npos || dot > slash)) ? dot : path.size();
    CString backupPath(path.substr(0, baseEnd));
    backupPath += extension;
    // A backup path that names the notebook itself would put the older copy over it.
    if (SamePath(backupPath, m_strPathName))
        return;
    IStorage* backup = nullptr;
    if (FAILED(StgCreateDocfile(backupPath, kBackupFileMode, 0, &backup)))
        return;
    if (SUCCEEDED(m_lpBackupCopy->CopyTo(0, nullptr, nullptr, backup)))
        backup->Commit(STGC_ONLYIFCURRENT);
    backup->Release();
}

void ONotebookDoc::MakeBackupCopy() {
    if (!BackupEnabled() || !m_lpRootStg)
        return;
    if (m_lpBackupCopy) {
        m_lpBackupCopy->Release();
        m_lpBackupCopy = nullptr;
    }
    IStorage* copy = nullptr;
    if (FAILED(StgCreateDocfile(nullptr, kBackupCopyMode, 0, &copy)))
        return;
    if (FAILED(m_lpRootStg->CopyTo(0, nullptr, nullptr, copy))) {
        copy->Release();
        return;
    }
    m_lpBackupCopy = copy;
}

void ONotebookDoc::OnFileSaveAs() {
    SaveNotebookAs();
}

BOOL ONotebookDoc::SaveNotebookAs() {
    const CString title = m_strTitle;
    const CString path = m_strPathName;
    if (m_bImported) {
        const int dot = m_strTitle.Find('.');
        if (dot >= 0)
            m_strTitle = m_strTitle.Left(dot);
        m_strPathName.Empty();
    }
    if (!m_bOpenedNatively) {
        m_strTitle = "*";
        m_strPathName.Empty();
    }
    if (ONotebookApp* app = GetNotebookApp())
        app->SetAddToRecentFileList(TRUE);
    if (!DoSave(nullptr, TRUE)) {
        m_strTitle = title;
        m_strPathName = path;
        return FALSE;
    }
    if (m_lpBackupCopy) {
        m_lpBackupCopy->Release();
        m_lpBackupCopy = nullptr;
    }
    MakeBackupCopy();
    return TRUE;
}

void ONotebookDoc::OnFileSaveCopyAs() {
    SaveCopyWith(m_nSavingMode, m_lpStartingRoot, m_lpRootStg, [this] { COleServerDoc::OnFileSaveCopyAs(); });
}

void ONotebookDoc::OnFileSend() {
    SaveCopyWith(m_nSavingMode, m_lpStartingRoot, m_lpRootStg, [this] { COleServerDoc::OnFileSendMail(); });
}

// ---------------------------------------------------------------------------------------------
// Earlier formats.

BOOL ONotebookDoc::SaveAsVersion(LPCSTR lpszPath, const NativeFormat& format) {
    ReadItemInfos();
    const OItemVersion version = m_version;
    const CLIPFORMAT clipFormat = m_cfNative;
    const CString userType = m_strUserType;
    const CLSID clsid = m_clsid;

    m_version = format.version;
    RegisterNativeFormat(m_version);
    const int mode = m_nSavingMode;
    m_nSavingMode = kSaveEarlierVersion;
    const bool setStartingRoot = m_lpStartingRoot == nullptr;
    if (setStartingRoot)
        m_lpStartingRoot = m_lpRootStg;
    IStorage* root = m_lpRootStg;
    const BOOL remember = m_bRemember;
    m_lpRootStg = nullptr;
    m_bRemember = FALSE;

    BOOL saved = FALSE;
    try {
        saved = DoSave(lpszPath, FALSE);
    } catch (CException* e) {
        e->Delete();
    }

    m_nSavingMode = mode;
    CommitItems(m_bMovedToNewFile);
    ReleasePlainItemStorages(m_bMovedToNewFile);
    m_bRemember = remember;
    if (setStartingRoot)
        m_lpStartingRoot = nullptr;
    if (m_lpRootStg && m_lpRootStg != root)
        m_lpRootStg->Release();
    m_lpRootStg = root;
    m_version = version;
    m_cfNative = clipFormat;
    m_strUserType = userType;
    m_clsid = clsid;
    return saved;
}

BOOL ONotebookDoc::ExportNotebook(LPCSTR lpszPath, LPCSTR lpszFormatName) {
    const int index = FindExportFormat(lpszFormatName);
    if (index >= static_cast<int>(GetNativeFormatTable().size()))
        return FALSE;
    return SaveAsVersion(lpszPath, GetFormatEntry(index));
}

// ---------------------------------------------------------------------------------------------
// After an open.

void ONotebookDoc::OnOpenComplete() {
    OnBecomeActive();
    if (m_bImported) {
        if (m_pCurrentOther)
            m_pCurrentOther->ActivateFrame();
        return;
    }
    MakeBackupCopy();
    if (m_pBrowser)
        ReopenItemWindows();
}

void ONotebookDoc::ReopenItemWindows() {
    ONotebookApp* app = GetNotebookApp();
    const BOOL retain = app ? app->GetRetainNotebookAppearance() : TRUE;
    // Opening an item runs the item's own code: the walk goes over a list of its own.
    std::vector<ONotebookEntry*> flagged;
    for (POSITION pos = m_entries.GetHeadPosition(); pos;) {
        auto* entry = static_cast<ONotebookEntry*>(m_entries.GetNext(pos));
        if (entry->IsItem() && entry->IsFlagged())
            flagged.push_back(entry);
    }
    // Each item is tried once: a page opens its worksheet first, and a page drawn from a
    // worksheet that was refused stays closed, so that the user hears of the damaged worksheet
    // once.
    std::set<ONotebookEntry*> tried;
    for (ONotebookEntry* entry : flagged) {
        if (!m_pBrowser || !m_entries.Find(entry))
            continue;
        ONotebookEntry* data =
            entry->GetKind() == kEntryGraphPage ? FindEntryInSection(entry, kEntryAnyWorksheet) : nullptr;
        ONotebookItem* item = nullptr;
        const bool dataRefused = data && tried.count(data) && !FindNotebookItem(data->GetName(), &item);
        if (retain && entry->IsNotFitItem() && !tried.count(entry) && !dataRefused)
            m_pBrowser->OpenItem(entry);
        tried.insert(entry);
        if (data)
            tried.insert(data);
        // An item that is not open now (not to be reopened, or refused) shows closed.
        if (!FindNotebookItem(entry->GetName(), &item))
            ShowItem(entry, FALSE);
    }
}

BOOL ONotebookDoc::QuerySaveVersion() {
    if (m_nSavingMode == kSaveEarlierVersion) {
        if (!m_bOlderFormatWarned)
            AfxMessageBox(IDS_UNSUPPORTED_FEATURES);
        m_bOlderFormatWarned = TRUE;
        return TRUE;
    }
    if (m_version.m_nMajor == kCurrentMajorVersion)
        return FALSE;
    m_bOlderFormatWarned = TRUE;
    CWinApp* app = AfxGetApp();
    CSaveVersionDialog dialog(app ? app->GetMainWnd() : nullptr);
    switch (dialog.DoModal()) {
    case IDC_SAVE_EARLIER_VERSION:
        m_bVersionAsked = TRUE;
        return TRUE;
    case IDC_SAVE_CURRENT_VERSION:
        m_version = OItemVersion::Current();
        SetDefaultNativeFormat();
        return FALSE;
    default:
        AfxThrowUserException();
    }
}
