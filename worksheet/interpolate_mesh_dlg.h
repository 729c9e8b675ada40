#pragma once
// OInterpolateMeshDlg: Interpolate 3D Mesh. Scattered (x, y, z) points of three source columns
// of a worksheet are interpolated onto a regular grid (worksheet/mesh_interpolation.h), written
// as the grid's x, y and z into three destination columns; the user sets the grid's ranges and
// lines and the weights' power, follows the run in a progress bar and may cancel it. It works
// through the view's data block, so any data view serves.

#include "worksheet/mesh_interpolation.h"

#include "platform/classlib/dialog.h"

#include <string>
#include <vector>

class DataBlock;
class ODataView;

// The dialog's template and controls.
inline constexpr UINT kInterpolateMeshDialog = 232;
inline constexpr int kMeshXMinimumEdit = 1008;
inline constexpr int kMeshXMaximumEdit = 1009;
inline constexpr int kMeshYMinimumEdit = 1010;
inline constexpr int kMeshXIntervalsEdit = 1011;
inline constexpr int kMeshXIntervalsSpin = 1012;
inline constexpr int kMeshYMaximumEdit = 1013;
inline constexpr int kMeshYIntervalsEdit = 1014;
inline constexpr int kMeshYIntervalsSpin = 1015;
inline constexpr int kMeshWeightEdit = 1016;
inline constexpr int kMeshWeightSpin = 1017;
inline constexpr int kMeshProgress = 1213;

// The six columns the mesh picker picked, as the view's data block numbers them.
struct MeshColumns {
    int sourceX = 0;
    int sourceY = 0;
    int sourceZ = 0;
    int destX = 0;
    int destY = 0;
    int destZ = 0;
};

class OInterpolateMeshDlg : public CDialog {
public:
    // Over the view's data block; the X and Y ranges start as the smallest and largest numbers
    // of the source X and Y columns (0 for a column without numbers).
    OInterpolateMeshDlg(const MeshColumns& columns, ODataView* pView);

    BOOL OnInitDialog() override;
    // Runs the interpolation with the fields' values: the dialog ends when the grid is written;
    // otherwise (a field refused, or the run cancelled) it stays, ready for another try.
    void OnOK() override;
    // Ends the dialog, or during a run asks the run to stop.
    void OnCancel() override;

    // The run: 1 when the whole grid was written; 0 when the fields were refused (the user was
    // told why) or the run was cancelled (the nodes done are written).
    int RunInterpolation();
    BOOL IsRunning() const { return m_bRunning; }

    // The field texts, as the dialog starts with them and as OnOK took them.
    std::string m_strXMinimum, m_strXMaximum, m_strXIntervals;
    std::string m_strYMinimum, m_strYMaximum, m_strYIntervals;
    std::string m_strWeight;

private:
    // The fields' values; false, after telling the user, for a field that does not fit.
    bool ReadGrid(MeshGrid& mesh, int maxRows);
    std::vector<MeshPoint> ReadPoints();
    void WriteNodes(const MeshNodes& nodes);
    // Lets waiting messages run (a click of Cancel); false when the program is quitting.
    bool PumpWaiting();
    void EnableFields(BOOL bEnable);
    void OnHelp();

    MeshColumns m_columns;
    ODataView* m_pView;
    DataBlock* m_pBlock;
    BOOL m_bCancelRequested = FALSE;
    BOOL m_bRunning = FALSE;

    DECLARE_MESSAGE_MAP()
};
