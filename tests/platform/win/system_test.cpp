// Cursors, sounds and system information.
#include "platform/classlib/testing/session.h"
#include "platform/win/session.h"

#include <QApplication>
#include <QCursor>
#include <QPalette>

#include <gtest/gtest.h>

namespace {

// Checks the cursor, beep and system-information calls, using Qt's override cursor and palette as
// the measure. Override() shows the effect of SetCursor and ShowCursor, which share one state: the
// chosen cursor and a show count. TearDown brings both back to the arrow and a count of 0, because
// the tests state exact counts.
class System : public testing::Session {
protected:
    void TearDown() override {
        SetCursor(LoadCursor(nullptr, IDC_ARROW));
        // Neither loop knows the count it starts from. From -3 this one stops at 0; from 2 its
        // single call makes 3.
        while (ShowCursor(TRUE) < 0) {
        }
        // Hiding until the count is -1 gives a known value, from which the one call below makes 0.
        while (ShowCursor(FALSE) >= 0) {
        }
        ShowCursor(TRUE);
        testing::Session::TearDown();
    }
    static std::optional<Qt::CursorShape> Override() {
        const QCursor* cursor = QGuiApplication::overrideCursor();
        // No override cursor becomes nullopt, so it cannot be mistaken for a shape.
        return cursor ? std::optional<Qt::CursorShape>(cursor->shape()) : std::nullopt;
    }
};

TEST_F(System, SystemCursorsAreDistinctHandles) {
    const HCURSOR arrow = LoadCursor(nullptr, IDC_ARROW);
    const HCURSOR wait = LoadCursor(nullptr, IDC_WAIT);
    EXPECT_NE(arrow, nullptr);
    EXPECT_NE(wait, nullptr);
    EXPECT_NE(arrow, wait);
    EXPECT_EQ(LoadCursor(nullptr, IDC_ARROW), arrow);
    EXPECT_EQ(LoadCursor(nullptr, win::IntResource(1)), nullptr);
}

// Nested wait cursors: each push sets the wait cursor and keeps the one it replaced; the
// pops set them back in turn and leave the cursor as it was before the first push.
TEST_F(System, WaitCursorNestsAndRestores) {
    const HCURSOR arrow = LoadCursor(nullptr, IDC_ARROW);
    const HCURSOR wait = LoadCursor(nullptr, IDC_WAIT);
    SetCursor(arrow);
    EXPECT_FALSE(Override());
    const HCURSOR first = SetCursor(wait);
    EXPECT_EQ(first, arrow);
    EXPECT_EQ(Override(), Qt::WaitCursor);
    const HCURSOR second = SetCursor(wait);
    EXPECT_EQ(second, wait);
    // Putting back the inner cursor must keep the wait cursor, because the outer push still holds;
    // only putting back first ends the override.
    EXPECT_EQ(SetCursor(second), wait);
    EXPECT_EQ(Override(), Qt::WaitCursor);
    EXPECT_EQ(SetCursor(first), wait);
    EXPECT_FALSE(Override()) << "no override cursor is left behind";
}

TEST_F(System, ShowCountHidesTheCursorBelowZero) {
    EXPECT_EQ(ShowCursor(TRUE), 1);
    EXPECT_EQ(ShowCursor(FALSE), 0);
    EXPECT_FALSE(Override());
    EXPECT_EQ(ShowCursor(FALSE), -1);
    EXPECT_EQ(Override(), Qt::BlankCursor);
    // The wait cursor is chosen while hidden, so it has to be remembered and appear once the count
    // is 0 again.
    SetCursor(LoadCursor(nullptr, IDC_WAIT));
    EXPECT_EQ(Override(), Qt::BlankCursor) << "hidden wins over wait";
    EXPECT_EQ(ShowCursor(TRUE), 0);
    EXPECT_EQ(Override(), Qt::WaitCursor);
}

TEST_F(System, BeepsAreLogged) {
    MessageBeep(MB_ICONEXCLAMATION);
    MessageBeep(0xFFFFFFFF);
    EXPECT_EQ(win::RecentBeeps(), (std::vector<UINT>{MB_ICONEXCLAMATION, 0xFFFFFFFF}));
    for (int i = 0; i < 20; ++i)
        MessageBeep(static_cast<UINT>(i));
    // With the two beeps above, 22 were made; the log holds 16 of them, with the newest, 19, at
    // the back.
    EXPECT_EQ(win::RecentBeeps().size(), 16u);
    EXPECT_EQ(win::RecentBeeps().back(), 19u);
}

TEST_F(System, MetricsColoursAndVersion) {
    EXPECT_EQ(GetSystemMetrics(SM_MOUSEPRESENT), 1);
    EXPECT_EQ(GetSystemMetrics(SM_DBCSENABLED), 0);
    EXPECT_GT(GetSystemMetrics(SM_CYCAPTION), 0);
    EXPECT_GT(GetSystemMetrics(SM_CXSCREEN), 0);
    EXPECT_GT(GetSystemMetrics(SM_CYSCREEN), 0);
    EXPECT_GT(GetSystemMetrics(SM_CXFRAME), 0);
    const QColor base = QApplication::palette().color(QPalette::Base);
    // The expected colours are read from the palette in use, so the check holds under whatever
    // palette Qt has.
    EXPECT_EQ(GetSysColor(COLOR_WINDOW), RGB(base.red(), base.green(), base.blue()));
    const QColor button = QApplication::palette().color(QPalette::Button);
    EXPECT_EQ(GetSysColor(COLOR_BTNFACE), RGB(button.red(), button.green(), button.blue()));
    EXPECT_EQ(GetSysColor(COLOR_3DFACE), GetSysColor(COLOR_BTNFACE));
    const DWORD version = GetVersion();
    EXPECT_EQ(version & 0x80000000u, 0u) << "the NT family";
    // The low word holds the major version in its low byte and the minor one in its high byte: 4
    // and 0 make 4.0.
    EXPECT_EQ(LOBYTE(version), 4);
    EXPECT_EQ(HIBYTE(LOWORD(version)), 0);
}

} // namespace
