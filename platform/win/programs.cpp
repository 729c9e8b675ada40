/*
 * Starts other programs through QProcess, either detached or with a bounded wait. Both paths
 * refuse an empty program name and pass arguments as a list, so an argument with spaces stays one
 * argument.
 */
#include "platform/win/programs.h"

#include <QProcess>
#include <QStringList>

namespace win {
namespace {

QStringList ArgumentList(const std::vector<std::string>& arguments) {
    QStringList list;
    for (const std::string& argument : arguments)
        list.push_back(QString::fromStdString(argument));
    return list;
}

} // namespace

bool StartProgram(const std::string& program, const std::vector<std::string>& arguments) {
    if (program.empty())
        return false;
    return QProcess::startDetached(QString::fromStdString(program), ArgumentList(arguments));
}

int RunProgram(const std::string& program, const std::vector<std::string>& arguments) {
    if (program.empty())
        return -1;
    QProcess process;
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    process.start(QString::fromStdString(program), ArgumentList(arguments));
    // False after 60000 ms, and also when the program never started; both end as -1.
    if (!process.waitForFinished(60000)) {
        process.kill();
        // Waits again so the killed process has ended before its QProcess is destroyed.
        process.waitForFinished();
        return -1;
    }
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

} // namespace win
