// The page view against a window that stands in for the page window and logs what the view
// sends it: keys turned into scrolling and zoom steps, the zoom messages, View Page after a
// cancelled redraw, and undo points with and without labels, including a page that cannot
// record them.
#include "page/page_client_item_view.h"
#include "page/sent_messages.h"

#include "engines/pagewin/attributes_api.h"
#include "engines/pagewin/messages_api.h"
#include "platform/classlib/testing/recording_wnd.h"
#include "platform/classlib/testing/session.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <string>
#include <vector>

namespace {

using ::testing::HasSubstr;

// The view with the stand-in as its page window.
class StandInView : public OPageClientItemView {
public:
    explicit StandInView(HWND pageWindow) { m_hPageWindow = pageWindow; }
    ~StandInView() override { m_hPageWindow = nullptr; }
};

using pagetest::Sent;

class PageViewMessages : public testing::Session {
protected:
    void SetUp() override {
        testing::Session::SetUp();
        window = std::make_unique<testing::RecordingWnd>(testing::RecordingWnd::Options().OnMessage(
            [this](HWND, UINT message, WPARAM wParam, LPARAM lParam) -> std::optional<LRESULT> {
                if (message == pagewin::message::kRecordUndo) {
                    const char* text = reinterpret_cast<const char*>(lParam);
                    labels.push_back(text ? std::optional<std::string>(text) : std::nullopt);
                    return recordAnswer;
                }
                if (message == pagewin::message::kUndoRecording)
                    return std::exchange(recording, static_cast<LRESULT>(lParam));
                if (message == pagewin::message::kGetPageAttribute && wParam == pagewin::kPageStatus)
                    return status;
                return std::nullopt;
            }));
        view = std::make_unique<StandInView>(window->hwnd());
    }
    void TearDown() override {
        view.reset();
        window.reset();
        testing::Session::TearDown();
    }

    // What the view sent of the messages that interest these tests, in order.
    std::vector<Sent> SentOf(std::initializer_list<UINT> messages) const {
        return pagetest::SentOf(*window, messages);
    }

    std::unique_ptr<testing::RecordingWnd> window;
    std::unique_ptr<StandInView> view;
    std::vector<std::optional<std::string>> labels;
    LRESULT recordAnswer = 0;
    LRESULT recording = 0;
    LRESULT status = 0;
};

TEST_F(PageViewMessages, KeysScrollThePageAndCtrlChangesTheStep) {
    struct Case {
        UINT key;
        bool control;
        Sent sent;
    };
    const Case cases[] = {
        {VK_LEFT, false, {WM_HSCROLL, SB_LINELEFT, 0}}, {VK_RIGHT, false, {WM_HSCROLL, SB_LINERIGHT, 0}},
        {VK_LEFT, true, {WM_HSCROLL, SB_PAGELEFT, 0}},  {VK_RIGHT, true, {WM_HSCROLL, SB_PAGERIGHT, 0}},
        {VK_UP, false, {WM_VSCROLL, SB_LINEUP, 0}},     {VK_DOWN, false, {WM_VSCROLL, SB_LINEDOWN, 0}},
        {VK_PRIOR, false, {WM_VSCROLL, SB_PAGEUP, 0}},  {VK_NEXT, false, {WM_VSCROLL, SB_PAGEDOWN, 0}},
        {VK_UP, true, {WM_VSCROLL, SB_LINEUP, 0}},
    };
    for (const Case& c : cases) {
        window->clear();
        if (c.control)
            view->OnKeyDown(VK_CONTROL, 1, 0);
        view->OnKeyDown(c.key, 1, 0);
        if (c.control)
            view->OnKeyUp(VK_CONTROL, 1, 0);
        EXPECT_THAT(SentOf({WM_HSCROLL, WM_VSCROLL}), ::testing::ElementsAre(c.sent))
            << c.key << " " << c.control;
    }
}

TEST_F(PageViewMessages, FitSendsMinusTenWithTwoZeroWordsAndTheOthersTheirTens) {
    view->OnZoomFit();
    std::vector<Sent> sent = SentOf({pagewin::message::kSetZoom});
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(static_cast<LPARAM>(sent[0].wParam), pagewin::kZoomFit);
    const auto* words = reinterpret_cast<const WORD*>(sent[0].lParam);
    ASSERT_NE(words, nullptr);
    EXPECT_EQ(words[0], 0);
    EXPECT_EQ(words[1], 0);

    // Stepping from fit by Ctrl+Space goes to 50 %; the steps after it go up the table.
    window->clear();
    view->OnKeyDown(VK_CONTROL, 1, 0);
    view->OnKeyDown(VK_SPACE, 1, 0);
    view->OnKeyDown(VK_SPACE, 1, 0);
    view->OnKeyUp(VK_CONTROL, 1, 0);
    view->OnKeyDown(VK_SPACE, 1, 0);
    EXPECT_THAT(SentOf({pagewin::message::kSetZoom}),
                ::testing::ElementsAre(Sent{pagewin::message::kSetZoom, 5, 0},
                                       Sent{pagewin::message::kSetZoom, 10, 0}));
    EXPECT_EQ(view->GetZoomIndex(), kZoom100);

    // Stepping into fit sends the whole -10, not its 16-bit form.
    window->clear();
    view->OnZoom400();
    view->StepZoom(1);
    sent = SentOf({pagewin::message::kSetZoom});
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0], (Sent{pagewin::message::kSetZoom, 40, 0}));
    EXPECT_EQ(static_cast<LPARAM>(sent[1].wParam), pagewin::kZoomFit);
    EXPECT_NE(sent[1].lParam, 0);
    EXPECT_EQ(view->GetZoomIndex(), kZoomFitIndex);
}

TEST_F(PageViewMessages, ViewPageRedrawsOnlyAfterACancelledRedraw) {
    view->OnViewPage();
    EXPECT_TRUE(SentOf({pagewin::message::kSetPageAttribute}).empty());
    status = pagewin::kStatusRedrawCancelled | 0x40;
    view->OnViewPage();
    EXPECT_THAT(SentOf({pagewin::message::kSetPageAttribute}),
                ::testing::ElementsAre(Sent{pagewin::message::kSetPageAttribute, pagewin::kPageRedraw, 0}));
}

TEST_F(PageViewMessages, AnUndoPointCarriesItsLabelWithRecordingSwitchedOnAround) {
    recording = 0;
    EXPECT_EQ(view->BeginUndoStep(113), 0);
    EXPECT_THAT(labels, ::testing::ElementsAre(std::optional<std::string>("Graph Page")));
    EXPECT_THAT(SentOf({pagewin::message::kUndoRecording}),
                ::testing::ElementsAre(Sent{pagewin::message::kUndoRecording, 1, 1},
                                       Sent{pagewin::message::kUndoRecording, 1, 0}));
    EXPECT_EQ(recording, 0) << "the switch is put back as it was";

    // Without a string the point has no label and the switch is left alone.
    window->clear();
    labels.clear();
    EXPECT_EQ(view->BeginUndoStep(0), 0);
    EXPECT_THAT(labels, ::testing::ElementsAre(std::nullopt));
    EXPECT_TRUE(SentOf({pagewin::message::kUndoRecording}).empty());
}

TEST_F(PageViewMessages, APageThatCannotRecordUndoAsksAndNoStopsTheLabels) {
    recordAnswer = 1;
    ui.expectMessageBox(HasSubstr("error saving undo information"), IDYES);
    EXPECT_EQ(view->BeginUndoStep(113), 1);
    EXPECT_FALSE(view->IsUndoDisabled()) << "Yes goes on trying";
    ui.expectMessageBox(HasSubstr("error saving undo information"), IDNO);
    EXPECT_EQ(view->BeginUndoStep(113), 1);
    EXPECT_TRUE(view->IsUndoDisabled());

    // From then on points are recorded without labels, and a success asks nothing.
    recordAnswer = 0;
    labels.clear();
    EXPECT_EQ(view->BeginUndoStep(113), 0);
    EXPECT_THAT(labels, ::testing::ElementsAre(std::nullopt));
}

} // namespace
