// The t-test engine's module: its start and end, the run over two worksheet columns, and its
// row in the module table.

#include "engines/lifetime.h"
#include "engines/sheetgrid/grid_requests_api.h"
#include "engines/sheetgrid/sheetgrid_api.h"
#include "engines/ttester/numeric/t_test.h"
#include "engines/ttester/ttester_api.h"

#include "platform/ui/message_box.h"
#include "platform/win/modules.h"
#include "platform/win/winapi.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace ttester {
namespace {

// Runs a t-test over two columns of a worksheet and shows the outcome in a message box. RunTest
// asks the grid window for its sheet handle, reads both columns through the sheet engine's
// entries, turns cells into numbers with NaN for those without one, and hands them to the paired
// or the independent test. A result is stored in one shared record, which LastResult and
// LastResultText read, and then shown. The engine's lifetime must be running before a test is
// accepted, and the module registration ties the entries to their ordinals.
constexpr win::ModuleVersion kVersion{4, 1, "ttester version 4.01"};

using TheLifetime = engines::EngineLifetime<Ordinal>;

constexpr char kUnreadableColumns[] = "The columns to test could not be read from the worksheet.";

// The result and its text are written together by a successful run; an empty result means that no
// run has succeeded yet.
struct Last {
    std::optional<TestResult> result;
    std::string text;
};

Last& TheLast() {
    static Last last;
    return last;
}

// A cell's number; NaN for a cell without one (text, empty, missing, infinite).
double NumberOf(const CellValue& cell) {
    // Starting from NaN means that a cell type not listed below counts as having no number.
    double value = std::numeric_limits<double>::quiet_NaN();
    switch (cell.GetType()) {
    case CellValue::kTagDouble:
        value = cell.GetDouble();
        break;
    case CellValue::kTagLong:
        value = cell.GetLong();
        break;
    case CellValue::kTagShort:
        value = cell.GetShort();
        break;
    default:
        break;
    }
    // An infinite double would spoil every sum in the statistics, so it is treated like an empty
    // cell.
    return std::isfinite(value) ? value : std::numeric_limits<double>::quiet_NaN();
}

// The column's cells as numbers; nothing when the sheet cannot give them.
std::optional<std::vector<double>> ReadColumn(WORD sheet, int column) {
    auto* length = sheetgrid::Entry<sheetgrid::Ordinal::ColumnLength>();
    auto* read = sheetgrid::Entry<sheetgrid::Ordinal::ReadCells>();
    // Either entry may be absent, and the column number comes from the caller, so both are checked
    // before the sheet is asked for anything.
    if (!length || !read || column < 0 || column >= grid::kDefaultMaxColumns)
        return std::nullopt;
    // An empty column is not an error: the read is skipped and an empty list returned, so the user
    // is told about too few numbers rather than an unreadable column.
    const int count = std::max(0, static_cast<int>(length(sheet, column)));
    std::vector<CellValue> cells(static_cast<std::size_t>(count));
    if (count > 0 && read(sheet, cells.data(), column, 0, count) != sheetgrid::kCellsDone)
        return std::nullopt;
    std::vector<double> numbers;
    numbers.reserve(cells.size());
    for (const CellValue& cell : cells)
        numbers.push_back(NumberOf(cell));
    return numbers;
}

// "Group 1 (Weight)": the label and the column's title, or its number when it has none.
std::string LabelOf(const char* label, WORD sheet, int column) {
    char title[sheetgrid::kTitleBuffer] = {};
    auto* get = sheetgrid::Entry<sheetgrid::Ordinal::GetColumnTitle>();
    // The number shown counts from 1, so column 0 without a title becomes "Column 1".
    std::string name = get && get(sheet, column, title) && title[0] ? std::string(title)
                                                                    : "Column " + std::to_string(column + 1);
    return std::string(label) + " (" + name + ")";
}

BOOL RunTest(HINSTANCE, HWND sheetWindow, HWND owner, int independent, int firstColumn, int secondColumn,
             DWORD) {
    // Returns before any window is asked and without a box.
    if (!TheLifetime::Instance().Running())
        return FALSE;
    // Only kPairedTest selects the paired test; any other value runs the independent one.
    const bool paired = independent == kPairedTest;
    // The handle is the low 16 bits of the window's answer. 0 stands for no sheet, and both
    // columns then count as unreadable.
    const auto sheet = static_cast<WORD>(
        IsWindow(sheetWindow)
            ? SendMessage(sheetWindow, grid::kRequestMessage, grid::kSheetHandle, 0) & 0xFFFF
            : 0);
    const auto first = sheet ? ReadColumn(sheet, firstColumn) : std::nullopt;
    const auto second = sheet ? ReadColumn(sheet, secondColumn) : std::nullopt;
    if (!first || !second) {
        MessageBox(owner, kUnreadableColumns, kResultCaption, MB_OK | MB_ICONEXCLAMATION);
        return FALSE;
    }
    const TestOutcome outcome = paired ? PairedTTest(*first, *second) : IndependentTTest(*first, *second);
    if (outcome.failure != TestFailure::None) {
        MessageBox(owner, FailureText(outcome.failure, paired), kResultCaption, MB_OK | MB_ICONEXCLAMATION);
        return FALSE;
    }
    // Reached only after every check has passed, which is why a failed run leaves the previous
    // result and text in place. Both are stored before the box opens, so they are already current
    // while it is shown.
    Last& last = TheLast();
    last.result = outcome.result;
    last.text = ResultText(outcome.result, LabelOf(paired ? "Treatment 1" : "Group 1", sheet, firstColumn),
                           LabelOf(paired ? "Treatment 2" : "Group 2", sheet, secondColumn));
    MessageBox(owner, last.text.c_str(), kResultCaption, MB_OK | MB_ICONINFORMATION);
    return TRUE;
}

// Initialise and Terminate are the lifetime's own functions, so the state they change is the one
// RunTest tests.
const win::ModuleRegistration registration({kModuleName,
                                            "",
                                            {win::VersionEntry<kVersion>(),
                                             engines::Export<Ordinal::Initialise>(&TheLifetime::Initialise),
                                             engines::Export<Ordinal::Terminate>(&TheLifetime::Terminate),
                                             engines::Export<Ordinal::RunTest>(&RunTest)}});

} // namespace

// The pointer leads into the shared record, so a later successful run changes what it shows. It is
// null until a run succeeds.
const TestResult* LastResult() {
    const Last& last = TheLast();
    return last.result ? &*last.result : nullptr;
}

const std::string& LastResultText() {
    return TheLast().text;
}

} // namespace ttester
