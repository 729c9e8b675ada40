// The paint bridge: WM_ERASEBKGND and WM_PAINT come only from Qt paint events.
#include "platform/classlib/testing/recording_wnd.h"
#include "platform/classlib/testing/session.h"
#include "platform/win/gdi.h"
#include "platform/win/host.h"

#include <QCoreApplication>
#include <QImage>
#include <QPainter>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

using testing::RecordingWnd;
using Options = RecordingWnd::Options;

class Paint : public testing::Session {};

// The start values are ones the tests never expect after a paint. EXPECT_FALSE(fErase), for
// example, fails on the initial -1, so a WM_PAINT that never arrived cannot pass for one without
// an erase request.
struct Seen {
    RECT rcPaint{-1, -1, -1, -1};
    BOOL fErase = -1;
    HDC hdc = nullptr;
    bool painterInPaint = false;
    bool painterInErase = false;
};

// The handler keeps a reference to seen, so the tests declare seen before the window and it
// outlives the handler. WM_PAINT is answered here with 0. WM_ERASEBKGND is only observed and left
// unanswered, so the default handling still erases.
RecordingWnd::Handler Recorder(Seen& seen) {
    return [&seen](HWND hWnd, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (message == WM_ERASEBKGND)
            seen.painterInErase = win::CurrentPaintPainter(hWnd) != nullptr;
        if (message == WM_PAINT) {
            // Sampled before BeginPaint, so a painter found here comes from the running paint
            // event and not from BeginPaint itself.
            seen.painterInPaint = win::CurrentPaintPainter(hWnd) != nullptr;
            PAINTSTRUCT paint;
            seen.hdc = BeginPaint(hWnd, &paint);
            seen.rcPaint = paint.rcPaint;
            seen.fErase = paint.fErase;
            EndPaint(hWnd, &paint);
            return 0;
        }
        return std::nullopt;
    };
}

// Order and repeats are kept, so a comparison with the result also catches a second paint or an
// erase that comes too late.
std::vector<UINT> PaintMessages(const RecordingWnd& window) {
    std::vector<UINT> found;
    for (UINT message : window.messages())
        if (message == WM_PAINT || message == WM_ERASEBKGND)
            found.push_back(message);
    return found;
}

TEST_F(Paint, InvalidatedAreaIsPaintedByUpdateWindowWithEraseFirst) {
    Seen seen;
    RecordingWnd window(
        Options().Style(WS_POPUP | WS_VISIBLE).Rect({0, 0, 100, 80}).OnMessage(Recorder(seen)));
    // Showing the window causes paints of its own. They are run and dropped here so that the list
    // below starts empty. clear() does not touch seen, which keeps its values until the next
    // WM_PAINT overwrites them.
    testing::pump();
    window.clear();
    // Right and bottom are exclusive, so this is a 20 by 20 area, and rcPaint must come back with
    // the same four numbers.
    const RECT area{10, 20, 30, 40};
    InvalidateRect(window.hwnd(), &area, TRUE);
    EXPECT_TRUE(PaintMessages(window).empty()) << "painting happens only in a paint event";
    UpdateWindow(window.hwnd());
    EXPECT_EQ(PaintMessages(window), (std::vector<UINT>{WM_ERASEBKGND, WM_PAINT}));
    EXPECT_EQ(seen.rcPaint.left, 10);
    EXPECT_EQ(seen.rcPaint.top, 20);
    EXPECT_EQ(seen.rcPaint.right, 30);
    EXPECT_EQ(seen.rcPaint.bottom, 40);
    EXPECT_TRUE(seen.painterInPaint);
    EXPECT_TRUE(seen.painterInErase);
    EXPECT_FALSE(seen.fErase) << "DefWindowProc erased with the class brush";

    window.clear();
    // A null rectangle means the whole client area, which for this popup is 100 by 80. FALSE asks
    // for no erase, so WM_PAINT must come without WM_ERASEBKGND.
    InvalidateRect(window.hwnd(), nullptr, FALSE);
    UpdateWindow(window.hwnd());
    EXPECT_EQ(PaintMessages(window), (std::vector<UINT>{WM_PAINT}));
    EXPECT_EQ(seen.rcPaint.right, 100);
    EXPECT_EQ(seen.rcPaint.bottom, 80);

    window.clear();
    UpdateWindow(window.hwnd());
    EXPECT_TRUE(PaintMessages(window).empty()) << "nothing invalid, nothing painted";
}

TEST_F(Paint, ValidatedAreaIsNotPainted) {
    Seen seen;
    RecordingWnd window(
        Options().Style(WS_POPUP | WS_VISIBLE).Rect({0, 0, 100, 80}).OnMessage(Recorder(seen)));
    testing::pump();
    window.clear();
    InvalidateRect(window.hwnd(), nullptr, TRUE);
    // Validating takes the area back before any paint event. UpdateWindow would paint at once and
    // the pump would run a queued paint, so both are tried.
    ValidateRect(window.hwnd(), nullptr);
    UpdateWindow(window.hwnd());
    testing::pump();
    EXPECT_TRUE(PaintMessages(window).empty());
}

TEST_F(Paint, PaintSentByCodePaintsNothing) {
    Seen seen;
    RecordingWnd window(Options().Style(WS_POPUP | WS_VISIBLE).OnMessage(Recorder(seen)));
    testing::pump();
    // A sent message goes straight to the window procedure without a Qt paint event, so there is
    // no current painter and BeginPaint reports an empty rectangle.
    SendMessage(window.hwnd(), WM_PAINT, 0, 0);
    EXPECT_FALSE(seen.painterInPaint);
    EXPECT_EQ(seen.rcPaint.right - seen.rcPaint.left, 0);
    EXPECT_EQ(seen.rcPaint.bottom - seen.rcPaint.top, 0);
}

// BeginPaint's context draws into the window; the context of a WM_PAINT sent by code draws nowhere.
TEST_F(Paint, BeginPaintContextDrawsIntoTheWindow) {
    BOOL filled = -1;
    // The handler uses this brush on each WM_PAINT, so it is deleted only after the last one the
    // test sends.
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    RecordingWnd window(
        Options()
            .Style(WS_POPUP | WS_VISIBLE)
            .Rect({0, 0, 40, 30})
            .OnMessage([&](HWND hWnd, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
                if (message != WM_PAINT)
                    return std::nullopt;
                PAINTSTRUCT paint;
                HDC dc = BeginPaint(hWnd, &paint);
                // The fill covers pixels 5 to 14 in both directions, which puts (10, 10) inside
                // and (20, 20) outside.
                const RECT area{5, 5, 15, 15};
                filled = FillRect(dc, &area, red);
                EndPaint(hWnd, &paint);
                return 0;
            }));
    testing::pump();
    const QImage image = win::WindowWidget(window.hwnd())->grab().toImage();
    EXPECT_TRUE(filled);
    EXPECT_EQ(image.pixelColor(10, 10), QColor(255, 0, 0));
    EXPECT_NE(image.pixelColor(20, 20), QColor(255, 0, 0));

    SendMessage(window.hwnd(), WM_PAINT, 0, 0);
    EXPECT_FALSE(filled) << "a WM_PAINT sent by code gets a context that draws nowhere";
    DeleteObject(red);
}

TEST_F(Paint, DefaultEraseFillsWithTheClassBrush) {
    RecordingWnd window(Options().Style(WS_POPUP | WS_VISIBLE).Rect({0, 0, 40, 30}));
    testing::pump();
    InvalidateRect(window.hwnd(), nullptr, TRUE);
    const QImage image = win::WindowWidget(window.hwnd())->grab().toImage();
    const COLORREF brush = GetSysColor(COLOR_WINDOW);
    const QColor pixel = image.pixelColor(5, 5);
    // A COLORREF holds red in its low byte, unlike Qt's packed colours, so the pixel is rebuilt
    // with RGB() before comparing.
    EXPECT_EQ(RGB(pixel.red(), pixel.green(), pixel.blue()), brush);
}

} // namespace
