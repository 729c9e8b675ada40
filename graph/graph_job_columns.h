#pragma once
// One column set of a graph job: the worksheet columns picked for one plot with their first
// and last rows (as graph creation binds them) and their titles (as the wizard lists them),
// kept in step.

#include "graph/graph_helpers.h"

#include <string>
#include <vector>

struct GraphJobColumnSet {
    BindColumns picks;
    std::vector<std::string> titles;

    int Count() const { return static_cast<int>(picks.columns.size()); }
    void Add(DWORD column, DWORD firstRow, DWORD lastRow, std::string title = {}) {
        picks.columns.push_back(column);
        picks.firstRows.push_back(firstRow);
        picks.lastRows.push_back(lastRow);
        titles.push_back(std::move(title));
    }
    // Takes out the column at the index from every list.
    void RemoveAt(int index) {
        picks.columns.erase(picks.columns.begin() + index);
        picks.firstRows.erase(picks.firstRows.begin() + index);
        picks.lastRows.erase(picks.lastRows.begin() + index);
        titles.erase(titles.begin() + index);
    }
};
