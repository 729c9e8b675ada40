// The page view's page window: made over the view's client area, kept there, told the view's
// input and focus, and heard through the view's notification entry.
#include "page/page_client_item_view.h"

#include "notebook/notebook_doc.h"
#include "page/graph_page_object.h"
#include "page/page_client_item.h"
#include "util/message_box.h"
#include "util/process_property.h"

#include "engines/pagewin/attributes_api.h"
#include "engines/pagewin/messages_api.h"
#include "engines/pagewin/notices_api.h"
#include "engines/pagewin/pagewin_api.h"
#include "platform/classlib/gdi.h"
#include "platform/classlib/globals.h"
#include "platform/classlib/winapp.h"
#include "platform/classlib/wm_rows.h"
#include "platform/win/winapi.h"

// Keeps an engine-made child window in step with the view that hosts it. CreatePageWindow sets
// m_hPageWindow, which the size, move and show handlers test before touching the window. Paint,
// focus and key handlers translate or pass on their messages through SendItemMessage. Notices
// travel the other way: the static NotificationEntry finds the view from its window handle and
// calls OnPageNotify, whose non-zero answer stops the engine's action. OnDestroy ends it all in a
// fixed order: item, page window, wrapper, handles, then the base class.
IMPLEMENT_DYNCREATE(OPageClientItemView, OPickeeView)

BEGIN_MESSAGE_MAP(OPageClientItemView, OPickeeView)
    ON_WM_DESTROY()
    ON_WM_SHOWWINDOW()
    ON_WM_SIZE()
    ON_WM_ERASEBKGND()
    ON_WM_MOVE()
    ON_WM_PAINT()
    ON_WM_SETFOCUS()
    ON_WM_KILLFOCUS()
    ON_WM_KEYDOWN()
    ON_WM_KEYUP()
END_MESSAGE_MAP()

namespace {

// The style of the page window: a visible child.
constexpr DWORD kPageWindowStyle = 0x18000000;
// The word the page window hands back in each notice.
constexpr UINT kNotifyMessage = 17;
// The class library's first OLE verb command and the number of verb commands.
constexpr LPARAM kFirstVerbCommand = 0xE210;
constexpr LPARAM kVerbCount = 0x10;
// The question asked before the data of a plot is deleted.
constexpr UINT IDS_GRAPH_PAGE = 113;
constexpr UINT IDS_DELETE_GRAPH_TOO = 115;
// A pie's data is the whole of its graph: deleting it asks nothing.
constexpr LPARAM kPlotTypeWithoutGraph = static_cast<LPARAM>(pagewin::PlotKind::Pie);

// The profile switch that lets undo steps carry their labels.
constexpr char kUndoSection[] = "Undo";
constexpr char kGlobalUndoKey[] = "GlobalUndo";

// A null object or an engine without the entry reads as 0, the same as an attribute that is 0, so
// callers compare the result with the value they need.
LPARAM AttributeOf(pagewin::Handle object, UINT code) {
    auto* get = pagewin::Entry<pagewin::Ordinal::GetAttribute>();
    return get && object ? get(object, code, 0) : 0;
}

} // namespace

OPageClientItemView::OPageClientItemView() {
    CWinApp* app = AfxGetApp();
    // The default of 1 means that only an explicit 0 in the profile sets the flag; BeginUndoStep
    // then records without labels.
    if (app && app->GetProfileInt(kUndoSection, kGlobalUndoKey, 1) == 0)
        m_bUndoDisabled = TRUE;
}

// Defined here because the header only forward-declares OGraphPageObject, and the unique_ptr
// member needs the complete type to delete it.
OPageClientItemView::~OPageClientItemView() = default;

OPageClientItem* OPageClientItemView::GetPageItem() const {
    return dynamic_cast<OPageClientItem*>(m_pItem);
}

OGraphPageObject* OPageClientItemView::GetPageObject() {
    // The view owns the wrapper and OnDestroy deletes it, so a caller must not keep the pointer
    // beyond that.
    if (!m_pPageObject && m_hPageWindow)
        m_pPageObject = std::make_unique<OGraphPageObject>(m_hPageWindow);
    return m_pPageObject.get();
}

int OPageClientItemView::CreatePageWindow(LPCSTR lpszTitle, BOOL bShow, HWND hWorksheet) {
    CString title;
    if (lpszTitle) {
        title = lpszTitle;
    } else {
        // A saved notebook gives a title such as "C:\Work\a!Page 1"; one not yet saved has an
        // empty path, so its title stands before the "!".
        if (ONotebookDoc* doc = GetDocument())
            title = doc->GetPathName().IsEmpty() ? doc->GetTitle() : doc->GetPathName();
        title += "!";
        if (m_pItem)
            title += m_pItem->GetName();
    }
    m_hWorksheetWindow = hWorksheet;
    auto* create = pagewin::Entry<pagewin::Ordinal::CreatePageWindow>();
    CRect client;
    GetClientRect(&client);
    m_hPageWindow = create ? create(m_hWnd, title, client.left, client.top, client.Width(), client.Height(),
                                    hWorksheet, kPageWindowStyle)
                           : nullptr;
    if (!m_hPageWindow)
        return 1;
    // The message carries the address of this structure, so it is a member that lives as long as
    // the view, not a local that ends with this call.
    m_registration = pagewin::NotifyRegistration{m_hWnd, kNotifyMessage, &NotificationEntry, 0};
    SendItemMessage(pagewin::message::kRegisterNotify, 0, reinterpret_cast<LPARAM>(&m_registration));
    SendItemMessage(pagewin::message::kFirstVerb, 0, kFirstVerbCommand);
    SendItemMessage(pagewin::message::kVerbCount, 0, kVerbCount);
    // Every page starts at 50 %.
    OnZoom50();
    ::ShowWindow(m_hPageWindow, bShow ? SW_SHOW : SW_HIDE);
    if (bShow)
        UpdateWindow();
    return 0;
}

LRESULT OPageClientItemView::NotificationEntry(HWND hWnd, UINT nMessage, UINT nCode, pagewin::Handle object,
                                               LPARAM lParam) {
    // True while this thread handles a message sent from another thread. The question in
    // OnPageNotify would keep that sender waiting, so the notice is answered 0 and the action goes
    // on unasked.
    if (::InSendMessage())
        return 0;
    // The permanent map holds only windows attached to a class object, so a handle without one
    // gives null and the notice is answered 0.
    auto* view = dynamic_cast<OPageClientItemView*>(CWnd::FromHandlePermanent(hWnd));
    return view ? view->OnPageNotify(hWnd, nMessage, nCode, object, lParam) : 0;
}

LRESULT OPageClientItemView::OnPageNotify(HWND, UINT, UINT nCode, pagewin::Handle object, LPARAM) {
    if (nCode != static_cast<UINT>(pagewin::Notification::DeleteRequest))
        return 0;
    // The question needs three matches: the object is plot data, its parent is a plot, and that
    // plot is not a pie. The first test that fails returns 0 and lets the deletion go on.
    if (AttributeOf(object, pagewin::kObjectType) != static_cast<LPARAM>(pagewin::Kind::PlotData))
        return 0;
    const auto plot = static_cast<pagewin::Handle>(AttributeOf(object, pagewin::kParent));
    auto* kind = pagewin::Entry<pagewin::Ordinal::GetKind>();
    if (!kind || kind(plot) != static_cast<int>(pagewin::Kind::Plot) ||
        AttributeOf(plot, pagewin::kPlotKind) == kPlotTypeWithoutGraph)
        return 0;
    const int answer = ResMessageBox(m_hWnd, MAKEINTRESOURCE(IDS_GRAPH_PAGE), kLevelYes100, MB_YESNO,
                                     kHelpContextUnchanged, MAKEINTRESOURCE(IDS_DELETE_GRAPH_TOO));
    // Only an explicit No stops the deletion; every other result lets it proceed.
    return answer == IDNO ? 1 : 0;
}

DWORD OPageClientItemView::CopyViewOption(DWORD dwOption) {
    const DWORD previous = m_dwViewOption;
    m_dwViewOption = dwOption;
    return previous;
}

BOOL OPageClientItemView::IsSelected(const CObject* pDocItem) const {
    const auto* item = dynamic_cast<const CObject*>(GetPageItem());
    // Without the test of item, a null argument would match a view that has no page item.
    return item && item == pDocItem;
}

OItemView* OPageClientItemView::GetDataSourceView() {
    OPageClientItem* item = GetPageItem();
    if (!item)
        return nullptr;
    // An Excel source decides the result even when it has no view: the worksheet is not tried
    // after it.
    if (ONotebookItem* excel = item->GetDataExcelItem())
        return excel->GetView();
    if (ONotebookItem* worksheet = item->GetDataSourceItem())
        return worksheet->GetView();
    return nullptr;
}

// ---------------------------------------------------------------------------------------------
// Window messages.

void OPageClientItemView::OnDestroy() {
    // The page's object lives in the page window: the item lets go of it first.
    if (OPageClientItem* item = GetPageItem())
        item->Release(OLECLOSE_NOSAVE);
    if (m_hPageWindow) {
        if (auto* destroy = pagewin::Entry<pagewin::Ordinal::DestroyPageWindow>())
            destroy(m_hPageWindow);
    }
    // The wrapper and the handle are cleared together, because GetPageObject makes a new wrapper
    // as long as the handle is set.
    m_pPageObject.reset();
    m_hPageWindow = nullptr;
    m_hWorksheetWindow = nullptr;
    OPickeeView::OnDestroy();
}

void OPageClientItemView::OnShowWindow(BOOL bShow, UINT nStatus) {
    Default();
    if (m_hPageWindow)
        ::ShowWindow(m_hPageWindow, bShow ? SW_SHOW : SW_HIDE);
}

void OPageClientItemView::OnSize(UINT nType, int cx, int cy) {
    OPickeeView::OnSize(nType, cx, cy);
    if (m_hPageWindow)
        ::MoveWindow(m_hPageWindow, 0, 0, cx, cy, TRUE);
}

BOOL OPageClientItemView::OnEraseBkgnd(CDC* pDC) {
    return static_cast<BOOL>(
        SendItemMessage(WM_ERASEBKGND, reinterpret_cast<WPARAM>(pDC ? pDC->GetSafeHdc() : nullptr), 0));
}

void OPageClientItemView::OnMove(int, int) {
    Default();
    if (!m_hPageWindow)
        return;
    // A child's position is relative to its parent's client area, so the page window stays at 0,0
    // wherever the view moves and the new position passed in is not needed.
    CRect client;
    GetClientRect(&client);
    ::MoveWindow(m_hPageWindow, 0, 0, client.Width(), client.Height(), TRUE);
}

// The paint DC draws nothing but validates the view's update region; without it Windows would keep
// generating WM_PAINT. Its own braces end it before the page window is told to paint.
void OPageClientItemView::OnPaint() {
    { CPaintDC dc(this); }
    SendItemMessage(WM_PAINT, 0, 0);
}

void OPageClientItemView::OnSetFocus(CWnd* pOldWnd) {
    OPickeeView::OnSetFocus(pOldWnd);
    // The old window is null when the focus comes from outside the program's windows; nothing is
    // passed on then.
    if (pOldWnd)
        SendItemMessage(WM_SETFOCUS, reinterpret_cast<WPARAM>(pOldWnd->GetSafeHwnd()), 0);
}

void OPageClientItemView::OnKillFocus(CWnd* pNewWnd) {
    Default();
    SendItemMessage(WM_KILLFOCUS, reinterpret_cast<WPARAM>(pNewWnd ? pNewWnd->GetSafeHwnd() : nullptr), 0);
}

void OPageClientItemView::OnKeyDown(UINT nChar, UINT, UINT) {
    switch (nChar) {
    case VK_CONTROL:
        m_bControlDown = TRUE;
        break;
    case VK_LEFT:
        SendItemMessage(WM_HSCROLL, m_bControlDown ? SB_PAGELEFT : SB_LINELEFT, 0);
        break;
    case VK_RIGHT:
        SendItemMessage(WM_HSCROLL, m_bControlDown ? SB_PAGERIGHT : SB_LINERIGHT, 0);
        break;
    case VK_UP:
        // Ctrl changes only the horizontal arrows; vertical page steps have their own keys below.
        SendItemMessage(WM_VSCROLL, SB_LINEUP, 0);
        break;
    case VK_DOWN:
        SendItemMessage(WM_VSCROLL, SB_LINEDOWN, 0);
        break;
    case VK_PRIOR:
        SendItemMessage(WM_VSCROLL, SB_PAGEUP, 0);
        break;
    case VK_NEXT:
        SendItemMessage(WM_VSCROLL, SB_PAGEDOWN, 0);
        break;
    case VK_SPACE:
        // Ctrl+Space goes forward through the zoom table: 50 %, 100 %, 200 %, 400 %, fit, then 50
        // % again.
        if (m_bControlDown)
            StepZoom(1);
        break;
    default:
        break;
    }
}

void OPageClientItemView::OnKeyUp(UINT nChar, UINT, UINT) {
    if (nChar == VK_CONTROL)
        m_bControlDown = FALSE;
}
