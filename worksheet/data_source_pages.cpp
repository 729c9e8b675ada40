/*
 * Links graph pages to a worksheet engine sheet, and retitles or closes the pages in an item's
 * list. Linking goes through OPageLink, which asks the page window for its page handle and then
 * reads the linked-data record from that page. The record is changed before the page window and
 * view hear of the grid window, so a refused sheet leaves both as they were.
 */
#include "worksheet/data_source_pages.h"

#include "engines/pagewin/messages_api.h"
#include "notebook/item_view.h"
#include "notebook/notebook_item.h"
#include "page/page_client_item.h"
#include "page/page_client_item_view.h"

#include "platform/classlib/frame.h"

#include <vector>

namespace {

constexpr int kPageKind = static_cast<int>(pagewin::Kind::Page);
constexpr int kLinkKind = static_cast<int>(pagewin::Kind::LinkedData);

} // namespace

OPageLink::OPageLink(OPageClientItem& pageItem)
    : page(kPageKind, nullptr,
           static_cast<pagewin::Handle>(pageItem.SendPageMessage(pagewin::message::kPage, 0, 0))) {
    if (page.IsValid())
        record.Attach(static_cast<pagewin::Handle>(page.GetAttr(pagewin::kPageDataLink, 0)),
                      page.GetHandle());
}

BOOL OPageLink::RecordIsValid() const {
    // The kind is checked too, since a valid handle may belong to another kind of object.
    return record.IsValid() && record.GetKind() == kLinkKind;
}

BOOL LinkPageToSheet(OPageClientItem& page, WORD sheet, HWND gridWindow) {
    if (sheet == 0)
        return FALSE;
    OPageLink link(page);
    // The order matters: the sheet is written only once the page and its record have passed, and a
    // non-zero answer counts as a refusal.
    if (!link.page.IsValid() || !link.RecordIsValid() ||
        link.record.SetDword(pagewin::kLinkSheet, sheet) != 0)
        return FALSE;
    page.SendPageMessage(pagewin::message::kLinkWorksheet, 1, reinterpret_cast<LPARAM>(gridWindow));
    // A page without such a view still counts as linked.
    if (auto* view = dynamic_cast<OPageClientItemView*>(page.GetView()))
        view->SetWorksheetWindow(gridWindow);
    return TRUE;
}

void UnlinkPageFromSheet(OPageClientItem& page) {
    page.SendPageMessage(pagewin::message::kLinkWorksheet, 1, 0);
}

void RetitlePages(const CObList& pages, const CString& sourceName) {
    for (POSITION pos = pages.GetHeadPosition(); pos;) {
        auto* page = dynamic_cast<ONotebookItem*>(pages.GetNext(pos));
        OItemView* view = page ? page->GetView() : nullptr;
        CFrameWnd* frame = view ? view->GetParentFrame() : nullptr;
        if (!frame)
            continue;
        CString title = page->GetName();
        title += " - ";
        title += sourceName;
        frame->SetWindowText(title);
    }
}

int DeletePages(CObList& pages, BOOL bSave) {
    // Each page takes itself out of the list as it goes, so the walk is over a copy.
    std::vector<CObject*> copy;
    for (POSITION pos = pages.GetHeadPosition(); pos;)
        copy.push_back(pages.GetNext(pos));
    for (CObject* object : copy) {
        auto* page = dynamic_cast<ONotebookItem*>(object);
        if (!page)
            continue;
        if (page->Delete(bSave) == kItemDeleteRefused)
            return kItemDeleteRefused;
        // The page may already have left the list, so it is looked up again by pointer value
        // alone. If the second of three pages refuses, the first is gone and the other two remain.
        if (POSITION pos = pages.Find(object))
            pages.RemoveAt(pos);
    }
    return kItemDeleted;
}
