// The enlarged page: the page of a page window shown alone on the whole screen, fitted, in a
// window of the registered class, closed by a key or a left click; the page window keeps its
// own zoom and display flags.

#include "page/enlarged_page.h"

#include "engines/pagewin/attributes_api.h"
#include "engines/pagewin/messages_api.h"
#include "engines/pagewin/pagewin_api.h"
#include "platform/classlib/testing/recording_wnd.h"
#include "platform/classlib/testing/session.h"
#include "platform/win/host.h"
#include "platform/win/modules.h"
#include "platform/win/winapi.h"

#include <QImage>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

namespace {

using pagewin::Ordinal;
namespace message = pagewin::message;

// In a COLORREF the lowest byte is red, so 0xC0 here must come back from the screenshot as
// QColor(0xC0, 0, 0), not as a blue.
constexpr COLORREF kBackground = 0x0000C0; // a red page background (0x00BBGGRR)

// Each test gets its own parent window, initialised page engine and page window. A test stores
// what ShowEnlargedPage returns in enlarged_, so TearDown can remove it even when an assertion
// ends the test early.
class EnlargedPage : public testing::Session {
protected:
    void SetUp() override {
        testing::Session::SetUp();
        // The engine is initialised and the window class registered before any window is made. A
        // failed assertion here leaves page_ null, and TearDown still runs, which is why it tests
        // the handles first.
        ASSERT_NE(pagewin::Entry<Ordinal::Initialise>()(win::ProgramModule()), FALSE);
        RegisterEnlargedPageClass(win::ProgramModule());
        parent_ = std::make_unique<testing::RecordingWnd>(
            testing::RecordingWnd::Options().Rect(RECT{0, 0, 400, 300}));
        page_ = pagewin::Entry<Ordinal::CreatePageWindow>()(parent_->hwnd(), "Graph1", 0, 0, 400, 300,
                                                            nullptr, 0x18000000);
        ASSERT_NE(page_, nullptr);
    }
    void TearDown() override {
        // Some tests have already closed this window by input or by DestroyWindow, so a non-null
        // handle alone does not mean there is something left to destroy.
        if (enlarged_ && IsWindow(enlarged_))
            DestroyWindow(enlarged_);
        // The page window goes through the engine's own entry while its parent still exists, and
        // before Terminate ends the engine.
        if (page_ && IsWindow(page_)) {
            EXPECT_NE(pagewin::Entry<Ordinal::DestroyPageWindow>()(page_), FALSE);
        }
        parent_.reset();
        pagewin::Entry<Ordinal::Terminate>()(win::ProgramModule());
        testing::Session::TearDown();
    }
    LRESULT Send(UINT msg, WPARAM wParam = 0, LPARAM lParam = 0) {
        return SendMessage(page_, msg, wParam, lParam);
    }
    // A text object of the string in the box on the window's page.
    void AddText(const pagewin::Rectangle& box, const char* string) {
        const auto page = static_cast<pagewin::Handle>(Send(message::kPage));
        const pagewin::Handle text =
            pagewin::Entry<Ordinal::CreateObject>()(page, static_cast<int>(pagewin::Kind::Text));
        // Attribute values travel as LPARAM, so the box and the string are passed by address. A
        // failed assertion only leaves this helper, so callers wrap it in ASSERT_NO_FATAL_FAILURE
        // to stop as well.
        auto* set = pagewin::Entry<Ordinal::SetAttribute>();
        ASSERT_EQ(set(text, pagewin::kRectangle, reinterpret_cast<LPARAM>(&box)), pagewin::kResultOk);
        ASSERT_EQ(set(text, pagewin::kTextString, reinterpret_cast<LPARAM>(string)), pagewin::kResultOk);
    }

    std::unique_ptr<testing::RecordingWnd> parent_;
    HWND page_ = nullptr;
    HWND enlarged_ = nullptr;
};

TEST_F(EnlargedPage, CoversTheScreenWithThePageAndLeavesThePageWindowsZoomAndFlags) {
    ASSERT_EQ(Send(message::kSetPageAttribute, pagewin::kColour, kBackground), pagewin::kResultOk);
    // A text across the page, so that the page's own drawing shows.
    const pagewin::Rectangle box{-3500, 1500, 3500, -1500};
    ASSERT_NO_FATAL_FAILURE(AddText(box, "WWWWWWWWWWWWWWWWWWWW"));
    ASSERT_NE(Send(message::kSetZoom, 20), FALSE);
    // Read before the enlarged page opens, so that the comparison at the end shows whether opening
    // it changed the flags.
    const LRESULT flags = Send(message::kGetPageAttribute, pagewin::kPageDisplay);

    enlarged_ = ShowEnlargedPage(page_);
    ASSERT_NE(enlarged_, nullptr);
    RECT client{};
    GetClientRect(enlarged_, &client);
    EXPECT_EQ(client.right - client.left, GetSystemMetrics(SM_CXSCREEN));
    EXPECT_EQ(client.bottom - client.top, GetSystemMetrics(SM_CYSCREEN));

    QWidget* widget = win::WindowWidget(enlarged_);
    ASSERT_NE(widget, nullptr);
    const QImage shot = widget->grab().toImage();
    ASSERT_FALSE(shot.isNull());
    const QColor corner = shot.pixelColor(1, 1);
    // The corner pixel lies outside the fitted page, so it shows what fills the rest of the
    // screen.
    EXPECT_EQ(corner, QColor(0xC0, 0, 0)) << "the page's background fills the screen around the page";
    int drawn = 0;
    for (int y = 0; y < shot.height(); y += 2)
        for (int x = 0; x < shot.width(); x += 2)
            if (shot.pixelColor(x, y) != corner)
                ++drawn;
    EXPECT_GT(drawn, 0) << "the page's text is drawn on it";

    // The enlarged window is still open here, so the zoom of 20 has to hold while the page is
    // shown fitted elsewhere, not just after closing.
    EXPECT_EQ(Send(message::kGetZoom), 20) << "the page window keeps its zoom";
    EXPECT_EQ(Send(message::kGetPageAttribute, pagewin::kPageDisplay), flags) << "and its display flags";
}

TEST_F(EnlargedPage, FitsThePageToTheScreenAndLeavesThePageWindowScrolledWhereItWas) {
    // A text at the middle of the page, the page window zoomed in and scrolled away from it.
    const pagewin::Rectangle box{-1000, 500, 1000, -500};
    // The box runs from -1000 to 1000 across and 500 to -500 down, so its centre is the origin; a
    // fitted page puts that at the middle of the screen.
    ASSERT_NO_FATAL_FAILURE(AddText(box, "WWWWWWWWWW"));
    ASSERT_NE(Send(message::kSetZoom, 20), FALSE);
    Send(WM_VSCROLL, SB_PAGEDOWN);
    Send(WM_HSCROLL, SB_PAGERIGHT);
    // Converts a fresh copy of the box on each call, since the message writes its answer into the
    // rectangle. Any change of scroll position or zoom between two calls would move the corner it
    // returns.
    const auto shownAt = [&] {
        RECT area{box.left, box.top, box.right, box.bottom};
        Send(message::kConvertRectangle, 2, reinterpret_cast<LPARAM>(&area));
        return area;
    };
    const RECT before = shownAt();

    enlarged_ = ShowEnlargedPage(page_);
    ASSERT_NE(enlarged_, nullptr);
    QWidget* widget = win::WindowWidget(enlarged_);
    ASSERT_NE(widget, nullptr);
    const QImage shot = widget->grab().toImage();
    ASSERT_FALSE(shot.isNull());
    // The text's pixels gather about the middle of the screen.
    const QColor background = shot.pixelColor(1, 1);
    // A point on the centre column, a quarter of the way down, is above the text and so gives the
    // colour of the bare page. Leaving out this colour and the background leaves the text's
    // pixels.
    const QColor paper = shot.pixelColor(shot.width() / 2, shot.height() / 4);
    // The sums need 64 bits: if every pixel of a 2560 x 1440 screen counted, the x values would
    // add up to about 4.7 billion, beyond a 32-bit int.
    long long sumX = 0, sumY = 0, count = 0;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x)
            if (const QColor c = shot.pixelColor(x, y); c != background && c != paper) {
                sumX += x;
                sumY += y;
                ++count;
            }
    // Also keeps the averages below from dividing by zero.
    ASSERT_GT(count, 0);
    // The tolerance is a twentieth of the screen each way: on a width of 800 the mean must lie
    // within 40 of 400.
    EXPECT_NEAR(static_cast<double>(sumX) / count, shot.width() / 2.0, shot.width() / 20.0);
    EXPECT_NEAR(static_cast<double>(sumY) / count, shot.height() / 2.0, shot.height() / 20.0);

    // Closed by hand so that the position is measured again with the enlarged page gone.
    DestroyWindow(enlarged_);
    const RECT after = shownAt();
    EXPECT_EQ(after.left, before.left);
    EXPECT_EQ(after.top, before.top);
    EXPECT_EQ(Send(message::kGetZoom), 20);
}

// One input that must close the window. The name becomes part of the test's name, so it must be
// unique and hold no spaces.
struct Closer {
    const char* name;
    UINT message;
    WPARAM wParam;
};

// Adds the parameter through WithParamInterface because EnlargedPage already brings the test base
// class; TestWithParam would bring a second one.
class EnlargedPageCloses : public EnlargedPage, public ::testing::WithParamInterface<Closer> {};

TEST_P(EnlargedPageCloses, OnAKeyOrALeftClickButNotOnOtherInput) {
    enlarged_ = ShowEnlargedPage(page_);
    ASSERT_NE(enlarged_, nullptr);
    // The inputs that must be ignored come first, while there is still a window to receive them.
    SendMessage(enlarged_, WM_MOUSEMOVE, 0, MAKELPARAM(10, 10));
    SendMessage(enlarged_, WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(10, 10));
    EXPECT_TRUE(IsWindow(enlarged_));
    SendMessage(enlarged_, GetParam().message, GetParam().wParam, MAKELPARAM(10, 10));
    EXPECT_FALSE(IsWindow(enlarged_));
    EXPECT_TRUE(IsWindow(page_)) << "the page window stays";
}

INSTANTIATE_TEST_SUITE_P(Input, EnlargedPageCloses,
                         ::testing::Values(Closer{"Escape", WM_KEYDOWN, VK_ESCAPE},
                                           Closer{"Space", WM_KEYDOWN, VK_SPACE},
                                           Closer{"LeftClick", WM_LBUTTONDOWN, MK_LBUTTON}),
                         [](const ::testing::TestParamInfo<Closer>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
