// The graph pages that draw from a worksheet: a page is tied to the worksheet through its
// linked-data record in the page engine (which names the worksheet's sheet) and through the
// page item, which keeps the worksheet as its data source.

#include "worksheet/dw_doc_item.h"

#include "engines/pagewin/attributes_api.h"
#include "engines/pagewin/messages_api.h"
#include "page/page_client_item.h"
#include "util/error_report.h"
#include "worksheet/data_source_pages.h"

#include <vector>

namespace {

constexpr const char* kSource = "DWDOCITM";

LONG Report(LONG code, LONG line) {
    ErrorReport report(code, kSource, line);
    return report.GetCode();
}

// The report of an engine refusal: running out of memory has its own message.
LONG ReportEngineFailure(DWORD result, LONG line) {
    return Report(result == pagewin::kErrorNoMemory ? kErrorMemory : kErrorInternal, line);
}

OPageClientItem* AsPageItem(CObject* object) {
    return dynamic_cast<OPageClientItem*>(object);
}

} // namespace

LONG ODWDocItem::LinkToPage(OPageClientItem* pPage) {
    if (!pPage)
        return Report(kErrorInternal, 716);
    OPageLink link(*pPage);
    if (!link.page.IsValid())
        return Report(kErrorInternal, 720);
    if (!link.RecordIsValid())
        return Report(kErrorInternal, 727);
    if (m_nWorksheet == 0)
        return Report(kErrorInternal, 733);
    if (const DWORD result = link.record.SetDword(pagewin::kLinkDataSheet, m_nWorksheet))
        return ReportEngineFailure(result, 739);
    if (const DWORD result = link.record.SetDword(pagewin::kLinkSheet, m_nWorksheet))
        return ReportEngineFailure(result, 744);
    pPage->SendPageMessage(pagewin::message::kLinkWorksheet, 1,
                           reinterpret_cast<LPARAM>(GetWorksheetWindow()));
    // A page has one worksheet: the one it drew from before lets it go, so that its going
    // later does not cut the page off from this one.
    if (ODWDocItem* previous = pPage->GetDataWorksheet(); previous && previous != this)
        previous->RemoveDependent(static_cast<CObject*>(pPage));
    pPage->SetDataWorksheet(this);
    pPage->SetTitle();
    AddDependent(static_cast<CObject*>(pPage));
    return kErrorNone;
}

void ODWDocItem::ConnectToPage(ONotebookItem* pPageItem) {
    RelinkPage(dynamic_cast<OPageClientItem*>(pPageItem));
}

void ODWDocItem::RelinkPage(OPageClientItem* pPage) {
    if (pPage)
        LinkPageToSheet(*pPage, m_nWorksheet, GetWorksheetWindow());
}

void ODWDocItem::ReleaseDependents() {
    // A page that loses its worksheet keeps what it drew and stops reading the sheet; its
    // window title no longer names the worksheet.
    std::vector<OPageClientItem*> pages;
    for (POSITION pos = m_dependents.GetHeadPosition(); pos;)
        if (OPageClientItem* page = AsPageItem(m_dependents.GetNext(pos)))
            pages.push_back(page);
    m_dependents.RemoveAll();
    for (OPageClientItem* page : pages) {
        if (page->GetDataWorksheet() != this)
            continue;
        UnlinkPageFromSheet(*page);
        page->SetDataWorksheet(nullptr);
        page->SetTitle();
    }
}
