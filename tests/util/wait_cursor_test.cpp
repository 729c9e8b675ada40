// The nested wait cursor.
#include "util/wait_cursor.h"

#include "platform/classlib/testing/session.h"
#include "platform/win/winapi.h"

#include <gtest/gtest.h>

namespace {

// Starts a test with the cross showing, a shape unlike the wait cursor, so that a restored cursor
// can be told from one left by a push.
class WaitCursor : public testing::Session {
protected:
    void SetUp() override {
        testing::Session::SetUp();
        before_ = SetCursor(LoadCursor(nullptr, IDC_CROSS));
    }
    void TearDown() override {
        SetCursor(before_);
        testing::Session::TearDown();
    }

    // SetCursor returns the cursor it replaces, so reading the current one means setting null for
    // a moment and then putting the result back.
    static HCURSOR Current() {
        const HCURSOR current = SetCursor(nullptr);
        SetCursor(current);
        return current;
    }

    // ShowCursor returns the count after its change: from 0 the first call gives 1, the second
    // goes back to 0, and 1 - 1 is the count before both.
    static int ShowCount() {
        const int raised = ShowCursor(TRUE);
        ShowCursor(FALSE);
        return raised - 1;
    }

    const HCURSOR cross_ = LoadCursor(nullptr, IDC_CROSS);
    const HCURSOR wait_ = LoadCursor(nullptr, IDC_WAIT);
    HCURSOR before_ = nullptr;
};

TEST_F(WaitCursor, NestedPushesRestoreTheCursorShownBeforeTheFirst) {
    const int shown = ShowCount();
    EXPECT_EQ(PushWaitCursor(), 1);
    EXPECT_EQ(Current(), wait_);
    EXPECT_EQ(PushWaitCursor(0, 0), 1);
    EXPECT_EQ(Current(), wait_);
    EXPECT_EQ(PopWaitCursor(), 1);
    EXPECT_EQ(Current(), wait_) << "the inner push replaced the wait cursor";
    EXPECT_EQ(PopWaitCursor(), 1);
    EXPECT_EQ(Current(), cross_);
    EXPECT_EQ(ShowCount(), shown) << "the system has a mouse: the show count is left alone";

    EXPECT_EQ(PopWaitCursor(), 1) << "a pop without a push";
    EXPECT_EQ(Current(), cross_);
}

TEST_F(WaitCursor, PushesDeeperThanFourRestoreExactly) {
    const HCURSOR ibeam = LoadCursor(nullptr, IDC_IBEAM);
    const HCURSOR arrow = LoadCursor(nullptr, IDC_ARROW);
    // These four pushes save cross, wait, wait, wait; the two below save the I-beam and the arrow.
    // The six pops hand them back in reverse: arrow, I-beam, three times wait, cross.
    for (int i = 0; i < 4; ++i) {
        PushWaitCursor();
    }
    SetCursor(ibeam); // something shows another cursor between the fourth and fifth push
    PushWaitCursor();
    SetCursor(arrow);
    PushWaitCursor();
    EXPECT_EQ(Current(), wait_);
    PopWaitCursor();
    EXPECT_EQ(Current(), arrow);
    PopWaitCursor();
    EXPECT_EQ(Current(), ibeam);
    for (int i = 0; i < 3; ++i) {
        PopWaitCursor();
        EXPECT_EQ(Current(), wait_) << i;
    }
    PopWaitCursor();
    EXPECT_EQ(Current(), cross_);
}

} // namespace
