#pragma once
// Items and views for the scenarios that route requests to a notebook's current item: an
// item that makes itself its notebook's current worksheet, Excel worksheet or graph page,
// shown by a view of the item view classes that logs the private messages it receives.

#include "notebook/item_view.h"
#include "notebook/plain_doc_item.h"

#include <cstddef>
#include <vector>

class CFrameWnd;

namespace routing {

enum class Kind { Worksheet, Excel, Page };

// Every item joins the notebook's item list, so the notebook's close deletes it with its
// window. None has changes, none is ever written.
class RoutingItem : public OPlainDocItem {
public:
    RoutingItem(ONotebookDoc* doc, Kind kind);
    ~RoutingItem() override;

    OItemVersion GetSaveVersion() override;
    BOOL IsModified() override { return FALSE; }
    void SetModified(BOOL) override {}
    CDocTemplate* GetDocTemplate() override { return nullptr; }
    WORD GetNextNameNumber() override { return 1; }
    void SaveItem(IStorage* pStorage, BOOL bRemember, BOOL bSameAsLoad) override;
    // A worksheet stores itself as the current worksheet and clears the others; an Excel
    // worksheet only stores itself, so both data sources can be set at once; a graph page
    // is the current other item.
    void ReportDataSource(ONotebookItem** ws, ONotebookItem** xl, ONotebookItem** other) override;
    void ClearDataSource(ONotebookItem** ws, ONotebookItem** xl, ONotebookItem** other) override;

private:
    Kind kind_;
};

struct Received {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    bool operator==(const Received&) const = default;
};

// A view that logs the messages it receives, the private ones (WM_USER and above) with their
// parameters, then handles them as its base does.
template <class Base>
class LoggingView : public Base {
public:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        messages.push_back(message);
        if (message >= WM_USER)
            received.push_back({message, wParam, lParam});
        return Base::WindowProc(message, wParam, lParam);
    }
    std::vector<UINT> messages;
    std::vector<Received> received;
};

using DataView = LoggingView<ODataView>;
using PageView = LoggingView<OPickeeView>;

// An item of the kind in the notebook, shown by a view in a frame of its own at the screen
// rectangle; the item is made the notebook's current item. The view is a data view for the
// worksheet kinds and a pickee view for a graph page.
struct ItemWindow {
    RoutingItem* item = nullptr;
    OItemView* view = nullptr;
    HWND frame = nullptr;
    const std::vector<Received>& received() const;
    // How many times the view received the message.
    std::size_t count(UINT message) const;
};
ItemWindow OpenItemWindow(ONotebookDoc* doc, Kind kind, const RECT& screen);

} // namespace routing
