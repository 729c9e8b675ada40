#pragma once
// Sending a file by mail through the desktop's mail program: xdg-email, found on the PATH,
// opens the user's mail program with a new message carrying the file. Qt-free.

#include <string>

namespace win {

// The desktop's mail program, or "" when there is none.
std::string FindMailProgram();
// Starts the mail program (without a shell) on a new message with the subject and the file
// attached; false when it could not be started.
bool ComposeMailWithAttachment(const std::string& program, const std::string& subject,
                               const std::string& path);

} // namespace win
