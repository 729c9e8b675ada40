// The grid's blocks reach other programs through the X clipboard, and their text comes back:
// a block copied is read by xclip, a block set by xclip is pasted.
#include "external_programs.h"
#include "grid_fixture.h"

#include "platform/classlib/testing/xclip.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QProcess>

#include <gtest/gtest.h>

#include <string>

namespace {

using grid_test::GridTest;
using GridX11Clipboard = GridTest;

TEST_F(GridX11Clipboard, CopiedBlockIsReadByAnotherProgramAndItsTextPastedBack) {
    ASSERT_TRUE(testing::HasProgram("xclip"));
    PutNumber(0, 0, 1.25);
    PutText(1, 0, "alpha");
    PutNumber(0, 1, -7);
    CellValue missing;
    missing.SetMissing();
    Put(1, 1, missing);
    Select(0, 0, 1, 1);
    ASSERT_EQ(Ask(grid::kCopy), 1);
    EXPECT_EQ(testing::RunXclip({"-o", "-selection", "clipboard"}), "1.25\talpha\n-7\t--\n");

    // xclip keeps serving the text it was given until another program takes the clipboard.
    QProcess::execute("sh", {"-c", "printf '3\\tbeta\\n--\\t4.5\\n' | xclip -i -selection clipboard"});
    QElapsedTimer guard;
    guard.start();
    while (QGuiApplication::clipboard()->ownsClipboard() && guard.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    ASSERT_FALSE(QGuiApplication::clipboard()->ownsClipboard()) << "xclip took the clipboard";
    Select(5, 5, 5, 5);
    ASSERT_EQ(Ask(grid::kPaste, 0), 1);
    EXPECT_EQ(NumberAt(5, 5), 3);
    EXPECT_EQ(TextAt(6, 5), "beta");
    EXPECT_EQ(At(5, 6).GetType(), CellValue::kTagMissing);
    EXPECT_EQ(NumberAt(6, 6), 4.5);
}

} // namespace
