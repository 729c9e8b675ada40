// The export filter for worksheet data as delimited text: comma separated, tab separated, and
// semicolon separated with a decimal comma, chosen by the kind of the profile's entry.

#include "engines/sheetgrid/sheetgrid_api.h"
#include "filters/expfilter/page_file_export.h"
#include "filters/expfilter/text_export.h"
#include "filters/export_filter_api.h"
#include "filters/page_file_api.h"
#include "platform/ui/message_box.h"
#include "platform/win/file_text.h"
#include "platform/win/file_version.h"
#include "platform/win/modules.h"

#include <string>
#include <vector>

namespace expfilter {
namespace {

constexpr win::ModuleVersion kVersion{4, 1, "Text data export filter 4.01"};
constexpr char kCaption[] = "Export";

void Tell(HWND owner, const std::string& text) {
    MessageBox(owner, text.c_str(), kCaption, MB_OK | MB_ICONEXCLAMATION);
}

// Every failing path but one inside WritePageFileData's caller tells the owner here, and the
// answer is 0 for success and 1 for failure. The page file kind is tested before FormatOfKind,
// which does not know it and would refuse it.
WORD ExportData(HINSTANCE instance, HWND owner, HWND worksheet, DWORD sheet, DWORD firstColumn,
                DWORD firstRow, DWORD lastColumn, DWORD lastRow, LPCSTR path, LPCSTR kind, LPCSTR, DWORD,
                DWORD) {
    // The program's own page file starts with the whole worksheet; the page follows.
    if (path && *path && kind && std::string(kind) == pagefile::kKind) {
        // The block's columns and rows are not passed on. Success here writes nothing to the path
        // yet: the file waits in this module until ExportPage is called with the same path, so the
        // module has to stay loaded between the two calls.
        const std::string problem = WritePageFileData(instance, worksheet, static_cast<WORD>(sheet), path);
        if (!problem.empty())
            Tell(owner, problem);
        return problem.empty() ? 0 : 1;
    }
    // FormatOfKind also answers false for a null kind, which the message then shows as an empty
    // name.
    TextFormat format;
    if (!path || !*path || !FormatOfKind(kind, format)) {
        Tell(owner, std::string("This filter does not write the format \"") + (kind ? kind : "") + "\".");
        return 1;
    }
    auto* read = sheetgrid::Entry<sheetgrid::Ordinal::ReadCells>();
    auto* title = sheetgrid::Entry<sheetgrid::Ordinal::GetColumnTitle>();
    // The bounds are unsigned, so a last row below the first would wrap to a huge count in the
    // subtraction below. The order is checked before any size is computed.
    if (!read || !title || lastColumn < firstColumn || lastRow < firstRow) {
        Tell(owner, "There is nothing to export.");
        return 1;
    }
    const auto handle = static_cast<WORD>(sheet);
    // Both ends belong to the block: rows 2 to 5 make 4 rows.
    const std::size_t rows = lastRow - firstRow + 1;
    std::vector<std::vector<CellValue>> columns;
    std::vector<std::string> titles;
    for (DWORD column = firstColumn; column <= lastColumn; ++column) {
        // The column gets all its cells before the read fills them in place. The reference holds
        // until the next emplace_back, which may move the vectors, so it is not kept past this
        // pass.
        std::vector<CellValue>& cells = columns.emplace_back(rows);
        if (read(handle, cells.data(), static_cast<int>(column), static_cast<int>(firstRow),
                 static_cast<int>(rows)) != sheetgrid::kCellsDone) {
            Tell(owner, "The worksheet could not be read.");
            return 1;
        }
        // A null answer still adds an empty title, so titles and columns stay the same length and
        // share their index.
        char text[sheetgrid::kTitleBuffer] = {};
        titles.emplace_back(title(handle, static_cast<int>(column), text) ? text : "");
    }
    // Empty rows at the end of the block are not written.
    std::size_t used = rows;
    // Counts down from the last row until some column holds a cell that is not empty. With 5 rows
    // and the last filled cell at index 2, used goes 5, 4, 3 and stops. A missing value is not
    // empty and keeps its row. A wholly empty block ends at 0, which leaves at most the title
    // line.
    while (used > 0) {
        bool empty = true;
        for (const auto& cells : columns)
            empty = empty && cells[used - 1].GetType() == CellValue::kTagEmpty;
        if (!empty)
            break;
        --used;
    }
    for (auto& cells : columns)
        cells.resize(used);
    // The whole text is built before the file is touched. A nonzero result is the error number
    // that the message explains.
    if (const int error = win::ReplaceUserFile(path, WriteTextTable(titles, columns, format))) {
        Tell(owner, win::CannotWriteMessage(path, error));
        return 1;
    }
    return 0;
}

// The second step of a page file export. It depends on an earlier ExportData call with the same
// path, whose file it finishes. The kind is compared with case, as in ExportData.
WORD ExportPage(HINSTANCE, HWND owner, HWND page, LPCSTR path, LPCSTR kind, LPCSTR, DWORD, DWORD) {
    if (!path || !*path || !kind || std::string(kind) != pagefile::kKind) {
        Tell(owner, std::string("This filter does not write pages as \"") + (kind ? kind : "") + "\".");
        return 1;
    }
    // A data step that failed has told why, and left nothing for this step to finish.
    if (!HasPageFileData(path))
        return 1;
    const std::string problem = WritePageFilePage(page, path);
    if (problem.empty())
        return 0;
    Tell(owner, problem);
    return 1;
}

} // namespace
} // namespace expfilter

CORVIDA_FILE_VERSION(4, 1, 0, 0);

extern "C" {
// The asm labels set the exported symbol names, which must equal kExportData and kExportPage in
// export_filter_api.h because the program finds the entries by those names. The parameter lists
// must match ExportDataFn and ExportPageFn there, since a lookup by name checks no types.
__attribute__((visibility("default")))
WORD ExpfilterExportData(HINSTANCE, HWND, HWND, DWORD, DWORD, DWORD, DWORD, DWORD, LPCSTR, LPCSTR, LPCSTR,
                         DWORD, DWORD) __asm__("_ExportData");
__attribute__((visibility("default")))
WORD ExpfilterExportPage(HINSTANCE, HWND, HWND, LPCSTR, LPCSTR, LPCSTR, DWORD, DWORD) __asm__("_ExportPage");
__attribute__((visibility("default"))) DWORD IdentifyDLLVersion(LPSTR buffer, DWORD value);
}

WORD ExpfilterExportData(HINSTANCE instance, HWND owner, HWND worksheet, DWORD sheet, DWORD firstColumn,
                         DWORD firstRow, DWORD lastColumn, DWORD lastRow, LPCSTR path, LPCSTR kind,
                         LPCSTR profile, DWORD reserved, DWORD help) {
    return expfilter::ExportData(instance, owner, worksheet, sheet, firstColumn, firstRow, lastColumn,
                                 lastRow, path, kind, profile, reserved, help);
}
WORD ExpfilterExportPage(HINSTANCE instance, HWND owner, HWND page, LPCSTR path, LPCSTR kind, LPCSTR profile,
                         DWORD reserved, DWORD help) {
    return expfilter::ExportPage(instance, owner, page, path, kind, profile, reserved, help);
}
DWORD IdentifyDLLVersion(LPSTR buffer, DWORD) {
    return win::AnswerDLLVersion(expfilter::kVersion, buffer);
}
