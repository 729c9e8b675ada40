#pragma once
// The sheet's one undoable step. Before a step changes a range the range's cells (and, for
// steps that touch them, the columns' titles) are kept, sharing the sheet's blocks of cells
// until the step changes them; undoing puts them back and keeps what it replaced, so the same
// call redoes. The step alternates between undo and redo until a new
// step replaces it.

#include "engines/sheetgrid/sheet_api.h"

#include <string>
#include <vector>

namespace sheetgrid {

class UndoStep {
public:
    enum class State { None, CanUndo, CanRedo };

    // Keeps the range of the sheet before a step named name.
    void Begin(const Sheet& sheet, const CellRange& range, bool titles, std::string name);
    // Undoes, or redoes an undone step; false when there is no step.
    bool Toggle(Sheet& sheet);
    void Forget();

    State GetState() const { return state_; }
    const std::string& Name() const { return name_; }

private:
    struct Kept {
        std::vector<CellColumn> columns;
        std::vector<std::string> titles;
    };
    Kept Keep(const Sheet& sheet) const;
    void Restore(Sheet& sheet, const Kept& kept) const;

    State state_ = State::None;
    CellRange range_;
    bool titles_ = false;
    std::string name_;
    Kept kept_;
};

} // namespace sheetgrid
