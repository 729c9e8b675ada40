#pragma once
// Reading a data file whole, with the limits and the messages of the text import.

#include "filters/impfilter/text_table.h"

#include <cstddef>
#include <string>

namespace impfilter {

// How much of a file the importability probe reads.
inline constexpr std::size_t kProbeBytes = 64 * 1024;
// The largest file the import reads: far beyond what a worksheet holds.
inline constexpr std::size_t kMaxFileBytes = std::size_t{1} << 30;

enum class FileReadResult { Ok, CannotOpen, TooLarge, ReadFailed };

bool ReadFileHead(const char* path, std::size_t bytes, std::string& out);
FileReadResult ReadWholeFile(const char* path, std::string& out);
std::string FileReadMessage(FileReadResult result, const char* path);
// What was left out when the file holds more than the worksheet takes.
std::string TruncationMessage(const TextTable& table);

} // namespace impfilter
