// Painting a grid with the drawing context.

#include "engines/sheetgrid/grid_paint.h"

#include "engines/sheetgrid/cell_text.h"

#include "platform/win/gdi.h"
#include "types/utf8.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace sheetgrid {
namespace {

constexpr COLORREF kPaper = RGB(255, 255, 255);
constexpr COLORREF kInk = RGB(0, 0, 0);
constexpr COLORREF kHeader = RGB(230, 230, 230);
constexpr COLORREF kHeaderSelected = RGB(200, 208, 224);
constexpr COLORREF kLine = RGB(208, 208, 208);
constexpr COLORREF kSelection = RGB(204, 224, 255);
constexpr COLORREF kBar = RGB(240, 240, 240);
constexpr COLORREF kThumb = RGB(176, 176, 176);
constexpr int kFontPixels = 12;

void Fill(HDC dc, const RECT& rect, COLORREF colour) {
    HBRUSH brush = CreateSolidBrush(colour);
    FillRect(dc, &rect, brush);
    DeleteObject(brush);
}

void Frame(HDC dc, const RECT& rect, COLORREF colour, int width) {
    for (int i = 0; i < width; ++i) {
        RECT ring{rect.left + i, rect.top + i, rect.right - i, rect.bottom - i};
        HBRUSH brush = CreateSolidBrush(colour);
        FrameRect(dc, &ring, brush);
        DeleteObject(brush);
    }
}

void Text(HDC dc, RECT rect, const std::string& text, UINT align, int padding) {
    rect.left += padding;
    rect.right -= padding;
    if (rect.right <= rect.left || text.empty())
        return;
    DrawText(dc, text.c_str(), static_cast<int>(text.size()), &rect,
             align | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
}

bool IsNumeric(const CellValue& cell) {
    const int tag = cell.GetType();
    return tag == CellValue::kTagDouble || tag == CellValue::kTagShort || tag == CellValue::kTagLong;
}

void PaintScrollBars(HDC dc, const GridPicture& picture) {
    const GridLayout& layout = picture.layout;
    const Sheet& sheet = *picture.sheet;
    const RECT vertical = layout.VerticalBar();
    const RECT horizontal = layout.HorizontalBar();
    Fill(dc, vertical, kBar);
    Fill(dc, horizontal, kBar);
    Fill(dc, RECT{vertical.left, horizontal.top, vertical.right, horizontal.bottom}, kHeader);
    const int rows = ScrollRange(sheet.IsEmpty() ? 0 : sheet.LastUsedRow() + 1, layout.topRow,
                                 layout.WholeRows(), kMaxRows);
    const int columns = ScrollRange(std::max(0, sheet.LastColumn() + 1), layout.leftColumn,
                                    layout.WholeColumns(), kMaxColumns);
    Fill(dc, ScrollThumb(vertical, true, layout.topRow, layout.WholeRows(), rows), kThumb);
    Fill(dc, ScrollThumb(horizontal, false, layout.leftColumn, layout.WholeColumns(), columns), kThumb);
}

// The most bytes of a text that can show in room pixels, with a margin for narrow characters.
std::size_t ShownBytes(int room) {
    return 4 * (static_cast<std::size_t>(std::max(room, 0)) + 8);
}

std::string ShownPrefix(const std::string& text, int room) {
    const std::size_t most = ShownBytes(room);
    return text.size() <= most ? text : text.substr(0, Utf8PrefixLength(text, most));
}

// The width of a text in the context's font.
std::function<int(const std::string&)> WidthIn(HDC dc) {
    return [dc](const std::string& text) {
        SIZE size{};
        GetTextExtentPoint32(dc, text.c_str(), static_cast<int>(text.size()), &size);
        return static_cast<int>(size.cx);
    };
}

} // namespace

std::string FittingText(const CellValue& cell, const SheetSettings& settings, int room,
                        const std::function<int(const std::string&)>& widthOf) {
    std::string text = DisplayText(cell, settings);
    if (widthOf(text) <= room)
        return text;
    for (std::string& form : ShorterForms(cell, settings))
        if (widthOf(form) <= room)
            return std::move(form);
    return kFillMark;
}

std::string ShownText(const CellValue& cell, const SheetSettings& settings, int room) {
    if (!cell.IsText())
        return DisplayText(cell, settings);
    // Only the start is copied out of the cell.
    std::string text(ShownBytes(room) + 1, '\0');
    cell.GetText(text.data(), static_cast<int>(text.size()));
    text.resize(std::strlen(text.c_str()));
    return text;
}

std::string ColumnHeaderText(const Sheet& sheet, int column) {
    const std::string& title = sheet.Title(column);
    return title.empty() ? std::to_string(column + 1) : title;
}

std::string FooterText(const Sheet& sheet, const GridState& state, int room) {
    const int column = state.CursorColumn();
    const int row = state.CursorRow();
    std::string text = "Column " + std::to_string(column + 1) + ", Row " + std::to_string(row + 1);
    const CellValue& cell = sheet.Cell(column, row);
    if (cell.GetType() != CellValue::kTagEmpty)
        text += ": " + ShownText(cell, sheet.Settings(), room);
    text += sheet.Settings().insertMode ? "    Insert" : "    Overwrite";
    return text;
}

void PaintGrid(HDC dc, const GridPicture& picture) {
    const GridLayout& layout = picture.layout;
    const Sheet& sheet = *picture.sheet;
    const SheetSettings& settings = sheet.Settings();
    const RECT cells = layout.CellArea();
    const int rows = layout.VisibleRows();
    const int columns = layout.VisibleColumns();
    const int padding = std::max(1, static_cast<int>(std::lround(3 * layout.scale)));
    const CellRange selection = picture.state ? picture.state->Selection() : CellRange{-1, -1, -2, -2};
    const bool block = picture.state && picture.state->HasBlock();

    const int saved = SaveDC(dc);
    HFONT font = CreateFont(-std::max(1, static_cast<int>(std::lround(kFontPixels * layout.scale))), 0, 0, 0,
                            400, 0, 0, 0, 0, 0, 0, 0, 0, "Sans Serif");
    SelectObject(dc, font);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, kInk);

    Fill(dc, cells, kPaper);
    // The cells in view, a selected block tinted.
    for (int r = 0; r < rows; ++r) {
        const int row = layout.topRow + r;
        for (int c = 0; c < columns; ++c) {
            const int column = layout.leftColumn + c;
            RECT rect = layout.CellRect(column, row);
            if (block && selection.Contains(column, row))
                Fill(dc, rect, kSelection);
            const CellValue& cell = sheet.Cell(column, row);
            if (cell.GetType() == CellValue::kTagEmpty)
                continue;
            if (IsNumeric(cell))
                Text(dc, rect, FittingText(cell, settings, rect.right - rect.left - 2 * padding, WidthIn(dc)),
                     DT_RIGHT, padding);
            else
                Text(dc, rect, ShownText(cell, settings, rect.right - rect.left - 2 * padding), DT_LEFT,
                     padding);
        }
    }
    if (picture.gridLines) {
        HPEN pen = CreatePen(PS_SOLID, 1, kLine);
        HGDIOBJ old = SelectObject(dc, pen);
        for (int r = 0; r <= rows; ++r) {
            const int y = cells.top + r * layout.rowHeight - 1;
            MoveToEx(dc, cells.left, y, nullptr);
            LineTo(dc, cells.right, y);
        }
        for (int c = 0; c <= columns; ++c) {
            const int x = cells.left + c * layout.columnWidth - 1;
            MoveToEx(dc, x, cells.top, nullptr);
            LineTo(dc, x, cells.bottom);
        }
        SelectObject(dc, old);
        DeleteObject(pen);
    }

    if (picture.headers && layout.headerHeight > 0) {
        Fill(dc, RECT{layout.area.left, layout.area.top, layout.area.right - layout.scrollBar, cells.top},
             kHeader);
        for (int c = 0; c < columns; ++c) {
            const int column = layout.leftColumn + c;
            RECT rect = layout.ColumnHeaderRect(column);
            if (picture.state && column >= selection.firstColumn && column <= selection.lastColumn)
                Fill(dc, rect, kHeaderSelected);
            Frame(dc, rect, kLine, 1);
            Text(dc, rect, ColumnHeaderText(sheet, column), DT_CENTER, padding);
        }
    }
    if (picture.headers && layout.rowNumberWidth > 0) {
        Fill(dc, RECT{layout.area.left, cells.top, cells.left, cells.bottom}, kHeader);
        for (int r = 0; r < rows; ++r) {
            const int row = layout.topRow + r;
            RECT rect = layout.RowNumberRect(row);
            rect.bottom = std::min(rect.bottom, cells.bottom);
            if (picture.state && row >= selection.firstRow && row <= selection.lastRow)
                Fill(dc, rect, kHeaderSelected);
            Frame(dc, rect, kLine, 1);
            Text(dc, rect, std::to_string(row + 1), DT_RIGHT, padding);
        }
    }

    if (picture.state) {
        const int column = picture.state->CursorColumn();
        const int row = picture.state->CursorRow();
        if (column >= layout.leftColumn && column < layout.leftColumn + columns && row >= layout.topRow &&
            row < layout.topRow + rows) {
            RECT rect = layout.CellRect(column, row);
            rect.left -= 1;
            rect.top -= 1;
            if (picture.editing) {
                Fill(dc, rect, kPaper);
                Text(dc, rect, ShownPrefix(picture.editText, rect.right - rect.left) + "|", DT_LEFT, padding);
            }
            Frame(dc, rect, picture.focus ? kInk : RGB(96, 96, 96), 2);
        }
    }

    if (layout.footerHeight > 0 && picture.state) {
        const RECT footer = layout.FooterRect();
        Fill(dc, footer, kHeader);
        Text(dc, footer, FooterText(sheet, *picture.state, footer.right - footer.left), DT_LEFT, padding * 2);
    }
    if (layout.scrollBar > 0)
        PaintScrollBars(dc, picture);

    RestoreDC(dc, saved);
    DeleteObject(font);
}

} // namespace sheetgrid
