// The paint bridge: WM_ERASEBKGND and WM_PAINT come only from Qt paint events.
#include "platform/classlib/testing/recording_wnd.h"
#include "platform/classlib/testing/session.h"
#include "platform/win/host.h"

#include <QCoreApplication>
#include <QImage>
#include <QPainter>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

using testing::RecordingWnd;
using Options = RecordingWnd::Options;

class Paint : public testing::Session {
protected:
    void TearDown() override {
        win::SetPaintDCProvider(nullptr, nullptr);
        testing::Session::TearDown();
    }
};

struct Seen {
    RECT rcPaint{-1, -1, -1, -1};
    BOOL fErase = -1;
    HDC hdc = nullptr;
    bool painterInPaint = false;
    bool painterInErase = false;
};

RecordingWnd::Handler Recorder(Seen& seen) {
    return [&seen](HWND hWnd, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (message == WM_ERASEBKGND)
            seen.painterInErase = win::CurrentPaintPainter(hWnd) != nullptr;
        if (message == WM_PAINT) {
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
    testing::pump();
    window.clear();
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
    ValidateRect(window.hwnd(), nullptr);
    UpdateWindow(window.hwnd());
    testing::pump();
    EXPECT_TRUE(PaintMessages(window).empty());
}

TEST_F(Paint, PaintSentByCodePaintsNothing) {
    Seen seen;
    RecordingWnd window(Options().Style(WS_POPUP | WS_VISIBLE).OnMessage(Recorder(seen)));
    testing::pump();
    SendMessage(window.hwnd(), WM_PAINT, 0, 0);
    EXPECT_FALSE(seen.painterInPaint);
    EXPECT_EQ(seen.rcPaint.right - seen.rcPaint.left, 0);
    EXPECT_EQ(seen.rcPaint.bottom - seen.rcPaint.top, 0);
}

// The drawing-context layer makes the HDC of BeginPaint over the paint event's painter.
TEST_F(Paint, DrawingContextLayerGetsThePainter) {
    static int opened;
    static int closed;
    static QPainter* lastPainter;
    opened = closed = 0;
    win::SetPaintDCProvider(
        [](HWND, QPainter* painter) {
            ++opened;
            lastPainter = painter;
            return HandleFromNumber<HDC>(0x5000 + static_cast<DWORD>(opened));
        },
        [](HDC) { ++closed; });
    Seen seen;
    RecordingWnd window(Options().Style(WS_POPUP | WS_VISIBLE).OnMessage(Recorder(seen)));
    testing::pump();
    InvalidateRect(window.hwnd(), nullptr, FALSE);
    UpdateWindow(window.hwnd());
    EXPECT_NE(seen.hdc, nullptr);
    EXPECT_NE(lastPainter, nullptr);
    EXPECT_GT(opened, 0);
    EXPECT_EQ(opened, closed);
    SendMessage(window.hwnd(), WM_PAINT, 0, 0);
    EXPECT_EQ(lastPainter, nullptr) << "a WM_PAINT sent by code gets a context that draws nowhere";
    EXPECT_EQ(opened, closed);
}

TEST_F(Paint, DefaultEraseFillsWithTheClassBrush) {
    RecordingWnd window(Options().Style(WS_POPUP | WS_VISIBLE).Rect({0, 0, 40, 30}));
    testing::pump();
    InvalidateRect(window.hwnd(), nullptr, TRUE);
    const QImage image = win::WindowWidget(window.hwnd())->grab().toImage();
    const COLORREF brush = GetSysColor(COLOR_WINDOW);
    const QColor pixel = image.pixelColor(5, 5);
    EXPECT_EQ(RGB(pixel.red(), pixel.green(), pixel.blue()), brush);
}

} // namespace
