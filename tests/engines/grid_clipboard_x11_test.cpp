// The grid's blocks reach other programs through the X clipboard, and their text comes back:
// a block copied is read by xclip, a block set by xclip is pasted.
#include "grid_fixture.h"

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

// Runs xclip while this program's events are served, since it may be the one holding the
// clipboard xclip asks for. Answers what xclip wrote; fails the test when xclip does.
std::string RunXclip(const QStringList& arguments, const std::string& input = std::string()) {
    QProcess xclip;
    xclip.start("xclip", arguments);
    if (!xclip.waitForStarted(10000)) {
        ADD_FAILURE() << "xclip did not start";
        return std::string();
    }
    if (!input.empty())
        xclip.write(input.data(), static_cast<qint64>(input.size()));
    xclip.closeWriteChannel();
    // A guard against a hung helper only; no result depends on the time taken.
    QElapsedTimer guard;
    guard.start();
    while (xclip.state() != QProcess::NotRunning && guard.elapsed() < 30000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        xclip.waitForFinished(20);
    }
    EXPECT_EQ(xclip.state(), QProcess::NotRunning) << "xclip did not finish";
    EXPECT_EQ(xclip.exitCode(), 0);
    return xclip.readAllStandardOutput().toStdString();
}

TEST_F(GridX11Clipboard, CopiedBlockIsReadByAnotherProgramAndItsTextPastedBack) {
    PutNumber(0, 0, 1.25);
    PutText(1, 0, "alpha");
    PutNumber(0, 1, -7);
    CellValue missing;
    missing.SetMissing();
    Put(1, 1, missing);
    Select(0, 0, 1, 1);
    ASSERT_EQ(Ask(grid::kCopy), 1);
    EXPECT_EQ(RunXclip({"-o", "-selection", "clipboard"}), "1.25\talpha\n-7\t--\n");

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
