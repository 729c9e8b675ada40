#pragma once
// Column titles of an import made fit for the worksheet: each cut to the engine's title size
// on a character boundary, and a title that an earlier column already took (compared
// case-blind) numbered, so that every column stays reachable by its title.

#include <cstddef>
#include <string>
#include <vector>

namespace impfilter {

// maxBytes: the longest title the worksheet keeps, in bytes. Empty titles stay empty. Runs in
// time linear in the number of titles, however many of them are equal.
std::vector<std::string> UniqueTitles(const std::vector<std::string>& titles, std::size_t maxBytes);

} // namespace impfilter
