// The page window's scroll bars: shown with the zoomed page's size when it is larger than the
// window and hidden when it fits, moving the view when dragged or clicked, the wheel, and
// zooming about a point after scrolling.

#include "page_window_fixture.h"

#include "engines/pagewin/attributes_api.h"
#include "engines/pagewin/messages_api.h"
#include "engines/pagewin/model/page_engine.h"
#include "engines/pagewin/pagewin_api.h"
#include "engines/pagewin/window/page_window.h"

#include "platform/classlib/testing/recording_wnd.h"
#include "platform/classlib/testing/session.h"
#include "platform/win/modules.h"
#include "platform/win/window.h"

#include <QApplication>
#include <QMouseEvent>
#include <QScrollBar>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

using pagewin::Ordinal;
using pagewin::PageWindow;

namespace {

constexpr double kDpi = 96.0;

class PageScrollTest : public engines_test::PageWindowSession {
protected:
    void SetUp() override {
        PageWindowSession::SetUp();
        ASSERT_NO_FATAL_FAILURE(OpenShownWindow());
        // A page of 8.5 by 11 inches.
        ASSERT_EQ(Send(pagewin::message::kSetPageAttribute, pagewin::kPageWidth, 8500), pagewin::kResultOk);
        ASSERT_EQ(Send(pagewin::message::kSetPageAttribute, pagewin::kPageHeight, 11000), pagewin::kResultOk);
    }
    LRESULT Send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
        return SendMessage(window_, message, wParam, lParam);
    }
    PageWindow& Page() { return *PageWindow::From(window_); }
    QWidget* Widget() { return win::LookUp(window_)->widget; }
    // Where the page's top-left corner shows in the client area.
    QPointF PageCorner() { return Page().Mapping().ToDevice(-4250, 5500); }
    // Turns the wheel over the window by notches, with the modifiers, through Qt's input path.
    void Turn(QPoint angle, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        const QPointF at(300, 200);
        QWheelEvent wheel(at, Widget()->mapToGlobal(at), QPoint(), angle, Qt::NoButton, modifiers,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(Widget(), &wheel);
    }
};

TEST_F(PageScrollTest, BarsShowOnlyWhenTheZoomedPageIsLarger) {
    struct Case {
        const char* what;
        LONG zoom;            // tens of percent
        double width, height; // page, thousandths of an inch
        bool horizontal, vertical;
    };
    const Case cases[] = {
        {"fit", pagewin::kZoomFit, 8500, 11000, false, false}, {"200 %", 20, 8500, 11000, true, true},
        {"tall and narrow", 10, 3000, 10000, false, true},     {"wide and low", 10, 10000, 2000, true, false},
        {"just fits", 10, 6000, 4000, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(
            Send(pagewin::message::kSetPageAttribute, pagewin::kPageWidth, static_cast<LPARAM>(c.width)),
            pagewin::kResultOk);
        ASSERT_EQ(
            Send(pagewin::message::kSetPageAttribute, pagewin::kPageHeight, static_cast<LPARAM>(c.height)),
            pagewin::kResultOk);
        ASSERT_NE(Send(pagewin::message::kSetZoom, static_cast<WPARAM>(c.zoom)), FALSE);
        const double zoom = Page().Zoom();
        const QSizeF pixels(c.width / 1000 * kDpi * zoom, c.height / 1000 * kDpi * zoom);
        const QSizeF view = Page().Viewport();
        for (const bool vertical : {false, true}) {
            QScrollBar* bar = Page().ScrollBar(vertical);
            const bool expected = vertical ? c.vertical : c.horizontal;
            ASSERT_EQ(bar != nullptr, expected) << (vertical ? "vertical" : "horizontal");
            const double page = vertical ? pixels.height() : pixels.width();
            const double shown = vertical ? view.height() : view.width();
            if (!expected) {
                // The page is centred along this direction.
                const QPointF centre = Page().Mapping().ToDevice(0, 0);
                EXPECT_NEAR(vertical ? centre.y() : centre.x(), shown / 2, 0.5);
                continue;
            }
            EXPECT_EQ(bar->parentWidget(), Widget());
            EXPECT_TRUE(bar->isVisibleTo(Widget()));
            // The range and the page step together span the page in pixels.
            EXPECT_NEAR(bar->maximum() - bar->minimum() + bar->pageStep(), page, 1.0);
            EXPECT_EQ(bar->pageStep(), static_cast<int>(shown));
        }
    }
    // Back at fit zoom no bar shows.
    ASSERT_NE(Send(pagewin::message::kSetZoom, pagewin::kZoomFit), FALSE);
    for (const QScrollBar* bar : Widget()->findChildren<QScrollBar*>())
        EXPECT_FALSE(bar->isVisibleTo(Widget()));
}

TEST_F(PageScrollTest, TheBarsMoveTheView) {
    ASSERT_NE(Send(pagewin::message::kSetZoom, 20), FALSE);
    QScrollBar* vertical = Page().ScrollBar(true);
    ASSERT_NE(vertical, nullptr);
    // At value 0 the page's top edge is at the window's top.
    EXPECT_NEAR(PageCorner().y(), -vertical->value(), 0.5);
    vertical->setValue(300);
    EXPECT_NEAR(PageCorner().y(), -300, 0.5);
    QScrollBar* horizontal = Page().ScrollBar(false);
    ASSERT_NE(horizontal, nullptr);
    horizontal->setValue(horizontal->maximum());
    // The page's right edge meets the viewport's.
    EXPECT_NEAR(PageCorner().x() + 8.5 * kDpi * 2, Page().Viewport().width(), 1.0);

    // A click on the bar's trough below the slider reaches Qt's scroll bar through the window.
    vertical->setValue(0);
    const QPoint trough = vertical->geometry().bottomLeft() + QPoint(vertical->width() / 2, -40);
    ASSERT_EQ(Widget()->childAt(trough), vertical);
    const QPoint local = vertical->mapFrom(Widget(), trough);
    QMouseEvent pressOnBar(QEvent::MouseButtonPress, local, vertical->mapToGlobal(QPointF(local)),
                           Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QMouseEvent releaseOnBar(QEvent::MouseButtonRelease, local, vertical->mapToGlobal(QPointF(local)),
                             Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(vertical, &pressOnBar);
    QApplication::sendEvent(vertical, &releaseOnBar);
    EXPECT_GT(vertical->value(), 0);
    EXPECT_NEAR(PageCorner().y(), -vertical->value(), 0.5);
}

TEST_F(PageScrollTest, TheWheelScrollsByLines) {
    ASSERT_NE(Send(pagewin::message::kSetZoom, 20), FALSE);
    QScrollBar* vertical = Page().ScrollBar(true);
    QScrollBar* horizontal = Page().ScrollBar(false);
    ASSERT_NE(vertical, nullptr);
    ASSERT_NE(horizontal, nullptr);
    vertical->setValue(400);
    horizontal->setValue(200);
    const double step = QApplication::wheelScrollLines() * 20.0; // one notch
    struct Case {
        const char* what;
        QPoint angle;
        Qt::KeyboardModifiers modifiers;
        QPointF moved; // of the page on the screen
    };
    const Case cases[] = {
        {"away: more of the top", QPoint(0, 120), Qt::NoModifier, QPointF(0, step)},
        {"towards, two notches", QPoint(0, -240), Qt::NoModifier, QPointF(0, -2 * step)},
        {"Shift, away: more of the left", QPoint(0, 120), Qt::ShiftModifier, QPointF(step, 0)},
        {"tilted right", QPoint(-120, 0), Qt::NoModifier, QPointF(-step, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QPointF before = PageCorner();
        const int values[] = {horizontal->value(), vertical->value()};
        Turn(c.angle, c.modifiers);
        EXPECT_NEAR(PageCorner().x() - before.x(), c.moved.x(), 0.5);
        EXPECT_NEAR(PageCorner().y() - before.y(), c.moved.y(), 0.5);
        // The bars follow.
        EXPECT_NEAR(horizontal->value(), values[0] - c.moved.x(), 0.5);
        EXPECT_NEAR(vertical->value(), values[1] - c.moved.y(), 0.5);
    }
    // The wheel stops at the page's edge.
    vertical->setValue(0);
    Turn(QPoint(0, 120));
    EXPECT_EQ(vertical->value(), 0);
    EXPECT_NEAR(PageCorner().y(), 0, 0.5);
}

TEST_F(PageScrollTest, ZoomingAfterScrollingKeepsThePoint) {
    ASSERT_NE(Send(pagewin::message::kSetZoom, 20), FALSE);
    Page().ScrollBar(true)->setValue(500);
    Page().ScrollBar(false)->setValue(150);
    const QPointF pixel(150, 120);
    const QPointF before = Page().Mapping().ToPage(pixel);
    for (const WPARAM thousandths : {3000u, 1500u}) {
        SCOPED_TRACE(thousandths);
        ASSERT_NE(Send(pagewin::message::kZoomAbout, thousandths, MAKELPARAM(150, 120)), FALSE);
        const QPointF after = Page().Mapping().ToPage(pixel);
        EXPECT_NEAR(after.x(), before.x(), 1.0);
        EXPECT_NEAR(after.y(), before.y(), 1.0);
        ASSERT_NE(Page().ScrollBar(true), nullptr);
        // The bars show where the view is now.
        EXPECT_NEAR(Page().ScrollBar(true)->value(), -PageCorner().y(), 0.5);
        EXPECT_NEAR(Page().ScrollBar(false)->value(), -PageCorner().x(), 0.5);
    }

    // An area zoom puts the area's middle in the middle of what shows.
    Page().ScrollBar(true)->setValue(200);
    RECT area{100, 100, 200, 160};
    const QPointF middle = Page().Mapping().ToPage(QPointF(150, 130));
    // The area is given on the screen.
    POINT corners[2] = {{area.left, area.top}, {area.right, area.bottom}};
    ClientToScreen(window_, &corners[0]);
    ClientToScreen(window_, &corners[1]);
    area = RECT{corners[0].x, corners[0].y, corners[1].x, corners[1].y};
    ASSERT_NE(Send(pagewin::message::kEndZoomArea, 0, reinterpret_cast<LPARAM>(&area)), FALSE);
    const QSizeF view = Page().Viewport();
    const QPointF landed = Page().Mapping().ToDevice(middle.x(), middle.y());
    EXPECT_NEAR(landed.x(), view.width() / 2, 1.0);
    EXPECT_NEAR(landed.y(), view.height() / 2, 1.0);
}

} // namespace
