/*
 * Checks that help calls succeed and are kept in order in a shared list, which the test empties
 * before and after use.
 */
#include "platform/win/help.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(Help, RequestsAreRecorded) {
    win::ClearHelpRequests();
    const HWND frame = HandleFromNumber<HWND>(0x10001);
    std::string keyword = "Contents";
    EXPECT_TRUE(WinHelpA(frame, "/opt/corvida/ofchelp.hlp", HELP_INDEX, 0));
    EXPECT_TRUE(WinHelp(frame, "CVD32.HLP", HELP_KEY, reinterpret_cast<ULONG_PTR>(keyword.c_str())));
    // The string changes after the call but before the record is read. The record must still say
    // "Contents", so it needs its own copy of the text, not the caller's pointer.
    keyword = "changed afterwards";
    EXPECT_TRUE(WinHelp(nullptr, nullptr, HELP_CONTEXTPOPUP, 100001));

    const std::vector<win::HelpRequest> requests = win::HelpRequests();
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests[0].window, frame);
    EXPECT_EQ(requests[0].file, "/opt/corvida/ofchelp.hlp");
    EXPECT_EQ(requests[0].command, HELP_INDEX);
    EXPECT_EQ(requests[1].command, 0x101u);
    EXPECT_EQ(requests[1].keyword, "Contents");
    EXPECT_EQ(requests[2].file, "");
    EXPECT_EQ(requests[2].command, 8u);
    EXPECT_EQ(requests[2].data, 100001u);
    win::ClearHelpRequests();
    EXPECT_TRUE(win::HelpRequests().empty());
}

} // namespace
