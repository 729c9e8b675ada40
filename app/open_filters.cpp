/*
 * Turns the text of a profile section into the File/Open filter text and a parallel list of import
 * modules, falling back to the built-in notebook filters when no entry is usable.
 */
#include "app/open_filters.h"

#include <string_view>

namespace {

constexpr std::string_view kNotebookFilters = "Ostrel Notebook|*.onb|Template Notebook|*.ont||";
// Must equal the number of description and pattern pairs above, so that each filter has its
// module.
constexpr std::size_t kNotebookFilterCount = 2;

} // namespace

OpenFilterList BuildOpenFilterList(const char* section, std::size_t size, std::size_t maxFilters) {
    OpenFilterList list;
    std::size_t at = 0;
    while (at < size && section[at] != '\0' && list.modules.size() < maxFilters) {
        std::string_view entry(section + at);
        if (entry.size() > size - at)
            entry = entry.substr(0, size - at);
        // Steps past the entry's null before any check, so a skipped entry still moves the loop
        // on.
        at += entry.size() + 1;

        const std::size_t start = entry.find_first_not_of(" \t");
        if (start == std::string_view::npos)
            continue;
        entry.remove_prefix(start);
        const std::size_t equals = entry.find('=');
        if (equals == std::string_view::npos)
            continue;
        const std::size_t comma = entry.find(',', equals + 1);
        // An empty description or pattern would end the filter text early ("||").
        if (comma == std::string_view::npos || equals == 0 || comma + 1 == entry.size())
            continue;
        // "Text=imp,*.txt" has equals at 4 and comma at 8: it adds "Text|*.txt|" and the module
        // "imp".
        list.filterText.append(entry.substr(0, equals)).append("|");
        list.filterText.append(entry.substr(comma + 1)).append("|");
        list.modules.emplace_back(entry.substr(equals + 1, comma - equals - 1));
    }
    if (list.modules.empty()) {
        list.filterText = kNotebookFilters;
        list.modules.assign(kNotebookFilterCount, std::string());
    } else {
        list.filterText += "|";
    }
    return list;
}
