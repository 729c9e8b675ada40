#pragma once
// Reading a data file whole, with the limits and the messages of the text import.

#include "filters/impfilter/text_table.h"

#include <atomic>
#include <cstddef>
#include <string>

namespace impfilter {

// How much of a file the importability probe reads first; it reads on while the records it
// looks at are not whole.
inline constexpr std::size_t kProbeBytes = 64 * 1024;
// The largest file the import reads: far beyond what a worksheet holds.
inline constexpr std::size_t kMaxFileBytes = std::size_t{1} << 30;
// The most the importability probe reads: records longer than this are judged by the import,
// which reads behind its progress dialog.
inline constexpr std::size_t kMaxProbeBytes = std::size_t{8} << 20;

enum class FileReadResult { Ok, CannotOpen, TooLarge, ReadFailed, Cancelled };

bool ReadFileHead(const char* path, std::size_t bytes, std::string& out);
// The start of a file as text (DecodeText), long enough to hold the records that tell whether
// it is data, however long they are, up to kMaxProbeBytes: the whole file when it is shorter,
// less when a NUL shows that it is no text; `cut` tells that the probe's bound stopped it before
// the records were whole. False when it cannot be read.
bool ReadTextSample(const char* path, std::string& text, bool& cut);
// The whole file; with a cancel flag, the reading stops (Cancelled) once it is set.
FileReadResult ReadWholeFile(const char* path, std::string& out, const std::atomic<bool>* cancel = nullptr);
// The size of a file, 0 when it cannot be told.
std::size_t FileBytes(const char* path);
std::string FileReadMessage(FileReadResult result, const char* path);
// What the import has to tell when it is done: what was left out because the file holds more
// than the worksheet takes, and which fields were taken as text, how many and why. Empty when
// everything came in as it stands.
std::string ClosingMessage(const TextTable& table);

} // namespace impfilter
