#include "page/enlarged_page.h"

#include "engines/pagewin/attributes_api.h"
#include "engines/pagewin/messages_api.h"
#include "platform/classlib/globals.h"
#include "platform/win/gdi.h"
#include "platform/win/rect.h"
#include "platform/win/winapi.h"

namespace {

// The page window whose page the enlarged window shows.
HWND g_hEnlargedPageSource = nullptr;

constexpr DWORD kEnlargedStyle = WS_POPUP | WS_VISIBLE;
// The square first drawn while the window comes up, ending at the client centre.
constexpr int kFirstSquare = 10;
// The display flags the page is drawn with on the enlarged window.
constexpr DWORD kEnlargedDisplay = pagewin::kDisplayFrames | 1;

LRESULT SendPage(UINT message, WPARAM wParam, LPARAM lParam) {
    return g_hEnlargedPageSource ? SendMessage(g_hEnlargedPageSource, message, wParam, lParam) : 0;
}

// The page's background behind the paint rectangle: its colour, or nothing when it has none.
void PaintBackground(HDC hdc, const RECT& paint) {
    const auto colour =
        static_cast<COLORREF>(SendPage(pagewin::message::kGetPageAttribute, pagewin::kColour, 0));
    HBRUSH created = colour == pagewin::kColourNone ? nullptr : CreateSolidBrush(colour);
    HGDIOBJ brush = created ? reinterpret_cast<HGDIOBJ>(created) : GetStockObject(HOLLOW_BRUSH);
    HGDIOBJ oldBrush = SelectObject(hdc, brush);
    HGDIOBJ oldPen = SelectObject(hdc, GetStockObject(NULL_PEN));
    RECT area = paint;
    InflateRect(&area, 1, 1);
    Rectangle(hdc, area.left, area.top, area.right, area.bottom);
    SelectObject(hdc, oldPen);
    SelectObject(hdc, oldBrush);
    if (created)
        DeleteObject(created);
}

// The page drawn fitted into the window with the enlarged display flags; the page window's
// own flags come back after. The page window fits the page into the window it draws on, so
// its own zoom and scroll position stay as they are.
void PaintPage(HWND hWnd, HDC hdc) {
    using namespace pagewin::message;
    const LPARAM flags = SendPage(kGetPageAttribute, pagewin::kPageDisplay, 0);
    SendPage(kSetPageAttribute, pagewin::kPageDisplay,
             static_cast<LPARAM>(flags | pagewin::kDisplayEnlarged));
    SendPage(kSetPageAttribute, pagewin::kPageDisplay, kEnlargedDisplay);
    SendPage(kDraw, reinterpret_cast<WPARAM>(hWnd), reinterpret_cast<LPARAM>(hdc));
    SendPage(kSetPageAttribute, pagewin::kPageDisplay, flags);
}

} // namespace

void RegisterEnlargedPageClass(HINSTANCE hInstance) {
    WNDCLASS cls;
    cls.style = CS_HREDRAW | CS_VREDRAW;
    cls.lpfnWndProc = &EnlargedPageWndProc;
    cls.hInstance = hInstance;
    cls.hCursor = LoadCursor(nullptr, IDC_ARROW);
    cls.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_APPWORKSPACE + 1));
    cls.lpszClassName = kEnlargedPageClass;
    RegisterClass(&cls);
}

LRESULT CALLBACK EnlargedPageWndProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_PAINT: {
        PAINTSTRUCT paint;
        HDC hdc = BeginPaint(hWnd, &paint);
        PaintBackground(hdc, paint.rcPaint);
        PaintPage(hWnd, hdc);
        EndPaint(hWnd, &paint);
        SetFocus(hWnd);
        return 0;
    }
    case WM_KEYDOWN:
    case WM_LBUTTONDOWN:
        DestroyWindow(hWnd);
        return 0;
    default:
        return DefWindowProc(hWnd, message, wParam, lParam);
    }
}

HWND ShowEnlargedPage(HWND hPageWindow) {
    HWND window =
        CreateWindowEx(0, kEnlargedPageClass, "", kEnlargedStyle, 0, 0, GetSystemMetrics(SM_CXSCREEN),
                       GetSystemMetrics(SM_CYSCREEN), nullptr, nullptr, AfxGetInstanceHandle(), nullptr);
    if (!window) {
        AfxMessageBox(IDS_FULL_SCREEN_NO_MEMORY);
        return nullptr;
    }
    g_hEnlargedPageSource = hPageWindow;
    ValidateRect(window, nullptr);
    UpdateWindow(window);
    RECT client;
    GetClientRect(window, &client);
    const int cx = (client.left + client.right) / 2;
    const int cy = (client.top + client.bottom) / 2;
    const RECT square{cx - kFirstSquare, cy - kFirstSquare, cx, cy};
    InvalidateRect(window, &square, TRUE);
    UpdateWindow(window);
    InvalidateRect(window, nullptr, TRUE);
    UpdateWindow(window);
    return window;
}
