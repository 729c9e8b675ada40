// The Insert Graphic Cells dialog: a kind (symbols, lines, fill patterns) and some of its
// names, written as text cells down the worksheet from its insertion cell. Without a choice
// the kind's whole list goes in.

#include "engines/grafprop/graphic_cells_dialog.h"

#include "engines/grafprop/grafprop_api.h"
#include "engines/sheetgrid/grid_requests_api.h"
#include "engines/sheetgrid/sheetgrid_api.h"

#include "platform/classlib/dialog.h"
#include "platform/win/controls/messages.h"
#include "platform/win/dialogs.h"

#include <vector>

namespace grafprop {

// The table is built on the first call and then lives until the program ends, so references to it
// and the name pointers copied from it stay valid after a dialog is gone.
const std::vector<GraphicCellKind>& GraphicCellKinds() {
    static const std::vector<GraphicCellKind> kinds{
        {"Symbols",
         {"Circle", "Square", "Triangle Up", "Triangle Down", "Diamond", "Hexagon", "Cross", "Plus", "Star",
          "Dot"}},
        {"Lines",
         {"Solid", "Long Dash", "Medium Dash", "Short Dash", "Dotted", "Dash Dot", "Dash Dot Dot", "None"}},
        {"Fill Patterns",
         {"None", "Solid", "Horizontal", "Vertical", "Forward Diagonal", "Backward Diagonal", "Cross",
          "Diagonal Cross"}},
    };
    return kinds;
}

namespace {

// Row numbers in both controls serve as indexes into GraphicCellKinds, so the controls must keep
// the order in which the rows were added; a sorting list would pick the wrong names.
class GraphicCellsDialog : public CDialog {
public:
    explicit GraphicCellsDialog(CWnd* parent) : CDialog(kGraphicCellsDialog, parent) {}

    BOOL OnInitDialog() override {
        CDialog::OnInitDialog();
        for (const GraphicCellKind& kind : GraphicCellKinds())
            Send(kGraphicCellsKind, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(kind.title));
        // CB_SETCURSEL sends no CBN_SELCHANGE, so the names of the first kind have to be filled in
        // by hand here.
        Send(kGraphicCellsKind, CB_SETCURSEL, 0, 0);
        FillNames();
        return TRUE;
    }

    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
        if (LOWORD(wParam) == kGraphicCellsKind && HIWORD(wParam) == CBN_SELCHANGE) {
            FillNames();
            return TRUE;
        }
        return CDialog::OnCommand(wParam, lParam);
    }

    // The selection is read before the base class ends the dialog, while the list box still
    // exists. With Symbols shown and rows 1 and 4 selected, chosen becomes Square and Diamond;
    // with no row selected it becomes all ten symbols.
    void OnOK() override {
        const GraphicCellKind& kind = CurrentKind();
        chosen.clear();
        for (std::size_t i = 0; i < kind.names.size(); ++i) {
            // LB_GETSEL gives a positive number for a selected row, 0 for an unselected one and
            // LB_ERR, which is negative, on failure.
            if (Send(kGraphicCellsNames, LB_GETSEL, i, 0) > 0)
                chosen.push_back(kind.names[i]);
        }
        if (chosen.empty())
            chosen = kind.names;
        CDialog::OnOK();
    }

    std::vector<const char*> chosen;

private:
    LRESULT Send(int id, UINT message, WPARAM wParam, LPARAM lParam) {
        return ::SendDlgItemMessage(m_hWnd, id, message, wParam, lParam);
    }
    // With no selection CB_GETCURSEL gives CB_ERR (-1), and the first kind stands in, so the
    // reference returned refers to an existing entry.
    const GraphicCellKind& CurrentKind() {
        const LRESULT index = Send(kGraphicCellsKind, CB_GETCURSEL, 0, 0);
        const auto& kinds = GraphicCellKinds();
        return kinds[index >= 0 && static_cast<std::size_t>(index) < kinds.size()
                         ? static_cast<std::size_t>(index)
                         : 0];
    }
    void FillNames() {
        Send(kGraphicCellsNames, LB_RESETCONTENT, 0, 0);
        for (const char* name : CurrentKind().names)
            Send(kGraphicCellsNames, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name));
    }
};

// Returns 1 only when the cells were written; a missing sheet or write entry, a cancelled dialog
// and a failed write all give 0.
int InsertGraphicCells(HWND worksheet, int) {
    const auto sheet =
        static_cast<WORD>(LOWORD(::SendMessage(worksheet, grid::kRequestMessage, grid::kSheetHandle, 0)));
    // Looked up ahead of the dialog, so the user is not asked to choose names that could not be
    // written.
    const auto write = sheetgrid::Entry<sheetgrid::Ordinal::WriteCells>();
    if (sheet == 0 || !write)
        return 0;
    GraphicCellsDialog dialog(CWnd::FromHandle(worksheet));
    if (dialog.DoModal() != IDOK)
        return 0;
    const LRESULT cell = ::SendMessage(worksheet, grid::kRequestMessage, grid::kInsertionCell, 0);
    std::vector<CellValue> cells(dialog.chosen.size());
    for (std::size_t i = 0; i < cells.size(); ++i)
        cells[i].AssignText(dialog.chosen[i]);
    // The worksheet is marked modified only after this write reports kCellsDone.
    if (write(sheet, cells.data(), LOWORD(cell), HIWORD(cell), static_cast<int>(cells.size())) !=
        sheetgrid::kCellsDone)
        return 0;
    ::SendMessage(worksheet, grid::kRequestMessage, grid::kSetModified, 1);
    return 1;
}

} // namespace

win::ModuleEntry GraphicCellsEntry() {
    return engines::Export<Ordinal::InsertGraphicCells>(&InsertGraphicCells);
}

} // namespace grafprop
