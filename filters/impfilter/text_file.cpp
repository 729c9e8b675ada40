// Reading a data file whole.

#include "filters/impfilter/text_file.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace impfilter {
namespace {

// Reads up to limit bytes; false when the file cannot be read or the cancel flag was set.
bool ReadUpTo(int fd, std::size_t limit, std::string& out, const std::atomic<bool>* cancel = nullptr) {
    // The size from fstat only sets how much room is reserved. The loop itself goes by what read
    // returns, so a file that grows, or one that is not a regular file, is still read up to its
    // end or the limit.
    out.clear();
    struct stat info {};
    if (fstat(fd, &info) == 0 && S_ISREG(info.st_mode))
        out.reserve(std::min<std::size_t>(static_cast<std::size_t>(info.st_size), limit));
    char buffer[1 << 16];
    while (out.size() < limit) {
        // Looked at before each chunk of at most 64 KB, so a cancel request waits for one read at
        // most.
        if (cancel && cancel->load())
            return false;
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

// A file shorter than bytes is a success too; the caller tells it by the length of out.
bool ReadFileHead(const char* path, std::size_t bytes, std::string& out) {
    const int fd = open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool ok = ReadUpTo(fd, bytes, out);
    close(fd);
    return ok;
}

bool ReadTextSample(const char* path, std::string& text, bool& cut) {
    cut = false;
    // Each round reads again from the start with four times the room: 64 KB, 256 KB, 1 MB, 4 MB
    // and at last 8 MB, where min holds it.
    for (std::size_t bytes = kProbeBytes;; bytes = std::min(bytes * 4, kMaxProbeBytes)) {
        std::string head;
        if (!ReadFileHead(path, bytes, head))
            return false;
        // A head that fills the room exactly counts as possibly longer. A file of just 64 KB is
        // therefore known to be whole only in the 256 KB round, unless its records suffice before.
        const bool whole = head.size() < bytes;
        text = DecodeText(std::move(head));
        if (whole || text.find('\0') != std::string::npos || HoldsSampleRecords(text))
            return true;
        // Reached only when the records were still not whole in the largest round; without this
        // end the loop would repeat the same read.
        if (bytes >= kMaxProbeBytes) {
            cut = true;
            return true;
        }
    }
}

std::size_t FileBytes(const char* path) {
    struct stat info {};
    if (stat(path, &info) != 0 || !S_ISREG(info.st_mode))
        return 0;
    return static_cast<std::size_t>(info.st_size);
}

FileReadResult ReadWholeFile(const char* path, std::string& out, const std::atomic<bool>* cancel) {
    const int fd = open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return FileReadResult::CannotOpen;
    struct stat info {};
    // A directory can be opened for reading on POSIX systems, so it has to be turned away here.
    if (fstat(fd, &info) != 0 || S_ISDIR(info.st_mode)) {
        close(fd);
        return FileReadResult::CannotOpen;
    }
    if (S_ISREG(info.st_mode) && static_cast<std::size_t>(info.st_size) > kMaxFileBytes) {
        close(fd);
        return FileReadResult::TooLarge;
    }
    // The one byte beyond the limit shows a file that is too large although its size did not say
    // so, such as a pipe or a file that grew after fstat.
    const bool ok = ReadUpTo(fd, kMaxFileBytes + 1, out, cancel);
    close(fd);
    // Asked before ok, because ReadUpTo answers false both for a cancel and for a read error. A
    // request that comes just after the last chunk also counts as a cancel, and the text is given
    // up.
    if (cancel && cancel->load()) {
        out.clear();
        return FileReadResult::Cancelled;
    }
    if (!ok)
        return FileReadResult::ReadFailed;
    return out.size() > kMaxFileBytes ? FileReadResult::TooLarge : FileReadResult::Ok;
}

// Ok and Cancelled give an empty text, as there is nothing to tell the user.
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
    case FileReadResult::Cancelled:
        break;
    }
    return std::string();
}

namespace {

std::string Count(std::size_t n, const char* one, const char* many) {
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

} // namespace

// Gathers one note for each kind of loss and joins them with a blank line between.
std::string ClosingMessage(const TextTable& table) {
    std::vector<std::string> notes;
    // Rows and columns share one sentence. With 5 rows and 1 column dropped it ends "the last 5
    // rows and 1 column at the right were not imported."
    if (table.droppedRecords || table.droppedColumns) {
        std::string note = "The file holds more data than the worksheet takes:";
        if (table.droppedRecords)
            note += " the last " + Count(table.droppedRecords, "row", "rows");
        if (table.droppedRecords && table.droppedColumns)
            note += " and";
        if (table.droppedColumns)
            note += " " + Count(table.droppedColumns, "column", "columns") + " at the right";
        note += " were not imported.";
        notes.push_back(std::move(note));
    }
    // The count of records in brackets is left out when the quote opened on the last line and
    // swallowed no others.
    if (table.unclosedQuote) {
        notes.push_back("A quote was never closed: the rest of the file from there" +
                        (table.unclosedQuoteLines
                             ? " (" + Count(table.unclosedQuoteLines, "more record", "more records") + ")"
                             : std::string()) +
                        " was taken as the text of one cell.");
    }
    if (table.outOfRangeNumbers)
        notes.push_back(Count(table.outOfRangeNumbers, "cell holds a number", "cells hold numbers") +
                        " beyond the range a worksheet cell can hold; " +
                        (table.outOfRangeNumbers == 1 ? "it was" : "they were") + " taken as text.");
    if (table.cutTexts)
        notes.push_back(Count(table.cutTexts, "text was", "texts were") + " longer than a cell takes (" +
                        std::to_string(kMaxCellTextBytes) + " bytes) and " +
                        (table.cutTexts == 1 ? "was" : "were") + " cut to that length.");
    std::string text;
    // The separator is chosen while text is still empty or not, so the first note has no blank
    // line before it.
    for (const std::string& note : notes)
        text += (text.empty() ? "" : "\n\n") + note;
    return text;
}

} // namespace impfilter
