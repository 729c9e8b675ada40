#pragma once
// A workbook as a spreadsheet program keeps it inside a compound file of another program (an
// embedded worksheet): its record stream alone, under its own name ("Workbook" in the Excel
// 97-2003 form, "Book" in the Excel 5.0/95 form). The stream is read as a workbook file is,
// through a temporary file that holds it, in a child process.

#include "filters/impfilter/text_table.h"

#include <cstddef>

namespace impfilter {

enum class StreamRead {
    Read,        // every cell of the first worksheet is in the table
    Cut,         // the cells within the limits are; the rest was left out
    Unreadable,  // the stream cannot be read: damaged, or in a form the reader does not know
    NoTemporary, // the temporary file could not be written
};

// The first worksheet of the stream, cell for cell (as ReadWorkbookCells reads it).
StreamRead ReadWorkbookStream(const char* streamName, const void* bytes, std::size_t size,
                              const TextLimits& limits, TextTable& table);

} // namespace impfilter
