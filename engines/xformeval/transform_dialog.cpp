// The transform dialog: the user types statements and runs them over the worksheet, as often
// as wanted, until Close.

#include "engines/xformeval/transform_dialog.h"

#include "engines/sheetgrid/grid_requests_api.h"
#include "engines/sheetgrid/sheetgrid_api.h"
#include "engines/xformeval/numeric/vector_value.h"
#include "engines/xformeval/sheet_column_source.h"
#include "engines/xformeval/transform.h"
#include "engines/xformeval/transform_dialog_ids.h"

#include "platform/classlib/dialog.h"
#include "platform/classlib/globals.h"
#include "platform/classlib/winapp.h"
#include "platform/win/dialogs.h"
#include "platform/win/help.h"
#include "platform/win/winapi.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace xformeval {
namespace {

// The text of the last dialog, offered again by the next one.
std::string& LastText() {
    // Created at the first call and kept until the program ends, so it outlives each dialog.
    static std::string text;
    return text;
}

WORD SheetOf(HWND worksheet) {
    // 0 stands for "no sheet" and is what Apply tests for. The handle is the low 16 bits of the
    // window's answer.
    if (!worksheet || !::IsWindow(worksheet))
        return 0;
    return static_cast<WORD>(::SendMessage(worksheet, grid::kRequestMessage, grid::kSheetHandle, 0) & 0xFFFF);
}

std::vector<CellValue> CellsOf(const std::vector<double>& values) {
    std::vector<CellValue> cells(values.size());
    for (std::size_t i = 0; i < values.size(); ++i) {
        // Any NaN becomes a missing cell, whether it was read as missing or came out of the
        // arithmetic.
        if (std::isnan(values[i]))
            cells[i].SetMissing();
        else
            cells[i].SetDouble(values[i]);
    }
    return cells;
}

// Writes the columns as one step of the window: the step keeps the columns down to the longest
// of what they held and what they get, so that undoing it gives back exactly what was there.
std::string WriteColumns(HWND worksheet, WORD sheet, const ColumnWrites& writes) {
    // The three entries are looked up before anything is sent or written, so a lacking one leaves
    // the sheet and its undo step as they were.
    auto* write = sheetgrid::Entry<sheetgrid::Ordinal::WriteCells>();
    auto* clear = sheetgrid::Entry<sheetgrid::Ordinal::ClearCells>();
    auto* length = sheetgrid::Entry<sheetgrid::Ordinal::ColumnLength>();
    if (!write || !clear || !length)
        return "The worksheet engine cannot take the transform's results.";
    // With no column to write there is no undo step to make, and begin() and rbegin() below need
    // at least one entry.
    if (writes.empty())
        return std::string();
    // Starting at 1 keeps lastRow from falling to -1 when the columns are empty before and after.
    // A column that held 10 rows and gets 4 makes rows 10 and lastRow 9.
    int rows = 1;
    for (const auto& [column, values] : writes)
        rows = std::max({rows, static_cast<int>(length(sheet, column)), static_cast<int>(values.size())});
    grid::StepRange range;
    // The map is ordered by column, so its ends are the lowest and highest columns. Writing
    // columns 1 and 4 makes a range from 1 to 4, which takes in the unwritten ones between.
    range.firstColumn = writes.begin()->first;
    range.lastColumn = writes.rbegin()->first;
    range.lastRow = rows - 1;
    ::SendMessage(worksheet, grid::kRequestMessage, grid::kSetUndoName,
                  reinterpret_cast<LPARAM>(kTransformStepName));
    ::SendMessage(worksheet, grid::kRequestMessage, grid::kKeepStep, reinterpret_cast<LPARAM>(&range));
    // The cells change only from here on, after the step has been asked for, because the step has
    // to hold the old contents.
    for (const auto& [column, values] : writes) {
        // Read before the write, which can change the column's length. A column that held 10 rows
        // and gets 4 has rows 0 to 3 written and 6 rows cleared from row 4; one that gets none is
        // cleared whole.
        const int held = static_cast<int>(length(sheet, column));
        const int count = static_cast<int>(values.size());
        if (count > 0) {
            const std::vector<CellValue> cells = CellsOf(values);
            write(sheet, cells.data(), column, 0, count);
        }
        if (held > count)
            clear(sheet, column, count, held - count);
    }
    return std::string();
}

std::string WrittenText(const ColumnWrites& writes) {
    if (writes.empty())
        return "The transform ran; it wrote no column.";
    std::string text = "The transform ran and wrote ";
    for (auto it = writes.begin(); it != writes.end(); ++it) {
        if (it != writes.begin())
            text += ", ";
        // Column numbers are 0-based in the map and 1-based in the text, so columns 0 and 3 read
        // as "col(1), col(4)".
        text += "col(" + std::to_string(it->first + 1) + ")";
    }
    return text + ".";
}

struct Outcome {
    std::string text; // what the run did, or its fault
    bool failed = false;
};

Outcome Apply(HWND worksheet, std::string_view text) {
    // Parsing and running both come before WriteColumns, so an ExpressionError from either leaves
    // the sheet untouched. Exceptions of other types pass through to the caller.
    try {
        const std::vector<TransformStatement> statements = ParseTransform(text);
        const WORD sheet = SheetOf(worksheet);
        if (!sheet)
            return {"There is no worksheet to transform.", true};
        const SheetColumnSource columns(sheet);
        const ColumnWrites writes = RunTransform(statements, columns);
        std::string fault = WriteColumns(worksheet, sheet, writes);
        // WriteColumns answers with an empty text on success, so any text is a fault.
        return fault.empty() ? Outcome{WrittenText(writes), false} : Outcome{std::move(fault), true};
    } catch (const ExpressionError& error) {
        return {error.what(), true};
    }
}

class TransformDialog : public CDialog {
public:
    TransformDialog(CWnd* owner, HWND worksheet, DWORD helpContext)
        : CDialog(kTransformDialog, owner), worksheet_(worksheet), helpContext_(helpContext) {}

    BOOL OnInitDialog() override {
        CDialog::OnInitDialog();
        ::SetDlgItemText(m_hWnd, kTransformTextEdit, LastText().c_str());
        return TRUE;
    }

    void OnRun() {
        const HWND edit = ::GetDlgItem(m_hWnd, kTransformTextEdit);
        // The string has room for its own terminator, which is why size() + 1 may be passed as the
        // buffer's length below.
        std::string text(static_cast<std::size_t>(std::max(0, ::GetWindowTextLength(edit))), '\0');
        if (!text.empty())
            ::GetWindowText(edit, text.data(), static_cast<int>(text.size()) + 1);
        // GetWindowTextLength may answer more than the text's real length, so the string is cut at
        // the terminator that was actually copied.
        text.resize(std::strlen(text.c_str()));
        // Stored before the run, so that a text with a fault is also offered again.
        LastText() = text;
        // The status control shows the outcome of each run, and a message box is added only for a
        // failed one.
        const Outcome outcome = Apply(worksheet_, text);
        ::SetDlgItemText(m_hWnd, kTransformStatus, outcome.text.c_str());
        if (outcome.failed)
            AfxMessageBox(outcome.text.c_str(), MB_OK | MB_ICONEXCLAMATION);
    }

    void OnHelp() {
        if (CWinApp* app = AfxGetApp())
            app->WinHelp(helpContext_, HELP_CONTEXT);
    }

private:
    HWND worksheet_;
    DWORD helpContext_;

    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(TransformDialog, CDialog)
    ON_BN_CLICKED(kTransformRunButton, OnRun)
    ON_BN_CLICKED(kTransformHelpButton, OnHelp)
END_MESSAGE_MAP()

} // namespace

// Takes the same path as the Run button but drops the success text, so that an empty answer means
// the columns were written.
std::string ApplyTransform(HWND worksheet, std::string_view text) {
    Outcome outcome = Apply(worksheet, text);
    return outcome.failed ? std::move(outcome.text) : std::string();
}

bool RunTransformDialog(HWND owner, HWND worksheet, DWORD helpContext) {
    TransformDialog dialog(CWnd::FromHandle(owner), worksheet, helpContext);
    // DoModal answers -1 when the dialog could not be created; other results mean that it was
    // shown and ended.
    return dialog.DoModal() != -1;
}

} // namespace xformeval
