/*
 * Supplies the texts, steps and help of two pickers of six worksheet columns, and rescales rows of
 * three numbers to a common sum. OTernaryPicker offers its scale page once six columns are picked
 * and can finish only there; the combo on that page sets m_dScale, which NormalizeColumns later
 * multiplies by. NormalizeColumns reads the three sources into memory before it writes the first
 * destination, so a destination may also be one of the sources.
 */
#include "graph/mesh_pickers.h"

#include "app/wait_popup.h"
#include "graph/picker_ids.h"
#include "notebook/item_view.h"
#include "worksheet/data_block.h"

#include "platform/classlib/globals.h"
#include "platform/classlib/string.h"
#include "platform/classlib/wnd.h"
#include "platform/win/controls/messages.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <new>
#include <utility>

namespace {

constexpr DWORD kMeshHelp = 1424;
constexpr double kUnitaryScale = 1.0;
constexpr double kPercentageScale = 100.0;
// The scale combo's entries, by their item data.
constexpr int kUnitaryEntry = 0;
constexpr int kPercentageEntry = 1;

// The cell's number; NaN for a cell that holds none.
double NumberOf(const CellValue& cell) {
    // NaN stands for "no number" so that the caller needs no flag: it carries through any sum it
    // is added to.
    if (cell.GetType() != CellValue::kTagDouble)
        return NAN;
    const double value = cell.GetDouble();
    return std::isfinite(value) ? value : NAN;
}

} // namespace

// --- OMeshPickerBase

void OMeshPickerBase::GetPickEntryText(CString& text, int entry) {
    text.Empty();
    // Entries count from 1 and the six strings have consecutive ids, so entry 4 loads 12157 + 3 =
    // 12160. An entry outside 1-6 leaves the text empty.
    if (entry >= 1 && entry <= kPicks)
        text.LoadString(IDS_MESH_FIRST_ENTRY + static_cast<UINT>(entry - 1));
}

void OMeshPickerBase::GetStepHeading(CString& heading, LPARAM) {
    heading.Empty();
}

// --- OMeshPicker

void OMeshPicker::GetCaption(CString& caption) {
    caption.LoadString(IDS_MESH_CAPTION);
}

DWORD OMeshPicker::GetHelpContext() {
    return GetStep() == kColumnStep ? kMeshHelp : kNoHelpContext;
}

void OMeshPicker::GetStepInstruction(CString& instruction, LPARAM) {
    instruction.Empty();
    if (GetStep() == kColumnStep)
        instruction.LoadString(IDS_MESH_INSTRUCTION);
}

// --- OTernaryPicker

OTernaryPicker::OTernaryPicker(CView* pView) : m_pView(pView) {}

void OTernaryPicker::GetCaption(CString& caption) {
    caption.LoadString(IDS_TERNARY_CAPTION);
}

UINT OTernaryPicker::GetNextStep() {
    // 0 means there is no next step, and the wizard greys its Next button on it. Next therefore
    // stays grey until the sixth column is picked.
    return GetStep() == kColumnStep && AllPicked() ? kScaleStep : 0;
}

UINT OTernaryPicker::GetPreviousStep() {
    return GetStep() == kScaleStep ? kColumnStep : 0;
}

int OTernaryPicker::GetPageKind(UINT step) {
    return step == kScaleStep ? kComboPage : kPickPage;
}

void OTernaryPicker::GetChoiceTexts(CString& first, CString& second, CString& third, int choice) {
    OColumnPagePicker::GetChoiceTexts(first, second, third, choice);
    if (GetStep() == kScaleStep)
        third.LoadString(IDS_SCALE_TYPE);
}

int OTernaryPicker::CanFinish() {
    return GetStep() == kScaleStep ? 1 : 0;
}

void OTernaryPicker::FillTypeCombo(CWnd* combo) {
    // The same combo serves both pages, so the step decides whether the base class or the scale
    // entries fill it.
    if (GetStep() != kScaleStep) {
        OColumnPagePicker::FillTypeCombo(combo);
        return;
    }
    if (!combo)
        return;
    combo->SendMessage(CB_RESETCONTENT);
    const std::pair<UINT, int> entries[] = {{IDS_UNITARY_SCALE, kUnitaryEntry},
                                            {IDS_PERCENTAGE_SCALE, kPercentageEntry}};
    for (const auto& [text, data] : entries) {
        const CString loaded = CString::Loaded(text);
        const LRESULT index =
            combo->SendMessage(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(loaded.GetString()));
        if (index >= 0)
            combo->SendMessage(CB_SETITEMDATA, static_cast<WPARAM>(index), data);
    }
    // The exact comparison of doubles works because m_dScale is only ever given one of the two
    // scale constants.
    combo->SendMessage(CB_SETCURSEL, m_dScale == kUnitaryScale ? 0 : 1);
}

void OTernaryPicker::ApplyTypeCombo(CWnd* combo) {
    if (GetStep() != kScaleStep || !combo)
        return;
    const LRESULT index = combo->SendMessage(CB_GETCURSEL);
    // With nothing selected the scale keeps its earlier value, 100 at the start.
    if (index < 0)
        return;
    const LRESULT data = combo->SendMessage(CB_GETITEMDATA, static_cast<WPARAM>(index));
    m_dScale = data == kUnitaryEntry ? kUnitaryScale : kPercentageScale;
}

void OTernaryPicker::GetStepInstruction(CString& instruction, LPARAM) {
    instruction.Empty();
    if (GetStep() == kColumnStep)
        instruction.LoadString(IDS_TERNARY_INSTRUCTION);
    else if (GetStep() == kScaleStep)
        instruction.LoadString(IDS_TERNARY_SCALE_INSTRUCTION);
}

// Needs all six picks to be made and the scale to be applied already. The work runs in three
// passes: read the sources, compute in memory, write the destinations.
void OTernaryPicker::NormalizeColumns() {
    auto* view = dynamic_cast<ODataView*>(m_pView);
    DataBlock* block = view ? view->GetDataBlock() : nullptr;
    if (!block)
        return;
    const int rows = std::max(0, block->GetRowCount());
    const auto count = static_cast<std::size_t>(rows);
    // Arrays 0-2 hold the source X, Y and Z cells and 3-5 the results for the matching
    // destinations, so result k is at 3 + k.
    std::unique_ptr<CellValue[]> cells[6];
    for (auto& array : cells) {
        // The nothrow form gives null instead of an exception. Returning here leaves the worksheet
        // untouched, and the arrays already made are freed by their owners.
        array.reset(new (std::nothrow) CellValue[count]);
        if (!array) {
            AfxMessageBox(IDS_INSUFFICIENT_MEMORY, MB_OK | MB_ICONEXCLAMATION);
            return;
        }
    }
    WaitPopup progress;
    const BOOL shown = progress.Create(CString::Loaded(IDS_CREATING_NORMALIZED));
    if (shown)
        progress.SetRange32(0, rows);
    const DWORD sources[] = {GetSourceXColumn(), GetSourceYColumn(), GetSourceZColumn()};
    const DWORD destinations[] = {GetDestXColumn(), GetDestYColumn(), GetDestZColumn()};
    for (int k = 0; k < 3; ++k)
        if (rows > 0)
            block->ReadCells(0, static_cast<int>(sources[k]), cells[k].get(), rows);
    for (std::size_t i = 0; i < count; ++i) {
        const double values[] = {NumberOf(cells[0][i]), NumberOf(cells[1][i]), NumberOf(cells[2][i])};
        // One cell without a number makes the whole sum NaN, so a single test of the sum covers
        // the three cells, and a sum that overflows to infinity as well.
        const double sum = values[0] + values[1] + values[2];
        // A row without three numbers, or one summing to 0, has no proportions.
        const bool usable = std::isfinite(sum) && sum != 0;
        for (int k = 0; k < 3; ++k) {
            CellValue& out = cells[3 + k][i];
            // With the scale at 100 a row of 2, 3, 5 sums to 10 and gives 20, 30, 50; at 1 it
            // gives 0.2, 0.3, 0.5. A row of 1, -1, 0 sums to 0 and gives three missing values.
            if (usable)
                out.SetDouble(values[k] / sum * m_dScale);
            else
                out.SetMissing();
        }
        if (shown)
            progress.SetPos(static_cast<int>(i));
    }
    for (int k = 0; k < 3; ++k)
        if (rows > 0)
            block->WriteCells(0, static_cast<int>(destinations[k]), cells[3 + k].get(), rows);
}
