// The page window's life: its class, its objects by handle, painting, zoom, the mouse and keys.

#include "engines/pagewin/window/page_window.h"

#include "engines/pagewin/io/page_stream.h"
#include "engines/pagewin/messages_api.h"
#include "engines/pagewin/model/attribute_access.h"
#include "engines/pagewin/model/graph_builder.h"
#include "engines/pagewin/model/graph_queries.h"
#include "engines/pagewin/notices_api.h"
#include "engines/pagewin/render/line_sets.h"
#include "engines/pagewin/render/page_painter.h"
#include "engines/sheetgrid/sheetgrid_api.h"

#include "platform/win/gdi.h"
#include "platform/win/owned_windows.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>

namespace pagewin {

// Runs a page window from creation to destruction. Messages enter through the window procedure,
// which finds the object that belongs to the handle; painting, mouse, keys and scrolling are
// handled here and the rest goes to the message table. Painting refills the map of drawn graph
// parts, which hit testing and the selection frames then read, so a click is judged against what
// was last drawn. The selection lives in the engine under the page's handle. A tool's drag runs
// from button down to button up, and the undo step is recorded just before the page is changed.
LRESULT CALLBACK PageProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

namespace {

constexpr int kMargin = 12;       // pixels around the page when it is fitted
constexpr int kLargestZoom = 400; // tens of percent: 4000 %
// The worksheet window's request for the sheet it shows (answered in the low word).
constexpr WPARAM kGridSheetRequest = 0x78;

win::OwnedWindows<PageWindow>& Windows() {
    static win::OwnedWindows<PageWindow> windows;
    return windows;
}

// The two words are read as signed, so a captured drag that goes left of or above the client area
// gives negative coordinates instead of values near 65535.
QPointF PointOf(LPARAM lParam) {
    return {static_cast<double>(GET_X_LPARAM(lParam)), static_cast<double>(GET_Y_LPARAM(lParam))};
}

// The rectangle (page coordinates) between two page points.
Rectangle Between(QPointF a, QPointF b) {
    // The second value takes the larger y and the fourth the smaller, whichever way the drag went:
    // (3000, 2000) and (1000, 5000) give {1000, 5000, 3000, 2000}.
    return {static_cast<std::int32_t>(std::lround(std::min(a.x(), b.x()))),
            static_cast<std::int32_t>(std::lround(std::max(a.y(), b.y()))),
            static_cast<std::int32_t>(std::lround(std::max(a.x(), b.x()))),
            static_cast<std::int32_t>(std::lround(std::min(a.y(), b.y())))};
}

} // namespace

CLSID PageWindow::ClassId() const {
    return classId_ ? *classId_ : kPageObjectClassId;
}

void PageWindow::AfterReplace() {
    PageEngine& engine = PageEngine::Instance();
    record_ = engine.Store().ChildOf(page_, Kind::SourceRecord);
    engine.Selection(page_).clear();
    engine.PruneSelections();
    // Repaint invalidates nothing without a window or during an import, but the page is marked for
    // redrawing in either case.
    engine.MarkForRedraw(page_);
    Repaint();
}

// Repaint only asks for a later WM_PAINT, so the pages are still marked when this returns, and
// Paint reports them drawn. A window in the middle of an import is counted too, although its
// client area is not invalidated.
int PageWindow::RefreshMarkedPages() {
    const PageEngine& engine = PageEngine::Instance();
    int refreshed = 0;
    for (const auto& [handle, window] : Windows())
        if (handle && window && engine.NeedsRedraw(window->page_)) {
            window->Repaint();
            ++refreshed;
        }
    return refreshed;
}

// The sheet the worksheet window shows; 0 for none.
WORD SheetOfWorksheet(HWND worksheet) {
    // The entry is looked up by ordinal and may be missing, which counts as no sheet. Only the low
    // word of the answer is the sheet: 0x00030007 gives 7.
    auto request = sheetgrid::Entry<sheetgrid::Ordinal::GridRequest>();
    return worksheet && request ? static_cast<WORD>(request(worksheet, kGridSheetRequest, 0) & 0xFFFF) : 0;
}

// Callers get a reference, so they can read or set the default. Create copies it into each new
// window, so setting it leaves open windows as they are.
bool& PageWindow::RecordsUndoByDefault() {
    static bool records = true;
    return records;
}

HWND PageWindow::Create(HWND parent, LPCSTR title, int left, int top, int width, int height, HWND worksheet) {
    PageEngine& engine = PageEngine::Instance();
    if (!engine.State().Running())
        return nullptr;
    std::unique_ptr<PageWindow> object(new PageWindow());
    ObjectStore& store = engine.Store();
    object->page_ = store.Create(Kind::Page, 0);
    object->record_ = store.Create(Kind::SourceRecord, object->page_);
    const Handle link = store.Create(Kind::LinkedData, object->page_);
    // The link record is a child of the page and is also named by the page's data link attribute;
    // the sheet numbers are set on the record, not on the page. Without a sheet they stay unset.
    store.SetAttribute(object->page_, kPageDataLink, link);
    object->recording_ = RecordsUndoByDefault();
    object->TakeStoredDefaults();
    object->persist_ = std::make_unique<PagePersist>(*object);
    if (const WORD sheet = SheetOfWorksheet(worksheet)) {
        store.SetAttribute(link, kLinkSheet, std::uint32_t{sheet});
        store.SetAttribute(link, kLinkDataSheet, std::uint32_t{sheet});
    }
    // The handle is copied now because the object is moved away below, and a failed creation still
    // needs it to delete the page.
    const Handle page = object->page_;
    win::RegisterEngineClass(kPageClassName, &PageProc);
    PageWindow* raw = object.get();
    // The object must be waiting before CreateWindowEx is called: WM_NCCREATE arrives inside that
    // call, and PageProc adopts the waiting object for the new handle.
    Windows().Await(std::move(object));
    const DWORD style = parent ? WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_TABSTOP : WS_OVERLAPPEDWINDOW;
    HWND hwnd = CreateWindowEx(0, kPageClassName, title ? title : "", style, left, top, width, height, parent,
                               nullptr, nullptr, raw);
    // An object still waiting was never adopted, so no WM_NCDESTROY will come for it and its page
    // is deleted here. Once adopted, the object and its page are cleaned up by PageProc, even when
    // creation fails later.
    if (Windows().DropWaiting()) {
        engine.Delete(page);
        return nullptr;
    }
    return hwnd && From(hwnd) ? hwnd : nullptr;
}

PageWindow* PageWindow::From(HWND window) {
    if (!window)
        return nullptr;
    return Windows().Find(window);
}

PageWindow* PageWindow::FromRecord(Handle record) {
    for (const auto& [handle, window] : Windows())
        if (handle && window && window->record_ == record)
            return window.get();
    return nullptr;
}

double PageWindow::Zoom() const {
    // A fixed zoom counts in tens of percent, so 15 gives the factor 1.5. The fit zoom is worked
    // out afresh from the client area at each call and so follows the window's size.
    if (zoom_ != kZoomFit)
        return zoom_ / 10.0;
    RECT client{};
    GetClientRect(hwnd_, &client);
    return FitZoom(client);
}

double PageWindow::FitZoom(const RECT& client) const {
    const ObjectStore& store = PageEngine::Instance().Store();
    const double width = store.SignedOf(page_, kPageWidth) / 1000.0 * kScreenDpi;
    const double height = store.SignedOf(page_, kPageHeight) / 1000.0 * kScreenDpi;
    // The tighter direction decides. A page 8500 wide is 8.5 * 96 = 816 pixels; in a client area
    // 840 wide, (840 - 24) / 816 gives 1.0 unless the height allows less. A client area smaller
    // than its margins gives a negative value, which the clamp raises to 0.01.
    const double fit = std::min((client.right - 2 * kMargin) / width, (client.bottom - 2 * kMargin) / height);
    return std::clamp(fit, 0.01, kLargestZoom / 10.0);
}

PageMapping PageWindow::Mapping() const {
    const QSizeF view = Viewport();
    const QPointF centre(view.width() / 2.0, view.height() / 2.0);
    // The page is centred in the viewport, not in the whole client area, and then moved by the
    // scroll offset. At a zoom of 1.5 an inch takes 96 * 1.5 = 144 pixels.
    return {kScreenDpi * Zoom(), centre + Offset()};
}

PageMapping PageWindow::FittedMapping(HWND window) const {
    RECT client{};
    GetClientRect(window, &client);
    return {kScreenDpi * FitZoom(client), QPointF(client.right / 2.0, client.bottom / 2.0)};
}

void PageWindow::Repaint() {
    if (!hwnd_)
        return;
    // The scroll bars are brought up to date even during an import; only the invalidation is held
    // back. It asks for no erasing, because Paint fills the whole client area itself.
    SyncScrollBars();
    if (!importing_)
        InvalidateRect(hwnd_, nullptr, FALSE);
}

// An answer other than 0 cancels the action only where the caller looks at it: button down, key
// action and the Delete key's request. The answers to moves, button up, double click and creation
// are ignored.
LRESULT PageWindow::Notify(Notification code, Handle object, LPARAM detail) const {
    if (!notify_.entry)
        return 0;
    return notify_.entry(notify_.view, notify_.message, static_cast<UINT>(code), object, detail);
}

void PageWindow::Paint() {
    PAINTSTRUCT paint;
    // BeginPaint and EndPaint run even when there is no painter; otherwise the area would stay
    // invalid and WM_PAINT would keep coming.
    HDC dc = BeginPaint(hwnd_, &paint);
    if (QPainter* painter = dc ? win::PainterOf(dc) : nullptr) {
        PageEngine& engine = PageEngine::Instance();
        RECT client{};
        GetClientRect(hwnd_, &client);
        painter->fillRect(QRect(0, 0, client.right, client.bottom), QColor(128, 128, 128));
        const PageMapping mapping = Mapping();
        // The map is emptied before PaintPage fills it again, so parts that are no longer drawn
        // can't be hit. The frames below need the new map, so they come after the page.
        hits_.Clear();
        PaintPage(*painter, engine.Store(), page_, mapping, columns_.Of(engine, page_), &hits_);
        // Selected objects are framed with handles.
        painter->setRenderHint(QPainter::Antialiasing, false);
        painter->setPen(QPen(QColor(0, 90, 200), 1, Qt::DashLine));
        painter->setBrush(Qt::NoBrush);
        // A page that is not current keeps its selection in the engine but shows no frames.
        for (const Handle object : current_ ? engine.Selection(page_) : std::vector<Handle>()) {
            const QRectF box = DeviceBounds(object);
            painter->drawRect(box);
            // Each handle is a 6 pixel square centred on its corner: a corner at (100, 50) is
            // filled from (97, 47) to (103, 53).
            for (const QPointF corner : {box.topLeft(), box.topRight(), box.bottomLeft(), box.bottomRight()})
                painter->fillRect(QRectF(corner - QPointF(3, 3), QSizeF(6, 6)), QColor(0, 90, 200));
        }
        if (dragging_) {
            painter->setPen(QPen(Qt::black, 1, Qt::DotLine));
            // The rectangle is normalized because a drag may run up or to the left of its start.
            painter->drawRect(QRectF(dragFrom_, dragTo_).normalized());
        }
        engine.MarkDrawn(page_);
    }
    EndPaint(hwnd_, &paint);
}

Hit PageWindow::HitTest(QPointF client) const {
    const ObjectStore& store = PageEngine::Instance().Store();
    const PageMapping mapping = Mapping();
    const std::vector<Handle>& children = store.Find(page_)->children;
    // The last drawn is on top.
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        const Kind kind = store.KindOf(*it);
        if (kind != Kind::Graph && kind != Kind::Text && kind != Kind::Line && kind != Kind::Fill &&
            kind != Kind::Group)
            continue;
        if (kind == Kind::Graph) {
            // The graph's parts reach beyond its frame (labels, titles).
            const Handle graph = *it;
            // The search accepts only parts that belong to this graph. Without that test, a part
            // of a graph further back could win over the one on top.
            const Hit part = hits_.Find(
                client, [&](Handle object) { return store.AncestorOf(object, Kind::Graph) == graph; });
            if (part.object)
                return part;
        }
        // The 3 pixels of slack on each side let a very thin object, such as a level line, be hit.
        // Part 0 stands for the object as a whole.
        if (mapping.ToDevice(store.RectangleOf(*it, kRectangle)).adjusted(-3, -3, 3, 3).contains(client))
            return {*it, 0};
    }
    return {};
}

QRectF PageWindow::DeviceBounds(Handle object) const {
    // An object a click selected by a part is framed around that part where it was drawn: a
    // grid line or a far-side tick is shown apart from the rest of its axis.
    const bool byPart = clicked_.object == object && clicked_.part != 0 &&
                        PageEngine::Instance().HitPartOf(object) == clicked_.part;
    const QRectF drawnPart = byPart ? hits_.Bounds(object, clicked_.part) : QRectF();
    const QRectF drawn = drawnPart.isEmpty() ? hits_.Bounds(object) : drawnPart;
    return drawn.isEmpty()
               ? Mapping().ToDevice(PageEngine::Instance().Store().RectangleOf(object, kRectangle))
               : drawn;
}

void PageWindow::SelectHit(Hit hit) {
    PageEngine& engine = PageEngine::Instance();
    ObjectStore& store = engine.Store();
    // A part above kHitLineSets carries the line set's kind as the difference: kHitLineSets + 2
    // means kind 2. The hit then moves from the plot to that line set, while its part number stays
    // the same.
    if (store.KindOf(hit.object) == Kind::Plot && hit.part > kHitLineSets) {
        const auto kind = static_cast<LineSetKind>(hit.part - kHitLineSets);
        Handle set = LineSetOf(store, hit.object, kind, 0);
        if (!set) {
            set = store.Create(Kind::LineSet, hit.object);
            store.SetAttribute(set, kLineSetKind, static_cast<std::uint32_t>(kind));
        }
        hit.object = set;
    }
    auto& selected = engine.Selection(page_);
    selected.clear();
    if (hit.object) {
        selected.push_back(hit.object);
        engine.SetHitPart(hit.object, hit.part);
    }
    // Stored after the plot has been exchanged for its line set, so DeviceBounds compares against
    // the object that is really selected. A hit on nothing clears both the selection and this
    // record.
    clicked_ = hit;
}

// Changes the page without recording an undo step, so the caller must record one first. A tool
// that draws nothing gives 0, and MouseUp then selects and announces nothing.
Handle PageWindow::MakeToolObject(const Rectangle& area) {
    ObjectStore& store = PageEngine::Instance().Store();
    Handle made = 0;
    switch (tool_) {
    case Tool::Line:
        made = store.Create(Kind::Line, page_);
        store.SetAttribute(made, kLineStart, static_cast<std::uint32_t>(lineStart_));
        store.SetAttribute(made, kLineEnd, static_cast<std::uint32_t>(lineEnd_));
        // A line keeps the corners it was dragged between.
        store.SetAttribute(made, kRectangle, area);
        return made;
    case Tool::Box:
    case Tool::Ellipse:
        made = store.Create(Kind::Fill, page_);
        store.SetAttribute(
            made, kFillShape,
            static_cast<std::uint32_t>(tool_ == Tool::Box ? FillShape::Box : FillShape::Ellipse));
        store.SetAttribute(made, kFillPattern, static_cast<std::uint32_t>(FillPattern::Hollow));
        break;
    case Tool::Text:
        made = store.Create(Kind::Text, page_);
        store.SetAttribute(made, kTextString, std::string("Text"));
        break;
    default:
        return 0;
    }
    store.SetAttribute(made, kRectangle, area);
    return made;
}

void PageWindow::MouseDown(QPointF point, bool doubleClick) {
    const Hit hit = HitTest(point);
    // The view hears of the press before anything is selected or dragged, and can cancel both.
    if (Notify(Notification::ButtonDown, hit.object, MAKELPARAM(point.x(), point.y())))
        return;
    if (doubleClick) {
        // The view opens the editor of the selection's object and part.
        if (tool_ == Tool::Select)
            SelectHit(hit);
        Notify(Notification::DoubleClick, hit.object, MAKELPARAM(point.x(), point.y()));
        return;
    }
    if (tool_ == Tool::Select) {
        SelectHit(hit);
        Repaint();
        return;
    }
    dragging_ = true;
    dragFrom_ = dragTo_ = point;
    // With the mouse captured, the release reaches this window even when it happens outside, so
    // the drag can end.
    SetCapture(hwnd_);
}

void PageWindow::MouseMove(QPointF point) {
    Notify(Notification::MouseMove, 0, MAKELPARAM(point.x(), point.y()));
    if (dragging_) {
        dragTo_ = point;
        Repaint();
    }
}

void PageWindow::MouseUp(QPointF point) {
    Notify(Notification::ButtonUp, HitTest(point).object, MAKELPARAM(point.x(), point.y()));
    if (!dragging_)
        return;
    dragging_ = false;
    ReleaseCapture();
    const PageMapping mapping = Mapping();
    const QPointF from = mapping.ToPage(dragFrom_);
    const QPointF to = mapping.ToPage(point);
    // The step must hold the page without the new object, so it is recorded before the object is
    // made.
    RecordOwnUndo();
    Rectangle area = Between(from, to);
    if (tool_ == Tool::Line) // a line runs from where the drag began to where it ended
        area = {static_cast<std::int32_t>(std::lround(from.x())),
                static_cast<std::int32_t>(std::lround(from.y())),
                static_cast<std::int32_t>(std::lround(to.x())),
                static_cast<std::int32_t>(std::lround(to.y()))};
    const Handle made = MakeToolObject(area);
    if (made) {
        PageEngine::Instance().Selection(page_).assign(1, made);
        Notify(Notification::Created, made, 0);
    }
    // A tool draws one object and then gives way to selecting.
    tool_ = Tool::Select;
    Repaint();
}

bool PageWindow::DeleteSelection() {
    PageEngine& engine = PageEngine::Instance();
    ObjectStore& store = engine.Store();
    // Objects on the page or in a group go; a plot's data takes its curve (the plot) with it,
    // and the graph too when that was its only plot. A graph's other parts (axes, line sets)
    // are hidden by the view, never deleted here.
    std::vector<Handle> doomed;
    for (const Handle object : engine.Selection(page_)) {
        const Handle parent = store.Find(object)->parent;
        const Kind parentKind = store.KindOf(parent);
        Handle gone = 0;
        if (parentKind == Kind::Page || parentKind == Kind::Group)
            gone = object;
        else if (store.KindOf(object) == Kind::PlotData && parentKind == Kind::Plot) {
            const Handle graph = store.Find(parent)->parent;
            // The choice is made before anything is deleted: with two plots in the graph only the
            // plot goes, with one the whole graph goes.
            gone = PlotsOf(store, graph).size() > 1 ? parent : graph;
        }
        if (gone && std::find(doomed.begin(), doomed.end(), gone) == doomed.end())
            doomed.push_back(gone);
    }
    // Emptied before the deletions, so the selection never holds a handle to an object that is
    // gone. The handles needed below are already in the doomed list.
    engine.Selection(page_).clear();
    if (doomed.empty()) {
        Repaint();
        return false;
    }
    // Recorded only once there is something to delete; a Delete that removes nothing leaves the
    // earlier undo step in place.
    RecordOwnUndo();
    for (const Handle object : doomed) {
        if (!store.Find(object))
            continue; // went with an object deleted before it
        // A plot is removed through its graph's attribute, whereas other objects are deleted
        // directly.
        if (store.KindOf(object) == Kind::Plot)
            SetThrough(engine, store.Find(object)->parent, kGraphDeletePlot, static_cast<LPARAM>(object));
        else
            engine.Delete(object);
    }
    Repaint();
    return true;
}

void PageWindow::KeyDown(WPARAM key) {
    PageEngine& engine = PageEngine::Instance();
    if (Notify(Notification::KeyAction, 0, static_cast<LPARAM>(key)))
        return;
    if (key == VK_DELETE) {
        const auto& selected = engine.Selection(page_);
        // The view is asked once, with the object selected last, but the deletion then covers the
        // whole selection.
        if (!selected.empty() && !Notify(Notification::DeleteRequest, selected.back(), 0))
            DeleteSelection();
    } else if (key == VK_ESCAPE) {
        engine.Selection(page_).clear();
        // Escape gives up a drag: the button up that follows finds no drag and creates nothing.
        dragging_ = false;
        Repaint();
    } else if (const HWND host = GetParent(hwnd_)) {
        // Keys the page has no use for (arrows, page keys, Ctrl+Space) go to the window that
        // hosts it, which scrolls and zooms the page.
        SendMessage(host, WM_KEYDOWN, key, 0);
    }
}

LRESULT PageWindow::Procedure(UINT message, WPARAM wParam, LPARAM lParam) {
    // The scroll bars are the widget's own children: Qt handles the mouse on them.
    if (message >= WM_MOUSEMOVE && message <= WM_MBUTTONDBLCLK && OnScrollBar(PointOf(lParam)))
        return DefWindowProc(hwnd_, message, wParam, lParam);
    switch (message) {
    case WM_PAINT:
        Paint();
        return 0;
    case WM_ERASEBKGND:
        // Reports the background as erased, which avoids flicker, since Paint covers the whole
        // area.
        return 1;
    case WM_SIZE:
        Repaint();
        return 0;
    case WM_MOUSEWHEEL:
    case WM_MOUSEHWHEEL:
        Wheel(message, wParam);
        return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        // A child window doesn't get the keyboard focus from a click by itself, and without it
        // Delete and Escape would not arrive here.
        SetFocus(hwnd_);
        MouseDown(PointOf(lParam), message == WM_LBUTTONDBLCLK);
        return 0;
    case WM_MOUSEMOVE:
        MouseMove(PointOf(lParam));
        return 0;
    case WM_LBUTTONUP:
        MouseUp(PointOf(lParam));
        return 0;
    case WM_RBUTTONDOWN:
        // The menu the button's release brings up is the one of the object under it.
        if (tool_ == Tool::Select && !dragging_) {
            // Within a selection of several, the menu is the selection's.
            const Hit hit = HitTest(PointOf(lParam));
            const auto& selected = PageEngine::Instance().Selection(page_);
            if (selected.size() < 2 ||
                std::find(selected.begin(), selected.end(), hit.object) == selected.end())
                SelectHit(hit);
            Repaint();
        }
        return 0;
    case WM_RBUTTONUP:
        // The detail is WM_RBUTTONUP here and 0 for the Delete key, so the view can tell the two
        // requests apart.
        Notify(Notification::DeleteRequest, HitTest(PointOf(lParam)).object, static_cast<LPARAM>(message));
        return 0;
    case WM_KEYDOWN:
        KeyDown(wParam);
        return 0;
    case WM_KEYUP:
        if (const HWND host = GetParent(hwnd_))
            SendMessage(host, WM_KEYUP, wParam, lParam);
        return 0;
    case WM_HSCROLL:
    case WM_VSCROLL:
        Scroll(message == WM_VSCROLL, LOWORD(wParam));
        return 0;
    default:
        break;
    }
    return DispatchPageMessage(*this, message, wParam, lParam);
}

LRESULT CALLBACK PageProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        PageWindow* made = Windows().Adopt(window);
        // A window of this class made without Create finds no waiting object, and FALSE makes its
        // creation fail.
        if (!made)
            return FALSE;
        // Set at once because messages such as WM_SIZE reach Procedure before CreateWindowEx
        // returns.
        made->hwnd_ = window;
        return DefWindowProc(window, message, wParam, lParam);
    }
    PageWindow* page = PageWindow::From(window);
    // Some messages come before WM_NCCREATE, such as WM_GETMINMAXINFO for an overlapped window,
    // and find no object yet.
    if (!page)
        return DefWindowProc(window, message, wParam, lParam);
    if (message == WM_NCDESTROY) {
        // From here the handle no longer leads to the object, which lives on in this variable
        // until the block ends. Its page is deleted only while the engine is running.
        const auto owned = Windows().Release(window);
        PageEngine& engine = PageEngine::Instance();
        if (engine.State().Running())
            engine.Delete(owned->page_);
        return DefWindowProc(window, message, wParam, lParam);
    }
    return page->Procedure(message, wParam, lParam);
}

} // namespace pagewin
