#pragma once
// The pickers of six worksheet columns, three sources and three destinations, on one column
// page: OMeshPicker for Transforms/Interpolate 3D Mesh and OTernaryPicker for
// Transforms/Normalize Ternary Data, which adds a page for the scale and normalises the
// columns itself. OMeshPickerBase holds their picks and their column page.

#include "graph/column_picks.h"

class CView;

class OMeshPickerBase : public OColumnPagePicker {
public:
    // Picks 1-6 in their order; 0 when not picked.
    DWORD GetSourceXColumn() const { return Picks().Column(1); }
    DWORD GetSourceYColumn() const { return Picks().Column(2); }
    DWORD GetSourceZColumn() const { return Picks().Column(3); }
    DWORD GetDestXColumn() const { return Picks().Column(4); }
    DWORD GetDestYColumn() const { return Picks().Column(5); }
    DWORD GetDestZColumn() const { return Picks().Column(6); }

    // "Source X: " ... "Destination Z: " for picks 1-6.
    void GetPickEntryText(CString& text, int entry) override;
    int GetMinPickCount() override { return kPicks; }
    int GetPickCount() override { return kPicks; }
    void GetStepHeading(CString& heading, LPARAM value) override;

    static constexpr int kPicks = 6;

protected:
    // Whether all six columns are picked.
    bool AllPicked() const { return Picks().Count() >= kPicks; }
};

class OMeshPicker : public OMeshPickerBase {
public:
    int GetKind() override { return kMeshPicker; }
    void GetCaption(CString& caption) override;
    UINT GetNextStep() override { return 0; }
    UINT GetPreviousStep() override { return 0; }
    UINT Advance(int /*direction*/) override { return GetStep(); }
    int GetPageKind(UINT /*step*/) override { return kPickPage; }
    DWORD GetHelpContext() override;
    void GetStepInstruction(CString& instruction, LPARAM value) override;
};

// The ternary picker's scale page.
inline constexpr UINT kScaleStep = 3;

class OTernaryPicker : public OMeshPickerBase {
public:
    // Over the view whose data it reads and writes.
    explicit OTernaryPicker(CView* pView);

    int GetKind() override { return kTernaryPicker; }
    void GetCaption(CString& caption) override;
    UINT GetNextStep() override;
    UINT GetPreviousStep() override;
    int GetPageKind(UINT step) override;
    void GetChoiceTexts(CString& first, CString& second, CString& third, int choice) override;
    // On the scale page only.
    int CanFinish() override;
    void FillTypeCombo(CWnd* combo) override;
    void ApplyTypeCombo(CWnd* combo) override;
    void GetStepInstruction(CString& instruction, LPARAM value) override;

    double GetScale() const { return m_dScale; }

    // Each row of the source X, Y and Z columns scaled to sum to the scale, written to the
    // destination X, Y and Z columns; a row with a cell that holds no number, or whose sum is
    // 0, gives missing values. Nothing is written when the view has no data block or the
    // memory for the rows cannot be had (the user is told).
    void NormalizeColumns();

private:
    double m_dScale = 100.0;
    CView* m_pView;
};
