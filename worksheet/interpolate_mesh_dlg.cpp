/*
 * Runs a mesh interpolation from a dialog: the constructor suggests ranges from the source
 * columns, OnOK copies the fields into the member strings, and RunInterpolation checks them, reads
 * the points, computes the nodes and writes them. All this happens inside OnOK, which pumps
 * waiting messages between points so that a click of Cancel can arrive. m_bRunning tells OnCancel
 * whether to close the dialog or to set m_bCancelRequested, which the run reads after each node.
 */
#include "worksheet/interpolate_mesh_dlg.h"

#include "engines/sheetgrid/grid_requests_api.h"
#include "notebook/item_view.h"
#include "util/number_text.h"
#include "worksheet/data_block.h"
#include "worksheet/dw_item_view.h"

#include "platform/classlib/globals.h"
#include "platform/classlib/ids.h"
#include "platform/classlib/string.h"
#include "platform/classlib/winapp.h"
#include "platform/win/controls/common_controls.h"
#include "platform/win/dialogs.h"
#include "platform/win/help.h"
#include "platform/win/winapi.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <tuple>

BEGIN_MESSAGE_MAP(OInterpolateMeshDlg, CDialog)
    ON_BN_CLICKED(ID_HELP, OnHelp)
END_MESSAGE_MAP()

namespace {

constexpr UINT IDS_MESH_CANCELED = 20228;           // "3D Mesh Interpolation canceled."
constexpr UINT IDS_MESH_NOT_A_NUMBER = 20290;       // "Type a number in each of the X and Y ..."
constexpr UINT IDS_MESH_FEW_INTERVALS = 20291;      // "Type a whole number of at least 2 ..."
constexpr UINT IDS_MESH_TOO_MANY_NODES = 20292;     // "The grid has more nodes than ..."
constexpr UINT IDS_MESH_NO_POINTS = 20293;          // "The source columns hold no row whose ..."
constexpr UINT IDS_UNDO_INTERPOLATING_MESH = 20294; // "Interpolating 3D Mesh"

constexpr DWORD kMeshHelpContext = 1424;
// The spin buttons: their range and first positions (X and Y lines, the weight's power).
constexpr int kSpinLowest = 1;
// Binds the arrows only: a typed 40 can pass ReadGrid, while 1, which the arrows reach, is refused
// as a number of lines.
constexpr int kSpinHighest = 30;
constexpr int kFirstLines = 15;
constexpr int kFirstPower = 3;
// The digits of the range fields' first texts.
constexpr int kRangeDigits = 10;
// The progress bar's range outside a run.
constexpr int kIdleProgressEnd = 100;
// Grids past this many nodes outgrow the counts the progress bar takes.
constexpr int kMaxNodes = 65535;

// The controls shut off during a run. Cancel is not among them, since it must stay clickable to
// stop the run.
const int kFields[] = {kMeshXMinimumEdit,
                       kMeshXMaximumEdit,
                       kMeshXIntervalsEdit,
                       kMeshYMinimumEdit,
                       kMeshYMaximumEdit,
                       kMeshYIntervalsEdit,
                       kMeshWeightEdit,
                       kMeshXIntervalsSpin,
                       kMeshYIntervalsSpin,
                       kMeshWeightSpin,
                       IDOK,
                       ID_HELP};

// The number a cell holds; NaN for anything else.
double NumberOf(const CellValue& cell) {
    // Infinities also become NaN, so a test with isnan is enough for the callers.
    return cell.GetType() == CellValue::kTagDouble && std::isfinite(cell.GetDouble())
               ? cell.GetDouble()
               : std::numeric_limits<double>::quiet_NaN();
}

// The whole text as a number (blanks around it allowed); false for anything else.
bool ParseNumber(const std::string& text, double& value) {
    const char* begin = text.c_str();
    char* end = nullptr;
    errno = 0;
    value = std::strtod(begin, &end);
    // Refuses text that does not start with a number, values outside double's range, and the "inf"
    // and "nan" that strtod accepts.
    if (end == begin || errno == ERANGE || !std::isfinite(value))
        return false;
    while (*end == ' ' || *end == '\t')
        ++end;
    return *end == '\0';
}

// Accepts any spelling of a whole number, such as 15, 15.0 or 1.5e1. The bounds are tested before
// the cast, so it cannot overflow an int, and value is left alone on failure.
bool ParseWhole(const std::string& text, int& value) {
    double number = 0;
    if (!ParseNumber(text, number) || number != std::floor(number) || number > kMaxNodes ||
        number < -kMaxNodes)
        return false;
    value = static_cast<int>(number);
    return true;
}

std::string FieldText(HWND dialog, int id) {
    char text[256] = {};
    ::GetDlgItemText(dialog, id, text, sizeof text);
    return text;
}

std::string NumberText(double value) {
    char text[64] = {};
    FormatNumberAuto(value, text, sizeof text, kRangeDigits);
    return text;
}

void Tell(UINT id) {
    AfxMessageBox(id, MB_OK | MB_ICONEXCLAMATION);
}

} // namespace

OInterpolateMeshDlg::OInterpolateMeshDlg(const MeshColumns& columns, ODataView* pView)
    : CDialog(kInterpolateMeshDialog, pView), m_columns(columns), m_pView(pView),
      m_pBlock(pView ? pView->GetDataBlock() : nullptr) {
    // The ranges of the source's numbers.
    for (const auto& [column, low, high] : {std::tuple{columns.sourceX, &m_strXMinimum, &m_strXMaximum},
                                            std::tuple{columns.sourceY, &m_strYMinimum, &m_strYMaximum}}) {
        // While any is false the next number becomes both ends, so these zeros never take part in
        // a comparison: cells of 4, a text and 7 give 4 to 7. A failed read leaves both at 0.
        double smallest = 0;
        double largest = 0;
        bool any = false;
        const int rows = m_pBlock ? m_pBlock->GetColumnLength(column) : 0;
        std::vector<CellValue> cells(static_cast<std::size_t>(std::max(rows, 0)));
        if (rows > 0 && m_pBlock->ReadCells(0, column, cells.data(), rows) == kDataOk) {
            for (const CellValue& cell : cells) {
                const double value = NumberOf(cell);
                if (std::isnan(value))
                    continue;
                smallest = any ? std::min(smallest, value) : value;
                largest = any ? std::max(largest, value) : value;
                any = true;
            }
        }
        *low = NumberText(smallest);
        *high = NumberText(largest);
    }
}

BOOL OInterpolateMeshDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    ::SetDlgItemText(m_hWnd, kMeshXMinimumEdit, m_strXMinimum.c_str());
    ::SetDlgItemText(m_hWnd, kMeshXMaximumEdit, m_strXMaximum.c_str());
    ::SetDlgItemText(m_hWnd, kMeshYMinimumEdit, m_strYMinimum.c_str());
    ::SetDlgItemText(m_hWnd, kMeshYMaximumEdit, m_strYMaximum.c_str());
    UDACCEL acceleration{1, 1};
    const struct {
        int spin;
        int buddy;
        int position;
    } spins[] = {{kMeshXIntervalsSpin, kMeshXIntervalsEdit, kFirstLines},
                 {kMeshYIntervalsSpin, kMeshYIntervalsEdit, kFirstLines},
                 {kMeshWeightSpin, kMeshWeightEdit, kFirstPower}};
    // UDM_SETRANGE takes the highest value in the low word and the lowest in the high word. The
    // field's text is set separately, so it shows the first position even if the spin's style does
    // not fill its buddy.
    for (const auto& spin : spins) {
        const HWND control = ::GetDlgItem(m_hWnd, spin.spin);
        ::SendMessage(control, UDM_SETBUDDY, reinterpret_cast<WPARAM>(::GetDlgItem(m_hWnd, spin.buddy)), 0);
        ::SendMessage(control, UDM_SETACCEL, 1, reinterpret_cast<LPARAM>(&acceleration));
        ::SendMessage(control, UDM_SETRANGE, 0, MAKELONG(kSpinHighest, kSpinLowest));
        ::SendMessage(control, UDM_SETPOS, 0, MAKELONG(spin.position, 0));
        ::SetDlgItemText(m_hWnd, spin.buddy, std::to_string(spin.position).c_str());
    }
    const HWND progress = ::GetDlgItem(m_hWnd, kMeshProgress);
    ::SendMessage(progress, PBM_SETRANGE32, 0, kIdleProgressEnd);
    ::SendMessage(progress, PBM_SETPOS, 0, 0);
    return TRUE;
}

void OInterpolateMeshDlg::EnableFields(BOOL bEnable) {
    for (int id : kFields)
        if (const HWND control = ::GetDlgItem(m_hWnd, id))
            ::EnableWindow(control, bEnable);
}

void OInterpolateMeshDlg::OnOK() {
    m_strXMinimum = FieldText(m_hWnd, kMeshXMinimumEdit);
    m_strXMaximum = FieldText(m_hWnd, kMeshXMaximumEdit);
    m_strXIntervals = FieldText(m_hWnd, kMeshXIntervalsEdit);
    m_strYMinimum = FieldText(m_hWnd, kMeshYMinimumEdit);
    m_strYMaximum = FieldText(m_hWnd, kMeshYMaximumEdit);
    m_strYIntervals = FieldText(m_hWnd, kMeshYIntervalsEdit);
    m_strWeight = FieldText(m_hWnd, kMeshWeightEdit);
    // Disabling OK keeps a click from starting a second run while this one pumps messages.
    EnableFields(FALSE);
    if (RunInterpolation() == 1) {
        EndDialog(IDOK);
        return;
    }
    const HWND progress = ::GetDlgItem(m_hWnd, kMeshProgress);
    ::SendMessage(progress, PBM_SETRANGE32, 0, kIdleProgressEnd);
    ::SendMessage(progress, PBM_SETPOS, 0, 0);
    EnableFields(TRUE);
}

void OInterpolateMeshDlg::OnCancel() {
    if (!m_bRunning) {
        EndDialog(IDCANCEL);
        return;
    }
    // Here the call comes from within PumpWaiting, with RunInterpolation still on the stack, so
    // the dialog stays open and a flag is raised for the run to act on. The run stands still while
    // the message box is open, and the flag is set once it is closed.
    Tell(IDS_MESH_CANCELED);
    m_bCancelRequested = TRUE;
}

void OInterpolateMeshDlg::OnHelp() {
    if (CWinApp* app = AfxGetApp())
        app->WinHelp(kMeshHelpContext, HELP_CONTEXT);
}

// Checks numbers first, then line counts, then the grid's size, and tells only the first failure.
// The weight's power may be any finite number, fractions included. mesh may be partly filled when
// this answers false.
bool OInterpolateMeshDlg::ReadGrid(MeshGrid& mesh, int maxRows) {
    if (!ParseNumber(m_strXMinimum, mesh.xMin) || !ParseNumber(m_strXMaximum, mesh.xMax) ||
        !ParseNumber(m_strYMinimum, mesh.yMin) || !ParseNumber(m_strYMaximum, mesh.yMax) ||
        !ParseNumber(m_strWeight, mesh.power)) {
        Tell(IDS_MESH_NOT_A_NUMBER);
        return false;
    }
    if (!ParseWhole(m_strXIntervals, mesh.xLines) || !ParseWhole(m_strYIntervals, mesh.yLines) ||
        mesh.xLines < 2 || mesh.yLines < 2) {
        Tell(IDS_MESH_FEW_INTERVALS);
        return false;
    }
    // Every node is a row of the destination columns.
    if (static_cast<long long>(mesh.xLines) * mesh.yLines > std::min(maxRows, kMaxNodes)) {
        // Each count may be as large as 65535, so the product is taken in 64 bits. 300 by 300
        // lines make 90000 nodes and are refused even if the sheet has more rows.
        Tell(IDS_MESH_TOO_MANY_NODES);
        return false;
    }
    return true;
}

// Builds one point per row, down to the end of the longest source column, in three passes that
// fill x, then y, then z. A failed read returns no points, which RunInterpolation reports as it
// does a source without usable rows.
std::vector<MeshPoint> OInterpolateMeshDlg::ReadPoints() {
    const int sources[] = {m_columns.sourceX, m_columns.sourceY, m_columns.sourceZ};
    int rows = 0;
    for (int column : sources)
        rows = std::max(rows, m_pBlock->GetColumnLength(column));
    std::vector<MeshPoint> points(static_cast<std::size_t>(rows));
    std::vector<CellValue> cells(static_cast<std::size_t>(rows));
    for (int k = 0; k < 3; ++k) {
        // Rows past a shorter column's end read as no number.
        std::fill(cells.begin(), cells.end(), CellValue());
        if (rows > 0 && m_pBlock->ReadCells(0, sources[k], cells.data(), rows) != kDataOk)
            return {};
        for (int row = 0; row < rows; ++row) {
            const double value = NumberOf(cells[static_cast<std::size_t>(row)]);
            MeshPoint& point = points[static_cast<std::size_t>(row)];
            (k == 0 ? point.x : k == 1 ? point.y : point.z) = value;
        }
    }
    for (MeshPoint& point : points)
        point.usable = !std::isnan(point.x) && !std::isnan(point.y) && !std::isnan(point.z);
    return points;
}

bool OInterpolateMeshDlg::PumpWaiting() {
    MSG message;
    CWinApp* app = AfxGetApp();
    // Looks without removing, because PumpMessage fetches the message itself and would wait if the
    // queue were empty.
    while (app && ::PeekMessage(&message, nullptr, 0, 0, PM_NOREMOVE)) {
        // The program quitting stops the run at once; the quit request stays for the
        // program's loop. A cancel lets the node finish.
        if (!app->PumpMessage()) {
            m_bCancelRequested = TRUE;
            return false;
        }
    }
    return true;
}

void OInterpolateMeshDlg::WriteNodes(const MeshNodes& nodes) {
    const int count = static_cast<int>(nodes.z.size());
    const int destinations[] = {m_columns.destX, m_columns.destY, m_columns.destZ};
    const std::vector<double>* values[] = {&nodes.x, &nodes.y, &nodes.z};
    // In a worksheet the writes are one step, which Undo takes back.
    auto* worksheet = dynamic_cast<ODWItemView*>(m_pView);
    if (worksheet && worksheet->GetWorksheetWindow()) {
        grid::StepRange range;
        // The step spans every column between the outer destinations: 2, 5 and 3 give 2 to 5. Its
        // rows cover the new data and what the columns already hold: 225 nodes over a column of
        // 300 rows give a last row of 299.
        range.firstColumn = *std::min_element(std::begin(destinations), std::end(destinations));
        range.lastColumn = *std::max_element(std::begin(destinations), std::end(destinations));
        int rows = std::max(count, 1);
        for (int column : destinations)
            rows = std::max(rows, m_pBlock->GetColumnLength(column));
        range.lastRow = rows - 1;
        const CString name = CString::Loaded(IDS_UNDO_INTERPOLATING_MESH);
        // The step is described to the window before the first cell is written; the kBatchWrite
        // sent here has its counterpart after the last write.
        worksheet->SendWorksheetMessage(grid::kSetUndoName, reinterpret_cast<LPARAM>(name.GetString()));
        worksheet->SendWorksheetMessage(grid::kBatchWrite, 255);
        worksheet->SendWorksheetMessage(grid::kKeepStep, reinterpret_cast<LPARAM>(&range));
    }
    std::vector<CellValue> cells(static_cast<std::size_t>(count));
    for (int k = 0; k < 3; ++k) {
        for (int row = 0; row < count; ++row) {
            const double value = (*values[k])[static_cast<std::size_t>(row)];
            CellValue& cell = cells[static_cast<std::size_t>(row)];
            // A node can be NaN even with usable points, when every weight is too small for a
            // double; it becomes a missing cell.
            if (std::isnan(value))
                cell.SetMissing();
            else
                cell.SetDouble(value);
        }
        if (count > 0)
            m_pBlock->WriteCells(0, destinations[k], cells.data(), count);
    }
    if (worksheet && worksheet->GetWorksheetWindow())
        worksheet->SendWorksheetMessage(grid::kBatchWrite, 0);
}

int OInterpolateMeshDlg::RunInterpolation() {
    if (!m_pBlock)
        return 0;
    m_bRunning = TRUE;
    m_bCancelRequested = FALSE;
    // Clears m_bRunning on every way out, early returns included, so that OnCancel can close the
    // dialog again.
    struct Running {
        BOOL& flag;
        ~Running() { flag = FALSE; }
    } running{m_bRunning};

    int maxRows = kMaxNodes;
    m_pBlock->GetMaxDimensions(&maxRows, nullptr);
    MeshGrid mesh;
    if (!ReadGrid(mesh, maxRows))
        return 0;
    // The points are copies taken before anything is written, so a destination may also be a
    // source column without changing the result.
    const std::vector<MeshPoint> points = ReadPoints();
    if (std::none_of(points.begin(), points.end(), [](const MeshPoint& point) { return point.usable; })) {
        Tell(IDS_MESH_NO_POINTS);
        return 0;
    }

    const HWND progress = m_hWnd ? ::GetDlgItem(m_hWnd, kMeshProgress) : nullptr;
    if (progress) {
        ::SendMessage(progress, PBM_SETRANGE32, 0, mesh.xLines * mesh.yLines);
        ::SendMessage(progress, PBM_SETPOS, 0, 0);
    }
    // The first callback runs after each node: it moves the bar and stops the run on a cancel. The
    // second runs within a node, before every tenth point starting with the first, and answers
    // false only when the program is quitting; so even a node with few points lets messages
    // through.
    const MeshNodes nodes = InterpolateGrid(
        mesh, points,
        [&] {
            if (progress)
                ::SendMessage(progress, PBM_DELTAPOS, 1, 0);
            return !m_bCancelRequested;
        },
        [&] { return PumpWaiting(); });
    // The nodes done are written, also when the run was cancelled.
    WriteNodes(nodes);
    // A cancel that arrives during the last node leaves stopped false, since the grid is complete,
    // and counts as success.
    return nodes.stopped ? 0 : 1;
}
