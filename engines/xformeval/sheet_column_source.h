#pragma once
// Columns of a worksheet of the grid engine, read through the engine's entries.

#include "engines/xformeval/numeric/column_source.h"
#include "platform/win/wintypes.h"

namespace xformeval {

class SheetColumnSource : public ColumnSource {
public:
    explicit SheetColumnSource(WORD sheet) : sheet_(sheet) {}

    WORD Sheet() const { return sheet_; }

    int ColumnLimit() const override;
    int RowLimit() const override;
    int ColumnLength(int column) const override;
    void ReadColumn(int column, int first, int count, double* out) const override;
    int FindTitle(std::string_view title) const override;

private:
    WORD sheet_;
};

} // namespace xformeval
