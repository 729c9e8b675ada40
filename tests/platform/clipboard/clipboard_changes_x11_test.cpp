// What another program puts on the X clipboard is seen: the clipboard's change count moves and
// the formats it offers are noted anew, though questions about them no longer go to the X
// server each time.
#include "platform/classlib/testing/session.h"
#include "platform/classlib/testing/xclip.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <gtest/gtest.h>

namespace {

using ClipboardChangesX11 = testing::Session;

// Serves events until the clipboard's change count moves past the one given.
bool WaitForChange(DWORD from) {
    QElapsedTimer guard;
    guard.start();
    while (GetClipboardSequenceNumber() == from && guard.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return GetClipboardSequenceNumber() != from;
}

TEST_F(ClipboardChangesX11, AnotherProgramsCopyIsSeen) {
    const UINT registered = RegisterClipboardFormat("ClipboardChangesTest");
    DWORD change = GetClipboardSequenceNumber();
    testing::RunXclip({"-i", "-selection", "clipboard"}, "from another program");
    ASSERT_TRUE(WaitForChange(change));
    EXPECT_TRUE(IsClipboardFormatAvailable(CF_TEXT));
    EXPECT_FALSE(IsClipboardFormatAvailable(registered));
    // Asked again and again, the answer stays, with nothing new on the clipboard.
    change = GetClipboardSequenceNumber();
    for (int i = 0; i < 100; ++i)
        EXPECT_TRUE(IsClipboardFormatAvailable(CF_TEXT));
    EXPECT_EQ(GetClipboardSequenceNumber(), change);

    testing::RunXclip({"-i", "-selection", "clipboard", "-t", win::ClipboardMimeType(registered)}, "data");
    ASSERT_TRUE(WaitForChange(change));
    EXPECT_TRUE(IsClipboardFormatAvailable(registered));
    EXPECT_FALSE(IsClipboardFormatAvailable(CF_TEXT));
}

} // namespace
