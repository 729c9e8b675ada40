// The notebook's regression items.
#include "notebook/notebook_doc.h"

#include "notebook/item_view.h"
#include "notebook/nbk_browser.h"
#include "notebook/notebook_entry.h"
#include "notebook/picking_wizard.h"
#include "regression/fit_doc_item.h"
#include "regression/regression_dialog.h"
#include "regression/regression_ids.h"

#include "app/notebook_app.h"
#include "app/private_messages.h"
#include "engines/curvefit/curvefit_api.h"

#include "platform/classlib/exception.h"
#include "platform/classlib/file.h"
#include "platform/classlib/globals.h"
#include "platform/classlib/string.h"

#include <string>

// Creates regression items in a notebook, from an imported file or from the regression dialog, and
// starts a regression from an existing entry. Both creation paths go through AddFitItem, which
// settles the section and builds the item; they then put the equation text in the item, mark the
// change and call Delete(TRUE) as their last use of it. Opening goes the other way: the entry
// yields an item, which is handed to the picking wizard, a posted view message or the application.
OFitDocItem* ONotebookDoc::NewFitItem() {
    return new OFitDocItem(this);
}

// Settles the section first and makes the item second, so a section conflict returns before any
// item exists. On success the item passes to the caller through ppItem, if one was given.
BOOL ONotebookDoc::AddFitItem(LPCSTR lpszName, LPCSTR lpszSection, BOOL bPlace, OFitDocItem** ppItem,
                              BOOL bFlag1, BOOL bFlag2) {
    // Cleared before any early return, so a caller sees null after every failure.
    if (ppItem)
        *ppItem = nullptr;
    // Without bPlace, lpszSection is ignored and the fit section stays as it was.
    if (bPlace) {
        CString sectionName = lpszSection ? lpszSection : "";
        // In a fit library the user section replaces whatever section the caller named.
        if (IsFitLibrary())
            sectionName = CString::Loaded(IDS_FIT_USER_SECTION);
        ONotebookEntry* section = nullptr;
        if (sectionName.IsEmpty()) {
            // With no name the selection decides: a selected section is used itself, an item gives
            // its owner, and the notebook or no selection gets a new section. The current entry
            // stands in when there is no browser.
            ONotebookEntry* selected = m_pBrowser ? m_pBrowser->GetSelectionEntry() : m_pCurrentEntry;
            if (!selected || selected->IsNotebook())
                section = AddSection(nullptr);
            else
                section = selected->IsSection() ? selected : selected->GetOwner();
        } else if (ONotebookEntry* named = FindEntry(sectionName)) {
            // An entry of another kind may already bear the name; the call then stops instead of
            // adding a section with the same name.
            if (!named->IsSection()) {
                AfxMessageBox(IDS_FIT_SECTION_CONFLICT);
                return FALSE;
            }
            section = named;
        } else {
            section = AddSection(sectionName);
        }
        if (!section) {
            AfxMessageBox(IDS_FIT_SECTION_FAILED);
            return FALSE;
        }
        SetFitSection(section);
    }
    OFitDocItem* item = NewFitItem();
    if (!item)
        return FALSE;
    BOOL made = FALSE;
    try {
        made = item->CreateInNotebook(lpszName, bPlace, bFlag1, bFlag2);
    } catch (CException* e) {
        // The exception ends here and made stays FALSE, so a throw and a plain refusal share the
        // cleanup below.
        e->Delete();
    }
    if (!made) {
        delete item;
        return FALSE;
    }
    if (ppItem)
        *ppItem = item;
    return TRUE;
}

BOOL ONotebookDoc::ImportFitFile(LPCSTR lpszPath) {
    CFile file;
    if (!lpszPath || !file.Open(lpszPath, CFile::modeRead | CFile::shareDenyWrite))
        return FALSE;
    // The text is read before the item is made, so a file that cannot be read leaves no empty
    // equation behind.
    std::string text;
    if (!OFitDocItem::ReadFitText(file, text))
        return FALSE;
    OFitDocItem* item = nullptr;
    if (!AddFitItem(nullptr, nullptr, TRUE, &item, TRUE, FALSE))
        return FALSE;
    item->SetFitText(std::move(text));
    // The item was added without a name, so its entry is found by the name the item reports, and
    // this happens before Delete.
    if (ONotebookEntry* entry = FindEntry(item->GetName()))
        SetEntryModified(entry, TRUE, FALSE);
    item->Delete(TRUE);
    return TRUE;
}

BOOL ONotebookDoc::NewRegressionItem() {
    auto open = curvefit::Entry<curvefit::Ordinal::Open>();
    auto close = curvefit::Entry<curvefit::Ordinal::Close>();
    auto textToKeep = curvefit::Entry<curvefit::Ordinal::TextToKeep>();
    WORD fit = 0;
    // The entry points are tested first, so open runs only when close and textToKeep are there
    // too.
    if (!open || !close || !textToKeep || open(&fit, AfxGetInstanceHandle(), 1, 1) != curvefit::kDone)
        return FALSE;
    ONotebookApp* app = GetNotebookApp();
    BOOL made = FALSE;
    CString name;
    // One fit handle serves every round. A retry shows the dialog again with the name last
    // entered; cancel or success breaks out to the single close below.
    for (;;) {
        // The new equation has no data to run on, so Run stays disabled.
        CRegressionDialog dialog(name, CString(), fit, FALSE, app ? app->GetMainWnd() : nullptr);
        if (dialog.DoModal() != IDOK)
            break;
        name = dialog.GetEquationName();
        std::string text;
        textToKeep(fit, &text, 1);
        if (text.empty()) {
            AfxMessageBox(IDS_NO_FIT_TEXT);
            continue;
        }
        OFitDocItem* item = nullptr;
        if (!AddFitItem(name, nullptr, TRUE, &item, TRUE, FALSE)) {
            AfxMessageBox(IDS_FIT_STORAGE_FAILED);
            continue;
        }
        item->SetFitText(std::move(text));
        item->SetModified(TRUE);
        item->Delete(TRUE);
        MarkNotebookModified();
        made = TRUE;
        break;
    }
    close(fit, 0);
    return made;
}

BOOL ONotebookDoc::OpenFitEntry(ONotebookEntry* pEntry) {
    if (!pEntry || !pEntry->IsFitItem())
        return FALSE;
    ONotebookItem* opened = nullptr;
    // An item already open is reused. The pointer is cleared before OpenEntry, so nothing left by
    // a failed lookup is taken for the result.
    if (!FindNotebookItem(pEntry->GetName(), &opened) || !opened) {
        opened = nullptr;
        if (!OpenEntry(pEntry, &opened, TRUE))
            return FALSE;
    }
    auto* item = dynamic_cast<OFitDocItem*>(opened);
    if (!item)
        return FALSE;
    // A picking wizard takes precedence: it gets the item and no view is sent a message.
    if (OPickingWizardNotices* wizard = GetPickingWizardNotices()) {
        wizard->OnFitEntryOpening(kEntryRegression, item);
        return TRUE;
    }
    // The regression starts from the view the user works in: the active notebook's graph
    // page, else its worksheet. The item travels in the message and is checked on arrival.
    ONotebookApp* app = GetNotebookApp();
    ONotebookDoc* active = app ? app->GetActiveNotebook() : nullptr;
    if (!active)
        active = this;
    const auto param = reinterpret_cast<LPARAM>(item);
    if (ONotebookItem* page = active->GetCurrentOtherItem(); page && page->GetView()) {
        // PostMessage only queues the request, so TRUE here means the start was asked for, not
        // that the regression ran.
        page->GetView()->PostMessage(OVM_STARTFIT, 0, param);
        return TRUE;
    }
    if (OItemView* data = active->GetCurrentDataView()) {
        data->PostMessage(OVM_STARTFIT2, 0, param);
        return TRUE;
    }
    if (app && app->RunNonlinearRegression(nullptr, item))
        return TRUE;
    // The wizard may already have let the item go with its session.
    if (OFitDocItem::IsLive(item))
        item->Delete(FALSE);
    return FALSE;
}
