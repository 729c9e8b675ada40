// The grid window's life: its class, its objects by handle, its procedure.

#include "engines/sheetgrid/grid_window.h"

#include "engines/sheetgrid/grid_paint.h"

#include "platform/win/gdi.h"
#include "platform/win/owned_windows.h"

#include <QPainter>

#include <memory>

namespace sheetgrid {
namespace {

win::OwnedWindows<GridWindow>& Windows() {
    static win::OwnedWindows<GridWindow> windows;
    return windows;
}

// The object being made travels to WM_NCCREATE through the creation parameter.
struct Making {
    GridWindow* window;
};

} // namespace

GridWindow::GridWindow(SheetHandle sheet, Sheet* data) : sheetId_(sheet), sheet_(data) {}

HWND GridWindow::Create(LPCSTR title, int left, int top, int width, int height, HWND parent,
                        SheetHandle attach) {
    SheetHandle handle = attach;
    if (handle == kNoSheet) {
        handle = NewSheet();
        if (handle == kNoSheet)
            return nullptr;
    } else if (!HoldSheet(handle)) {
        return nullptr;
    }
    std::unique_ptr<GridWindow> object(new GridWindow(handle, FindSheet(handle)));
    win::RegisterEngineClass(kGridClassName, &GridProc);
    const DWORD style = parent ? WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_TABSTOP : WS_OVERLAPPEDWINDOW;
    Making making{object.get()};
    GridWindow* raw = object.get();
    // The object is owned by the table from WM_NCCREATE on, and leaves it at WM_NCDESTROY.
    Windows().Await(std::move(object));
    HWND hwnd = CreateWindowEx(0, kGridClassName, title ? title : "", style, left, top, width, height, parent,
                               nullptr, nullptr, &making);
    if (Windows().DropWaiting()) {
        // The window was never made: the object and its hold on the sheet go.
        ReleaseSheet(handle);
        return nullptr;
    }
    if (!hwnd || !From(hwnd))
        return nullptr;
    raw->Repaint();
    return hwnd;
}

GridWindow* GridWindow::From(HWND window) {
    if (!window)
        return nullptr;
    return Windows().Find(window);
}

GridLayout GridWindow::Layout() const {
    RECT client{};
    GetClientRect(hwnd_, &client);
    return MakeLayout(client, sheet_->Settings(), 1.0, sheet_->Settings().footer, ScrollBarBreadth(), topRow_,
                      leftColumn_);
}

LRESULT GridWindow::Notify(UINT code, WPARAM wParam, LPARAM lParam) const {
    if (!callbackSet_ || !callback_.callback)
        return 0;
    return callback_.callback(hwnd_, callback_.frame, code, wParam, lParam);
}

void GridWindow::NotifyPages(PageNotice notice) const {
    if (batch_ > 0 && notice != PageNotice::WindowGone)
        return;
    if (PageNotifyEntry entry = pageEntries_[static_cast<std::size_t>(notice)])
        entry(sheetId_);
}

void GridWindow::Repaint() {
    if (!hwnd_ || batch_ != 0)
        return;
    SyncScrollBars();
    InvalidateRect(hwnd_, nullptr, FALSE);
}

void RepaintWindowsOf(SheetHandle sheet) {
    const Sheet* data = FindSheet(sheet);
    if (!data || data->Mode() == 0)
        return;
    for (const auto& [handle, window] : Windows())
        if (handle && window && window->SheetId() == sheet)
            window->Repaint();
}

void GridWindow::ChangedOutside(PageNotice notice) {
    modified_ = true;
    if (batch_ > 0 && !stepInBatch_)
        writtenInBatch_ = true;
    NotifyPages(notice);
    if (sheet_->Mode() != 0)
        Repaint();
}

void SheetChangedOutside(SheetHandle sheet, PageNotice notice) {
    for (const auto& [handle, window] : Windows())
        if (handle && window && window->SheetId() == sheet)
            window->ChangedOutside(notice);
}

void CommitEntriesOf(SheetHandle sheet) {
    for (const auto& [handle, window] : Windows())
        if (handle && window && window->SheetId() == sheet)
            window->CommitEdit(false);
}

void GridWindow::Paint() {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(hwnd_, &paint);
    if (QPainter* painter = dc ? win::PainterOf(dc) : nullptr) {
        // The view hosting the grid passes its keys on: its focus is the grid's.
        const HWND focus = GetFocus();
        const bool focused = focus && (focus == hwnd_ || focus == GetParent(hwnd_));
        GridPicture picture{sheet_, Layout(), &state_, editing_, editText_, focused};
        PaintGrid(*painter, picture);
    }
    EndPaint(hwnd_, &paint);
}

LRESULT GridWindow::Procedure(UINT message, WPARAM wParam, LPARAM lParam) {
    // The scroll bars are the widget's own children: Qt handles the mouse on them, unless a
    // drag over the cells or headers passes over them.
    if (message >= WM_MOUSEMOVE && message <= WM_MBUTTONDBLCLK && drag_ == Drag::None &&
        OnScrollBar(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}))
        return DefWindowProc(hwnd_, message, wParam, lParam);
    switch (message) {
    case grid::kRequestMessage:
        return Request(wParam, lParam);
    case WM_PAINT:
        Paint();
        return 0;
    case WM_ERASEBKGND:
        // Painting covers the whole client area.
        return 1;
    case WM_SIZE:
        state_.SetPageRows(Layout().WholeRows());
        SyncScrollBars();
        Repaint();
        return 0;
    case WM_SETFOCUS:
        Repaint();
        return 0;
    case WM_KILLFOCUS:
    case WM_CANCELMODE:
        // The focus going elsewhere (a dialog, another window) or a mode ending it (a menu
        // opening, the program losing the active window) enters what is being typed.
        CommitEdit(false);
        if (message == WM_CANCELMODE)
            MouseUp();
        Repaint();
        return 0;
    case WM_KEYDOWN:
        KeyDown(wParam);
        return 0;
    case WM_CHAR:
        Char(wParam);
        return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        SetFocus(hwnd_);
        MouseDown(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}, wParam);
        return 0;
    case WM_MOUSEMOVE:
        MouseMove(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}, wParam);
        return 0;
    case WM_LBUTTONUP:
        MouseUp();
        return 0;
    case WM_MOUSEWHEEL:
    case WM_MOUSEHWHEEL:
        Wheel(message == WM_MOUSEHWHEEL, static_cast<SHORT>(HIWORD(wParam)), LOWORD(wParam));
        return 0;
    case WM_HSCROLL:
    case WM_VSCROLL:
        Scroll(message == WM_VSCROLL, LOWORD(wParam), HIWORD(wParam));
        return 0;
    case kSysCommandMessage:
        if ((wParam & 0xFFF0) == kSysCommandClose) {
            if (!CommitEdit())
                return 0;
            // Closing the grid closes the frame that shows it: the one the program named, else
            // the frame of the view the grid fills.
            HWND frame = frameWindow_ ? frameWindow_ : GetParent(GetParent(hwnd_));
            if (frame && IsWindow(frame))
                PostMessage(frame, WM_CLOSE, 0, 0);
            return 0;
        }
        break;
    default:
        break;
    }
    return DefWindowProc(hwnd_, message, wParam, lParam);
}

LRESULT CALLBACK GridProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        const auto* create = reinterpret_cast<const CREATESTRUCT*>(lParam);
        if (!create || !create->lpCreateParams)
            return FALSE;
        GridWindow* made = Windows().Adopt(window);
        if (!made)
            return FALSE;
        made->hwnd_ = window;
        return DefWindowProc(window, message, wParam, lParam);
    }
    GridWindow* grid = GridWindow::From(window);
    if (!grid)
        return DefWindowProc(window, message, wParam, lParam);
    if (message == WM_NCDESTROY) {
        grid->NotifyPages(PageNotice::WindowGone);
        const SheetHandle sheet = grid->sheetId_;
        const auto owned = Windows().Release(window);
        ReleaseSheet(sheet);
        return DefWindowProc(window, message, wParam, lParam);
    }
    return grid->Procedure(message, wParam, lParam);
}

} // namespace sheetgrid
