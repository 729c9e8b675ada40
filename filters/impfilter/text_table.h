#pragma once
// Tables of text data as instruments and other programs write them: one record a line, fields
// separated by commas, tabs, semicolons or runs of spaces, quoted where they hold a separator,
// a quote or a line break, an optional first line of column titles, numbers with a decimal
// point or a decimal comma, dates and times, and marks for missing values.
//
// The reader guesses the layout from the first lines, then turns every field into a cell value
// column by column, as the worksheet stores it.

#include "types/cell_value.h"

#include <atomic>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace impfilter {

struct TextLayout {
    char separator = ','; // ',', '\t', ';' or ' ' (a run of blanks separates)
    bool decimalComma = false;
    bool titled = false; // the first record holds column titles
};

struct TextTable {
    TextLayout layout;
    std::vector<std::string> titles; // one per column when titled
    std::vector<std::vector<CellValue>> columns;
    std::size_t records = 0;        // data records, not counting the title line
    std::size_t droppedRecords = 0; // records beyond the row limit
    std::size_t droppedColumns = 0; // columns beyond the column limit
    // Fields kept as text the reader could not take as meant, for the closing message.
    std::size_t cutTexts = 0;           // texts longer than a cell keeps, cut
    std::size_t outOfRangeNumbers = 0;  // numbers beyond the range of a double, kept as text
    std::size_t unclosedQuoteLines = 0; // lines after a quote that was never closed, read as one text
    bool unclosedQuote = false;
    bool cancelled = false; // the reader stopped when asked
};

// The longest text a cell takes from an import, in bytes; a longer one is cut on a character
// boundary.
inline constexpr std::size_t kMaxCellTextBytes = 32767;

// Where a reader running on another thread has got to, and the request to stop it. The work
// is counted in bytes looked at. An import that goes through the text in steps (decoding,
// judging, reading) counts each step on from where the one before it was to end (stepStart,
// set by the worker between steps), against the total of all of them; the position only grows.
struct ReadProgress {
    std::atomic<std::size_t> position{0}; // bytes of work done
    std::atomic<std::size_t> total{0};    // bytes of work in all
    std::atomic<bool> cancel{false};
    std::size_t stepStart = 0;

    // The step under way has looked at bytes.
    void Reached(std::size_t bytes) {
        const std::size_t at = stepStart + bytes;
        if (at > position.load(std::memory_order_relaxed))
            position.store(at, std::memory_order_relaxed);
    }
};

struct TextLimits {
    std::size_t rows = 64000;
    std::size_t columns = 16000;
};

// How a long scan of a text is stopped: it is asked, about every kScanStepBytes bytes the scan
// looks at (counted over all its passes), whether to stop (true), with the bytes looked at so
// far. A scan that is stopped ends at once.
using ScanStop = std::function<bool(std::size_t examined)>;
inline constexpr std::size_t kScanStepBytes = 64 * 1024;

// The text of a file as UTF-8: a UTF-8 byte-order mark dropped, UTF-16 with its mark
// converted, any other text that is not valid UTF-8 read as Windows-1252. The stop is asked as
// the bytes are checked and decoded; a decoding that is stopped answers an empty text.
std::string DecodeText(std::string bytes, const ScanStop& stop = {});

// Whether the bytes look like a table of text data: text without NUL bytes whose first
// records give at least one number. The records decide, however long they are: a text that
// ends before its first records are whole holds too little to tell. False when stopped.
bool LooksLikeTextData(std::string_view text, const ScanStop& stop = {});
// Whether the text holds the records that LooksLikeTextData looks at, or more.
bool HoldsSampleRecords(std::string_view text);

// Guesses separator, decimal mark and title line from the first records; when stopped, the
// layout it had got to.
TextLayout GuessLayout(std::string_view text, const ScanStop& stop = {});

// The bytes of the first lines of a text, those that hold the records LooksLikeTextData and
// GuessLayout look at (a quoted line break aside). The two together look at them up to
// kSampleLooks times, as their stops count: what a long first record makes them take.
std::size_t SampleBytes(std::string_view text);
inline constexpr std::size_t kSampleLooks = 18;

// Reads the whole text with the layout; records beyond the limits are counted, not kept.
// With progress, the position is published as the reading goes and a cancel request stops it,
// within a record however long.
TextTable ReadTextTable(std::string_view text, const TextLayout& layout, const TextLimits& limits = {},
                        ReadProgress* progress = nullptr);

// The cells of one column read since the last batch: they go from firstRow down (rows counted
// from the first data record). The column's records between its cells of earlier batches and
// these, from emptyFrom to firstRow, hold no field for it: those cells are empty.
struct TextColumnRun {
    std::size_t emptyFrom = 0;
    std::size_t firstRow = 0;
    std::vector<CellValue> cells;
};
// Takes each batch of records, one run per column (a run may hold no cells); answers false to
// stop the reading.
using TextBatchSink = std::function<bool(std::vector<TextColumnRun>& columns)>;
// Reads the text as ReadTextTable does, but hands the cells over in batches of at most
// batchRows records, reusing the batch's memory, so that no more than a batch is held at a
// time; the table answered has the titles and the counts, no cells. With progress, the
// position is published as the reading goes and a cancel request stops it, within a record
// however long (the table is marked cancelled). False when the sink or a cancel request stopped the reading.
bool ReadTextBatches(std::string_view text, const TextLayout& layout, const TextLimits& limits,
                     std::size_t batchRows, const TextBatchSink& sink, TextTable& table,
                     ReadProgress* progress = nullptr);

// One field as a cell: empty, missing ("--", "NaN", "NA", "N/A", "#N/A"), a number, a date or
// time (day number marked as a date), or the text itself.
CellValue FieldValue(std::string_view field, bool decimalComma);
// The same into an empty cell, for a field without blanks around it.
void FieldInto(CellValue& cell, std::string_view field, bool decimalComma);

} // namespace impfilter
