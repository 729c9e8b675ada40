/*
 * Hands the subject and file path to xdg-email as separate list entries, so spaces need no
 * quoting; an empty path fails before anything is started.
 */
#include "platform/win/mail.h"

#include "platform/win/programs.h"

#include <QStandardPaths>

namespace win {

std::string FindMailProgram() {
    return QStandardPaths::findExecutable(QStringLiteral("xdg-email")).toStdString();
}

bool ComposeMailWithAttachment(const std::string& program, const std::string& subject,
                               const std::string& path) {
    if (path.empty())
        return false;
    return StartProgram(program, {"--utf8", "--subject", subject, "--attach", path});
}

} // namespace win
