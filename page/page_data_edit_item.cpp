/*
 * Sets up the worksheet window that feeds a page and takes it down again. The page is reached
 * through the head of the dependents list, and the page's engine objects through its window, so a
 * saving Delete needs both still in place. All checks that can refuse come before the first thing
 * is detached; after that the deletion runs to its end.
 */
#include "page/page_data_edit_item.h"

#include "page/page_client_item.h"
#include "page/page_client_item_view.h"
#include "page/page_object.h"

#include "engines/pagewin/messages_api.h"
#include "engines/sheetgrid/grid_requests_api.h"
#include "platform/classlib/frame.h"
#include "util/error_report.h"
#include "worksheet/dw_item_view.h"

IMPLEMENT_DYNCREATE(OPageDataEditItem, ODWDocItem)

namespace {

constexpr const char* kSource = "PGWDATA";
constexpr LONG kMemoryLine = 63;
constexpr LONG kInternalLine = 65;

} // namespace

OPageDataEditItem::OPageDataEditItem(ONotebookDoc* pDoc) : ODWDocItem(pDoc) {}

OPageDataEditItem::~OPageDataEditItem() = default;

void OPageDataEditItem::SaveItem(IStorage*, BOOL, BOOL) {}

void OPageDataEditItem::CloseStorage() {}

BOOL OPageDataEditItem::CreateInDocument(LPCSTR lpszName, BOOL bMakeVisible) {
    CFrameWnd* frame = CreateFrame(bMakeVisible);
    if (!frame)
        return FALSE;
    SetNameString(lpszName ? lpszName : "");
    auto* view = dynamic_cast<ODWItemView*>(m_pView);
    if (!view || view->CreateWorksheetWindow() != 0) {
        DestroyFrame(frame);
        // The view goes with the frame, so its pointer is cleared and not left dangling.
        m_pView = nullptr;
        return FALSE;
    }
    // The worksheet window answers this, so it has to exist by now; the handle is the low 16 bits
    // of the answer.
    SetWorksheetHandle(LOWORD(SendToWorksheet(grid::kSheetHandle, 0)));
    SetFlags(1);
    return TRUE;
}

OPageClientItem* OPageDataEditItem::GetPageItem() {
    CObList* dependents = GetDependents();
    if (dependents->IsEmpty())
        return nullptr;
    return dynamic_cast<OPageClientItem*>(dependents->GetHead());
}

int OPageDataEditItem::Delete(BOOL bSave) {
    OPageClientItem* page = GetPageItem();
    // Without saving, no link is marked and a missing page is no obstacle.
    if (bSave) {
        if (!page)
            return kItemDeleteRefused;
        OPageClientItemView* view = page->GetPageView();
        const HWND pageWindow = view ? view->GetPageWindow() : nullptr;
        // A handle of 0 would make a new object: only existing ones are wrapped.
        const auto pageHandle =
            static_cast<pagewin::Handle>(page->SendPageMessage(pagewin::message::kPage, 0, 0));
        if (!pageWindow || !pageHandle)
            return kItemDeleteRefused;
        // Wrapping an existing handle takes no ownership, so the page and its link survive when
        // these wrappers go out of scope.
        OPageObject pageObject(static_cast<int>(pagewin::Kind::Page), pageWindow, pageHandle);
        if (!pageObject.IsValid())
            return kItemDeleteRefused;
        const auto linkHandle = static_cast<pagewin::Handle>(pageObject.GetAttr(pagewin::kPageDataLink, 0));
        if (!linkHandle)
            return kItemDeleteRefused;
        OPageObject link(static_cast<int>(pagewin::Kind::LinkedData), pageWindow, linkHandle);
        if (!link.IsValid())
            return kItemDeleteRefused;
        const DWORD result = link.SetDword(pagewin::kLinkState, pagewin::kLinkUnlinked);
        if (result != pagewin::kResultOk) {
            if (result == pagewin::kErrorNoMemory)
                ErrorReport report(kErrorMemory, kSource, kMemoryLine);
            else
                ErrorReport report(kErrorInternal, kSource, kInternalLine);
            return kItemDeleteRefused;
        }
    }
    // Comes before CloseView, so the page window lets go of the worksheet window while that still
    // exists.
    if (page)
        page->SendPageMessage(pagewin::message::kLinkWorksheet, 1, 0);
    CloseView();
    if (page) {
        RemoveDependent(page);
        page->SetDataWorksheet(nullptr);
    }
    // Needs an item made with new; past this point no member may be touched.
    delete this;
    return kItemDeleted;
}
