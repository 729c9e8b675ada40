/*
 * Keeps one process-wide table from names to bytes, filled by EmbeddedFile constructors and read
 * by the two lookups; the views point into the caller's arrays, which must outlive them.
 */
#include "platform/win/embedded.h"

#include <map>
#include <string>

namespace win {
namespace {

// Built on first use, so constructors running during static initialisation in other sources find
// the map ready in whatever order they run.
std::map<std::string, std::string_view, std::less<>>& Registry() {
    static std::map<std::string, std::string_view, std::less<>> files;
    return files;
}

} // namespace

EmbeddedFile::EmbeddedFile(const char* name, const unsigned char* data, std::size_t size) {
    Registry()[name] = std::string_view(reinterpret_cast<const char*>(data), size);
}

std::string_view FindEmbeddedFile(std::string_view name) {
    auto it = Registry().find(name);
    return it == Registry().end() ? std::string_view() : it->second;
}

std::vector<std::string_view> EmbeddedFileNames(std::string_view prefix) {
    std::vector<std::string_view> names;
    // Names sharing a prefix are adjacent in the sorted map, so the first mismatch ends the scan.
    for (auto it = Registry().lower_bound(prefix); it != Registry().end(); ++it) {
        if (std::string_view(it->first).substr(0, prefix.size()) != prefix)
            break;
        names.push_back(it->first);
    }
    return names;
}

} // namespace win
