#pragma once
// A grid window over a new sheet, in a visible parent, for the grid window's tests; with
// helpers that speak to it as the program does (requests, entries) and as a user does
// (characters and keys sent to it), and a worksheet callback that records its calls. The
// program's resource tables are the resource module, as in the program.

#include "engines/sheetgrid/grid_requests_api.h"
#include "engines/sheetgrid/sheetgrid_api.h"

#include "platform/classlib/testing/recording_wnd.h"
#include "platform/classlib/testing/session.h"
#include "platform/win/modules.h"

#include <memory>
#include <string>
#include <vector>

namespace grid_test {

struct CallbackCall {
    UINT code;
    WPARAM wParam;
    LPARAM lParam;
    HWND window;
};

class GridTest : public testing::Session {
protected:
    void SetUp() override;
    void TearDown() override;

    // A grid window (child of the parent window) over a new sheet, or over `attach`.
    HWND MakeGrid(WORD attach = 0);

    LRESULT Ask(WPARAM subCode, LPARAM argument = 0) const;
    WORD SheetHandle() const;
    void Put(int column, int row, const CellValue& value) const;
    void PutNumber(int column, int row, double value) const;
    void PutText(int column, int row, const char* text) const;
    CellValue At(int column, int row) const;
    double NumberAt(int column, int row) const;
    std::string TextAt(int column, int row) const;
    void Select(int firstColumn, int firstRow, int lastColumn, int lastRow) const;

    // Characters typed into the grid, and a key pressed.
    void Type(const std::string& text) const;
    void Press(int virtualKey) const;

    // Hands the grid a callback record whose callback records each call in `calls`; when
    // `answer` is set the callback names the step as the program does (sub-code 189).
    void WireCallback(bool answer);
    std::string UndoName() const;

    std::unique_ptr<testing::RecordingWnd> parent;
    HWND grid = nullptr;

private:
    // The program's resource tables, where the grid's dialogs are.
    std::unique_ptr<win::ModuleRegistration> resources_;
    HINSTANCE previousResources_ = nullptr;

public:
    // The callback's calls, oldest first.
    std::vector<CallbackCall> calls;
};

// The names the test callback gives the steps, by the callback's code and argument.
inline constexpr const char* kTypingName = "Inserting Values";
inline constexpr const char* kEditStepName = "Edit step";
inline constexpr const char* kClipboardStepName = "Clipboard step";
inline constexpr const char* kTransposedStepName = "Transposed step";

} // namespace grid_test
