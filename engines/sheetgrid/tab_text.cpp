// Tab-separated text to blocks of cells and back.

#include "engines/sheetgrid/tab_text.h"

#include "engines/sheetgrid/cell_text.h"
#include "engines/sheetgrid/entry_text.h"

#include <algorithm>

namespace sheetgrid {

TextBlock ReadTabText(std::string_view text, int maxColumns, int maxRows, const SheetSettings& settings) {
    TextBlock block;
    if (!text.empty() && text.back() == '\n')
        text.remove_suffix(1);
    if (text.empty() || maxColumns <= 0 || maxRows <= 0)
        return block;
    std::size_t start = 0;
    while (start <= text.size()) {
        if (block.rows == maxRows) {
            block.cut = true;
            break;
        }
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos)
            end = text.size();
        std::string_view line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        int column = 0;
        std::size_t fieldStart = 0;
        while (true) {
            std::size_t tab = line.find('\t', fieldStart);
            std::string_view field =
                line.substr(fieldStart, tab == std::string_view::npos ? line.npos : tab - fieldStart);
            if (column == maxColumns) {
                block.cut = true;
                break;
            }
            if (column >= static_cast<int>(block.cells.size()))
                block.cells.emplace_back();
            auto& cells = block.cells[column];
            CellValue cell = ParseEntry(field, settings);
            if (cell.GetType() != CellValue::kTagEmpty) {
                if (static_cast<int>(cells.size()) < block.rows)
                    cells.resize(block.rows);
                cells.push_back(cell);
            }
            ++column;
            if (tab == std::string_view::npos)
                break;
            fieldStart = tab + 1;
        }
        block.columns = std::max(block.columns, column);
        ++block.rows;
        start = end + 1;
    }
    return block;
}

CellRange PasteRange(const TextBlock& block, int column, int row) {
    return {column, row, std::min(column + std::max(block.columns, 1), kMaxColumns) - 1,
            std::min(row + std::max(block.rows, 1), kMaxRows) - 1};
}

CellRange PasteBlock(Sheet& sheet, const TextBlock& block, int column, int row) {
    const CellRange range = PasteRange(block, column, row);
    sheet.ClearRange(range);
    for (int i = 0; i <= range.lastColumn - column && i < static_cast<int>(block.cells.size()); ++i) {
        const auto& cells = block.cells[i];
        const int count = std::min(static_cast<int>(cells.size()), range.lastRow - row + 1);
        sheet.WriteRun(column + i, row, cells.data(), count);
    }
    return range;
}

std::string WriteTabText(const Sheet& sheet, const CellRange& range) {
    std::string text;
    for (int row = range.firstRow; row <= range.lastRow; ++row) {
        for (int column = range.firstColumn; column <= range.lastColumn; ++column) {
            if (column > range.firstColumn)
                text += '\t';
            text += ExchangeText(sheet.Cell(column, row), sheet.Settings());
        }
        text += '\n';
    }
    return text;
}

} // namespace sheetgrid
