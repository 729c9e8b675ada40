// ErrorReport shows string 10000 + code in an exclamation box captioned with the application's
// name, owned by the focus window.
#include "platform/classlib/globals.h"
#include "platform/classlib/testing/recording_wnd.h"
#include "platform/classlib/testing/session.h"
#include "util/error_report.h"
#include "util/error_texts_expected.h"

#include <gtest/gtest.h>

namespace {

using testing::RecordingWnd;

// Constructs ErrorReport objects and checks the message box that each construction raises. The
// expected text and answer are queued on ui first, because the box is answered before the
// constructor returns; the style, caption and owner are then read from the last recorded question.
class ErrorReportTest : public testing::Session {};

TEST_F(ErrorReportTest, EveryCodeShowsItsText) {
    const auto& texts = errortest::kErrorTexts;
    SetFocus(nullptr);
    // The bound is inclusive and the code is the index, so the table needs an entry for
    // kLastErrorCode itself; its 15 entries serve codes 0 to 14.
    for (LONG code = 0; code <= kLastErrorCode; ++code) {
        ui.expectMessageBox(texts[code], IDOK);
        ErrorReport report(code, "NOTBAPP", 120);
        EXPECT_EQ(report.GetCode(), code);
        EXPECT_EQ(report.IsNoError(), code == 0 ? TRUE : FALSE);
        const testing::Question& q = ui.questions().back();
        EXPECT_EQ(q.style, MB_OK | MB_ICONEXCLAMATION);
        EXPECT_EQ(q.caption, AfxGetAppName());
        EXPECT_EQ(q.owner, nullptr) << "no window has the focus";
    }
    EXPECT_EQ(std::string(AfxGetAppName()), "Corvida");
}

TEST_F(ErrorReportTest, TheFocusWindowOwnsTheBox) {
    RecordingWnd frame(RecordingWnd::Options().Style(WS_OVERLAPPEDWINDOW | WS_VISIBLE));
    RecordingWnd view(RecordingWnd::Options().Style(WS_CHILD | WS_VISIBLE).Parent(frame.hwnd()));
    SetFocus(view.hwnd());
    ui.expectMessageBox(testing::HasSubstr("memory-related"), IDOK);
    ErrorReport(kErrorMemory, nullptr, 0);
    EXPECT_EQ(ui.questions().back().owner, view.hwnd());
    // The child view itself is the owner and is disabled for the box, not the top-level frame
    // around it.
    EXPECT_FALSE(ui.questions().back().ownerEnabled);
    EXPECT_TRUE(IsWindowEnabled(frame.hwnd()));
    EXPECT_EQ(GetFocus(), view.hwnd());
}

TEST_F(ErrorReportTest, CodesWithoutATextShowAnEmptyBox) {
    // 10026 and on hold other texts (month names): they are no error messages.
    for (LONG code : {26L, 15L, -1L, 100000L}) {
        // Code -1 leads to string 9999 and 100000 to 110000, which is beyond a 16-bit string id.
        // The report still keeps the code as given.
        ui.expectMessageBox("", IDOK);
        ErrorReport report(code, "DWDOCITM", 7);
        EXPECT_EQ(report.GetCode(), code);
        EXPECT_FALSE(report.IsNoError());
    }
}

TEST_F(ErrorReportTest, HasNoRuntimeClassOfItsOwn) {
    ui.expectMessageBox("No problem.", IDOK);
    const ErrorReport report(kErrorNone, nullptr, 0);
    EXPECT_EQ(report.GetRuntimeClass(), RUNTIME_CLASS(CObject));
}

} // namespace
