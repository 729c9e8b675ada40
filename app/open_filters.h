#pragma once
// The file types File/Open offers: built from a profile section whose entries read
//     description=module,pattern
// (the description may start with blanks or tabs, which are dropped). Each entry gives one
// filter of the dialog (its description and pattern) and the import module that opens the
// files it finds; an empty module opens the file as a notebook.

#include <string>
#include <vector>

struct OpenFilterList {
    // The dialog's filter text: "description|pattern|...||".
    std::string filterText;
    // The module of each filter, in the order of the filter text.
    std::vector<std::string> modules;
};

// The list of a section as GetPrivateProfileSection gives it (entries ended by a null, the
// last by two). At most maxFilters entries are taken; an entry without "=" or without ","
// after it names no module and pattern, and one with an empty description or pattern would
// end the dialog's list early: both are left out. A section without any usable entry
// offers the notebooks and template notebooks, both without an import module.
OpenFilterList BuildOpenFilterList(const char* section, std::size_t size, std::size_t maxFilters);
