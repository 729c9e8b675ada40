// The page-window messages: a table from message to handler, and the handlers of attributes,
// identity, drawing, zoom, tools, arrangement and settings.

#include "engines/pagewin/messages_api.h"
#include "engines/pagewin/model/attribute_access.h"
#include "engines/pagewin/notices_api.h"
#include "engines/pagewin/render/page_painter.h"
#include "engines/pagewin/window/page_window.h"

#include "platform/win/gdi.h"
#include "platform/win/locale.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <utility>

namespace pagewin {
namespace {

using Handler = LRESULT (PageWindow::*)(WPARAM, LPARAM);

constexpr std::pair<UINT, Handler> kMessages[] = {
    {message::kSetPageAttribute, &PageWindow::SetPageAttribute},
    {message::kGetPageAttribute, &PageWindow::GetPageAttribute},
    {message::kSetGraphAttribute, &PageWindow::SetGraphAttribute},
    {message::kGetGraphAttribute, &PageWindow::GetGraphAttribute},
    {message::kGetCurrentGraphPlot, &PageWindow::GetGraphAttribute},
    {message::kGetSelectionAttribute, &PageWindow::GetSelectionAttribute},
    {message::kObjectKind, &PageWindow::ObjectKind},
    {message::kPage, &PageWindow::PageHandle},
    {message::kSourceRecord, &PageWindow::SourceRecord},
    {message::kSetSetting, &PageWindow::SetSetting},
    {message::kGetSetting, &PageWindow::GetSetting},
    {message::kDraw, &PageWindow::DrawOn},
    {message::kPrint, &PageWindow::Print},
    {message::kPicture, &PageWindow::Picture},
    {message::kSetZoom, &PageWindow::SetZoom},
    {message::kGetZoom, &PageWindow::GetZoom},
    {message::kZoomAbout, &PageWindow::ZoomAbout},
    {message::kSelectionBounds, &PageWindow::SelectionBounds},
    {message::kCurrentPage, &PageWindow::SetCurrentPage},
    {message::kImporting, &PageWindow::Importing},
    {message::kLoaded, &PageWindow::Loaded},
    {message::kRecordUndo, &PageWindow::RecordUndo},
    {message::kUndoLabel, &PageWindow::UndoLabel},
    {message::kUndoRedo, &PageWindow::UndoRedo},
    {message::kUndoRecording, &PageWindow::UndoRecording},
    {message::kSetTool, &PageWindow::SetTool},
    {message::kGetTool, &PageWindow::GetTool},
    {message::kGetLineToolEnd, &PageWindow::GetLineToolEnd},
    {message::kSetLineToolEnd, &PageWindow::SetLineToolEnd},
    {message::kGroup, &PageWindow::Group},
    {message::kUngroup, &PageWindow::Ungroup},
    {message::kSendToBack, &PageWindow::SendToBack},
    {message::kBringToFront, &PageWindow::BringToFront},
    {message::kCut, &PageWindow::Cut},
    {message::kCopy, &PageWindow::Copy},
    {message::kPaste, &PageWindow::Paste},
    {message::kPasteSpecial, &PageWindow::PasteSpecial},
    {message::kClear, &PageWindow::Clear},
    {message::kCanPaste, &PageWindow::CanPaste},
    {message::kRegisterNotify, &PageWindow::RegisterNotify},
    {message::kUnit, &PageWindow::UnitOfSizes},
    {message::kSetUnit, &PageWindow::SetUnit},
    {message::kResizeWithGraph, &PageWindow::SetResizeWithGraph},
    {message::kKeepAspect, &PageWindow::SetKeepAspect},
    {message::kLinkWorksheet, &PageWindow::LinkWorksheet},
    {message::kFillUnitText, &PageWindow::FillUnitText},
    {message::kBeginZoomArea, &PageWindow::BeginZoomArea},
    {message::kEndZoomArea, &PageWindow::EndZoomArea},
    {message::kConvertRectangle, &PageWindow::ConvertRectangle},
};

// An attribute message's answer: the value, with the last error telling how it went.
LRESULT Answer(DWORD error, LPARAM value) {
    SetLastError(error);
    return error ? 0 : value;
}

} // namespace

LRESULT DispatchPageMessage(PageWindow& window, UINT message, WPARAM wParam, LPARAM lParam) {
    for (const auto& [each, handler] : kMessages)
        if (each == message)
            return (window.*handler)(wParam, lParam);
    return DefWindowProc(window.Window(), message, wParam, lParam);
}

LRESULT PageWindow::SetPageAttribute(WPARAM code, LPARAM value) {
    // Another object selected, or all, the part a click chose is no longer the one shown.
    const UINT attribute = static_cast<UINT>(code & 0xFFFF);
    if ((attribute == kPageSelection && static_cast<Handle>(value) != clicked_.object) ||
        attribute == kPageSelectAll)
        clicked_ = {};
    const DWORD result = SetThrough(PageEngine::Instance(), page_, attribute, value);
    if (result == kResultOk)
        Repaint();
    return result;
}

LRESULT PageWindow::GetPageAttribute(WPARAM code, LPARAM index) {
    LPARAM value = 0;
    const DWORD error =
        GetThrough(PageEngine::Instance(), page_, static_cast<UINT>(code & 0xFFFF), index, value);
    return Answer(error, value);
}

LRESULT PageWindow::SetGraphAttribute(WPARAM code, LPARAM value) {
    PageEngine& engine = PageEngine::Instance();
    const Handle graph = engine.Store().IntegerOf(page_, kPageCurrentGraph);
    if (engine.Store().KindOf(graph) != Kind::Graph)
        return kErrorNoObject;
    const DWORD result = SetThrough(engine, graph, static_cast<UINT>(code & 0xFFFF), value);
    if (result == kResultOk)
        Repaint();
    return result;
}

LRESULT PageWindow::GetGraphAttribute(WPARAM code, LPARAM index) {
    PageEngine& engine = PageEngine::Instance();
    const Handle graph = engine.Store().IntegerOf(page_, kPageCurrentGraph);
    if (engine.Store().KindOf(graph) != Kind::Graph)
        return Answer(kErrorNoObject, 0);
    LPARAM value = 0;
    // The value is read only after the lookup has filled it.
    const DWORD error = GetThrough(engine, graph, static_cast<UINT>(code & 0xFFFF), index, value);
    return Answer(error, value);
}

LRESULT PageWindow::GetSelectionAttribute(WPARAM code, LPARAM index) {
    PageEngine& engine = PageEngine::Instance();
    const auto& selected = engine.Selection(page_);
    if (selected.empty())
        return Answer(kErrorNoObject, 0);
    LPARAM value = 0;
    const DWORD error = GetThrough(engine, selected.back(), static_cast<UINT>(code & 0xFFFF), index, value);
    return Answer(error, value);
}

LRESULT PageWindow::ObjectKind(WPARAM object, LPARAM) {
    return static_cast<LRESULT>(PageEngine::Instance().Store().KindOf(static_cast<Handle>(object)));
}

LRESULT PageWindow::PageHandle(WPARAM, LPARAM) {
    return page_;
}

LRESULT PageWindow::SourceRecord(WPARAM, LPARAM) {
    return record_;
}

// Settings are kept as given; the format this engine writes has no features an older format
// lacks, so any format can take the page (the low three bits of kSettingFeatures are 0).
// Preparing an older format answers the value it replaces, which the caller sends back to
// restore it.
LRESULT PageWindow::SetSetting(WPARAM setting, LPARAM value) {
    if (setting == kSettingClassId) {
        const auto* classId = reinterpret_cast<const CLSID*>(value);
        classId_ = classId ? std::optional<CLSID>(*classId) : std::nullopt;
        return 0;
    }
    LPARAM& kept = settings_[static_cast<UINT>(setting)];
    const LPARAM previous = std::exchange(kept, value);
    return setting == kSettingPrepareOlder ? previous : 0;
}

// kSettingOleObject answers the page's persistent object (an IUnknown the window owns).
LRESULT PageWindow::GetSetting(WPARAM setting, LPARAM) {
    if (setting == kSettingFeatures)
        return 0;
    if (setting == kSettingOleObject)
        return reinterpret_cast<LRESULT>(
            static_cast<IUnknown*>(static_cast<IPersistStorage*>(persist_.get())));
    const auto it = settings_.find(static_cast<UINT>(setting));
    return it == settings_.end() ? 0 : it->second;
}

// Draws the page on another context, fitted to the window's client area as it shows now.
// Draws the page on a context of a window: as this window shows it, or fitted into another
// window (the page shown on its own, enlarged).
LRESULT PageWindow::DrawOn(WPARAM window, LPARAM dc) {
    QPainter* painter = win::PainterOf(reinterpret_cast<HDC>(dc));
    if (!painter)
        return FALSE;
    const auto target = reinterpret_cast<HWND>(window);
    const bool elsewhere = target && target != hwnd_ && IsWindow(target);
    PaintPage(*painter, PageEngine::Instance().Store(), page_, elsewhere ? FittedMapping(target) : Mapping());
    return TRUE;
}

// Prints on a printer's context: the page at its true size, centred on the paper.
LRESULT PageWindow::Print(WPARAM, LPARAM dc) {
    const HDC printer = reinterpret_cast<HDC>(dc);
    QPainter* painter = win::PainterOf(printer);
    if (!painter)
        return FALSE;
    const double dpi = GetDeviceCaps(printer, LOGPIXELSX);
    const QPointF centre(GetDeviceCaps(printer, HORZRES) / 2.0, GetDeviceCaps(printer, VERTRES) / 2.0);
    PaintPage(*painter, PageEngine::Instance().Store(), page_, PageMapping{dpi > 0 ? dpi : 300.0, centre});
    return TRUE;
}

LRESULT PageWindow::SetZoom(WPARAM zoom, LPARAM) {
    const auto tens = static_cast<LONG>(zoom);
    if (tens != kZoomFit && (tens < 1 || tens > 400))
        return FALSE;
    zoom_ = tens;
    if (tens == kZoomFit)
        scroll_ = {};
    Repaint();
    return TRUE;
}

LRESULT PageWindow::GetZoom(WPARAM, LPARAM) {
    return zoom_;
}

// Zooms to the factor (thousandths) keeping the page point under the client point in place.
LRESULT PageWindow::ZoomAbout(WPARAM thousandths, LPARAM point) {
    const auto factor = static_cast<LONG>(thousandths);
    if (factor < 10 || factor > 40000)
        return FALSE;
    const QPointF at(GET_X_LPARAM(point), GET_Y_LPARAM(point));
    const QPointF page = Mapping().ToPage(at);
    zoom_ = std::clamp(static_cast<int>(std::lround(factor / 100.0)), 1, 400);
    const QPointF moved = Mapping().ToDevice(page.x(), page.y());
    scroll_ += at - moved;
    Repaint();
    return TRUE;
}

LRESULT PageWindow::SelectionBounds(WPARAM, LPARAM rect) {
    PageEngine& engine = PageEngine::Instance();
    QRectF bounds;
    for (const Handle object : engine.Selection(page_))
        bounds |= DeviceBounds(object);
    if (auto* out = reinterpret_cast<RECT*>(rect)) {
        const QRect whole = bounds.toAlignedRect();
        *out = RECT{whole.left(), whole.top(), whole.right() + 1, whole.bottom() + 1};
    }
    return bounds.isEmpty() ? FALSE : TRUE;
}

LRESULT PageWindow::SetCurrentPage(WPARAM flag, LPARAM) {
    const bool was = current_;
    current_ = flag != 0;
    if (current_ != was)
        Repaint();
    return was;
}

// (1, 1) before an import fills the page, (0, 1) after it: the page is not drawn half imported;
// once the import ends it is drawn with its data read again. Answers whether one was running.
LRESULT PageWindow::Importing(WPARAM starting, LPARAM) {
    const bool was = importing_;
    importing_ = starting != 0;
    if (!importing_) {
        PageEngine& engine = PageEngine::Instance();
        engine.MarkDataChanged(page_);
        engine.MarkForRedraw(page_);
        Repaint();
    }
    return was;
}

// After a load the window shows the loaded page afresh: whole, with the select tool, and
// without the undo step, which holds the page the load replaced.
LRESULT PageWindow::Loaded(WPARAM, LPARAM) {
    zoom_ = kZoomFit;
    scroll_ = {};
    tool_ = Tool::Select;
    dragging_ = false;
    undoPage_.clear();
    undoLabel_.clear();
    undone_ = false;
    Repaint();
    return TRUE;
}

LRESULT PageWindow::SetTool(WPARAM tool, LPARAM) {
    if (tool < static_cast<WPARAM>(Tool::Select) || tool > static_cast<WPARAM>(Tool::Text))
        return FALSE;
    tool_ = static_cast<Tool>(tool);
    return TRUE;
}

LRESULT PageWindow::GetTool(WPARAM, LPARAM) {
    return static_cast<LRESULT>(tool_);
}

LRESULT PageWindow::GetLineToolEnd(WPARAM which, LPARAM) {
    return static_cast<LRESULT>(which == kLineStart ? lineStart_ : lineEnd_);
}

LRESULT PageWindow::SetLineToolEnd(WPARAM which, LPARAM end) {
    if ((which != kLineStart && which != kLineEnd) || (end != 1 && end != 2))
        return FALSE;
    (which == kLineStart ? lineStart_ : lineEnd_) = static_cast<LineEnd>(end);
    return TRUE;
}

// The selected objects (two or more) become one group, which is selected; its rectangle
// spans theirs.
LRESULT PageWindow::Group(WPARAM, LPARAM) {
    PageEngine& engine = PageEngine::Instance();
    ObjectStore& store = engine.Store();
    const std::vector<Handle> selected = engine.Selection(page_);
    if (selected.size() < 2)
        return FALSE;
    RecordOwnUndo();
    const Handle group = store.Create(Kind::Group, page_);
    Rectangle span = store.RectangleOf(selected.front(), kRectangle);
    for (const Handle object : selected) {
        const Rectangle r = store.RectangleOf(object, kRectangle);
        span = {std::min(span.left, std::min(r.left, r.right)), std::max(span.top, std::max(r.top, r.bottom)),
                std::max(span.right, std::max(r.left, r.right)),
                std::min(span.bottom, std::min(r.top, r.bottom))};
        store.Reparent(object, group);
    }
    store.SetAttribute(group, kRectangle, span);
    engine.Selection(page_).assign(1, group);
    Repaint();
    return TRUE;
}

// Each selected group gives its objects back to the page, selected, and goes.
LRESULT PageWindow::Ungroup(WPARAM, LPARAM) {
    PageEngine& engine = PageEngine::Instance();
    ObjectStore& store = engine.Store();
    const std::vector<Handle> selected = engine.Selection(page_);
    std::vector<Handle> freed;
    for (const Handle group : selected) {
        if (store.KindOf(group) != Kind::Group)
            continue;
        if (freed.empty())
            RecordOwnUndo();
        for (const Handle child : std::vector<Handle>(store.Find(group)->children)) {
            store.Reparent(child, page_);
            freed.push_back(child);
        }
        engine.Delete(group);
    }
    if (freed.empty())
        return FALSE;
    engine.Selection(page_) = freed;
    Repaint();
    return TRUE;
}

LRESULT PageWindow::SendToBack(WPARAM, LPARAM) {
    PageEngine& engine = PageEngine::Instance();
    const std::vector<Handle> selected = engine.Selection(page_);
    if (selected.empty())
        return FALSE;
    RecordOwnUndo();
    for (auto it = selected.rbegin(); it != selected.rend(); ++it)
        engine.Store().MoveChild(*it, 0);
    Repaint();
    return TRUE;
}

LRESULT PageWindow::BringToFront(WPARAM, LPARAM) {
    PageEngine& engine = PageEngine::Instance();
    const std::vector<Handle> selected = engine.Selection(page_);
    if (selected.empty())
        return FALSE;
    RecordOwnUndo();
    for (const Handle object : selected)
        engine.Store().MoveChild(object, static_cast<std::size_t>(-1));
    Repaint();
    return TRUE;
}

LRESULT PageWindow::RegisterNotify(WPARAM, LPARAM registration) {
    const auto* record = reinterpret_cast<const NotifyRegistration*>(registration);
    notify_ = record ? *record : NotifyRegistration{};
    return TRUE;
}

// The unit sizes are shown in: read with (0, 0), set with (1, unit); an unknown unit is inches.
LRESULT PageWindow::UnitOfSizes(WPARAM set, LPARAM unit) {
    return set ? SetUnit(static_cast<WPARAM>(unit), 0) : static_cast<LRESULT>(PageUnit());
}

// (1, worksheet window) links the page to the window's sheet, or draws it again from there;
// (1, 0) says the data worksheet is gone: the page keeps where its data came from.
LRESULT PageWindow::LinkWorksheet(WPARAM, LPARAM worksheet) {
    ObjectStore& store = PageEngine::Instance().Store();
    const Handle link = store.IntegerOf(page_, kPageDataLink);
    if (store.KindOf(link) != Kind::LinkedData)
        return FALSE;
    const WORD sheet = SheetOfWorksheet(reinterpret_cast<HWND>(worksheet));
    store.SetAttribute(link, kLinkSheet, std::uint32_t{sheet});
    if (sheet) {
        store.SetAttribute(link, kLinkDataSheet, std::uint32_t{sheet});
        store.SetAttribute(link, kLinkState, std::uint32_t{0});
    } else {
        store.SetAttribute(link, kLinkState, kLinkUnlinked);
    }
    PageEngine::Instance().MarkForRedraw(page_);
    Repaint();
    return TRUE;
}

// Shows a length attribute of the page (thousandths of an inch) in the control as text in the
// page's unit, with the unit and the locale's decimal separator.
LRESULT PageWindow::FillUnitText(WPARAM code, LPARAM control) {
    LPARAM value = 0;
    if (GetThrough(PageEngine::Instance(), page_, static_cast<UINT>(code & 0xFFFF), 0, value) != kResultOk ||
        !control)
        return FALSE;
    const double inches = value / 1000.0;
    QString text;
    switch (PageUnit()) {
    case pagewin::Unit::Millimetres:
        text = QString::number(inches * 25.4, 'f', 1) + QStringLiteral("mm");
        break;
    case pagewin::Unit::Points:
        text = QString::number(inches * 72.0, 'f', 1) + QStringLiteral("pt");
        break;
    default:
        text = QString::number(inches, 'f', 3) + QStringLiteral("in");
        break;
    }
    const std::string decimal = win::CurrentLocale().decimal;
    text.replace(QLatin1Char('.'), QString::fromStdString(decimal.empty() ? std::string(".") : decimal));
    return SetWindowText(reinterpret_cast<HWND>(control), text.toUtf8().constData());
}

LRESULT PageWindow::BeginZoomArea(WPARAM, LPARAM rect) {
    return rect ? TRUE : FALSE;
}

// Zooms so that the screen rectangle given fills the window, centred on it. A rectangle of no
// size, or a window of none, changes nothing.
LRESULT PageWindow::EndZoomArea(WPARAM, LPARAM rect) {
    const auto* screen = reinterpret_cast<const RECT*>(rect);
    RECT client{};
    GetClientRect(hwnd_, &client);
    if (!screen || screen->right - screen->left < 1 || screen->bottom - screen->top < 1 || client.right < 1 ||
        client.bottom < 1)
        return FALSE;
    POINT corners[2] = {{screen->left, screen->top}, {screen->right, screen->bottom}};
    ScreenToClient(hwnd_, &corners[0]);
    ScreenToClient(hwnd_, &corners[1]);
    const RECT inside{corners[0].x, corners[0].y, corners[1].x, corners[1].y};
    const RECT* area = &inside;
    const PageMapping before = Mapping();
    const QPointF middle =
        before.ToPage(QPointF((area->left + area->right) / 2.0, (area->top + area->bottom) / 2.0));
    const double grow = std::min(static_cast<double>(client.right) / (area->right - area->left),
                                 static_cast<double>(client.bottom) / (area->bottom - area->top));
    zoom_ = std::clamp(static_cast<int>(std::lround(Zoom() * grow * 10)), 1, 400);
    scroll_ = {};
    const QPointF at = Mapping().ToDevice(middle.x(), middle.y());
    const QSizeF view = Viewport();
    scroll_ = QPointF(view.width() / 2.0, view.height() / 2.0) - at;
    Repaint();
    return TRUE;
}

// A page rectangle (thousandths of an inch, y up) becomes the client rectangle it shows as.
LRESULT PageWindow::ConvertRectangle(WPARAM, LPARAM rect) {
    auto* area = reinterpret_cast<RECT*>(rect);
    if (!area)
        return FALSE;
    const QRect shown =
        Mapping().ToDevice(Rectangle{area->left, area->top, area->right, area->bottom}).toAlignedRect();
    *area = RECT{shown.left(), shown.top(), shown.right() + 1, shown.bottom() + 1};
    return TRUE;
}

} // namespace pagewin
