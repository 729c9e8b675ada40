// The two ways a worksheet item comes into a notebook: a new worksheet (or the worksheet of
// an entry being opened), and a new entry for a sheet the worksheet engine holds already.
#include "worksheet/dw_doc_item.h"

#include "engines/sheetgrid/grid_requests_api.h"
#include "notebook/new_item_frame.h"
#include "notebook/notebook_doc.h"
#include "notebook/notebook_entry.h"
#include "platform/classlib/frame.h"
#include "worksheet/dw_item_view.h"

void ODWDocItem::DestroyFrame(CFrameWnd* pFrame) {
    if (pFrame)
        pFrame->DestroyWindow();
}

// Settles both names before any storage exists: CreateNamedFrame fills in the item name and the
// suffix is appended to it, so an item named "Data1" gets the storage name "Data1ONB". Without a
// frame storageName is left as it was.
CFrameWnd* ODWDocItem::BeginCreation(LPCSTR lpszName, BOOL bMakeVisible, CString& storageName) {
    CString name;
    CFrameWnd* frame = CreateNamedFrame(*this, lpszName, bMakeVisible, name);
    if (frame) {
        storageName = name;
        storageName += kWorksheetStorageSuffix;
    }
    return frame;
}

IStorage* ODWDocItem::CreateStorageAndEntry(const CString& storageName) {
    ONotebookDoc* doc = GetNotebookDoc();
    IStorage* storage = doc->CreateItemStorage(storageName);
    if (!storage)
        return nullptr;
    if (!doc->AddWorksheetEntry(GetName(), storageName)) {
        // The entry was refused, so the element just made must not stay behind in the notebook
        // file. The reference held here is released first, then the root storage destroys the
        // element by name.
        storage->Release();
        if (IStorage* root = doc->GetRootStorage())
            root->DestroyElement(storageName);
        return nullptr;
    }
    return storage;
}

IStorage* ODWDocItem::CreateInNotebook(LPCSTR lpszName, BOOL bCreateStorage, BOOL bMakeVisible,
                                       BOOL bKeepFrame) {
    CString storageName;
    CFrameWnd* frame = BeginCreation(lpszName, bMakeVisible, storageName);
    if (!frame)
        return nullptr;
    ONotebookDoc* doc = GetNotebookDoc();

    auto* view = dynamic_cast<ODWItemView*>(m_pView);
    if (!view || view->CreateWorksheetWindow() != 0) {
        DestroyFrame(frame);
        return nullptr;
    }
    // The engine picked the sheet while making the window, so the handle has to be asked of the
    // window. This must follow CreateWorksheetWindow, since a request without a window answers 0.
    SetWorksheetHandle(LOWORD(SendToWorksheet(grid::kSheetHandle, 0)));

    IStorage* storage = nullptr;
    if (bCreateStorage) {
        storage = CreateStorageAndEntry(storageName);
        if (!storage) {
            if (!bKeepFrame)
                DestroyFrame(frame);
            return nullptr;
        }
        m_lpStorage = storage;
        SetFlags(1);
        SetModified(FALSE);
    } else {
        // An existing entry is looked up by the item name alone; the suffixed storageName serves
        // only new storages. No cells are read here, that is the work of CheckVersion.
        storage = doc->OpenItemStorage(GetName());
        if (!storage) {
            // The caller takes the item for not made: its frame goes with it.
            DestroyFrame(frame);
            return nullptr;
        }
        m_lpStorage = storage;
        SetFlags(0);
    }

    ShowAsCurrent();
    return storage;
}

IStorage* ODWDocItem::CreateInNotebookEx(WORD nWorksheet, int /*nUnused*/, BOOL bMakeVisible) {
    CString storageName;
    CFrameWnd* frame = BeginCreation(nullptr, bMakeVisible, storageName);
    if (!frame)
        return nullptr;
    ONotebookDoc* doc = GetNotebookDoc();

    // The caller already knows the handle, so it is stored before there is a window, and the view
    // then attaches a window to that same sheet.
    SetWorksheetHandle(nWorksheet);
    auto* view = dynamic_cast<ODWItemView*>(m_pView);
    if (!view || view->AttachWorksheetWindow(nWorksheet) != 0) {
        DestroyFrame(frame);
        return nullptr;
    }
    // Made only after the window stands, so a failed attach leaves no entry or sub-storage to take
    // back.
    IStorage* storage = CreateStorageAndEntry(storageName);
    if (!storage) {
        DestroyFrame(frame);
        return nullptr;
    }
    m_lpStorage = storage;
    doc->MarkNotebookModified();
    SetFlags(1);
    doc->SetCurrentItem(this, TRUE);
    if (ONotebookEntry* entry = doc->FindEntry(GetName()))
        doc->ShowItem(entry, TRUE, TRUE);
    return storage;
}
