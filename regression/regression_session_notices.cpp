// What the program tells the regression session while its wizard runs: a regression entry
// opened, a fit item changed or gone, a notebook closing, the picked view closing.
#include "regression/regression_session.h"

#include "engines/curvefit/curvefit_api.h"
#include "notebook/notebook_doc.h"
#include "notebook/notebook_entry.h"
#include "regression/fit_doc_item.h"

// Keeps the session's links to its library notebook and picked fit item in step with what happens
// to them outside the wizard. Taking an item sets both links and then the equation. A changed item
// has its variables reread and the earlier outcome dropped, while a destroyed item or a closing
// notebook clears the links and returns the wizard to its library step. The BOOL handlers answer
// FALSE when the notice doesn't concern this session.
void ORegressionSession::TakeFitItem(OFitDocItem* pItem) {
    ONotebookDoc* doc = pItem ? pItem->GetNotebookDoc() : nullptr;
    if (!doc)
        return;
    if (doc != m_pLibraryDoc) {
        CloseLibrary();
        m_pLibraryDoc = doc;
        m_strLibraryPath = doc->GetPathName();
        ListEquations();
    }
    m_pFitItem = pItem;
    CString section;
    if (ONotebookEntry* entry = doc->FindEntry(pItem->GetName())) {
        if (ONotebookEntry* owner = entry->GetOwner(); owner && !owner->IsNotebook())
            section = owner->GetName();
    }
    SetEquation(section, pItem->GetName());
}

BOOL ORegressionSession::OnFitItemChanged(OFitDocItem* pItem) {
    if (!pItem || m_equationText.empty() || pItem->GetFitText() == m_equationText)
        return FALSE;
    // An item matches by pointer, or by notebook and name, which also covers an equation set
    // without an item being taken.
    const bool chosen = pItem == m_pFitItem ||
                        (pItem->GetNotebookDoc() == m_pLibraryDoc && pItem->GetName() == m_strEquation);
    if (!chosen)
        return FALSE;
    ReadVariables();
    m_outcome = WizardFitOutcome();
    return TRUE;
}

BOOL ORegressionSession::OnFitItemDestroyed(OFitDocItem* pItem) {
    if (!pItem || pItem != m_pFitItem)
        return FALSE;
    // Cleared first, so that ForgetLibrary makes no call through an item that is being destroyed.
    m_pFitItem = nullptr;
    if (pItem->GetNotebookDoc() == m_pLibraryDoc)
        ForgetLibrary();
    SetStep(kFitLibraryStep);
    return TRUE;
}

BOOL ORegressionSession::OnNotebookGone(ONotebookDoc* pDoc) {
    if (!pDoc || pDoc != m_pLibraryDoc)
        return FALSE;
    ForgetLibrary();
    SetStep(kFitLibraryStep);
    return TRUE;
}

void ORegressionSession::ForgetLibrary() {
    // Must run while m_pLibraryDoc still holds the old notebook, since the item is matched against
    // it.
    if (m_pFitItem && m_pFitItem->GetNotebookDoc() == m_pLibraryDoc)
        m_pFitItem = nullptr;
    // The notebook is going by another hand: the session must not close it again.
    if (m_pOwnedLibrary.get() == m_pLibraryDoc)
        (void)m_pOwnedLibrary.release();
    m_pLibraryDoc = nullptr;
    m_equations.clear();
    m_strLibraryPath.Empty();
    SetEquation(CString(), CString());
}

void ORegressionSession::OnPickedViewClosing() {
    m_pPickedView = nullptr;
    m_columns.clear();
    if (auto setWorksheet = curvefit::Entry<curvefit::Ordinal::SetWorksheet>())
        setWorksheet(m_nFitHandle, nullptr);
}
