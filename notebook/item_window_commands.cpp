// Bringing the windows of the notebook's current items to the front.

#include "notebook/item_view.h"
#include "notebook/nbk_browser.h"
#include "notebook/notebook_doc.h"
#include "notebook/notebook_entry.h"
#include "notebook/notebook_item.h"
#include "notebook/view_page_worksheet_dialog.h"
#include "page/page_client_item.h"
#include "worksheet/dw_doc_item.h"

#include "engines/sheetgrid/sheetgrid_api.h"
#include "platform/classlib/frame.h"
#include "platform/classlib/globals.h"
#include "platform/classlib/winapp.h"

#include <cstring>

namespace {

// The program whose worksheets the linked-worksheet dialog offers.
constexpr const char* kLinkedProgramName = "Ambrell";

// A minimised item window is restored first; then its frame becomes the front window of
// its kind (the active child of the main window).
void BringItemWindowForward(ONotebookItem* pItem) {
    if (pItem->IsFrameIconic())
        pItem->ShowFrame(SW_RESTORE);
    OItemView* view = pItem->GetView();
    CFrameWnd* frame = view ? view->GetParentFrame() : nullptr;
    if (!frame)
        return;
    if (auto* child = dynamic_cast<CMDIChildWnd*>(frame))
        child->MDIActivate();
    else
        ::SetWindowPos(frame->GetSafeHwnd(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}

} // namespace

void ONotebookDoc::ShowCurrentWorksheet() {
    if (ONotebookItem* data = GetCurrentDataItem()) {
        BringItemWindowForward(data);
        return;
    }
    if (!dynamic_cast<OPageClientItem*>(m_pCurrentOther))
        return;
    CViewPageWorksheetDialog dialog(AfxGetMainWnd());
    if (dialog.DoModal() != IDOK)
        return;
    AttachWorksheetToPage(m_pCurrentOther, dialog.m_bNewSection);
}

ONotebookEntry* ONotebookDoc::AttachWorksheetToPage(ONotebookItem* pPageItem, BOOL bNewSection) {
    auto* page = dynamic_cast<OPageClientItem*>(pPageItem);
    if (!page || !m_pBrowser || page->GetDataSourceItem())
        return nullptr;
    if (bNewSection) {
        // The copy of the page in a section of its own stands for the page from here on; the
        // page itself is closed, saved.
        ONotebookEntry* entry = FindEntry(page->GetName());
        ONotebookEntry* section = entry ? AddSection(nullptr) : nullptr;
        ONotebookEntry* copy = section ? m_pBrowser->PasteEntry(section, entry) : nullptr;
        if (!copy)
            return nullptr;
        m_pBrowser->SelectEntry(copy);
        page->Delete(TRUE);
        ONotebookItem* reopened = nullptr;
        page = OpenEntry(copy, &reopened, TRUE) ? dynamic_cast<OPageClientItem*>(reopened) : nullptr;
        if (!page)
            return nullptr;
    }
    // The page asked for its worksheet, so the question about the section's pages is not put.
    const BOOL warn = m_bWarnOnSectionPages;
    m_bWarnOnSectionPages = FALSE;
    const BOOL made = NewWorksheet();
    m_bWarnOnSectionPages = warn;
    auto* worksheet = dynamic_cast<ODWDocItem*>(m_pCurrentWorksheet);
    if (!made || !worksheet || worksheet->LinkToPage(page) != 0)
        return nullptr;
    if (OItemView* view = page->GetView(); CFrameWnd* frame = view ? view->GetParentFrame() : nullptr) {
        CString title = page->GetName();
        title += " - ";
        title += worksheet->GetName();
        frame->SetWindowText(title);
    }
    return FindEntry(worksheet->GetName());
}

void ONotebookDoc::ShowCurrentPage() {
    if (m_pCurrentOther)
        BringItemWindowForward(m_pCurrentOther);
}

void ONotebookDoc::OpenLinkedWorksheet() {
    const auto dialog = sheetgrid::Entry<sheetgrid::Ordinal::LinkedSheetDialog>();
    if (!dialog)
        return;
    char programName[sheetgrid::kLinkedSheetNameBuffer] = {};
    std::strncpy(programName, kLinkedProgramName, sizeof(programName) - 1);
    sheetgrid::LinkedSheetResult result{};
    sheetgrid::LinkedSheetRequest request;
    request.flags = sheetgrid::kLinkedSheetFlags;
    request.programName = programName;
    request.result = &result;
    CWnd* mainWindow = AfxGetMainWnd();
    if (dialog(AfxGetInstanceHandle(), mainWindow ? mainWindow->GetSafeHwnd() : nullptr, 0, 0, 0, &request) ==
            1 &&
        result.sheet != 0)
        ShowWorksheetByHandle(result.sheet);
}

void ONotebookDoc::ShowWorksheetByHandle(WORD nWorksheet) {
    if (ODWDocItem* item = FindDWDocItemByHandle(nWorksheet)) {
        BringItemWindowForward(item);
        return;
    }
    ODWDocItem* item = nullptr;
    if (AddWorksheetEx(nWorksheet, &item, TRUE) && item)
        BringItemWindowForward(item);
}
