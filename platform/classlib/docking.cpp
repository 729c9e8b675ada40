// Docking control bars in a frame's QMainWindow, floating frames, and the bar state.
#include "platform/classlib/docking_internal.h"

#include "platform/classlib/wm_rows.h"
#include "platform/win/frame_host.h"
#include "platform/win/host.h"

#include <QLayout>
#include <QMainWindow>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <map>
#include <utility>
#include <vector>

// A floating frame of the class library holding a bar that FloatControlBar floated. Closing it
// hides its bar.
class CMiniDockFrameWnd : public CFrameWnd {
public:
    // The dock bar is made for the docking frame, not for this window. The frame's handle is kept
    // instead of a pointer, so OnClose can look it up again and notice when it is gone.
    explicit CMiniDockFrameWnd(CFrameWnd* pDockSite)
        : m_dockBar(pDockSite, AFX_IDW_DOCKBAR_FLOAT, TRUE), m_hWndDockSite(pDockSite->m_hWnd) {}

    // A floated bar's m_pDockBar points at this member, so the bar must be given another dock bar
    // before this frame is destroyed.
    CDockBar m_dockBar;
    HWND m_hWndDockSite;

protected:
    void OnClose();
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CMiniDockFrameWnd, CFrameWnd)
    ON_WM_CLOSE()
END_MESSAGE_MAP()

namespace {

// The order matters: DockControlBar called with id 0 takes the first allowed side, so top comes
// before bottom, left and right.
constexpr UINT kSides[] = {AFX_IDW_DOCKBAR_TOP, AFX_IDW_DOCKBAR_BOTTOM, AFX_IDW_DOCKBAR_LEFT,
                           AFX_IDW_DOCKBAR_RIGHT};

// An id that is not one of the four sides counts as top.
DWORD AlignOf(UINT nDockBarID) {
    switch (nDockBarID) {
    case AFX_IDW_DOCKBAR_LEFT:
        return CBRS_ALIGN_LEFT;
    case AFX_IDW_DOCKBAR_RIGHT:
        return CBRS_ALIGN_RIGHT;
    case AFX_IDW_DOCKBAR_BOTTOM:
        return CBRS_ALIGN_BOTTOM;
    default:
        return CBRS_ALIGN_TOP;
    }
}

Qt::ToolBarArea AreaOf(UINT nDockBarID) {
    switch (nDockBarID) {
    case AFX_IDW_DOCKBAR_LEFT:
        return Qt::LeftToolBarArea;
    case AFX_IDW_DOCKBAR_RIGHT:
        return Qt::RightToolBarArea;
    case AFX_IDW_DOCKBAR_BOTTOM:
        return Qt::BottomToolBarArea;
    default:
        return Qt::TopToolBarArea;
    }
}

// The reverse of AreaOf for the four sides; another value, such as no area, becomes top.
UINT SideOf(Qt::ToolBarArea area) {
    switch (area) {
    case Qt::LeftToolBarArea:
        return AFX_IDW_DOCKBAR_LEFT;
    case Qt::RightToolBarArea:
        return AFX_IDW_DOCKBAR_RIGHT;
    case Qt::BottomToolBarArea:
        return AFX_IDW_DOCKBAR_BOTTOM;
    default:
        return AFX_IDW_DOCKBAR_TOP;
    }
}

// The alignment bits are tested one by one, so top and left together give two areas.
Qt::ToolBarAreas AreasOf(DWORD align) {
    Qt::ToolBarAreas areas;
    if (align & CBRS_ALIGN_TOP)
        areas |= Qt::TopToolBarArea;
    if (align & CBRS_ALIGN_BOTTOM)
        areas |= Qt::BottomToolBarArea;
    if (align & CBRS_ALIGN_LEFT)
        areas |= Qt::LeftToolBarArea;
    if (align & CBRS_ALIGN_RIGHT)
        areas |= Qt::RightToolBarArea;
    return areas;
}

// The bar at the size its layout asks for; a size change sends it WM_SIZE.
void Fit(CControlBar* bar, bool horz) {
    QWidget* widget = win::WindowWidget(bar->m_hWnd);
    if (!widget)
        return;
    const CSize size = bar->CalcFixedLayout(FALSE, horz);
    // Negative sizes become 0.
    const QSize wanted(std::max(0, static_cast<int>(size.cx)), std::max(0, static_cast<int>(size.cy)));
    // The limits are compared as well as the size: a widget that merely happens to have the right
    // size could still be stretched by a layout. When all three match nothing is set, so a
    // repeated call causes no resize.
    if (widget->minimumSize() != wanted || widget->maximumSize() != wanted || widget->size() != wanted)
        widget->setFixedSize(wanted);
}

// The floating frame's size follows its bar.
void FitMiniFrame(HWND miniFrame, CControlBar* bar) {
    // Takes the bar widget's present size as given, so Fit has to run first.
    QWidget* widget = win::WindowWidget(bar->m_hWnd);
    QWidget* frame = win::WindowWidget(miniFrame);
    if (!widget || !frame)
        return;
    ::MoveWindow(bar->m_hWnd, 0, 0, widget->width(), widget->height(), TRUE);
    RECT window;
    RECT client;
    ::GetWindowRect(miniFrame, &window);
    ::GetClientRect(miniFrame, &client);
    // The difference is the caption and borders: a window 120 wide with a client area of 104 has
    // 16 extra, so a bar 200 wide needs a window of 216.
    const int extraX = (window.right - window.left) - client.right;
    const int extraY = (window.bottom - window.top) - client.bottom;
    if (client.right != widget->width() || client.bottom != widget->height())
        ::SetWindowPos(miniFrame, nullptr, 0, 0, widget->width() + extraX, widget->height() + extraY,
                       SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// Null when the handle has no permanent object or the object is no frame. BarOf does the same for
// bars, which lets callers keep handles and find out later whether the object still exists.
CFrameWnd* FrameOf(HWND hWnd) {
    return dynamic_cast<CFrameWnd*>(CWnd::FromHandlePermanent(hWnd));
}

CControlBar* BarOf(HWND hWnd) {
    return dynamic_cast<CControlBar*>(CWnd::FromHandlePermanent(hWnd));
}

} // namespace

// deleteLater puts the deletion off to the event loop, so a slot can go away while a signal of its
// tool bar is still being handled.
CControlBar::Slot::~Slot() {
    if (toolBar)
        toolBar->deleteLater();
}

// The base OnClose is not called, so the window survives and ShowControlBar can show it again
// together with its bar.
void CMiniDockFrameWnd::OnClose() {
    // Closing the floating frame hides its bars.
    CFrameWnd* site = FrameOf(m_hWndDockSite);
    for (CControlBar* bar : m_dockBar.GetDockedBars())
        if (site)
            site->ShowControlBar(bar, FALSE, FALSE);
    // Hides the window even when the docking frame is gone or no bar is listed.
    ShowWindow(SW_HIDE);
}

// ---------------------------------------------------------------------------------------------
// The frame's bars and sides.

CFrameWnd::Docking& CFrameWnd::DockingState() {
    // Made on first use; GetDockBar reads m_docking directly, so merely asking for a side creates
    // nothing.
    if (!m_docking)
        m_docking = std::make_unique<Docking>();
    return *m_docking;
}

// A bar is listed at most once, however often it is added, and null is ignored.
void CFrameWnd::AddControlBar(CControlBar* pBar) {
    if (pBar && !m_listControlBars.Find(pBar))
        m_listControlBars.AddTail(pBar);
}

void CFrameWnd::RemoveControlBar(CControlBar* pBar) {
    if (POSITION pos = m_listControlBars.Find(pBar))
        m_listControlBars.RemoveAt(pos);
}

CControlBar* CFrameWnd::GetControlBar(UINT nID) {
    for (POSITION pos = m_listControlBars.GetHeadPosition(); pos;) {
        auto* bar = static_cast<CControlBar*>(m_listControlBars.GetNext(pos));
        // Bars without a window are passed over; of several with the same id the first in the list
        // is found.
        if (::IsWindow(bar->m_hWnd) && static_cast<UINT>(bar->GetDlgCtrlID()) == nID)
            return bar;
    }
    return nullptr;
}

void CFrameWnd::EnableDocking(DWORD dwDockStyle) {
    // Styles add up over calls: top in one call and left in the next enable both sides. A side
    // that exists keeps its CDockBar, because docked bars point to it.
    m_dwDockStyle |= dwDockStyle & CBRS_ALIGN_ANY;
    Docking& docking = DockingState();
    for (UINT side : kSides)
        if ((m_dwDockStyle & AlignOf(side)) && !docking.sides.count(side))
            docking.sides[side] = std::make_unique<CDockBar>(this, side, FALSE);
}

CDockBar* CFrameWnd::GetDockBar(UINT nDockBarID) const {
    if (!m_docking)
        return nullptr;
    const auto it = m_docking->sides.find(nDockBarID);
    return it == m_docking->sides.end() ? nullptr : it->second.get();
}

// ---------------------------------------------------------------------------------------------
// Slots.

void AfxDocking::SyncBar(HWND frameHandle, HWND barHandle) {
    // Brings a bar's dock bar, alignment and size in line with where Qt has its tool bar now. It
    // runs from the tool bar's signals as well as directly, so both handles are resolved anew and
    // the call does nothing if either object is gone.
    CFrameWnd* frame = FrameOf(frameHandle);
    CControlBar* bar = BarOf(barHandle);
    QMainWindow* mainWindow = win::FrameMainWindow(frameHandle);
    if (!frame || !bar || !mainWindow || !bar->m_slot || !bar->m_slot->toolBar)
        return;
    QToolBar* toolBar = bar->m_slot->toolBar;
    const bool horz = toolBar->orientation() == Qt::Horizontal;
    DWORD align = 0;
    if (toolBar->isFloating()) {
        // Bars that the user drags out float in Qt's own window, not in a CMiniDockFrameWnd; one
        // CDockBar per frame, made at the first such drag, stands for them.
        auto& dragged = frame->DockingState().draggedOut;
        if (!dragged)
            dragged = std::make_unique<CDockBar>(frame, AFX_IDW_DOCKBAR_FLOAT, TRUE);
        dragged->m_dwStyle = horz ? CBRS_ALIGN_TOP : CBRS_ALIGN_LEFT;
        bar->m_pDockBar = dragged.get();
        align = dragged->m_dwStyle;
    } else {
        const UINT side = SideOf(mainWindow->toolBarArea(toolBar));
        // On a side for which the frame has no dock bar, m_pDockBar stays as it was, while the
        // alignment still follows the tool bar.
        if (CDockBar* dockBar = frame->GetDockBar(side))
            bar->m_pDockBar = dockBar;
        align = AlignOf(side);
    }
    // The old alignment is cleared first, or a bar moved from top to left would carry both bits.
    bar->m_dwStyle = (bar->m_dwStyle & ~CBRS_ALIGN_ANY) | align;
    Fit(bar, horz);
}

QToolBar* AfxDocking::EnsureSlot(CFrameWnd* frame, CControlBar* bar, QMainWindow* mainWindow) {
    // Makes just what is missing: the slot, then its tool bar with an inner container, then the
    // bar window's place in that container. A second call for a docked bar returns the same tool
    // bar.
    if (!bar->m_slot)
        bar->m_slot = std::make_unique<CControlBar::Slot>();
    CControlBar::Slot& slot = *bar->m_slot;
    if (!slot.toolBar) {
        auto* toolBar = new QToolBar(mainWindow);
        // QMainWindow matches tool bars by object name when it saves and restores its state, so
        // the name comes from the bar's id: id 7 gives "bar-7".
        toolBar->setObjectName(QStringLiteral("bar-%1").arg(bar->GetDlgCtrlID()));
        CString text;
        bar->GetWindowText(text);
        toolBar->setWindowTitle(QString::fromUtf8(text.GetString()));
        toolBar->setMovable(true);
        toolBar->setFloatable(true);
        toolBar->setContextMenuPolicy(Qt::PreventContextMenu);
        auto* container = new QWidget;
        auto* layout = new QVBoxLayout(container);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        // The container takes exactly the size its layout asks for, so it follows the fixed size
        // that Fit gives the bar.
        layout->setSizeConstraint(QLayout::SetFixedSize);
        toolBar->addWidget(container);
        // The signal handlers capture handles, not pointers, and SyncBar checks them when it runs.
        // With the tool bar as context the connections end when it is deleted.
        const HWND frameHandle = frame->m_hWnd;
        const HWND barHandle = bar->m_hWnd;
        QObject::connect(toolBar, &QToolBar::orientationChanged, toolBar,
                         [frameHandle, barHandle] { AfxDocking::SyncBar(frameHandle, barHandle); });
        QObject::connect(toolBar, &QToolBar::topLevelChanged, toolBar,
                         [frameHandle, barHandle] { AfxDocking::SyncBar(frameHandle, barHandle); });
        slot.toolBar = toolBar;
        slot.container = container;
    }
    // True for a new container and for a bar whose window was given another parent since, as
    // DockControlBar does when it brings one back from a floating frame.
    if (QWidget* widget = win::WindowWidget(bar->m_hWnd);
        widget && widget->parentWidget() != slot.container) {
        slot.container->layout()->addWidget(widget);
        // A change of parent can alter whether a widget is shown, so this is set again from the
        // bar's own style.
        widget->setVisible((bar->GetStyle() & WS_VISIBLE) != 0);
    }
    return slot.toolBar;
}

namespace {

// Puts the slot into the area; a screen rectangle chooses the row (across the area) and the
// place in the row (along it), without one the slot gets a new row. Qt packs the rows itself.
void PlaceSlot(QMainWindow* mainWindow, Qt::ToolBarArea area, QToolBar* slot, LPCRECT lpRect) {
    const bool horizontal = area == Qt::TopToolBarArea || area == Qt::BottomToolBarArea;
    // Applies pending layout changes first, because the positions read below decide the rows.
    if (mainWindow->layout())
        mainWindow->layout()->activate();
    std::vector<QToolBar*> others;
    // Collects the other tool bars docked in this area; floating ones have no row there.
    for (QToolBar* each : mainWindow->findChildren<QToolBar*>(QString(), Qt::FindDirectChildrenOnly))
        if (each != slot && !each->isFloating() && mainWindow->toolBarArea(each) == area)
            others.push_back(each);
    // Taken out before it is added again, so the slot has one place in the window.
    mainWindow->removeToolBar(slot);
    if (others.empty()) {
        mainWindow->addToolBar(area, slot);
        return;
    }
    if (!lpRect) {
        // Without a place asked for, the bar starts a row of its own, as the class library
        // docks bars one below the other.
        mainWindow->addToolBarBreak(area);
        mainWindow->addToolBar(area, slot);
        return;
    }
    // These let the same code serve both directions: in a top or bottom area rows follow each
    // other in y and bars in x, in a left or right area the other way round.
    const auto across = [horizontal](const QWidget* w) { return horizontal ? w->y() : w->x(); };
    const auto thickness = [horizontal](const QWidget* w) { return horizontal ? w->height() : w->width(); };
    const auto along = [horizontal](const QWidget* w) { return horizontal ? w->x() : w->y(); };
    // The rows as they are, in order across the area.
    std::map<int, std::vector<QToolBar*>> rows;
    // Tool bars of one row share the same position across the area, so that position is the key
    // and the map keeps the rows in order.
    for (QToolBar* each : others)
        rows[across(each)].push_back(each);
    for (auto& [position, row] : rows)
        std::sort(row.begin(), row.end(), [&](QToolBar* a, QToolBar* b) { return along(a) < along(b); });
    // The rectangle is in screen coordinates, while the tool bar positions are relative to the
    // main window. Only its top left corner counts.
    const QPoint target = mainWindow->mapFromGlobal(QPoint(lpRect->left, lpRect->top));
    const int targetAcross = horizontal ? target.y() : target.x();
    const int targetAlong = horizontal ? target.x() : target.y();
    std::vector<std::vector<QToolBar*>> ordered;
    bool placed = false;
    // With rows at 0 and 30, each 26 thick, a target of 10 joins the first row, 28 falls in the
    // gap and makes a new row before the second, and 80 lies past both and makes a new last row.
    for (auto& [position, row] : rows) {
        const int extent = row.empty() ? 0 : thickness(row.front());
        if (!placed && targetAcross < position) {
            ordered.push_back({slot}); // a new row before this one
            placed = true;
        }
        if (!placed && targetAcross < position + extent) {
            // The slot goes before the first bar that starts beyond the target: between bars at 0
            // and 100 for a target of 40, and at the end of the row when there is none.
            auto at =
                std::find_if(row.begin(), row.end(), [&](QToolBar* t) { return along(t) > targetAlong; });
            row.insert(at, slot);
            placed = true;
        }
        // The row is copied here, so the slot must have been inserted before this line.
        ordered.push_back(row);
    }
    if (!placed)
        ordered.push_back({slot});
    // Rebuild the area in that order; each slot keeps its visibility.
    std::map<QToolBar*, bool> hidden;
    for (QToolBar* each : others) {
        // Read before removeToolBar, which hides the tool bar and would make each one look hidden.
        hidden[each] = each->isHidden();
        mainWindow->removeToolBar(each);
    }
    // The slot itself is shown here; DockControlBar sets its real visibility afterwards.
    hidden[slot] = false;
    for (std::size_t i = 0; i < ordered.size(); ++i) {
        // A break separates a row from the one before it, so the first row needs none.
        if (i > 0)
            mainWindow->addToolBarBreak(area);
        for (QToolBar* each : ordered[i]) {
            mainWindow->addToolBar(area, each);
            each->setVisible(!hidden[each]);
        }
    }
}

} // namespace

void AfxDocking::TakeOutOfSlot(CControlBar* bar, QMainWindow* mainWindow) {
    // A bar without a tool bar, such as one already floating in a CMiniDockFrameWnd, needs
    // nothing.
    if (!bar->m_slot || !bar->m_slot->toolBar)
        return;
    QToolBar* toolBar = bar->m_slot->toolBar;
    // removeWidget takes the window out of the layout but leaves it a child of the container. The
    // caller must give it a new parent before the event loop deletes the tool bar with all its
    // children, as FloatControlBar does with SetParent.
    if (QWidget* widget = win::WindowWidget(bar->m_hWnd); widget && bar->m_slot->container)
        bar->m_slot->container->layout()->removeWidget(widget);
    if (mainWindow)
        mainWindow->removeToolBar(toolBar);
    // Out of the frame's QMainWindow at once: a new slot of the bar takes its name.
    toolBar->setObjectName(QString());
    toolBar->hide();
    toolBar->setParent(nullptr);
    toolBar->deleteLater();
    // Cleared so that EnsureSlot builds a new tool bar the next time the bar is docked.
    bar->m_slot->toolBar = nullptr;
    bar->m_slot->container = nullptr;
}

void CFrameWnd::DockControlBar(CControlBar* pBar, UINT nDockBarID, LPCRECT lpRect) {
    if (!pBar || !::IsWindow(pBar->m_hWnd) || !::IsWindow(m_hWnd))
        return;
    QMainWindow* mainWindow = win::FrameMainWindow(m_hWnd);
    if (!mainWindow)
        return;
    // Both have to agree: the frame must have a dock bar for the side, and the bar's own dock
    // style must include it. When no side qualifies, the call changes nothing.
    const auto allowed = [&](UINT side) { return GetDockBar(side) && (pBar->m_dwDockStyle & AlignOf(side)); };
    if (nDockBarID == 0)
        for (UINT side : kSides)
            if (allowed(side)) {
                nDockBarID = side;
                break;
            }
    if (nDockBarID == 0 || !allowed(nDockBarID))
        return;
    // Out of a floating frame: back into this frame.
    HWND miniFrame = pBar->m_slot ? pBar->m_slot->miniFrame : nullptr;
    // Done before EnsureSlot, which then moves the window from the frame into the slot's
    // container.
    if (::GetParent(pBar->m_hWnd) != m_hWnd)
        ::SetParent(pBar->m_hWnd, m_hWnd);
    pBar->m_dwStyle = (pBar->m_dwStyle & ~CBRS_ALIGN_ANY) | AlignOf(nDockBarID);
    QToolBar* toolBar = AfxDocking::EnsureSlot(this, pBar, mainWindow);
    // Limits dragging to the same sides that are allowed above.
    toolBar->setAllowedAreas(AreasOf(m_dwDockStyle & pBar->m_dwDockStyle));
    // Taken from the bar's style, since PlaceSlot shows the tool bar whatever the bar's state is;
    // it is applied right after.
    const bool visible = (pBar->GetStyle() & WS_VISIBLE) != 0;
    PlaceSlot(mainWindow, AreaOf(nDockBarID), toolBar, lpRect);
    toolBar->setVisible(visible);
    pBar->m_pDockBar = GetDockBar(nDockBarID);
    // Called directly because the orientation may not have changed, in which case no signal would
    // bring the bar's size up to date.
    AfxDocking::SyncBar(m_hWnd, pBar->m_hWnd);
    // By now m_pDockBar points to a side of this frame, so the floating frame and its dock bar can
    // go. The handle is forgotten first, and the window is destroyed only when no child is left in
    // it.
    if (miniFrame) {
        pBar->m_slot->miniFrame = nullptr;
        if (::IsWindow(miniFrame) && !::GetWindow(miniFrame, GW_CHILD))
            ::DestroyWindow(miniFrame);
    }
    DelayRecalcLayout();
}

void CFrameWnd::FloatControlBar(CControlBar* pBar, CPoint point, DWORD dwStyle) {
    if (!pBar || !::IsWindow(pBar->m_hWnd) || !::IsWindow(m_hWnd))
        return;
    if (!pBar->m_slot)
        pBar->m_slot = std::make_unique<CControlBar::Slot>();
    CControlBar::Slot& slot = *pBar->m_slot;
    // Without an alignment the bar floats as a top bar, that is, horizontally.
    const DWORD align = (dwStyle & CBRS_ALIGN_ANY) ? (dwStyle & CBRS_ALIGN_ANY) : CBRS_ALIGN_TOP;
    const bool horz = (align & CBRS_ORIENT_HORZ) != 0;
    // A floating frame the bar already has is used again and only moved, so repeated calls make no
    // further windows.
    auto* mini = slot.miniFrame ? dynamic_cast<CMiniDockFrameWnd*>(CWnd::FromHandlePermanent(slot.miniFrame))
                                : nullptr;
    if (!mini) {
        mini = new CMiniDockFrameWnd(this);
        CString caption;
        pBar->GetWindowText(caption);
        // The size of 10 by 10 is provisional, as FitMiniFrame sets the real one below. If the
        // window cannot be made, the bar stays docked where it was.
        if (!mini->CreateEx(WS_EX_TOOLWINDOW, FRAMEWINDOW_CLASS, caption, WS_POPUP | WS_CAPTION | WS_SYSMENU,
                            point.x, point.y, 10, 10, m_hWnd, nullptr))
            return; // the object went with its window
        slot.miniFrame = mini->m_hWnd;
    }
    // Must come before SetParent, so that the bar's window leaves the old layout before it enters
    // the floating frame.
    AfxDocking::TakeOutOfSlot(pBar, win::FrameMainWindow(m_hWnd));
    // The bar still answers to this frame.
    if (!pBar->m_hWndOwner)
        pBar->SetOwner(this);
    ::SetParent(pBar->m_hWnd, mini->m_hWnd);
    pBar->m_dwStyle = (pBar->m_dwStyle & ~CBRS_ALIGN_ANY) | align;
    mini->m_dockBar.m_dwStyle = align;
    pBar->m_pDockBar = &mini->m_dockBar;
    // The bar is sized before its frame, because FitMiniFrame reads the size that Fit has set.
    Fit(pBar, horz);
    FitMiniFrame(mini->m_hWnd, pBar);
    ::SetWindowPos(mini->m_hWnd, nullptr, point.x, point.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    // A hidden bar leaves its floating frame hidden too; otherwise the frame is shown without
    // being activated.
    if (pBar->GetStyle() & WS_VISIBLE)
        ::ShowWindow(mini->m_hWnd, SW_SHOWNA);
    DelayRecalcLayout();
}

void CFrameWnd::ShowControlBar(CControlBar* pBar, BOOL bShow, BOOL bDelay) {
    if (!pBar || !::IsWindow(pBar->m_hWnd))
        return;
    pBar->ShowWindow(bShow ? SW_SHOWNA : SW_HIDE);
    // The window around the bar has to follow it, or an empty tool bar or floating frame would
    // stay on screen. A fixed bar has no slot and needs only its own ShowWindow.
    if (pBar->m_slot) {
        if (pBar->m_slot->toolBar)
            pBar->m_slot->toolBar->setVisible(bShow != FALSE);
        if (::IsWindow(pBar->m_slot->miniFrame))
            ::ShowWindow(pBar->m_slot->miniFrame, bShow ? SW_SHOWNA : SW_HIDE);
    }
    if (bDelay)
        DelayRecalcLayout();
    else
        RecalcLayout();
}

void CFrameWnd::RefitDockedBars() {
    // Handles are copied before any bar is resized: a size change sends messages whose handlers
    // might change the list or destroy a bar. BarOf then finds out which ones still exist.
    std::vector<HWND> bars;
    for (POSITION pos = m_listControlBars.GetHeadPosition(); pos;)
        bars.push_back(static_cast<CControlBar*>(m_listControlBars.GetNext(pos))->m_hWnd);
    for (HWND handle : bars) {
        CControlBar* bar = BarOf(handle);
        // Bars that were never docked or floated have no dock bar and keep their size.
        if (!bar || !bar->m_pDockBar)
            continue;
        if (bar->m_slot && bar->m_slot->toolBar) {
            Fit(bar, bar->m_slot->toolBar->orientation() == Qt::Horizontal);
        } else if (bar->m_slot && ::IsWindow(bar->m_slot->miniFrame)) {
            // There is no tool bar to ask while the bar is in a floating frame, so the orientation
            // comes from the alignment bits.
            Fit(bar, (bar->m_dwStyle & CBRS_ORIENT_HORZ) != 0);
            FitMiniFrame(bar->m_slot->miniFrame, bar);
        }
    }
}

// ---------------------------------------------------------------------------------------------
// The bar state.

void AfxDocking::SyncAfterRestore(CFrameWnd* frame) {
    // Again copied as handles, since showing and fitting the bars sends messages.
    std::vector<HWND> bars;
    for (POSITION pos = frame->m_listControlBars.GetHeadPosition(); pos;)
        bars.push_back(static_cast<CControlBar*>(frame->m_listControlBars.GetNext(pos))->m_hWnd);
    for (HWND handle : bars) {
        CControlBar* bar = BarOf(handle);
        if (!bar || !bar->m_slot || !bar->m_slot->toolBar)
            continue;
        // isHidden tells whether the tool bar itself was hidden. isVisible would also be false
        // while the frame is not shown yet, and would hide the bars for good.
        const bool visible = !bar->m_slot->toolBar->isHidden();
        bar->ShowWindow(visible ? SW_SHOWNA : SW_HIDE);
        SyncBar(frame->m_hWnd, handle);
    }
}

void AfxDocking::PointerLeft(CControlBar* bar) {
    // -1 means that no item is under the pointer, so the status text is reset once and not again
    // until another item has been entered.
    if ((bar->m_dwStyle & CBRS_FLYBY) && bar->m_nFlyBy != -1) {
        bar->m_nFlyBy = -1;
        bar->SetStatusText(-1);
    }
}

namespace {

// A state that also records the frame's fixed bars (those that never dock) begins with this
// mark, then a count and, per bar, its id (32 bits) and whether it is shown (one byte); the
// docking layout follows. A state without the mark is a docking layout alone.
constexpr BYTE kFixedBarsMark[] = {'C', 'V', 'D', 'B'};
// Four bytes of id and one byte for shown or hidden.
constexpr std::size_t kFixedBarBytes = 5;

// Lowest byte first, whatever the machine's own order: 0x0102 becomes 02 01 00 00.
void AppendWord(std::vector<BYTE>& bytes, std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8)
        bytes.push_back(static_cast<BYTE>(value >> shift));
}

// The reverse of AppendWord, starting with the highest byte. The caller must have made sure that
// four bytes follow from that place.
std::uint32_t ReadWord(const std::vector<BYTE>& bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i)
        value = (value << 8) | bytes[at + static_cast<std::size_t>(i)];
    return value;
}

} // namespace

void CFrameWnd::GetDockState(CDockState& state) const {
    state.m_state.assign(std::begin(kFixedBarsMark), std::end(kFixedBarsMark));
    std::vector<std::pair<UINT, bool>> fixed;
    for (POSITION pos = m_listControlBars.GetHeadPosition(); pos;) {
        const auto* bar = static_cast<const CControlBar*>(m_listControlBars.GetNext(pos));
        // A bar without a slot has never been docked or floated by the frame, so Qt's layout knows
        // nothing of it and it is recorded here.
        if (bar && ::IsWindow(bar->m_hWnd) && !bar->m_slot)
            fixed.emplace_back(static_cast<UINT>(::GetDlgCtrlID(bar->m_hWnd)), bar->IsVisible() != FALSE);
    }
    AppendWord(state.m_state, static_cast<std::uint32_t>(fixed.size()));
    for (const auto& [id, visible] : fixed) {
        AppendWord(state.m_state, id);
        state.m_state.push_back(visible ? 1 : 0);
    }
    // Without a main window the state ends after the fixed bars.
    if (QMainWindow* mainWindow = win::FrameMainWindow(m_hWnd)) {
        const QByteArray bytes = mainWindow->saveState();
        state.m_state.insert(state.m_state.end(), bytes.begin(), bytes.end());
    }
}

void CFrameWnd::SetDockState(const CDockState& state) {
    const std::vector<BYTE>& bytes = state.m_state;
    std::size_t layout = 0;
    // The mark and the count need 8 bytes; with fewer, or without the mark, layout stays 0 and all
    // the bytes go to Qt.
    if (bytes.size() >= sizeof kFixedBarsMark + 4 &&
        std::equal(std::begin(kFixedBarsMark), std::end(kFixedBarsMark), bytes.begin())) {
        const std::uint32_t count = ReadWord(bytes, sizeof kFixedBarsMark);
        // The check below divides instead of multiplying, so a huge count cannot overflow: 21
        // bytes leave 13 after the first 8, which is room for 2 records.
        layout = sizeof kFixedBarsMark + 4;
        // A count the bytes cannot hold is a damaged state: the bars stay as they are.
        if (count > (bytes.size() - layout) / kFixedBarBytes)
            return;
        // layout moves along with the records: with two bars they start at 8 and 13, and Qt's part
        // begins at 18.
        for (std::uint32_t i = 0; i < count; ++i, layout += kFixedBarBytes) {
            CControlBar* bar = GetControlBar(ReadWord(bytes, layout));
            // An id that no bar has now, or a bar that has a slot by now, is skipped. The layout
            // pass is delayed because one follows at the end for all bars.
            if (bar && !bar->m_slot)
                ShowControlBar(bar, bytes[layout + 4] != 0, TRUE);
        }
    }
    QMainWindow* mainWindow = win::FrameMainWindow(m_hWnd);
    // False for an empty state, which therefore moves no bar.
    if (mainWindow && layout < bytes.size()) {
        const QByteArray docking(reinterpret_cast<const char*>(bytes.data() + layout),
                                 static_cast<qsizetype>(bytes.size() - layout));
        // Qt moves just its own tool bars, so the bars' styles, sizes and visibility are brought
        // up to date afterwards, and only if it accepted the bytes.
        if (mainWindow->restoreState(docking))
            AfxDocking::SyncAfterRestore(this);
    }
    DelayRecalcLayout();
}

void CFrameWnd::SaveBarState(LPCSTR lpszProfileName) const {
    CDockState state;
    GetDockState(state);
    state.SaveState(lpszProfileName);
}

void CFrameWnd::LoadBarState(LPCSTR lpszProfileName) {
    CDockState state;
    state.LoadState(lpszProfileName);
    // The bars have to exist with their ids before this call, since the state is matched to them
    // and creates none.
    SetDockState(state);
}
