#pragma once
// Text and file helpers shared by the services that keep their state in files of the
// configuration folder (profiles, the registry tree): decoding of lines read from disk,
// case folding of names, cutting on character boundaries and crash-safe replacement of a file.

#include <cstddef>
#include <string>
#include <string_view>

namespace win {

// True when the bytes are well-formed UTF-8 (no overlong forms, no surrogates, at most U+10FFFF).
bool IsValidUtf8(std::string_view bytes);

// A line read from a file: UTF-8 as it stands when it is valid UTF-8, otherwise decoded as
// Windows-1252. Zero bytes are dropped, since the result travels as zero-terminated text.
std::string DecodeFileLine(std::string_view bytes);

// The text case-folded as Qt folds it for a case-blind comparison (QString::compare with
// Qt::CaseInsensitive): two names compare equal case-blind exactly when their folded forms are equal.
std::string FoldCase(std::string_view text);

// The largest length of at most maxBytes bytes that does not split a UTF-8 character of text.
std::size_t Utf8CutLength(std::string_view text, std::size_t maxBytes);

// Copies text into a buffer of size bytes, cut on a character boundary, zero-terminated.
// Returns the number of bytes copied (without the terminator); nothing is written when size is 0.
std::size_t CopyTextCut(std::string_view text, char* buffer, std::size_t size);

// Replaces the file at path with bytes so that a crash never leaves it truncated: the bytes are
// written to a temporary file beside it, flushed to disk and renamed over it. A symbolic link is
// followed (its target is replaced) and an existing file's permission bits are kept.
// Returns false, leaving the old file as it was, when any step fails.
bool WriteFileAtomically(const std::string& path, std::string_view bytes);

// Reads a whole file. Returns false when it cannot be opened or read.
bool ReadWholeFile(const std::string& path, std::string& bytes);

} // namespace win
