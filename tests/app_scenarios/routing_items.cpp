/*
 * Makes notebook items that do little more than claim or give up a place among the notebook's
 * three data source pointers, and opens each in a frame window of its own. OpenItemWindow creates
 * item, frame and view in that order, joins the view to the item, and only then makes the item
 * current. What the view logged is read back through ItemWindow, which casts the plain view
 * pointer to the logging type behind it.
 */
#include "routing_items.h"

#include "notebook/notebook_doc.h"
#include "notebook/notebook_ids.h"

#include "platform/classlib/exception.h"
#include "platform/classlib/frame.h"
#include "platform/classlib/ids.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace routing {

RoutingItem::RoutingItem(ONotebookDoc* doc, Kind kind)
    : OPlainDocItem(doc, kCurrentMajorVersion, kCurrentMinorVersion), kind_(kind) {}

RoutingItem::~RoutingItem() {
    if (ONotebookDoc* doc = GetNotebookDoc())
        doc->ForgetItem(this);
}

OItemVersion RoutingItem::GetSaveVersion() {
    return GetDocument()->GetVersion();
}

void RoutingItem::SaveItem(IStorage*, BOOL, BOOL) {
    // These items hold nothing to write; a save that reaches one is a fault of the scenario.
    ADD_FAILURE() << "a routing item was asked to save";
    AfxThrowFileException(CFileException::accessDenied, static_cast<LONG>(STG_E_ACCESSDENIED));
}

void RoutingItem::ReportDataSource(ONotebookItem** ws, ONotebookItem** xl, ONotebookItem** other) {
    // The order of reports matters: a worksheet followed by an Excel item leaves both ws and xl
    // set, while the reverse order ends with xl null.
    switch (kind_) {
    case Kind::Worksheet:
        *ws = this;
        *xl = nullptr;
        *other = nullptr;
        break;
    case Kind::Excel:
        *xl = this;
        break;
    case Kind::Page:
        *other = this;
        break;
    }
}

void RoutingItem::ClearDataSource(ONotebookItem** ws, ONotebookItem** xl, ONotebookItem** other) {
    // Only a pointer that still names this item is cleared, so a source that another item has
    // reported since then stays.
    for (ONotebookItem** pointer : {ws, xl, other}) {
        if (*pointer == this)
            *pointer = nullptr;
    }
}

const std::vector<Received>& ItemWindow::received() const {
    if (auto* data = dynamic_cast<DataView*>(view))
        return data->received;
    return dynamic_cast<PageView*>(view)->received;
}

std::size_t ItemWindow::count(UINT message) const {
    const auto* data = dynamic_cast<DataView*>(view);
    const std::vector<UINT>& messages = data ? data->messages : dynamic_cast<PageView*>(view)->messages;
    return static_cast<std::size_t>(std::count(messages.begin(), messages.end(), message));
}

ItemWindow OpenItemWindow(ONotebookDoc* doc, Kind kind, const RECT& screen) {
    ItemWindow window;
    window.item = new RoutingItem(doc, kind);
    auto* frame = new CFrameWnd;
    if (!frame->Create(nullptr, "Item", WS_OVERLAPPEDWINDOW | WS_VISIBLE, screen)) {
        ADD_FAILURE() << "no frame";
        // After a failure the item is set but the view is null, so callers check view before
        // asking for received() or count().
        return window;
    }
    window.frame = frame->GetSafeHwnd();
    CCreateContext context;
    context.m_pCurrentDoc = doc;
    // The two view classes are unrelated instances of one template, so one arm is cast to give the
    // conditional a common type.
    OItemView* view = kind == Kind::Page ? static_cast<OItemView*>(new PageView) : new DataView;
    CRect client;
    frame->GetClientRect(&client);
    if (!view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, client, frame, AFX_IDW_PANE_FIRST, &context)) {
        ADD_FAILURE() << "no view";
        return window;
    }
    window.view = view;
    window.item->AttachView(view);
    doc->SetCurrentItem(window.item, FALSE);
    return window;
}

} // namespace routing
