#pragma once
// The columns of the worksheet engine's sheet a page draws from, read through that engine's
// entries once per drawing and kept while it lasts.

#include "platform/win/wintypes.h"

#include <map>
#include <string>
#include <vector>

namespace pagewin {

class SheetColumns {
public:
    explicit SheetColumns(WORD sheet) : sheet_(sheet) {}

    // The column's cells as numbers, row by row down to its last cell: NaN for an empty or
    // missing cell, a text, or an infinity. Empty for no sheet, no column or no worksheet engine.
    const std::vector<double>& Numbers(int column);
    // The column's cells as texts (numbers written as they read), for categories and labels.
    const std::vector<std::string>& Texts(int column);
    // Whether any cell of the column holds a text (a text column labels categories).
    bool HasTexts(int column);
    // The column's title, empty when none.
    std::string Title(int column) const;
    WORD Sheet() const { return sheet_; }

private:
    void Read(int column);

    WORD sheet_;
    std::map<int, std::vector<double>> numbers_;
    std::map<int, std::vector<std::string>> texts_;
};

} // namespace pagewin
