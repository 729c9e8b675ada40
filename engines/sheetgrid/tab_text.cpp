// Tab-separated text to blocks of cells and back.

#include "engines/sheetgrid/tab_text.h"

#include "engines/sheetgrid/cell_text.h"
#include "engines/sheetgrid/entry_text.h"

#include <algorithm>

namespace sheetgrid {

// Turns tab-separated text into cells stored column by column, and a range of cells back into
// text. A paste first measures the rectangle the text will cover, clipped to the sheet's limits,
// then clears it, and then parses and writes the lines in batches, exchanging rows and columns
// when asked. ReadTabText stores a column only down to its last non-empty cell, while its row and
// column counts include empty fields. Text beyond the given limits is dropped and marks the block
// as cut.
TextBlock ReadTabText(std::string_view text, int maxColumns, int maxRows, const SheetSettings& settings) {
    TextBlock block;
    if (!text.empty() && text.back() == '\n')
        text.remove_suffix(1);
    if (text.empty() || maxColumns <= 0 || maxRows <= 0)
        return block;
    std::size_t start = 0;
    // The comparison includes the end so that an empty last line still counts: "a\n\n" loses one
    // line feed above and gives two rows. After the last line start is size + 1, which ends the
    // loop.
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
            // Reached only when the line has a further field, so a line of exactly maxColumns
            // fields is not marked as cut.
            if (column == maxColumns) {
                block.cut = true;
                break;
            }
            if (column >= static_cast<int>(block.cells.size()))
                block.cells.emplace_back();
            auto& cells = block.cells[column];
            CellValue cell = ParseEntry(field, settings);
            if (cell.GetType() != CellValue::kTagEmpty) {
                // Fills the gap left by empty fields so that the new cell lands at index
                // block.rows. With cells in rows 0 and 3, the column has size 1, grows to 3, and
                // the push takes index 3.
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

namespace {

// Lines of tab-separated text read at a time when pasting.
constexpr int kBatchLines = CellColumn::kBlockRows;

// The text without the line feed that ends its last line.
std::string_view Lines(std::string_view text) {
    if (!text.empty() && text.back() == '\n')
        text.remove_suffix(1);
    return text;
}

// The block with its rows and columns exchanged.
TextBlock Transpose(const TextBlock& block) {
    TextBlock turned;
    turned.columns = block.rows;
    turned.rows = block.columns;
    turned.cut = block.cut;
    // One column for each source row, since a source column never holds more cells than the block
    // has rows.
    turned.cells.resize(static_cast<std::size_t>(block.rows));
    for (int column = 0; column < static_cast<int>(block.cells.size()); ++column) {
        const auto& cells = block.cells[column];
        for (int row = 0; row < static_cast<int>(cells.size()); ++row) {
            if (cells[row].GetType() == CellValue::kTagEmpty)
                continue;
            auto& target = turned.cells[row];
            // Source columns become rows here, so a column grows only as far as its last non-empty
            // cell: the cell at column 2, row 5 goes to turned.cells[5][2], with empty cells
            // before it where needed.
            if (static_cast<int>(target.size()) <= column)
                target.resize(column + 1);
            target[column] = cells[row];
        }
    }
    return turned;
}

} // namespace

bool TabTextRange(std::string_view text, int column, int row, bool transposed, CellRange& range) {
    text = Lines(text);
    if (text.empty() || column < 0 || column >= kMaxColumns || row < 0 || row >= kMaxRows)
        return false;
    // Lines and fields as far as the sheet's limits take them.
    const int lineLimit = transposed ? kMaxColumns - column : kMaxRows - row;
    const int fieldLimit = transposed ? kMaxRows - row : kMaxColumns - column;
    int lines = 0;
    int fields = 1;
    for (std::size_t start = 0; start <= text.size() && lines < lineLimit; ++lines) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos)
            end = text.size();
        const auto tabs = std::count(text.begin() + static_cast<std::ptrdiff_t>(start),
                                     text.begin() + static_cast<std::ptrdiff_t>(end), '\t');
        // The field count is clipped before it is narrowed to int, so a very long line cannot
        // overflow it.
        fields = std::max(fields, static_cast<int>(std::min<std::ptrdiff_t>(tabs + 1, fieldLimit)));
        start = end + 1;
    }
    // For "a\tb\tc\nd" there are 2 lines and 3 fields. Placed at column 4, row 10, that covers
    // columns 4 to 6 and rows 10 to 11, or transposed, columns 4 to 5 and rows 10 to 12.
    const int across = transposed ? lines : fields;
    const int down = transposed ? fields : lines;
    range = CellRange{column, row, column + across - 1, row + down - 1};
    return true;
}

bool PasteTabText(Sheet& sheet, std::string_view text, int column, int row, bool transposed,
                  CellRange& range) {
    if (!TabTextRange(text, column, row, transposed, range))
        return false;
    // Clearing comes first because the runs written below stop at each column's last non-empty
    // cell, so old cells under short columns or blank lines would otherwise stay.
    sheet.ClearRange(range);
    text = Lines(text);
    // Gets the counts of lines and fields back from the clipped range, so the runs written below
    // stay within the sheet's limits.
    const int lineLimit = transposed ? range.lastColumn - column + 1 : range.lastRow - row + 1;
    const int fieldLimit = transposed ? range.lastRow - row + 1 : range.lastColumn - column + 1;
    std::size_t start = 0;
    for (int line = 0; line < lineLimit;) {
        // The batch's lines, with the line feed that ends the last of them.
        const int lines = std::min(kBatchLines, lineLimit - line);
        std::size_t end = start;
        for (int n = 0; n < lines && end < text.size(); ++n) {
            end = text.find('\n', end);
            end = end == std::string_view::npos ? text.size() : end + 1;
        }
        // The batch keeps its final line feed, which ReadTabText strips. Without it, a blank line
        // ending the batch would be the one to lose its line feed.
        const TextBlock read =
            ReadTabText(text.substr(start, end - start), fieldLimit, lines, sheet.Settings());
        const TextBlock block = transposed ? Transpose(read) : read;
        for (std::size_t i = 0; i < block.cells.size(); ++i) {
            const auto& cells = block.cells[i];
            const int at = static_cast<int>(i);
            // Lines run across the sheet when transposed, so the batch's offset is added to the
            // column; otherwise it is added to the row.
            if (transposed)
                sheet.WriteRun(column + line + at, row, cells.data(), static_cast<int>(cells.size()));
            else
                sheet.WriteRun(column + at, row + line, cells.data(), static_cast<int>(cells.size()));
        }
        line += lines;
        start = end;
    }
    return true;
}

std::string WriteTabText(const Sheet& sheet, const CellRange& range) {
    std::string text;
    for (int row = range.firstRow; row <= range.lastRow; ++row) {
        for (int column = range.firstColumn; column <= range.lastColumn; ++column) {
            if (column > range.firstColumn)
                text += '\t';
            text += ExchangeText(sheet.Cell(column, row), sheet.Settings());
        }
        // The last row gets a line feed too. The readers above strip exactly one, so the row count
        // survives a copy and paste even when the last row is blank.
        text += '\n';
    }
    return text;
}

} // namespace sheetgrid
