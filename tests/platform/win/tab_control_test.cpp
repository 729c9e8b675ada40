// The tab control: tabs inserted and selected by messages, which notify nobody, and a click on
// another tab, which the parent may refuse (TCN_SELCHANGING) before it is told of the change
// (TCN_SELCHANGE).
#include "control_parent.h"
#include "platform/classlib/testing/input.h"
#include "platform/win/controls/common_controls.h"
#include "platform/win/host.h"

#include <QTabBar>

#include <gtest/gtest.h>

#include <vector>

namespace {

// Drives a control of three tabs by messages and by clicks, and compares the notices its parent
// gets. The parent's handler logs each WM_NOTIFY in heard and answers TCN_SELCHANGING with refuse.
// A test therefore sets refuse before a click, then reads heard and TCM_GETCURSEL to see what came
// of it.
constexpr int kTabsId = 12320;

class TabControls : public ControlTest {
protected:
    void SetUp() override {
        ControlTest::SetUp();
        OpenParent(400, 300, [this](UINT message, WPARAM, LPARAM lParam) -> std::optional<LRESULT> {
            if (message != WM_NOTIFY)
                return std::nullopt;
            const auto* header = reinterpret_cast<const NMHDR*>(lParam);
            // The selection is asked for inside the handler, which shows whether a notice comes
            // before or after the change.
            heard.push_back({header->code, SendMessage(tabs_, TCM_GETCURSEL, 0, 0)});
            return header->code == TCN_SELCHANGING ? refuse : 0;
        });
        tabs_ = CreateWindowEx(0, WC_TABCONTROL, "", WS_CHILD | WS_VISIBLE, 10, 10, 300, 24, parent_->hwnd(),
                               HandleFromNumber<HMENU>(kTabsId), nullptr, nullptr);
        ASSERT_NE(tabs_, nullptr);
        for (const char* text : {"Margins", "Page Size", "Graph Layout"}) {
            TCITEMA item;
            // The mask names the text as the one field in use, so the others can stay unset.
            item.mask = TCIF_TEXT;
            item.pszText = const_cast<LPSTR>(text);
            // Index 99 is past the end, so each tab is appended and the list order becomes indexes
            // 0, 1 and 2. A failed insertion returns -1.
            ASSERT_GE(SendMessage(tabs_, TCM_INSERTITEMA, 99, reinterpret_cast<LPARAM>(&item)), 0);
        }
    }
    // The middle of a tab, in the control's client coordinates.
    POINT TabCentre(int index) {
        auto* bar = dynamic_cast<QTabBar*>(win::WindowWidget(tabs_));
        // If the widget is not a QTabBar the point is (0, 0).
        const QPoint centre = bar ? bar->tabRect(index).center() : QPoint();
        return POINT{centre.x(), centre.y()};
    }

    struct Heard {
        UINT code;
        LRESULT selected; // while the parent handles the notice
        bool operator==(const Heard&) const = default;
    };
    std::vector<Heard> heard;
    // Zero lets the selection change; any other value refuses it.
    LRESULT refuse = 0;
    HWND tabs_ = nullptr;
};

TEST_F(TabControls, MessagesSelectQuietlyAndClicksAskThenTell) {
    EXPECT_EQ(SendMessage(tabs_, TCM_GETITEMCOUNT, 0, 0), 3);
    EXPECT_EQ(SendMessage(tabs_, TCM_GETCURSEL, 0, 0), 0);
    EXPECT_EQ(SendMessage(tabs_, TCM_SETCURSEL, 2, 0), 0) << "the previous selection";
    EXPECT_EQ(SendMessage(tabs_, TCM_SETCURSEL, 7, 0), -1) << "no such tab";
    EXPECT_EQ(SendMessage(tabs_, TCM_GETCURSEL, 0, 0), 2);
    EXPECT_TRUE(heard.empty());

    testing::click(tabs_, TabCentre(1));
    // Tab 2 is still selected when the parent is asked, and tab 1 already is when it is told.
    EXPECT_EQ(heard, (std::vector<Heard>{{TCN_SELCHANGING, 2}, {TCN_SELCHANGE, 1}}));
    EXPECT_EQ(SendMessage(tabs_, TCM_GETCURSEL, 0, 0), 1);

    heard.clear();
    refuse = 1;
    testing::click(tabs_, TabCentre(0));
    // After a refusal no TCN_SELCHANGE follows.
    EXPECT_EQ(heard, (std::vector<Heard>{{TCN_SELCHANGING, 1}}));
    EXPECT_EQ(SendMessage(tabs_, TCM_GETCURSEL, 0, 0), 1) << "the parent kept the selection";

    // refuse is still 1, but the empty log shows that the parent is not even asked.
    heard.clear();
    testing::click(tabs_, TabCentre(1));
    EXPECT_TRUE(heard.empty()) << "a click on the selected tab changes nothing";
}

} // namespace
