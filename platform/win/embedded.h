#pragma once
// Files compiled into the program (resource tables, key files, artwork), found by name.

#include <cstddef>
#include <string_view>
#include <vector>

namespace win {

// One embedded file; instances are defined by the generated sources and register
// themselves before main runs.
class EmbeddedFile {
public:
    EmbeddedFile(const char* name, const unsigned char* data, std::size_t size);
    EmbeddedFile(const EmbeddedFile&) = delete;
    EmbeddedFile& operator=(const EmbeddedFile&) = delete;
};

// The bytes of the embedded file "folder/name", or an empty view when there is none.
std::string_view FindEmbeddedFile(std::string_view name);

// The names of the embedded files that begin with prefix, in name order.
std::vector<std::string_view> EmbeddedFileNames(std::string_view prefix);

} // namespace win
