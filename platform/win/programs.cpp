#include "platform/win/programs.h"

#include <QProcess>
#include <QStringList>

namespace win {

bool StartProgram(const std::string& program, const std::vector<std::string>& arguments) {
    if (program.empty())
        return false;
    QStringList list;
    for (const std::string& argument : arguments)
        list.push_back(QString::fromStdString(argument));
    return QProcess::startDetached(QString::fromStdString(program), list);
}

} // namespace win
