#include "engines/pagewin/render/sheet_columns.h"

#include "engines/sheetgrid/sheetgrid_api.h"
#include "types/cell_value.h"

#include <QString>

#include <algorithm>
#include <cmath>
#include <limits>

namespace pagewin {
namespace {

// Rows read at a time: buffers small enough to be taken again from memory already in use.
constexpr int kChunk = 1 << 12;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

std::string TextOf(const CellValue& cell, double number) {
    if (cell.IsText()) {
        const int length = cell.GetText(nullptr, 0);
        std::string text(static_cast<std::size_t>(length) + 1, '\0');
        cell.GetText(text.data(), length + 1);
        text.resize(static_cast<std::size_t>(length));
        return text;
    }
    return std::isfinite(number) ? QString::number(number, 'g', 10).toStdString() : std::string();
}

} // namespace

void SheetColumns::Read(int column) {
    auto& numbers = numbers_[column];
    auto& texts = texts_[column];
    auto length = sheetgrid::Entry<sheetgrid::Ordinal::ColumnLength>();
    auto readNumbers = sheetgrid::Entry<sheetgrid::Ordinal::ReadNumbers>();
    auto readCells = sheetgrid::Entry<sheetgrid::Ordinal::ReadCells>();
    if (!length || !readNumbers || !readCells || sheet_ == 0 || column < 0)
        return;
    const LONG rows = length(sheet_, column);
    if (rows <= 0)
        return;
    // The numbers come straight from the sheet's blocks; cells are read only for rows that
    // hold texts. Taken once and written once: no pass that fills the numbers first.
    numbers.reserve(static_cast<std::size_t>(rows));
    std::vector<double> chunk(static_cast<std::size_t>(std::min<LONG>(rows, kChunk)));
    std::vector<CellValue> cells;
    bool anyText = false;
    for (LONG row = 0; row < rows; row += kChunk) {
        const int count = static_cast<int>(std::min<LONG>(kChunk, rows - row));
        LONG chunkTexts = readNumbers(sheet_, chunk.data(), column, row, count);
        if (chunkTexts > 0) {
            cells.resize(static_cast<std::size_t>(count));
            if (readCells(sheet_, cells.data(), column, row, count) != sheetgrid::kCellsDone)
                chunkTexts = -1;
        }
        if (chunkTexts < 0) {
            numbers.clear();
            texts.clear();
            return;
        }
        const auto first = static_cast<std::size_t>(row);
        numbers.insert(numbers.end(), chunk.begin(), chunk.begin() + count);
        // Infinities are not drawn.
        for (auto number = numbers.begin() + static_cast<std::ptrdiff_t>(first); number != numbers.end();
             ++number)
            if (!std::isfinite(*number))
                *number = kNaN;
        if (chunkTexts > 0 && !anyText) {
            // Texts are kept only for columns that hold some; earlier rows catch up.
            anyText = true;
            for (std::size_t r = 0; r < first; ++r)
                texts.push_back(TextOf(CellValue(), numbers[r]));
        }
        if (anyText)
            for (int i = 0; i < count; ++i)
                texts.push_back(TextOf(chunkTexts > 0 ? cells[static_cast<std::size_t>(i)] : CellValue(),
                                       numbers[first + static_cast<std::size_t>(i)]));
    }
}

const std::vector<double>& SheetColumns::Numbers(int column) {
    if (!numbers_.count(column))
        Read(column);
    return numbers_[column];
}

const std::vector<std::string>& SheetColumns::Texts(int column) {
    if (!numbers_.count(column))
        Read(column);
    auto& texts = texts_[column];
    if (texts.empty()) {
        // A column of numbers only: its numbers as texts.
        const auto& numbers = numbers_[column];
        texts.reserve(numbers.size());
        for (const double number : numbers)
            texts.push_back(TextOf(CellValue(), number));
    }
    return texts;
}

bool SheetColumns::HasTexts(int column) {
    if (!numbers_.count(column))
        Read(column);
    return !texts_[column].empty();
}

std::string SheetColumns::Title(int column) const {
    auto title = sheetgrid::Entry<sheetgrid::Ordinal::GetColumnTitle>();
    char buffer[256] = {};
    if (!title || sheet_ == 0 || !title(sheet_, column, buffer))
        return {};
    return buffer;
}

} // namespace pagewin
