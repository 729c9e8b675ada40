#pragma once
// OGraphWizard: the wizard window of every column-picking job but regression: the Graph
// Wizard proper, the graph-style picker, the t-tests, the added axis, the 3D mesh, the
// ternary normalisation and the histogram. It adds to the wizard dialog the opening sequence
// and the layout of the six page kinds.

#include "graph/wizard_dialog.h"

class OGraphWizard : public OWizardDialog {
    DECLARE_DYNAMIC(OGraphWizard)
public:
    // The wizard over the view (the view it reports to and picks from), opened: the view is
    // told to prepare, the window is made without a parent, the picker begins and its first
    // step is shown. Check IsOpen: a window that could not be made leaves an object that the
    // caller deletes.
    OGraphWizard(CView* pView, OColumnPicker* pPicker, CView* pSecondView);

    BOOL IsOpen() const { return m_hWnd != nullptr; }

    // Shows what the step's page kind needs and gives the focus to its first control.
    void LayoutStep() override;

private:
    // The control's rectangle in the dialog's client coordinates.
    CRect PlaceOf(int id);
};
