#pragma once
// What the wizard tests share: a picker whose steps, counts and answers a test sets, and a
// data view over an in-memory block whose selection a test sets, in a frame of its own.

#include "graph/column_picker.h"
#include "graph/graph_wizard.h"
#include "notebook/item_view.h"
#include "worksheet/cell_matrix.h"

#include "platform/classlib/frame.h"
#include "platform/classlib/string.h"
#include "platform/classlib/testing/session.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace wizard_testing {

// Steps as (step, page kind), in their order; the pick page takes worksheet columns, whose
// entries are labelled "X: " (entry 1) and "Y<n>: " after it.
class TestPicker : public OColumnPicker {
public:
    explicit TestPicker(std::vector<std::pair<UINT, int>> steps, int kind = kGraphDefinitionPicker);
    ~TestPicker() override;

    int GetKind() override { return kind; }
    int GetSelectionMode() override { return selectionMode; }
    int Begin() override;
    int OnFinish() override { return finishAnswer; }
    int ResetPicksOnEntry() override { return resetOnEntry; }
    int IsStyleComboEnabled(DWORD_PTR typeData) override { return typeData == 2 ? 1 : 0; }
    void GetCaption(CString& caption) override { caption = "Test Picker"; }
    UINT GetNextStep() override;
    UINT GetPreviousStep() override;
    int GetPageKind(UINT step) override;
    void GetChoiceTexts(CString& first, CString& second, CString& third, int choice) override;
    void GetPickEntryText(CString& text, int entry) override;
    DWORD GetHelpContext() override { return helpContext; }
    int CanFinish() override;
    int OnCancel() override { return cancelAnswer; }
    int GetMinPickCount() override { return minPicks; }
    int GetPickCount() override { return pickCount; }
    void FillTypeCombo(CWnd* combo) override;
    void FillStyleCombo(CWnd* combo) override;
    void FillChoiceList(CWnd* list) override;
    void FillFirstEdit(CWnd* edit) override { edit->SetWindowText(firstEdit.c_str()); }
    void FillSecondEdit(CWnd* edit) override { edit->SetWindowText("second"); }
    void ApplyTypeCombo(CWnd* combo) override;
    void ApplyStyleCombo(CWnd* /*combo*/) override {}
    void ApplyChoiceList(CWnd* list) override;
    void ApplyFirstEdit(CWnd* edit) override;
    void ApplySecondEdit(CWnd* /*edit*/) override {}
    void LoadStepPicture(CBitmap& /*picture*/, LPARAM value) override { lastPageValue = value; }
    void GetStepInstruction(CString& instruction, LPARAM /*value*/) override;
    void GetStepHeading(CString& heading, LPARAM value) override;

    // Set by the test.
    int kind;
    int selectionMode = 0;
    int pickCount = 3;
    int minPicks = 2;
    int resetOnEntry = 0;
    int finishAnswer = 1;
    int cancelAnswer = 1;
    DWORD helpContext = kNoHelpContext;
    std::string firstEdit = "10";
    // Cleared when the picker is deleted, so a test sees that it went.
    bool* deleted = nullptr;

    // What the wizard handed over.
    std::vector<int> picks;
    std::vector<std::pair<DWORD, DWORD>> pickRows;
    DWORD_PTR typeChoice = 0;
    std::string appliedEdit;
    LPARAM lastPageValue = 0;
    int begun = 0;
    int typeFills = 0;

private:
    int IndexOf(UINT step) const;

    std::vector<std::pair<UINT, int>> steps_;
};

// A data view over a block of the test's, with the selection a test sets (columns in the
// order dragged). It records the jobs it is asked to carry out.
class TestDataView : public ODataView {
public:
    DataBlock* GetDataBlock() override { return block; }
    int GetPickSelection(long& rows, long& columns) override;
    void FinishGraphJob() override;
    void OnWizardFinished() override;

    void Select(long firstColumn, long firstRow, long lastColumn, long lastRow);

    DataBlock* block = nullptr;
    bool hasSelection = false;
    long rows = 0;
    long columns = 0;
    int graphJobs = 0;
    int otherJobs = 0;
    bool throwOnFinish = false;
};

class WizardTest : public testing::Session {
protected:
    void SetUp() override;
    void TearDown() override;

    // A view over a block of rows x columns numbers in the frame; its first column is titled
    // "Time".
    TestDataView* MakeView(int rows, int columns);
    // The picker made active over the view and its Graph Wizard opened and registered, as the
    // commands do; null when the wizard's window could not be made.
    static OGraphWizard* OpenWizard(TestDataView* view, OColumnPicker* picker);
    // A control of the wizard, whether it is enabled, and a click on a button of it.
    static HWND ControlOf(OGraphWizard* wizard, int id);
    static bool IsEnabled(OGraphWizard* wizard, int id);
    static void ClickOn(OGraphWizard* wizard, int id);

    CFrameWnd* frame = nullptr;
    HWND frameWindow = nullptr;
    std::unique_ptr<CellMatrix> block;
};

// The texts of a list box's entries.
std::vector<std::string> ListTexts(HWND list);
// The item data of a list box's entries.
std::vector<DWORD_PTR> ListData(HWND list);

} // namespace wizard_testing
