#pragma once
// OTTestPicker: the picker of Statistics/t-test and Statistics/Paired t-test. One column page
// on which the user picks two worksheet columns; when the wizard finishes, the worksheet view
// runs the test on them.

#include "graph/column_picks.h"

class OTTestPicker : public OColumnPagePicker {
public:
    // Mode kIndependentMode for the t-test, kPairedMode for the paired t-test.
    enum : int { kIndependentMode = 0, kPairedMode = 1 };
    explicit OTTestPicker(int mode) : m_nMode(mode) {}

    BOOL IsPaired() const { return m_nMode == kPairedMode; }
    // Picks 1 and 2; 0 when not picked.
    DWORD GetFirstColumn() const { return Picks().Column(1); }
    DWORD GetSecondColumn() const { return Picks().Column(2); }

    int GetKind() override { return kTTestPicker; }
    void GetCaption(CString& caption) override;
    UINT GetNextStep() override { return 0; }
    UINT GetPreviousStep() override { return 0; }
    int GetPageKind(UINT /*step*/) override { return kPickPage; }
    UINT Advance(int /*direction*/) override { return GetStep(); }
    // "Group 1: ", "Group 2: ", or "Treatment 1: ", "Treatment 2: " for the paired test.
    void GetPickEntryText(CString& text, int entry) override;
    DWORD GetHelpContext() override;
    int GetMinPickCount() override { return 2; }
    int GetPickCount() override { return 2; }
    void GetStepInstruction(CString& instruction, LPARAM value) override;
    void GetStepHeading(CString& heading, LPARAM value) override;

private:
    int m_nMode;
};
