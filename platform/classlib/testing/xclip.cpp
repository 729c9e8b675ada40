/*
 * Runs xclip as a child process, feeds it the input and collects its output, handling Qt events
 * between short waits so that clipboard requests to this process still get answers.
 */
#include "platform/classlib/testing/xclip.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>

#include <gtest/gtest.h>

namespace testing {

std::string RunXclip(const std::vector<std::string>& arguments, const std::string& input) {
    QStringList list;
    for (const std::string& argument : arguments)
        list << QString::fromStdString(argument);
    QProcess xclip;
    xclip.start("xclip", list);
    if (!xclip.waitForStarted(10000)) {
        ADD_FAILURE() << "xclip did not start";
        return std::string();
    }
    if (!input.empty())
        xclip.write(input.data(), static_cast<qint64>(input.size()));
    // End of input is what lets an xclip that reads its standard input go on; with the channel
    // open it would wait until the guard expires.
    xclip.closeWriteChannel();
    // A guard against a hung helper only; no result depends on the time taken.
    QElapsedTimer guard;
    guard.start();
    while (xclip.state() != QProcess::NotRunning && guard.elapsed() < 30000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        xclip.waitForFinished(20);
    }
    EXPECT_EQ(xclip.state(), QProcess::NotRunning) << "xclip did not finish";
    EXPECT_EQ(xclip.exitCode(), 0) << xclip.readAllStandardError().toStdString();
    return xclip.readAllStandardOutput().toStdString();
}

} // namespace testing
