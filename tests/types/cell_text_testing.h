#pragma once
// A cell's text both ways, for tests that put texts into cells and read them back whole.

#include "types/cell_value.h"

#include <cstddef>
#include <string>

namespace celltest {

inline CellValue Text(const std::string& text) {
    CellValue cell;
    cell.SetText(text.c_str());
    return cell;
}

inline std::string TextOf(const CellValue& cell) {
    std::string text(static_cast<std::size_t>(cell.GetText(nullptr, 0)), '\0');
    cell.GetText(text.data(), static_cast<int>(text.size()) + 1);
    return text;
}

} // namespace celltest
