#pragma once
// OTTestPicker: the picker of Statistics/t-test and Statistics/Paired t-test. One column page
// on which the user picks two worksheet columns; when the wizard finishes, the worksheet view
// runs the test on them.

#include "graph/column_picker.h"
#include "graph/column_picks.h"

class OTTestPicker : public OColumnPicker {
public:
    // Mode kIndependentMode for the t-test, kPairedMode for the paired t-test.
    enum : int { kIndependentMode = 0, kPairedMode = 1 };
    explicit OTTestPicker(int mode);

    BOOL IsPaired() const { return m_nMode == kPairedMode; }
    // Picks 1 and 2; 0 when not picked.
    DWORD GetFirstColumn() const { return m_picks.Column(1); }
    DWORD GetSecondColumn() const { return m_picks.Column(2); }

    int GetKind() override { return kTTestPicker; }
    int IsStyleComboEnabled(DWORD_PTR /*typeData*/) override { return 0; }
    void GetCaption(CString& caption) override;
    UINT GetNextStep() override { return 0; }
    UINT GetPreviousStep() override { return 0; }
    int GetPageKind(UINT /*step*/) override { return kPickPage; }
    UINT Advance(int /*direction*/) override { return GetStep(); }
    void GetChoiceTexts(CString& first, CString& second, CString& third, int choice) override;
    void GetPickEntryText(CString& text, int entry) override;
    DWORD GetHelpContext() override;
    int CanFinish() override;
    int OnCancel() override { return 1; }
    int GetMinPickCount() override { return 2; }
    int GetPickCount() override { return 2; }
    void FillTypeCombo(CWnd* combo) override;
    void FillStyleCombo(CWnd* /*combo*/) override {}
    void FillChoiceList(CWnd* list) override;
    void FillFirstEdit(CWnd* /*edit*/) override {}
    void FillSecondEdit(CWnd* /*edit*/) override {}
    void ApplyTypeCombo(CWnd* /*combo*/) override {}
    void ApplyStyleCombo(CWnd* /*combo*/) override {}
    void ApplyChoiceList(CWnd* list) override;
    void ApplyFirstEdit(CWnd* /*edit*/) override {}
    void ApplySecondEdit(CWnd* /*edit*/) override {}
    void LoadStepPicture(CBitmap& picture, LPARAM value) override;
    void GetStepInstruction(CString& instruction, LPARAM value) override;
    void GetStepHeading(CString& heading, LPARAM value) override;

private:
    ColumnPicks m_picks;
    int m_nMode;
};
