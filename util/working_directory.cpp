/*
 * Keeps one directory text for the whole process and copies it out on request. SetWorkingDirectory
 * is its only writer and makes the text end in a separator, so GetWorkingDirectory needs only to
 * decide whether to leave off the last byte.
 */
#include "util/working_directory.h"

#include "platform/win/text_encoding.h"

#include <cerrno>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

std::string& Stored() {
    static std::string directory;
    return directory;
}

bool IsSeparator(char c) {
    return c == '\\' || c == '/';
}

// "/" or "\", or a drive root "X:\" or "X:/".
bool IsRoot(const std::string& directory) {
    if (directory.size() == 1) {
        return IsSeparator(directory[0]);
    }
    return directory.size() == 3 && directory[1] == ':' && IsSeparator(directory[2]);
}

bool CurrentDirectory(std::string& out) {
    std::vector<char> buffer(4096);
    for (;;) {
        if (::getcwd(buffer.data(), buffer.size()) != nullptr) {
            out = buffer.data();
            return true;
        }
        // ERANGE means the buffer was too small. It doubles from 4096 bytes up to 1 MiB; any other
        // error, or a failure at that size, gives up.
        if (errno != ERANGE || buffer.size() >= (1u << 20)) {
            return false;
        }
        buffer.resize(buffer.size() * 2);
    }
}

} // namespace

int SetWorkingDirectory(LPCSTR directory) {
    std::string text;
    if (directory != nullptr) {
        text = directory;
    } else if (!CurrentDirectory(text)) {
        return 0;
    }
    if (text.empty() || !IsSeparator(text.back())) {
        text += '/';
    }
    Stored() = std::move(text);
    return 1;
}

int GetWorkingDirectory(LPSTR buffer, int size, int keepSeparator) {
    const std::string& directory = Stored();
    // "/tmp/" is given as "/tmp" with the answer 5; the root "C:\" stays whole and answers 4.
    const bool dropSeparator = keepSeparator == 0 && !directory.empty() && !IsRoot(directory);
    const std::size_t length = directory.size() - (dropSeparator ? 1 : 0);
    // A null buffer or a size of 0 or less makes the call a plain size query.
    if (buffer != nullptr && size > 0) {
        win::CopyTextCut(std::string_view(directory).substr(0, length), buffer,
                         static_cast<std::size_t>(size));
    }
    return static_cast<int>(length + 1);
}
