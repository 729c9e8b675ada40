// File attributes.
#include "platform/win/files.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <string>

DWORD GetFileAttributes(LPCSTR fileName) {
    if (!fileName || !*fileName)
        return INVALID_FILE_ATTRIBUTES;
    std::string path = fileName;
    std::replace(path.begin(), path.end(), '\\', '/');
    struct stat info {};
    // stat follows a symbolic link, so the answer describes its target, and a dangling link counts
    // as missing.
    if (stat(path.c_str(), &info) != 0)
        return INVALID_FILE_ATTRIBUTES;
    if (S_ISDIR(info.st_mode))
        return FILE_ATTRIBUTE_DIRECTORY | (access(path.c_str(), W_OK) == 0 ? 0 : FILE_ATTRIBUTE_READONLY);
    // Anything that exists and is not a folder ends here, devices and pipes included.
    return FILE_ATTRIBUTE_ARCHIVE | (access(path.c_str(), W_OK) == 0 ? 0 : FILE_ATTRIBUTE_READONLY);
}
