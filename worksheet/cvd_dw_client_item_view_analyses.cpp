// The product worksheet view's column-picking analyses: the commands that open the wizard over
// their pickers, and the finished wizard's job carried out by the kind of its picker.
#include "worksheet/cvd_dw_client_item_view.h"

#include "engines/pagewin/pagewin_api.h"
#include "engines/sheetgrid/grid_requests_api.h"
#include "engines/ttester/ttester_api.h"
#include "graph/graph_wizard.h"
#include "graph/histogram_picker.h"
#include "graph/mesh_pickers.h"
#include "graph/t_test_picker.h"
#include "notebook/picking_wizard.h"
#include "worksheet/analysis_ids.h"
#include "worksheet/dw_doc_item.h"
#include "worksheet/interpolate_mesh_dlg.h"

#include "platform/classlib/globals.h"
#include "platform/ui/message_box.h"

namespace {

// The help context the t-test engine is given for its result.
constexpr DWORD kTTestHelp = 1427;

} // namespace

// Shared last step of the picking commands. It works on whichever picker is active, so a command
// given while another command's picker is still active opens the wizard over that earlier picker.
void OCVDDWClientItemView::OpenPickingWizard() {
    OColumnPicker* picker = GetActivePicker();
    if (!picker || GetPickingWizard())
        return;
    auto* wizard = new OGraphWizard(this, picker, this);
    // Only a wizard that really opened is recorded; a recorded one would make the test above turn
    // away later commands. One that failed to open is deleted here, and the picker stays active.
    if (wizard->IsOpen())
        SetPickingWizard(wizard);
    else
        delete wizard;
}

void OCVDDWClientItemView::OnStatisticsTTest() {
    if (!GetActivePicker())
        SetActivePicker(new OTTestPicker(OTTestPicker::kIndependentMode), this);
    OpenPickingWizard();
}

void OCVDDWClientItemView::OnStatisticsPairedTTest() {
    if (!GetActivePicker())
        SetActivePicker(new OTTestPicker(OTTestPicker::kPairedMode), this);
    OpenPickingWizard();
}

void OCVDDWClientItemView::OnStatisticsHistogram() {
    if (!GetActivePicker())
        SetActivePicker(new OHistogramPicker, this);
    OpenPickingWizard();
}

void OCVDDWClientItemView::OnTransformsNormalizeTernary() {
    if (!GetActivePicker())
        SetActivePicker(new OTernaryPicker(this), this);
    OpenPickingWizard();
}

void OCVDDWClientItemView::OnTransformsInterpolateMesh() {
    if (!GetActivePicker())
        SetActivePicker(new OMeshPicker, this);
    OpenPickingWizard();
}

void OCVDDWClientItemView::InterpolateMesh(const OMeshPicker& picker) {
    const auto column = [](DWORD picked) { return static_cast<int>(picked); };
    // The values go in by position: source X, Y, Z, then destination X, Y, Z. The lambda converts
    // each DWORD to int explicitly, since brace initialisation does not allow a silent narrowing.
    const MeshColumns columns{column(picker.GetSourceXColumn()), column(picker.GetSourceYColumn()),
                              column(picker.GetSourceZColumn()), column(picker.GetDestXColumn()),
                              column(picker.GetDestYColumn()),   column(picker.GetDestZColumn())};
    OInterpolateMeshDlg dialog(columns, this);
    dialog.DoModal();
}

// Finds the kind of job from the picker's dynamic type. A null picker, or one of a kind not
// listed, matches no branch and goes straight to EndWizardJob.
void OCVDDWClientItemView::OnWizardFinished() {
    OColumnPicker* picker = GetActivePicker();
    if (auto* tTest = dynamic_cast<OTTestPicker*>(picker))
        RunTTest(GetWorksheetWindow(), tTest->GetFirstColumn(), tTest->GetSecondColumn(), !tTest->IsPaired());
    else if (auto* ternary = dynamic_cast<OTernaryPicker*>(picker)) {
        ternary->NormalizeColumns();
        // The ternary picker changes cells without going through the grid, so the change has to be
        // announced here. The histogram's cells are announced in FinishGraphJob instead.
        WorksheetCellsWritten();
    } else if (auto* mesh = dynamic_cast<OMeshPicker*>(picker))
        InterpolateMesh(*mesh);
    // Comes last because the branches above still read the active picker.
    EndWizardJob();
}

void OCVDDWClientItemView::WorksheetCellsWritten() {
    if (auto* worksheet = dynamic_cast<ODWDocItem*>(m_pItem))
        worksheet->SetModified(TRUE);
    // The sheet handle is the low 16 bits of the answer; 0 means no sheet, and then no redraw is
    // asked for. Marking the item modified does not depend on it.
    const auto sheet = static_cast<WORD>(SendWorksheetMessage(grid::kSheetHandle, 0) & 0xFFFF);
    if (auto* redraw = pagewin::Entry<pagewin::Ordinal::SheetCellsChanged>(); redraw && sheet)
        redraw(sheet);
}

// The engine is used in a fixed order: Initialise, RunTest, Terminate, with the same instance
// handle for the first and last. When Initialise fails, the method returns without calling
// Terminate.
void OCVDDWClientItemView::RunTTest(HWND window, DWORD firstColumn, DWORD secondColumn, BOOL independent) {
    const HINSTANCE instance = AfxGetInstanceHandle();
    auto* initialise = ttester::Entry<ttester::Ordinal::Initialise>();
    if (!initialise || !initialise(instance)) {
        ::MessageBox(window, kTTestInitFailure, kTTestInitFailure, MB_OK);
        return;
    }
    // A missing RunTest entry skips the test without a message, but Terminate still follows to
    // match the successful Initialise.
    if (auto* run = ttester::Entry<ttester::Ordinal::RunTest>())
        run(instance, window, window, independent ? ttester::kIndependentTest : ttester::kPairedTest,
            static_cast<int>(firstColumn), static_cast<int>(secondColumn), kTTestHelp);
    auto* terminate = ttester::Entry<ttester::Ordinal::Terminate>();
    if (!terminate || !terminate(instance))
        ::MessageBox(window, kTTestShutdownFailure, kTTestInitFailure, MB_OK);
}
