// Columns held in memory.

#include "engines/xformeval/numeric/column_source.h"

#include "engines/xformeval/numeric/vector_value.h"

#include "types/case_fold.h"

namespace xformeval {

// Keeps columns and their optional titles in two vectors that grow separately, so a column given
// to the constructor may have no title entry. Setting a column past the end fills the gap with
// empty ones, which have length 0. The column must not be negative: the cast would turn it into a
// huge index.
void MemoryColumnSource::SetColumn(int column, std::vector<double> values, std::string title) {
    const auto index = static_cast<std::size_t>(column);
    if (columns_.size() <= index)
        columns_.resize(index + 1);
    if (titles_.size() <= index)
        titles_.resize(index + 1);
    columns_[index] = std::move(values);
    titles_[index] = std::move(title);
}

int MemoryColumnSource::ColumnLength(int column) const {
    if (column < 0 || static_cast<std::size_t>(column) >= columns_.size())
        return 0;
    return static_cast<int>(columns_[static_cast<std::size_t>(column)].size());
}

void MemoryColumnSource::ReadColumn(int column, int first, int count, double* out) const {
    const int length = ColumnLength(column);
    for (int i = 0; i < count; ++i) {
        const int row = first + i;
        // An unknown column has length 0, so each of its rows reads as missing and the vector is
        // not indexed.
        out[i] = row >= 0 && row < length
                     ? columns_[static_cast<std::size_t>(column)][static_cast<std::size_t>(row)]
                     : Missing();
    }
}

int MemoryColumnSource::FindTitle(std::string_view title) const {
    // Untitled columns are skipped, and of equal titles the leftmost wins.
    const std::string wanted = FoldCase(title);
    for (std::size_t i = 0; i < titles_.size(); ++i)
        if (!titles_[i].empty() && FoldCase(titles_[i]) == wanted)
            return static_cast<int>(i);
    return -1;
}

} // namespace xformeval
