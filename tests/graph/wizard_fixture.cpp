/*
 * Drives the wizard tests from both sides: a picker that answers the wizard from a list of steps
 * and from fields a test sets, and a data view that reports a made-up selection and counts the
 * jobs given to it. The wizard calls the picker's Fill methods to load its controls and the Apply
 * methods to read them back, with `picks` and `pickRows` carrying the column choices between the
 * two. The fixture makes the frame, then a view over a block of numbers, then the wizard, and
 * takes the wizard down before the frame. The free functions read list boxes by plain window
 * messages.
 */
#include "wizard_fixture.h"

#include "graph/wizard_dialog.h"
#include "notebook/picking_wizard.h"

#include "platform/classlib/doctempl.h"

#include <stdexcept>

namespace wizard_testing {

// The picker starts on the first step listed; an empty list leaves it on step 0, the same value
// the navigation methods return for "no step".
TestPicker::TestPicker(std::vector<std::pair<UINT, int>> steps, int pickerKind)
    : kind(pickerKind), steps_(std::move(steps)) {
    SetStep(steps_.empty() ? 0 : steps_.front().first);
}

TestPicker::~TestPicker() {
    if (deleted)
        *deleted = true;
}

int TestPicker::Begin() {
    ++begun;
    return 1;
}

// The search stops at the first match, so step numbers have to be unique: a repeated one would
// send navigation back to its first place.
int TestPicker::IndexOf(UINT step) const {
    for (std::size_t index = 0; index < steps_.size(); ++index) {
        if (steps_[index].first == step)
            return static_cast<int>(index);
    }
    return -1;
}

// Gives 0 after the last step and also for a current step that is not in the list. With steps 5
// and 7, step 5 leads to 7, and step 7 to 0.
UINT TestPicker::GetNextStep() {
    const int index = IndexOf(GetStep());
    return index >= 0 && static_cast<std::size_t>(index) + 1 < steps_.size()
               ? steps_[static_cast<std::size_t>(index) + 1].first
               : 0;
}

UINT TestPicker::GetPreviousStep() {
    const int index = IndexOf(GetStep());
    // Testing for more than 0 covers both the first step (index 0) and an unknown one (index -1).
    return index > 0 ? steps_[static_cast<std::size_t>(index) - 1].first : 0;
}

int TestPicker::GetPageKind(UINT step) {
    const int index = IndexOf(step);
    return index >= 0 ? steps_[static_cast<std::size_t>(index)].second : kListPage;
}

void TestPicker::GetChoiceTexts(CString& first, CString& second, CString& third, int choice) {
    first.Format("choice %d", choice);
    second = "Column:";
    third = "Second:";
}

// Entries count from 1 and the Y labels lag one behind: entry 2 is "Y1: ", entry 3 is "Y2: ".
void TestPicker::GetPickEntryText(CString& text, int entry) {
    if (entry == 1)
        text = "X: ";
    else
        text.Format("Y%d: ", entry - 1);
}

// Counts `picks`, not the list box, so a change in the list matters only after ApplyChoiceList has
// copied it.
int TestPicker::CanFinish() {
    return GetPageKind(GetStep()) == kPickPage && static_cast<int>(picks.size()) >= minPicks ? 1 : 0;
}

void TestPicker::FillTypeCombo(CWnd* combo) {
    ++typeFills;
    if (GetPageKind(GetStep()) == kPickPage) {
        // On the pick page the combo offers worksheet columns, which the wizard fills in itself;
        // the call is still counted in `typeFills`.
        GetWizard()->FillColumnCombo();
        return;
    }
    combo->SendMessage(CB_RESETCONTENT);
    for (int value : {1, 2}) {
        const auto index =
            combo->SendMessage(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(value == 1 ? "One" : "Two"));
        // The data goes to the index the combo returned, which stays right even if the combo sorts
        // its strings. Data 2 is the value for which IsStyleComboEnabled answers 1, so the initial
        // choice "One" leaves the style combo disabled.
        combo->SendMessage(CB_SETITEMDATA, static_cast<WPARAM>(index), value);
    }
    combo->SendMessage(CB_SETCURSEL, 0);
}

void TestPicker::FillStyleCombo(CWnd* combo) {
    combo->SendMessage(CB_RESETCONTENT);
    combo->SendMessage(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("Plain"));
}

void TestPicker::FillChoiceList(CWnd* list) {
    list->SendMessage(LB_RESETCONTENT);
    if (GetPageKind(GetStep()) != kPickPage) {
        for (int value : {10, 20}) {
            const auto index =
                list->SendMessage(LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(value == 10 ? "Ten" : "Twenty"));
            list->SendMessage(LB_SETITEMDATA, static_cast<WPARAM>(index), value);
        }
        list->SendMessage(LB_SETCURSEL, 0);
        return;
    }
    // Row values can be stored only in an OPickListBox; another list box gets just the texts and
    // column numbers.
    auto* pickList = dynamic_cast<OPickListBox*>(list);
    for (std::size_t n = 0; n < picks.size(); ++n) {
        CString text;
        GetPickEntryText(text, static_cast<int>(n) + 1);
        CString title;
        GetWizard()->GetColumnTitle(title, picks[n]);
        text += title;
        const auto index =
            static_cast<int>(list->SendMessage(LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.GetString())));
        list->SendMessage(LB_SETITEMDATA, static_cast<WPARAM>(index), picks[n]);
        if (pickList) {
            // `pickRows` is read with the index of `picks`, so a test that sets one by hand must
            // give the other the same length.
            pickList->SetFirstValue(index, pickRows[n].first);
            pickList->SetSecondValue(index, pickRows[n].second);
        }
    }
}

void TestPicker::ApplyTypeCombo(CWnd* combo) {
    const auto index = combo->SendMessage(CB_GETCURSEL);
    // With nothing selected the index is negative and the choice becomes 0, which is neither
    // type's data.
    typeChoice = index < 0
                     ? 0
                     : static_cast<DWORD_PTR>(combo->SendMessage(CB_GETITEMDATA, static_cast<WPARAM>(index)));
}

void TestPicker::ApplyChoiceList(CWnd* list) {
    // Leaving a page of another kind must not wipe the columns already picked.
    if (GetPageKind(GetStep()) != kPickPage)
        return;
    picks.clear();
    pickRows.clear();
    auto* pickList = dynamic_cast<OPickListBox*>(list);
    const auto count = static_cast<int>(list->SendMessage(LB_GETCOUNT));
    for (int index = 0; index < count; ++index) {
        const auto data =
            static_cast<DWORD_PTR>(list->SendMessage(LB_GETITEMDATA, static_cast<WPARAM>(index)));
        // A waiting entry holds no column yet. A list of column 0 and a waiting entry gives one
        // pick, too few for CanFinish with the default minimum of 2.
        if (data == kWaitingPickEntry)
            continue;
        picks.push_back(static_cast<int>(data));
        pickRows.emplace_back(pickList ? pickList->GetFirstValue(index) : 0,
                              pickList ? pickList->GetSecondValue(index) : 0);
    }
}

void TestPicker::ApplyFirstEdit(CWnd* edit) {
    CString text;
    edit->GetWindowText(text);
    appliedEdit = text.GetString();
}

void TestPicker::GetStepInstruction(CString& instruction, LPARAM /*value*/) {
    instruction.Format("Instruction of step %u", GetStep());
}

void TestPicker::GetStepHeading(CString& heading, LPARAM value) {
    heading.Format("Step %u (%ld)", GetStep(), static_cast<long>(value));
}

int TestDataView::GetPickSelection(long& selectedRows, long& selectedColumns) {
    selectedRows = rows;
    selectedColumns = columns;
    return hasSelection ? 1 : 0;
}

// Packs each pair as last << 16 | first. Rows are sorted, columns keep the drag order: Select(2,
// 5, 1, 3) gives rows 5 << 16 | 3 and columns 1 << 16 | 2. Numbers must fit in their 16 bits, or
// they spill into the other half.
void TestDataView::Select(long firstColumn, long firstRow, long lastColumn, long lastRow) {
    hasSelection = true;
    rows = (std::max(firstRow, lastRow) << 16) | std::min(firstRow, lastRow);
    columns = (lastColumn << 16) | firstColumn;
}

void TestDataView::FinishGraphJob() {
    // Counted before the throw, so a test can see that the job was asked for even when it fails.
    ++graphJobs;
    if (throwOnFinish)
        throw std::runtime_error("the graph could not be made");
}

void TestDataView::OnWizardFinished() {
    ++otherJobs;
    ODataView::OnWizardFinished();
}

void WizardTest::SetUp() {
    Session::SetUp();
    frame = new CFrameWnd;
    ASSERT_TRUE(frame->Create(nullptr, "Data 1"));
    // The handle is kept beside the pointer so that TearDown can ask whether the window still
    // exists without touching the frame object.
    frameWindow = frame->GetSafeHwnd();
}

void WizardTest::TearDown() {
    // The wizard goes first, while its view still exists. Destroying the frame then takes its
    // child views along, and `block`, a member, outlives them all.
    if (CWnd* wizard = GetPickingWizard())
        wizard->DestroyWindow();
    if (::IsWindow(frameWindow))
        ::DestroyWindow(frameWindow);
    testing::pump();
    EndPicking();
    Session::TearDown();
}

// Each cell holds row * 10 + column, so row 2, column 1 reads 21; values stay distinct up to ten
// columns. The view keeps a plain pointer to the block, and a second call frees the block an
// earlier view uses.
TestDataView* WizardTest::MakeView(int rows, int columns) {
    block = std::make_unique<CellMatrix>(rows, columns);
    for (int column = 0; column < columns; ++column) {
        for (int row = 0; row < rows; ++row) {
            CellValue cell(static_cast<double>(row * 10 + column));
            block->WriteCells(row, column, &cell, 1);
        }
    }
    if (columns > 0)
        block->SetColumnName(0, "Time");
    CCreateContext context;
    auto* view = new TestDataView;
    view->block = block.get();
    if (!view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 200), frame, 1, &context))
        return nullptr;
    frame->SetActiveView(view);
    return view;
}

OGraphWizard* WizardTest::OpenWizard(TestDataView* view, OColumnPicker* picker) {
    // The picker is made active before the wizard is built, and the wizard is registered only once
    // its window is open; a null result therefore leaves none registered.
    SetActivePicker(picker, view);
    auto* wizard = new OGraphWizard(view, picker, view);
    if (!wizard->IsOpen())
        return nullptr;
    SetPickingWizard(wizard);
    return wizard;
}

HWND WizardTest::ControlOf(OGraphWizard* wizard, int id) {
    return ::GetDlgItem(wizard->GetSafeHwnd(), id);
}

bool WizardTest::IsEnabled(OGraphWizard* wizard, int id) {
    // A control that does not exist gives a null handle and so reads as disabled.
    return ::IsWindowEnabled(ControlOf(wizard, id)) != FALSE;
}

// The command goes straight to the wizard, so a disabled button's command is sent too; check
// IsEnabled for that. Pumping afterwards handles what the click posted.
void WizardTest::ClickOn(OGraphWizard* wizard, int id) {
    ::SendMessage(wizard->GetSafeHwnd(), WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                  reinterpret_cast<LPARAM>(ControlOf(wizard, id)));
    testing::pump();
}

std::vector<std::string> ListTexts(HWND list) {
    std::vector<std::string> texts;
    const auto count = static_cast<int>(::SendMessage(list, LB_GETCOUNT, 0, 0));
    for (int index = 0; index < count; ++index) {
        const auto length = ::SendMessage(list, LB_GETTEXTLEN, static_cast<WPARAM>(index), 0);
        // LB_GETTEXTLEN leaves out the terminating null that LB_GETTEXT writes: "Ten" needs 4
        // characters here and is cut back to 3 below.
        std::string text(static_cast<std::size_t>(length) + 1, '\0');
        ::SendMessage(list, LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.data()));
        text.resize(static_cast<std::size_t>(length));
        texts.push_back(text);
    }
    return texts;
}

std::vector<DWORD_PTR> ListData(HWND list) {
    std::vector<DWORD_PTR> data;
    const auto count = static_cast<int>(::SendMessage(list, LB_GETCOUNT, 0, 0));
    for (int index = 0; index < count; ++index)
        data.push_back(
            static_cast<DWORD_PTR>(::SendMessage(list, LB_GETITEMDATA, static_cast<WPARAM>(index), 0)));
    return data;
}

} // namespace wizard_testing
