#pragma once
// Reading a file with a library that may not be safe on damaged input: the reader runs in a
// child process of its own and its table comes back through a pipe, so that a reader that
// crashes or reads out of bounds on a hostile file costs that child, never the program.

#include "filters/impfilter/text_table.h"

#include <functional>
#include <string>

namespace impfilter {

using TableReader = std::function<bool(TextTable& table, std::string& error)>;

// The reader's answer, table and error; false with `failure` as the error when the child
// ended any other way than by returning.
bool ReadInChildProcess(const TableReader& read, TextTable& table, std::string& error,
                        const std::string& failure);

// The table as bytes and back, as the child hands it over: false for bytes that are not a
// whole table.
std::string EncodeTable(const TextTable& table);
bool DecodeTable(std::string_view bytes, TextTable& table);

} // namespace impfilter
