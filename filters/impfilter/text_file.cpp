// Reading a data file whole.

#include "filters/impfilter/text_file.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace impfilter {
namespace {

// Reads up to limit bytes; false when the file cannot be opened or read.
bool ReadUpTo(int fd, std::size_t limit, std::string& out) {
    out.clear();
    struct stat info {};
    if (fstat(fd, &info) == 0 && S_ISREG(info.st_mode))
        out.reserve(std::min<std::size_t>(static_cast<std::size_t>(info.st_size), limit));
    char buffer[1 << 16];
    while (out.size() < limit) {
        const ssize_t n = read(fd, buffer, std::min(sizeof buffer, limit - out.size()));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return false;
        if (n == 0)
            break;
        out.append(buffer, static_cast<std::size_t>(n));
    }
    return true;
}

} // namespace

bool ReadFileHead(const char* path, std::size_t bytes, std::string& out) {
    const int fd = open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool ok = ReadUpTo(fd, bytes, out);
    close(fd);
    return ok;
}

FileReadResult ReadWholeFile(const char* path, std::string& out) {
    const int fd = open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return FileReadResult::CannotOpen;
    struct stat info {};
    if (fstat(fd, &info) != 0 || S_ISDIR(info.st_mode)) {
        close(fd);
        return FileReadResult::CannotOpen;
    }
    if (S_ISREG(info.st_mode) && static_cast<std::size_t>(info.st_size) > kMaxFileBytes) {
        close(fd);
        return FileReadResult::TooLarge;
    }
    const bool ok = ReadUpTo(fd, kMaxFileBytes + 1, out);
    close(fd);
    if (!ok)
        return FileReadResult::ReadFailed;
    return out.size() > kMaxFileBytes ? FileReadResult::TooLarge : FileReadResult::Ok;
}

std::string FileReadMessage(FileReadResult result, const char* path) {
    const std::string name = std::string("\"") + path + "\"";
    switch (result) {
    case FileReadResult::CannotOpen:
        return "Cannot open " + name + ".";
    case FileReadResult::TooLarge:
        return name + " is too large to import: a data file of at most 1 GB can be read.";
    case FileReadResult::ReadFailed:
        return "Cannot read " + name + ".";
    case FileReadResult::Ok:
        break;
    }
    return std::string();
}

std::string TruncationMessage(const TextTable& table) {
    std::string text = "The file holds more data than the worksheet takes:";
    if (table.droppedRecords)
        text += " the last " + std::to_string(table.droppedRecords) + " rows";
    if (table.droppedRecords && table.droppedColumns)
        text += " and";
    if (table.droppedColumns)
        text += " " + std::to_string(table.droppedColumns) + " columns at the right";
    text += " were not imported.";
    return text;
}

} // namespace impfilter
