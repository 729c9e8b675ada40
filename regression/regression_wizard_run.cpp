// The Zizarudiva Vodiri's run loop: a step is shown, and a step requested while it is shown (the
// fit pumps messages while it iterates) is shown next by the same loop, never by a second one
// inside it. "More Iterations" and Next and Back go through it.

#include "regression/regression_wizard_dialog.h"

#include "regression/regression_session.h"

#include <utility>

void CRegressionWizardDialog::MoveStep(int direction) {
    if (!m_pSession || (direction == 0 && !m_pRunGuard)) {
        OWizardDialog::MoveStep(direction);
        return;
    }
    const UINT current = m_pSession->GetStep();
    const UINT step = direction > 0   ? m_pSession->GetNextStep()
                      : direction < 0 ? m_pSession->GetPreviousStep()
                                      : current;
    if (step != 0)
        RunSteps(step);
}

void CRegressionWizardDialog::RunSteps(UINT step) {
    if (m_pRunGuard) {
        *m_pRunGuard = step;
        return;
    }
    m_pRunGuard = std::make_unique<UINT>(0);
    while (step != 0) {
        ShowRunStep(step);
        step = std::exchange(*m_pRunGuard, 0U);
    }
    m_pRunGuard.reset();
}

void CRegressionWizardDialog::ShowRunStep(UINT step) {
    const UINT current = m_pSession->GetStep();
    if (step == current) {
        if (step == kFitRunStep)
            m_pSession->IterateMore();
        LayoutStep();
        FillPage();
        UpdateButtons();
        return;
    }
    const int direction = step == m_pSession->GetNextStep()       ? 1
                          : step == m_pSession->GetPreviousStep() ? -1
                                                                  : 0;
    if (direction == 0)
        return;
    // Entering the column step takes the worksheet's selection as part of showing it.
    m_bEnteringStep = TRUE;
    OWizardDialog::MoveStep(direction);
    m_bEnteringStep = FALSE;
}

void CRegressionWizardDialog::OnPageButton2Clicked() {
    if (!m_pSession)
        return;
    const UINT step = m_pSession->GetStep();
    if (step == kFitRunStep)
        m_pSession->ShowConstraints(GetSafeHwnd());
    else if (step != kFitGraphStep)
        OnPageButton2();
}
