#pragma once
// File helpers shared by the services that keep their state in files of the configuration
// folder (profiles, the registry tree): decoding of lines read from disk, whole-file reading
// and crash-safe replacement of a file.

#include <cstddef>
#include <string>
#include <string_view>

namespace win {

// A line read from a file: UTF-8 as it stands when it is valid UTF-8, otherwise decoded as
// Windows-1252. Zero bytes are dropped, since the result travels as zero-terminated text.
std::string DecodeFileLine(std::string_view bytes);

// Replaces the file at path with bytes so that a crash never leaves it truncated: the bytes are
// written to a temporary file beside it, flushed to disk and renamed over it. A symbolic link is
// followed (its target is replaced) and an existing file's permission bits are kept.
// Returns false, leaving the old file as it was, when any step fails.
bool WriteFileAtomically(const std::string& path, std::string_view bytes);

// Reads a whole file. Returns false when it cannot be opened or read.
bool ReadWholeFile(const std::string& path, std::string& bytes);

} // namespace win
