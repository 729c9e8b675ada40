/*
 * Finds a module's file path and cuts it back to the folder, working in local strings until the
 * length is known. The output becomes an empty text before anything can fail and is written again
 * only when the whole folder and its terminator fit, so an answer of 0 leaves no partial path.
 */
#include "util/module_directory.h"

#include "platform/win/modules.h"

#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr DWORD kFirstPathBuffer = 1024;
constexpr DWORD kLongestPath = 1u << 20;

bool IsSeparator(char c) {
    return c == '\\' || c == '/';
}

bool ModulePath(HMODULE module, std::string& path) {
    // A length equal to size means the path was cut, so the buffer doubles and the call is
    // repeated, up to kLongestPath.
    for (DWORD size = kFirstPathBuffer; size <= kLongestPath; size *= 2) {
        std::vector<char> buffer(size);
        const DWORD length = GetModuleFileName(module, buffer.data(), size);
        if (length == 0) {
            return false;
        }
        if (length < size) {
            path.assign(buffer.data(), length);
            return true;
        }
    }
    return false;
}

} // namespace

int GetModuleDirectory(HMODULE module, LPSTR buffer, int size, int keepSeparator) {
    if (buffer != nullptr && size > 0) {
        buffer[0] = '\0';
    }
    std::string path;
    if (buffer == nullptr || size <= 0 || !ModulePath(module, path)) {
        return 0;
    }
    std::size_t separator = path.rfind('/');
    const std::size_t backslash = path.rfind('\\');
    if (backslash != std::string::npos && (separator == std::string::npos || backslash > separator)) {
        separator = backslash;
    }
    if (separator == std::string::npos) {
        return 0; // a bare file name: no folder
    }
    // A run of separators ends the folder as one does.
    while (separator > 0 && IsSeparator(path[separator - 1])) {
        --separator;
    }
    const std::string folder = path.substr(0, separator);
    // For "C:\app.exe" the folder is "C:", which without its separator would mean the drive's
    // current folder, so "C:\" is answered.
    const bool isRoot = folder.empty() || (folder.size() == 2 && folder[1] == ':');
    const std::string text = (keepSeparator != 0 || isRoot) ? folder + path[separator] : folder;
    if (text.size() >= static_cast<std::size_t>(size)) {
        return 0;
    }
    std::memcpy(buffer, text.c_str(), text.size() + 1);
    return static_cast<int>(text.size());
}
