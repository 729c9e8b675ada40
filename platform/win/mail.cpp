#include "platform/win/mail.h"

#include <QProcess>
#include <QStandardPaths>
#include <QStringList>

namespace win {

std::string FindMailProgram() {
    return QStandardPaths::findExecutable(QStringLiteral("xdg-email")).toStdString();
}

bool ComposeMailWithAttachment(const std::string& program, const std::string& subject,
                               const std::string& path) {
    if (program.empty() || path.empty())
        return false;
    const QStringList arguments{QStringLiteral("--utf8"), QStringLiteral("--subject"),
                                QString::fromStdString(subject), QStringLiteral("--attach"),
                                QString::fromStdString(path)};
    return QProcess::startDetached(QString::fromStdString(program), arguments);
}

} // namespace win
