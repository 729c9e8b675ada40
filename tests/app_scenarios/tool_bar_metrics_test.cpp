// The tool bars draw with the colours of the program's metrics record, which reads the
// system's colours again when they change.
#include "app/main_frame.h"
#include "app/ui_metrics.h"
#include "app_started.h"
#include "platform/classlib/gdi.h"
#include "platform/classlib/ids.h"
#include "platform/classlib/testing/app_session.h"
#include "platform/classlib/testing/commands.h"
#include "platform/classlib/testing/session.h"

#include <QApplication>
#include <QPalette>

#include <gtest/gtest.h>

namespace {

class ToolBarMetrics : public testing::AppStarted<testing::Session> {
protected:
    // The colour a bar paints inside the left edge of the button, beside its glyph.
    static COLORREF ButtonFace(COldToolBar* bar, int index) {
        CRect client;
        bar->GetClientRect(&client);
        CRect button;
        bar->GetItemRect(index, &button);
        const HDC screenDc = ::GetDC(nullptr);
        CDC memory;
        memory.CreateCompatibleDC(CDC::FromHandle(screenDc));
        CBitmap bitmap;
        bitmap.CreateCompatibleBitmap(CDC::FromHandle(screenDc), client.Width(), client.Height());
        ::ReleaseDC(nullptr, screenDc);
        CBitmap* previous = memory.SelectObject(&bitmap);
        bar->DoPaint(&memory);
        const COLORREF face = ::GetPixel(memory, button.left + 2, button.top + button.Height() / 2);
        memory.SelectObject(previous);
        return face;
    }
};

TEST_F(ToolBarMetrics, TheBarsPaintTheRecordsColoursWhichFollowTheSystem) {
    auto* frame = dynamic_cast<OMainFrame*>(app_->mainWindow());
    ASSERT_NE(frame, nullptr);
    OUIMetrics* metrics = GetUIMetrics();
    ASSERT_NE(metrics, nullptr);
    CCVDToolBar* bar = frame->GetMainToolBar();
    testing::idle();
    const int open = bar->CommandToIndex(ID_FILE_OPEN);
    ASSERT_GE(open, 0);
    EXPECT_EQ(ButtonFace(bar, open), metrics->m_clrBtnFace);

    // The record, not the system, is what the bars read.
    const COLORREF saved = metrics->m_clrBtnFace;
    metrics->m_clrBtnFace = RGB(1, 2, 3);
    EXPECT_EQ(ButtonFace(bar, open), RGB(1, 2, 3));
    metrics->m_clrBtnFace = saved;

    // A change of the system's colours (Qt's application palette) reaches the record through
    // the main window.
    const QPalette before = QApplication::palette();
    QPalette changed = before;
    changed.setColor(QPalette::Button, QColor(10, 200, 30));
    QApplication::setPalette(changed);
    testing::pump();
    EXPECT_EQ(metrics->m_clrBtnFace, RGB(10, 200, 30));
    EXPECT_EQ(ButtonFace(bar, open), RGB(10, 200, 30));
    QApplication::setPalette(before);
    testing::pump();
    EXPECT_EQ(metrics->m_clrBtnFace, saved);
}

} // namespace
